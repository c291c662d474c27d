// The world's own tap targets on the full game scene: taps and drags on the real machines and
// vehicles through the input router.
#include <gtest/gtest.h>

#include <string>

#include "content/FactoryBuilder.h"
#include "content/MillBuilder.h"
#include "content/WorldTapsBuilder.h"
#include "core/MachineDataTest.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"
#include "production/BobbinMachineManager.h"
#include "production/CottonFarmTrolleyWorker.h"
#include "production/CottonFarmTrollyWorkerHandler.h"
#include "production/LoomMachine.h"
#include "production/MillObjects.h"
#include "production/ProductionObjects.h"
#include "screens/ClickOnObject.h"
#include "screens/MachineView.h"
#include "screens/ScreenFixture.h"
#include "screens/VehiclePurchase.h"
#include "screens/WorldButtonManager.h"
#include "screens/WorldTapInput.h"

namespace lw::test {
namespace {

// ScreenFixture supplies the running scene and the input helpers. The accessors below dereference
// scene pointers without a check, so they may be used only once SetUp has booted the screens.
class WorldTapTargetsOfTheScene : public ::testing::Test, public ScreenFixture {
protected:
    void SetUp() override {
        BootScreens();
        Seconds(3.5f);  // past the camera's start-up glide
    }
    WorldButtonManager& World() { return *Objects().worldButtonManager; }
    MachineView& View() { return *World().machineView; }
    MillObjects& Mill() { return *FindMillObjects(Game()); }
    // Centres the camera on the object and returns where it is seen.
    Vec2 Look(const Node& node) {
        // The screen point is read only after 120 frames, which gives a camera move started by
        // Focus time to finish. The result holds for that camera position alone, so it has to be
        // taken again after anything pans the camera.
        CameraCtl().Focus(node.Position());
        Frames(120);
        return ScreenOf(node.Position());
    }
    ClickOnObject* TargetOf(const Node& node) {
        // Null means either that the node has no target or that its target is of another type, so
        // callers assert on the result before reading it.
        return dynamic_cast<ClickOnObject*>(Objects().worldTapInput->TargetOf(node));
    }
};

TEST_F(WorldTapTargetsOfTheScene, MachinesCarryTheirIdRecordAndScreenPlace) {
    // The ids count from one and subIndex from zero: "loom_3" is looms[2] and expects subIndex 2.
    // mainIndex separates the two kinds, 0 for the bobbin machine and 1 for looms. The loom_2 row
    // starts from a level model instead of the base place, yet expects the same kind of record and
    // the base place's parent as lookAtObject.
    const struct {
        Node* node;
        const char* id;
        Machines kind;
        int mainIndex;
        int subIndex;
        Node* lookAt;
    } cases[] = {
        {Mill().bobbinMachines[0]->machineObject->FindChild("Level1"), "bobbin_1", Machines::Boobin, 0, 0,
         Mill().bobbinMachines[0]->machineObject},
        {Mill().looms[0]->basePlace, "loom_1", Machines::Loom, 1, 0, Mill().looms[0]->basePlace->Parent()},
        {Mill().looms[1]->levels.Model(3), "loom_2", Machines::Loom, 1, 1,
         Mill().looms[1]->basePlace->Parent()},
        {Mill().looms[2]->basePlace, "loom_3", Machines::Loom, 1, 2, Mill().looms[2]->basePlace->Parent()},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.id);
        // The nodes come from lookups by name or level, so a failed lookup stops the test here
        // instead of crashing in the dereference below.
        ASSERT_NE(k.node, nullptr);
        ClickOnObject* t = TargetOf(*k.node);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->stringId, k.id);
        EXPECT_EQ(t->machines, k.kind);
        EXPECT_EQ(t->mainIndex, k.mainIndex);
        EXPECT_EQ(t->subIndex, k.subIndex);
        EXPECT_EQ(t->lookAtObject, k.lookAt);
    }
    EXPECT_NE(TargetOf(*Mill().bobbinMachines[0]->machineObject->FindChild("Level1"))->baseValidation,
              nullptr);

    // A second build adds nothing: every tappable node already has its target.
    const std::size_t count = Objects().tapTargets.size();
    BuildWorldTaps(Game());
    EXPECT_EQ(Objects().tapTargets.size(), count);
}

TEST_F(WorldTapTargetsOfTheScene, ADragOnAMachinePansAndATapOpensTheMachineScreen) {
    Node& machine = *Mill().bobbinMachines[0]->machineObject->FindChild("Level1");
    const Vec2 at = Look(machine);
    // Copied before the drag, so the comparison below is with the old value.
    const Vec2 range = CameraCtl().range;
    Drag(at, at + Vec2(200.0f, 0.0f));
    Frames(5);
    EXPECT_FALSE(View().IsScreenActive());
    EXPECT_NE(CameraCtl().range, range) << "the drag pans the camera";

    // The drag has moved the camera, so the earlier point may no longer lie on the machine.
    const Vec2 again = Look(machine);
    TapAt(again);
    Seconds(0.6f);
    EXPECT_TRUE(View().IsOpen());
    // An assertion, because the next line reads through this pointer.
    ASSERT_NE(World().currentCleaningMachine, nullptr);
    EXPECT_EQ(World().currentCleaningMachine->machineId, "bobbin_1");
    EXPECT_EQ(Ui().FindDescendantAs<Text>("MachineTitleText")->text, "BOBBIN 1 MACHINE");
    EXPECT_FLOAT_EQ(CameraCtl().zoomValue, 20.0f);
}

TEST_F(WorldTapTargetsOfTheScene, TappingASleepingFarmTrolleyWakesThemAndOpensNothing) {
    CottonFarmTrollyWorkerHandler& trollies = *FindProductionObjects(Game())->farmTrollyHandler;
    VehiclePurchase vehicles(Manager(), &trollies);
    // The income has to arrive before the purchase, as CanPurchaseFarmTrolly is asserted with this
    // balance.
    Game().gameplayView->AddIncome(IdleCurrency(100, 0));
    ASSERT_TRUE(vehicles.CanPurchaseFarmTrolly());
    vehicles.OnClickPurchaseFarmTrolly();
    // Runs one second at a time and stops as soon as the flag is set, for at most 200 seconds. The
    // assertion after the loop turns a timeout into a failure, so the tap is never tried on a
    // trolley that is awake.
    for (int i = 0; i < 200 && !trollies.isTrollySleeping; ++i) Seconds(1.0f);
    ASSERT_TRUE(trollies.isTrollySleeping);

    Node& body = *trollies.cottonFarmTrolleyWorkers[0]->trollyCollider;
    const Vec2 at = Look(body);
    TapAt(at);
    Frames(2);
    EXPECT_FALSE(trollies.cottonFarmTrolleyWorkers[0]->isSleeping);
    // The wake-up is also counted in the game data, once for the single tap.
    EXPECT_EQ(Data().farmForkliftAwakeCount, 1);
    EXPECT_EQ(Ui().OpenScreensTopFirst().size(), 1u) << "only the gameplay screen is open";
    EXPECT_FALSE(View().IsScreenActive());
    EXPECT_FLOAT_EQ(CameraCtl().zoomValue, 20.0f);
}

}  // namespace
}  // namespace lw::test
