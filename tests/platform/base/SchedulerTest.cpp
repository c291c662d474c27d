/*
 * Drives a scheduler with hand-fed time steps and checks which callbacks run, how often and in
 * what order. One large step can make several calls due at once, and the callbacks themselves may
 * schedule or cancel while that step is being worked through. Counters and strings captured by
 * reference record the runs.
 */
#include "platform/base/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lw {
namespace {

constexpr float kSchedulerFrame = 1.0f / 60.0f;

TEST(SchedulerTest, DelayedCallFiresOnTheFrameItFallsDue) {
    Scheduler s;
    int frameFired = -1;
    s.After(nullptr, 0.5f, [&] { frameFired = 0; });
    for (int frame = 1; frame <= 40 && frameFired < 0; ++frame) {
        s.Update(kSchedulerFrame);
        if (frameFired == 0) frameFired = frame;
    }
    // 0.5 s at 1/60 s a frame is 30 updates; rounding in the summed steps must not push the call
    // to frame 31.
    EXPECT_EQ(frameFired, 30);
    EXPECT_EQ(s.PendingCount(), 0u);
}

TEST(SchedulerTest, SameUpdateRunsInDueOrderThenSchedulingOrder) {
    Scheduler s;
    std::string order;
    s.After(nullptr, 0.3f, [&] { order += 'c'; });
    s.After(nullptr, 0.1f, [&] { order += 'a'; });
    s.After(nullptr, 0.2f, [&] { order += 'b'; });
    s.After(nullptr, 0.2f, [&] { order += 'B'; });  // tie with 'b', scheduled later
    s.After(nullptr, 0.0f, [&] { order += '0'; });
    s.Update(1.0f);
    EXPECT_EQ(order, "0abBc");
}

TEST(SchedulerTest, ZeroDelayFromInsideACallbackWaitsForTheNextUpdate) {
    Scheduler s;
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        // Running this new zero-delay call in the same Update would never end, since each run
        // schedules another.
        s.After(nullptr, 0.0f, again);
    };
    s.After(nullptr, 0.0f, again);
    s.Update(kSchedulerFrame);
    EXPECT_EQ(runs, 1);
    s.Update(kSchedulerFrame);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(s.PendingCount(), 1u);
}

TEST(SchedulerTest, CancelByHandleAndByOwner) {
    Scheduler s;
    int a = 0, b = 0, c = 0;
    // Owners are told apart by address, not value: both ints are 0.
    const int ownerA = 0, ownerB = 0;
    const ScheduleHandle h = s.After(&ownerA, 0.1f, [&] { ++a; });
    s.Every(&ownerB, 0.1f, [&] { ++b; });
    s.After(&ownerB, 0.1f, [&] { ++b; });
    s.After(&ownerA, 0.1f, [&] { ++c; });
    EXPECT_TRUE(s.IsPending(h));
    EXPECT_TRUE(s.Cancel(h));
    EXPECT_FALSE(s.Cancel(h));
    EXPECT_FALSE(s.IsPending(h));
    s.CancelOwner(&ownerB);
    EXPECT_EQ(s.PendingCount(), 1u);
    s.Update(1.0f);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 1);
    EXPECT_FALSE(s.Cancel(0));
}

TEST(SchedulerTest, CancelFromInsideCallbacks) {
    Scheduler s;
    int owner = 0;
    int selfRuns = 0, victimRuns = 0, ownerRuns = 0;
    // The callback reads the handle through a reference, because Every returns it only after the
    // lambda has been made.
    ScheduleHandle self = 0;
    self = s.Every(nullptr, 0.1f, [&] {
        ++selfRuns;
        EXPECT_TRUE(s.IsPending(self));
        EXPECT_TRUE(s.Cancel(self));
        EXPECT_FALSE(s.IsPending(self));
    });
    ScheduleHandle victim = s.After(nullptr, 0.2f, [&] { ++victimRuns; });
    s.After(nullptr, 0.15f, [&] { s.Cancel(victim); });
    // An owner's repeating call cancelling its owner while it runs.
    s.Every(&owner, 0.05f, [&] {
        ++ownerRuns;
        s.CancelOwner(&owner);
    });
    // One step passes the due times 0.05, 0.1, 0.15 and 0.2 in that order. The cancel at 0.15 must
    // still stop the victim at 0.2, and a cancelled repeat must not catch up its remaining
    // intervals.
    s.Update(1.0f);
    EXPECT_EQ(selfRuns, 1);
    EXPECT_EQ(victimRuns, 0);
    EXPECT_EQ(ownerRuns, 1);
    EXPECT_EQ(s.PendingCount(), 0u);
}

TEST(SchedulerTest, RepeatingCallCatchesUpOncePerIntervalInterleavedByDueTime) {
    Scheduler s;
    std::vector<std::string> log;
    s.Every(nullptr, 0.25f,
            [&] { log.push_back("tick@" + std::to_string(static_cast<int>(s.Now() * 100))); });
    s.After(nullptr, 0.6f, [&] { log.push_back("once"); });
    s.Update(1.0f);
    // Four intervals passed within the one Update; the one-shot at 0.6 sits between the 2nd and 3rd.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[2], "once");
    int ticks = 0;
    for (auto& line : log) ticks += line.rfind("tick", 0) == 0 ? 1 : 0;
    EXPECT_EQ(ticks, 4);
    s.Update(0.2f);
    EXPECT_EQ(log.size(), 5u);  // next due at 1.25
    s.Update(0.05f);
    EXPECT_EQ(log.size(), 6u);
}

TEST(SchedulerTest, EveryHonoursFirstDelayAndZeroIntervalRunsOncePerUpdate) {
    Scheduler s;
    int early = 0, each = 0;
    s.Every(
        nullptr, 1.0f, [&] { ++early; }, 0.0f);
    s.Every(nullptr, 0.0f, [&] { ++each; });
    s.Update(kSchedulerFrame);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(each, 1);
    // These bring the time to 59/60 s. The next early run is due at 1.0, counted from the first
    // due time of 0 and not from the update that ran it, so the 60th update makes it.
    for (int i = 0; i < 58; ++i) s.Update(kSchedulerFrame);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(each, 59);
    s.Update(kSchedulerFrame);  // 1 s after the first run
    EXPECT_EQ(early, 2);
    EXPECT_EQ(each, 60);
}

}  // namespace
}  // namespace lw
