#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Types.h"

namespace lw {

class GameHost;
class InputHub;

// Plays a scripted-input file against the running game: taps, drags, wheel notches, pinches,
// keys, taps on world objects and widgets by name, waits (for a time, or for a widget to be shown
// and ready, with a time limit), screenshots, state dumps and quit. The
// same runner serves the window and headless runs, so a play-through tested in CI is the one a
// player would see.
//
// Time is game time: the session calls Step(dt) once before every game step of dt seconds, and
// timed commands (wait, drag, pinch, hold-widget, and the one step between a tap's press and its
// release) last that many seconds of steps, whatever the time scale or frame rate. Commands run
// in order; the next one starts in the step in which the previous one ended.
//
// Errors (a name that is not there, a state dump that cannot be written) throw ScriptError
// "file:line: message"; the session stops the script and exits non-zero. Owned by the session; the
// host and the input hub must outlive it.
class ScriptRunner {
public:
    // Writes a screenshot of the next frame drawn; absent when there is no window.
    using ScreenshotFn = std::function<void(const std::string& path)>;

    // Pointer id of scripted taps and drags: the left mouse button's.
    static constexpr int kPointerId = -1;

    ScriptRunner(std::vector<ScriptCommand> commands, std::string fileName, GameHost& host, InputHub& input,
                 ScreenshotFn screenshot = {});
    // Reads and parses `path` (see Parse).
    static ScriptRunner FromFile(const std::string& path, GameHost& host, InputHub& input,
                                 ScreenshotFn screenshot = {});

    // Parses a whole script: one command a line, '#' starts a comment, blank lines are skipped;
    // the lines between "repeat COUNT" and "end" (blocks nest) are played COUNT times.
    // Throws ScriptError for an unknown command, a wrong number or kind of arguments, a negative
    // duration, a scale that is not above 0, a screenshot when `screenshots` is false, or a
    // repeat block without its end, count or repeat.
    static std::vector<ScriptCommand> Parse(std::string_view text, const std::string& fileName,
                                            bool screenshots);

    // Runs what is due in the game step of `dt` seconds that is about to happen.
    void Step(float dt);
    // The frame asked for by `screenshot` has been drawn: the script goes on with the next step.
    // Until then it waits, so that what follows a screenshot is not in the picture.
    void FrameDrawn() { awaitingFrame_ = false; }
    // Every command has run (or `quit` was reached).
    bool Finished() const { return next_ >= commands_.size() && !active_; }
    bool QuitRequested() const { return quit_; }
    const std::string& FileName() const { return fileName_; }

private:
    struct Active {
        ScriptCommand command;
        float elapsed = 0.0f;
        float duration = 0.0f;
        Vec2 from{0.0f}, to{0.0f};
        float appliedScale = 1.0f;
    };

    void Start(const ScriptCommand& command);
    // Moves the running timed command on by `dt`; true when it has ended.
    bool Advance(float dt);
    [[noreturn]] void Fail(const ScriptCommand& command, const std::string& message) const;
    Vec2 WidgetCentre(const ScriptCommand& command);
    // The widget is shown and, when it is a button, interactable.
    bool WidgetReady(const std::string& name);
    // Where a tap reaches the world object: it exists, is shown, is on the screen and no control
    // covers it; otherwise none, with the reason.
    std::optional<Vec2> NodeTapPoint(const ScriptCommand& command, std::string& whyNot);
    // The same, stopping the script with the reason.
    Vec2 NodeOnScreen(const ScriptCommand& command);
    void DumpState(const ScriptCommand& command);

    std::vector<ScriptCommand> commands_;
    std::string fileName_;
    GameHost& host_;
    InputHub& input_;
    ScreenshotFn screenshot_;
    std::size_t next_ = 0;
    std::optional<Active> active_;
    bool quit_ = false;
    bool awaitingFrame_ = false;
};

}  // namespace lw
