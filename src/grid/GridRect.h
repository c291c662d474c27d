#pragma once
#include "grid/Types.h"

namespace lw {

// An axis-aligned rectangle in grid space (y up): (x, y) is the lower-left corner.
// Contains() is half-open — the lower and left edges are inside, the upper and right edges are not — so
// the cells of a gap-free grid share no point and a point on a shared edge belongs to exactly one cell.
struct GridRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static GridRect FromCenter(Vec2 center, Vec2 size);

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    bool Contains(Vec2 point) const;
    bool operator==(const GridRect&) const = default;
};

}  // namespace lw
