/*
 * Drives an order through the panel as a player would: accept, deliver, claim, double by video,
 * reject, cancel and browse. Taps and deliveries go in, and the tests compare the panel's state,
 * the order record, the saved counters, the analytics events and the calls the fake stations and
 * tutorial recorded. Panel and record keep separate statuses that differ at some stages, so they
 * are checked apart. Claiming, cancelling or a third rejection leads back to the generator's
 * countdown, which closes the cycle.
 */
#include <gtest/gtest.h>

#include "OrderFixture.h"
#include "core/GameData.h"
#include "core/GameplayView.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"

namespace lw::test {
namespace {

// Starts its tests from a known batch and adds short readers for fill bars, analytics events and
// the customer's figure in the world.
class Flows : public OrderFixture {
protected:
    // A later batch of three orders shown in the open panel; the first asks for `pieces`.
    void BatchShown(int pieces = 3) {
        // The order of steps matters: the batch must exist before its count is changed, and the
        // recorded calls are cleared last so that tests see only what they cause themselves.
        Boot();
        FirstCloth(10);
        // Both counts are forced together to replace the random one, which makes delivery sums
        // predictable. The order value is left as generated.
        gen->allOrder[0]->productCount = gen->allOrder[0]->remainingProduct = pieces;
        // The panel was filled before the count changed, so it is given the order again.
        panel->SetNewOrder(gen->allOrder[0]);
        OpenPanel();
        stations.calls.clear();
        tutorial.calls.clear();
    }
    float Fill(const std::string& name) const { return dynamic_cast<Image*>(W(name))->FillAmount(); }
    const std::vector<std::string>& Events() const { return f.services.analytics.designEvents; }
    bool CustomerInWorld() const { return panel->characterObj->IsActive(); }
};

TEST_F(Flows, AcceptDeliverAndClaimPaysTheOrderAndStartsTheNextCountdown) {
    BatchShown(3);
    // Keeps the record reachable through the claim, whatever the generator does with its list.
    const auto order = gen->allOrder[0];
    Tap("OrderAcceptButton");
    EXPECT_EQ(f.Data().orderAcceptCount, 1);
    EXPECT_EQ(Events().back(), "prestige_0:new_order:accept:1");
    EXPECT_EQ(panel->orderStatusType, OrderStatusType::Accepted);
    EXPECT_EQ(order->orderStatusType, OrderStatusType::Accepted);
    EXPECT_EQ(panel->remainingProduct, 3);
    // The exact list also fixes the sequence: the worker is sent before the truck comes in.
    EXPECT_EQ(stations.calls, (std::vector<std::string>{"fetch", "truckIn"}));
    EXPECT_EQ(stations.remembered, order);
    EXPECT_TRUE(Shown("OrderAcceptedView"));
    EXPECT_FALSE(Shown("OrderNewView"));
    EXPECT_TRUE(CustomerInWorld());
    EXPECT_TRUE(Shown("OrderProgress"));
    EXPECT_FALSE(Shown("OrderNotificationBadge"));
    // The text shows delivered over ordered, the reverse of remainingProduct, which starts at 3
    // here.
    EXPECT_EQ(TextOf("OrderAcceptedProgressText"), "0/3 White Clothes");

    // One of three pieces: the remainder falls to 2 in both panel and record, the bars stand at
    // 1/3 and the percentage is cut to 33%.
    Deliver(1);
    EXPECT_EQ(TextOf("OrderAcceptedProgressText"), "1/3 White Clothes");
    EXPECT_EQ(TextOf("OrderAcceptedPercent"), "33%");
    EXPECT_FLOAT_EQ(Fill("OrderAcceptedProgressFill"), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Fill("OrderProgressFill"), 1.0f / 3.0f);
    EXPECT_EQ(panel->remainingProduct, 2);
    EXPECT_EQ(order->remainingProduct, 2);
    EXPECT_EQ(stations.calls.back(), "package");

    Deliver(5);  // more than the remainder still completes the order
    // Counts carried pieces without a cap, 1 + 5 = 6, although the order asked for 3.
    EXPECT_EQ(f.Data().packageWorkerTransportedPackage, 6);
    EXPECT_EQ(panel->orderStatusType, OrderStatusType::Completed);
    EXPECT_EQ(order->orderStatusType, OrderStatusType::Accepted) << "the record itself stays accepted";
    EXPECT_TRUE(Shown("OrderCompletedView"));
    EXPECT_FALSE(Shown("OrderAcceptedView"));
    EXPECT_TRUE(Shown("OrderCompleteNotification"));
    EXPECT_FALSE(Shown("OrderProgress"));
    EXPECT_EQ(Fill("OrderProgressFill"), 0.0f);
    EXPECT_EQ(TextOf("OrderAcceptedProgressText"), "0/0");
    EXPECT_EQ(TextOf("OrderAcceptedPercent"), "0%");
    EXPECT_EQ(TextOf("OrderClaimAmount"), order->orderValue.ToStringInCurrency());
    EXPECT_NE(TextOf("OrderCompletedQuote"), "3 White Clothes") << "the product line once, not twice";
    EXPECT_EQ(stations.calls.back(), "truckOut");

    // Read before the claim, so that the comparison shows exactly one payment despite the two
    // claim calls.
    const IdleCurrency moneyBefore = f.View().income();
    const IdleCurrency bizBefore = f.View().bizCoin();
    panel->OnClickClaimOrder();  // a double tap within the press pulse pays once
    Tap("OrderClaimButton");
    EXPECT_EQ(f.View().income(), moneyBefore + order->orderValue);
    EXPECT_EQ(f.View().bizCoin(), bizBefore + order->bizValue);
    // The saved money must follow the shown income at once, otherwise a later save would store the
    // old sum.
    EXPECT_EQ(f.Data().userMoney, f.View().income());
    EXPECT_EQ(f.Data().orderClaimCount, 1);
    EXPECT_EQ(Events().back(), "prestige_0:new_order:claim:1");
    // The record leaves Accepted only with the claim; completion changed the panel's status alone.
    EXPECT_EQ(order->orderStatusType, OrderStatusType::OrderClaim);
    EXPECT_FALSE(Shown("OrderCompletedView"));
    EXPECT_FALSE(Shown("OrderCompleteNotification"));
    EXPECT_FALSE(CustomerInWorld());
    EXPECT_TRUE(Shown("OrderCountDownView"));
    // The claim itself starts the next wait, with no further input from the player.
    EXPECT_EQ(panel->orderStatusType, OrderStatusType::CountDown);
    EXPECT_TRUE(gen->IsCountingDown());
    EXPECT_EQ(missions.claims, 1);
    EXPECT_EQ(tutorial.calls.back(), "firstClaim");
}

TEST_F(Flows, DoubleRewardDoublesBothValuesOnlyWhenTheVideoPaysOut) {
    struct Case {
        const char* name;
        bool available;
        bool rewarded;
    };
    for (const Case c : {Case{"no video", false, false}, Case{"video closed early", true, false},
                         Case{"video paid out", true, true}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        f.host.reset();
        BatchShown();
        // A copy by value is needed, because the reward doubles the live record in place and a
        // reference would show the doubled amounts.
        const CustomerOrder before = Current();
        f.services.ads.rewardedAvailable = c.available;
        Tap("OrderDoubleRewardButton");
        if (f.services.ads.IsShowingRewardedVideo()) f.services.ads.FinishRewardedVideo(c.rewarded);
        EXPECT_EQ(f.Data().orderAcceptCount, 0) << "the doubled accept is not an ordinary accept";
        if (c.rewarded) {
            EXPECT_EQ(Current().orderValue, before.orderValue * 2);
            EXPECT_EQ(Current().bizValue, before.bizValue * 2);
            EXPECT_EQ(f.Data().orderRv_value_multiplierCount, 1);
            EXPECT_EQ(Events().back(), "prestige_0:rv_watched:1");
            // The multiplier event comes directly before the general one for a watched video, so
            // it is second from the end.
            EXPECT_EQ(Events().end()[-2], "prestige_0:new_order:rv_value_multiplier:1");
            EXPECT_EQ(panel->orderStatusType, OrderStatusType::Accepted);
        } else {
            EXPECT_EQ(Current().orderValue, before.orderValue);
            EXPECT_EQ(f.Data().orderRv_value_multiplierCount, 0);
            // Without a payout the order is untouched and still open, so the player can accept it
            // in the ordinary way.
            EXPECT_EQ(Current().orderStatusType, OrderStatusType::WaitForResponse);
            EXPECT_TRUE(Shown("OrderNewView"));
        }
    }
}

TEST_F(Flows, RejectionsCarryAcrossBatchesAndTheThirdForcesANewBatch) {
    BatchShown();
    Tap("OrderRejectButton");
    EXPECT_EQ(gen->allOrder[0]->orderStatusType, OrderStatusType::Rejected);
    EXPECT_TRUE(Shown("OrderRejectedMarker"));
    // A rejected order offers no further choice; the buttons belong to the selected order and
    // depend on its state.
    for (const char* hidden : {"OrderAcceptButton", "OrderRejectButton", "OrderDoubleRewardButton"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    Tap("OrderRightArrow");
    EXPECT_FALSE(Shown("OrderRejectedMarker"));
    Tap("OrderRejectButton");
    Tap("OrderRightArrow");
    Tap("OrderAcceptButton");
    // Accepting the third order does not reset the count, so the two rejections carry over to the
    // next batch.
    EXPECT_EQ(panel->rejectOrderCount, 2);
    EXPECT_EQ(f.Data().orderRejectCount, 2);
    // The accept logged its own event last, which puts the second rejection one before it.
    EXPECT_EQ(Events()[Events().size() - 2], "prestige_0:new_order:reject:2");

    // The next batch: its first rejection is the third and forces a new batch at once.
    panel->SetOrderComplete();
    // Shortened before the claim, since the claim starts the countdown with this length.
    gen->newOrderWaitTime = 0.5f;
    Tap("OrderClaimButton");
    f.Seconds(0.6f);
    const auto batch = gen->allOrder[0];
    Tap("OrderRejectButton");
    // 2 carried over + 1 now = 3, which reaches the limit, clears the count and starts a countdown
    // although two orders of this batch are still unanswered.
    EXPECT_EQ(panel->rejectOrderCount, 0);
    EXPECT_FALSE(Shown("OrderNewView"));
    EXPECT_TRUE(Shown("OrderCountDownView"));
    EXPECT_FALSE(Shown("OrderNotificationBadge"));
    EXPECT_TRUE(gen->IsCountingDown());
    f.Seconds(0.6f);
    EXPECT_NE(gen->allOrder[0], batch);
}

TEST_F(Flows, ArrowsStepAndClampTheSelection) {
    BatchShown();
    struct Step {
        const char* arrow;
        int index;
    };
    // Left from tab 0 stays on 0; right from tab 2 stays on 2.
    for (const Step s : {Step{"OrderLeftArrow", 0}, Step{"OrderRightArrow", 1}, Step{"OrderRightArrow", 2},
                         Step{"OrderRightArrow", 2}, Step{"OrderLeftArrow", 1}}) {
        SCOPED_TRACE(s.arrow);
        // The handler is called directly so that the clamp is also exercised at the ends, where
        // the arrow button is not interactable.
        panel->OnClickChangeOrder(std::string(s.arrow) == "OrderRightArrow" ? 1 : -1);
        EXPECT_EQ(panel->currentSelecteOrderIndex, s.index);
        EXPECT_EQ(panel->customerOrder, gen->allOrder[static_cast<std::size_t>(s.index)]);
        EXPECT_EQ(dynamic_cast<Button*>(W("OrderLeftArrow"))->IsInteractable(), s.index != 0);
        EXPECT_EQ(dynamic_cast<Button*>(W("OrderRightArrow"))->IsInteractable(), s.index != 2);
    }
    // A tab jumps straight to its order, and the highlight must move with it.
    Tap("OrderCustomerTab2");
    EXPECT_EQ(panel->customerOrder, gen->allOrder[2]);
    EXPECT_EQ(dynamic_cast<Image*>(W("OrderCustomerBorder2"))->color, panel->selectedColor);
    EXPECT_EQ(dynamic_cast<Image*>(W("OrderCustomerBorder0"))->color, panel->notSelected);
}

TEST_F(Flows, CancelDropsTheOrderWithoutRefundAndLateDeliveriesFillNothing) {
    BatchShown(4);
    Tap("OrderAcceptButton");
    Deliver(1);
    const IdleCurrency money = f.View().income();
    Tap("OrderCancelButton");
    EXPECT_EQ(f.Data().orderCancelCount, 1);
    EXPECT_EQ(Events().back(), "prestige_0:new_order:cancel:1");
    EXPECT_EQ(stations.calls.back(), "cancelMove");
    EXPECT_FALSE(Shown("OrderAcceptedView"));
    EXPECT_FALSE(Shown("OrderProgress"));
    EXPECT_EQ(Fill("OrderProgressFill"), 0.0f);
    EXPECT_FALSE(CustomerInWorld());
    EXPECT_TRUE(gen->IsCountingDown());
    // The piece already delivered earns nothing, as payment comes only with a claim.
    EXPECT_EQ(f.View().income(), money);

    // The worker was already unloading: its pieces count as carried but complete nothing.
    Deliver(3);
    // 1 + 3 = 4 equals the size of the cancelled order, so a delivery still credited to it would
    // complete it here.
    EXPECT_EQ(f.Data().packageWorkerTransportedPackage, 4);
    EXPECT_EQ(panel->orderStatusType, OrderStatusType::CountDown);
    EXPECT_FALSE(Shown("OrderCompletedView"));
}

TEST_F(Flows, OpeningShowsTheWarehouseSummaryAndClosingHandsBackToTheTutorial) {
    Boot();
    FirstCloth(1);
    // Changed after the first cloth, so the summary must come from the station's current numbers
    // when the panel opens.
    stations.count = 7;
    stations.capacity = 30;
    tutorial.calls.clear();
    OpenPanel();
    EXPECT_TRUE(Shown("OrderPanel"));
    EXPECT_EQ(TextOf("OrderTotalProductsText"), "Total Products: 7");
    // 7 pieces × 438.6 each = 3070.2, put through the same currency formatting as the panel's
    // text.
    EXPECT_EQ(TextOf("OrderWarehouseValueText"), IdleCurrency(7 * 438.6).ToStringInCurrency());
    // 7 / 30 = 23.333…%, shown with two decimals, while the full store below shows a plain 100%.
    EXPECT_EQ(TextOf("OrderWarehouseFillText"), "23.33%");
    EXPECT_EQ(TextOf("OrderWarehouseCountText"), "7");
    stations.capacity = 7;
    // Changing the capacity alone does not refresh the open panel's text; Init reads the numbers
    // again.
    panel->Init();
    EXPECT_EQ(TextOf("OrderWarehouseFillText"), "100%");
    Tap("OrderCloseButton");
    EXPECT_FALSE(Shown("OrderPanel"));
    EXPECT_EQ(tutorial.calls, (std::vector<std::string>{"opening", "stopHud", "stopHud", "closed"}));
}

}  // namespace
}  // namespace lw::test
