// A new player who spends every coin on the bobbin machine before the first loom: the chain backs up
// (the bobbin store full, the machine's output full, no loom) and nothing earns any more. Waiting
// must still reach loom 1: at that standstill its price falls to the money the player holds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "content/MillBuilder.h"
#include "content/ScreenBuilder.h"
#include "core/GameData.h"
#include "core/MachineDataTest.h"
#include "core/PrefKeys.h"
#include "production/BobbinMachineManager.h"
#include "production/BobbinStorageWorker.h"
#include "production/FirstLoomOffer.h"
#include "production/MillObjects.h"
#include "screens/PopupView.h"
#include "screens/ScreenObjects.h"
#include "sim/SimulationBot.h"
#include "support/GameFixture.h"

namespace lw::test {
namespace {

// The tutorial's opening grants: the collector step's 150.01, the farm trolley's 100, the bobbin
// machine's 39.
const IdleCurrency kOpeningGrants(289.01);

class FirstLoom : public ::testing::Test {
protected:
    void Start(SimulationBotKind kind) {
        // Without the tutorial, whose loom-purchase step leads a new player to loom 1 before the
        // chain backs up: a game past its main tutorial, with the money its opening steps hand out.
        f.data.SetInt(keys::kTutorialIndex, 22);
        f.Boot();
        f.View().AddIncome(kOpeningGrants);
        bot = std::make_unique<SimulationBot>(f.Game(), kind);
    }
    // Plays until `done` holds, at most `minutes`; false when it never did.
    bool PlayUntil(const std::function<bool()>& done, double minutes) {
        const long long frames = static_cast<long long>(minutes * 3600.0);
        for (long long i = 0; i < frames; ++i) {
            if (done()) return true;
            f.host->Frame(GameFixture::kFrame);
            bot->AfterFrame(GameFixture::kFrame);
        }
        return done();
    }
    MachineDataTest& Loom1() { return *f.Data().FindMachine("loom_1"); }
    FirstLoomOffer& Offer() { return *FindMillObjects(f.Game())->firstLoomOffer; }
    PopupView& Popup() { return *FindScreenObjects(f.Game())->popupView; }

    GameFixture f;
    std::unique_ptr<SimulationBot> bot;
};

TEST_F(FirstLoom, SpendingEveryCoinOnTheBobbinMachineStillReachesLoomOneByWaiting) {
    Start(SimulationBotKind::BobbinFirst);
    const IdleCurrency fullPrice = Loom1().machineUnlockPrice;
    ASSERT_EQ(fullPrice, IdleCurrency(1000));

    // The chain runs for minutes at the full price, then stands still.
    ASSERT_TRUE(PlayUntil([&] { return Offer().IsStandingStill(); }, 30.0)) << "the chain never backed up";
    const double stoodStillAt = bot->PlayedSeconds();
    EXPECT_GT(stoodStillAt, 5 * 60.0);
    const BobbinStorageWorker& store = *FindMillObjects(f.Game())->bobbinStorageWorker;
    EXPECT_EQ(store.currentStorage, store.capacity);
    EXPECT_FALSE(FindMillObjects(f.Game())->bobbinMachines[0]->HasRoomForCycle());

    // Once the farm has stopped earning too, the loom is offered at what the player holds.
    ASSERT_TRUE(PlayUntil([&] { return Loom1().machineUnlockPrice < fullPrice; }, 3.0));
    EXPECT_GE(bot->PlayedSeconds(), stoodStillAt + FirstLoomOffer::kQuietSeconds);
    const IdleCurrency offered = Loom1().machineUnlockPrice;
    EXPECT_LE(offered, f.Money());
    EXPECT_TRUE(Popup().IsShown());
    EXPECT_EQ(Popup().Message(), FirstLoomOffer::Notice(offered));
    EXPECT_TRUE(f.log.Contains("The mill stands still before loom 1"));

    // A restart keeps the offer (the price is saved with the loom's record).
    bot.reset();
    f.Restart();
    bot = std::make_unique<SimulationBot>(f.Game(), SimulationBotKind::BobbinFirst);
    EXPECT_EQ(Loom1().machineUnlockPrice, offered);

    ASSERT_TRUE(PlayUntil([&] { return f.Data().loomMachineUnlock_1; }, 1.0)) << "loom 1 was not built";
    EXPECT_TRUE(PlayUntil(
        [&] {
            return FindMillObjects(f.Game())->bobbinStorageWorker->currentStorage <
                   FindMillObjects(f.Game())->bobbinStorageWorker->capacity;
        },
        2.0))
        << "the new loom does not take the waiting bobbins";
}

TEST_F(FirstLoom, APlayerWhoCanPayOrIsNotStuckPaysTheFullPrice) {
    // The greedy bot saves for loom 1 while the chain still works: the full price, no notice.
    Start(SimulationBotKind::Greedy);
    ASSERT_TRUE(PlayUntil([&] { return f.Data().loomMachineUnlock_1; }, 20.0));
    EXPECT_EQ(Loom1().machineUnlockPrice, IdleCurrency(1000));
    EXPECT_FALSE(f.log.Contains("The mill stands still before loom 1"));

    // Standing still with enough money (here: uncollected in the machine) lowers nothing.
    GameFixture g;
    g.data.SetInt(keys::kTutorialIndex, 22);
    g.Boot();
    g.View().AddIncome(kOpeningGrants);
    MillObjects& mill = *FindMillObjects(g.Game());
    mill.bobbinStorageWorker->currentStorage = mill.bobbinStorageWorker->capacity;
    BobbinMachineManager& machine = *mill.bobbinMachines[0];
    machine.currentStorage = machine.bobbineCapacity;
    ASSERT_TRUE(mill.firstLoomOffer->IsStandingStill());
    g.Data().FindMachine("bobbin_1")->storeIncome = IdleCurrency(1000) - g.Money();
    EXPECT_FALSE(mill.firstLoomOffer->Check());
    EXPECT_EQ(g.Data().FindMachine("loom_1")->machineUnlockPrice, IdleCurrency(1000));
    // One coin short: offered at the money held.
    g.Data().FindMachine("bobbin_1")->storeIncome -= IdleCurrency(1);
    EXPECT_TRUE(mill.firstLoomOffer->Check());
    EXPECT_EQ(g.Data().FindMachine("loom_1")->machineUnlockPrice, g.Money());
    // With a free slot at the machine's output the chain still earns: no standstill.
    machine.currentStorage -= 1;
    EXPECT_FALSE(mill.firstLoomOffer->IsStandingStill());
}

}  // namespace
}  // namespace lw::test
