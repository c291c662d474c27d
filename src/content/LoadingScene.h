#pragma once
#include <memory>
#include <string>

#include "core/BehaviourSet.h"

namespace lw {

struct Runtime;
class ISceneLoader;
class InitManager;
class UIRoot;

// The loading scene (scene index 0): the progress bar with its percentage and the version text,
// driven by InitManager, which loads the game scene. Owns its UI tree and objects.
class LoadingScene {
public:
    LoadingScene(Runtime& runtime, ISceneLoader& loader, const std::string& version);
    ~LoadingScene();

    void Frame();

    std::unique_ptr<UIRoot> ui;
    std::unique_ptr<InitManager> initManager;
    BehaviourSet behaviours;
};

}  // namespace lw
