#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace lw {

// The file name of the preference store inside the data folder.
inline constexpr const char* kPreferenceFileName = "prefs.sqlite";

// The per-user data folder, first found of: `override` (the --data-dir option), the environment
// variable LOOMWORKS_DATA_DIR, $XDG_DATA_HOME/loomworks, $HOME/.local/share/loomworks. Empty
// values count as unset. Throws std::runtime_error when none is set. Creates nothing.
std::filesystem::path FindDataDir(const std::optional<std::string>& override);

// FindDataDir, then creates the folder (and its parents) when missing; throws
// std::runtime_error naming the folder when it cannot be created.
std::filesystem::path ResolveDataDir(const std::optional<std::string>& override);

inline std::filesystem::path PreferenceFilePath(const std::filesystem::path& dataDir) {
    return dataDir / kPreferenceFileName;
}

}  // namespace lw
