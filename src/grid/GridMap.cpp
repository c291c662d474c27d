/*
 * Lays out cells without nodes by handing both directions of the conversion to one stored
 * geometry.
 */
#include "grid/GridMap.h"

namespace lw {

GridMap GridMap::Init(Vec3 pivot, GridIndex size, Vec2 scale, Vec2 space) {
    GridMap map;
    map.geometry_.position = pivot;
    map.geometry_.size = size;
    map.geometry_.scale = scale;
    map.geometry_.space = space;
    // Must follow the four assignments, since the width, height and halves are computed from them.
    map.geometry_.InitData();
    return map;
}

Vec3 GridMap::IndexToVectorMap(GridIndex index) const {
    return geometry_.Placement(GridType::BottomLeft, index);
}

GridIndex GridMap::VectorToIndexMap(Vec2 pos) const { return geometry_.VectorToGridIndex(pos); }

}  // namespace lw
