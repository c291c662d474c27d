#pragma once
#include <filesystem>
#include <string>

#include "core/PrestigeData.h"

namespace lw {

// The scene data read from assets/scene/: the prestige table and the settings.
struct SceneConfig {
    PrestigeData prestige;
    std::string adAppKey;
    // The scene has its tutorial (the game always does; tests of the bare rules build a scene
    // without one).
    bool withTutorial = true;

    // Reads prestige.json and settings.json under `sceneDir`; throws std::runtime_error naming the
    // file on a missing or unreadable file or an empty prestige table.
    static SceneConfig Load(const std::filesystem::path& sceneDir);
};

}  // namespace lw
