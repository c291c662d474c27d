#pragma once
#include "grid/GridIndex.h"
#include "grid/Types.h"

namespace lw {

// The settings a grid is built from. Copied by value into each grid.
struct GridConfig {
    Vec2 space{0.0f, 0.0f};           // gap between neighbouring cells
    GridIndex size;                   // number of cells along x and y
    Vec2 scale{0.0f, 0.0f};           // cell width and height
    Vec3 position{0.0f, 0.0f, 0.0f};  // centre of the whole grid
};

}  // namespace lw
