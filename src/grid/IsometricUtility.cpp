/*
 * Converts points between the two systems, with the three-argument forms built on the two-argument
 * ones.
 */
#include "grid/IsometricUtility.h"

namespace lw {

Vec2 IsometricUtility::CartesianToIsometric(float x, float y) { return {x - y, (x + y) / 2.0f}; }

Vec3 IsometricUtility::CartesianToIsometric(float x, float y, float z) {
    const Vec2 iso = CartesianToIsometric(x, y);
    return {iso.x, iso.y, z};
}

// Solves the forward formulas for x and y: (4, 2) becomes (2, 3), and (2, 3) gives back (4, 2).
Vec2 IsometricUtility::IsometricToCartesian(float x, float y) {
    return {(x + 2.0f * y) / 2.0f, (2.0f * y - x) / 2.0f};
}

Vec3 IsometricUtility::IsometricToCartesian(float x, float y, float z) {
    const Vec2 cart = IsometricToCartesian(x, y);
    return {cart.x, cart.y, z};
}

}  // namespace lw
