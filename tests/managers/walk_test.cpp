#include <gtest/gtest.h>

#include <cmath>

#include "managers/ManagerFixture.h"
#include "platform/scene/Node.h"

namespace lw {
namespace {

class ManagerWalkLoop : public test::ManagerFixture {
protected:
    void SetUp() override { Boot(); }
};

float Yaw(const Node& n) {
    const float y = std::fmod(n.EulerAngles().y + 360.0f, 360.0f);
    return y;
}

// Walk 2 s, turn 1 s, wait 3 s, turn 1 s, walk back 2 s, turn 1 s, wait 3 s, turn 1 s: 14 s a round.
TEST_F(ManagerWalkLoop, WalksToAndFroBetweenItsTargets) {
    MachineWorkerManager& nora = Machine("Nora");
    ManagerWalk& walk = *nora.managerWalk;
    Node* figure = nora.Figure();
    const Vec3 start = walk.startTarget->Position();
    const Vec3 end = walk.endTarget->Position();
    nora.ShowFigureWalking();
    EXPECT_EQ(walk.GetAnimator().CurrentStateName(), "Walk");

    const Vec3 mid = (start + end) * 0.5f;
    const struct {
        float at;  // seconds since the start, away from the turns
        Vec3 where;
        float yaw;
        const char* state;
    } checkpoints[] = {
        {1.0f, mid, 90.0f, "Walk"},  {4.5f, end, 180.0f, "Idle"},    {6.9f, end, 270.0f, "Idle"},
        {8.0f, mid, 270.0f, "Walk"}, {11.5f, start, 180.0f, "Idle"}, {13.95f, start, 90.0f, "Idle"},
        {15.0f, mid, 90.0f, "Walk"},
    };
    float now = 0.0f;
    for (const auto& c : checkpoints) {
        SCOPED_TRACE(c.at);
        f.Seconds(c.at - now);
        now = c.at;
        const Vec3 p = figure->Position();
        EXPECT_NEAR(p.x, c.where.x, 0.1f);
        EXPECT_NEAR(p.z, c.where.z, 0.1f);
        EXPECT_NEAR(Yaw(*figure), c.yaw, 1.0f);
        EXPECT_EQ(walk.GetAnimator().CurrentStateName(), c.state);
    }
}

}  // namespace
}  // namespace lw
