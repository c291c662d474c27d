/*
 * Polls once per frame whether the named node is over the volume. The last answer is kept in
 * inside_, so the farm's haptic is started or stopped only on a crossing. The node found by name
 * is reused until it is destroyed.
 */
#include "production/HapticCheckForWorker.h"

#include <cmath>

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "production/CropPlayerManager.h"

namespace lw {

bool HapticCheckForWorker::Contains(const Node& other) const {
    if (!volume || !volume->collider || !volume->collider->enabled) return false;
    // Measured in the volume's own space, so the half extents apply unscaled even when the node is
    // scaled or turned.
    const Vec3 local = volume->InverseTransformPoint(other.Position()) - volume->collider->center;
    const Vec3 half = volume->collider->halfExtents;
    return std::abs(local.x) <= half.x && std::abs(local.z) <= half.z;
}

void HapticCheckForWorker::Update() {
    if (!volume || !volume->GetScene()) return;
    if (!tracked_ || tracked_->IsDestroyed()) tracked_ = volume->GetScene()->FindByName(nameOfDitectCollider);
    if (!tracked_) return;
    // A hidden volume counts as outside, so hiding it triggers the exit and stops the haptic.
    const bool now = volume->IsActiveInHierarchy() && Contains(*tracked_);
    if (now && !inside_) OnTriggerEnter(*tracked_);
    if (!now && inside_) OnTriggerExit(*tracked_);
}

void HapticCheckForWorker::OnTriggerEnter(const Node& other) {
    if (other.Name() != nameOfDitectCollider) return;
    inside_ = true;
    if (cropPlayerManager) cropPlayerManager->CheckForStartHaptic();
}

void HapticCheckForWorker::OnTriggerExit(const Node& other) {
    if (other.Name() != nameOfDitectCollider) return;
    inside_ = false;
    if (cropPlayerManager) cropPlayerManager->StopHaptic();
}

}  // namespace lw
