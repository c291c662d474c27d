#pragma once
// The real scene data for tests. The tutorial is left out unless asked for: most tests check the
// game's own rules from a bare new game.
#include "content/AssetPaths.h"
#include "content/SceneConfig.h"
#include "support/TestSceneConfig.h"

namespace lw::test {

inline SceneConfig TestSceneConfig(bool withTutorial = false) {
    SceneConfig config = SceneConfig::Load(FindAssetsDir() / "scene");
    config.withTutorial = withTutorial;
    return config;
}

}  // namespace lw::test
