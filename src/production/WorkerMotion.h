#pragma once
#include "platform/base/Math.h"

namespace lw {

class Node;

// Small pose helpers of the workers.
class WorkerMotion {
public:
    // Turns `node` about Y so that its forward (-Z) points at `target` in the ground plane; nothing
    // when the two stand on the same spot.
    static void FaceTowards(Node& node, Vec3 target);
    // The yaw, in degrees, that faces from `from` towards `to` in the ground plane.
    static float YawTowards(Vec3 from, Vec3 to);
};

}  // namespace lw
