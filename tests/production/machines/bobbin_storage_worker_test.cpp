/*
 * Follows the bobbin forklift from the machine's output to the store and back to its resting
 * place. Each test sets the machine and store counts through the save, calls CheckStock to send
 * the forklift off, and runs frames until it parks or stops working. The checks then compare the
 * counts at both ends.
 */
#include <gtest/gtest.h>

#include "production/machines/MillFixture.h"

namespace lw::test {
namespace {

class BobbinStorageWorkerTest : public ::testing::Test, public MillFixture {
protected:
    void SetUp() override {
        BootMill();
        // Loom 1's input is full, so no loom worker takes bobbins from the store meanwhile.
        Loom(1).inputStorageCount = Loom(1).inputStorageCapacity;
    }
    // Reloads machine 1 from the save, so its counter and the saved count start equal.
    void MachineHolds(int bobbins) {
        Data().bobbineMachineOutputStorageCount = bobbins;
        Bobbin().SetFromSave(Data());
    }
};

TEST_F(BobbinStorageWorkerTest, CapacityOneMakesTwoDeliveriesThenParks) {
    MachineHolds(3);
    BobbinStorageWorker& w = Forklift();
    ASSERT_EQ(w.trollyCurrentCapacity, 1);
    // Read before CheckStock, while the forklift still stands at rest.
    const Vec3 rest = w.Rig().Body()->Position();
    w.CheckStock();
    ASSERT_TRUE(w.isWorkerWorking);
    EXPECT_EQ(w.Rig().Follower().Path(), w.destination_to_machine_path);

    std::vector<int> storeCounts;
    // Both parts are needed: the return path alone also holds while it is still driving home, and
    // being stopped does not say where.
    const auto parked = [&] {
        return w.Rig().Follower().Path() == w.storage_to_destination_path && w.Rig().Follower().IsStopped();
    };
    const float took = RunUntil(
        [&] {
            // Notes a count only when it changes. Two single deliveries give 0, 1, 2, whereas a
            // double load would give 0, 2.
            if (storeCounts.empty() || storeCounts.back() != w.currentStorage)
                storeCounts.push_back(w.currentStorage);
            return parked();
        },
        120.0f);
    ASSERT_GT(took, 0.0f);
    EXPECT_EQ(storeCounts, (std::vector<int>{0, 1, 2}));
    // Two of the three bobbins were taken, so one is left for the next round.
    EXPECT_EQ(Bobbin().currentStorage, 1);
    EXPECT_EQ(Bobbin().bobbineOutputStorageCount, 1);
    EXPECT_EQ(Data().loomStorageCount, 2);
    EXPECT_EQ(Data().bobbineMachineOutputStorageCount, 1);
    EXPECT_EQ(w.StoreSlots().Count(), 2);
    EXPECT_EQ(w.count, 0);
    EXPECT_EQ(w.trollyCurrentStorage, 0);
    EXPECT_LT(glm::distance(w.Rig().Body()->Position(), rest), 0.5f) << "parked at its rest point";

    // 1 s after parking it checks its stock again and sets off for the last bobbin.
    Seconds(0.9f);
    EXPECT_TRUE(w.Rig().Follower().IsStopped());
    Seconds(0.2f);
    EXPECT_EQ(w.Rig().Follower().Path(), w.destination_to_machine_path);
    EXPECT_FALSE(w.Rig().Follower().IsStopped());
}

TEST_F(BobbinStorageWorkerTest, LoadsNoMoreThanTheStoreHasRoomFor) {
    MachineHolds(4);
    Forklift().trollyCurrentCapacity = 4;
    FillBobbinStore(Forklift().capacity - 1);
    Forklift().CheckStock();
    // The result is not checked here; a run that times out shows in the counts below.
    RunUntil([&] { return !Forklift().isWorkerWorking; }, 120.0f);
    EXPECT_EQ(Forklift().currentStorage, Forklift().capacity);
    // The trolley could carry all 4, but the store has room for one, so 3 stay at the machine.
    EXPECT_EQ(Bobbin().currentStorage, 3);
    // A full store sends it nowhere.
    Frames(2);
    EXPECT_FALSE(Forklift().isWorkerWorking);
}

TEST_F(BobbinStorageWorkerTest, NinthBobbinStartsTheLoomPurchaseTutorialWhileLoomOneIsNotBought) {
    // Both rounds share one game, so the tutorial count, store and machine are set afresh each
    // time.
    for (const bool bought : {false, true}) {
        Data().loomMachineUnlock_1 = bought;
        tutorial.loomPurchaseStarts = 0;
        // Eight in the store and one at the machine make the next delivery the ninth.
        FillBobbinStore(8);
        MachineHolds(1);
        Forklift().CheckStock();
        RunUntil([&] { return !Forklift().isWorkerWorking; }, 120.0f);
        ASSERT_EQ(Forklift().currentStorage, 9);
        EXPECT_EQ(tutorial.loomPurchaseStarts, bought ? 0 : 1) << "loom 1 bought: " << bought;
    }
}

}  // namespace
}  // namespace lw::test
