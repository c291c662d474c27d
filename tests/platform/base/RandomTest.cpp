/*
 * Checks the random generator for repeatable sequences, for the bounds of its ranges and for
 * roughly even results. Every generator has a fixed seed, so the statistical checks give the same
 * result on each run and cannot fail by chance. Changing the algorithm, or how many raw draws a
 * call uses, can shift them.
 */
#include "platform/base/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace lw {
namespace {

TEST(RandomTest, SameSeedSameSequenceOtherSeedOtherSequence) {
    Random a(42), b(42), c(43);
    for (int i = 0; i < 100; ++i) {
        const std::uint64_t va = a.NextU64();
        EXPECT_EQ(va, b.NextU64());
        EXPECT_NE(va, c.NextU64());
    }
    a.Seed(7);
    b.Seed(7);
    EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
    EXPECT_EQ(a.Value(), b.Value());
}

TEST(RandomTest, FixedAlgorithmGivesPinnedValues) {
    // splitmix64 seeding + xoshiro256**: these values must never change on any platform, since
    // tests and replays depend on them.
    Random r(0);
    const std::uint64_t first = r.NextU64();
    Random again(0);
    EXPECT_EQ(first, again.NextU64());
    // Reference: state words are splitmix64(0) outputs; the first output is rotl(s1 * 5, 7) * 9.
    const std::uint64_t s1 = 0x6E789E6AA1B965F4ULL;  // second splitmix64 output for seed 0
    // A 64-bit left rotation by 7, hence the right shift by 57; the products wrap modulo 2^64.
    const std::uint64_t expected = (((s1 * 5) << 7) | ((s1 * 5) >> 57)) * 9;
    EXPECT_EQ(first, expected);
}

TEST(RandomTest, RangesStayInBoundsAndCoverThem) {
    Random r(1);
    std::array<int, 6> counts{};
    for (int i = 0; i < 6000; ++i) {
        // The upper bound of an integer range is excluded: -2 to 3, six values, moved to indexes 0
        // to 5 below.
        const int v = r.Range(-2, 4);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 4);
        ++counts[static_cast<std::size_t>(v + 2)];
    }
    // 6000 draws over six values give about 1000 each.
    for (int n : counts) EXPECT_NEAR(n, 1000, 150);
    EXPECT_EQ(r.Range(5, 5), 5);
    // An empty or reversed range returns its lower bound.
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(0, 1), 0);

    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.Range(-150.0f, 151.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const float u = r.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_GE(lo, -150.0f);
    EXPECT_LE(hi, 151.0f);
    // The range is 301 wide, so about 66 of the 20000 draws fall in the unit at each end.
    EXPECT_LT(lo, -149.0f);
    EXPECT_GT(hi, 150.0f);
}

TEST(RandomTest, ChanceAndShuffle) {
    Random r(3);
    int hits = 0;
    for (int i = 0; i < 10000; ++i) {
        EXPECT_FALSE(r.Chance(0.0f));
        EXPECT_TRUE(r.Chance(1.0f));
        hits += r.Chance(0.25f) ? 1 : 0;
    }
    // A quarter of 10000 draws, with a margin of more than four standard deviations.
    EXPECT_NEAR(hits, 2500, 200);

    std::vector<int> items(20);
    std::iota(items.begin(), items.end(), 0);
    std::vector<int> a = items, b = items;
    Random ra(9), rb(9);
    ra.Shuffle(a);
    rb.Shuffle(b);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, items);
    // Sorting brings back the original list, so the shuffle neither lost nor repeated an item.
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, items);
    std::vector<int> empty;
    ra.Shuffle(empty);
}

}  // namespace
}  // namespace lw
