/*
 * Drives one customer order at a time from offer to payout. SetNewOrder puts the selected batch
 * entry into customerOrder, Accept hands it to the stations, OnReachPackagingArea counts the
 * delivered pieces, SetOrderComplete offers the reward, and the claim pays it and calls
 * StartNextBatch. Two statuses run side by side: the panel's own orderStatusType decides whether
 * deliveries count, while the status inside customerOrder is what gets saved. Most button handlers
 * do their work in the callback of Pulse, after the press animation, so state may have changed
 * since the click. RestoreOrder enters the same path at Accept.
 */
#include "meta/OrderStatus.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include <fmt/format.h>

#include "ads/AdsManager.h"
#include "core/ActionEvents.h"
#include "core/GameData.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "core/PrefKeys.h"
#include "core/SavedGameLimits.h"
#include "meta/CreateCutomerOrder.h"
#include "platform/base/Log.h"
#include "platform/base/Runtime.h"
#include "platform/scene/Node.h"
#include "platform/store/DataManager.h"
#include "platform/store/JsonRecord.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetSetters.h"
#include "platform/ui/WidgetTweens.h"
#include "services/AnalyticsEvents.h"
#include "services/HapticTouchManager.h"
#include "services/SoundController.h"

namespace lw {

OrderStatus* OrderStatus::Instance = nullptr;

namespace {

using ui::SetFill;
using ui::SetSprite;
using ui::SetText;
using ui::Show;

// A float count as the player reads it: "3", "2.5".
std::string CountText(float value) { return fmt::format("{}", value); }

// "{0:0}%" of a 0..1 ratio.
std::string PercentText(float ratio) { return fmt::format("{}%", std::lround(ratio * 100.0f)); }

// "{0:0.##}": at most two decimals, trailing zeros dropped.
std::string UpToTwoDecimals(double value) {
    // The fixed two decimals guarantee a point in the text of a finite value, so stripping zeros
    // stops there and never eats into the whole part: 37.5 gives "37.50" and then "37.5", while
    // 100 gives "100.00", "100." and at last "100".
    std::string s = fmt::format("{:.2f}", value);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative value such as -0.001 formats as "-0.00" and is stripped to "-0", which is
    // shown as a plain zero.
    return s == "-0" ? "0" : s;
}

}  // namespace

// The first panel built becomes Instance and a later one leaves it alone. The delivery
// subscription is taken here rather than in BindButtons, so deliveries are counted even before any
// widget is bound.
OrderStatus::OrderStatus(GameManager& manager, Runtime& runtime) : manager_(manager), runtime_(runtime) {
    if (!Instance) Instance = this;
    delivery_ =
        ActionEvents::OnReachPackagingArea.Subscribe([this](int count) { OnReachPackagingArea(count); });
}

// Scheduled work registered under this object is cancelled, since its callbacks could otherwise
// run on a destroyed panel. Instance is cleared only when it points here, so destroying a second
// panel does not unregister the first.
OrderStatus::~OrderStatus() {
    runtime_.scheduler.CancelOwner(this);
    if (Instance == this) Instance = nullptr;
}

// Call this after the scene builder has set the button pointers: a button that is still null is
// skipped without a message and stays unbound until the next call. The handle list is emptied
// first, so it holds the subscriptions of the latest call alone.
void OrderStatus::BindButtons() {
    clicks_.clear();
    auto bind = [this](Button* button, std::function<void()> handler) {
        if (button) clicks_.push_back(button->onClick.Subscribe(std::move(handler)));
    };
    bind(openButton, [this] { OnClickOpenOrderStatus(); });
    bind(closeButton, [this] { OnClickClose(); });
    // The index is captured by value, so each tab keeps its own number after the loop has ended.
    for (int i = 0; i < 3; ++i)
        bind(customerTabs[static_cast<std::size_t>(i)], [this, i] { OnClickCustomer(i); });
    bind(newOrderView.leftArrow, [this] { OnClickChangeOrder(-1); });
    bind(newOrderView.rightArrow, [this] { OnClickChangeOrder(1); });
    bind(newOrderView.acceptButton, [this] { OnClickAccept(); });
    bind(newOrderView.doubleRewardButton, [this] { OnClick2XAcceptOrder(); });
    bind(newOrderView.rejectButton, [this] { OnClickReject(); });
    bind(acceptedOrderView.cancelButton, [this] { OnClickCancelOrder(); });
    bind(completedOrderView.claimButton, [this] { OnClickClaimOrder(); });
    bind(skipCountDownButton, [this] { OnClickSkipNextOrderCountDown(); });
}

bool OrderStatus::IsOpen() const { return orderStatusObj && orderStatusObj->IsActiveInHierarchy(); }

// --- feedback -----------------------------------------------------------------------------------

void OrderStatus::Pulse(Widget* button, std::function<void()> action) {
    // Without a button there is nothing to animate, so the action runs at once and the step behind
    // the click still happens.
    if (!button) {
        if (action) action();
        return;
    }
    TweenService& tweens = runtime_.tweens;
    // Keyed by the scale, so a pulse replaces only an earlier pulse (not the order button's wiggle).
    const void* key = &button->localScale;
    // The old pulse must be stopped before the scale is reset. It may have been halfway, say at
    // 1.06, and starting from there would make the new pulse begin at the wrong size.
    tweens.Kill(key);
    button->SetScale(1.0f);
    Sequence pulse = tweens.NewSequence(key);
    pulse.Append(DOScale(tweens, button, kPulseScale, kPulseStep));
    pulse.Append(DOScale(tweens, button, 1.0f, kPulseStep));
    // The action is attached to the end of the sequence, two steps of kPulseStep after the click.
    // Handlers therefore check pointers such as customerOrder inside the action and not before
    // calling Pulse.
    if (action) pulse.OnComplete(std::move(action));
}

void OrderStatus::ClickFeedback() {
    if (SoundController::Instance) SoundController::PlaySound(SoundController::Instance->ButtonClick);
    HapticTouchManager::MediumHapticTouch();
}

// The running total is sent as text. Handlers raise the counter in GameData before they call this,
// so the first accept of a new save reports 1 and not 0.
void OrderStatus::SendOrderEvent(const char* part, int count) const {
    AnalyticsEvents::SendDesignEvent("", AnalyticsEvents::new_order, part, std::to_string(count));
}

// --- opening, closing, selecting -------------------------------------------------------------------

void OrderStatus::OnClickOpenOrderStatus() {
    // The sound answers the click at once, while the haptic touch, the tutorial hook and the panel
    // itself wait for the end of the pulse.
    if (SoundController::Instance) SoundController::PlaySound(SoundController::Instance->ButtonClick);
    Pulse(openButton, [this] {
        links.Tutorial().OnOrderPanelOpening();
        HapticTouchManager::MediumHapticTouch();
        if (orderStatusObj) orderStatusObj->BringToFront();  // over the HUD's controls
        Show(orderStatusObj, true);
        // The summary is filled on each opening, so it shows the stock of that moment. Nothing
        // else in this class calls Init, and the figures stay as they are while the panel is open.
        Init();
    });
}

void OrderStatus::OnClickClose() {
    if (SoundController::Instance) SoundController::PlaySound(SoundController::Instance->ButtonClick);
    Pulse(closeButton, [this] {
        HapticTouchManager::MediumHapticTouch();
        Show(orderStatusObj, false);
        links.Tutorial().OnOrderPanelClosed();
    });
}

// With 50 pieces in a warehouse of 200, the value line is 50 * 438.6 = 21930 before currency
// formatting, and the fill is 50 / 200 * 100 = 25, printed as "25%".
void OrderStatus::Init() {
    links.Tutorial().StopHudButtonAnimation();
    const IOrderStations& stations = links.Stations();
    const int count = stations.WhiteClothCount();
    const int capacity = stations.WhiteClothCapacity();
    SetText(warehouseSummary.totalProductsText, fmt::format("Total Products: {}", count));
    SetText(warehouseSummary.valueText,
            IdleCurrency(static_cast<double>(count) * kClothPieceValue).ToStringInCurrency());
    // A warehouse without slots reads as empty rather than as a division by zero.
    const double fill = capacity > 0 ? static_cast<double>(count) / capacity * 100.0 : 0.0;
    SetText(warehouseSummary.fillText, UpToTwoDecimals(fill) + "%");
    SetText(warehouseSummary.countText, std::to_string(count));
}

// Selecting a tab does more than change the display: SetNewOrder makes that entry the current
// customerOrder, the one that Accept takes and CurrentOrderJson saves. An index outside the batch
// is ignored without sound or haptics.
void OrderStatus::OnClickCustomer(int index) {
    if (!createCutomerOrder || index < 0 || index >= static_cast<int>(createCutomerOrder->allOrder.size()))
        return;
    ClickFeedback();
    currentSelecteOrderIndex = index;
    SetNewOrder(createCutomerOrder->allOrder[static_cast<std::size_t>(index)]);
}

void OrderStatus::OnClickChangeOrder(int step) {
    // The pulse gets an empty action because the order changes right away, not after the
    // animation. The arrow also pulses when there is no batch to step through.
    Pulse(step > 0 ? newOrderView.rightArrow : newOrderView.leftArrow, {});
    if (!createCutomerOrder || createCutomerOrder->allOrder.empty()) return;
    ClickFeedback();
    const int last = static_cast<int>(createCutomerOrder->allOrder.size()) - 1;
    // Stepping stops at the ends instead of wrapping: in a batch of three, a step of 1 from index
    // 2 stays at 2 and shows the same order again.
    currentSelecteOrderIndex = std::clamp(currentSelecteOrderIndex + step, 0, last);
    SetNewOrder(createCutomerOrder->allOrder[static_cast<std::size_t>(currentSelecteOrderIndex)]);
}

// The limits 0 and 2 follow from the three tabs, whereas the clamp in OnClickChangeOrder follows
// the batch size. Change both if the number of customers per batch changes.
void OrderStatus::UpdateArrows() {
    if (newOrderView.leftArrow) newOrderView.leftArrow->SetInteractable(currentSelecteOrderIndex != 0);
    if (newOrderView.rightArrow) newOrderView.rightArrow->SetInteractable(currentSelecteOrderIndex != 2);
}

void OrderStatus::UpdateTabs() {
    for (std::size_t i = 0; i < 3; ++i) {
        const bool selected = static_cast<int>(i) == currentSelecteOrderIndex;
        if (orderCustomerBorders[i]) orderCustomerBorders[i]->color = selected ? selectedColor : notSelected;
        Show(orderCustomerConnectBorder[i], selected);
    }
}

// Tabs and batch entries are matched by position, and the loop ends at the shorter of the two, so
// a smaller batch leaves the remaining portraits untouched.
void OrderStatus::SetCustomerPortraits() {
    if (!createCutomerOrder) return;
    const auto& batch = createCutomerOrder->allOrder;
    for (std::size_t i = 0; i < allCustomerProfileImage.size() && i < batch.size(); ++i)
        SetSprite(allCustomerProfileImage[i], PortraitSprite(batch[i]->customerSprite));
}

// An index out of range gives an empty name. The check matters for restored orders, because
// BringIntoRange does not limit the sprite indices it finds in a save.
std::string OrderStatus::PortraitSprite(int index) const {
    if (!createCutomerOrder || index < 0 ||
        index >= static_cast<int>(createCutomerOrder->customerSprite.size()))
        return {};
    return createCutomerOrder->customerSprite[static_cast<std::size_t>(index)];
}

std::string OrderStatus::ProductSprite(int index) const {
    if (!createCutomerOrder || index < 0 ||
        index >= static_cast<int>(createCutomerOrder->fashionSprite.size()))
        return {};
    return createCutomerOrder->fashionSprite[static_cast<std::size_t>(index)];
}

std::string OrderStatus::ProductLine(int count, FashionType type) {
    return fmt::format("{} {}es", count, FashionTypeName(type));
}

void OrderStatus::ShowOnly(Widget* view) {
    for (Widget* w : {newOrderView.root, acceptedOrderView.root, completedOrderView.root}) Show(w, w == view);
}

// Null equals none of the roots that have been set, so all three views are hidden.
void OrderStatus::HideViews() { ShowOnly(nullptr); }

// The fill is written before the bar is shown, so it cannot appear with the amount of an earlier
// order.
void OrderStatus::SetHudProgress(bool shown, float fill) {
    if (!createCutomerOrder) return;
    SetFill(createCutomerOrder->orderProgressImage, fill);
    Show(createCutomerOrder->orderProgressObj, shown);
}

// --- showing an order ------------------------------------------------------------------------------

void OrderStatus::SetNewOrder(const std::shared_ptr<CustomerOrder>& order) {
    if (!order) return;
    // The pointer is shared with the batch, so later changes to customerOrder, such as a doubled
    // value or a new status, also show in allOrder.
    customerOrder = order;
    ShowOnly(newOrderView.root);
    // Accept does not reset the delivered count and relies on this line. Without it, a new order
    // would start with the pieces of the previous one.
    packageingValue = 0.0f;

    NewOrderView& v = newOrderView;
    SetSprite(v.customerImage, PortraitSprite(order->customerSprite));
    SetSprite(v.productImage, ProductSprite(order->productSprite));
    SetText(v.quoteText, order->customerQuotes);
    SetText(v.productText, ProductLine(order->productCount, order->productType));
    SetText(v.valueText, order->orderValue.ToStringInCurrency());
    SetText(v.bizValueText, order->bizValue.ToString());
    if (order->isOrderNormal) {
        Show(v.doubleRewardButton, true);
        if (v.acceptButton) v.acceptButton->SetInteractable(true);
        Show(v.vipMarker, false);
        Show(v.rewardedAcceptButton, false);
    }
    // The rejected state is applied after the normal-order block because it must have the last
    // word: for a normal order that was rejected, the double-reward button is first shown above
    // and then hidden here.
    const bool rejected = order->orderStatusType == OrderStatusType::Rejected;
    Show(v.rejectedMarker, rejected);
    Show(v.acceptButton, !rejected);
    Show(v.rejectButton, !rejected);
    Show(v.doubleRewardButton, !rejected);
    if (rejected) Show(v.rewardedAcceptButton, false);
    UpdateTabs();
    UpdateArrows();
}

// --- accepting -----------------------------------------------------------------------------------

void OrderStatus::OnClickAccept() {
    // Counting, the analytics event and the accept itself wait for the end of the pulse. If a
    // second press restarts the pulse, the first action is dropped, so a quick double press counts
    // once.
    Pulse(newOrderView.acceptButton, [this] {
        ClickFeedback();
        GameData& data = manager_.Database().gameData;
        data.orderAcceptCount += 1;
        SendOrderEvent(AnalyticsEvents::order_accept, data.orderAcceptCount);
        Accept();
    });
}

// The reward is applied only in the ad's callback, so without an ads manager the click gives
// feedback and nothing more. The order is then accepted through the same Accept as the plain
// button.
void OrderStatus::OnClick2XAcceptOrder() {
    Pulse(newOrderView.doubleRewardButton, [this] {
        ClickFeedback();
        if (!AdsManager::instance) return;
        AdsManager::instance->ShowRewardAd([this] {
            // Checked when the ad reports back, since the order on display is whatever
            // customerOrder holds by then.
            if (!customerOrder) return;
            GameData& data = manager_.Database().gameData;
            data.orderRv_value_multiplierCount += 1;
            SendOrderEvent(AnalyticsEvents::order_rv_value_multiplier, data.orderRv_value_multiplierCount);
            // The doubled amounts are written into the order itself, so the accepted view, the
            // save and the later claim all use them: a value of 100 is stored and paid as 200.
            customerOrder->orderValue = customerOrder->orderValue * 2;
            customerOrder->bizValue = customerOrder->bizValue * 2;
            Accept();
        });
    });
}

void OrderStatus::Accept() {
    if (!customerOrder) return;
    // Both statuses are set together. The panel's lets OnReachPackagingArea count deliveries, and
    // the order's makes RestoreOrder resume it after a restart.
    orderStatusType = OrderStatusType::Accepted;
    customerOrder->orderStatusType = OrderStatusType::Accepted;
    // This assumes that nothing has been delivered. For a restored order it is corrected by the
    // delivery of 0 that RestoreOrder reports afterwards: of 40 pieces with 15 left, the field is
    // 40 here and 15 after that call.
    remainingProduct = customerOrder->productCount;
    // No batch is owed while an order is in progress (a restored order with an empty warehouse
    // must not be replaced by a batch when cloth next arrives).
    if (createCutomerOrder) createCutomerOrder->isWattingForProductAtStorage = false;
    ShowOnly(acceptedOrderView.root);
    Show(openButton, true);  // an order restored in progress is followed and claimed through it
    links.Stations().MoveDestinationToWhiteClothStorage(customerOrder);
    SetAcceptedOrderData();
    if (characterObj) characterObj->SetActive(true);
    if (createCutomerOrder) Show(createCutomerOrder->orderProgressObj, true);
    links.Stations().ComeingToPackaging();
    // In this class StartInvok is called only when an order is complete, while accepting, claiming
    // and the third rejection call StopInvok.
    if (createCutomerOrder) createCutomerOrder->StopInvok();
}

void OrderStatus::SetAcceptedOrderData() {
    if (!customerOrder) return;
    const CustomerOrder& order = *customerOrder;
    AcceptedOrderView& v = acceptedOrderView;
    SetSprite(v.customerImage, PortraitSprite(order.customerSprite));
    SetSprite(v.productImage, ProductSprite(order.productSprite));
    SetText(v.productText, ProductLine(order.productCount, order.productType));
    SetText(v.bizValueText, order.bizValue.ToString());
    SetText(v.valueText, order.orderValue.ToString());
    UpdateDeliveryProgress();
}

// customerOrder is used without a check, so callers must make sure it is set. With 25 of 40 pieces
// the ratio is 0.625, the text starts with "25/40" and the percentage rounds to 63%. A count of
// zero reads as full instead of dividing by zero.
void OrderStatus::UpdateDeliveryProgress() {
    const CustomerOrder& order = *customerOrder;
    const float ratio =
        order.productCount > 0 ? packageingValue / static_cast<float>(order.productCount) : 1.0f;
    AcceptedOrderView& v = acceptedOrderView;
    SetText(v.progressText, fmt::format("{}/{} {}es", CountText(packageingValue), order.productCount,
                                        FashionTypeName(order.productType)));
    SetFill(v.progressFill, ratio);
    SetText(v.percentText, PercentText(ratio));
    if (createCutomerOrder) SetFill(createCutomerOrder->orderProgressImage, ratio);
}

// --- deliveries ------------------------------------------------------------------------------------

void OrderStatus::OnReachPackagingArea(int count) {
    // The carried total is raised before any check, so it grows even when the pieces fill no
    // order.
    manager_.Database().gameData.packageWorkerTransportedPackage += count;
    // Pieces that arrive while no order is being delivered (the order was cancelled while the worker
    // unloaded, or the restore found no accepted order) count as carried but fill no order.
    if (!customerOrder || orderStatusType != OrderStatusType::Accepted) return;
    CustomerOrder& order = *customerOrder;
    packageingValue += static_cast<float>(count);
    // A real delivery moves the counts forward. With 25 of 40 pieces delivered, 10 more give a
    // packageingValue of 35 and 5 remaining, written both to the panel, which limits the worker's
    // load, and to the order, so that a save can resume from there.
    if (count > 0) {
        const int remaining = order.productCount - static_cast<int>(packageingValue);
        remainingProduct = remaining;
        order.remainingProduct = remaining;
    } else {
        // A count of 0 works the other way round and rebuilds the panel's numbers from the stored
        // order: 40 pieces with 15 remaining give 40 - 15 = 25 delivered.
        remainingProduct = order.remainingProduct;
        packageingValue = static_cast<float>(order.productCount - order.remainingProduct);
    }
    UpdateDeliveryProgress();
    SetText(acceptedOrderView.productText, ProductLine(order.productCount, order.productType));
    SetText(acceptedOrderView.valueText, order.orderValue.ToString());
    links.Stations().SetLoom();
    // The comparison also accepts more pieces than were asked for. A restored order with nothing
    // remaining passes it too, and so goes straight back to the claim view.
    if (packageingValue >= static_cast<float>(order.productCount)) SetOrderComplete();
}

void OrderStatus::SetOrderComplete() {
    if (!customerOrder) return;
    const CustomerOrder& order = *customerOrder;
    // Only the panel's status becomes Completed; the order keeps Accepted with 0 pieces remaining.
    // If the game is saved before the claim, the restart accepts it again and the delivery of 0
    // completes it. From here on, further deliveries fill nothing because the panel is no longer
    // Accepted.
    orderStatusType = OrderStatusType::Completed;
    ShowOnly(completedOrderView.root);
    Show(orderCompleteNotification, true);
    SetHudProgress(false, 0.0f);
    if (createCutomerOrder) createCutomerOrder->StartInvok();

    CompletedOrderView& v = completedOrderView;
    const std::string productLine = ProductLine(order.productCount, order.productType);
    SetSprite(v.productImage, ProductSprite(order.productSprite));
    SetText(v.productText, productLine);
    // One line per product: under it the customer's own words, not the product line again.
    SetText(v.quoteText, order.customerQuotes);
    SetText(v.valueText, order.orderValue.ToStringInCurrency());
    SetText(v.claimAmountText, order.orderValue.ToStringInCurrency());
    SetText(v.bizValueText, order.bizValue.ToString());
    SetSprite(v.customerImage, PortraitSprite(order.customerSprite));

    // The accepted view is hidden by now. Its progress is emptied so that old figures do not
    // linger, and the next Accept writes them anew.
    SetFill(acceptedOrderView.progressFill, 0.0f);
    SetText(acceptedOrderView.percentText, "0%");
    SetText(acceptedOrderView.progressText, "0/0");
    links.Stations().SetLoomAndGoForDelivery();
}

// --- claim, reject, cancel, skip ---------------------------------------------------------------------

void OrderStatus::StartNextBatch() {
    // The shared ending of a claim, a cancel and a third rejection. The flag is raised before
    // CreateOrder runs, the same order that RestoreOrder keeps; then the customer leaves the scene
    // and the countdown appears.
    if (createCutomerOrder) createCutomerOrder->isStartOrder = true;
    if (createCutomerOrder) createCutomerOrder->CreateOrder(false);
    if (characterObj) characterObj->SetActive(false);
    Show(orderCountDownObj, true);
}

void OrderStatus::OnClickClaimOrder() {
    Pulse(completedOrderView.claimButton, [this] {
        if (!customerOrder) return;
        ClickFeedback();
        GameData& data = manager_.Database().gameData;
        data.orderClaimCount += 1;
        SendOrderEvent(AnalyticsEvents::order_claim, data.orderClaimCount);
        // RestoreOrder resumes only Accepted and Completed orders, so a save made after this point
        // does not bring the order back to be paid a second time.
        customerOrder->orderStatusType = OrderStatusType::OrderClaim;
        if (createCutomerOrder) createCutomerOrder->StopInvok();
        HideViews();
        Show(orderCompleteNotification, false);
        GameplayView& wallet = manager_.Gameplay();
        // Both rewards are read from customerOrder before StartNextBatch asks for new orders.
        wallet.AddIncome(customerOrder->orderValue);
        wallet.AddBizCoin(customerOrder->bizValue);
        StartNextBatch();
        links.Missions().OnOrderClaimed();
        links.Tutorial().SetFirstOrderClaim();
        // The save is requested last, so that it follows the wallet, the new batch, the mission
        // and the tutorial changes.
        manager_.RequestSave();
    });
}

void OrderStatus::OnClickReject() {
    Pulse(newOrderView.rejectButton, [this] {
        // Besides avoiding a missing batch, this keeps the clamp below valid, as std::clamp needs
        // an upper limit that is not under the lower one.
        if (!createCutomerOrder || createCutomerOrder->allOrder.empty()) return;
        ClickFeedback();
        GameData& data = manager_.Database().gameData;
        data.orderRejectCount += 1;
        SendOrderEvent(AnalyticsEvents::order_reject, data.orderRejectCount);
        rejectOrderCount += 1;
        auto& batch = createCutomerOrder->allOrder;
        const auto index = static_cast<std::size_t>(
            std::clamp(currentSelecteOrderIndex, 0, static_cast<int>(batch.size()) - 1));
        batch[index]->orderStatusType = OrderStatusType::Rejected;
        // Showing the same entry again hides its accept and reject buttons, so it cannot be
        // rejected twice from this view.
        SetNewOrder(batch[index]);
        // The first two rejections leave the batch open. The third raises the count to 3, which
        // resets it to 0, hides the views and asks for the next batch.
        if (rejectOrderCount > 2) {
            rejectOrderCount = 0;
            HideViews();
            StartNextBatch();
            createCutomerOrder->StopInvok();
        }
    });
}

// No reward is paid and the order's own status is not changed here. The carried pieces stay in
// packageWorkerTransportedPackage, and the stations are told about the cancel after the next batch
// has been requested.
void OrderStatus::OnClickCancelOrder() {
    Pulse(acceptedOrderView.cancelButton, [this] {
        ClickFeedback();
        GameData& data = manager_.Database().gameData;
        data.orderCancelCount += 1;
        SendOrderEvent(AnalyticsEvents::order_cancel, data.orderCancelCount);
        HideViews();
        if (characterObj) characterObj->SetActive(false);
        SetHudProgress(false, 0.0f);
        StartNextBatch();
        links.Stations().OrderCancelMove();
    });
}

// The rewarded ad does no more than raise isSkipTime; the countdown is not altered here. Without
// an ads manager the button only pulses.
void OrderStatus::OnClickSkipNextOrderCountDown() {
    Pulse(skipCountDownButton, [this] {
        if (!AdsManager::instance) return;
        AdsManager::instance->ShowRewardAd([this] {
            ClickFeedback();
            isSkipTime = true;
        });
    });
}

// --- saving and restoring ----------------------------------------------------------------------------

std::optional<std::string> OrderStatus::CurrentOrderJson() const {
    if (!customerOrder) return std::nullopt;
    // The status is adjusted on a copy, so saving never changes the order in play.
    CustomerOrder stored = *customerOrder;
    const bool panelOnOrder =
        orderStatusType == OrderStatusType::Accepted || orderStatusType == OrderStatusType::Completed;
    // An order marked Accepted while the panel is in another state is no longer being delivered.
    // Stored as CountDown, it is not in progress for RestoreOrder, which then creates a new batch
    // if cloth is waiting.
    if (stored.orderStatusType == OrderStatusType::Accepted && !panelOnOrder)
        stored.orderStatusType = OrderStatusType::CountDown;
    return ToJson(stored);
}

std::optional<CustomerOrder> OrderStatus::ReadStoredOrder(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    try {
        // Any standard exception raised while reading is logged and becomes an empty result.
        // RestoreOrder tells this apart from an absent order by looking at the text again.
        return FromJson<CustomerOrder>(*text);
    } catch (const std::exception& e) {
        Log::Error(std::string("The stored order under \"ordreStatus\" is unreadable, treated as none: ") +
                   e.what());
        return std::nullopt;
    }
}

void OrderStatus::BringIntoRange(CustomerOrder& order, int pieceCap) {
    const std::string at = std::string(keys::kOrdreStatus) + ".";
    // ClampInt works on an int, so the enumeration value is converted, limited to 0..high and
    // converted back to its own type.
    const auto kind = [](const std::string& name, auto& value, int high) {
        int number = static_cast<int>(value);
        SavedGameLimits::ClampInt(name, number, 0, high);
        value = static_cast<std::remove_reference_t<decltype(value)>>(number);
    };
    // The piece count goes first because it is the upper limit for the remaining pieces. With a
    // cap of 100, a stored order of 500 pieces with 300 remaining becomes 100 and 100, so the
    // delivered count cannot turn negative.
    SavedGameLimits::ClampInt(at + "productCount", order.productCount, 1, pieceCap);
    SavedGameLimits::ClampInt(at + "remainingProduct", order.remainingProduct, 0, order.productCount);
    // The limits name the highest accepted enumerators. If a larger value is added to either
    // enumeration, raise its limit here, or stored orders of the new kind will be pulled down to
    // the old one.
    kind(at + "productType", order.productType, static_cast<int>(FashionType::WhiteCloth));
    kind(at + "orderStatusType", order.orderStatusType, static_cast<int>(OrderStatusType::OrderClaim));
    SavedGameLimits::ClampAmount(at + "orderValue", order.orderValue, IdleCurrency(0, 0), IdleCurrency::Max);
    SavedGameLimits::ClampAmount(at + "bizValue", order.bizValue, IdleCurrency(0, 0), IdleCurrency::Max);
}

void OrderStatus::RestoreOrder(GameData& /*data*/, const std::optional<std::string>& storedOrder) {
    std::optional<CustomerOrder> order = ReadStoredOrder(storedOrder);
    // Text that exists but could not be read is handed to the data manager together with its key,
    // so it is not simply dropped. From there on, the order counts as not stored.
    if (!order && storedOrder && !storedOrder->empty())
        manager_.Data().KeepUnreadable(keys::kOrdreStatus, *storedOrder);
    if (order) {
        const auto& slots = manager_.Database().limits.storeSlots;
        const auto cloth = slots.find("whiteClothStorage");
        // The cap is the slot count of the white cloth storage, or the general goods limit if the
        // table has no such entry. It runs before the status is looked at, so an unknown status is
        // already within range below.
        BringIntoRange(*order, cloth == slots.end() ? SavedGameLimits::kMaxStoredGoods : cloth->second);
    }
    const bool inProgress = order && (order->orderStatusType == OrderStatusType::Accepted ||
                                      order->orderStatusType == OrderStatusType::Completed);
    // Restoring skips SetNewOrder and goes straight to Accept with a fresh shared copy of the
    // stored order. The flag is set first, as in StartNextBatch.
    auto reAccept = [this, &order] {
        if (createCutomerOrder) createCutomerOrder->isStartOrder = true;
        customerOrder = std::make_shared<CustomerOrder>(*order);
        Accept();
    };

    // With an empty warehouse only an order in progress is resumed. Otherwise the method returns
    // without a batch, because there is no cloth to offer.
    if (links.Stations().WhiteClothCount() <= 0) {
        if (!inProgress) return;
        reAccept();
    } else {
        Log::Info("Start Order");
        if (createCutomerOrder) createCutomerOrder->isWattingForProductAtStorage = false;
        if (!order) {
            // Cloth waits but no order was stored (the game stopped before its first save with
            // an order): the flow starts as when cloth arrives, since a full warehouse would
            // take no more cloth to start it.
            if (createCutomerOrder) createCutomerOrder->OnClothStoredAtWarehouse();
            return;
        }
        if (createCutomerOrder) createCutomerOrder->isStartOrder = true;
        if (inProgress)
            reAccept();
        else if (createCutomerOrder)
            createCutomerOrder->CreateOrder(false);
    }
    // This must come after Accept: the handler returns early unless an order is set and the panel
    // is Accepted. It then replaces the full remaining count by the stored one and completes the
    // order if nothing is left.
    ActionEvents::ReachPackagingArea(0);
}

}  // namespace lw
