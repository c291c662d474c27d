#include "platform/scene/Animator.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/LogCapture.h"
#include "platform/store/JsonRecord.h"

namespace lw {
namespace {

// An operator that lifts an item into a machine: idle until "start", then a 2 s clip that picks the
// item up and puts it down, then idle again.
constexpr const char* kOperator = R"({
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 1.0, "loop": true,
     "transitions": [{"trigger": "start", "to": "Lift"}]},
    {"name": "Lift", "length": 2.0, "next": "Idle",
     "events": [{"function": "DisableBundle", "time": 0.9, "normalized": true},
                {"function": "EnableBundle", "time": 0.6}]},
    {"name": "Work", "length": 3.0, "next": "Idle"}
  ]})";

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() : animator(FromJson<AnimatorData>(kOperator)) {
        for (const char* name : {"EnableBundle", "DisableBundle", "Tick"})
            animator.SetEventHandler(name,
                                     [this, name] { calls.push_back(std::to_string(frame) + " " + name); });
    }
    // Frames of 1/4 s.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ++frame;
            animator.Update(0.25f);
        }
    }

    Animator animator;
    std::vector<std::string> calls;
    int frame = 0;
};

TEST_F(AnimatorTest, TriggerStartsTheClipAndEventsFireOnceAtTheirFrames) {
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    Frames(3);
    animator.SetTrigger("start");
    EXPECT_TRUE(animator.IsInState("Idle"));  // taken at the next Update
    Frames(1);                                // frame 4: Lift at 0.25
    EXPECT_TRUE(animator.IsInState("Lift"));
    EXPECT_FALSE(animator.IsTriggerSet("start"));
    Frames(6);  // frames 5..10: 0.5 .. 1.75
    EXPECT_TRUE(animator.IsInState("Lift"));
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.875f);
    Frames(1);  // frame 11 reaches 2.0: DisableBundle at 1.8, then back to idle
    EXPECT_TRUE(animator.IsInState("Idle"));
    Frames(8);
    EXPECT_EQ(calls, (std::vector<std::string>{"6 EnableBundle", "11 DisableBundle"}));
}

TEST_F(AnimatorTest, OneLargeFrameCallsEachEventOnceAndCarriesTheRestIntoTheNextState) {
    animator.SetTrigger("start");
    animator.Update(2.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"0 EnableBundle", "0 DisableBundle"}));
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_FLOAT_EQ(animator.StateTime(), 0.5f);

    // A looping clip calls its event on every pass a frame holds.
    Animator looping(FromJson<AnimatorData>(R"({"states": [{"name": "Spin", "length": 1.0, "loop": true,
        "events": [{"function": "Tick", "time": 0.5}]}]})"));
    int ticks = 0;
    looping.SetEventHandler("Tick", [&] { ++ticks; });
    looping.Update(3.2f);  // passes 0.5, 1.5, 2.5
    EXPECT_EQ(ticks, 3);
    EXPECT_NEAR(looping.StateTime(), 0.2f, 1e-5f);
    looping.Update(0.3f);
    EXPECT_EQ(ticks, 4);
    looping.Update(0.0f);
    EXPECT_EQ(ticks, 4);
}

TEST_F(AnimatorTest, SpeedScalesTheClipSoAMachineCycleLastsItsProcessingTime) {
    // A 3 s work clip made to last 6 s of processing: speed = clip length / processing.
    animator.SetSpeed(animator.ClipLength("Work") / 6.0f);
    animator.Play("Work");
    int framesInWork = 0;
    while (animator.IsInState("Work") && framesInWork < 100) {
        Frames(1);
        if (animator.IsInState("Work")) ++framesInWork;
    }
    EXPECT_EQ(framesInWork, 23);  // the 24th frame (6 s) ends the clip
}

TEST_F(AnimatorTest, TriggerWaitsUntilAStateUsesIt) {
    animator.Play("Work");
    animator.SetTrigger("start");
    Frames(4);
    EXPECT_TRUE(animator.IsInState("Work"));  // Work has no "start" transition
    EXPECT_TRUE(animator.IsTriggerSet("start"));
    Frames(8);  // Work ends at 3 s; Idle takes the waiting trigger on the same frame
    EXPECT_TRUE(animator.IsInState("Lift"));

    animator.Play("Idle");
    animator.SetTrigger("start");
    animator.ResetTrigger("start");
    Frames(2);
    EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimatorTest, AHandlerThatChangesTheStateEndsTheFrameThere) {
    animator.SetEventHandler("EnableBundle", [this] {
        calls.push_back("EnableBundle");
        animator.Play("Work");
    });
    animator.Play("Lift");
    animator.Update(1.9f);  // would also pass DisableBundle at 1.8
    EXPECT_EQ(calls, std::vector<std::string>{"EnableBundle"});
    EXPECT_TRUE(animator.IsInState("Work"));
    EXPECT_EQ(animator.StateTime(), 0.0f);
}

TEST(AnimatorData, FaultsNameTheStateAndValue) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"states": [{"name": "A", "next": "B"}]})", "next state \"B\" does not exist"},
        {R"({"states": [{"name": "A", "transitions": [{"trigger": "start", "to": "C"}]}]})",
         "unknown state \"C\""},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "used twice"},
        {R"({"states": [{"name": "A", "length": 2, "events": [{"function": "F", "time": 2.5}]}]})",
         "event \"F\" at 2.5 s lies outside the clip"},
        {R"({"states": [{"name": "A", "events": [{"function": "F", "time": 1.5, "normalized": true}]}]})",
         "outside the clip"},
        {R"({"states": [{"name": "A", "length": -1}]})", "length -1"},
        {R"({"defaultState": "Walk", "states": [{"name": "A"}]})", "default state \"Walk\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            Animator animator(FromJson<AnimatorData>(c.json));
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }

    LogCapture log;
    Animator animator(FromJson<AnimatorData>(kOperator));
    EXPECT_FALSE(animator.Play("Missing"));
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Missing\""));

    // An event nobody handles is reported once, not on every pass.
    log.Clear();
    animator.SetTrigger("start");
    animator.Update(2.5f);
    animator.SetTrigger("start");
    animator.Update(2.5f);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);  // EnableBundle and DisableBundle
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"EnableBundle\", which has no handler"));
}

}  // namespace
}  // namespace lw
