/*
 * Plays sequences of tweens and callbacks through a tween service and checks values and callback
 * times on the shared timeline. The fixture steps the service at 1/60 s and numbers the frames, so
 * a mark such as "end@75" means the callback ran during frame 75, at 1.25 s. A tween has to be
 * added before it or the sequence has started; from then on the sequence plays it, and killing or
 * looping the sequence carries it along.
 */
#include "platform/base/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/LogCapture.h"
#include "platform/base/TweenService.h"

namespace lw {
namespace {

constexpr float kSequenceFrame = 1.0f / 60.0f;

// Drives a sequence at 1/60 s frames and records at which frame each mark was made.
class SequenceTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the update, so that marks made inside it carry the number of the
            // running frame.
            ++frame;
            tweens.Update(kSequenceFrame, kSequenceFrame);
        }
    }
    Tween MoveX(float to, float duration) {
        return tweens
            .To(
                &x, [this] { return x; }, [this](float v) { x = v; }, to, duration)
            .SetEase(Ease::Linear);
    }
    std::function<void()> Mark(std::string name) {
        return [this, name] { marks.push_back(name + "@" + std::to_string(frame)); };
    }

    TweenService tweens;
    float x = 0.0f;
    float y = 0.0f;
    int frame = 0;
    std::vector<std::string> marks;
};

TEST_F(SequenceTest, AppendChainsMovesAndCallbacksRunAtTheirTimes) {
    Sequence seq = tweens.NewSequence(&x);
    // The moves cover 0 to 0.5 s and 0.75 to 1.25 s, with the interval between. The inserted
    // callback has an absolute time, 0.25 s or frame 15, and leaves the end of the timeline where
    // it was.
    seq.Append(MoveX(1.0f, 0.5f))
        .AppendInterval(0.25f)
        .AppendCallback(Mark("afterInterval"))
        .Append(MoveX(3.0f, 0.5f))  // starts from 1, where the first move ended
        .InsertCallback(0.25f, Mark("inserted"))
        .AppendCallback(Mark("end"));
    seq.OnComplete(Mark("complete"));
    EXPECT_NEAR(seq.Duration(), 1.25f, 1e-6f);

    Frames(15);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    Frames(30);  // 0.75 s: first move done, interval over
    EXPECT_NEAR(x, 1.0f, 1e-5f);
    Frames(15);  // 1.0 s: halfway through the second move
    EXPECT_NEAR(x, 2.0f, 1e-3f);
    Frames(20);
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(marks, (std::vector<std::string>{"inserted@15", "afterInterval@45", "end@75", "complete@75"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, JoinAndInsertPlayInParallel) {
    Sequence seq = tweens.NewSequence();
    // Join starts y together with the x move at 0, and Insert places the return move at 0.5 s. The
    // duration is the latest end, 1 s, not the 2 s sum of the parts.
    seq.Append(MoveX(1.0f, 0.5f))
        .Join(tweens.Value(&y, 0.0f, 2.0f, 1.0f, [this](float v) { y = v; }).SetEase(Ease::Linear))
        .Insert(0.5f, MoveX(0.0f, 0.5f));
    EXPECT_NEAR(seq.Duration(), 1.0f, 1e-6f);
    Frames(15);
    EXPECT_NEAR(x, 0.5f, 1e-3f);
    EXPECT_NEAR(y, 0.5f, 1e-3f);
    Frames(30);
    EXPECT_NEAR(x, 0.5f, 1e-3f);  // on its way back
    EXPECT_NEAR(y, 1.5f, 1e-3f);
    Frames(15);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 2.0f);
}

TEST_F(SequenceTest, RestartLoopsReplayTheTimelineAndItsCallbacks) {
    int completes = 0;
    Sequence seq = tweens.NewSequence();
    seq.AppendCallback(Mark("start"))
        .Append(MoveX(1.0f, 0.21f))
        .Append(MoveX(2.0f, 0.21f))
        .AppendCallback(Mark("end"));
    seq.SetLoops(2, LoopType::Restart).OnComplete([&] { ++completes; });
    Frames(25);  // 0.417 s of a 0.42 s loop
    EXPECT_NEAR(x, 1.0f + (25.0f / 60.0f - 0.21f) / 0.21f, 1e-3f);
    Frames(1);  // the second loop restarts from the first move's start value
    EXPECT_NEAR(x, (26.0f / 60.0f - 0.42f) / 0.21f, 1e-3f);
    Frames(30);
    EXPECT_EQ(x, 2.0f);
    EXPECT_EQ(completes, 1);
    // Frame 26 crosses the loop boundary at 0.42 s: the old loop's end callback runs before the
    // new loop's start callback. The second loop ends at 0.84 s, which frame 51 is the first to
    // pass.
    EXPECT_EQ(marks, (std::vector<std::string>{"start@1", "end@26", "start@26", "end@51"}));
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    Sequence seq = tweens.NewSequence();
    seq.Append(MoveX(1.0f, 0.25f)).Append(MoveX(2.0f, 0.25f)).InsertCallback(0.4f, Mark("mid"));
    seq.SetLoops(2, LoopType::Yoyo);
    Frames(30);
    EXPECT_NEAR(x, 2.0f, 1e-5f);
    Frames(15);  // backwards through the second move
    EXPECT_NEAR(x, 1.0f, 1e-3f);
    Frames(8);  // and through the first
    EXPECT_NEAR(x, 7.0f / 15.0f, 1e-3f);
    Frames(7);
    EXPECT_EQ(x, 0.0f);
    EXPECT_FALSE(seq.IsActive());
    // Time 0.4 s is reached going forward at frame 24 and again going back at 0.6 s, frame 36.
    EXPECT_EQ(marks, (std::vector<std::string>{"mid@24", "mid@36"}));
}

TEST_F(SequenceTest, EndlessSequenceCatchesUpInOneLargeStep) {
    int loops = 0;
    Sequence seq = tweens.NewSequence();
    seq.Append(MoveX(1.0f, 0.5f)).AppendCallback([&] { ++loops; });
    seq.SetLoops(-1, LoopType::Restart);
    // 2.25 s holds four loops of 0.5 s and half of a fifth, so x ends at 0.5.
    tweens.Update(2.25f, 2.25f);
    EXPECT_EQ(loops, 4);
    EXPECT_NEAR(x, 0.5f, 1e-3f);
    EXPECT_TRUE(seq.IsActive());
}

TEST_F(SequenceTest, NestedTweensBelongToTheSequence) {
    Tween inner = MoveX(1.0f, 0.5f);
    Sequence seq = tweens.NewSequence(&y);
    seq.Append(inner);
    EXPECT_TRUE(inner.IsActive());
    inner.Kill();  // ignored: the sequence controls it
    // A nested tween no longer counts under its own target; it is reached through the sequence's
    // target &y.
    EXPECT_EQ(tweens.Kill(&x), 0);
    EXPECT_FALSE(tweens.IsTweening(&x));
    EXPECT_TRUE(tweens.IsTweening(&y));
    Frames(15);
    EXPECT_NEAR(x, 0.5f, 1e-3f);
    EXPECT_EQ(tweens.Kill(&y), 1);
    EXPECT_FALSE(inner.IsActive());
    Frames(30);
    EXPECT_NEAR(x, 0.5f, 1e-3f);
}

TEST_F(SequenceTest, RefusesStartedTweensAndAdditionsAfterStart) {
    LogCapture capture;
    Tween running = MoveX(1.0f, 1.0f);
    Frames(1);
    Sequence seq = tweens.NewSequence();
    // The refused tween adds no length, so the duration is that of the interval alone.
    seq.Append(running).AppendInterval(0.5f);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_NEAR(seq.Duration(), 0.5f, 1e-6f);
    Frames(1);
    seq.AppendInterval(1.0f);
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
    EXPECT_NEAR(seq.Duration(), 0.5f, 1e-6f);
    EXPECT_TRUE(running.IsActive());  // still plays on its own
}

TEST_F(SequenceTest, KillingTheSequenceFromItsOwnCallbackStopsIt) {
    int kills = 0;
    Sequence seq = tweens.NewSequence(&x);
    seq.Append(MoveX(1.0f, 0.25f))
        .AppendCallback([&] { tweens.Kill(&x); })
        .AppendCallback(Mark("never"))
        .Append(MoveX(5.0f, 0.25f));
    seq.OnKill([&] { ++kills; });
    Frames(60);
    // The kill comes at 0.25 s, at the same timeline point as the next callback, which must still
    // be skipped.
    EXPECT_EQ(x, 1.0f);
    EXPECT_TRUE(marks.empty());
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);

    // With complete, the rest of the timeline is played out at once.
    Sequence done = tweens.NewSequence(&x);
    done.Append(MoveX(2.0f, 0.25f)).AppendCallback(Mark("last"));
    // No Update has run for this sequence yet, so the kill itself must move x and run the
    // callback; frame still reads 60.
    tweens.Kill(&x, true);
    EXPECT_EQ(x, 2.0f);
    EXPECT_EQ(marks, (std::vector<std::string>{"last@60"}));
}

}  // namespace
}  // namespace lw
