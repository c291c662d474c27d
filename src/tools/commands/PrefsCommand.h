#pragma once
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include <CLI/CLI.hpp>

namespace lw::tools {

// `loomworks-tool prefs dump [--data-dir DIR]`: prints the whole preference store as JSON for
// backups and bug reports.

// Writes every key of the store in `dataDir` as a JSON array, in ascending key order, of
// {"key": ..., "kind": "int" | "float" | "text", "value": ...}; texts (JSON records included)
// are JSON strings, floats use their shortest form, a NaN or infinity is null. A key or text that
// is not valid UTF-8 is written with each stray byte as \xNN and each backslash doubled, and the
// entry says so ("keyEscaped" / "valueEscaped": true). A row whose value cannot be read is
// {"key": ..., "error": "..."}, so every key the store holds is named. A folder without
// a store (or no folder) gives "[]". Opens the store read-only: creates, changes and moves
// nothing. Throws PreferenceStoreError for a store that cannot be read.
void DumpPreferences(const std::filesystem::path& dataDir, std::ostream& out);

// The dump command: finds the data folder as the game does (without creating it) and dumps it.
// Bad input (no data folder can be found, a file in its place, an unreadable store) writes a
// message to `err` and throws CLI::RuntimeError(2).
void RunPrefsDump(const std::optional<std::string>& dataDir, std::ostream& out, std::ostream& err);

void AddPrefsCommands(CLI::App& root);

}  // namespace lw::tools
