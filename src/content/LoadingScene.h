#pragma once
#include <memory>
#include <string>

#include "core/BehaviourSet.h"

namespace lw {

struct Runtime;
class ISceneLoader;
class InitManager;
class UIRoot;
class IAnalyticsService;
class AnalyticsStartupGate;

// The loading scene (scene index 0): the progress bar with its percentage and the version text,
// driven by InitManager, which loads the game scene. Owns its UI tree and objects.
class LoadingScene {
public:
    // The load of the game scene waits for the analytics service's start-up gate.
    LoadingScene(Runtime& runtime, ISceneLoader& loader, const std::string& version,
                 IAnalyticsService& analytics);
    ~LoadingScene();

    void Frame();

    std::unique_ptr<UIRoot> ui;
    std::unique_ptr<AnalyticsStartupGate> startupGate;
    std::unique_ptr<InitManager> initManager;
    BehaviourSet behaviours;
};

}  // namespace lw
