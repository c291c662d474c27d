#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "grid/EmptyCell.h"
#include "grid/Grid.h"

namespace lw {
namespace {

GridConfig Config(GridIndex size, Vec2 scale, Vec2 space = {0, 0}, Vec3 position = {0, 0, 0}) {
    GridConfig config;
    config.size = size;
    config.scale = scale;
    config.space = space;
    config.position = position;
    return config;
}

// 3 x 2 cells of 1 x 1, no gap, centred on the origin.
const GridConfig kUnit = Config({3, 2}, {1, 1});
// 3 x 2 cells of 2 x 1 with gaps (0.5, 0.25), centred on (10, -4): width 7, height 2.25.
const GridConfig kOffset = Config({3, 2}, {2, 1}, {0.5f, 0.25f}, {10, -4, 7});

struct PlacementCase {
    const GridConfig* config;
    GridType type;
    GridIndex index;
    Vec2 expected;
};

TEST(GridLayoutTest, PlacementOfEachLayout) {
    const PlacementCase cases[] = {
        {&kUnit, GridType::BottomLeft, {0, 0}, {-1, -0.5f}},
        {&kUnit, GridType::BottomLeft, {2, 1}, {1, 0.5f}},
        {&kUnit, GridType::TopLeft, {0, 0}, {-1, 0.5f}},
        {&kUnit, GridType::TopLeft, {2, 1}, {1, -0.5f}},
        {&kUnit, GridType::BottomRight, {0, 0}, {1, -0.5f}},
        {&kUnit, GridType::BottomRight, {2, 1}, {-1, 0.5f}},
        {&kUnit, GridType::TopRight, {0, 0}, {1, 0.5f}},
        {&kUnit, GridType::TopRight, {2, 1}, {-1, -0.5f}},
        // Even columns sit half a cell lower than odd ones, and the other way round.
        {&kUnit, GridType::EvenOddVertical, {0, 0}, {-1, -1}},
        {&kUnit, GridType::EvenOddVertical, {1, 0}, {0, -0.5f}},
        {&kUnit, GridType::EvenOddVertical, {2, 1}, {1, 0}},
        {&kUnit, GridType::OddEvenVertical, {0, 0}, {-1, -0.5f}},
        {&kUnit, GridType::OddEvenVertical, {1, 0}, {0, -1}},
        {&kUnit, GridType::EvenOddHorizontal, {1, 0}, {-0.5f, -0.5f}},
        {&kUnit, GridType::EvenOddHorizontal, {1, 1}, {0, 0.5f}},
        {&kUnit, GridType::OddEvenHorizontal, {1, 0}, {0, -0.5f}},
        {&kUnit, GridType::OddEvenHorizontal, {1, 1}, {-0.5f, 0.5f}},
        {&kUnit, GridType::RhombusLeft, {1, 1}, {-1, 0.5f}},
        {&kUnit, GridType::RhombusLeft, {2, 0}, {1, -0.5f}},
        {&kUnit, GridType::RhombusRight, {1, 1}, {1, 0.5f}},
        {&kUnit, GridType::RhombusTop, {2, 1}, {1, 2.5f}},
        {&kUnit, GridType::RhombusBottom, {2, 1}, {1, -1.5f}},
        {&kUnit, static_cast<GridType>(99), {2, 1}, {2, 1}},
        // Gaps, a non-square cell and an off-centre grid: left(i) = 7.5 + 2.5i, bottom(j) = -4.625 + 1.25j.
        {&kOffset, GridType::BottomLeft, {0, 0}, {7.5f, -4.625f}},
        {&kOffset, GridType::BottomLeft, {2, 1}, {12.5f, -3.375f}},
        {&kOffset, GridType::TopRight, {0, 0}, {12.5f, -3.375f}},
        {&kOffset, GridType::TopRight, {2, 1}, {7.5f, -4.625f}},
        {&kOffset, GridType::EvenOddVertical, {0, 1}, {7.5f, -3.875f}},
        {&kOffset, GridType::OddEvenHorizontal, {0, 1}, {6.5f, -3.375f}},
        {&kOffset, GridType::RhombusLeft, {1, 1}, {7.5f, -3.375f}},
        {&kOffset, GridType::RhombusTop, {2, 0}, {12.5f, -2.125f}},
    };
    for (const PlacementCase& c : cases) {
        Grid<EmptyCell> grid(*c.config);
        grid.gridType = c.type;
        const Vec3 p = grid.GridToNodePosition(c.index);
        SCOPED_TRACE(testing::Message()
                     << "type " << static_cast<int>(c.type) << " cell " << c.index.ToString());
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
        EXPECT_EQ(p.z, 0.0f);  // also when the grid's own position has a z
    }
}

TEST(GridLayoutTest, DerivedValuesIncludeTheGaps) {
    Grid<EmptyCell> grid(kOffset);
    grid.Rebuild();
    EXPECT_FLOAT_EQ(grid.width(), 7.0f);
    EXPECT_FLOAT_EQ(grid.height(), 2.25f);
    EXPECT_FLOAT_EQ(grid.scaleXHalf(), 1.0f);
    EXPECT_FLOAT_EQ(grid.scaleYHalf(), 0.5f);
    EXPECT_EQ(grid.rect(), (GridRect{6.5f, -5.125f, 7.0f, 2.25f}));
}

// The tile-match board's layer grid: cell (x, y) of a w x h layer is centred at
// (0.14x + 0.07 - 0.07w, 0.16y + 0.08 - 0.08h).
TEST(GridLayoutTest, TileBoardCellCentres) {
    Grid<EmptyCell> grid(Config({20, 30}, {0.14f, 0.16f}));
    grid.Rebuild();
    for (GridIndex index : {GridIndex{0, 0}, GridIndex{12, 25}, GridIndex{19, 29}}) {
        const Vec2 p = grid[index].position();
        EXPECT_NEAR(p.x, 0.14f * index.x + 0.07f - 0.07f * 20, 1e-5f) << index.ToString();
        EXPECT_NEAR(p.y, 0.16f * index.y + 0.08f - 0.08f * 30, 1e-5f) << index.ToString();
    }
}

// Every layout's cells tile the plane without overlap, so a point anywhere inside a cell (not only
// its centre) finds that cell again.
TEST(GridLayoutTest, PositionToIndexRoundTripForEveryLayout) {
    for (int type = 0; type <= 11; ++type) {
        Grid<EmptyCell> grid(kOffset);
        grid.gridType = static_cast<GridType>(type);
        grid.Rebuild();
        for (const EmptyCell& node : grid) {
            SCOPED_TRACE(testing::Message() << "type " << type << " cell " << node.index().ToString());
            const Vec3 placed = grid.GridIndexToVector(node);
            EXPECT_EQ(node.position(), Vec2(placed.x, placed.y));
            EXPECT_EQ(grid.VectorToGridIndexUsingRect(node.position()), node.index());
            EXPECT_EQ(grid.VectorToGridIndexUsingRect(node.position() + Vec2{0.99f, -0.49f}), node.index());
            EXPECT_EQ(grid.VectorToGridIndexUsingRect(node.position() + Vec2{-1.0f, 0.0f}), node.index());
        }
        EXPECT_EQ(grid.VectorToGridIndexUsingRect({100, 100}), GridIndex::Negative);
    }
}

TEST(GridLayoutTest, CellEdgesAreHalfOpen) {
    Grid<EmptyCell> grid(kUnit);
    grid.Rebuild();
    // x = -0.5 is the edge between columns 0 and 1; y = 0 the edge between rows 0 and 1.
    EXPECT_EQ(grid.VectorToGridIndexUsingRect({-0.5f, 0.0f}), (GridIndex{1, 1}));
    EXPECT_EQ(grid.VectorToGridIndexUsingRect({1.5f, 0.0f}), GridIndex::Negative);  // right edge of the grid
    EXPECT_EQ(grid.VectorToGridIndexUsingRect({-1.5f, -1.0f}), (GridIndex{0, 0}));  // lower-left corner

    EXPECT_TRUE(grid.Contain(Vec2{-1.5f, -1.0f}));
    EXPECT_TRUE(grid.Contain(Vec2{1.49f, 0.99f}));
    EXPECT_FALSE(grid.Contain(Vec2{1.5f, 0.0f}));
    EXPECT_FALSE(grid.Contain(Vec2{0.0f, 1.0f}));
    EXPECT_FALSE(grid.Contain(Vec2{-1.51f, 0.0f}));
}

TEST(GridLayoutTest, VectorToGridIndexFormula) {
    constexpr int kMin = std::numeric_limits<int>::min();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const GridConfig* config;
        Vec2 pos;
        GridIndex expected;
    };
    const Case cases[] = {
        {&kUnit, {-1, -0.5f}, {0, 0}},  // inverts the BottomLeft placement of an origin-centred grid
        {&kUnit, {1, 0.5f}, {2, 1}},
        {&kUnit, {0.99f, -0.01f}, {2, 0}},
        {&kUnit, {-1.7f, 0}, {0, 1}},  // -0.2 truncates toward zero
        {&kUnit, {2.1f, -2.2f}, {3, -1}},
        {&kUnit, {inf, -inf}, {kMin, kMin}},
        {&kUnit, {3e10f, 0}, {kMin, 1}},
        // space + (pos + extent / 2 - position * scaleXHalf) / scale, as given, for a shifted grid.
        {&kOffset, {10, -4}, {2, 1}},
    };
    for (const Case& c : cases) {
        Grid<EmptyCell> grid(*c.config);
        EXPECT_EQ(grid.VectorToGridIndex(c.pos), c.expected) << c.pos.x << "," << c.pos.y;
    }
    Grid<EmptyCell> flat(Config({3, 2}, {0, 0}));
    EXPECT_EQ(flat.VectorToGridIndex({0.5f, 0.0f}), (GridIndex{kMin, kMin}));  // 0.5/0 and 0/0
}

TEST(GridLayoutTest, VerticesOfACell) {
    Grid<EmptyCell> grid(kOffset);
    const auto v = grid.GetVertices({1, 1});
    EXPECT_EQ(v[0], Vec2(0, 0.5f));
    EXPECT_EQ(v[1], Vec2(2, 0.5f));
    EXPECT_EQ(v[2], Vec2(2, 1.5f));
    EXPECT_EQ(v[3], Vec2(0, 1.5f));
}

}  // namespace
}  // namespace lw
