/*
 * Tests scaled and unscaled time on the clock, then a whole runtime tick. The tick test shares one
 * vector between a scheduled call, a coroutine and a tween, so their order within a frame shows up
 * as the order of its entries.
 */
#include "platform/base/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lw {
namespace {

constexpr float kRuntimeFrame = 1.0f / 60.0f;

TEST(ClockTest, ScaledAndUnscaledTime) {
    Clock c;
    EXPECT_EQ(c.FrameCount(), 0);
    c.Advance(0.5f);
    c.SetTimeScale(2.0f);
    c.Advance(0.25f);
    EXPECT_EQ(c.DeltaTime(), 0.5f);
    EXPECT_EQ(c.UnscaledDeltaTime(), 0.25f);
    EXPECT_DOUBLE_EQ(c.Time(), 1.0);
    EXPECT_DOUBLE_EQ(c.UnscaledTime(), 0.75);
    EXPECT_EQ(c.FrameCount(), 2);
    // A negative scale and a negative step both count as zero, so unscaled time stays at 0.75.
    c.SetTimeScale(-1.0f);
    c.Advance(-3.0f);
    EXPECT_EQ(c.TimeScale(), 0.0f);
    EXPECT_EQ(c.DeltaTime(), 0.0f);
    EXPECT_DOUBLE_EQ(c.UnscaledTime(), 0.75);
}

TEST(RuntimeTest, TickRunsSchedulerThenRoutinesThenTweensOnTheSameFrame) {
    Runtime rt;
    std::vector<std::string> order;
    float x = 0.0f;
    auto routine = [&]() -> Routine {
        for (;;) {
            co_await NextFrame{};
            order.push_back("routine");
        }
    };
    rt.routines.Start(nullptr, routine());
    rt.scheduler.Every(nullptr, 0.0f, [&] { order.push_back("scheduler"); });
    rt.tweens.Value(&x, 0.0f, 1.0f, 1.0f, [&](float v) { x = v; }).OnUpdate([&] {
        order.push_back("tween");
    });
    rt.Tick(kRuntimeFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"scheduler", "routine", "tween"}));

    // A time scale of 2 doubles scheduler and tween time; the clock sees both times.
    int fired = 0;
    rt.clock.SetTimeScale(2.0f);
    rt.scheduler.After(nullptr, 1.0f, [&] { ++fired; });
    // The first tick added 1/60 s at scale 1 and these add 2/60 s each: 61/60 s scaled, 31/60 s
    // unscaled. The 1 s call falls due on the last of them.
    for (int i = 0; i < 30; ++i) rt.Tick(kRuntimeFrame);
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(rt.clock.Time(), 61.0 / 60.0, 1e-5);
    EXPECT_NEAR(rt.clock.UnscaledTime(), 31.0 / 60.0, 1e-5);
}

}  // namespace
}  // namespace lw
