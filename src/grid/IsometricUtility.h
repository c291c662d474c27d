#pragma once
#include "grid/Types.h"

namespace lw {

// Conversions between Cartesian and isometric coordinates; z passes through unchanged.
//   CartesianToIsometric(x, y) = (x - y, (x + y) / 2)
//   IsometricToCartesian(x, y) = ((x + 2y) / 2, (2y - x) / 2)   — the inverse of the above
class IsometricUtility {
public:
    IsometricUtility() = delete;

    static Vec2 CartesianToIsometric(float x, float y);
    static Vec3 CartesianToIsometric(float x, float y, float z);
    static Vec2 IsometricToCartesian(float x, float y);
    static Vec3 IsometricToCartesian(float x, float y, float z);
};

}  // namespace lw
