/*
 * Collects command setups by name and later runs them on the root command line.
 */
#include "tools/ToolRegistry.h"

#include <map>
#include <string>

namespace lw::tools {
namespace {
// A function-local static is created on first use, so registrars in different source files can run
// in any order at start-up.
std::map<std::string, CommandSetup>& Registry() {
    static std::map<std::string, CommandSetup> registry;
    return registry;
}
}  // namespace

// Registering a name again replaces the earlier setup.
ToolCommandRegistrar::ToolCommandRegistrar(const char* name, CommandSetup setup) { Registry()[name] = setup; }

void SetupAllCommands(CLI::App& root) {
    for (auto& [name, setup] : Registry()) setup(root);
}

}  // namespace lw::tools
