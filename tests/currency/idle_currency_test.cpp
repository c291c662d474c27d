/*
 * Pins the rules of an amount stored as a double mantissa times a power of ten. Building from a
 * positive number of at least 1 brings the mantissa into the range from 0.1 up to 1, while the
 * two-argument constructor stores its fields untouched, which lets the tests write raw inputs and
 * exact expected results. Sums and products below zero become zero, except where the exponents of
 * a sum lie too far apart and the larger operand comes back. Two notions of equality run side by
 * side: Equals looks at the fields bit for bit, and == compares amounts while forgiving rounding
 * noise.
 */
#include "currency/IdleCurrency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace lw {
namespace {

// Bit-exact field check, with the fields in the failure message.
::testing::AssertionResult Raw(IdleCurrency v, double m, int e) {
    // Equals sees 0.0 and -0.0 as different, so an expected 0 also demands a positive zero.
    if (v.Equals(IdleCurrency(m, e))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << v.GetDebugText() << " expected value - " << m << ", Exp - " << e;
}

TEST(IdleCurrencyConstruction, FollowsTheSourceTypeTable) {
    struct Case {
        const char* what;
        IdleCurrency v;
        double m;
        int e;
    };
    // Positive input from 1 up is normalised, 825 becoming 0.825 × 10^3, while negatives and
    // values below 1 keep their mantissa at exponent 0. The number 1 moves to 0.1 × 10^1, but true
    // is stored as 1 × 10^0.
    const Case cases[] = {
        {"double 825", IdleCurrency(825.0), 0.825, 3},
        {"double 1", IdleCurrency(1.0), 0.1, 1},
        {"double 1000", IdleCurrency(1000.0), 0.1, 4},
        {"double 0.2 kept", IdleCurrency(0.2), 0.2, 0},
        {"double -0.5 kept", IdleCurrency(-0.5), -0.5, 0},
        {"double -5 kept", IdleCurrency(-5.0), -5, 0},
        {"long double 825", IdleCurrency(825.0L), 0.825, 3},
        {"float 0.5 kept", IdleCurrency(0.5f), 0.5, 0},
        {"float 2.5", IdleCurrency(2.5f), 0.25, 1},
        {"int 825", IdleCurrency(825), 0.825, 3},
        {"int 0", IdleCurrency(0), 0, 0},
        {"int -5 kept", IdleCurrency(-5), -5, 0},
        {"int64 10^12", IdleCurrency(std::int64_t{1000000000000}), 0.1, 13},
        {"int16 -3 kept", IdleCurrency(std::int16_t{-3}), -3, 0},
        {"int8 7", IdleCurrency(std::int8_t{7}), 0.7, 1},
        {"uint32 60", IdleCurrency(60u), 0.6, 2},
        {"uint64 0", IdleCurrency(std::uint64_t{0}), 0, 0},
        {"uint16 9", IdleCurrency(std::uint16_t{9}), 0.9, 1},
        {"uint8 255", IdleCurrency(std::uint8_t{255}), 0.255, 3},
        {"char16 'A'", IdleCurrency(u'A'), 0.65, 2},
        {"true", IdleCurrency(true), 1, 0},
        {"false", IdleCurrency(false), 0, 0},
        {"raw (825, 0)", IdleCurrency(825, 0), 825, 0},
        {"raw (-0.5, 0)", IdleCurrency(-0.5, 0), -0.5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The mantissa is the repeated division by ten, not one division by 10^n.
        double m = c.m;
        // Rows with a kept mantissa have exponent 0 and skip this. For 825 the source number is
        // rebuilt as 0.825 × 10^3 and divided by ten three times, because each division rounds and
        // the last bit may differ from that of 825 / 1000.
        if (c.m >= 0.1 && c.e > 0) {
            m = c.m * std::pow(10.0, c.e);
            for (int i = 0; i < c.e; ++i) m /= 10;
        }
        EXPECT_TRUE(Raw(c.v, m, c.e));
    }
    static_assert(std::is_convertible_v<int, IdleCurrency> &&
                  std::is_convertible_v<std::uint64_t, IdleCurrency>);
    static_assert(!std::is_convertible_v<double, IdleCurrency> &&
                  !std::is_convertible_v<float, IdleCurrency>);
    EXPECT_THROW(IdleCurrency{std::numeric_limits<double>::infinity()}, std::domain_error);
    EXPECT_THROW(IdleCurrency(std::nan("")), std::domain_error);
}

TEST(IdleCurrencyArithmetic, NormalisesAndCollapsesToZero) {
    const IdleCurrency half(0.5, 0);
    EXPECT_TRUE(Raw(IdleCurrency::Zero + IdleCurrency::Zero, 0, 0));
    EXPECT_TRUE(Raw(half + half, 0.1, 1));
    EXPECT_EQ((half + half).ToString(), "1");
    EXPECT_TRUE(Raw(IdleCurrency(0.3, 5) - IdleCurrency(0.5, 5), 0, 0));  // a cost above the balance
    EXPECT_TRUE(Raw(IdleCurrency(0.1, 2) + IdleCurrency(-5), 0.5, 1));
    EXPECT_TRUE(Raw(IdleCurrency(0.5, 3) * -2, 0, 0));
    EXPECT_TRUE(Raw(IdleCurrency(0.5, 3) * -2.0f, 0, 0));
    EXPECT_TRUE(Raw(IdleCurrency(0.5, 3) * IdleCurrency(-0.5, 0), 0, 0));
    EXPECT_TRUE(Raw(IdleCurrency(0.5, 3) * IdleCurrency(0.4, 2), 0.2, 5));
    EXPECT_TRUE(Raw(IdleCurrency(0.5, 3) / IdleCurrency(0.25, 1), 0.2, 3));
    EXPECT_TRUE(Raw(IdleCurrency(0.5, 3) * 2.0, 0.1, 4));
    EXPECT_TRUE(Raw(2 * IdleCurrency(0.5, 3), 0.1, 4));
    EXPECT_TRUE(Raw(IdleCurrency(825, 0) + 0, 0.825, 3));  // raw forms normalise when used
    EXPECT_TRUE(Raw(IdleCurrency(1, 9) * 1, 0.1, 10));
    IdleCurrency balance(0.1, 4);
    // 1000 - 250 leaves 0.1 - 0.025 = 0.075 at exponent 4, so normalising has to lower the
    // exponent to 3. The amount is checked with ==, which tolerates a last-bit difference.
    balance -= 250;
    EXPECT_EQ(balance.Exp(), 3);
    EXPECT_TRUE(balance == IdleCurrency(750));
    // Negation and Abs change the sign alone; unlike the differences and products above, a
    // negative result survives here.
    EXPECT_TRUE(Raw(-IdleCurrency(0.5, 3), -0.5, 3));
    EXPECT_TRUE(Raw(IdleCurrency::Abs(IdleCurrency(-0.5, 3)), 0.5, 3));
    EXPECT_EQ(IdleCurrency(-0.5, 3).Sign(), -1);
    EXPECT_EQ(IdleCurrency::Zero.Sign(), 0);
}

TEST(IdleCurrencyArithmetic, ExponentGapOfSixteenAddsAndSeventeenDoesNot) {
    // The exponents are 19 apart, so the smaller operand is dropped. In the subtraction that
    // follows, the dropped operand is the left one, and the result is the right one negated: it
    // stays at -0.1 × 10^21 instead of collapsing to zero.
    EXPECT_TRUE(Raw(IdleCurrency(0.1, 21) + IdleCurrency(0.5, 2), 0.1, 21));
    EXPECT_TRUE(Raw(IdleCurrency(0.5, 2) - IdleCurrency(0.1, 21), -0.1, 21));
    // With 16 between the exponents, 0.5 is scaled down to 5e-17, a few units in the last place of
    // 0.1 (about 1.4e-17 each), so the sum must move. The expected value repeats the same division
    // and addition to match to the bit.
    EXPECT_TRUE(Raw(IdleCurrency(0.1, 18) + IdleCurrency(0.5, 2), 0.5 / 1e16 + 0.1, 18));
    EXPECT_FALSE((IdleCurrency(0.1, 18) + IdleCurrency(0.5, 2)).Equals(IdleCurrency(0.1, 18)));
    EXPECT_TRUE(Raw(IdleCurrency(0.1, 19) + IdleCurrency(0.5, 2), 0.1, 19));
    // Beyond the gap the larger operand comes back as it was, raw form included.
    EXPECT_TRUE(Raw(IdleCurrency(825, 30) + IdleCurrency(0.5, 2), 825, 30));
}

TEST(IdleCurrencyArithmetic, TheExponentSaturatesInsteadOfWrapping) {
    constexpr int kTop = std::numeric_limits<int>::max();
    constexpr int kBottom = std::numeric_limits<int>::min();
    const IdleCurrency top(0.9, kTop);
    const IdleCurrency max = IdleCurrency::Max;
    struct Case {
        IdleCurrency got, want;
    };
    // Exponents such as kTop + 5, kTop + 3 and kBottom - 9 have no int value, so they must be
    // caught before they are stored. The last two rows stay in range and must not be clamped: 0.2
    // × 5 = 1 raises the exponent to kBottom + 1.
    const Case cases[] = {
        {top + top, max},                     // 0.18 × 10^(2^31) would wrap to 10^-2^31
        {top * IdleCurrency(0.5, 5), max},    // the exponents' sum beyond int
        {IdleCurrency(0.5, kTop) * 20, max},  // a carry out of the top exponent
        {top / IdleCurrency(0.5, -3), max},   // a quotient's exponent difference
        {IdleCurrency(825, kTop) * 1, max},   // a raw mantissa normalised past the top
        {IdleCurrency(0.5, kBottom) * IdleCurrency(0.5, -9), IdleCurrency::Zero},  // below: nothing
        {IdleCurrency(0.5, kBottom) / IdleCurrency(0.5, 9), IdleCurrency::Zero},
        {IdleCurrency(0.5, kTop) + IdleCurrency(0.25, kTop), IdleCurrency(0.75, kTop)},  // still in range
        {IdleCurrency(0.2, kBottom) * 5, IdleCurrency(0.1, kBottom + 1)},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.got.Equals(c.want)) << c.got.GetDebugText();
    EXPECT_TRUE(Raw(max, 0.9999999999999999, kTop));
    EXPECT_GT(max, top);
    EXPECT_EQ(max + max, max);
    // Display exponents are multiples of three, and the highest one that fits int is 2147483646,
    // kTop - 1. An amount past that stops at the largest double under 1000, the limit of a display
    // mantissa.
    EXPECT_TRUE(Raw(IdleCurrency::Format(IdleCurrency(5000, kTop)), std::nextafter(1000.0, 0.0), kTop - 1));
}

TEST(IdleCurrencyArithmetic, DivisionByZeroThrows) {
    // A divisor counts as zero by its mantissa, so the raw zero with exponent 7 throws as well.
    EXPECT_THROW(IdleCurrency(0.5, 3) / IdleCurrency::Zero, DivideByZeroError);
    EXPECT_THROW(IdleCurrency(0.5, 3) / IdleCurrency(0, 7), DivideByZeroError);
    EXPECT_THROW(IdleCurrency(0.5, 3) / 0, DivideByZeroError);
    EXPECT_THROW(IdleCurrency(0.5, 3) / 0.0f, DivideByZeroError);
    EXPECT_THROW(IdleCurrency(1e300, 0) * IdleCurrency(1e300, 0), std::overflow_error);  // no endless loop
}

TEST(IdleCurrencyCompare, IsNumericAndIgnoresLastBitNoise) {
    const IdleCurrency sum = IdleCurrency(800) + IdleCurrency(25);
    // 0.8 + 0.025 misses 0.825 by a unit in the last place. This is asserted first, because the
    // checks below would show nothing about tolerance if the sum came out exact.
    ASSERT_EQ(sum.Value(), 0.8250000000000001);  // the noise this rule is for
    EXPECT_TRUE(IdleCurrency(825, 0) == IdleCurrency(0.825, 3));
    EXPECT_TRUE(sum == IdleCurrency(825, 0));
    EXPECT_TRUE(sum == IdleCurrency(0.825, 3));
    EXPECT_TRUE(sum <= IdleCurrency(825) && sum >= IdleCurrency(825));
    EXPECT_FALSE(IdleCurrency(825, 0).Equals(IdleCurrency(0.825, 3)));
    // Noise across a power of ten: 999.9999999999999 covers a price of 1000.
    const IdleCurrency nearly(0.9999999999999999, 3);
    EXPECT_TRUE(nearly >= IdleCurrency(0.1, 4));
    EXPECT_EQ(IdleCurrency::Compare(IdleCurrency(0.1, 4), nearly), 0);

    struct Case {
        IdleCurrency a, b;
        int expected;
    };
    // The last two rows bound the tolerance from above: 0.100000000000001 and 0.1 differ by one
    // part in 10^14 and must still be told apart. Among negatives the larger exponent means the
    // smaller amount, so -0.5 ranks above -500.
    const Case cases[] = {
        {IdleCurrency(0, 0), IdleCurrency(0, 9), 0},
        {IdleCurrency(0, 9), IdleCurrency(0.5, 0), -1},  // a raw zero is still zero
        {IdleCurrency(0.5, 3), IdleCurrency(0.4, 3), 1},
        {IdleCurrency(0.5, 3), IdleCurrency(0.9, 2), 1},
        {IdleCurrency(1, 9), IdleCurrency(0.1, 10), 0},
        {IdleCurrency(1e7, 0), IdleCurrency(0.2, 7), 1},  // raw mantissas order by value
        {IdleCurrency(-0.5, 0), IdleCurrency::Zero, -1},
        {IdleCurrency::Zero, IdleCurrency(-0.5, 0), 1},
        {IdleCurrency(-0.5, 0), IdleCurrency(-5, 0), 1},
        {IdleCurrency(-0.5, 0), IdleCurrency(-0.5, 3), 1},
        {IdleCurrency(0.100000000000001, 5), IdleCurrency(0.1, 5), 1},  // a real difference in digit 15
        {IdleCurrency(0.12345678901234, 40), IdleCurrency(0.12345678901233, 40), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.GetDebugText() + " vs " + c.b.GetDebugText());
        EXPECT_EQ(IdleCurrency::Compare(c.a, c.b), c.expected);
        EXPECT_EQ(IdleCurrency::Compare(c.b, c.a), -c.expected);
        EXPECT_EQ(c.a.CompareTo(c.b) < 0, c.a < c.b);
    }
}

TEST(IdleCurrencyValue, RealValueAndConversions) {
    // 0.1 × 10^308 is 1e308, which a double could hold, yet RealValue answers with the largest
    // double and the explicit cast throws. The limit goes by the exponent, and 307 still converts.
    // The float cast refuses exponent 38 in the same way.
    EXPECT_EQ(IdleCurrency(0.1, 308).RealValue(), 1.7976931348623157e308);
    EXPECT_EQ(IdleCurrency(0.5, -2).RealValue(), 0.5 * std::pow(10.0, -2));
    EXPECT_THROW(static_cast<double>(IdleCurrency(0.1, 308)), std::overflow_error);
    EXPECT_EQ(static_cast<double>(IdleCurrency(0.5, 307)), 0.5e307);
    EXPECT_EQ(static_cast<double>(IdleCurrency(0, 400)), 0.0);
    EXPECT_EQ(static_cast<float>(IdleCurrency(0.25, 1)), 2.5f);
    EXPECT_THROW(static_cast<float>(IdleCurrency(0.1, 38)), std::overflow_error);
    EXPECT_EQ(static_cast<int>(IdleCurrency(0.1257, 2)), 12);
    EXPECT_EQ(static_cast<int>(IdleCurrency(-7.9, 0)), -7);
    EXPECT_EQ(static_cast<int>(IdleCurrency(0, 99)), 0);
    EXPECT_THROW(static_cast<int>(IdleCurrency(0.3, 10)), std::overflow_error);
    EXPECT_EQ(static_cast<std::uint8_t>(IdleCurrency(0.255, 3)), 255);
    EXPECT_THROW(static_cast<std::uint8_t>(IdleCurrency(0.256, 3)), std::overflow_error);
    EXPECT_THROW(static_cast<std::uint16_t>(IdleCurrency(-1, 0)), std::overflow_error);
    EXPECT_EQ(static_cast<char16_t>(IdleCurrency(0.65, 2)), u'A');
    EXPECT_EQ(static_cast<std::int16_t>(IdleCurrency(-32768, 0)), -32768);
    EXPECT_THROW(static_cast<std::int16_t>(IdleCurrency(0.32768, 5)), std::overflow_error);
    EXPECT_EQ(static_cast<std::uint32_t>(IdleCurrency(4294967295.0, 0)), 4294967295u);
    // 2^63 and 2^64 are outside int64 and uint64.
    EXPECT_THROW(static_cast<std::int64_t>(IdleCurrency(0x1p63, 0)), std::overflow_error);
    EXPECT_EQ(static_cast<std::int64_t>(IdleCurrency(-0x1p63, 0)), std::numeric_limits<std::int64_t>::min());
    EXPECT_THROW(static_cast<std::uint64_t>(IdleCurrency(0x1p64, 0)), std::overflow_error);
    EXPECT_EQ(static_cast<std::uint64_t>(IdleCurrency(0x1p63, 0)), std::uint64_t{1} << 63);
    // The bool cast asks whether the mantissa is nonzero; going through an integer would make -0.5
    // false.
    EXPECT_TRUE(static_cast<bool>(IdleCurrency(-0.5, 0)));
    EXPECT_FALSE(static_cast<bool>(IdleCurrency(0, 5)));
}

TEST(IdleCurrencyValue, DisplayForm) {
    struct Case {
        IdleCurrency v;
        double m;
        int e;
    };
    // The mantissa shifts until the exponent is a multiple of three: 0.25 × 10^5 reads 25 × 10^3.
    // A zero gets exponent 3 here, whatever its stored 40 would suggest.
    const Case cases[] = {
        {IdleCurrency(0.5, 7), 5, 6},   {IdleCurrency(0.25, 5), 25, 3},
        {IdleCurrency(0.1, 4), 1, 3},   {IdleCurrency(1000, 0), 1, 3},
        {IdleCurrency(0.5, 3), 500, 0}, {IdleCurrency(0.3, 0), 0.3, 0},
        {IdleCurrency(0, 40), 0, 3},    {IdleCurrency(0.5, 2147483647), 5, 2147483646},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v.GetDebugText());
        EXPECT_TRUE(Raw(IdleCurrency::Format(c.v), c.m, c.e));
    }
    // Just below 1: exponent 6 stays below 1000 at 10^3, exponent 7 carries to 10^6.
    const double below = 0.9999999;
    IdleCurrency six(below, 6), seven(below, 7);
    // The member Format rewrites its object in place, where the static one returns the result.
    // 0.9999999 × 10^6 becomes 999.9999 × 10^3, and one exponent higher it becomes 9.999999 ×
    // 10^6.
    six.Format();
    seven.Format();
    EXPECT_EQ(six.Exp(), 3);
    EXPECT_LT(six.Value(), 1000);
    EXPECT_GT(six.Value(), 999.99);
    EXPECT_EQ(seven.Exp(), 6);
    EXPECT_LT(seven.Value(), 10);
    EXPECT_GT(seven.Value(), 9.99999);
}

TEST(IdleCurrencyValue, RawEqualityHashAndDebugText) {
    EXPECT_TRUE(IdleCurrency(0.5, 3).Equals(IdleCurrency(0.5, 3)));
    EXPECT_FALSE(IdleCurrency(0.5, 3).Equals(IdleCurrency(0.5, 4)));
    EXPECT_FALSE(IdleCurrency(0.0, 0).Equals(IdleCurrency(-0.0, 0)));
    EXPECT_EQ(IdleCurrency(0.5, 3).GetHashCode(), IdleCurrency(0.5, 3).GetHashCode());
    // The hash mixes the two raw fields, so it goes with Equals and not with ==: 825 × 10^0 and
    // 0.825 × 10^3 are equal amounts hashed from different fields.
    EXPECT_EQ(IdleCurrency(0.5, 3).GetHashCode(), std::hash<double>{}(0.5) ^ 3u);
    EXPECT_EQ(IdleCurrency(0.825, 3).GetDebugText(), "value - 0.825, Exp - 3");
    EXPECT_EQ(IdleCurrency(-0.5, -2).GetDebugText(), "value - -0.5, Exp - -2");
}

}  // namespace
}  // namespace lw
