#pragma once
#include <CLI/CLI.hpp>

namespace lw::tools {

// Adds one top-level command (and its subcommands) to the tool's command line.
using CommandSetup = void (*)(CLI::App& root);

// A command file registers its setup at static-initialisation time:
//   static lw::tools::ToolCommandRegistrar registrar{"currency", &AddCurrencyCommands};
struct ToolCommandRegistrar {
    ToolCommandRegistrar(const char* name, CommandSetup setup);
};

// Runs every registered setup, in the order of the command names.
void SetupAllCommands(CLI::App& root);

}  // namespace lw::tools
