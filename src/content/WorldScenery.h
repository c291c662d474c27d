#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace lw {

class ModelLibrary;
class Node;
class Scene;

// The camera's scene values (assets/scene/world.json "camera"), read by the camera rig and its
// controller: the ground ranges the view may show, the orthographic size setting of the bounds,
// the zoom limits and the start view, the pan speed and where the rig stands.
struct CameraSettings {
    Vec2 sideRange{-30.0f, 30.0f};
    Vec2 depthRange{-40.0f, 40.0f};
    float visibleHalfHeight = 6.0f;
    Vec2 zoomLimits{12.0f, 30.0f};
    float startZoom = 28.0f;     // the start view's field of view in a 9:16 portrait window
    float startZoomWide = 0.0f;  // and in a window so wide that the works' depth decides; 0: none
    Vec2 startTarget{2.0f, 8.0f};
    float panSpeed = 150.0f;
    Vec3 rigPosition{0.0f, 73.7f, 51.6f};
    float rigPitch = -55.0f;
};

// One placed piece of scenery: a model at a point, or repeated along a line (`step` apart), or
// stretched over a line as a strip `width` wide (paths and roads).
struct SceneryPiece {
    std::string model;
    Vec3 at{0.0f};
    Vec3 to{0.0f};
    bool line = false;
    float step = 0.0f;
    float width = 0.0f;
    float turn = 0.0f;
    Vec3 scale{1.0f};
};

// The works' surroundings and camera (assets/scene/world.json): the ground, its paths, fences,
// trees and the factory hall's floor and walls, all models of the model library placed by data.
struct WorldScenery {
    CameraSettings camera;
    std::vector<SceneryPiece> pieces;

    // Throws std::runtime_error naming the file and the key at fault.
    static WorldScenery Read(const std::filesystem::path& file);
    static WorldScenery Parse(const std::string& file, const std::string& text);

    // Makes the pieces under a new "Scenery" node of `world`; a model the library lacks fails.
    void Build(Scene& world, const ModelLibrary& models) const;
};

}  // namespace lw
