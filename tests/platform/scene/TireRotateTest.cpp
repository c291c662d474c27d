#include "platform/scene/TireRotate.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "VecNear.h"
#include "platform/base/Runtime.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeTweens.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SpinTire.h"

namespace lw {
namespace {

class TireRotateTest : public ::testing::Test {
protected:
    void SetUp() override {
        front = scene.CreateNode("FrontWheel");
        back = scene.CreateNode("BackWheel");
        // Wheels lie on their side: their local X is the axle.
        front->SetLocalEulerAngles({0, 0, 90});
        back->SetLocalEulerAngles({0, 0, 90});
    }
    // Where the wheel's local up has turned to after a turn of `degrees` about its own X axis.
    static Vec3 UpAfter(Quat base, float degrees) {
        return base * glm::angleAxis(glm::radians(degrees), Vec3(1, 0, 0)) * Vec3(0, 1, 0);
    }

    Runtime runtime;
    Scene scene;
    Node* front = nullptr;
    Node* back = nullptr;
};

TEST_F(TireRotateTest, SpinsAboutItsOwnAxisOnlyWhileStarted) {
    const Quat base = front->LocalRotation();
    TireRotate tire(runtime.tweens, front);  // a full turn every 0.8 s
    runtime.Tick(0.3f);
    EXPECT_VEC_NEAR(front->Up(), UpAfter(base, 0));  // paused at once

    tire.StartRotate();
    EXPECT_TRUE(tire.IsRotating());
    runtime.Tick(0.2f);
    EXPECT_VEC_NEAR(front->Up(), UpAfter(base, 90));
    EXPECT_VEC_NEAR(front->Right(), base * Vec3(1, 0, 0));  // the axle stays put
    runtime.Tick(0.8f);                                     // one more full turn
    EXPECT_VEC_NEAR(front->Up(), UpAfter(base, 90));

    tire.StopRotate();
    runtime.Tick(0.2f);
    EXPECT_VEC_NEAR(front->Up(), UpAfter(base, 90));
    tire.StartRotate();
    runtime.Tick(0.4f);
    EXPECT_VEC_NEAR(front->Up(), UpAfter(base, 270));
}

TEST_F(TireRotateTest, SpinTireDrivesAListAndSkipsGaps) {
    const Quat base = back->LocalRotation();
    auto tweenCount = runtime.tweens.ActiveCount();
    {
        TireRotate frontTire(runtime.tweens, front, 0.4f);
        TireRotate backTire(runtime.tweens, back, 0.4f);
        const std::vector<TireRotate*> tires{&frontTire, nullptr, &backTire};
        SpinTire::StartRotate(tires);
        runtime.Tick(0.1f);
        EXPECT_VEC_NEAR(back->Up(), UpAfter(base, 90));
        SpinTire::StopRotate(tires);
        EXPECT_FALSE(frontTire.IsRotating());
        EXPECT_FALSE(backTire.IsRotating());
    }
    // Gone with their owners.
    runtime.Tick(0.1f);
    EXPECT_EQ(runtime.tweens.ActiveCount(), tweenCount);
}

}  // namespace
}  // namespace lw
