// The HUD order button of the real game across restarts and a prestige: whenever cloth waits in the
// warehouse and no order runs, the button comes back with the order flow, so orders (and with them
// business coins and managers) never stop for good.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/MetaBuilder.h"
#include "content/MillBuilder.h"
#include "core/GameData.h"
#include "core/GameDatabase.h"
#include "core/PrefKeys.h"
#include "core/TutorialProgress.h"
#include "meta/CreateCutomerOrder.h"
#include "meta/MetaObjects.h"
#include "meta/OrderStatus.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRoot.h"
#include "production/MillObjects.h"
#include "production/WhiteClothStorage.h"
#include "sim/SimulationBot.h"
#include "support/GameFixture.h"

namespace lw::test {
namespace {

// A new player's game (the tutorial followed first) played by the greedy bot.
class OrderButtonAcrossStarts : public ::testing::Test {
protected:
    void SetUp() override {
        f.withTutorial = true;  // the bot follows the tutorial as a new player does
        f.Boot();
        bot = std::make_unique<SimulationBot>(f.Game(), SimulationBotKind::Greedy);
    }
    // Tears the game down (saving as on quit when `quit`) and boots it again on the same store, with
    // a new bot: a restart of the app, or the scene reload of a prestige when `quit` is false.
    void Restart(bool quit) {
        bot.reset();
        f.Restart(quit);
        bot = std::make_unique<SimulationBot>(f.Game(), SimulationBotKind::Greedy);
    }
    // Plays until `done` holds, at most `minutes`; false when it never did.
    bool PlayUntil(const std::function<bool()>& done, double minutes) {
        const long long frames = static_cast<long long>(minutes * 60.0 * 60.0);
        for (long long i = 0; i < frames; ++i) {
            if (done()) return true;
            f.host->Frame(GameFixture::kFrame);
            bot->AfterFrame(GameFixture::kFrame);
        }
        return done();
    }

    OrderStatus& Panel() { return *FindMetaObjects(f.Game())->orderStatus; }
    int Warehouse() { return FindMillObjects(f.Game())->whiteClothStorage->currentStorage; }
    bool ButtonShown() {
        auto* button = dynamic_cast<Button*>(f.Game().ui->FindDescendant("OrderButton"));
        return button && button->IsActiveInHierarchy() && button->IsInteractable();
    }
    // Cloth in the warehouse, or an order in progress that the player follows on the button.
    bool ClothWaits() { return Warehouse() > 0 || Panel().orderStatusType == OrderStatusType::Accepted; }
    int Claims() { return f.Data().orderClaimCount; }
    // Long enough for the order countdown and a trip of the packaging worker.
    double Wait() { return FindMetaObjects(f.Game())->createCutomerOrder->newOrderWaitTime / 60.0 + 0.5; }

    GameFixture f;
    std::unique_ptr<SimulationBot> bot;
};

TEST_F(OrderButtonAcrossStarts, ComesBackAfterARestartAtEachStageOfAnOrder) {
    ASSERT_TRUE(PlayUntil([&] { return Claims() >= 1; }, 30.0)) << "no first order claimed";
    EXPECT_TRUE(ButtonShown());

    // Each restart happens at another stage of the order cycle.
    struct Stage {
        const char* name;
        std::function<bool()> reached;
    };
    const Stage stages[] = {
        {"a countdown after a claim", [&] { return Panel().createCutomerOrder->IsCountingDown(); }},
        {"a batch waiting for the player",
         [&] {
             return Panel().customerOrder &&
                    Panel().customerOrder->orderStatusType == OrderStatusType::WaitForResponse;
         }},
        {"an accepted order on its way",
         [&] { return Panel().orderStatusType == OrderStatusType::Accepted; }},
    };
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.name);
        ASSERT_TRUE(PlayUntil(stage.reached, 30.0));
        const int claims = Claims();
        Restart(true);
        ASSERT_TRUE(PlayUntil([&] { return ClothWaits(); }, 30.0));
        EXPECT_TRUE(PlayUntil([&] { return ButtonShown(); }, Wait()))
            << "no order button after the restart; warehouse " << Warehouse();
        // Orders go on: the next one is claimed.
        EXPECT_TRUE(PlayUntil([&] { return Claims() > claims; }, 30.0));
        EXPECT_TRUE(ButtonShown());
    }
}

TEST_F(OrderButtonAcrossStarts, AFullWarehouseWithNoStoredOrderStartsTheFlow) {
    ASSERT_TRUE(PlayUntil([&] { return Claims() >= 1; }, 30.0)) << "no first order claimed";
    const int claims = Claims();
    // Saved with a full warehouse, then the stored order lost (a stop before its first save):
    // no cloth can arrive to start the flow.
    f.Data().whiteClothStorage = FindMillObjects(f.Game())->whiteClothStorage->capacity;
    f.host->Quit();
    f.data.DeleteKey(keys::kOrdreStatus);
    f.data.Flush();
    Restart(false);
    ASSERT_EQ(Warehouse(), FindMillObjects(f.Game())->whiteClothStorage->capacity);
    EXPECT_TRUE(PlayUntil([&] { return ButtonShown(); }, Wait()));
    EXPECT_TRUE(PlayUntil([&] { return Claims() > claims; }, 30.0));
}

TEST_F(OrderButtonAcrossStarts, ComesBackInTheNextMillAfterAPrestige) {
    ASSERT_TRUE(PlayUntil([&] { return Claims() >= 1; }, 30.0)) << "no first order claimed";
    // The prestige is confirmed while an order is on its way, after a save.
    ASSERT_TRUE(PlayUntil([&] { return Panel().orderStatusType == OrderStatusType::Accepted; }, 30.0));
    f.Manager().SaveData();
    // The prestige's reset of the saved game, then the reload of the game scene.
    f.Db().DeleteGameDataForSetPrestige();
    Restart(false);
    ASSERT_EQ(f.Db().prestigeData.index, 1);
    ASSERT_EQ(Claims(), 0) << "a new game";
    EXPECT_FALSE(ButtonShown()) << "no cloth yet";
    // A restart before the next mill has cloth brings back no order of the last mill.
    Restart(true);
    EXPECT_EQ(Panel().customerOrder, nullptr);
    EXPECT_NE(Panel().orderStatusType, OrderStatusType::Accepted);
    EXPECT_FALSE(ButtonShown());

    ASSERT_TRUE(PlayUntil([&] { return Warehouse() > 0; }, 30.0)) << "no cloth in the next mill";
    EXPECT_TRUE(PlayUntil([&] { return ButtonShown(); }, Wait()));
    EXPECT_TRUE(PlayUntil([&] { return Claims() >= 1; }, 30.0)) << "no order claimed in the next mill";

    // And a restart in the next mill brings it back too.
    Restart(true);
    ASSERT_TRUE(PlayUntil([&] { return ClothWaits(); }, 30.0));
    EXPECT_TRUE(PlayUntil([&] { return ButtonShown(); }, Wait()));
}

// The bot handles orders as a player does, through the order panel opened from the HUD: the panel
// closing after the first claim brings the manager tutorial, which the bot follows to its end, and
// no panel is left open.
TEST_F(OrderButtonAcrossStarts, EachOrderGoesThroughThePanelAndTheManagerTutorialFollows) {
    const ManagerTutorialData& manager = f.Db().tutorialProgress.managerTutorialData;
    ASSERT_TRUE(PlayUntil([&] { return Claims() >= 1; }, 30.0)) << "no first order claimed";
    EXPECT_TRUE(PlayUntil([&] { return manager.tutorialStatus == TutorialStatus::Completed; }, 10.0))
        << "the manager tutorial stopped at step " << manager.managerTutorialIndex;
    const int claims = Claims();
    EXPECT_TRUE(PlayUntil([&] { return Claims() > claims + 1; }, 30.0));
    EXPECT_TRUE(PlayUntil([&] { return !Panel().IsOpen(); }, 0.2));
}

}  // namespace
}  // namespace lw::test
