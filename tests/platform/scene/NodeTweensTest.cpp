/*
 * Runs tweens on scene nodes frame by frame and checks where the nodes stand between and at the
 * ends. The DO... calls register a tween with the runtime's tween set, and each Tick advances it
 * and writes to the node. The parent stands away from the origin, so mixing up world and local
 * space gives wrong numbers. Tweens are also killed by node and through the scene's destroy
 * notification.
 */
#include "platform/scene/NodeTweens.h"

#include <gtest/gtest.h>

#include "VecNear.h"
#include "platform/base/Runtime.h"
#include "platform/scene/Scene.h"

namespace lw {
namespace {

class NodeTweens : public ::testing::Test {
protected:
    void SetUp() override {
        parent = scene.CreateNode("Parent");
        parent->SetLocalPosition({100, 0, 0});
        node = scene.CreateNode("Node", parent);
    }
    void Frames(float seconds, int count = 1) {
        for (int i = 0; i < count; ++i) runtime.Tick(seconds);
    }
    // The node's forward direction at a yaw of `degrees`.
    static Vec3 ForwardAtYaw(float degrees) { return EulerToQuat({0, degrees, 0}) * Vec3(0, 0, -1); }

    Runtime runtime;
    Scene scene;
    Node* parent = nullptr;
    Node* node = nullptr;
};

TEST_F(NodeTweens, MovesInWorldOrLocalSpace) {
    // World x runs from 100 to 110, so half the time gives 105 and the end is local x 10. The
    // halfway value depends on the linear ease.
    DOMove(runtime.tweens, node, {110, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Frames(0.5f);
    EXPECT_VEC_NEAR(node->Position(), Vec3(105, 0, 0));
    Frames(0.5f);
    EXPECT_VEC_NEAR(node->LocalPosition(), Vec3(10, 0, 0));

    DOLocalMove(runtime.tweens, node, {0, 4, 0}, 1.0f).SetEase(Ease::Linear);
    // Four frames of 0.25 add up to exactly 1 in binary, so the tween ends on the last of them.
    Frames(0.25f, 4);
    EXPECT_VEC_NEAR(node->Position(), Vec3(100, 4, 0));
}

TEST_F(NodeTweens, SingleAxisMoveLeavesOtherAxesToOthers) {
    DOMoveY(runtime.tweens, node, 10.0f, 1.0f).SetEase(Ease::Linear);
    Frames(0.5f);
    // Other code changes x and z halfway while y is at 5. A tween that wrote the whole vector
    // would put x back to 100 and z to 0 in the next frame.
    node->SetPosition({50, node->Position().y, 7});
    Frames(0.5f);
    EXPECT_VEC_NEAR(node->Position(), Vec3(50, 10, 7));
}

TEST_F(NodeTweens, EulerRotationModes) {
    // Fast: from yaw 350 to yaw 10 goes through 0, not through 180.
    node->SetLocalEulerAngles({0, 350, 0});
    DOLocalRotate(runtime.tweens, node, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    Frames(0.5f);
    EXPECT_VEC_NEAR(node->Forward(), ForwardAtYaw(0.0f));
    Frames(0.5f);
    EXPECT_VEC_NEAR(node->Forward(), ForwardAtYaw(10.0f));

    // Beyond 360, relative and incremental: an endless spin of a quarter turn per 0.25 s.
    node->SetLocalEulerAngles({0, 0, 0});
    // The default mode takes the short way, for which 360 degrees is no turn at all. Incremental
    // loops continue from the last end: five frames reach 90, 180, 270, 360 and 450, which face
    // like the yaws listed below.
    DOLocalRotate(runtime.tweens, node, {0, 360, 0}, 1.0f, RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    const float expected[] = {90, 180, -90, 0, 90};
    for (float yaw : expected) {
        Frames(0.25f);
        EXPECT_VEC_NEAR(node->Forward(), ForwardAtYaw(yaw));
    }
}

TEST_F(NodeTweens, ScaleAndQuaternionRotationReachTheirEnds) {
    DOScale(runtime.tweens, node, 3.0f, 0.5f);
    DORotate(runtime.tweens, node, EulerToQuat({0, 90, 0}), 0.5f);
    // Six frames make 0.6 s, past the 0.5 s duration, so rounding in the sum of 0.1 steps cannot
    // leave the tweens just short of their ends.
    Frames(0.1f, 6);
    EXPECT_VEC_NEAR(node->LocalScale(), Vec3(3));
    EXPECT_VEC_NEAR(node->Forward(), ForwardAtYaw(90.0f));
}

TEST_F(NodeTweens, KilledByNodeAndOnDestroy) {
    DOMoveX(runtime.tweens, node, 200.0f, 1.0f);
    DOScale(runtime.tweens, node, 2.0f, 1.0f);
    EXPECT_TRUE(runtime.tweens.IsTweening(node));
    // Returns how many tweens were removed. The node stays where it is and does not jump to the
    // target x of 200.
    EXPECT_EQ(runtime.tweens.Kill(node), 2);
    const Vec3 before = node->Position();
    Frames(0.5f);
    EXPECT_VEC_NEAR(node->Position(), before);

    Subscription killOnDestroy = KillTweensOnDestroy(scene, runtime.tweens);
    DOMove(runtime.tweens, node, {0, 0, 0}, 1.0f);
    DOScale(runtime.tweens, parent, 2.0f, 1.0f);
    Frames(0.1f);
    // Destroy only marks the node. EndFrame deletes it and raises the notification that removes
    // its tween, so EndFrame has to run before the next Tick.
    scene.Destroy(node);
    scene.EndFrame();
    EXPECT_EQ(runtime.tweens.ActiveCount(), 1u);  // the parent's tween lives on
    Frames(0.1f, 10);                             // and nothing touches the deleted node
    EXPECT_VEC_NEAR(parent->LocalScale(), Vec3(2));
}

}  // namespace
}  // namespace lw
