// loomworks: the game binary.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <utility>

#include "app/HeadlessRunner.h"
#include "platform/base/Log.h"
#if LW_HAVE_WINDOW
#include "app/window/WindowApp.h"
#endif

namespace {

// "WxH" with both sides at least 1; false otherwise.
bool ParseSize(const std::string& text, lw::ScreenSize& size) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    // The trailing %c catches leftovers: "720x1280" fills three fields and passes, "720x1280px"
    // fills four and "720" only one, so both are refused. The size is left untouched on failure.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return false;
    if (w < 1 || h < 1) return false;
    size = {w, h};
    return true;
}

// A number from low to high, or an error naming the range. NaN and infinities fail too (a plain
// range check lets NaN through; a huge count of seconds wraps to no frames, a huge time scale
// asks for more frames than ever end).
CLI::Validator NumberInRange(double low, double high, const char* what, const char* range) {
    // An empty result accepts the value; other text becomes the parse error, so a time scale of
    // 2000 gives "'2000' is not a time scale from 0.01 to 1000". The lambda keeps only the
    // pointers to the two texts, which must therefore outlive the validator, as string literals
    // do.
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            double value = 0.0;
            const bool read = CLI::detail::lexical_cast(text, value);
            if (read && value >= low && value <= high) return "";
            return "'" + text + "' is not " + what + " from " + range;
        },
        "NUMBER");
}

}  // namespace

// Returns 2 for arguments refused after parsing, 1 for an exception, and otherwise what the parser
// or the chosen runner returns.
int main(int argc, char** argv) {
    CLI::App app{"Loomworks: a textile works idle game", "loomworks"};
    bool headless = false;
    bool quiet = false;
    // The options below are bound to these variables by reference and written during parse, so an
    // option that is not given leaves the default standing.
    lw::HeadlessOptions options;
    std::string dataDir, windowed, script, screenshot, frameTimes;
    int frames = 0;
    bool unpaced = false;
    bool fullRate = false;
    bool renderCheck = false;
    app.add_flag("--headless", headless, "Run without a window");
    app.add_option("--seconds", options.seconds, "Simulated seconds to run headless (0 to 1e9)")
        ->check(NumberInRange(0.0, 1e9, "a number of seconds", "0 to 1e9"));
    app.add_option("--data-dir", dataDir, "Folder of the saved game (default: the per-user data folder)");
    app.add_option("--seed", options.seed, "Seed of the game's random source");
    app.add_flag("--quiet", quiet, "Write no log lines to the console");
    app.add_option("--windowed", windowed, "Window size in pixels, WxH (default 720x1280)");
    app.add_option("--time-scale", options.timeScale, "Run the game clock K times faster (0.01 to 1000)")
        ->check(NumberInRange(0.01, 1000.0, "a time scale", "0.01 to 1000"));
    app.add_option("--script", script,
                   "Scripted input file, or - for standard input read as it arrives; the run ends when the "
                   "script quits (headless: when it ends)");
    app.add_option("--screenshot", screenshot, "Write a PNG of the last of --frames frames and quit");
    // The check refuses 0 and below, so a count of 0 after parsing means that the option was not
    // given.
    app.add_option("--frames", frames, "Frames to render before the screenshot")->check(CLI::PositiveNumber);
    app.add_flag("--unpaced", unpaced, "Draw frames as fast as possible instead of at the display rate");
    app.add_flag("--full-rate", fullRate,
                 "Draw every change at the display rate, also while you only watch (after 10 s without input "
                 "the game draws at most 30 frames a second) and with the works behind a panel moving on");
    app.add_option("--frame-times", frameTimes,
                   "Write each frame's game time, its cost and its drawing time (ms) to this file");
    app.add_flag("--no-videos", options.noVideos, "The rewarded-video stand-in has no video to show");
    app.add_flag("--render-check", renderCheck,
                 "Add a still life of every primitive to the world (window only)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A request for help also arrives here as a ParseError; exit prints the right text for
        // each case and gives the code, 0 for help.
        return app.exit(e);
    }
    // An empty name given on purpose would otherwise fall back to the default folder or no script.
    for (const auto& [name, value] : {std::pair{"--data-dir", &dataDir}, {"--script", &script}}) {
        // The count tells an option given as empty from one left out, which the string alone
        // cannot show. The list holds pointers, so the loop sees the parsed values without copying
        // them.
        if (app.count(name) > 0 && value->empty()) {
            std::cerr << "loomworks: " << name << " wants a name, not an empty text\n";
            return 2;
        }
    }
    // Copied only when set, so that the defaults inside the options are not overwritten with empty
    // text.
    if (!dataDir.empty()) options.dataDir = dataDir;
    if (!script.empty()) options.script = script;
    if (!windowed.empty() && !ParseSize(windowed, options.screen)) {
        std::cerr << "loomworks: --windowed wants WxH (for example 720x1280), not '" << windowed << "'\n";
        return 2;
    }
    // A screenshot without a frame count is taken of the first frame; a count that was given is
    // kept.
    if (!screenshot.empty() && frames <= 0) frames = 1;
    // Set before either runner starts, so that it covers their log lines from the beginning.
    lw::Log::SetQuiet(quiet);
    try {
        if (headless) {
            // Refused instead of ignored, so that a caller does not wait for a picture that a run
            // without a window cannot give.
            if (!screenshot.empty()) {
                std::cerr << "loomworks: --screenshot needs a window; leave out --headless\n";
                return 2;
            }
            return lw::RunHeadless(options, std::cout, std::cerr);
        }
#if LW_HAVE_WINDOW
        lw::WindowOptions window;
        // The window run takes the same game options as a headless one, copied after all the
        // checks above; the fields that follow matter only to drawing.
        window.game = options;
        window.screenshot = screenshot;
        window.frames = frames;
        window.unpaced = unpaced;
        window.fullRate = fullRate;
        window.frameTimes = frameTimes;
        window.renderCheck = renderCheck;
        return lw::RunWindow(window, std::cerr);
#else
        std::cerr << "loomworks: this build has no window front-end; running headless\n";
        // Reached without --headless too, so a build without the window code still plays the game
        // with the same options.
        return lw::RunHeadless(options, std::cout, std::cerr);
#endif
    } catch (const std::exception& e) {
        // ScriptError is caught here as well, being a std::runtime_error. Its text already begins
        // with file and line, so the user sees the program's name, then the place, then the
        // message.
        std::cerr << "loomworks: " << e.what() << "\n";
        return 1;
    }
}
