/*
 * Forwards its calls to one shared GridMap, which Init() replaces as a whole.
 */
#include "grid/GridUtility.h"

namespace lw {

// Built on the first call, so it exists even for callers that run during static initialisation.
GridMap& GridUtility::Map() {
    static GridMap map;
    return map;
}

void GridUtility::Init(Vec3 pivot, GridIndex size, Vec2 scale, Vec2 space) {
    Map() = GridMap::Init(pivot, size, scale, space);
}

Vec3 GridUtility::IndexToVectorMap(GridIndex index) { return Map().IndexToVectorMap(index); }

GridIndex GridUtility::VectorToIndexMap(Vec2 pos) { return Map().VectorToIndexMap(pos); }

const GridRect& GridUtility::rect() { return Map().rect(); }

}  // namespace lw
