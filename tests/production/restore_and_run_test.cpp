/*
 * Boots the cotton farm and factory from a saved game or a new one and checks what comes back,
 * then plays ten minutes to see that no bundle is lost on the way. Saved state is written as JSON
 * into the store before the boot, because the boot reads it. The long run watches the counts frame
 * by frame and balances them at the end, from the picked bundles through the trolley and the
 * factory storage to the bobbin machine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FactoryFixture.h"
#include "core/ActionEvents.h"
#include "core/PrefKeys.h"
#include "platform/scene/Node.h"
#include "platform/store/JsonRecord.h"
#include "production/AwakeWorker.h"
#include "production/BobbinMachinePlaceholder.h"

namespace lw {
namespace {

using test::FactoryFixture;

// Sowing in progress is not kept and the plot goes back to waiting for seed, while a growing plot
// keeps growing. A plot missing from the save, such as plot 4, comes back ripe.
TEST(Restore, SavedCountsPlantsWorkersAndSleepingTrolleysComeBack) {
    FactoryFixture f;
    GameData saved;
    saved.farmStorage = 4;
    saved.cottonFectoryStorage = 5;
    saved.cottonPlantDatas = {{0, CottonPlantState::Seeding},
                              {1, CottonPlantState::Growing},
                              {2, CottonPlantState::ReadyForSeeding},
                              {3, CottonPlantState::ReadyForCollect}};
    saved.viruradOdiData.farmData.cottonCollector.purchased = 2;
    saved.viruradOdiData.farmData.cottonCollector.productivity = 22.5f;
    saved.currentFarmTrolly = 2;
    saved.farmTrollyCapacity = 3;
    saved.isFarmTrollySleep = true;
    saved.trollyCapacityFectory = 2;
    f.data.SetString(keys::kGameData, ToJson(saved));

    std::vector<Node*> sleepers;
    // Subscribed before the boot so that no sleep event raised during or after loading is missed.
    Subscription token = ActionEvents::OnWorkerSleep.Subscribe([&](Node* n) { sleepers.push_back(n); });
    f.BootFactory();
    ASSERT_FALSE(f.Db().LoadedNewGame());

    EXPECT_EQ(f.Crops().currentStorage, 4);
    EXPECT_EQ(f.Crops().cottonBundles.ShownCount(), 4);
    EXPECT_EQ(f.Trollies().currentStorage, 5);
    EXPECT_EQ(f.Trollies().fectoryCottonBundleStorage.ShownCount(), 5);
    EXPECT_EQ(f.Plot(0).cottonPlantState, CottonPlantState::ReadyForSeeding);  // sowing lost
    EXPECT_EQ(f.Plot(1).cottonPlantState, CottonPlantState::Growing);
    EXPECT_TRUE(f.Plot(1).IsGrowing());
    EXPECT_EQ(f.Plot(2).cottonPlantState, CottonPlantState::ReadyForSeeding);
    EXPECT_EQ(f.Plot(4).cottonPlantState, CottonPlantState::ReadyForCollect);  // not saved: ripe
    EXPECT_EQ(f.Crops().listOfCropPlayer.size(), 2u);
    EXPECT_EQ(f.StorageWorker().trollyCapacity, 2);

    ASSERT_EQ(f.Trollies().cottonFarmTrolleyWorkers.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(f.Trolley(i).Body()->IsActive());
        EXPECT_TRUE(f.Trolley(i).isSleeping);
        EXPECT_EQ(f.Trolley(i).trollyCapacity, 3);
        EXPECT_FALSE(f.Trolley(i).IsCountingDown());
    }
    // Two trolleys were saved, so the third stays hidden.
    EXPECT_FALSE(f.Trolley(2).Body()->IsActive());
    EXPECT_TRUE(f.Trollies().isTrollySleeping);
    // Restored asleep: the sleep is raised 0.5 s later, and they stay parked.
    f.Seconds(0.6f);
    EXPECT_EQ(sleepers.size(), 2u);
    EXPECT_EQ(f.P().awakeWorker->sleepingWorker.size(), 2u);
    EXPECT_EQ(f.Trolley(0).GetTrollyPlace(), TrollyPlace::AtDestination);

    // The plot saved growing takes the full growing time again.
    f.Seconds(74.0f);
    EXPECT_EQ(f.Plot(1).cottonPlantState, CottonPlantState::Growing);
    f.Seconds(1.5f);
    EXPECT_EQ(f.Plot(1).cottonPlantState, CottonPlantState::ReadyForCollect);
}

// The store holds a prestige index but no game, so a new game is made. It comes with one collector
// and one awake trolley, which the player would otherwise have to buy.
TEST(Restore, AfterAPrestigeTheNewGameHasACollectorAndAnAwakeTrolley) {
    FactoryFixture f;
    f.data.SetInt(keys::kPrestigeIndex, 1);
    f.BootFactory();
    ASSERT_TRUE(f.Db().LoadedNewGame());
    EXPECT_EQ(f.Crops().listOfCropPlayer.size(), 1u);
    ASSERT_EQ(f.Trollies().cottonFarmTrolleyWorkers.size(), 1u);
    EXPECT_FALSE(f.Trolley(0).isSleeping);
    EXPECT_EQ(f.Trolley(0).trollyCapacity, 2);
    EXPECT_TRUE(f.Trolley(0).IsCountingDown());
    EXPECT_EQ(f.StorageWorker().trollyCapacity, 1);
}

TEST(Restore, SaveAndLoadKeepTheChainsCounts) {
    FactoryFixture f;
    f.BootFactory();
    f.HireCollector();
    f.BuyTrolley();
    f.Seconds(150.0f);
    // Read before the restart, since the restart replaces the running factory.
    const int farm = f.Crops().currentStorage;
    const int factory = f.Trollies().currentStorage;
    const auto plots = f.Data().cottonPlantDatas.size();
    // Makes sure at least one bundle was moved, so the comparisons below do not pass by matching
    // zero with zero.
    ASSERT_GT(farm + factory, 0);
    f.RestartFactory();
    ASSERT_FALSE(f.Db().LoadedNewGame());
    EXPECT_EQ(f.Crops().cottonBundles.ShownCount(), farm);
    EXPECT_EQ(f.Trollies().fectoryCottonBundleStorage.ShownCount(), factory);
    EXPECT_EQ(f.Data().cottonPlantDatas.size(), plots);
    EXPECT_EQ(f.Crops().listOfCropPlayer.size(), 1u);
    EXPECT_EQ(f.Trollies().cottonFarmTrolleyWorkers.size(), 1u);
}

// Ten minutes of play from a new game: two collectors, a sower and one trolley that the player
// wakes whenever it sleeps. Every bundle picked is somewhere along the chain at the end.
TEST(HeadlessRun, TenMinutesMoveBundlesFromThePlotsIntoTheFactory) {
    FactoryFixture f;
    f.BootFactory();
    f.Db().tutorialProgress.tutorialIndex = 30;
    f.HireCollector();
    f.HireCollector();
    f.HireSeeder();
    f.BuyTrolley();

    int picked = 0;
    int wakes = 0;
    int loaded = 0;
    // 60 frames a second for 600 seconds, or 36,000 frames.
    for (int frame = 0; frame < 60 * 600; ++frame) {
        const int farmBefore = f.Crops().currentStorage;
        f.Frames(1);
        const int farmNow = f.Crops().currentStorage;
        // A rise in the farm storage counts as picking and a fall as loading onto the trolley. The
        // run starts from a new game, so these two sums account for the whole storage.
        if (farmNow > farmBefore) picked += farmNow - farmBefore;
        if (farmNow < farmBefore) loaded += farmBefore - farmNow;
        // Waits until the trolley is both asleep and parked before waking it, since the sleep flag
        // alone does not tell where it stands.
        if (f.Trollies().isTrollySleeping && f.Trolley(0).GetTrollyPlace() == TrollyPlace::AtDestination &&
            f.Trolley(0).isSleeping) {
            f.Trollies().AwakePlayer();
            ++wakes;
        }
        // Checked on every frame, so a passing mismatch or overflow is caught even if the counts
        // agree again at the end.
        ASSERT_EQ(f.Crops().cottonBundles.ShownCount(), farmNow);
        ASSERT_LE(farmNow, f.Crops().storageCapacity);
        ASSERT_GE(f.Trollies().GetRemainingStorage(), 0);
    }
    const int delivered = f.Data().farmTrollyDeliveryTotal;
    const int inMachine = f.P().bobbinMachine->InputCount();
    EXPECT_GT(picked, 12);  // more than the plots held at the start: sowing works
    EXPECT_GT(delivered, 0);
    EXPECT_GE(wakes, 3);
    // The next three checks split one balance into stages. Picked bundles are still at the farm or
    // were loaded, loaded ones were delivered or are on the way, and delivered ones lie in the
    // factory storage, in the machine or on the storage worker's trolley.
    EXPECT_EQ(picked, f.Crops().currentStorage + loaded);
    EXPECT_EQ(loaded, delivered + f.Trollies().cottonBundleOnWayCount);
    EXPECT_EQ(delivered, f.Trollies().currentStorage + inMachine + f.StorageWorker().trollyCottonBundleCount);
    EXPECT_EQ(f.Data().cottonFectoryStorage, f.Trollies().currentStorage);
    EXPECT_EQ(f.Data().farmStorage, f.Crops().currentStorage);
    EXPECT_GT(inMachine, 0);
    EXPECT_GT(f.Money(), 0.0);
}

}  // namespace
}  // namespace lw
