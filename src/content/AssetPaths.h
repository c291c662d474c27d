#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace lw {

// The assets folder, first found of: `override`, the environment variable LOOMWORKS_ASSETS_DIR,
// "assets" beside or above the running binary's folder, the source tree's folder known at build
// time. Throws std::runtime_error listing the places tried when none holds "scene/prestige.json".
std::filesystem::path FindAssetsDir(const std::optional<std::string>& override = std::nullopt);

}  // namespace lw
