#pragma once
#include <array>

#include "grid/GridIndex.h"
#include "grid/GridRect.h"
#include "grid/Types.h"

namespace lw {

// The geometry shared by Grid<T> and GridMap: the configuration values, the values derived from them,
// the placement of a cell's centre under each GridType and the position-to-index formula.
// A plain value owned by the grid or map that uses it.
struct GridGeometry {
    Vec2 space{0.0f, 0.0f};
    GridIndex size;
    Vec2 scale{0.0f, 0.0f};
    Vec3 position{0.0f, 0.0f, 0.0f};

    // Derived by InitData().
    float width = 0.0f;   // scale.x * size.x + space.x * (size.x - 1)
    float height = 0.0f;  // likewise along y
    float scaleXHalf = 0.0f;
    float scaleYHalf = 0.0f;
    GridRect rect;  // width x height, centred on position.xy

    void InitData();

    // Centre of cell `index` under `type`; z is always 0. The grid is centred on `position`; an
    // unknown type places the cell at (index.x, index.y).
    Vec3 Placement(GridType type, GridIndex index) const;

    // Per axis, trunc(space + (pos + (width, height) / 2 - position * scaleXHalf) / scale).
    // This inverts the BottomLeft placement only for a grid centred at the origin without spacing;
    // a point up to one cell left of (or below) the grid truncates to 0 as well. A result outside the
    // int32 range (an infinite or NaN quotient, e.g. from a zero scale) gives -2147483648.
    GridIndex VectorToGridIndex(Vec2 pos) const;

    // Corners of a cell centred at pos: lower-left, lower-right, upper-right, upper-left.
    std::array<Vec2, 4> GetVertices(Vec2 pos) const;
};

}  // namespace lw
