#pragma once
#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ScriptCommandTable.h"
#include "app/ScriptContext.h"
#include "app/ScriptLineSource.h"
#include "app/ScriptReader.h"
#include "app/Types.h"

namespace lw {

class GameHost;
class InputHub;

// How a script runner is set up for its run.
struct ScriptSetup {
    ScriptContext::ScreenshotFn screenshot;     // empty headless (screenshot commands are refused)
    ScriptContext::ResizeFn resize;             // empty headless (resize sets the screen size)
    std::ostream* stateOut = nullptr;           // where "dump-state -" writes; standard output if null
    bool waitForInput = true;                   // a script on standard input: wait for each line
    std::function<bool()> stopWaiting;          // asked while waiting for a line (a stop signal)
    const ScriptCommandTable* table = nullptr;  // the standard table if null
};

// Plays a scripted-input file, or a script arriving line by line on standard input, against the
// running game: taps, drags, wheel notches, pinches, keys, taps on world objects and controls by
// name, waits (for a time, or for a control to be ready, with a time limit), screenshots, state
// dumps and quit; the commands are those of a ScriptCommandTable (README lists them). The same
// runner serves the window and headless runs, so a play-through tested in CI is the one a player
// would see.
//
// Time is game time, kept in double: the session calls Step(dt) once before every game step of
// dt seconds, and timed commands last that many seconds of steps, whatever the time scale or
// frame rate. Commands run in order; the next one starts in the step in which the previous one
// ended (at most kMaxInstantPerStep commands that take no time run in one step; the rest go on in
// the next). Repeat blocks are played from their one copy: a count costs no memory.
//
// A script on standard input is read as it arrives: a command runs as soon as its line is there
// (a repeat block once its end is there). While the next line has not arrived, Step returns false
// and the game step must not run: headless the source waits for the line, in the window the
// session holds the game clock and the window goes on drawing. The end of the input ends the
// script.
//
// Errors (a name that is not there, a control a player could not tap, a state dump that cannot
// be written, a bad line on standard input) throw ScriptError "file:line: message"; the session
// stops the script and exits non-zero. Owned by the session; the host and the input hub must
// outlive it.
class ScriptRunner {
public:
    using ScreenshotFn = ScriptContext::ScreenshotFn;
    static constexpr int kMaxInstantPerStep = 1000;
    static constexpr std::size_t kMaxScriptBytes = 16u << 20;

    using Setup = ScriptSetup;

    // A script read whole beforehand.
    ScriptRunner(std::vector<ScriptStatement> statements, std::string fileName, GameHost& host,
                 InputHub& input, Setup setup = {});
    // A script read from `lines` as it arrives, named `fileName` in messages.
    ScriptRunner(std::unique_ptr<ScriptLineSource> lines, std::string fileName, GameHost& host,
                 InputHub& input, Setup setup = {});

    // Reads and checks the whole file; "-" is standard input, read as it arrives (named "stdin").
    // Throws ScriptError for a folder, a file that cannot be opened or read, a file of more than
    // kMaxScriptBytes (read no further, so an endless file such as a device ends there too), or a
    // bad line.
    static std::unique_ptr<ScriptRunner> FromFile(const std::string& path, GameHost& host, InputHub& input,
                                                  Setup setup = {});

    // Runs what is due in the game step of `dt` seconds that is about to happen. False when the
    // script waits for its next line on standard input: that step must not run yet.
    bool Step(double dt);
    // The frame asked for by `screenshot` has been drawn: the script goes on with the next step.
    // Until then it waits, so that what follows a screenshot is not in the picture.
    void FrameDrawn() { context_.FrameDrawn(); }
    // Every command has run and the input has ended (or `quit` was reached).
    bool Finished() const;
    bool QuitRequested() const { return context_.QuitRequested(); }
    const std::string& FileName() const { return context_.FileName(); }

private:
    // Where a repeat block is being played.
    struct Cursor {
        std::shared_ptr<const ScriptBlock> block;
        std::size_t index = 0;
        long long round = 0;
    };

    static const ScriptCommandTable& TableOf(const Setup& setup);
    // The next command to play; none when the script has ended or waits for input.
    std::optional<ScriptCommand> NextCommand();
    // Reads lines until a top-level statement is complete; false when none is (yet).
    bool ReadMore();
    void Start(const ScriptCommand& command);

    ScriptContext context_;
    std::deque<ScriptStatement> pending_;
    std::vector<Cursor> stack_;
    std::unique_ptr<ScriptActivity> active_;
    std::unique_ptr<ScriptLineSource> lines_;
    std::optional<ScriptReader> reader_;
    bool inputEnded_ = true;
    bool waitingForInput_ = false;
};

}  // namespace lw
