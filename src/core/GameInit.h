#pragma once
#include <memory>

#include "core/Behaviour.h"
#include "core/SceneLoader.h"

namespace lw {

struct Runtime;
class Image;

// The second loader variant: waits six frames and one second, then loads the game scene with the
// same bar and no percentage.
class GameInit : public Behaviour {
public:
    GameInit(Runtime& runtime, ISceneLoader& loader);
    ~GameInit() override;

    Image* loadingFill = nullptr;

    void Start() override;
    void Update() override;
    float Fill() const { return fill_; }
    bool LoadStarted() const { return operation_ != nullptr; }

private:
    Runtime& runtime_;
    ISceneLoader& loader_;
    float fill_ = 0.0f;
    std::shared_ptr<const SceneLoadOperation> operation_;
};

}  // namespace lw
