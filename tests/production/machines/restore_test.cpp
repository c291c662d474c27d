/*
 * Saves a mill in a known state, starts it again and checks that the stations and workers match
 * the saved values. Tests write into the game data or the machine records and then call
 * RestartMill, which takes them through a save and a load. Checks made straight after it see the
 * restored state, and those after a wait see what the load set in motion. The last two tests cover
 * a new game after a prestige and the link between the factory's cotton worker and the bobbin
 * machines.
 */
#include <gtest/gtest.h>

#include "production/CottonStorageWorker.h"
#include "production/ProductionObjects.h"
#include "production/machines/MillFixture.h"

namespace lw::test {
namespace {

class MillRestoreTest : public ::testing::Test, public MillFixture {
protected:
    void SetUp() override { BootMill(); }
};

// Gives the stations different counts, levels and capacities, so a value restored into the wrong
// place shows up. Both the count and the filled slots are compared, because the two are kept
// separately.
TEST_F(MillRestoreTest, EveryStationComesBackFromTheSavedGame) {
    GameData& d = Data();
    d.bobbineMachineInputStorageCount = 2;
    d.bobbineMachineOutputStorageCount = 3;
    d.bobbineMachineIndex = 3;
    d.bobbineWorkerCapacity = 2;
    d.loomStorageCount = 5;
    d.loomWorkerTrollyCapacity = 3;
    d.loomWorkerCount = 2;
    d.loomMachineUnlock_1 = d.loomMachineUnlock_2 = true;
    d.loomMachineInputStorage = 1;
    d.loomMachineOutputStorage = 2;
    d.loomMachineIndex = 2;
    d.loomMachine_2_OutputStorage = 1;
    // Loom 3 is not bought, but its base place must still be shown after the load.
    d.isLoomMachine_3_ShowBasePlan = true;
    d.whiteClothStorage = 4;
    d.whiteClothWorkerOrignalSpeed = 2.6f;
    d.whiteClothWorkerTrollyCapacity = 3;
    Record("bobbin_1").storeIncome = IdleCurrency(55);
    RestartMill();

    EXPECT_EQ(Bobbin().ShownLevel(), 3);
    EXPECT_EQ(Bobbin().InputSlots().Count(), 2);
    EXPECT_EQ(Bobbin().currentStorage, 3);
    EXPECT_EQ(Bobbin().OutputSlots().Count(), 3);
    EXPECT_TRUE(Bobbin().isMachineWorking) << "the input operator checked its stock";
    EXPECT_FALSE(Bobbin(2).isUnlocked);
    EXPECT_FALSE(Bobbin(2).machineObject->IsActive());
    // Loading must neither lose the income waiting in the machine nor pay it a second time.
    EXPECT_EQ(Record("bobbin_1").storeIncome, IdleCurrency(55));

    EXPECT_EQ(Forklift().trollyCurrentCapacity, 2);
    // This speed was not changed above, so it is compared with the value in the data. The cloth
    // worker further down gets a changed speed of 2.6.
    EXPECT_FLOAT_EQ(Forklift().Rig().Follower().Speed(), Data().bobbineWorkerOrignalSpeed);
    EXPECT_TRUE(Forklift().isWorkerWorking);
    EXPECT_EQ(Forklift().currentStorage, 5);
    EXPECT_EQ(Forklift().StoreSlots().Count(), 5);

    EXPECT_EQ(Loom(1).ShownLevel(), 2);
    EXPECT_EQ(Loom(1).InputSlots().Count(), 1);
    EXPECT_EQ(Loom(1).currentStorage, 2);
    EXPECT_EQ(Loom(1).OutputSlots().Count(), 2);
    // No level was saved for loom 2, so it comes back at level 1.
    EXPECT_EQ(Loom(2).ShownLevel(), 1);
    EXPECT_TRUE(Loom(2).isUnlock);
    EXPECT_FALSE(Loom(3).isUnlock);
    EXPECT_TRUE(Loom(3).basePlace->IsActive());
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(LoomWorkerNo(i).trollyCurrentCapacity, 3);
        EXPECT_FLOAT_EQ(LoomWorkerNo(i).Rig().Follower().Speed(), Data().loomWorkerOrignalSpeed);
        EXPECT_TRUE(LoomWorkerNo(i).Rig().Body()->IsActive());
    }

    EXPECT_EQ(Warehouse().currentStorage, 4);
    EXPECT_EQ(Warehouse().Slots().Count(), 4);
    EXPECT_FLOAT_EQ(ClothWorker().Rig().Follower().Speed(), 2.6f);
    EXPECT_EQ(ClothWorker().trollyCapacity, 3);
}

// The second machine has its own saved fields and appears because its purchase flag is set. It
// starts working on load, and within a second it takes one of its 2 bundles, which also lowers the
// saved count to 1.
TEST_F(MillRestoreTest, SecondBobbinMachineComesBackOnlyOnceBought) {
    Data().bobbineMachineUnlock_2 = true;
    Data().bobbineMachine_2_InputStorageCount = 2;
    Data().bobbineMachine_2_Index = 2;
    RestartMill();
    BobbinMachineManager& m = Bobbin(2);
    EXPECT_TRUE(m.isUnlocked);
    EXPECT_TRUE(m.machineObject->IsActive());
    EXPECT_EQ(m.ShownLevel(), 2);
    EXPECT_EQ(m.InputSlots().Count(), 2);
    EXPECT_TRUE(m.isMachineWorking);
    Seconds(1.0f);
    EXPECT_EQ(Data().bobbineMachine_2_InputStorageCount, 1);
}

// The waits of 0.3 s fall on both sides of the half second: nothing is raised at 0.3 s, and the
// sleep has been raised by 0.6 s. A worker saved awake raises nothing and starts its countdown
// instead.
TEST_F(MillRestoreTest, PackagingWorkerSavedAsleepRaisesItsSleepHalfASecondAfterTheLoad) {
    std::vector<Node*> sleepers;
    Subscription s = ActionEvents::OnWorkerSleep.Subscribe([&](Node* n) { sleepers.push_back(n); });
    for (const bool awake : {false, true}) {
        // Drops the event of the previous round, so each size check covers one restart.
        sleepers.clear();
        Data().isPackagingWorkerStartSleepCountDownFirstTime = true;
        Data().isPackagingWorkerAwake = awake;
        RestartMill();
        EXPECT_EQ(Packer().isAwake(), awake);
        EXPECT_EQ(Packer().IsCountingDown(), awake);
        Seconds(0.3f);
        EXPECT_TRUE(sleepers.empty());
        Seconds(0.3f);
        EXPECT_EQ(sleepers.size(), awake ? 0u : 1u) << "saved awake: " << awake;
    }
    // Before its first countdown the worker is left alone by the load.
    Data().isPackagingWorkerStartSleepCountDownFirstTime = false;
    // The last round left the worker saved as awake, so the missing countdown comes from the flag
    // cleared above.
    RestartMill();
    EXPECT_FALSE(Packer().IsCountingDown());
}

// With no saved game and a prestige index of 1, the boot makes a new game in which the packaging
// worker is awake and counting down from the start.
TEST_F(MillRestoreTest, NewGameAfterPrestigeStartsThePackagingWorkerAwake) {
    // The running mill is dropped before the key is deleted, so it cannot write the game back
    // afterwards.
    host.reset();  // no save: the store keeps no readable game
    data.DeleteKey("gameData");
    data.SetInt("PRESTIGE_INDEX", 1);
    BootMill();
    ASSERT_TRUE(Db().LoadedNewGame());
    EXPECT_TRUE(Packer().isAwake());
    EXPECT_TRUE(Data().isPackagingWorkerAwake);
    EXPECT_TRUE(Packer().IsCountingDown());
    EXPECT_EQ(Forklift().trollyCurrentCapacity, Data().bobbineWorkerCapacity);
}

TEST_F(MillRestoreTest, FactoryCottonStorageWorkerFeedsTheFirstMachine) {
    ProductionObjects* factory = FindProductionObjects(Game());
    ASSERT_NE(factory, nullptr);
    // The factory holds a plain pointer to the handler that the mill owns, so both sides work on
    // the same machines.
    EXPECT_EQ(factory->hooks.bobbinMachines, Mill().bobbinMachineHandler.get());
    EXPECT_EQ(Mill().bobbinMachineHandler->GetIdleMachine(), &Bobbin());
    CottonStorageWorker& w = *factory->cottonStorageWorker;
    EXPECT_EQ(Bobbin().GetPath("Move_Storage_Machine"), w.storage_to_machine_path);
    EXPECT_EQ(Bobbin().GetPath("Move_Machine_Storage"), w.machine_to_storage_path);
    EXPECT_EQ(Bobbin().GetPath("Move_Machine_Destination"), w.machine_to_destination_path);
    // An unknown name is not an error but gives the path from the rest point to the storage.
    EXPECT_EQ(Bobbin().GetPath("anything else"), w.destionation_to_storage_path);
    // The second machine answers the same name with a path of its own.
    EXPECT_EQ(Bobbin(2).GetPath("Move_Storage_Machine"), w.storage_to_machine2_path);
}

}  // namespace
}  // namespace lw::test
