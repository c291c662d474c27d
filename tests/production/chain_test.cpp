// Whole-chain runs of the real factory: a new game played by the greedy bot from the first hire to
// a claimed order, and the goods of a long run counted station by station.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/FactoryBuilder.h"
#include "content/MetaBuilder.h"
#include "content/MillBuilder.h"
#include "core/ActionEvents.h"
#include "core/GameData.h"
#include "core/MachineDataTest.h"
#include "meta/CreateCutomerOrder.h"
#include "meta/CustomerOrder.h"
#include "meta/MetaObjects.h"
#include "meta/OrderStatus.h"
#include "production/BobbinMachineManager.h"
#include "production/BobbinStorageWorker.h"
#include "production/CottonFarmTrolleyWorker.h"
#include "production/CottonFarmTrollyWorkerHandler.h"
#include "production/CottonStorageWorker.h"
#include "production/CropPlayerManager.h"
#include "production/LoomMachine.h"
#include "production/LoomWorker.h"
#include "production/MillObjects.h"
#include "production/PackagingWorker.h"
#include "production/ProductionObjects.h"
#include "production/WhiteClothStorage.h"
#include "production/WhiteClothWorker.h"
#include "sim/SimulationBot.h"
#include "support/GameFixture.h"

namespace lw {
namespace {

using test::GameFixture;

constexpr long long kFramesPerSecond = 60;
constexpr long long kFramesPerMinute = 60 * kFramesPerSecond;

// A new game with the greedy bot playing it. Frame() runs one game frame, then `between` (which
// sees what the frame did before the bot acts on it), then the bot.
struct BotGame {
    GameFixture fx;
    GameScene* scene = nullptr;
    ProductionObjects* production = nullptr;
    MillObjects* mill = nullptr;
    OrderStatus* orders = nullptr;
    std::unique_ptr<SimulationBot> bot;

    BotGame() {
        // No reset of the order flow's process-wide flags here: the game scene starts them afresh,
        // and these tests, run one after the other in one process, show that a second game still
        // delivers its orders. The bot plays a new player's game: the opening's grants included.
        fx.withTutorial = true;
        scene = &fx.Boot();
        production = FindProductionObjects(*scene);
        mill = FindMillObjects(*scene);
        if (MetaObjects* meta = FindMetaObjects(*scene)) orders = meta->orderStatus.get();
        bot = std::make_unique<SimulationBot>(*scene, SimulationBotKind::Greedy);
    }
    bool Complete() const { return fx.Started() && production && mill && orders; }

    template <class Between>
    void Frame(Between&& between) {
        fx.host->Frame(GameFixture::kFrame);
        between();
        bot->AfterFrame(GameFixture::kFrame);
    }

    IdleCurrency Money() { return fx.View().income(); }
    IdleCurrency BizCoins() { return fx.View().bizCoin(); }
    MachineDataTest* Record(const std::string& id) { return fx.Data().FindMachine(id); }
};

std::string At(long long frame) {
    const long long s = frame / kFramesPerSecond;
    return std::to_string(s / 60) + ":" + (s % 60 < 10 ? "0" : "") + std::to_string(s % 60);
}

TEST(WholeChain, NewGameToAClaimedOrder) {
    BotGame g;
    ASSERT_TRUE(g.Complete());
    const int claims0 = g.fx.Data().orderClaimCount;
    const int delivered0 = g.fx.Data().farmTrollyDeliveryTotal;

    std::optional<long long> bundlesInFactory, bobbinsInStore, loomBuilt, clothInWarehouse, accepted,
        packagingCarries, claimed;
    const auto mark = [](std::optional<long long>& at, bool now, long long frame) {
        if (!at && now) at = frame;
    };
    IdleCurrency moneyGained, bizGained, orderValue, orderBiz;

    for (long long f = 1; f <= 20 * kFramesPerMinute && !claimed; ++f) {
        // What the panel's order pays when claimed during this frame.
        const IdleCurrency moneyBefore = g.Money();
        const IdleCurrency bizBefore = g.BizCoins();
        if (g.orders->customerOrder) {
            orderValue = g.orders->customerOrder->orderValue;
            orderBiz = g.orders->customerOrder->bizValue;
        }
        g.Frame([&] {
            mark(bundlesInFactory, g.fx.Data().farmTrollyDeliveryTotal > delivered0, f);
            mark(bobbinsInStore, g.mill->bobbinStorageWorker->currentStorage > 0, f);
            mark(loomBuilt, g.mill->looms[0]->isUnlock, f);
            mark(clothInWarehouse, g.mill->whiteClothStorage->currentStorage > 0, f);
            mark(accepted, g.orders->orderStatusType == OrderStatusType::Accepted, f);
            mark(packagingCarries, g.mill->packagingWorker->currentStorage > 0, f);
            if (g.fx.Data().orderClaimCount > claims0) {
                claimed = f;
                moneyGained = g.Money() - moneyBefore;
                bizGained = g.BizCoins() - bizBefore;
            }
        });
    }

    ASSERT_TRUE(bundlesInFactory) << "no bundle reached the factory cotton storage";
    ASSERT_TRUE(bobbinsInStore) << "no bobbin reached the bobbin store";
    ASSERT_TRUE(loomBuilt) << "loom 1 was never built";
    ASSERT_TRUE(clothInWarehouse) << "no cloth reached the warehouse";
    ASSERT_TRUE(accepted) << "no order was accepted";
    ASSERT_TRUE(packagingCarries) << "the packaging worker never carried cloth";
    ASSERT_TRUE(claimed) << "no order was claimed in 20 minutes";
    SCOPED_TRACE("factory " + At(*bundlesInFactory) + ", bobbin store " + At(*bobbinsInStore) + ", loom 1 " +
                 At(*loomBuilt) + ", warehouse " + At(*clothInWarehouse) + ", accepted " + At(*accepted) +
                 ", packaging " + At(*packagingCarries) + ", claimed " + At(*claimed));
    // Each stage can only start once the one feeding it has delivered.
    EXPECT_LT(*bundlesInFactory, *bobbinsInStore);
    EXPECT_LT(*loomBuilt, *clothInWarehouse);
    EXPECT_LT(*bobbinsInStore, *clothInWarehouse);
    EXPECT_LT(*clothInWarehouse, *packagingCarries);
    EXPECT_LE(*accepted, *packagingCarries);
    EXPECT_LT(*packagingCarries, *claimed);
    EXPECT_EQ(g.fx.Data().orderClaimCount, claims0 + 1);

    // The claim pays the order's value (collectors may be paid in the same frame) and exactly its
    // business coins.
    EXPECT_GT(orderValue, IdleCurrency(0, 0));
    EXPECT_GE(moneyGained, orderValue)
        << moneyGained.ToString() << " for an order of " << orderValue.ToString();
    EXPECT_EQ(bizGained, orderBiz);
    EXPECT_GT(g.BizCoins(), IdleCurrency(0, 0));

    // Collecting a machine's store income adds exactly what it held; a second tap finds none.
    struct Station {
        const char* id;
        MachineIncome& income;
    };
    for (const Station& s : {Station{"bobbin_1", g.mill->bobbinMachines[0]->income},
                             Station{"loom_1", g.mill->looms[0]->income}}) {
        SCOPED_TRACE(s.id);
        MachineDataTest* record = g.Record(s.id);
        ASSERT_NE(record, nullptr);
        for (int i = 0; i < 5 * kFramesPerMinute && record->storeIncome <= IdleCurrency(0, 0); ++i)
            g.fx.Frames(1);  // the bot is not told, so it collects nothing meanwhile
        const IdleCurrency stored = record->storeIncome;
        ASSERT_GT(stored, IdleCurrency(0, 0));
        const IdleCurrency before = g.Money();
        s.income.CollectCash();
        EXPECT_EQ(g.Money(), before + stored);
        EXPECT_EQ(record->storeIncome, IdleCurrency(0, 0));
        s.income.CollectCash();
        EXPECT_EQ(g.Money(), before + stored);
    }
}

// One good's balance: what its producer has made (plus what the stations held at the start) less
// what the stations hold now. `inMachines` is what no station counts: goods inside a machine's
// cycle. Each busy machine holds at most one, so it must lie in [0, busy].
struct Balance {
    const char* good;
    bool failed = false;

    void Check(long long frame, long long inMachines, int busy, const std::string& terms) {
        if (failed || (inMachines >= 0 && inMachines <= busy)) return;
        failed = true;
        ADD_FAILURE() << good << " unbalanced at " << At(frame) << ": " << inMachines << " unaccounted with "
                      << busy << " busy machines; " << terms;
    }
};

TEST(WholeChain, GoodsAreConservedOverALongRun) {
    BotGame g;
    ASSERT_TRUE(g.Complete());
    ProductionObjects& farm = *g.production;
    MillObjects& mill = *g.mill;
    GameData& data = g.fx.Data();

    // Cloth handed to the packaging area, as the packaging worker reports it: the cloth on the
    // truck and in orders together (the truck only shows packages, it keeps no count).
    long long handedOver = 0;
    Subscription delivered = ActionEvents::OnReachPackagingArea.Subscribe([&](int n) { handedOver += n; });
    const int transported0 = data.packageWorkerTransportedPackage;

    std::vector<int> trolleyLoads;
    const auto trolleys = [&] {
        long long sum = 0;
        for (const auto& t : farm.farmTrollies) sum += t->trollyCottonBundleCount;
        return sum;
    };
    const auto bundlesHeld = [&] {
        long long held = farm.cropPlayerManager->currentStorage + trolleys() +
                         farm.farmTrollyHandler->currentStorage +
                         farm.cottonStorageWorker->trollyCottonBundleCount;
        for (const auto& m : mill.bobbinMachines) held += m->inputStorageCount;
        return held;
    };
    const auto bobbinsHeld = [&] {
        long long held =
            mill.bobbinStorageWorker->trollyCurrentStorage + mill.bobbinStorageWorker->currentStorage;
        for (const auto& m : mill.bobbinMachines) held += m->BobbinsInFlight() + m->currentStorage;
        for (const auto& w : mill.loomWorkers)
            if (w) held += w->trollyCurrentStorage;
        for (const auto& l : mill.looms) held += l->inputStorageCount;
        return held;
    };
    const auto clothHeld = [&] {
        long long held = mill.whiteClothWorker->currentStorage + mill.whiteClothStorage->currentStorage +
                         mill.packagingWorker->currentStorage + handedOver;
        for (const auto& l : mill.looms) held += l->currentStorage;
        return held;
    };
    const long long bundles0 = bundlesHeld(), bobbins0 = bobbinsHeld(), cloth0 = clothHeld();

    // Bundles picked: the farm storage only grows by a collector's bundle and only shrinks by a
    // trolley's load, and a trolley's count only grows by loading there, so each frame's picks are
    // the storage's change plus what the trolleys took.
    long long picked = 0;
    int farmBefore = farm.cropPlayerManager->currentStorage;
    Balance bundles{"bundles"}, bobbins{"bobbins"}, cloth{"cloth"}, loomPieces{"bobbins and cloth in looms"};
    bool onWayFailed = false;

    for (long long f = 1; f <= 30 * kFramesPerMinute; ++f) {
        g.Frame([&] {
            trolleyLoads.resize(farm.farmTrollies.size(), 0);
            long long loaded = 0;
            for (std::size_t i = 0; i < farm.farmTrollies.size(); ++i) {
                const int now = farm.farmTrollies[i]->trollyCottonBundleCount;
                loaded += std::max(0, now - trolleyLoads[i]);
                trolleyLoads[i] = now;
            }
            const int farmNow = farm.cropPlayerManager->currentStorage;
            picked += farmNow - farmBefore + loaded;
            farmBefore = farmNow;
        });
        if (f % kFramesPerSecond != 0) continue;

        const SimulationTally& made = g.bot->Tally();  // completed cycles, as the simulate tool counts
        int spinning = 0, weaving = 0;
        for (const auto& m : mill.bobbinMachines) spinning += m->isMachineWorking ? 1 : 0;
        for (const auto& l : mill.looms) weaving += l->isWorking ? 1 : 0;
        std::ostringstream farmTerms;
        farmTerms << "picked " << picked << ", farm " << farm.cropPlayerManager->currentStorage
                  << ", trolleys " << trolleys() << ", factory " << farm.farmTrollyHandler->currentStorage
                  << ", storage worker " << farm.cottonStorageWorker->trollyCottonBundleCount
                  << ", bobbin cycles " << made.bobbinsMade;
        // A bundle is inside a bobbin machine from its input worker's lift until the cycle ends.
        bundles.Check(f, bundles0 + picked - bundlesHeld() - made.bobbinsMade, spinning, farmTerms.str());
        // A loom holds one piece from lifting its bobbin until its cloth is on the output: first as
        // a bobbin (until the cycle ends), then as cloth; so both together are at most one a busy loom.
        const long long bobbinInLoom = bobbins0 + made.bobbinsMade - bobbinsHeld() - made.clothWoven;
        const long long clothInLoom = cloth0 + made.clothWoven - clothHeld();
        const std::string loomTerms = "bobbins made " + std::to_string(made.bobbinsMade) + ", cloth woven " +
                                      std::to_string(made.clothWoven) + ", bobbins in looms " +
                                      std::to_string(bobbinInLoom) + ", cloth in looms " +
                                      std::to_string(clothInLoom) + ", cloth handed over " +
                                      std::to_string(handedOver);
        bobbins.Check(f, bobbinInLoom, weaving, loomTerms);
        cloth.Check(f, clothInLoom, weaving, loomTerms);
        loomPieces.Check(f, bobbinInLoom + clothInLoom, weaving, loomTerms);

        // The handler's count of bundles on the way is the trolleys' loads.
        if (!onWayFailed && farm.farmTrollyHandler->cottonBundleOnWayCount != trolleys()) {
            onWayFailed = true;
            ADD_FAILURE() << "at " << At(f) << " the handler counts "
                          << farm.farmTrollyHandler->cottonBundleOnWayCount
                          << " bundles on the way, the trolleys carry " << trolleys();
        }
    }

    // The game's own count of packages carried matches what the packaging worker handed over.
    EXPECT_EQ(data.packageWorkerTransportedPackage - transported0, handedOver);
    // The run moved goods through the whole chain, so the balances above were tested.
    const SimulationTally& made = g.bot->Tally();
    EXPECT_GE(picked, 40);
    EXPECT_GE(made.bobbinsMade, 20);
    EXPECT_GE(made.clothWoven, 10);
    EXPECT_GE(handedOver, 5);
    EXPECT_EQ(made.bundlesPicked, picked) << "the bot's count of picked bundles";
}

}  // namespace
}  // namespace lw
