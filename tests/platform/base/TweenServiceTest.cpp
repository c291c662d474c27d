/*
 * Plays tweens on floats, a vector, a colour and a rotation and checks values, callbacks and
 * handles frame by frame. A tween is made with a target pointer and a setter, plus a getter where
 * the start value is to be read; settings are chained on the returned handle, and Update then
 * moves the value and fires the callbacks. The target pointer serves as the key for pausing,
 * killing and looking up tweens. Where a linear ease is set, expected values follow from the
 * elapsed frames.
 */
#include "platform/base/TweenService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/LogCapture.h"

namespace lw {
namespace {

constexpr float kTweenFrame = 1.0f / 60.0f;

class TweenServiceTest : public ::testing::Test {
protected:
    // Passes the same step as scaled and unscaled time; a test that needs them to differ calls
    // Update itself.
    void Frames(int n, float dt = kTweenFrame) {
        for (int i = 0; i < n; ++i) tweens.Update(dt, dt);
    }
    Tween MoveX(float to, float duration) {
        return tweens.To(
            &x, [this] { return x; }, [this](float v) { x = v; }, to, duration);
    }

    TweenService tweens;
    float x = 0.0f;
};

TEST_F(TweenServiceTest, PlaysFromTheCurrentValueWithTheEaseAndEndsExactly) {
    x = 2.0f;
    Tween t = MoveX(4.0f, 1.0f).SetEase(Ease::Linear);
    EXPECT_TRUE(tweens.IsTweening(&x));
    Frames(30);
    EXPECT_NEAR(x, 3.0f, 1e-4f);
    Frames(30);
    EXPECT_EQ(x, 4.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(tweens.IsTweening(&x));
    EXPECT_EQ(tweens.ActiveCount(), 0u);

    // The default ease is OutQuad.
    x = 0.0f;
    MoveX(1.0f, 1.0f);
    Frames(30);
    // OutQuad at half time gives 1 - (1 - 0.5)^2 = 0.75, where a linear tween would be at 0.5.
    EXPECT_NEAR(x, 0.75f, 1e-4f);
}

TEST_F(TweenServiceTest, CallbacksRunInOrderOnce) {
    std::vector<std::string> events;
    int updates = 0;
    MoveX(1.0f, 0.1f)
        .SetDelay(0.05f)
        .OnStart([&] { events.push_back("start"); })
        .OnUpdate([&] { ++updates; })
        .OnStepComplete([&] { events.push_back("step"); })
        .OnComplete([&] { events.push_back("complete"); })
        .OnKill([&] { events.push_back("kill"); });
    Frames(2);
    EXPECT_TRUE(events.empty());  // still in its delay
    Frames(20);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "step", "complete", "kill"}));
    // The delay ends at 0.05 s, frame 3, and the tween at 0.15 s, frame 9. Frame 3 lands right on
    // the end of the delay and may or may not count as an update, hence 6 or 7.
    EXPECT_GE(updates, 6);
    EXPECT_LE(updates, 7);
}

TEST_F(TweenServiceTest, DelayReadsTheStartValueWhenItEnds) {
    Tween t = MoveX(10.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_EQ(x, 0.0f);
    x = 6.0f;  // changed during the delay: the tween starts from here
    // The first 15 finish the delay and the other 15 cover half of the move from 6 to 10, giving
    // 8.
    Frames(15 + 15);
    EXPECT_NEAR(x, 8.0f, 0.05f);
    Frames(15);
    EXPECT_EQ(x, 10.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenServiceTest, LoopKinds) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<float> expected;  // at 0.4 s, 0.9 s, 1.4 s, 1.9 s; loops of 0 -> 1 over 0.5 s, linear
    };
    // At 0.9 s each tween is 0.4 s into its second loop: restart gives 0.8 again, yoyo runs
    // backward from 1 to 0.2, and incremental adds the finished loop for 1.8. Restart ends after
    // two loops at 1.0 s, the others after three at 1.5 s, and they then hold their end values.
    const Case cases[] = {
        {LoopType::Restart, 2, {0.8f, 0.8f, 1.0f, 1.0f}},
        {LoopType::Yoyo, 3, {0.8f, 0.2f, 0.8f, 1.0f}},
        {LoopType::Incremental, 3, {0.8f, 1.8f, 2.8f, 3.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        x = 0.0f;
        Tween t = MoveX(1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        // Reaches 0.4 s. Each pass below checks first and then moves on 0.5 s, so the tween has
        // ended before IsActive is checked and x can be reset for the next case.
        Frames(24);
        for (float expected : c.expected) {
            EXPECT_NEAR(x, expected, 1e-3f);
            Frames(30);
        }
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenServiceTest, EndlessLoopsKeepGoingAndLargeStepsCatchUpExactly) {
    // Same endless incremental tween, once at 1/60 s frames and once in big uneven steps.
    float a = 0.0f, b = 0.0f;
    int stepsA = 0, stepsB = 0;
    tweens.Value(&a, 0.0f, 1.0f, 0.5f, [&](float v) { a = v; })
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental)
        .OnStepComplete([&] { ++stepsA; });
    Frames(165);  // 2.75 s
    TweenService other;
    other.Value(&b, 0.0f, 1.0f, 0.5f, [&](float v) { b = v; })
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental)
        .OnStepComplete([&] { ++stepsB; });
    // 1.3 s stops in the third loop after two completed steps; 1.45 s more crosses three further
    // loop ends and stops halfway through the sixth, as the 165 single frames do: 5 + 0.5 = 5.5.
    other.Update(1.3f, 1.3f);
    other.Update(1.45f, 1.45f);
    EXPECT_NEAR(a, 5.5f, 1e-3f);
    EXPECT_NEAR(b, 5.5f, 1e-3f);
    EXPECT_EQ(stepsA, 5);
    EXPECT_EQ(stepsB, 5);
    EXPECT_TRUE(tweens.IsTweening(&a));
}

TEST_F(TweenServiceTest, RelativeFromAndValueForms) {
    x = 3.0f;
    MoveX(2.0f, 0.2f).SetRelative();
    Frames(12);
    EXPECT_EQ(x, 5.0f);

    // From: jumps to the start value at once and plays back to the value it had.
    tweens
        .From(
            &x, [this] { return x; }, [this](float v) { x = v; }, -1.0f, 0.2f)
        .SetEase(Ease::Linear);
    // No Update has run since the call, so From itself must have written the start value.
    EXPECT_EQ(x, -1.0f);
    Frames(6);
    EXPECT_NEAR(x, 2.0f, 1e-3f);
    Frames(6);
    EXPECT_EQ(x, 5.0f);

    std::vector<float> seen;
    tweens.Value(nullptr, 10.0f, 20.0f, 0.05f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Frames(4);
    // 0.05 s is three frames; the fourth makes no further call because the tween has ended. The
    // first value is 10 + 10 / 3.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0], 13.333f, 1e-2f);
    EXPECT_EQ(seen.back(), 20.0f);
}

TEST_F(TweenServiceTest, VectorColourAndRotationValues) {
    Vec3 pos(0.0f);
    Color colour(1.0f, 1.0f, 1.0f, 1.0f);
    Quat rot(1.0f, 0.0f, 0.0f, 0.0f);
    tweens
        .To(
            &pos, [&] { return pos; }, [&](Vec3 v) { pos = v; }, Vec3(2.0f, 4.0f, -6.0f), 1.0f)
        .SetEase(Ease::Linear);
    tweens
        .To(
            &colour, [&] { return colour; }, [&](Color c) { colour = c; }, Color(1.0f, 1.0f, 1.0f, 0.0f),
            1.0f)
        .SetEase(Ease::Linear);
    const Quat quarterTurn = glm::angleAxis(glm::radians(90.0f), Vec3(0.0f, 1.0f, 0.0f));
    tweens
        .To(
            &rot, [&] { return rot; }, [&](Quat q) { rot = q; }, quarterTurn, 1.0f)
        .SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(pos.x, 1.0f, 1e-4f);
    EXPECT_NEAR(pos.z, -3.0f, 1e-4f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-4f);
    EXPECT_NEAR(glm::degrees(glm::angle(rot)), 45.0f, 1e-2f);
    Frames(30);
    EXPECT_EQ(pos, Vec3(2.0f, 4.0f, -6.0f));
    EXPECT_NEAR(glm::dot(rot, quarterTurn), 1.0f, 1e-6f);
}

TEST_F(TweenServiceTest, SpeedBasedDurationComesFromTheDistance) {
    x = 1.0f;
    Tween t = MoveX(11.0f, 5.0f).SetSpeedBased().SetEase(Ease::Linear);  // 10 units at 5 per second
    // The duration depends on the start value, which is read when the tween starts, so one frame
    // runs before it is checked.
    Frames(1);
    EXPECT_NEAR(t.Duration(), 2.0f, 1e-5f);
    Frames(59);
    EXPECT_NEAR(x, 6.0f, 1e-3f);
    Frames(60);
    EXPECT_EQ(x, 11.0f);
}

TEST_F(TweenServiceTest, UnscaledTweensUseTheUnscaledFrameTime) {
    float y = 0.0f;
    MoveX(1.0f, 0.5f).SetEase(Ease::Linear);
    tweens.Value(&y, 0.0f, 1.0f, 0.5f, [&](float v) { y = v; }).SetEase(Ease::Linear).SetUnscaled();
    for (int i = 0; i < 15; ++i) tweens.Update(0.0f, kTweenFrame);  // game paused by a time scale of 0
    EXPECT_EQ(x, 0.0f);
    EXPECT_NEAR(y, 0.5f, 1e-4f);
}

TEST_F(TweenServiceTest, KillPauseResumeByTarget) {
    float other = 0.0f;
    int completes = 0, kills = 0;
    MoveX(10.0f, 1.0f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    // Still in its delay throughout, yet counted by Pause, Resume and Kill, which each report 2.
    MoveX(10.0f, 1.0f).SetDelay(5.0f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    tweens.Value(&other, 0.0f, 1.0f, 1.0f, [&](float v) { other = v; }).SetEase(Ease::Linear);
    Frames(6);

    EXPECT_EQ(tweens.Pause(&x), 2);
    const float pausedAt = x;
    Frames(6);
    EXPECT_EQ(x, pausedAt);
    EXPECT_TRUE(tweens.IsTweening(&x));  // paused tweens are still active
    EXPECT_EQ(tweens.Resume(&x), 2);
    Frames(1);
    EXPECT_GT(x, pausedAt);

    EXPECT_EQ(tweens.Kill(&x), 2);
    // A plain kill runs OnKill without OnComplete, even for the tween that never left its delay.
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 2);
    EXPECT_FALSE(tweens.IsTweening(&x));
    EXPECT_TRUE(tweens.IsTweening(&other));
    EXPECT_EQ(tweens.Kill(&x), 0);

    // Killing with complete jumps to the end, even for a tween still in its delay.
    MoveX(-3.0f, 1.0f).SetDelay(2.0f).OnComplete([&] { ++completes; });
    EXPECT_EQ(tweens.Kill(&x, true), 1);
    EXPECT_EQ(x, -3.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenServiceTest, HandleControls) {
    Tween t = MoveX(1.0f, 1.0f).SetEase(Ease::Linear);
    Frames(10);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    const float at = x;
    Frames(10);
    EXPECT_EQ(x, at);
    t.Play();
    Frames(10);
    EXPECT_NEAR(x, 20.0f / 60.0f, 1e-4f);
    t.Complete();
    EXPECT_EQ(x, 1.0f);
    EXPECT_FALSE(t.IsActive());
    t.Kill();  // a dead handle ignores everything
    t.SetEase(Ease::InBack).Pause();
    Tween empty;
    EXPECT_FALSE(empty.IsActive());
    empty.Kill(true);

    // Complete on an endless yoyo ends its current loop.
    Tween endless = MoveX(5.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    Frames(40);  // in its second, backward loop
    // The yoyo goes from 1 to 5 and back, so its second loop ends at 1, and that is where Complete
    // leaves x.
    endless.Complete();
    EXPECT_EQ(x, 1.0f);
}

TEST_F(TweenServiceTest, KillingFromInsideCallbacksIsSafe) {
    float y = 0.0f;
    int yKills = 0, xUpdates = 0;
    // x's first update kills every tween of both targets, its own included.
    MoveX(1.0f, 1.0f).OnUpdate([&] {
        ++xUpdates;
        tweens.Kill(&y);
        tweens.Kill(&x);
    });
    // Made after the x tween, so x's update comes first and the kill lands before y has been
    // written.
    tweens.Value(&y, 0.0f, 1.0f, 1.0f, [&](float v) { y = v; }).OnKill([&] { ++yKills; });
    Frames(3);
    EXPECT_EQ(xUpdates, 1);
    EXPECT_EQ(yKills, 1);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);

    // A tween that kills itself from OnStart, and one that kills itself with complete from OnUpdate.
    x = 0.0f;
    int completes = 0;
    // Declared empty first so that the lambda can hold a reference to the handle, which is
    // assigned once the tween exists.
    Tween self;
    self = MoveX(7.0f, 1.0f).OnStart([&] { self.Kill(); }).OnComplete([&] { ++completes; });
    Tween selfComplete;
    selfComplete = tweens.Value(&y, 0.0f, 4.0f, 1.0f, [&](float v) { y = v; }).OnUpdate([&] {
        selfComplete.Kill(true);
    });
    selfComplete.OnComplete([&] { ++completes; });
    Frames(2);
    // OnStart runs before the first value is written, so the kill leaves x untouched and skips its
    // OnComplete. The one completion comes from selfComplete, whose kill jumps y to 4.
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 4.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenServiceTest, TweensMadeInCallbacksStartWithTheNextUpdate) {
    std::vector<float> afterEachFrame;
    MoveX(1.0f, kTweenFrame).SetEase(Ease::Linear).OnComplete([&] {
        MoveX(2.0f, 2.0f * kTweenFrame).SetEase(Ease::Linear);
    });
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        afterEachFrame.push_back(x);
    }
    ASSERT_EQ(afterEachFrame.size(), 4u);
    EXPECT_EQ(afterEachFrame[0], 1.0f);
    // The second tween first moves on frame 2 and starts from the 1 that the first one left:
    // halfway to 2 is 1.5.
    EXPECT_NEAR(afterEachFrame[1], 1.5f, 1e-4f);
    EXPECT_EQ(afterEachFrame[2], 2.0f);
}

TEST_F(TweenServiceTest, DelayedCallIsATweenOfItsTarget) {
    int calls = 0;
    const int owner = 0;
    tweens.DelayedCall(&owner, 0.5f, [&] { ++calls; });
    // SetTarget moves this call from &owner to &x, so killing &x after 29 frames drops it, and the
    // other fires alone at frame 30.
    tweens.DelayedCall(&owner, 0.5f, [&] { ++calls; }).SetTarget(&x);
    Frames(29);
    EXPECT_EQ(calls, 0);
    tweens.Kill(&x);
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(tweens.IsTweening(&owner));
}

}  // namespace
}  // namespace lw
