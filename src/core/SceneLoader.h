#pragma once
#include <memory>

namespace lw {

// A scene load in progress: `progress` runs from 0 to 1 and `isDone` turns true at the end.
struct SceneLoadOperation {
    float progress = 0.0f;
    bool isDone = false;
};

// Loads scenes by index (1 is the game scene), in steps over several frames.
class ISceneLoader {
public:
    virtual ~ISceneLoader() = default;
    virtual std::shared_ptr<const SceneLoadOperation> LoadSceneAsync(int sceneIndex) = 0;
};

}  // namespace lw
