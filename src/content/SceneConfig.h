#pragma once
#include <filesystem>
#include <string>

#include "core/PrestigeData.h"

namespace lw {

// The scene data read from assets/scene/: the prestige table and the settings.
struct SceneConfig {
    PrestigeData prestige;
    std::string adAppKey;
    // While the game has no tutorial: stand in for it (the opening's grants, the main tutorial
    // counted as done). Tests of the bare rules turn it off.
    bool tutorialStandIn = true;

    // Reads prestige.json and settings.json under `sceneDir`; throws std::runtime_error naming the
    // file on a missing or unreadable file or an empty prestige table.
    static SceneConfig Load(const std::filesystem::path& sceneDir);
};

}  // namespace lw
