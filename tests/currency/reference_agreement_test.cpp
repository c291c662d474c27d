// The fast paths (power table, direct comparison of normalised operands, integer digit
// rounding) against the literal rules in Reference.h, over many random values.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "Reference.h"
#include "currency/IdleCurrency.h"
#include "currency/IdleCurrencyToShortString.h"
#include "currency/IdleCurrencyToShortStringWithRound.h"
#include "currency/NumberPattern.h"

namespace lw {
namespace {

ref::V R(IdleCurrency v) { return {v.Value(), v.Exp()}; }

::testing::AssertionResult Same(IdleCurrency got, ref::V want) {
    if (got.Equals(IdleCurrency(want.m, static_cast<int>(want.e)))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got.GetDebugText() << " vs literal " << want.m << " e" << want.e;
}

// Normal forms, the raw defaults the game stores, and raw values of many magnitudes.
class Values {
public:
    // A fixed seed repeats the same run with one standard library; the distributions may draw
    // other values in another.
    explicit Values(unsigned seed) : rng_(seed) {}

    IdleCurrency Any() {
        switch (Pick(6)) {
            case 0:
                return IdleCurrency(Uniform(0.1, 1), Int(-30, 500));
            // Exponents of 0 to 20 keep many pairs within the gap of 16, where addition mixes both
            // mantissas; pairs from the wide range above mostly fall outside it.
            case 1:
                return IdleCurrency(Uniform(0.1, 1), Int(0, 20));
            case 2: {
                static const IdleCurrency raws[] = {
                    IdleCurrency(825, 0), IdleCurrency(1, 9), IdleCurrency(-0.5, 0), IdleCurrency(0, 0),
                    IdleCurrency(0, 7),   IdleCurrency(2, 0), IdleCurrency(0.5, 0),  IdleCurrency(60, 0)};
                // The 8 has to match the number of entries above; a larger one could read past the
                // array.
                return raws[Pick(8)];
            }
            case 3:
                return IdleCurrency(std::pow(10.0, Uniform(-6, 9)), Int(-5, 30));
            case 4:
                return IdleCurrency(-Uniform(0.1, 1), Int(0, 20));
            default:
                return IdleCurrency(static_cast<double>(Int(1, 100000)));
        }
    }
    // A value next to v: a few units in the last place away, or the same amount another way.
    IdleCurrency Near(IdleCurrency v) {
        double m = v.Value();
        // i runs to 0 from either side, one unit in the last place per turn: 3 means three steps
        // toward 2.0, -2 two steps toward -2.0. A raw mantissa above 2, such as 825, moves down in
        // both cases, and a draw of 0 returns v unchanged.
        for (int i = Int(-3, 3); i != 0; i += i > 0 ? -1 : 1) m = std::nextafter(m, i > 0 ? 2.0 : -2.0);
        return IdleCurrency(m, v.Exp());
    }
    // 0.1 × 10^e, or a few units in the last place above it.
    IdleCurrency DecadeStart(IdleCurrency v) {
        double m = 0.1;
        // Up to 40 steps of about 1.4e-17 reach 5.6e-16 above 0.1, which is still within six parts
        // in 10^15 of it.
        for (int i = Int(0, 40); i > 0; --i) m = std::nextafter(m, 1.0);
        return IdleCurrency(m, v.Exp());
    }
    // The largest mantissas of the decade below v's, a few units in the last place under 1:
    // 0.99…9 × 10^(e−1), next to 0.1 × 10^e.
    IdleCurrency AcrossADecade(IdleCurrency v) {
        double m = std::nextafter(1.0, 0.0);
        for (int i = Int(0, 40); i > 0; --i) m = std::nextafter(m, 0.0);
        return IdleCurrency(m, v.Exp() - 1);
    }
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    int Pick(int n) { return Int(0, n - 1); }

private:
    std::mt19937_64 rng_;
};

TEST(ReferenceAgreement, PowerTableMatchesPow) {
    for (int n = 0; n <= 22; ++n) EXPECT_EQ(currency_detail::kPow10[n], std::pow(10.0, n)) << n;
    // The span runs past both ends of double: 10^-330 is 0 and 10^330 is infinity, and Pow10 must
    // give those too.
    for (int n = -330; n <= 330; ++n) EXPECT_EQ(currency_detail::Pow10(n), std::pow(10.0, n)) << n;
}

TEST(ReferenceAgreement, ArithmeticAndDisplayFormAreBitExact) {
    Values gen(1);
    for (int i = 0; i < 200000; ++i) {
        const IdleCurrency a = gen.Any();
        // Every fourth pair is nearly equal, which independent draws rarely give, so that a - b
        // cancels almost completely.
        const IdleCurrency b = i % 4 == 0 ? gen.Near(a) : gen.Any();
        SCOPED_TRACE(a.GetDebugText() + " and " + b.GetDebugText());
        ASSERT_TRUE(Same(a + b, ref::Add(R(a), R(b))));
        ASSERT_TRUE(Same(a - b, ref::Sub(R(a), R(b))));
        ASSERT_TRUE(Same(a * b, ref::Mul(R(a), R(b))));
        // Division by zero throws. Testing the mantissa also skips raw zeros such as (0, 7).
        if (b.Value() != 0) {
            ASSERT_TRUE(Same(a / b, ref::Div(R(a), R(b))));
        }
        const ref::V d = ref::Display(R(a));
        const IdleCurrency::DisplayForm f = a.ToDisplayForm();
        ASSERT_TRUE(IdleCurrency(f.mantissa, static_cast<int>(f.exp))
                        .Equals(IdleCurrency(d.m, static_cast<int>(d.e))));
    }
    for (double x : {825.0, 1.0, 999.0, 123456789.0, 0.3, 7.25e200}) {
        ASSERT_TRUE(Same(IdleCurrency(x), ref::FromNumber(x))) << x;
    }
}

TEST(ReferenceAgreement, ComparisonIsTheNoiseFreeOrder) {
    Values gen(2);
    int literalChecked = 0;
    for (int i = 0; i < 200000; ++i) {
        IdleCurrency a = gen.Any();
        IdleCurrency b;
        switch (i % 5) {
            case 0:
                b = gen.Near(a);
                break;
            case 4:
                // a has to be replaced first, since b takes its exponent from it: with exponent 5
                // the two sit near 0.1 × 10^5 and 0.99…9 × 10^4, almost the same amount under
                // different exponents.
                a = gen.DecadeStart(a);
                b = gen.AcrossADecade(a);
                break;
            case 1:
                b = a + gen.Any() - gen.Any();
                break;  // sums that carry noise
            case 2:
                b = IdleCurrency(a.Value() * 1000, a.Exp() - 3);
                break;  // the same amount raw
            default:
                b = gen.Any();
        }
        SCOPED_TRACE(a.GetDebugText() + " vs " + b.GetDebugText());
        const int c = IdleCurrency::Compare(a, b);
        ASSERT_EQ(c, ref::CompareNoiseFree(R(a), R(b)));
        ASSERT_EQ(IdleCurrency::Compare(b, a), -c);
        ASSERT_EQ(a < b, c < 0);
        ASSERT_EQ(a >= b, c >= 0);
        ASSERT_EQ(a == b, c == 0);
        // Apart from noise, it is the order the display-form steps give for positive amounts.
        const ref::V x = ref::Display(R(a)), y = ref::Display(R(b));
        // The display order is consulted for normalised positive pairs that share a display
        // exponent and differ by more than one part in 10^13. Closer pairs may be noise, which
        // Compare treats as equal.
        if (a.Value() >= 0.1 && a.Value() < 1 && b.Value() >= 0.1 && b.Value() < 1 && x.e == y.e &&
            std::fabs(x.m - y.m) > 1e-13 * std::fabs(x.m)) {
            ++literalChecked;
            ASSERT_EQ(c, ref::CompareThroughDisplay(R(a), R(b)));
        }
    }
    // Guards the condition above: if it let almost no pair through, the display comparison would
    // pass without having tested anything.
    EXPECT_GT(literalChecked, 3000);
}

TEST(ReferenceAgreement, TextFormsMatchTheLiteralRules) {
    Values gen(3);
    const IdleCurrencyToShortString shortForm;
    const IdleCurrencyToShortStringWithRound roundForm;
    for (int i = 0; i < 50000; ++i) {
        // A third of the amounts are plain numbers below 1000, the range without a suffix, where
        // the short and rounding forms differ.
        const IdleCurrency a = i % 3 == 0 ? IdleCurrency(gen.Uniform(0, 1000), 0) : gen.Any();
        SCOPED_TRACE(a.GetDebugText());
        ASSERT_EQ(shortForm.ToReadbleString(a), ref::Short(R(a)));
        ASSERT_EQ(roundForm.ToReadbleString(a), ref::ShortRound(R(a)));
    }
    // Numbers on exact decimal halves, next to them, and across every magnitude.
    std::vector<double> xs;
    for (int c = 0; c < 100000; c += 7) {
        // For c = 7 this is 0.075, halfway between 0.07 and 0.08. The nearest doubles on either
        // side are added too, since a tie is where a faster rounding would first part from the
        // reference.
        const double half = (c + 0.5) / 100;
        xs.insert(xs.end(), {half, std::nextafter(half, 0.0), std::nextafter(half, 1e9), -half});
    }
    for (int i = 0; i < 50000; ++i) xs.push_back(std::pow(10.0, gen.Uniform(-10, 20)));
    xs.insert(xs.end(), {1 + 1.0 / 32768, 0x1p-22, 1e15, 9.999999999999995e12, 1e13, 0.0049999999999999999});
    for (double x : xs) {
        for (int decimals : {0, 2, 6}) {
            // Hash and HashByText are two routes to the same text, so both answer to one reference
            // result.
            ASSERT_EQ(NumberPattern::Hash(x, decimals), ref::Pattern(x, decimals, false))
                << x << " " << decimals;
            ASSERT_EQ(NumberPattern::HashByText(x, decimals, false), ref::Pattern(x, decimals, false)) << x;
        }
        ASSERT_EQ(NumberPattern::HashZero(x), ref::Pattern(x, 0, true)) << x;
    }
}

}  // namespace
}  // namespace lw
