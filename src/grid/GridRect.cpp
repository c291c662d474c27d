/*
 * Turns a centre and size into corner form and tests points against the edges.
 */
#include "grid/GridRect.h"

namespace lw {

GridRect GridRect::FromCenter(Vec2 center, Vec2 size) {
    return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

bool GridRect::Contains(Vec2 point) const {
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
}

}  // namespace lw
