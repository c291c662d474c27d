/*
 * Checks how looms are chosen, fed, run and restored on a freshly booted mill. A loom worker
 * carries bobbins from the store to a loom's input, a bought loom turns each one into a cloth and
 * adds the pay to its record, and the cloth moves on through the cloth worker to the warehouse.
 * The two choice tests set counts and call the choosers without letting time pass, while the
 * delivery, weaving and restart tests play the mill forward.
 */
#include <gtest/gtest.h>

#include "production/machines/MillFixture.h"

namespace lw::test {
namespace {

class LoomTest : public ::testing::Test, public MillFixture {
protected:
    void SetUp() override { BootMill(); }
    // Writes the counts directly instead of calling SetInputStorage, so a row can set up any
    // combination, whatever the previous row left behind.
    void Inputs(int l1, int l2, int l3) {
        Loom(1).inputStorageCount = l1;
        Loom(2).inputStorageCount = l2;
        Loom(3).inputStorageCount = l3;
    }
};

TEST_F(LoomTest, FeedChoiceFollowsInputCountsAndPurchases) {
    struct Case {
        bool loom2, loom3;
        int l1, l2, l3;
        int expected;
    };
    const Case cases[] = {
        {false, false, 3, 0, 0, 1},  // only loom 1 bought
        {true, true, 2, 2, 2, 3},    // equal counts: the later loom
        {true, true, 1, 2, 2, 1},    // the smallest
        {true, true, 0, 0, 0, 1},    // an empty loom 1 first
        {true, true, 2, 0, 1, 2},    // then an empty loom 2
        {true, true, 2, 1, 0, 3},    // then an empty, bought loom 3
        {true, false, 2, 2, 0, 2},   // loom 3 not bought takes no part
        {true, true, 3, 1, 2, 2},
    };
    for (const Case& c : cases) {
        Data().loomMachineUnlock_2 = c.loom2;
        Data().loomMachineUnlock_3 = c.loom3;
        Inputs(c.l1, c.l2, c.l3);
        LoomMachine* chosen = Looms().GetIdleMachineForSetInput();
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->LoomNumber(), c.expected) << c.loom2 << c.loom3 << " " << c.l1 << c.l2 << c.l3;
        // The choice is also kept in loomMachine, and the call refreshes the loom 3 flag from the
        // saved purchases.
        EXPECT_EQ(Looms().loomMachine, chosen);
        EXPECT_EQ(Looms().isLoomMachine_3_Unlock, c.loom3);
    }
    // A loom over its slot count keeps the previous choice.
    Data().loomMachineUnlock_2 = true;
    Data().loomMachineUnlock_3 = false;
    Inputs(1, 2, 0);
    ASSERT_EQ(Looms().GetIdleMachineForSetInput()->LoomNumber(), 1);
    Data().loomMachineUnlock_2 = false;
    Inputs(Loom(1).inputStorageCapacity + 1, 0, 0);
    // Loom 2 is not bought here, so it could not win the choice. Getting it back shows that the
    // earlier value was left alone.
    Looms().loomMachine = &Loom(2);
    EXPECT_EQ(Looms().GetIdleMachineForSetInput(), &Loom(2));
}

// A single highest count wins, but ties follow no simple rule: 3, 1, 3 gives loom 3, while 1, 2, 2
// gives loom 2. Three equal counts give loom 2 at zero and loom 1 at one. Even with nothing to
// collect a loom is returned, not null.
TEST_F(LoomTest, EmptyChoiceFollowsTheFixedComparisonOrder) {
    struct Case {
        int c1, c2, c3;
        int expected;
    };
    for (const Case c :
         {Case{0, 0, 0, 2}, Case{3, 1, 3, 3}, Case{3, 1, 2, 1}, Case{1, 1, 0, 2}, Case{1, 1, 1, 1},
          Case{0, 0, 1, 3}, Case{0, 2, 1, 2}, Case{1, 2, 2, 2}, Case{0, 1, 2, 3}}) {
        SetLoomOutput(1, c.c1);
        SetLoomOutput(2, c.c2);
        SetLoomOutput(3, c.c3);
        EXPECT_EQ(Looms().GetMachineFromOutPut()->LoomNumber(), c.expected) << c.c1 << c.c2 << c.c3;
    }
}

TEST_F(LoomTest, WorkerWithCapacityOneMakesThreeDeliveriesPerTrip) {
    LoomWorker& w = LoomWorkerNo(1);
    ASSERT_EQ(w.trollyCurrentCapacity, 1);
    FillBobbinStore(10);
    w.CheckStock();
    ASSERT_TRUE(w.isWorkerWorking);
    ASSERT_EQ(w.workerAt, WorkerAt::goingToStorage);
    // Back at rest after the third delivery, though bobbins and room remain.
    bool left = false;
    const float took = RunUntil(
        [&] {
            left = left || w.workerAt != WorkerAt::goingToStorage;
            return left && w.workerAt == WorkerAt::AtDestination;
        },
        180.0f);
    ASSERT_GT(took, 0.0f);
    EXPECT_EQ(Loom(1).inputStorageCount, 3);
    // The live count, the saved count and the shown slots must agree after every delivery.
    EXPECT_EQ(Data().loomMachineInputStorage, 3);
    EXPECT_EQ(Loom(1).InputSlots().Count(), 3);
    EXPECT_EQ(Forklift().currentStorage, 7);
    EXPECT_EQ(w.count, 0);
    // The next trip fills the last slot and stops there: loom 1 is not bought, so nothing weaves.
    Seconds(120.0f);
    EXPECT_EQ(Loom(1).inputStorageCount, Loom(1).inputStorageCapacity);
    // This trip ends because the loom is full, not because three deliveries were made, so the
    // worker rests while bobbins remain in the store.
    EXPECT_EQ(Forklift().currentStorage, 10 - Loom(1).inputStorageCapacity);
    EXPECT_FALSE(w.isWorkerWorking);
    EXPECT_EQ(w.workerAt, WorkerAt::AtDestination);
}

TEST_F(LoomTest, FourthBobbinInUnboughtLoomOneStartsThePurchaseTutorialPastIndexTwenty) {
    for (const int index : {20, 21}) {
        Db().tutorialProgress.tutorialIndex = index;
        // Both passes share one mill, so the counter and the inputs start from zero each time.
        tutorial.loomPurchaseStarts = 0;
        Inputs(0, 0, 0);
        // One call more than the fourth that triggers the step, to show that it starts once and
        // not again with the fifth.
        for (int i = 0; i < 5; ++i) Loom(1).SetInputStorage();
        EXPECT_EQ(tutorial.loomPurchaseStarts, index > 20 ? 1 : 0) << "index " << index;
    }
}

TEST_F(LoomTest, BoughtLoomWeavesOneClothPerBobbinAndPaysIntoStoreIncome) {
    BuyLoom(1);
    ASSERT_EQ(Loom(1).ShownLevel(), 1);
    const MachineDataTest& record = Record("loom_1");
    // Income is a rate per minute and processing is in seconds, hence the division by 60; this is
    // the pay for one cloth.
    const IdleCurrency pay = record.income * record.processing / 60;
    const float processing = static_cast<float>(record.processing);
    EXPECT_NEAR(Loom(1).ModelAnimator(1).ClipLength("Weave"), 6.19f, 1e-5f);

    Loom(1).SetInputStorage();
    Loom(1).SetInputStorage();
    Loom(1).CheckStock();
    EXPECT_TRUE(Loom(1).isWorking);
    Seconds(1.0f);
    // The first bobbin has been taken into the loom, and the second waits for the next cycle.
    EXPECT_EQ(Loom(1).inputStorageCount, 1);
    Seconds(2.0f);
    // The clip is stretched to last the processing time: if that were 20 s, the speed would be
    // 6.19 / 20, about 0.31.
    EXPECT_NEAR(Loom(1).ModelAnimator(1).Speed(), 6.19f / processing, 1e-5f);
    // Two cycles, each about processing + 5.6 s of clips and waits.
    Seconds(2.0f * (processing + 8.0f));
    // A finished cloth may be at the loom, with the cloth worker or in the warehouse, so the sum
    // is checked, whatever the carrying has reached.
    const int cloth = Loom(1).currentStorage + ClothWorker().currentStorage + Warehouse().currentStorage;
    EXPECT_EQ(cloth, 2);
    EXPECT_EQ(Loom(1).inputStorageCount, 0);
    EXPECT_EQ(record.storeIncome, pay + pay);
    EXPECT_FALSE(Loom(1).isWorking);
}

TEST_F(LoomTest, LevelThreeLoomIsRestoredWithItsModelAndStillWeaves) {
    // The state is written to the save data first, because the restart rebuilds the looms from it.
    Data().loomMachineUnlock_1 = true;
    Data().loomMachineIndex = 3;
    Data().loomMachineInputStorage = 2;
    Data().loomMachineOutputStorage = 1;
    RestartMill();
    EXPECT_EQ(Loom(1).ShownLevel(), 3);
    EXPECT_TRUE(Loom(1).isUnlock);
    EXPECT_EQ(Loom(1).OutputSlots().Count(), 1);
    // The restored bobbins set the loom going without a CheckStock call from the test.
    EXPECT_TRUE(Loom(1).isWorking);
    EXPECT_FALSE(Loom(2).levels.Model(1)->IsActive()) << "loom 2, not bought, stays hidden";
    Seconds(3.0f);
    EXPECT_NEAR(Loom(1).ModelAnimator(3).Speed(), 6.292f / static_cast<float>(Record("loom_1").processing),
                1e-5f);
    Seconds(120.0f);
    // One restored cloth plus two woven from the restored bobbins makes three.
    EXPECT_EQ(Loom(1).currentStorage + ClothWorker().currentStorage + Warehouse().currentStorage, 3);
}

}  // namespace
}  // namespace lw::test
