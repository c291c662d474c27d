#pragma once
#include "grid/GridGeometry.h"
#include "grid/GridIndex.h"
#include "grid/GridRect.h"
#include "grid/Types.h"

namespace lw {

// Placement without nodes, for laying out items of an automatic layout: the BottomLeft placement of
// a grid centred on a pivot, and its inverse formula. A plain value owned by whoever lays out.
class GridMap {
public:
    GridMap() = default;

    // A map centred on pivot, with the derived values of a grid of that size, cell scale and gap.
    static GridMap Init(Vec3 pivot, GridIndex size, Vec2 scale, Vec2 space);

    // The BottomLeft placement of index, z = 0.
    Vec3 IndexToVectorMap(GridIndex index) const;
    // The same formula (and the same limits) as Grid<T>::VectorToGridIndex.
    GridIndex VectorToIndexMap(Vec2 pos) const;

    const GridRect& rect() const { return geometry_.rect; }
    const GridGeometry& geometry() const { return geometry_; }

private:
    GridGeometry geometry_;
};

}  // namespace lw
