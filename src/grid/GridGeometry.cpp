/*
 * Turns a grid's settings into cell centres, and positions back into indices. InitData() has to
 * run after any change of space, size, scale or position, because the placement, the inverse
 * formula and the corners read the derived values it stores.
 */
#include "grid/GridGeometry.h"

#include <cmath>
#include <limits>

#include "grid/Types.h"

namespace lw {

namespace {

// Converting an out-of-range float to an integer is undefined, so the range is tested first. The
// negated test also catches NaN, for which both comparisons are false.
std::int32_t TruncateToInt(float value) {
    // Every float in (-2^31 - 1, 2^31) truncates into int32; anything else (including NaN) does not.
    if (!(value > -2147483649.0f && value < 2147483648.0f)) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(std::trunc(value));
}

}  // namespace

void GridGeometry::InitData() {
    scaleXHalf = scale.x / 2.0f;
    scaleYHalf = scale.y / 2.0f;
    // A row of n cells has n - 1 gaps: 4 cells of width 2 with a gap of 0.5 span 8 + 1.5 = 9.5.
    width = scale.x * static_cast<float>(size.x) + space.x * static_cast<float>(size.x - 1);
    height = scale.y * static_cast<float>(size.y) + space.y * static_cast<float>(size.y - 1);
    rect = GridRect::FromCenter({position.x, position.y}, {width, height});
}

Vec3 GridGeometry::Placement(GridType type, GridIndex index) const {
    const float i = static_cast<float>(index.x);
    const float j = static_cast<float>(index.y);
    const float stepX = scale.x + space.x;
    const float stepY = scale.y + space.y;
    // Half the total width moves the start to the grid's edge, and half a cell moves it on to the
    // first centre. In that 9.5 wide grid at the origin, column 0 lies at 1 - 4.75 = -3.75 and
    // column 3 at 3.75.
    const float left = position.x + scaleXHalf + stepX * i - width / 2.0f;
    const float right = position.x - scaleXHalf - stepX * i + width / 2.0f;
    const float bottom = position.y + scaleYHalf + stepY * j - height / 2.0f;
    const float top = position.y - scaleYHalf - stepY * j + height / 2.0f;
    // Comparing with 0 also works for negative indices, where an odd value leaves the remainder
    // -1.
    const bool evenX = index.x % 2 == 0;
    const bool evenY = index.y % 2 == 0;

    switch (type) {
        case GridType::TopLeft:
            return {left, top, 0.0f};
        case GridType::BottomLeft:
            return {left, bottom, 0.0f};
        case GridType::BottomRight:
            return {right, bottom, 0.0f};
        case GridType::TopRight:
            return {right, top, 0.0f};
        case GridType::EvenOddVertical:
            return {left, evenX ? bottom - scaleYHalf : bottom, 0.0f};
        case GridType::OddEvenVertical:
            return {left, evenX ? bottom : bottom - scaleYHalf, 0.0f};
        case GridType::EvenOddHorizontal:
            return {evenY ? left - scaleXHalf : left, bottom, 0.0f};
        case GridType::OddEvenHorizontal:
            return {evenY ? left : left - scaleXHalf, bottom, 0.0f};
        case GridType::RhombusLeft:
            return {left - stepX * j, bottom, 0.0f};
        case GridType::RhombusRight:
            return {left + stepX * j, bottom, 0.0f};
        case GridType::RhombusTop:
            return {left, bottom + stepY * i, 0.0f};
        case GridType::RhombusBottom:
            return {left, bottom - stepY * i, 0.0f};
    }
    return {i, j, 0.0f};
}

// The result is not clamped, so check it before using it to reach a node. For 4 columns of width 2
// at the origin without gaps, x = 3 gives trunc(3.5) = 3, while x = 5 gives 4, one past the last
// column.
GridIndex GridGeometry::VectorToGridIndex(Vec2 pos) const {
    const float gx = space.x + (pos.x + width / 2.0f - position.x * scaleXHalf) / scale.x;
    const float gy = space.y + (pos.y + height / 2.0f - position.y * scaleXHalf) / scale.y;
    return {TruncateToInt(gx), TruncateToInt(gy)};
}

std::array<Vec2, 4> GridGeometry::GetVertices(Vec2 pos) const {
    return {Vec2{pos.x - scaleXHalf, pos.y - scaleYHalf}, Vec2{pos.x + scaleXHalf, pos.y - scaleYHalf},
            Vec2{pos.x + scaleXHalf, pos.y + scaleYHalf}, Vec2{pos.x - scaleXHalf, pos.y + scaleYHalf}};
}

}  // namespace lw
