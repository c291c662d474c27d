/*
 * Checks the grid helpers that turn cell indices into positions and back, list neighbours and
 * rows, and convert between flat and isometric coordinates. Expected positions are compared
 * exactly, which works because the sizes, gaps and offsets used are halves, quarters and eighths
 * that floats hold without rounding. The static grid utility keeps the layout given to its Init,
 * so that call has to come before its queries.
 */
#include <gtest/gtest.h>

#include "grid/EmptyCell.h"
#include "grid/Grid.h"
#include "grid/GridExtension.h"
#include "grid/GridMap.h"
#include "grid/GridUtility.h"
#include "grid/IsometricUtility.h"

namespace lw {
namespace {

TEST(GridExtensionTest, PlacementOnEachPlane) {
    GridConfig config;
    config.size = {3, 2};
    config.scale = {1, 1};
    Grid<EmptyCell> grid(config);  // cell (2, 1) is placed at (1, 0.5)
    // The named axis is the one set to zero, and the two grid coordinates fill the remaining axes
    // in order.
    EXPECT_EQ(GridExtension::GridIndexToV3(grid, {2, 1}, Vector3Axis::X), Vec3(0, 1, 0.5f));
    EXPECT_EQ(GridExtension::GridIndexToV3(grid, {2, 1}, Vector3Axis::Y), Vec3(1, 0, 0.5f));
    EXPECT_EQ(GridExtension::GridIndexToV3(grid, {2, 1}, Vector3Axis::Z), Vec3(1, 0.5f, 0));
}

TEST(GridExtensionTest, GetIndexFlipsRowsOnlyFromTopLeft) {
    struct Case {
        GridStartFrom from;
        GridIndex expected;
    };
    // Only the row is mirrored: with 5 rows, row 0 becomes 5 - 1 - 0 = 4. The column stays 2 in
    // every case, also when counting from the right.
    const Case cases[] = {
        {GridStartFrom::Top_Left, {2, 4}},
        {GridStartFrom::Bottom_Left, {2, 0}},
        {GridStartFrom::Bottom_Right, {2, 0}},
        {GridStartFrom::Top_Right, {2, 0}},
    };
    GridConfig config;
    config.size = {3, 5};
    const Grid<EmptyCell> grid(config);
    for (const Case& c : cases) {
        EXPECT_EQ(GridExtension::GetIndex(GridIndex{3, 5}, c.from, {2, 0}), c.expected);
        EXPECT_EQ(GridExtension::GetIndex(grid, c.from, {2, 0}), c.expected);
    }
}

TEST(GridExtensionTest, QueriesOnABareNodeArray) {
    auto nodes = NodeArray<EmptyCell>::Build(2, 3, [](int x, int y) { return EmptyCell({x, y}, {0, 0}); });
    EXPECT_TRUE(GridExtension::IsValidIndex(nodes, {1, 2}));
    EXPECT_FALSE(GridExtension::IsValidIndex(nodes, {2, 0}));
    // Cell (1, 2) is a corner of the 2 by 3 array. Its three surrounding cells (0, 1), (0, 2) and
    // (1, 1) are all counted, so the cross query takes in straight as well as diagonal neighbours.
    EXPECT_EQ(GridExtension::GetNeighboursCrossSign(nodes, nodes(1, 2)).size(), 3u);
    EXPECT_EQ(GridExtension::GetNeighboursPlusSign(nodes, nodes(0, 1)).size(), 3u);
    EXPECT_EQ(GridExtension::GetHorizontalIndex(nodes, 0).size(), 2u);
    EXPECT_EQ(GridExtension::GetVerticalIndex(nodes, 0).size(), 3u);
}

TEST(GridMapTest, PlacesAroundThePivotAndInvertsAtTheOrigin) {
    const GridMap shifted = GridMap::Init({10, 20, 5}, {3, 2}, {2, 1}, {0.5f, 0.25f});
    // Cells are spaced by scale plus gap, 2.5 and 1.25, around the pivot: x is 10 - 1 * 2.5 = 7.5
    // and y is 20 - 0.5 * 1.25 = 19.375. The pivot's depth of 5 is not carried over.
    EXPECT_EQ(shifted.IndexToVectorMap({0, 0}), Vec3(7.5f, 19.375f, 0));
    EXPECT_EQ(shifted.IndexToVectorMap({2, 1}), Vec3(12.5f, 20.625f, 0));
    // The rectangle reaches half a cell beyond the outer centres, 7.5 - 1 = 6.5, and its width is
    // three cells and two gaps, 3 * 2 + 2 * 0.5 = 7.
    EXPECT_EQ(shifted.rect(), (GridRect{6.5f, 18.875f, 7.0f, 2.25f}));

    const GridMap origin = GridMap::Init({0, 0, 0}, {4, 3}, {2, 2}, {0, 0});
    for (GridIndex index : {GridIndex{0, 0}, GridIndex{3, 2}, GridIndex{1, 2}}) {
        const Vec3 p = origin.IndexToVectorMap(index);
        EXPECT_EQ(origin.VectorToIndexMap({p.x, p.y}), index) << index.ToString();
    }

    GridUtility::Init({10, 20, 5}, {3, 2}, {2, 1}, {0.5f, 0.25f});
    EXPECT_EQ(GridUtility::IndexToVectorMap({2, 1}), shifted.IndexToVectorMap({2, 1}));
    EXPECT_EQ(GridUtility::VectorToIndexMap({1, 1}), shifted.VectorToIndexMap({1, 1}));
    EXPECT_EQ(GridUtility::rect(), shifted.rect());
}

TEST(IsometricUtilityTest, ConversionsAndTheirRoundTrip) {
    struct Case {
        Vec2 cartesian;
        Vec2 isometric;
    };
    // Isometric x is x - y and isometric y is (x + y) / 2, so (3, 2) becomes (1, 2.5). Going back,
    // 2.5 + 1 / 2 = 3 and 2.5 - 1 / 2 = 2.
    const Case cases[] = {
        {{0, 0}, {0, 0}},    {{1, 0}, {1, 0.5f}},          {{0, 1}, {-1, 0.5f}},
        {{3, 2}, {1, 2.5f}}, {{-2.5f, 4}, {-6.5f, 0.75f}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsometricUtility::CartesianToIsometric(c.cartesian.x, c.cartesian.y), c.isometric);
        EXPECT_EQ(IsometricUtility::IsometricToCartesian(c.isometric.x, c.isometric.y), c.cartesian);
    }
    // The versions with three coordinates pass the third one through unchanged.
    EXPECT_EQ(IsometricUtility::CartesianToIsometric(3, 2, -7), Vec3(1, 2.5f, -7));
    EXPECT_EQ(IsometricUtility::IsometricToCartesian(1, 2.5f, -7), Vec3(3, 2, -7));
}

}  // namespace
}  // namespace lw
