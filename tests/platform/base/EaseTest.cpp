/*
 * Checks the easing curves through Evaluate, first by properties that whole groups share and then
 * by exact values. The shared properties are fixed ends, clamped input, the symmetry of the in-out
 * curves and the mirroring of in and out. Together they let a few known values vouch for many
 * curves: a correct in curve and the mirror rule settle its out curve. EaseName labels failures
 * inside the loops.
 */
#include "platform/base/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lw {
namespace {

// Kept by hand: a new curve is tested for its ends and clamping only once it is added here.
constexpr Ease kAll[] = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,   Ease::OutQuad,
    Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,
    Ease::InOutBack,   Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
    for (Ease e : kAll) {
        SCOPED_TRACE(EaseName(e));
        // The ends are compared exactly, so a curve whose formula only comes close to 0 or 1 there
        // would fail.
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 2.0f), 1.0f);
        // Continuous near both ends: no jump at the clamps.
        EXPECT_NEAR(Evaluate(e, 0.001f), 0.0f, 0.05f);
        // The circular curves need most of this tolerance: OutCirc at 0.001 is sqrt(1 - 0.999^2),
        // about 0.045.
        EXPECT_NEAR(Evaluate(e, 0.999f), 1.0f, 0.05f);
    }
}

TEST(EaseTest, KnownMidpointsAndCharacteristicValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Worked from the usual formulas: OutQuint is 1 - 0.5^5 = 0.96875, and InBack is 2.70158 *
    // 0.125 - 1.70158 * 0.25 = -0.0876975.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        // Back overshoots: InBack dips below zero, OutBack rises above one.
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EaseName(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, InOutCurvesPassThroughTheMiddleSymmetrically) {
    const Ease inOut[] = {Ease::InOutSine,    Ease::InOutQuad,  Ease::InOutCubic, Ease::InOutQuart,
                          Ease::InOutQuint,   Ease::InOutExpo,  Ease::InOutCirc,  Ease::InOutBack,
                          Ease::InOutElastic, Ease::InOutBounce};
    for (Ease e : inOut) {
        SCOPED_TRACE(EaseName(e));
        EXPECT_NEAR(Evaluate(e, 0.5f), 0.5f, 1e-5f);
        // Points equally far from the middle add up to one: InOutQuad gives 0.18 at 0.3 and 0.82
        // at 0.7.
        for (float t : {0.1f, 0.3f, 0.45f}) EXPECT_NEAR(Evaluate(e, t) + Evaluate(e, 1.0f - t), 1.0f, 1e-4f);
    }
    // In-out-back overshoots on both sides.
    EXPECT_LT(Evaluate(Ease::InOutBack, 0.1f), 0.0f);
    EXPECT_GT(Evaluate(Ease::InOutBack, 0.9f), 1.0f);
}

TEST(EaseTest, InIsTheMirrorOfOut) {
    const std::pair<Ease, Ease> pairs[] = {
        {Ease::InSine, Ease::OutSine},       {Ease::InQuad, Ease::OutQuad},
        {Ease::InCubic, Ease::OutCubic},     {Ease::InQuart, Ease::OutQuart},
        {Ease::InQuint, Ease::OutQuint},     {Ease::InExpo, Ease::OutExpo},
        {Ease::InCirc, Ease::OutCirc},       {Ease::InBack, Ease::OutBack},
        {Ease::InElastic, Ease::OutElastic}, {Ease::InBounce, Ease::OutBounce},
    };
    // For example InQuad(0.2) is 0.04 and OutQuad(0.8) is 0.96, which is 1 - 0.04.
    for (auto [in, out] : pairs) {
        SCOPED_TRACE(EaseName(in));
        for (float t : {0.2f, 0.5f, 0.7f})
            EXPECT_NEAR(Evaluate(in, t), 1.0f - Evaluate(out, 1.0f - t), 1e-5f);
    }
}

}  // namespace
}  // namespace lw
