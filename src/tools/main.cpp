// loomworks-tool: command-line tools for designers and maintainers.
#include <CLI/CLI.hpp>

#include "tools/ToolRegistry.h"

// Parses the command line with exactly one subcommand, whose callback does the work, and turns
// CLI11's parse exceptions into exit codes.
int main(int argc, char** argv) {
    CLI::App app{"Loomworks command-line tools", "loomworks-tool"};
    app.require_subcommand(1);
    lw::tools::SetupAllCommands(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    return 0;
}
