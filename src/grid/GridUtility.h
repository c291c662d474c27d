#pragma once
#include "grid/GridIndex.h"
#include "grid/GridMap.h"
#include "grid/GridRect.h"
#include "grid/Types.h"

namespace lw {

// GridMap's operations on one process-wide set of values, set by Init(). Before the first Init() the
// values are all zero (every index then maps to the origin, every position to -2147483648).
class GridUtility {
public:
    GridUtility() = delete;

    static void Init(Vec3 pivot, GridIndex size, Vec2 scale, Vec2 space);
    static Vec3 IndexToVectorMap(GridIndex index);
    static GridIndex VectorToIndexMap(Vec2 pos);
    static const GridRect& rect();

private:
    static GridMap& Map();
};

}  // namespace lw
