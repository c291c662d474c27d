/*
 * Pins down GridIndex as a plain value: which pairs count as a cell, arithmetic and equality by
 * component, the exact hash numbers and the printed text. No grid is built; only the text test
 * also makes EmptyCell objects, whose text shows their index.
 */
#include <gtest/gtest.h>

#include "grid/EmptyCell.h"
#include "grid/GridIndex.h"

namespace lw {
namespace {

TEST(GridIndexTest, ValidityArithmeticAndEquality) {
    EXPECT_TRUE(GridIndex::Zero.IsValid());
    EXPECT_FALSE(GridIndex::Negative.IsValid());
    EXPECT_FALSE((GridIndex{-1, 4}).IsValid());
    EXPECT_FALSE((GridIndex{4, -1}).IsValid());
    EXPECT_TRUE((GridIndex{-2, 4}).IsValid());  // only -1 marks "no cell"

    EXPECT_EQ((GridIndex{3, 7} + GridIndex{-1, 2}), (GridIndex{2, 9}));
    // A difference can hold -1, here in x, and IsValid would reject it, so that check suits cell
    // indices and not offsets.
    EXPECT_EQ((GridIndex{3, 7} - GridIndex{4, 7}), (GridIndex{-1, 0}));
    EXPECT_TRUE((GridIndex{3, 7}).Equals({3, 7}));
    EXPECT_FALSE((GridIndex{3, 7}).Equals({7, 3}));
    EXPECT_NE((GridIndex{3, 7}), (GridIndex{3, 8}));
}

// The hash is 1000x + y in 32 bits, then the C++ remainder by 97, so it lies between -96 and 96
// and can't serve directly as a bucket number.
TEST(GridIndexTest, HashKeepsTheDividendsSignAndWrapsOnOverflow) {
    struct Case {
        GridIndex index;
        int hash;
    };
    const Case cases[] = {
        {{1, 2}, 32},                                              // 1002 mod 97
        {{0, 0}, 0},         {{0, 96}, 96},       {{-1, 0}, -30},  // -1000 keeps its sign
        {{0, -5}, -5},       {{2200000, 7}, -89},  // 2200000007 wraps to -2094967289 in 32 bits
        {{-3000000, 1}, 31},                       // -2999999999 wraps to 1294967297
    };
    for (const Case& c : cases) EXPECT_EQ(c.index.GetHashCode(), c.hash) << c.index.ToString();
}

TEST(GridIndexTest, TextForms) {
    EXPECT_EQ((GridIndex{3, 7}).ToString(), "[3,7]");
    EXPECT_EQ(GridIndex::Negative.ToString(), "[-1,-1]");
    EXPECT_EQ(EmptyCell({12, 40}, {0.5f, 1.0f}).ToString(), "Node [12,40]");
    EXPECT_EQ(EmptyCell().ToString(), "Node [0,0]");
}

}  // namespace
}  // namespace lw
