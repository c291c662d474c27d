// A kill can land after any commit of the store. For each flow below the store keeps what every
// commit made durable; the game is then booted again on each of those commits, as a kill right
// after it would leave the file, and must come back as one consistent moment of play.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/EconomyBuilder.h"
#include "content/ManagersBuilder.h"
#include "content/MetaBuilder.h"
#include "core/ActionEvents.h"
#include "core/PrefKeys.h"
#include "economy/EconomyObjects.h"
#include "economy/MachineUpgrade.h"
#include "economy/PrestigeManager.h"
#include "managers/MachineWorkerManager.h"
#include "managers/ManagerObjects.h"
#include "managers/ManagerUpdateHandler.h"
#include "meta/CustomerOrder.h"
#include "meta/MetaObjects.h"
#include "meta/OrderStatus.h"
#include "support/GameFixture.h"

namespace lw::commit_abort {
namespace {

using test::GameFixture;

// What a player would call the state of the works, as far as these flows change it.
struct Moment {
    IdleCurrency money, gems, bizCoins;
    int prestigeIndex = 0;
    bool managerUnlocked = false;  // the first bobbin machine's manager
    int managerLevel = 0;
    int managerCards = 0;
    int machineLevels = 0;  // Σ incomeCurrentlevel
    int orderClaims = 0;
    bool operator==(const Moment&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Moment& m) {
    return out << "money " << m.money.ToString() << ", gems " << m.gems.ToString() << ", coins "
               << m.bizCoins.ToString() << ", prestige " << m.prestigeIndex << ", manager "
               << (m.managerUnlocked ? "unlocked" : "locked") << " level " << m.managerLevel << " cards "
               << m.managerCards << ", machine levels " << m.machineLevels << ", claims " << m.orderClaims;
}

MachineWorkerManager& Nora(GameScene& game) {
    auto* m = dynamic_cast<MachineWorkerManager*>(FindManagerObjects(game)->Find("Nora"));
    if (!m) throw std::logic_error("no manager Nora");
    return *m;
}

Moment Observe(GameFixture& f) {
    Moment m;
    m.money = f.View().income();
    m.gems = f.Data().userGems;
    m.bizCoins = f.View().bizCoin();
    m.prestigeIndex = f.Db().prestigeData.index;
    const ManagerCommanData& c = Nora(f.Game()).managerCommanData;
    m.managerUnlocked = c.isUnlock;
    m.managerLevel = c.managerLevel;
    m.managerCards = c.currentCardTotal;
    for (const MachineDataTest& machine : f.Data().machineDataTests)
        m.machineLevels += machine.incomeCurrentlevel;
    m.orderClaims = f.Data().orderClaimCount;
    return m;
}

MachineDataTest& Record(GameFixture& f, const std::string& id) {
    for (MachineDataTest& m : f.Data().machineDataTests)
        if (m.machineId == id) return m;
    throw std::logic_error("no machine " + id);
}

// One flow, run from a saved game with every commit kept. `at[k]` is the game's own state when
// commit k was made (none while no game scene was there).
struct FlowRun {
    std::vector<PreferenceValues> commits;
    std::vector<std::optional<Moment>> at;
    Moment start;
};

FlowRun Play(const std::function<void(GameFixture&)>& setUp, const std::function<void(GameFixture&)>& flow) {
    GameFixture f;
    f.Boot();
    setUp(f);
    f.Manager().SaveData();
    FlowRun run;
    run.start = Observe(f);
    f.store.KeepCommits(true);
    f.store.onFlushed = [&] {
        GameScene* game = f.host->Game();
        run.at.push_back(game && f.Manager().HasLoaded() ? std::optional<Moment>(Observe(f)) : std::nullopt);
    };
    flow(f);
    f.store.onFlushed = nullptr;
    run.commits = f.store.Commits();
    return run;
}

// The game booted on the store as commit `k` left it.
Moment Reload(const FlowRun& run, std::size_t k) {
    GameFixture g;
    g.store.Restore(run.commits[k]);
    g.Boot();
    return Observe(g);
}

// Every commit reloads as exactly the moment the game was in when it made the commit.
void ExpectEveryCommitIsItsMoment(const FlowRun& run, int expectedAtLeast) {
    ASSERT_GE(static_cast<int>(run.commits.size()), expectedAtLeast);
    for (std::size_t k = 0; k < run.commits.size(); ++k) {
        SCOPED_TRACE("killed after commit " + std::to_string(k + 1) + " of " +
                     std::to_string(run.commits.size()));
        ASSERT_TRUE(run.at[k].has_value());
        EXPECT_EQ(Reload(run, k), *run.at[k]);
    }
}

TEST(CommitAbort, AManagerUnlockIsKeptOnlyWithItsPayment) {
    const FlowRun run = Play(
        [](GameFixture& f) {
            f.View().AddBizCoin(IdleCurrency(32));
            Nora(f.Game()).managerCommanData.currentCardTotal = 3;
        },
        [](GameFixture& f) {
            ManagerUpdateHandler& panel = *FindManagerObjects(f.Game())->managerUpdateHandler;
            panel.SetMachineWorkerManager(&Nora(f.Game()));
            panel.UpdateMachineManager();
            f.Seconds(3.0f);
        });
    EXPECT_FALSE(run.start.managerUnlocked);
    ASSERT_FALSE(run.at.empty());
    EXPECT_TRUE(run.at.back()->managerUnlocked);
    ExpectEveryCommitIsItsMoment(run, 1);
}

TEST(CommitAbort, EveryPurchaseOfABurstIsKeptWithItsPrice) {
    const FlowRun run = Play([](GameFixture& f) { f.SetMoney(IdleCurrency(1, 9)); },
                             [](GameFixture& f) {
                                 MachineUpgrade& upgrade = *FindEconomyObjects(f.Game())->machineUpgrade;
                                 for (int i = 0; i < 30; ++i) {
                                     upgrade.IncomeUpgrade(Record(f, "bobbin_1"), nullptr);
                                     f.Seconds(0.2f);
                                 }
                                 f.Seconds(3.0f);
                             });
    EXPECT_EQ(run.at.back()->machineLevels, run.start.machineLevels + 30);
    ExpectEveryCommitIsItsMoment(run, 3);
}

TEST(CommitAbort, AClaimedOrderIsPaidOnce) {
    const FlowRun run = Play([](GameFixture&) {},
                             [](GameFixture& f) {
                                 OrderStatus& panel = *FindMetaObjects(f.Game())->orderStatus;
                                 panel.SetNewOrder(std::make_shared<CustomerOrder>(
                                     2, "Hurry, please!", IdleCurrency(5, 3), IdleCurrency(20), true,
                                     FashionType::WhiteCloth, 2, 0, OrderStatusType::CountDown));
                                 panel.Accept();
                                 f.Seconds(0.5f);
                                 ActionEvents::ReachPackagingArea(2);
                                 f.Seconds(0.5f);
                                 panel.OnClickClaimOrder();
                                 f.Seconds(3.0f);
                             });
    EXPECT_EQ(run.at.back()->orderClaims, run.start.orderClaims + 1);
    ExpectEveryCommitIsItsMoment(run, 1);
}

// A prestige passes through a commit that is no moment of play (the old game deleted, the new one
// not built yet): after it the next start builds the new mill, and the gems and business coins
// carried over must be there whichever commit the kill followed.
TEST(CommitAbort, APrestigeKeepsTheCarriedGemsAndCoinsAfterEveryCommit) {
    const IdleCurrency gems(40000), coins(77);
    const FlowRun run = Play(
        [&](GameFixture& f) {
            f.SetMoney(f.Manager().GetPrestigeUpdateValue());
            f.View().AddGem(gems - f.Data().userGems);
            f.View().AddBizCoin(coins);
        },
        [](GameFixture& f) {
            PrestigeManager& prestige = *FindEconomyObjects(f.Game())->prestigeManager;
            prestige.OnClickPrestige();
            f.Seconds(0.2f);
            prestige.OnClickUnlockPrestige();
            f.Seconds(40.0f);  // the next mill is loaded and saved
        });
    ASSERT_GE(run.commits.size(), 2u);
    EXPECT_EQ(run.at.back()->prestigeIndex, 1);
    for (std::size_t k = 0; k < run.commits.size(); ++k) {
        SCOPED_TRACE("killed after commit " + std::to_string(k + 1) + " of " +
                     std::to_string(run.commits.size()));
        const Moment back = Reload(run, k);
        EXPECT_EQ(back.gems, gems);
        EXPECT_EQ(back.bizCoins, coins);
        if (back.prestigeIndex == 0) {
            EXPECT_EQ(back, run.start);
        }
        EXPECT_LE(back.prestigeIndex, 1);
        if (run.at[k] && run.at[k]->prestigeIndex == 1 && run.commits[k].FindText(keys::kGameData)) {
            EXPECT_EQ(back, *run.at[k]);
        }
    }
}

}  // namespace
}  // namespace lw::commit_abort
