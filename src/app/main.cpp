// loomworks: the game binary.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <iostream>

#include "app/HeadlessRunner.h"
#include "platform/base/Log.h"

int main(int argc, char** argv) {
    CLI::App app{"Loomworks: a textile works idle game", "loomworks"};
    bool headless = false;
    bool quiet = false;
    lw::HeadlessOptions options;
    std::string dataDir;
    app.add_flag("--headless", headless, "Run without a window");
    app.add_option("--seconds", options.seconds, "Simulated seconds to run headless")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", dataDir, "Folder of the saved game (default: the per-user data folder)");
    app.add_option("--seed", options.seed, "Seed of the game's random source");
    app.add_flag("--quiet", quiet, "Write no log lines to the console");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (!dataDir.empty()) options.dataDir = dataDir;
    lw::Log::SetQuiet(quiet);
    if (!headless) {
        std::cerr << "loomworks: this build has no window front-end yet; running headless for "
                  << options.seconds << " s\n";
    }
    try {
        return lw::RunHeadless(options, std::cout);
    } catch (const std::exception& e) {
        std::cerr << "loomworks: " << e.what() << "\n";
        return 1;
    }
}
