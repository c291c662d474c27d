#pragma once
#include <string>

#include "core/Behaviour.h"

namespace lw {

class CropPlayerManager;
class Node;

// The farm's trigger volume for the picking haptic: while the named object (the camera rig) is
// inside the volume, the farm's repeating light tap may run. The volume is the box collider of
// `volume` (centre ± half extents, scaled with the node) tested in the ground plane, so a camera
// rig high above the farm counts as inside. Checked once per frame; owned by the scene's
// production objects.
class HapticCheckForWorker : public Behaviour {
public:
    std::string nameOfDitectCollider = "CameraParent";
    Node* volume = nullptr;
    CropPlayerManager* cropPlayerManager = nullptr;

    void Update() override;
    void OnTriggerEnter(const Node& other);
    void OnTriggerExit(const Node& other);
    bool IsInside() const { return inside_; }

private:
    bool Contains(const Node& other) const;

    Node* tracked_ = nullptr;
    bool inside_ = false;
};

}  // namespace lw
