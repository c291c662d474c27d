#pragma once
// The real scene data for tests. The tutorial's stand-in (the opening's grants, the main tutorial
// counted as done) is off unless asked for: most tests check the game's own rules from a bare new
// game.
#include "content/AssetPaths.h"
#include "content/SceneConfig.h"
#include "support/TestSceneConfig.h"

namespace lw::test {

inline SceneConfig TestSceneConfig(bool tutorialStandIn = false) {
    SceneConfig config = SceneConfig::Load(FindAssetsDir() / "scene");
    config.tutorialStandIn = tutorialStandIn;
    return config;
}

}  // namespace lw::test
