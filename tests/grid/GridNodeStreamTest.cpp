/*
 * Checks that GridNodeStream walks a rebuilt grid row by row, turning round at the end of each
 * row, and that it stops cleanly at the end or on a grid without nodes. HasNext guards Next, and
 * lastIndex holds the cell read last.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "grid/EmptyCell.h"
#include "grid/GridNodeStream.h"

namespace lw {
namespace {

TEST(GridNodeStreamTest, WalksRowsInASerpentine) {
    struct Case {
        GridIndex size;
        std::vector<GridIndex> walk;
    };
    // In the 2 x 2 walk x runs 0, 1, then y rises while x stays at 1, and x runs back to 0. A grid
    // one cell wide turns at every step.
    const Case cases[] = {
        {{2, 2}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {{3, 3}, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}},
        {{1, 3}, {{0, 0}, {0, 1}, {0, 2}}},
        {{3, 1}, {{0, 0}, {1, 0}, {2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.ToString());
        GridConfig config;
        config.size = c.size;
        config.scale = {1, 1};
        Grid<EmptyCell> grid(config);
        grid.Rebuild();
        GridNodeStream<EmptyCell> stream(grid);

        std::vector<GridIndex> walked;
        while (stream.HasNext()) walked.push_back(stream.Next().index());
        EXPECT_EQ(walked, c.walk);

        // Past the end the lookup fails and the stream stays where it was.
        const GridIndex last = stream.lastIndex;
        EXPECT_THROW(stream.Next(), std::out_of_range);
        EXPECT_EQ(stream.lastIndex, last);
        EXPECT_FALSE(stream.HasNext());
    }
}

TEST(GridNodeStreamTest, EmptyGridHasNoFirstNode) {
    GridConfig config;
    config.size = {0, 0};
    Grid<EmptyCell> grid(config);
    grid.Rebuild();
    GridNodeStream<EmptyCell> stream(grid);
    EXPECT_FALSE(stream.HasNext());
    // Nothing has been read yet, so lastIndex is still Negative.
    EXPECT_EQ(stream.lastIndex, GridIndex::Negative);
    EXPECT_TRUE(stream.isforward);
}

}  // namespace
}  // namespace lw
