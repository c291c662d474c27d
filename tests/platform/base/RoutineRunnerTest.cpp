/*
 * Checks how RoutineRunner drives coroutines against a Clock. Start runs a routine up to its first
 * wait, and each Update after the clock has advanced resumes those whose wait is over. The tests
 * cover the kinds of wait, nesting, stopping and exceptions, with log entries that carry the frame
 * number to show the order. Instances of Alive count the coroutine frames still held, which shows
 * that ending a routine destroys its locals.
 */
#include "platform/base/RoutineRunner.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace lw {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Counts live instances, to see that stopped routines destroy their locals.
struct Alive {
    explicit Alive(int& counter) : count(counter) { ++count; }
    ~Alive() { --count; }
    int& count;
};

class RoutineRunnerTest : public ::testing::Test {
protected:
    // The clock moves first, since Update resumes nothing until there is a new frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.Advance(kFrame);
            runner.Update();
        }
    }

    // Declared before the runner, which is built on it, so the clock is made first and destroyed
    // last.
    Clock clock;
    RoutineRunner runner{clock};
    std::vector<std::string> log;
};

// The counter is taken by reference, so the caller's variable must outlive the routine.
Routine CountFrames(int& frames, int until) {
    while (frames < until) {
        ++frames;
        co_await NextFrame{};
    }
}

TEST_F(RoutineRunnerTest, RunsToTheFirstWaitAtOnceThenOnceAFrame) {
    int frames = 0;
    const RoutineHandle h = runner.Start(this, CountFrames(frames, 3));
    EXPECT_EQ(frames, 1);
    EXPECT_TRUE(runner.IsRunning(h));
    runner.Update();  // no new frame yet: nothing to resume
    EXPECT_EQ(frames, 1);
    Frames(2);
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(runner.IsRunning(h));
    // After the third count the routine is still waiting; it takes one more frame to see the
    // loop's condition fail and end.
    Frames(1);
    EXPECT_FALSE(runner.IsRunning(h));
    EXPECT_EQ(runner.RunningCount(), 0u);

    // A routine with no wait ends inside Start.
    int none = 5;
    const RoutineHandle done = runner.Start(this, CountFrames(none, 5));
    // A routine that has already ended still gets a handle, while the empty Routine below gets 0.
    EXPECT_NE(done, 0u);
    EXPECT_FALSE(runner.IsRunning(done));
    EXPECT_EQ(runner.Start(this, Routine{}), 0u);
}

TEST_F(RoutineRunnerTest, SecondsFollowScaledTimeAndRealtimeIgnoresTheScale) {
    // A coroutine lambda reads its captures from the lambda object, so that object must outlive
    // the routine. The parameters are taken by value and live in the coroutine's own frame.
    auto wait = [this](std::string name, float seconds, bool realtime) -> Routine {
        if (realtime) {
            co_await SecondsRealtime{seconds};
        } else {
            co_await Seconds{seconds};
        }
        log.push_back(name + "@" + std::to_string(clock.FrameCount()));
    };
    runner.Start(this, wait("scaled", 1.0f, false));
    runner.Start(this, wait("zero", 0.0f, false));
    runner.Start(this, wait("real", 1.0f, true));
    Frames(30);
    clock.SetTimeScale(0.0f);
    Frames(60);
    clock.SetTimeScale(1.0f);
    Frames(30);
    // The scaled wait gets half a second in frames 1 to 30, nothing in the 60 frozen ones and the
    // rest by frame 120. The real one ends at frame 60, and a wait of zero seconds still takes one
    // frame.
    EXPECT_EQ(log, (std::vector<std::string>{"zero@1", "real@60", "scaled@120"}));
}

TEST_F(RoutineRunnerTest, UntilWaitsForItsConditionOrGoesOnAtOnce) {
    bool ready = false;
    int checks = 0;
    auto r = [&]() -> Routine {
        co_await Until{[] { return true; }};
        log.push_back("immediate@" + std::to_string(clock.FrameCount()));
        co_await Until{[&] {
            ++checks;
            return ready;
        }};
        log.push_back("ready@" + std::to_string(clock.FrameCount()));
    };
    runner.Start(this, r());
    // A condition that already holds costs no frame, so this is logged inside Start.
    EXPECT_EQ(log, (std::vector<std::string>{"immediate@0"}));
    Frames(5);
    EXPECT_EQ(checks, 6);  // once at the co_await, then once a frame
    ready = true;
    Frames(1);
    EXPECT_EQ(log.back(), "ready@6");
}

// A named predicate that owns resources is referenced, not copied, and released exactly once
// with the routine's frame (a temporary one would be destroyed twice by g++ 12, so Until refuses
// non-trivial temporaries at compile time).
TEST_F(RoutineRunnerTest, NamedUntilPredicateWithOwnedCapturesIsReleasedOnce) {
    auto level = std::make_shared<int>(0);
    auto r = [](std::shared_ptr<int> watched, std::vector<std::string>& out) -> Routine {
        auto name = std::make_shared<std::string>("raised");
        auto raised = [watched, name] { return *watched >= 2; };
        co_await Until{raised};
        out.push_back(*name);
    };
    runner.Start(this, r(level, log));
    EXPECT_EQ(level.use_count(), 3);  // ours, the routine's parameter, the predicate's capture
    // The level reaches 2 in the second pass and the routine ends there; the third pass shows that
    // it does not run again.
    for (int i = 0; i < 3; ++i) {
        ++*level;
        Frames(1);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"raised"}));
    // Both the parameter and the predicate's capture have gone with the routine.
    EXPECT_EQ(level.use_count(), 1);
}

TEST_F(RoutineRunnerTest, StopByHandleOwnerAndSelfFreesLocals) {
    int alive = 0;
    // Only the addresses matter here: they tell the two owners apart.
    const int ownerA = 0, ownerB = 0;
    auto loop = [&alive]() -> Routine {
        Alive guard(alive);
        for (;;) co_await NextFrame{};
    };
    const RoutineHandle h = runner.Start(&ownerA, loop());
    runner.Start(&ownerB, loop());
    runner.Start(&ownerB, loop());
    EXPECT_EQ(alive, 3);
    EXPECT_TRUE(runner.Stop(h));
    // The handle is no longer running, so a second stop reports false.
    EXPECT_FALSE(runner.Stop(h));
    EXPECT_EQ(alive, 2);
    runner.StopOwner(&ownerB);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(runner.RunningCount(), 0u);

    // A routine that stops itself ends at its next wait; the code after that wait never runs.
    RoutineHandle self = 0;
    bool after = false;
    auto selfStop = [&]() -> Routine {
        Alive guard(alive);
        // This wait is needed: Start runs the routine up to here before it returns the handle
        // stored in self.
        co_await NextFrame{};
        runner.Stop(self);
        co_await NextFrame{};
        after = true;
    };
    self = runner.Start(this, selfStop());
    Frames(1);
    EXPECT_FALSE(runner.IsRunning(self));
    EXPECT_EQ(alive, 0);
    Frames(2);
    EXPECT_FALSE(after);
}

// The guard lives in the child's own frame, so the count shows whether that frame has been freed.
Routine Child(std::vector<std::string>& log, int& alive) {
    Alive guard(alive);
    log.push_back("child start");
    co_await NextFrame{};
    co_await NextFrame{};
    log.push_back("child end");
}

TEST_F(RoutineRunnerTest, NestedRoutinesRunInlineAndStopWithTheirParent) {
    int alive = 0;
    auto parent = [&]() -> Routine {
        log.push_back("parent start");
        co_await Child(log, alive);
        log.push_back("parent after child @" + std::to_string(clock.FrameCount()));
        co_await Child(log, alive);
    };
    const RoutineHandle h = runner.Start(this, parent());
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    // Frame 1 takes the child to its second wait. Frame 2 ends it, resumes the parent and starts
    // the second child.
    Frames(2);
    EXPECT_EQ(log.back(), "child start");  // the second child began in the same frame
    EXPECT_EQ(log[3], "parent after child @2");
    // Only the second child is counted, so the first one's frame is already freed.
    EXPECT_EQ(alive, 1);
    runner.Stop(h);
    EXPECT_EQ(alive, 0);

    // A child that finishes without waiting hands back at once.
    auto quick = []() -> Routine { co_return; };
    bool passed = false;
    auto outer = [&]() -> Routine {
        co_await quick();
        passed = true;
    };
    runner.Start(this, outer());
    // No frame has run since Start, so awaiting the finished child did not suspend the parent.
    EXPECT_TRUE(passed);
}

TEST_F(RoutineRunnerTest, RoutinesStartedDuringUpdateRunAtOnceThenFromTheNextFrame) {
    auto inner = [&]() -> Routine {
        log.push_back("inner@" + std::to_string(clock.FrameCount()));
        co_await NextFrame{};
        log.push_back("inner@" + std::to_string(clock.FrameCount()));
    };
    auto starter = [&]() -> Routine {
        co_await NextFrame{};
        runner.Start(this, inner());
        log.push_back("starter@" + std::to_string(clock.FrameCount()));
    };
    runner.Start(this, starter());
    Frames(3);
    // The inner routine logs before its starter because Start runs it at once. Its wait ends in
    // frame 2, not in the update that started it.
    EXPECT_EQ(log, (std::vector<std::string>{"inner@1", "starter@1", "inner@2"}));
}

TEST_F(RoutineRunnerTest, DestroyingTheRunnerFreesEveryFrame) {
    int alive = 0;
    {
        Clock c;
        RoutineRunner r(c);
        auto forever = [&alive]() -> Routine {
            Alive guard(alive);
            co_await Seconds{1000.0f};
        };
        r.Start(nullptr, forever());
        r.Start(nullptr, forever());
        Routine neverStarted = forever();  // an unstarted routine is freed by its own destructor
        // The unstarted routine is not counted: its body, and so its guard, does not run before
        // Start.
        EXPECT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 0);
}

TEST_F(RoutineRunnerTest, AnExceptionEndsTheRoutineAndReachesTheCaller) {
    auto failing = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    const RoutineHandle h = runner.Start(this, failing());
    // Frames is not used here because the Update call itself has to sit inside the check for the
    // exception.
    clock.Advance(kFrame);
    EXPECT_THROW(runner.Update(), std::runtime_error);
    EXPECT_FALSE(runner.IsRunning(h));
    Frames(1);  // the runner goes on working
}

}  // namespace
}  // namespace lw
