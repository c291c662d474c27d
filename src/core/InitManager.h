#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/Behaviour.h"
#include "core/SceneLoader.h"

namespace lw {

struct Runtime;
class Image;
class Text;

// The loading scene: shows the version, logs "Game Start", waits one frame and loads the game
// scene while the bar grows: before the load starts the fill grows by unscaled frame time ×
// 0.001 up to 0.4; during the load it is the larger of the load progress and the fill, clamped
// to [0, 0.8], and the percentage shows the progress × 100 rounded half to even. The single
// instance is held in `Instance`. Owned by the loading scene.
class InitManager : public Behaviour {
public:
    InitManager(Runtime& runtime, ISceneLoader& loader, std::string appVersion);
    ~InitManager() override;

    static InitManager* Instance;

    Image* loadingFill = nullptr;
    Text* percentageText = nullptr;
    Text* versionText = nullptr;
    // When set, the load waits until it returns true (the loading scene's start-up gate).
    std::function<bool()> readyToLoad;

    void Start() override;
    void Update() override;

    float Fill() const { return fill_; }
    bool LoadStarted() const { return operation_ != nullptr; }
    static std::string PercentText(float progress);

private:
    Runtime& runtime_;
    ISceneLoader& loader_;
    std::string version_;
    float fill_ = 0.0f;
    std::shared_ptr<const SceneLoadOperation> operation_;
};

}  // namespace lw
