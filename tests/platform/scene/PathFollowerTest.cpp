/*
 * Drives a PathFollower along short paths in fixed frames and checks when a leg ends, where the
 * mover then stands and what the owner is told. StartLeg sets the path, each Update advances the
 * distance by speed times frame time, and the follower either moves the node or reports the end to
 * its owner. RecordingOwner notes the frame number and the mover's position at each report.
 * Further tests cover loop mode, legs chained from the report, stopping and resuming, and edits to
 * a path in use.
 */
#include "platform/scene/PathFollower.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "VecNear.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SplinePath.h"

namespace lw {
namespace {

// Frames of 1/8 s: distances add up exactly in binary, so leg ends fall on known frames.
constexpr float kDt = 0.125f;

// Needs mover set before the first completion, since the callback reads its position. The
// recording is done before next runs, so it shows the state before the owner reacts.
struct RecordingOwner : IPathOwner {
    std::vector<int> completedAtFrame;
    std::vector<Vec3> moverAtCompletion;
    std::function<void()> next;  // what the owner does on completion
    int frame = 0;
    Node* mover = nullptr;
    void OnPathComplete() override {
        completedAtFrame.push_back(frame);
        moverAtCompletion.push_back(mover->Position());
        if (next) next();
    }
};

class PathFollowerTest : public ::testing::Test {
protected:
    void SetUp() override {
        mover = scene.CreateNode("Trolley");
        // Away from the road, so a test can tell a mover that was left alone from one placed at
        // the start of a path.
        mover->SetPosition({50, 0, 50});
        owner.mover = mover;
        road.SetControlPoints({{0, 0, 0}, {9.1f, 0, 0}}, false);  // a leg end between two frames
    }
    void Frames(PathFollower& follower, int count) {
        for (int i = 0; i < count; ++i) {
            // Counted before Update, so a completion in the very first frame is recorded as frame
            // 1.
            ++owner.frame;
            follower.Update(kDt);
        }
    }

    Scene scene;
    Node* mover = nullptr;
    RecordingOwner owner;
    SplinePath road{"road"};
};

struct KindCase {
    PathFollowerKind kind;
    float speed;
    int endFrame;  // first frame whose distance reaches the leg end of a 9.1 long path
};

TEST_F(PathFollowerTest, EachKindEndsItsLegOnTheFrameItsSpeedAndLegEndGive) {
    // The end frame is the first n with n * speed / 8 at or past the leg end. At speed 3 a frame
    // covers 0.375: 24 frames give 9.0, short of 9.1, and 25 give 9.375. The trolley's leg ends 1
    // before the path does, so 32 frames give 8.0, short of 8.1, and the 33rd ends it.
    const KindCase cases[] = {
        {PathFollowerKind::FarmTrolley, 2, 33},          // ends at 8.1: 33 * 0.25 = 8.25
        {PathFollowerKind::CottonStorageWorker, 2, 37},  // 37 * 0.25 = 9.25
        {PathFollowerKind::BobbinStorageWorker, 5, 15},  // 15 * 0.625 = 9.375
        {PathFollowerKind::LoomWorker, 5, 15},
        {PathFollowerKind::WhiteClothWorker, 3, 25},
        {PathFollowerKind::PackagingWorker, 3, 25},
        {PathFollowerKind::Truck, 3, 25},  // 25 * 0.375
        {PathFollowerKind::VIPCar, 3, 25},
        {PathFollowerKind::VIPInvestor, 3, 25},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind));
        // Clears the recordings and sets the frame count back to 0 for the next kind. It also
        // clears mover, which therefore has to be set again.
        owner = RecordingOwner{};
        owner.mover = mover;
        PathFollower follower(c.kind, mover, &owner);
        EXPECT_EQ(follower.Speed(), c.speed);
        follower.StartLeg(&road);
        // Stops one frame before the end, where the mover is still moving and nothing has been
        // reported.
        Frames(follower, c.endFrame - 1);
        EXPECT_TRUE(owner.completedAtFrame.empty());
        const float lastDistance = c.speed * kDt * static_cast<float>(c.endFrame - 1);
        EXPECT_VEC_NEAR(mover->Position(), Vec3(lastDistance, 0, 0));
        EXPECT_VEC_NEAR(mover->Forward(), Vec3(1, 0, 0));

        // Ten further frames cover the end frame and those after it. A single report shows that
        // the follower stops itself on completion.
        Frames(follower, 10);
        ASSERT_EQ(owner.completedAtFrame, std::vector<int>{c.endFrame});
        // Not moved onto the end in the last frame.
        EXPECT_VEC_NEAR(owner.moverAtCompletion[0], Vec3(lastDistance, 0, 0));
        EXPECT_TRUE(follower.IsStopped());
    }
}

TEST_F(PathFollowerTest, LegShorterThanOneFrameEndsAtOnceWithoutMoving) {
    SplinePath step;
    step.SetControlPoints({{0, 0, 0}, {0.1f, 0, 0}}, false);
    PathFollower follower(PathFollowerKind::LoomWorker, mover, &owner);
    // Starting a leg does not place the mover on the path. The first frame covers 0.625, more than
    // the whole 0.1, so the leg completes before any move and the mover stays at (50, 0, 50).
    follower.StartLeg(&step);
    Frames(follower, 1);
    EXPECT_EQ(owner.completedAtFrame, std::vector<int>{1});
    EXPECT_VEC_NEAR(mover->Position(), Vec3(50, 0, 50));
}

TEST_F(PathFollowerTest, LoopModeNeverStopsAndCallsTheOwnerEveryFramePastTheEnd) {
    PathFollower follower(PathFollowerKind::Truck, mover, &owner);
    follower.SetEndMode(PathEndMode::Loop);
    follower.StartLeg(&road);
    Frames(follower, 27);
    // The distance stays at or past the leg end after frame 25, so the owner is called again in
    // each frame. An owner used with this mode has to cope with repeated calls.
    EXPECT_EQ(owner.completedAtFrame, (std::vector<int>{25, 26, 27}));
    EXPECT_FALSE(follower.IsStopped());
}

TEST_F(PathFollowerTest, OwnerChainsTheNextLegFromTheCompletion) {
    SplinePath back;
    back.SetControlPoints({{9.1f, 0, 0}, {9.1f, 0, 9.1f}}, false);
    PathFollower follower(PathFollowerKind::Truck, mover, &owner);
    // Runs inside Update and starts the next leg from there, so Update must not overwrite the new
    // leg's state after the call. The path check keeps the end of the second leg from starting it
    // again.
    owner.next = [&] {
        if (follower.Path() == &road) follower.StartLeg(&back);
    };
    follower.StartLeg(&road);
    Frames(follower, 26);
    EXPECT_EQ(owner.completedAtFrame, std::vector<int>{25});
    EXPECT_EQ(follower.Path(), &back);
    // Frame 25 overshot the road by 0.275, and that rest is dropped. The new leg begins at 0, and
    // frame 26 alone brings it to one frame of time and a distance of 0.375.
    EXPECT_FLOAT_EQ(follower.Time(), kDt);
    EXPECT_VEC_NEAR(mover->Position(), Vec3(9.1f, 0, 0.375f));
    EXPECT_VEC_NEAR(mover->Forward(), Vec3(0, 0, 1));
    Frames(follower, 30);
    // The second leg is 9.1 long too and takes another 25 frames.
    EXPECT_EQ(owner.completedAtFrame, (std::vector<int>{25, 50}));
}

TEST_F(PathFollowerTest, StopResumeStartAtDistanceAndNoPath) {
    PathFollower follower(PathFollowerKind::LoomWorker, mover, &owner);
    Frames(follower, 5);  // never started: stopped, no path
    follower.Stop(false);
    Frames(follower, 5);  // no path: never moves, never completes
    EXPECT_VEC_NEAR(mover->Position(), Vec3(50, 0, 50));

    follower.StartLeg(&road);
    // Has to come after StartLeg, which begins the leg at distance 0. One frame at speed 5 then
    // adds 0.625.
    follower.SetDistanceTravelled(5.0f);
    Frames(follower, 1);
    EXPECT_VEC_NEAR(mover->Position(), Vec3(5.625f, 0, 0));
    follower.Stop(true);
    Frames(follower, 4);
    EXPECT_FLOAT_EQ(follower.DistanceTravelled(), 5.625f);
    // Resuming goes on from the kept distance: 5.625 + 2 * 0.625 = 6.875.
    follower.Stop(false);
    Frames(follower, 2);
    EXPECT_VEC_NEAR(mover->Position(), Vec3(6.875f, 0, 0));
    EXPECT_TRUE(owner.completedAtFrame.empty());

    follower.Reset();
    EXPECT_TRUE(follower.IsStopped());
    EXPECT_EQ(follower.DistanceTravelled(), 0.0f);
    EXPECT_EQ(follower.Time(), 0.0f);
}

// Expected distance right after the edit, and the mover's x one frame later, for one end mode.
struct EditCase {
    PathEndMode mode;
    float distanceAfterEdit;
    float xNextFrame;
};

TEST_F(PathFollowerTest, AnEditedPathKeepsTheMoverWhereItIs) {
    // The mover stands at x = 7 of a 10 long road; the road is then lengthened to 20.
    const EditCase cases[] = {
        {PathEndMode::Stop, 7.0f, 7.375f},
        {PathEndMode::Back, 13.0f, 6.625f},  // still 7 from the start, travelling towards it
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode));
        // Declared before the follower and so destroyed after it, which keeps the path alive for
        // as long as the follower refers to it.
        SplinePath edited;
        edited.SetControlPoints({{0, 0, 0}, {10, 0, 0}}, false);
        PathFollower follower(PathFollowerKind::Truck, mover, &owner);
        follower.SetEndMode(c.mode);
        follower.StartLeg(&edited);
        // One frame adds 0.375. Stop mode gets to 7 directly. Back mode measures from the far end,
        // so it gets to 3, which is 10 - 3 = 7.
        follower.SetDistanceTravelled(c.mode == PathEndMode::Back ? 2.625f : 6.625f);
        Frames(follower, 1);
        ASSERT_NEAR(mover->Position().x, 7.0f, 1e-3f);

        // The distance is corrected during this call, before the next Update. In Back mode x = 7
        // on a 20 long road means a distance of 20 - 7 = 13, and the next frame gives 20 - 13.375
        // = 6.625.
        edited.SetControlPoint(1, {20, 0, 0});
        EXPECT_NEAR(follower.DistanceTravelled(), c.distanceAfterEdit, 1e-3f);
        Frames(follower, 1);
        EXPECT_NEAR(mover->Position().x, c.xNextFrame, 1e-3f);
    }

    // Edits of a path the follower has left do not reach it.
    SplinePath old;
    old.SetControlPoints({{0, 0, 0}, {10, 0, 0}}, false);
    PathFollower follower(PathFollowerKind::Truck, mover, &owner);
    follower.StartLeg(&old);
    follower.StartLeg(&road);
    follower.SetDistanceTravelled(1.0f);
    // Moving the start of the old path would shift the distance if the follower still listened to
    // it. StartLeg with another path has to end that link.
    old.SetControlPoint(0, {-30, 0, 0});
    EXPECT_EQ(follower.DistanceTravelled(), 1.0f);
}

}  // namespace
}  // namespace lw
