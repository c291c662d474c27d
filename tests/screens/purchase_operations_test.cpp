// The headless purchase operations of the vehicle screen (a farm trolley) and the machine screen
// (building a loom), on the full game scene.
#include <gtest/gtest.h>

#include <functional>

#include "content/EconomyBuilder.h"
#include "content/FactoryBuilder.h"
#include "content/MillBuilder.h"
#include "content/ScreenBuilder.h"
#include "core/MachineDataTest.h"
#include "economy/EconomyObjects.h"
#include "economy/UpgradeRecordSet.h"
#include "production/CottonFarmTrollyWorkerHandler.h"
#include "production/LoomMachine.h"
#include "production/MillObjects.h"
#include "production/ProductionObjects.h"
#include "screens/ScreenObjects.h"
#include "screens/UnLockMachine.h"
#include "screens/VehiclePurchase.h"
#include "screens/WorldButtonManager.h"
#include "services/SoundController.h"
#include "support/GameFixture.h"

namespace lw::test {
namespace {

// The tests call the purchase classes directly and compare three places that must agree
// afterwards: the balance in the view, the game data, and the objects in the world. A new fixture
// is booted for each test, so purchases do not carry over.
class PurchaseOperations : public ::testing::Test {
protected:
    void SetUp() override { f.Boot(); }
    // Sets the exact balance by clearing it first. No frame is run, since the purchase classes are
    // asked directly and not through widgets.
    void SetMoney(const IdleCurrency& amount) {
        f.View().ResetBalances();
        f.View().AddIncome(amount);
    }
    const std::vector<std::string>& Events() const { return f.services.analytics.designEvents; }
    // Returns a reference into the game data, so a record read after a purchase shows its new
    // state. An unknown id throws, which gtest reports as a failure of the running test.
    MachineDataTest& Record(const std::string& id) {
        for (MachineDataTest& m : f.Data().machineDataTests)
            if (m.machineId == id) return m;
        throw std::logic_error("no record " + id);
    }
    CottonFarmTrollyWorkerHandler& Trollies() { return *FindProductionObjects(f.Game())->farmTrollyHandler; }
    WorldButtonManager& World() { return *FindScreenObjects(f.Game())->worldButtonManager; }
    // Makes the machine the current selection of the world buttons, which is where the unlock
    // screen takes its machine from. It has to come before CanUnLock or Build.
    void SelectLoom(const std::string& id) {
        World().ButtonClicked(id, Machines::Loom,
                              FindEconomyObjects(f.Game())->upgradeRecords->ForMachine(id));
    }
    // The mill is set apart from the constructor. It gives Build the way to the loom objects,
    // whose isUnlock flag the tests read.
    UnLockMachine MakeUnlock() {
        UnLockMachine unlock(f.Manager(), World());
        unlock.mill = FindMillObjects(f.Game());
        return unlock;
    }

    GameFixture f;
};

// Every purchase spends money, business coins or gems through the balance setters: each spending
// rings the purchase bell once; a gain, or a tutorial setting its purse, does not.
TEST_F(PurchaseOperations, EverySpendingRingsThePurchaseBellOnce) {
    const RecordingAudioSource* bell = f.services.audio.Find(SoundController::kPurchasePath);
    ASSERT_NE(bell, nullptr);
    SetMoney(IdleCurrency(1000));
    f.View().AddGem(IdleCurrency(10));
    f.View().AddBizCoin(IdleCurrency(10));
    // The gains just made have rung nothing, so the count starts at zero.
    EXPECT_EQ(bell->playCount, 0);
    const struct {
        const char* what;
        std::function<void()> change;
        int rings;
    } cases[] = {
        {"money spent", [&] { f.View().AddIncome(-IdleCurrency(5)); }, 1},
        {"gems spent", [&] { f.View().AddGem(-IdleCurrency(1)); }, 1},
        {"business coins spent", [&] { f.View().AddBizCoin(-IdleCurrency(1)); }, 1},
        {"money earned", [&] { f.View().AddIncome(IdleCurrency(5)); }, 0},
        {"a tutorial's purse", [&] { f.View().SetIncome(IdleCurrency(150)); }, 0},
    };
    // The cases run on one balance and the count keeps growing, so each case compares the
    // difference. The last case is the telling one: it takes the money from 1000 down to 150, yet
    // does not ring, because a purse that is set is not a spending.
    for (const auto& c : cases) {
        const int before = bell->playCount;
        c.change();
        EXPECT_EQ(bell->playCount - before, c.rings) << c.what;
    }
    // 1000 - 5 + 5 is 1000 again, and SetIncome then replaces the balance and adds nothing to it.
    EXPECT_EQ(f.Money(), IdleCurrency(150));
}

TEST(VehiclePurchasePrice, NextFarmTrollyPriceIsSetFromTheCountOwned) {
    // A value found nowhere in the price steps, so a price left as it was can be told from one
    // that was set.
    const IdleCurrency current(123, 0);
    struct Case {
        int owned;
        IdleCurrency expected;
    };
    // With one, two or three owned, the next price is 1e9, 1e16 or 1e22. For the other counts the
    // function hands back the price it was given: with none owned the starting price holds, and
    // from four on there is no further step.
    const Case cases[] = {{0, current},
                          {1, IdleCurrency(1, 9)},
                          {2, IdleCurrency(1, 16)},
                          {3, IdleCurrency(1, 22)},
                          {4, current},
                          {5, current}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owned);
        EXPECT_EQ(VehiclePurchase::NextFarmTrollyPrice(c.owned, current), c.expected);
    }
}

TEST_F(PurchaseOperations, TheFirstFarmTrollyCosts100AndStartsWorking) {
    VehiclePurchase vehicles(f.Manager(), &Trollies());
    ASSERT_EQ(f.Data().currentFarmTrolly, 0);
    ASSERT_EQ(vehicles.GetFarmTrollyPrice(), IdleCurrency(100, 0));

    SetMoney(IdleCurrency(99.99));
    EXPECT_FALSE(vehicles.CanPurchaseFarmTrolly());
    // Called although nothing is offered, because the operation has to check for itself and not
    // rely on its caller.
    vehicles.OnClickPurchaseFarmTrolly();  // not offered: nothing changes
    EXPECT_EQ(f.Data().currentFarmTrolly, 0);
    EXPECT_TRUE(Trollies().cottonFarmTrolleyWorkers.empty());

    SetMoney(IdleCurrency(100, 0));  // a price equal to the money is covered
    ASSERT_TRUE(vehicles.CanPurchaseFarmTrolly());
    vehicles.OnClickPurchaseFarmTrolly();
    EXPECT_EQ(f.Data().currentFarmTrolly, 1);
    EXPECT_EQ(f.View().income(), IdleCurrency(0, 0));
    // The balance is kept in the view and in the game data, and a purchase must bring both down
    // together.
    EXPECT_EQ(f.Data().userMoney, IdleCurrency(0, 0));
    // The price for the second trolley, set from the new count of one.
    EXPECT_EQ(f.Data().farmTrollyCurrency, IdleCurrency(1, 9));
    EXPECT_EQ(Events().back(), "prestige_0:forklift:farm:purchase_more:1");
    ASSERT_EQ(Trollies().cottonFarmTrolleyWorkers.size(), 1u);
    // Buying creates no new worker: the first locked trolley itself is put to work, and the locked
    // list still holds it.
    EXPECT_EQ(Trollies().cottonFarmTrolleyWorkers[0], Trollies().lockFarmTrolly[0]);
    EXPECT_FALSE(f.data.HasKey("gameData")) << "buying a farm trolley does not save";
}

TEST_F(PurchaseOperations, NoFarmTrollyIsOfferedOnceAllAreOwned) {
    VehiclePurchase vehicles(f.Manager(), &Trollies());
    // 1e30 is more than the four prices together, the highest being 1e22, so here the count ends
    // the offers and not the money.
    SetMoney(IdleCurrency(1, 30));
    for (int i = 1; i <= f.Data().totalFarmTrolly; ++i) {
        ASSERT_TRUE(vehicles.CanPurchaseFarmTrolly()) << i;
        vehicles.OnClickPurchaseFarmTrolly();
    }
    EXPECT_EQ(f.Data().currentFarmTrolly, 4);
    EXPECT_EQ(Trollies().cottonFarmTrolleyWorkers.size(), 4u);
    // 100 + 1e9 + 1e16 paid; the price after the fourth stays that of the fourth.
    EXPECT_EQ(f.Data().farmTrollyCurrency, IdleCurrency(1, 22));
    // Taken after the fourth purchase, so that the fifth attempt can be shown to cost nothing.
    const IdleCurrency before = f.View().income();
    EXPECT_FALSE(vehicles.CanPurchaseFarmTrolly());
    vehicles.OnClickPurchaseFarmTrolly();
    EXPECT_EQ(f.Data().currentFarmTrolly, 4);
    EXPECT_EQ(f.View().income(), before);
}

TEST_F(PurchaseOperations, BuildingTheFirstLoomPaysMarksAndPutsItInTheWorld) {
    UnLockMachine unlock = MakeUnlock();
    EXPECT_FALSE(unlock.CanUnLock()) << "nothing selected";
    SelectLoom("loom_1");
    ASSERT_EQ(Record("loom_1").machineUnlockPrice, IdleCurrency(1000, 0));

    SetMoney(IdleCurrency(999.99));
    EXPECT_FALSE(unlock.CanUnLock());
    // Build must refuse on its own when the money is short. Neither the record nor the counter may
    // change.
    unlock.Build();
    EXPECT_FALSE(Record("loom_1").isUnLock);
    EXPECT_EQ(f.Data().loom_1_unlockCount, 0);

    SetMoney(IdleCurrency(1000, 0));
    ASSERT_TRUE(unlock.CanUnLock());
    unlock.Build();
    EXPECT_TRUE(Record("loom_1").isUnLock);
    EXPECT_EQ(f.View().income(), IdleCurrency(0, 0));
    EXPECT_EQ(f.Data().loom_1_unlockCount, 1);
    EXPECT_TRUE(f.Data().loomMachineUnlock_1);
    EXPECT_EQ(Events().back(), "prestige_0:machine:loom_1:unlock:1");
    EXPECT_TRUE(FindMillObjects(f.Game())->looms[0]->isUnlock);
    // Compares addresses: the selection points at the record inside the game data, not at a copy.
    EXPECT_EQ(World().currentCleaningMachine, &Record("loom_1")) << "selected again";
    EXPECT_FALSE(unlock.CanUnLock()) << "a built machine is not offered again";
    EXPECT_FALSE(f.data.HasKey("gameData")) << "building does not save";
}

// Each loom has its own counter and flag in the game data, reached here through member pointers.
// Ids count from one and the looms list from zero, so loom_2 is looms[1].
TEST_F(PurchaseOperations, BuildingLaterLoomsSetsTheirOwnCounterAndFlag) {
    struct Case {
        const char* id;
        int GameData::*count;
        bool GameData::*flag;
        std::size_t loom;
    };
    const Case cases[] = {{"loom_2", &GameData::loom_2_unlockCount, &GameData::loomMachineUnlock_2, 1},
                          {"loom_3", &GameData::loom_3_unlockCount, &GameData::loomMachineUnlock_3, 2}};
    // One object serves both looms, since the machine to build follows the selection made before
    // each Build.
    UnLockMachine unlock = MakeUnlock();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SelectLoom(c.id);
        // Exactly the price, read from the record, so each purchase empties the balance.
        SetMoney(Record(c.id).machineUnlockPrice);
        unlock.Build();
        EXPECT_EQ(f.Data().*c.count, 1);
        EXPECT_TRUE(f.Data().*c.flag);
        EXPECT_TRUE(Record(c.id).isUnLock);
        EXPECT_EQ(Events().back(), std::string("prestige_0:machine:") + c.id + ":unlock:1");
        EXPECT_TRUE(FindMillObjects(f.Game())->looms[c.loom]->isUnlock);
    }
    // The later looms must not have been counted under the first one.
    EXPECT_EQ(f.Data().loom_1_unlockCount, 0);
}

}  // namespace
}  // namespace lw::test
