/*
 * Probes candidate folders one by one through a lambda that both tests a folder and records it, so
 * the final error can list the places that were tried.
 */
#include "content/AssetPaths.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace lw {
namespace {

bool HoldsAssets(const std::filesystem::path& dir) {
    std::error_code ec;
    // The error_code overload returns false instead of throwing when a candidate can't be
    // examined.
    return std::filesystem::exists(dir / "scene" / "prestige.json", ec);
}

}  // namespace

std::filesystem::path FindAssetsDir(const std::optional<std::string>& override) {
    std::vector<std::filesystem::path> tried;
    auto consider = [&](const std::filesystem::path& p) {
        tried.push_back(p);
        return HoldsAssets(p);
    };
    if (override && !override->empty()) {
        if (consider(*override)) return *override;
        throw std::runtime_error("No assets at " + *override + " (scene/prestige.json missing)");
    }
    if (const char* env = std::getenv("LOOMWORKS_ASSETS_DIR"); env && *env)
        if (consider(env)) return env;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For /opt/game/bin/app this tries /opt/game/bin/assets, /opt/game/assets and /opt/assets;
        // it stops at the root, so /assets is not tried.
        for (std::filesystem::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
             dir = dir.parent_path())
            if (consider(dir / "assets")) return dir / "assets";
    }
#ifdef LW_SOURCE_ASSETS_DIR
    if (consider(LW_SOURCE_ASSETS_DIR)) return LW_SOURCE_ASSETS_DIR;
#endif
    std::string list;
    for (const auto& p : tried) list += "\n  " + p.string();
    throw std::runtime_error("Could not find the assets folder; tried:" + list);
}

}  // namespace lw
