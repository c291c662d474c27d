#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "app/Types.h"

namespace lw {

class GameHost;
class InputHub;
class ScriptCommandTable;

// What a script command reaches while it runs: the game host, the input hub, the screenshot and
// state outputs, and the checks that make a scripted tap one a player could make (the target is
// shown, its tap point is on the screen, and no other control takes the press there). Owned by
// the script runner; the host, the input hub, the table and the state stream must outlive it.
class ScriptContext {
public:
    // Writes a screenshot of the next frame drawn; empty when there is no window.
    using ScreenshotFn = std::function<void(const std::string& path)>;
    // Gives the window a new size in pixels, as a player dragging its edge would; empty headless.
    using ResizeFn = std::function<void(int width, int height)>;

    // Pointer id of scripted taps and drags: the left mouse button's.
    static constexpr int kPointerId = -1;

    ScriptContext(GameHost& host, InputHub& input, const ScriptCommandTable& table, std::string fileName,
                  ScreenshotFn screenshot, std::ostream& stateOut);

    GameHost& Host() { return host_; }
    InputHub& Input() { return input_; }
    const ScriptCommandTable& Table() const { return table_; }
    const std::string& FileName() const { return fileName_; }
    // Where "dump-state -" writes (standard output in the game).
    std::ostream& StateOut() { return stateOut_; }

    // Stops the script: throws ScriptError "file:line: message".
    [[noreturn]] void Fail(const ScriptCommand& command, const std::string& message) const;
    // "script file:line: message" in the log (a command that went on without acting, say).
    void Note(const ScriptCommand& command, const std::string& message) const;

    // The screen point where a tap reaches the widget: the centre of the first shown widget of
    // that name, when it is on the screen and the press there would go to the widget (or to what
    // it holds). Otherwise none, and `whyNot` says why (unknown, not shown, off screen, behind
    // another control).
    std::optional<Vec2> WidgetTapPoint(std::string_view name, std::string& whyNot);
    // The same for a world object (a path "A/B" or a name): the centre of its collider, else its
    // position, through the main camera.
    std::optional<Vec2> NodeTapPoint(std::string_view name, std::string& whyNot);
    // The same, stopping the script with the reason.
    Vec2 WidgetTapPointOrFail(const ScriptCommand& command);
    Vec2 NodeTapPointOrFail(const ScriptCommand& command);

    // dump-state's object: every state section of the table that has a value now.
    nlohmann::ordered_json State();

    // The window, or headless the screen, takes this size from the next game step on.
    void Resize(int width, int height);
    void SetResizeFn(ResizeFn resize) { resize_ = std::move(resize); }

    bool CanScreenshot() const { return static_cast<bool>(screenshot_); }
    // Asks for a screenshot of the next frame drawn; the script waits until it is drawn.
    void Screenshot(const std::string& path);
    bool AwaitingFrame() const { return awaitingFrame_; }
    void FrameDrawn() { awaitingFrame_ = false; }
    void RequestQuit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }

private:
    GameHost& host_;
    InputHub& input_;
    const ScriptCommandTable& table_;
    std::string fileName_;
    ScreenshotFn screenshot_;
    ResizeFn resize_;
    std::ostream& stateOut_;
    bool awaitingFrame_ = false;
    bool quit_ = false;
};

}  // namespace lw
