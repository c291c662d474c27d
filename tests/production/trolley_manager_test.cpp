// What a trolley manager's level-up grants its line in the real game: one more bundle or piece per
// trip, 1.25 times the speed and, from level 1, a trolley that no longer falls asleep; the panel says
// so, and a restart keeps all three.
#include <gtest/gtest.h>

#include "core/PrefKeys.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "content/FactoryBuilder.h"
#include "content/ManagersBuilder.h"
#include "content/MetaBuilder.h"
#include "content/MillBuilder.h"
#include "core/GameData.h"
#include "managers/ManagerObjects.h"
#include "managers/ManagerUpdateHandler.h"
#include "managers/TrollyManager.h"
#include "meta/MetaObjects.h"
#include "meta/OrderStatus.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRoot.h"
#include "production/CottonFarmTrolleyWorker.h"
#include "production/MillObjects.h"
#include "production/PackagingWorker.h"
#include "production/ProductionObjects.h"
#include "production/WhiteClothStorage.h"
#include "sim/SimulationBot.h"
#include "support/GameFixture.h"
#include "support/WidgetProbe.h"

namespace lw::test {
namespace {

class TrolleyManagers : public ::testing::Test {
protected:
    void SetUp() override {
        // A game past its main tutorial, with the money its opening steps hand out.
        f.data.SetInt(keys::kTutorialIndex, 22);
        f.Boot();
        f.View().AddIncome(IdleCurrency(289.01));
    }
    bool PlayUntil(const std::function<bool()>& done, double seconds) {
        for (long long i = 0; i < static_cast<long long>(seconds * 60.0); ++i) {
            if (done()) return true;
            f.host->Frame(GameFixture::kFrame);
        }
        return done();
    }
    // The opening as the greedy bot plays it, until a farm trolley works; then nobody wakes anyone.
    void Opening() {
        SimulationBot bot(f.Game(), SimulationBotKind::Greedy);
        for (int i = 0; i < 120 * 60 && f.Data().currentFarmTrolly < 1; ++i) {
            f.host->Frame(GameFixture::kFrame);
            bot.AfterFrame(GameFixture::kFrame);
        }
        ASSERT_GE(f.Data().currentFarmTrolly, 1);
    }
    // Unlocks the manager (level 1) through the panel's level-up, with the cards and coins it needs.
    void LevelUp(const std::string& name) {
        ManagerObjects& objects = *FindManagerObjects(f.Game());
        auto* m = dynamic_cast<TrollyManager*>(objects.Find(name));
        ASSERT_NE(m, nullptr) << name;
        m->managerCommanData.isActive = true;
        m->managerCommanData.currentCardTotal = m->managerCommanData.requiredCard;
        f.View().AddBizCoin(IdleCurrency(m->managerCommanData.requiredBizCoin));
        objects.managerUpdateHandler->SetTrollyManager(m);
        objects.managerUpdateHandler->UpdateTrollyManager();
        ASSERT_EQ(m->managerCommanData.managerLevel, 1);
    }
    std::string TextOf(const std::string& name) { return test::TextOf(f.Game(), name); }
    // Distance per second along the leg being driven, over a tenth of a second mid-leg.
    template <class Follower>
    float DrivenSpeed(Follower& follower, const std::function<bool()>& moving) {
        if (!PlayUntil([&] { return moving() && follower.DistanceTravelled() > 0.5f; }, 120.0)) return 0.0f;
        const float from = follower.DistanceTravelled();
        f.Frames(6);
        return (follower.DistanceTravelled() - from) / (6 * GameFixture::kFrame);
    }

    // The object is looked up afresh on each call, so after f.Restart() this gives the new game's
    // trolley. A reference taken before the restart must not be used after it.
    CottonFarmTrolleyWorker& Trolley() { return *FindProductionObjects(f.Game())->farmTrollies[0]; }
    PackagingWorker& Packer() { return *FindMillObjects(f.Game())->packagingWorker; }

    GameFixture f;
};

TEST_F(TrolleyManagers, FarmTrolleyManagerAutomatesAndSpeedsUpTheTrolleyAndLoadsOneMore) {
    Opening();
    CottonFarmTrolleyWorker& trolley = Trolley();
    // Both speeds before the restart are taken on this one leg, from the parking place to the
    // farm, so they can be compared directly.
    const auto driving = [&] { return trolley.GetTrollyPlace() == TrollyPlace::OnWayDestinationToFarm; };
    const float baseSpeed = DrivenSpeed(trolley.Follower(), driving);
    ASSERT_GT(baseSpeed, 0.0f);
    ASSERT_TRUE(PlayUntil([&] { return trolley.isSleeping; }, 200.0)) << "the trolley never fell asleep";
    ManagerUpdateHandler& panel = *FindManagerObjects(f.Game())->managerUpdateHandler;
    // Selecting the manager without raising it makes the panel show the step from no manager to
    // level 1, which the next three texts pin down.
    panel.SetTrollyManager(dynamic_cast<TrollyManager*>(FindManagerObjects(f.Game())->Find("Otto")));
    EXPECT_EQ(TextOf("ManagerCapacityText"), "Capacity: +0 > +1");
    EXPECT_EQ(TextOf("ManagerSpeedText"), "Speed: x1 > x1.25");
    EXPECT_EQ(TextOf("ManagerAutomationText"), "Automation: Off > On");

    LevelUp("Otto");
    EXPECT_EQ(TextOf("ManagerCapacityText"), "Capacity: +1 > +2");
    // Each level multiplies the speed: 1.25 x 1.25 = 1.5625, shown as 1.56. Adding a quarter per
    // level would give 1.50.
    EXPECT_EQ(TextOf("ManagerSpeedText"), "Speed: x1.25 > x1.56");
    // Automation has no further step after level 1, so the text has no arrow.
    EXPECT_EQ(TextOf("ManagerAutomationText"), "Automation: On");
    f.Frames(1);
    EXPECT_FALSE(trolley.isSleeping) << "the sleeping trolley goes back to work";
    EXPECT_FALSE(f.Data().isFarmTrollySleep);

    // Several sleep countdowns' worth of work: never asleep, loads above the vehicle's capacity.
    const int vehicleCapacity = f.Data().farmTrollyCapacity;
    int largestLoad = 0;
    for (int i = 0; i < 300 * 60; ++i) {
        f.host->Frame(GameFixture::kFrame);
        // Checking after every one of the 18000 frames also catches a sleep that ends by itself.
        // Dividing i by 60 turns the frame number into seconds for the message.
        ASSERT_FALSE(trolley.isSleeping) << "asleep after " << i / 60 << " s";
        largestLoad = std::max(largestLoad, trolley.trollyCottonBundleCount);
    }
    // Equality tests two things: some trip carried the extra bundle, and no trip carried more than
    // that.
    EXPECT_EQ(largestLoad, vehicleCapacity + 1);
    EXPECT_NEAR(DrivenSpeed(trolley.Follower(), driving), baseSpeed * 1.25f, baseSpeed * 0.01f);

    // A restart keeps all three, and a trolley saved asleep wakes as the game starts.
    f.Data().isFarmTrollySleep = true;
    f.Restart();
    // The restart builds a new game, so the trolley is fetched again and the earlier reference is
    // left alone.
    CottonFarmTrolleyWorker& again = Trolley();
    const TrollyManagerGrant grant = again.ManagerGrant();
    // The grant holds the bonus, not the total load, hence 1 and not the vehicle's capacity plus
    // 1.
    EXPECT_EQ(grant.capacity, 1);
    EXPECT_FLOAT_EQ(grant.speedMultiplier, 1.25f);
    EXPECT_TRUE(grant.automate);
    f.Seconds(1.0f);
    EXPECT_FALSE(again.isSleeping);
    EXPECT_FALSE(PlayUntil([&] { return again.isSleeping; }, 200.0)) << "asleep after the restart";
    // By now the trolley may be on any part of its round, so every driving leg is accepted and
    // just the three standing places are ruled out.
    EXPECT_NEAR(DrivenSpeed(again.Follower(),
                            [&] {
                                return again.GetTrollyPlace() != TrollyPlace::AtDestination &&
                                       again.GetTrollyPlace() != TrollyPlace::AtFarm &&
                                       again.GetTrollyPlace() != TrollyPlace::AtStorage;
                            }),
                baseSpeed * 1.25f, baseSpeed * 0.01f);
}

TEST_F(TrolleyManagers, PackagingTrolleyManagerAutomatesAndSpeedsUpThePackagingWorkerAndLoadsOneMore) {
    PackagingWorker& packer = Packer();
    f.Data().isPackagingWorkerStartSleepCountDownFirstTime = true;
    packer.StartCountDown();
    ASSERT_TRUE(PlayUntil([&] { return !packer.isAwake(); }, 100.0)) << "the packaging worker never slept";

    LevelUp("Wren");
    EXPECT_EQ(TextOf("ManagerCapacityText"), "Capacity: +1 > +2");
    f.Frames(1);
    EXPECT_TRUE(packer.isAwake()) << "the sleeping worker goes back to work";
    EXPECT_FALSE(PlayUntil([&] { return !packer.isAwake(); }, 200.0)) << "asleep with automation";

    // A trip for an order of 5 with the warehouse full: the vehicle's load and one more.
    const auto trip = [&] {
        WhiteClothStorage& warehouse = *FindMillObjects(f.Game())->whiteClothStorage;
        warehouse.currentStorage = warehouse.capacity;
        FindMetaObjects(f.Game())->orderStatus->remainingProduct = 5;
        packer.MoveDestinationToWhiteClothStorage(true);
        const auto moving = [&] { return packer.workerAt == PackagingWorker::WorkerAt::OnWay; };
        const float speed = DrivenSpeed(packer.Rig().Follower(), moving);
        EXPECT_TRUE(PlayUntil([&] { return packer.currentStorage > 0; }, 60.0));
        EXPECT_EQ(packer.currentStorage, f.Data().packagingWorkerCapacity + 1);
        return speed;
    };
    const float managed = trip();
    // The same trip without the manager, in a new game on a new store, for the speed it had.
    {
        GameFixture g;
        g.data.SetInt(keys::kTutorialIndex, 22);
        g.Boot();
        g.View().AddIncome(IdleCurrency(289.01));
        PackagingWorker& plain = *FindMillObjects(g.Game())->packagingWorker;
        g.Data().isPackagingWorkerStartSleepCountDownFirstTime = true;
        plain.StartCountDown();
        WhiteClothStorage& warehouse = *FindMillObjects(g.Game())->whiteClothStorage;
        warehouse.currentStorage = warehouse.capacity;
        plain.MoveDestinationToWhiteClothStorage(true);
        for (int i = 0; i < 600 && !(plain.workerAt == PackagingWorker::WorkerAt::OnWay &&
                                     plain.Rig().Follower().DistanceTravelled() > 0.5f);
             ++i)
            g.host->Frame(GameFixture::kFrame);
        const float from = plain.Rig().Follower().DistanceTravelled();
        g.Frames(6);
        const float base = (plain.Rig().Follower().DistanceTravelled() - from) / (6 * GameFixture::kFrame);
        ASSERT_GT(base, 0.0f);
        EXPECT_NEAR(managed, base * 1.25f, base * 0.01f);
    }

    f.Restart();
    const TrollyManagerGrant grant = Packer().ManagerGrant();
    EXPECT_EQ(grant.capacity, 1);
    EXPECT_FLOAT_EQ(grant.speedMultiplier, 1.25f);
    EXPECT_TRUE(grant.automate);
    EXPECT_FALSE(PlayUntil([&] { return !Packer().isAwake(); }, 200.0)) << "asleep after the restart";
}

}  // namespace
}  // namespace lw::test
