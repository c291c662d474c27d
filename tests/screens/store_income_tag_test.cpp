// The waiting store income over each machine: its amount on a tag that follows the cash stack,
// a tap on the tag collects exactly that amount, a drag from it pans instead, and a machine whose
// manager is unlocked collects its own.
#include <gtest/gtest.h>

#include "content/ManagersBuilder.h"
#include "content/MillBuilder.h"
#include "core/MachineDataTest.h"
#include "managers/MachineWorkerManager.h"
#include "managers/ManagerHandler.h"
#include "managers/ManagerObjects.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "production/BobbinMachineManager.h"
#include "production/MillObjects.h"
#include "screens/ScreenFixture.h"
#include "screens/StoreIncomeTag.h"

namespace lw::test {
namespace {

class StoreIncome : public ::testing::Test, public ScreenFixture {
protected:
    void SetUp() override {
        BootScreens();
        Seconds(3.5f);  // the camera's glide to its start view
    }
    MachineIncome& Bobbin() { return FindMillObjects(Game())->bobbinMachines[0]->income; }
    MachineDataTest& Record() { return *Data().FindMachine("bobbin_1"); }
    // One finished cycle of the first bobbin machine, then a frame for the tag to follow.
    void Earn(const IdleCurrency& waiting) {
        Record().storeIncome = waiting;
        Bobbin().UpdateIncome();
        Frames(2);
    }
};

TEST_F(StoreIncome, TheTagShowsTheAmountAndATapOnItCollectsIt) {
    SetMoney(IdleCurrency(100));
    Earn(IdleCurrency(5000));
    const IdleCurrency waiting = Record().storeIncome;
    ASSERT_GT(waiting, IdleCurrency(5000));
    auto& tag = Named<StoreIncomeTag>("StoreIncomeTag_bobbin_1");
    ASSERT_TRUE(tag.IsActiveInHierarchy());
    EXPECT_EQ(tag.amount->text, waiting.ToStringInCurrency());
    Ui().Layout();
    const Rect r = tag.ScreenRect();
    EXPECT_GE(r.width, 90.0f * Ui().ScaleFactor()) << "a finger-sized target";
    // It stands over its stack, inside the window.
    const Vec2 stack = ScreenOf(Bobbin().cashCanvasObj->Position());
    EXPECT_NEAR(r.Center().x, stack.x, 4.0f);
    EXPECT_LT(r.Bottom(), stack.y);
    EXPECT_GT(r.Bottom(), stack.y - 2.0f * r.height);
    const Vec2 window = Ui().ScreenSize();
    EXPECT_TRUE(r.Left() >= 0.0f && r.Top() >= 0.0f && r.Right() <= window.x && r.Bottom() <= window.y)
        << r.x << ", " << r.y;

    TapAt(r.Center());
    Frames(2);
    EXPECT_NEAR(Money().RealValue(), 100.0 + waiting.RealValue(), 1e-9);
    EXPECT_EQ(Record().storeIncome.Sign(), 0);
    EXPECT_FALSE(Bobbin().cashCanvasObj->IsActive());
    EXPECT_FALSE(tag.IsActiveInHierarchy());
}

TEST_F(StoreIncome, ADragFromTheTagPansTheCameraAndCollectsNothing) {
    Earn(IdleCurrency(700));
    const IdleCurrency money = Money();
    const Vec2 from = CentreOf("StoreIncomeTag_bobbin_1");
    const Vec2 range = CameraCtl().range;
    Drag(from, from + Vec2(160.0f, 60.0f));
    Frames(2);
    EXPECT_EQ(Money(), money);
    EXPECT_GT(Record().storeIncome, IdleCurrency(0, 0));
    EXPECT_GT(glm::distance(CameraCtl().range, range), 0.1f);
}

TEST_F(StoreIncome, AMachineWithAnUnlockedManagerCollectsItsOwn) {
    ManagerHandler& handler = *FindManagerObjects(Game())->managerHandler;
    MachineWorkerManager* manager = handler.FindMachineWorkerManager(Record().managerSubType);
    ASSERT_NE(manager, nullptr);
    SetMoney(IdleCurrency(0));
    manager->managerCommanData.isUnlock = true;
    Earn(IdleCurrency(0));
    EXPECT_EQ(Record().storeIncome.Sign(), 0);
    EXPECT_NEAR(Money().RealValue(), Bobbin().CyclePay().RealValue(), 1e-9);
    EXPECT_FALSE(Bobbin().cashCanvasObj->IsActive());
    EXPECT_EQ(Data().bobbin_1_cashCollectCount, 0) << "only taps count";
}

}  // namespace
}  // namespace lw::test
