/*
 * Exercises Grid as a container of nodes: building and clearing them, bounds checks, neighbour,
 * line and diagonal lookups, random draws and visits. Rebuild has to come before anything that
 * returns a node, while lookups that return bare indices work from the configured size. Expected
 * lists are compared in order, so the order in which Grid gives its results is part of what these
 * tests fix.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "grid/EmptyCell.h"
#include "grid/Grid.h"
#include "platform/base/LogCapture.h"
#include "platform/base/Random.h"

namespace lw {
namespace {

using testing::ElementsAreArray;
using testing::IsEmpty;

// A node type of our own, as the game derives its nodes from EmptyCell.
struct TaggedNode : EmptyCell {
    // The default of -1 tells a node made without the counting function from one that was numbered
    // by it.
    int tag = -1;
};

// With 1 x 1 cells a 3 x 2 grid spans x from -1.5 to 1.5 and y from -1 to 1, which puts the centre
// of cell (2,1) at (1, 0.5).
GridConfig Config(GridIndex size) {
    GridConfig config;
    config.size = size;
    config.scale = {1, 1};
    return config;
}

// Keeps the order of the list, and needs every pointer in it to be non-null.
std::vector<GridIndex> Indices(const std::vector<TaggedNode*>& nodes) {
    std::vector<GridIndex> result;
    for (const TaggedNode* node : nodes) result.push_back(node->index());
    return result;
}

TEST(GridQueriesTest, RebuildMakesNodesXMajorWithTheirIndexAndPlacement) {
    Grid<TaggedNode> grid(Config({3, 2}));
    int made = 0;
    // The function sets only the tag; index and position are filled in by Rebuild. It runs once
    // per cell, so the tags count 0 to 5 in storage order, with y changing fastest.
    NodeArray<TaggedNode>& nodes = grid.Rebuild([&] {
        TaggedNode node;
        node.tag = made++;
        return node;
    });
    EXPECT_EQ(&nodes, &grid.nodes());
    // maxRow is the extent along x and maxColumn the one along y; swapping them would go unnoticed
    // on a square grid.
    EXPECT_EQ(grid.maxRow(), 3);
    EXPECT_EQ(grid.maxColumn(), 2);

    const std::vector<GridIndex> xMajor = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}};
    std::vector<GridIndex> visited;
    int expectedTag = 0;
    for (const TaggedNode& node : grid) {
        visited.push_back(node.index());
        EXPECT_EQ(node.tag, expectedTag++);  // made in the order they are stored
    }
    EXPECT_EQ(visited, xMajor);
    EXPECT_EQ(grid(2, 1).position(), Vec2(1, 0.5f));
    // Comparing addresses shows that both forms reach the stored node itself and not equal copies.
    EXPECT_EQ(&grid(2, 1), &grid[(GridIndex{2, 1})]);

    grid.Rebuild();  // without a function: default-constructed nodes
    EXPECT_EQ(grid(1, 1).tag, -1);
    EXPECT_EQ(grid(1, 1).index(), (GridIndex{1, 1}));
}

TEST(GridQueriesTest, IndicesOutsideTheGrid) {
    Grid<TaggedNode> grid(Config({3, 2}));
    // Before Rebuild the configured size answers Contain, but there are no nodes yet.
    EXPECT_TRUE(grid.Contain(GridIndex{0, 0}));
    EXPECT_FALSE(grid.IsValidIndex({0, 0}));
    EXPECT_EQ(grid.maxRow(), 0);
    EXPECT_THROW(grid(0, 0), std::out_of_range);
    grid.Rebuild();

    const GridIndex inside[] = {{0, 0}, {2, 1}, {2, 0}, {0, 1}};
    // Each axis needs its own check: in x-major order {0,2} would fall at 0 * 2 + 2 = 2, the place
    // of {1,0}, so a check of the flat offset alone would accept it. {3,2} equals the size and is
    // already outside.
    const GridIndex outside[] = {{3, 0}, {-1, 0}, {0, 2}, {0, -1}, {3, 2}, GridIndex::Negative};
    for (GridIndex index : inside) {
        EXPECT_TRUE(grid.Contain(index)) << index.ToString();
        EXPECT_TRUE(grid.IsValidIndex(index)) << index.ToString();
        EXPECT_NO_THROW(grid[index]);
    }
    for (GridIndex index : outside) {
        EXPECT_FALSE(grid.Contain(index)) << index.ToString();
        EXPECT_FALSE(grid.IsValidIndex(index)) << index.ToString();
        EXPECT_THROW(grid[index], std::out_of_range) << index.ToString();
    }
    try {
        grid(3, 0);
        FAIL() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Grid index [3,0] is outside the 3x2 node array");
    }

    grid.Clear();
    EXPECT_FALSE(grid.IsValidIndex({0, 0}));
    EXPECT_THROW(grid(0, 0), std::out_of_range);
    EXPECT_EQ(grid.begin(), grid.end());

    // The constructor accepts a negative size; Rebuild is what rejects it.
    Grid<TaggedNode> negative(Config({-1, 2}));
    EXPECT_THROW(negative.Rebuild(), std::invalid_argument);
}

TEST(GridQueriesTest, UpdateReplacesNodesAfterALayoutChangeAndRearrangeKeepsTheOwnConfig) {
    Grid<TaggedNode> grid(Config({3, 2}));
    grid.Rebuild();
    grid.gridType = GridType::TopRight;
    EXPECT_EQ(grid(0, 0).position(), Vec2(-1, -0.5f));  // nodes move only when asked
    grid.Update();
    EXPECT_EQ(grid(0, 0).position(), Vec2(1, 0.5f));

    grid(0, 0).position() = {50, 50};
    // Rearrange places the nodes again from the grid's own settings and ignores the config passed
    // in. The node moved by hand returns to its TopRight place, and the width stays 3 cells of 1
    // rather than 9 of 4.
    GridConfig other = Config({9, 9});
    other.scale = {4, 4};
    grid.Rearrange(other);
    EXPECT_EQ(grid(0, 0).position(), Vec2(1, 0.5f));
    EXPECT_EQ(grid.size(), (GridIndex{3, 2}));
    EXPECT_FLOAT_EQ(grid.width(), 3.0f);
}

// Here cross means all the surrounding cells, up to eight, and plus only those sharing an edge, up
// to four. Both are listed x-major and leave out the node itself.
struct NeighbourCase {
    GridIndex node;
    std::vector<GridIndex> cross;
    std::vector<GridIndex> plus;
};

TEST(GridQueriesTest, NeighboursStayInsideTheGrid) {
    Grid<TaggedNode> grid(Config({3, 3}));
    grid.Rebuild();
    const NeighbourCase cases[] = {
        {{0, 0}, {{0, 1}, {1, 0}, {1, 1}}, {{0, 1}, {1, 0}}},
        {{2, 2}, {{1, 1}, {1, 2}, {2, 1}}, {{1, 2}, {2, 1}}},
        {{1, 0}, {{0, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}}, {{0, 0}, {1, 1}, {2, 0}}},
        {{1, 1},
         {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}},
         {{0, 1}, {1, 0}, {1, 2}, {2, 1}}},
    };
    for (const NeighbourCase& c : cases) {
        SCOPED_TRACE(c.node.ToString());
        EXPECT_THAT(Indices(grid.GetNeighboursCrossSign(grid[c.node])), ElementsAreArray(c.cross));
        EXPECT_THAT(Indices(grid.GetNeighboursPlusSign(grid[c.node])), ElementsAreArray(c.plus));
    }

    // The overload taking a list appends to it, so the caller's {2,2} stays in front, and it
    // returns that same list.
    std::vector<TaggedNode*> list = {&grid(2, 2)};
    std::vector<TaggedNode*>& same = grid.GetNeighboursPlusSign(grid(0, 0), list);
    EXPECT_EQ(&same, &list);
    EXPECT_THAT(Indices(list), ElementsAreArray<GridIndex>({{2, 2}, {0, 1}, {1, 0}}));

    Grid<TaggedNode> single(Config({1, 1}));
    single.Rebuild();
    EXPECT_THAT(single.GetNeighboursCrossSign(single(0, 0)), IsEmpty());
}

TEST(GridQueriesTest, RowsColumnsAndTheirIndices) {
    Grid<TaggedNode> grid(Config({3, 2}));
    grid.Rebuild();
    // The node lookups leave out the given cell: row {1,1} is the cells with y = 1 except x = 1. A
    // cell outside the grid gives an empty list, not an exception.
    EXPECT_THAT(Indices(grid.GetNeighboursInPerticulerRow({1, 1})),
                ElementsAreArray<GridIndex>({{0, 1}, {2, 1}}));
    EXPECT_THAT(Indices(grid.GetNeighboursInPerticulerColumn({2, 0})), ElementsAreArray<GridIndex>({{2, 1}}));
    EXPECT_THAT(grid.GetNeighboursInPerticulerRow({0, 2}), IsEmpty());
    EXPECT_THAT(grid.GetNeighboursInPerticulerColumn({-1, 0}), IsEmpty());

    // The index lookups take one coordinate, y for a horizontal line and x for a vertical one, and
    // return the whole line.
    EXPECT_THAT(grid.GetHorizontalIndex(1), ElementsAreArray<GridIndex>({{0, 1}, {1, 1}, {2, 1}}));
    EXPECT_THAT(grid.GetVerticalIndex(2), ElementsAreArray<GridIndex>({{2, 0}, {2, 1}}));
}

TEST(GridQueriesTest, Diagonals) {
    // No Rebuild here: diagonals need only the configured size.
    Grid<TaggedNode> grid(Config({4, 3}));
    struct Case {
        GridIndex selected;
        bool forwadSlash;
        std::vector<GridIndex> expected;
    };
    // Both directions list the diagonal from its lowest cell upwards, wherever the selected cell
    // lies on it. For {1,1} with false that starts at {2,0} and steps x down and y up to {0,2}. A
    // selected cell outside the grid gives an empty list.
    const Case cases[] = {
        {{2, 1}, true, {{1, 0}, {2, 1}, {3, 2}}},
        {{0, 2}, true, {{0, 2}}},
        {{3, 0}, true, {{3, 0}}},
        {{1, 1}, false, {{2, 0}, {1, 1}, {0, 2}}},  // reaches column 0
        {{3, 2}, false, {{3, 2}}},
        {{2, 2}, false, {{3, 1}, {2, 2}}},
        {{4, 0}, true, {}},
    };
    for (const Case& c : cases) {
        EXPECT_THAT(grid.GetDiagonalIndex(c.selected, c.forwadSlash), ElementsAreArray(c.expected))
            << c.selected.ToString() << (c.forwadSlash ? " /" : " \\");
    }
}

TEST(GridQueriesTest, RandomDrawsEveryCellFromTheInjectedSource) {
    Grid<TaggedNode> grid(Config({3, 2}));
    Random rng(7);
    EXPECT_THROW(grid.Random(rng), std::out_of_range);
    grid.Rebuild();

    // 600 draws over 6 cells average 100 each, so a floor of 50 leaves wide room for chance, and
    // the fixed seed makes each run draw the same cells.
    std::map<std::pair<int, int>, int> seen;
    for (int i = 0; i < 600; ++i) {
        const TaggedNode& node = grid.Random(rng);
        ++seen[{node.index().x, node.index().y}];
    }
    EXPECT_EQ(seen.size(), 6u);
    for (const auto& [cell, count] : seen) EXPECT_GT(count, 50) << cell.first << "," << cell.second;

    // Equal seeds must pick the same node, which fails if the draw uses any other source of
    // randomness.
    Random a(42), b(42);
    EXPECT_EQ(&grid.Random(a), &grid.Random(b));
}

TEST(GridQueriesTest, ForEachVisitsXMajorAndReportsMissingDataOrAction) {
    // The grid has no nodes yet, and ForEach logs one error and returns, where Random and
    // operator() throw.
    Grid<TaggedNode> grid(Config({2, 2}));
    {
        LogCapture log;
        grid.ForEach([](TaggedNode&) {});
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_EQ(log.Lines()[0].text, "Grid data or function is null");
    }
    grid.Rebuild();
    {
        LogCapture log;
        grid.ForEach(nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Grid data or function is null"));
    }
    std::vector<GridIndex> visited;
    // The action receives the stored node by reference, so the tag it writes is still there
    // afterwards.
    grid.ForEach([&](TaggedNode& node) {
        visited.push_back(node.index());
        node.tag = 5;
    });
    EXPECT_THAT(visited, ElementsAreArray<GridIndex>({{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(grid(1, 0).tag, 5);
}

}  // namespace
}  // namespace lw
