/*
 * Checks how the order generator builds a batch of three orders and when it does so: at once,
 * after a countdown, through a rewarded video, or on the next cloth after the warehouse ran empty.
 * Each test boots the fixture's game, feeds cloth through a fake station with a settable count,
 * then compares generator state, panel widgets and recorded calls. Order contents are random, so
 * ExpectWellFormed tests ranges and ratios instead of fixed values. A new batch is recognised by
 * allOrder[0] pointing to another object than before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "OrderFixture.h"
#include "core/GameData.h"
#include "core/GameDatabase.h"
#include "platform/ui/Image.h"

namespace lw::test {
namespace {

using Batches = OrderFixture;

// What one order of a batch must look like, given the warehouse and the pricing inputs.
void ExpectWellFormed(const CreateCutomerOrder& gen, int maxCount, float machineMultiplier, int prestige) {
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_EQ(gen.allOrder.size(), 3u);
    std::set<int> portraits;
    for (const auto& order : gen.allOrder) {
        EXPECT_GE(order->productCount, 1);
        EXPECT_LE(order->productCount, maxCount);
        EXPECT_EQ(order->remainingProduct, order->productCount);
        // value = M × a × P × count with a whole a in 450..550.
        const double a = order->orderValue.RealValue() / (machineMultiplier * prestige * order->productCount);
        EXPECT_NEAR(a, std::round(a), 1e-3 * a);
        // Rounding before the range check keeps a value such as 449.9999, left by float
        // arithmetic, from failing at the edge.
        EXPECT_GE(std::round(a), 450.0);
        EXPECT_LE(std::round(a), 550.0);
        const double biz = order->bizValue.RealValue();
        EXPECT_TRUE(biz == 1.0 || biz == 2.0 || biz == 3.0) << biz;
        EXPECT_TRUE(order->isOrderNormal);
        EXPECT_EQ(order->productType, FashionType::WhiteCloth);
        EXPECT_EQ(order->productSprite, 0);
        EXPECT_EQ(order->orderStatusType, OrderStatusType::WaitForResponse);
        EXPECT_NE(std::find(gen.customersQuotes.begin(), gen.customersQuotes.end(), order->customerQuotes),
                  gen.customersQuotes.end());
        // The sprite is an index into the generator's picture list, so it has to stay within
        // bounds before anything looks a portrait up with it.
        EXPECT_GE(order->customerSprite, 0);
        EXPECT_LT(order->customerSprite, static_cast<int>(gen.customerSprite.size()));
        portraits.insert(order->customerSprite);
    }
    // The set drops duplicates, so a size of 3 proves that no two orders share a portrait.
    EXPECT_EQ(portraits.size(), 3u) << "the three customers of a batch differ";
}

TEST_F(Batches, FirstBatchAsksOnePieceAtBaseValueAndIsShownOnTabZero) {
    Boot();
    FirstCloth(10, /*firstOrderCreated=*/false);
    // With a limit of 1 and both multipliers at 1, the count must be exactly 1 and the order value
    // is the random factor itself, 450 to 550.
    ExpectWellFormed(*gen, 1, 1.0f, 1);
    EXPECT_TRUE(f.Data().isFirstOrderCreated);
    EXPECT_TRUE(gen->tempCustomerSprite.empty());

    // These compare shared pointers, so generator and panel must hold the same order object and
    // not equal copies.
    EXPECT_EQ(gen->currentOrder, gen->allOrder[0]);
    EXPECT_EQ(panel->customerOrder, gen->allOrder[0]);
    EXPECT_TRUE(W("OrderNewView")->IsActiveSelf());
    EXPECT_FALSE(W("OrderAcceptedView")->IsActiveSelf());
    EXPECT_EQ(TextOf("OrderNewProductText"), "1 White Clothes");
    EXPECT_EQ(TextOf("OrderNewValue"), Current().orderValue.ToStringInCurrency());
    EXPECT_EQ(TextOf("OrderNewQuote"), Current().customerQuotes);
    for (int i = 0; i < 3; ++i) {
        auto* portrait = dynamic_cast<Image*>(W("OrderCustomerPortrait" + std::to_string(i)));
        EXPECT_EQ(portrait->sprite,
                  gen->customerSprite[static_cast<std::size_t>(gen->allOrder[i]->customerSprite)]);
        auto* border = dynamic_cast<Image*>(W("OrderCustomerBorder" + std::to_string(i)));
        EXPECT_EQ(border->color, i == 0 ? panel->selectedColor : panel->notSelected);
        EXPECT_EQ(W("OrderCustomerConnector" + std::to_string(i))->IsActiveSelf(), i == 0);
    }
}

TEST_F(Batches, LaterBatchesScaleWithCountMachinesAndPrestige) {
    Boot();
    struct Case {
        const char* name;
        int warehouse;
        int machineLevel;  // incomeCurrentlevel of every machine record
        int prestigeIndex;
        // The warehouse count minus one, but at least 1: 1 and 2 pieces both give 1, 10 pieces
        // give 9.
        int maxCount;
        // Has a floor of 1: by the formula noted in the table, level 1 gives 5 × 1 / 100 × 10 =
        // 0.5, yet those rows expect 1.0. At 15.0 an order of 9 pieces is worth between 450 × 15 ×
        // 9 = 60750 and 550 × 15 × 9 = 74250.
        float machineMultiplier;
        int prestige;
    };
    const Case cases[] = {
        {"a single piece in the warehouse", 1, 1, 0, 1, 1.0f, 1},
        {"two pieces still ask for one", 2, 1, 0, 1, 1.0f, 1},
        {"ten pieces ask for one to nine", 10, 1, 0, 9, 1.0f, 1},
        {"machine levels raise the price", 10, 30, 0, 9, 15.0f, 1},  // 5 machines × 30 / 100 × 10
        {"the prestige multiplier raises it", 10, 1, 2, 9, 1.0f, 4},
    };
    gen->isStartOrder = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this flag the generator would make the very first batch, which asks for one
        // piece whatever the warehouse holds.
        f.Data().isFirstOrderCreated = true;
        stations.count = c.warehouse;
        for (MachineDataTest& m : f.Data().machineDataTests) {
            m.incomeCurrentlevel = c.machineLevel;
            m.levelNumberOptimize = IdleCurrency(0, 0);
        }
        f.Db().prestigeData.index = c.prestigeIndex;
        // Collected over 25 batches of three, so 75 orders per row, because a single batch can't
        // show that the whole range is in use.
        std::set<int> counts, biz;
        for (int run = 0; run < 25; ++run) {
            // True makes the batch immediately; false, as in the countdown tests, starts the wait
            // first.
            gen->CreateOrder(true);
            ExpectWellFormed(*gen, c.maxCount, c.machineMultiplier, c.prestige);
            for (const auto& order : gen->allOrder) {
                counts.insert(order->productCount);
                biz.insert(static_cast<int>(order->bizValue.RealValue()));
            }
        }
        // The set is sorted, so rbegin is the largest count seen. ExpectWellFormed proves the
        // limit is not passed, this proves it is reached.
        EXPECT_EQ(*counts.rbegin(), c.maxCount) << "the count reaches warehouse - 1";
        EXPECT_EQ(biz, (std::set<int>{1, 2, 3}));
    }
}

TEST_F(Batches, CountdownRunsItsLengthThenMakesTheBatchAndDrawsAttention) {
    for (bool panelOpen : {false, true}) {
        SCOPED_TRACE(panelOpen ? "panel open" : "panel closed");
        // Each pass repeats SetUp and drops the previous host before Boot, so that no countdown or
        // open panel carries over.
        SetUp();
        f.host.reset();
        Boot();
        FirstCloth(5);
        if (panelOpen) OpenPanel();
        // Has to be set before CreateOrder, which starts a countdown of this length.
        gen->newOrderWaitTime = 3.0f;
        gen->StopInvok();  // the first batch's attention animation
        // Holding the shared pointer keeps the old order alive, so a new order can't reuse its
        // address and pass for the same one.
        const auto before = gen->allOrder[0];
        gen->CreateOrder(false);
        EXPECT_EQ(panel->orderStatusType, OrderStatusType::CountDown);
        EXPECT_TRUE(Shown("OrderTimer"));
        f.Frames(1);
        EXPECT_EQ(TextOf("OrderCountDownText"), "3 s");
        EXPECT_EQ(TextOf("OrderCountDownViewText"), "New Order Available in 3s");
        f.Seconds(1.5f);
        EXPECT_EQ(TextOf("OrderCountDownText"), "2 s");  // 1.5 s left, halves round away from zero
        // About 2.85 s plus one frame have now run, just short of 3 s; the next 0.2 s crosses the
        // end.
        f.Seconds(1.35f);
        EXPECT_EQ(gen->allOrder[0], before) << "no batch before the countdown's end";
        f.Seconds(0.2f);
        ASSERT_NE(gen->allOrder[0], before);
        EXPECT_FALSE(Shown("OrderTimer"));
        EXPECT_FALSE(Shown("OrderCountDownView"));
        EXPECT_EQ(Shown("OrderNotificationBadge"), !panelOpen);
        if (!panelOpen) {
            EXPECT_EQ(TextOf("OrderNotificationBadgeText"), "!") << "a badge that says what it is";
        }
        Widget* button = W("OrderButton");
        // The three rotation checks fall roughly 0.2, 2.7 and 5.2 s after the batch: in the first
        // wiggle, in the pause, and in the repeat. With the panel open the button stays still
        // throughout.
        f.Seconds(0.15f);
        EXPECT_EQ(button->rotation != 0.0f, !panelOpen) << "the wiggle starts at once";
        f.Seconds(2.5f);
        EXPECT_EQ(button->rotation, 0.0f);
        f.Seconds(2.5f);
        EXPECT_EQ(button->rotation != 0.0f, !panelOpen) << "and comes back every 5 s";
    }
}

TEST_F(Batches, SkipVideoEndsTheCountdownOnlyWhenItPaysOut) {
    struct Case {
        bool available;
        bool rewarded;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "available " << c.available << " rewarded " << c.rewarded);
        SetUp();
        f.host.reset();
        Boot();
        FirstCloth(5);
        OpenPanel();
        // The wait is far longer than the frames run below, so a new batch can come only from the
        // video.
        gen->CreateOrder(false);  // 30 s
        const auto before = gen->allOrder[0];
        f.services.ads.rewardedAvailable = c.available;
        Tap("OrderSkipCountDownButton");
        // With no video available the tap shows nothing, and there is nothing to finish.
        if (f.services.ads.IsShowingRewardedVideo()) f.services.ads.FinishRewardedVideo(c.rewarded);
        f.Frames(2);
        EXPECT_EQ(gen->allOrder[0] != before, c.rewarded);
        EXPECT_FALSE(panel->isSkipTime);
        EXPECT_EQ(gen->IsCountingDown(), !c.rewarded);
    }
}

TEST_F(Batches, EmptyWarehouseAtTheEndOwesTheBatchToTheNextCloth) {
    Boot();
    FirstCloth(3);
    const auto before = gen->allOrder[0];
    // Emptied while the old batch still stands, so the countdown ends with no cloth to base an
    // order on.
    stations.count = 0;
    gen->newOrderWaitTime = 1.0f;
    gen->CreateOrder(false);
    f.Seconds(1.2f);
    // 1.2 s is past the 1 s countdown, yet the old batch stays and the flag records that one is
    // owed.
    EXPECT_EQ(gen->allOrder[0], before);
    EXPECT_TRUE(gen->isWattingForProductAtStorage);
    EXPECT_TRUE(W("OrderEmptyWarehouse")->IsActiveSelf());

    stations.count = 1;
    gen->OnClothStoredAtWarehouse();
    EXPECT_NE(gen->allOrder[0], before) << "made at once, without a countdown";
    EXPECT_FALSE(gen->isWattingForProductAtStorage);
    EXPECT_FALSE(W("OrderEmptyWarehouse")->IsActiveSelf());
    // One piece in the warehouse limits each order to one piece.
    for (const auto& order : gen->allOrder) EXPECT_EQ(order->productCount, 1);
}

TEST_F(Batches, FirstClothStartsTheFlowAndTheTutorialOnce) {
    Boot();
    EXPECT_FALSE(Shown("OrderButton"));
    FirstCloth(2);
    EXPECT_TRUE(gen->isStartOrder);
    EXPECT_TRUE(f.Data().isPackagingWorkerStartSleepCountDownFirstTime);
    EXPECT_TRUE(Shown("OrderButton"));
    EXPECT_EQ(tutorial.calls, (std::vector<std::string>{"orderTutorial"}));
    EXPECT_EQ(stations.calls, (std::vector<std::string>{"sleepCountDown"}));

    // Later cloth with an accepted order sends the packaging worker, but only from its rest spot.
    OpenPanel();
    Tap("OrderAcceptButton");
    // Cleared so that the checks below see only the calls caused by later cloth.
    stations.calls.clear();
    stations.atRest = false;
    gen->OnClothStoredAtWarehouse();
    EXPECT_TRUE(stations.calls.empty());
    stations.atRest = true;
    gen->OnClothStoredAtWarehouse();
    EXPECT_EQ(stations.calls, (std::vector<std::string>{"fetch"}));
    EXPECT_EQ(tutorial.calls.front(), "orderTutorial");
    // The tutorial calls were not cleared, so this counts over the whole test: two more cloth
    // arrivals did not start it again.
    EXPECT_EQ(std::count(tutorial.calls.begin(), tutorial.calls.end(), "orderTutorial"), 1);
}

}  // namespace
}  // namespace lw::test
