/*
 * Runs the order flow: a coroutine counts down, looks at the warehouse, and either makes a batch
 * of orders or leaves it owed until cloth arrives. CreateOrder is the way in for each start, and a
 * new start replaces the running sequence, so two countdowns never overlap. MakeBatch prices the
 * orders and hands the first one to the order panel. OnClothStoredAtWarehouse starts the flow,
 * pays an owed batch or sends the packaging worker, depending on the static isStartOrder flag,
 * isWattingForProductAtStorage and the panel's status. The panel reference must be set before any
 * of this runs.
 */
#include "meta/CreateCutomerOrder.h"

#include <cmath>

#include <fmt/format.h>

#include "core/GameData.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "meta/OrderStatus.h"
#include "platform/base/Runtime.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetSetters.h"
#include "platform/ui/WidgetTweens.h"

namespace lw {

CreateCutomerOrder* CreateCutomerOrder::Instance = nullptr;

namespace {

using ui::Show;

// Whole seconds as the countdown shows them (halves away from zero).
long WholeSeconds(float seconds) { return std::lround(seconds); }

}  // namespace

CreateCutomerOrder::CreateCutomerOrder(GameManager& manager, Runtime& runtime)
    : manager_(manager), runtime_(runtime) {
    if (!Instance) Instance = this;
}

CreateCutomerOrder::~CreateCutomerOrder() {
    // The coroutine and the repeating wiggle both use this object, so they are stopped before its
    // members go away.
    runtime_.routines.StopOwner(this);
    runtime_.scheduler.CancelOwner(this);
    // Only the registered object clears the pointer; destroying a second one leaves the first in
    // place.
    if (Instance == this) Instance = nullptr;
}

void CreateCutomerOrder::CreateOrder(bool isWithoutWait) {
    if (sequence_) runtime_.routines.Stop(sequence_);
    sequence_ = runtime_.routines.Start(this, CreateOrderSequence(isWithoutWait));
}

// The flag has to be set first, because the sequence ends at once while isStartOrder is false.
void CreateCutomerOrder::StartManualOrder() {
    isStartOrder = true;
    CreateOrder(false);
}

bool CreateCutomerOrder::IsCountingDown() const {
    return sequence_ && runtime_.routines.IsRunning(sequence_);
}

Routine CreateCutomerOrder::CreateOrderSequence(bool isWithoutWait) {
    if (!isStartOrder) co_return;
    OrderStatus& panel = *orderStatus;
    panel.orderStatusType = OrderStatusType::CountDown;
    // The flow runs, so the player needs the button (with the countdown beside it): it is shown
    // here and not only when cloth first ever reaches the warehouse, which a restart or the next
    // mill after a prestige never repeats.
    Show(orderButton, true);
    Show(timerObj, true);
    Show(panel.orderCountDownObj, true);
    Show(newOrderCountDownText, true);
    // Zero skips the loop entirely, so a batch without a wait never shows a number.
    float remaining = isWithoutWait ? 0.0f : newOrderWaitTime;
    while (remaining > 0.0f) {
        co_await NextFrame{};
        // The text shows the time before this frame is taken off: 29.6 left reads "30 s", 29.4
        // reads "29 s".
        if (newOrderCountDownText) newOrderCountDownText->text = fmt::format("{} s", WholeSeconds(remaining));
        if (panel.orderCountDownText)
            panel.orderCountDownText->text =
                fmt::format("New Order Available in {}s", WholeSeconds(remaining));
        // A skip request sets the time to zero here, so the loop ends on its next test and the
        // normal path below still runs.
        remaining = panel.isSkipTime ? 0.0f : remaining - runtime_.clock.DeltaTime();
    }

    // Cleared after use, so that one skip request cannot also cut short the next countdown.
    panel.isSkipTime = false;
    Show(newOrderCountDownText, false);
    Show(timerObj, false);
    if (panel.characterObj) panel.characterObj->SetActive(false);
    // The player is alerted only while the panel is closed. This comes before the warehouse check,
    // so the button wiggles for an empty warehouse too.
    if (!panel.IsOpen()) {
        StartInvok();
        Show(notificationIconObj, true);
    }
    Show(panel.orderCountDownObj, false);

    const int warehouseCount = panel.links.Stations().WhiteClothCount();
    if (warehouseCount <= 0) {
        // The sequence ends here instead of polling; OnClothStoredAtWarehouse sees this flag and
        // calls CreateOrder(true).
        isWattingForProductAtStorage = true;
        Show(panel.emptyWereHouseObj, true);
        co_return;
    }
    isWattingForProductAtStorage = false;
    MakeBatch(warehouseCount);
}

// Expects at least one piece in the warehouse. With a machine multiplier of 2, a draw of 500 and a
// prestige multiplier of 3, the base is 3000, so an order for 4 pieces pays 12000.
void CreateCutomerOrder::MakeBatch(int warehouseCount) {
    GameData& data = manager_.Database().gameData;
    allOrder.clear();
    tempCustomerSprite.clear();
    // Refilled with every portrait index for each batch, so portraits repeat between batches but
    // not within one.
    for (int i = 0; i < static_cast<int>(customerSprite.size()); ++i) tempCustomerSprite.push_back(i);

    for (int i = 0; i < kBatchSize; ++i) {
        // A warehouse of one piece gives the empty range [1, 1), which yields 1.
        int productCount = runtime_.random.Range(1, warehouseCount);
        const float machineMultiplier = manager_.GetAllMachineMultiplier();
        const int a = runtime_.random.Range(450, 551);
        const int prestigeMultiplier = manager_.GetPrestigeMultiplier();
        const float base = machineMultiplier * static_cast<float>(a) * static_cast<float>(prestigeMultiplier);
        const int portrait = GetCustomerSprite();
        std::string quote = GetCustomerQuote();
        IdleCurrency orderValue;
        if (data.isFirstOrderCreated) {
            orderValue = IdleCurrency(base * static_cast<float>(productCount));
        } else {
            // Every order of the very first batch asks for one piece at the base value.
            orderValue = IdleCurrency(base);
            productCount = 1;
        }
        // The upper bound is exclusive, so an order gives 1, 2 or 3.
        const IdleCurrency bizValue(runtime_.random.Range(1, 4));
        const FashionType product = GetFashionType();
        allOrder.push_back(std::make_shared<CustomerOrder>(
            portrait, std::move(quote), orderValue, bizValue, true, product, productCount,
            GetFashionSprite(product), OrderStatusType::WaitForResponse));
    }

    // Set after the loop, so that all the orders of the first batch get the one-piece rule and not
    // just the first.
    data.isFirstOrderCreated = true;
    tempCustomerSprite.clear();
    // The panel and allOrder share this record, so a change made through one is seen by the other.
    currentOrder = allOrder.front();
    OrderStatus& panel = *orderStatus;
    panel.currentSelecteOrderIndex = 0;
    panel.SetNewOrder(currentOrder);
    panel.SetCustomerPortraits();
}

int CreateCutomerOrder::GetCustomerSprite() {
    if (tempCustomerSprite.empty()) return -1;
    randomIndexForSprite = runtime_.random.Range(0, static_cast<int>(tempCustomerSprite.size()));
    // The draw is a position in the shrinking list, not the portrait itself: after 1 is taken from
    // {0, 1, 2}, position 1 holds portrait 2.
    const int portrait = tempCustomerSprite[static_cast<std::size_t>(randomIndexForSprite)];
    tempCustomerSprite.erase(tempCustomerSprite.begin() + randomIndexForSprite);
    return portrait;
}

std::string CreateCutomerOrder::GetCustomerQuote() {
    if (customersQuotes.empty()) return {};
    randomIndexForQuote = runtime_.random.Range(0, static_cast<int>(customersQuotes.size()));
    return customersQuotes[static_cast<std::size_t>(randomIndexForQuote)];
}

FashionType CreateCutomerOrder::GetFashionType() {
    randomIndexForFashionType = runtime_.random.Range(0, 1);
    return static_cast<FashionType>(randomIndexForFashionType);
}

int CreateCutomerOrder::GetFashionSprite(FashionType type) const {
    const int index = static_cast<int>(type);
    return index < static_cast<int>(fashionSprite.size()) ? index : -1;
}

void CreateCutomerOrder::StartInvok() {
    // The old timer is cancelled first, so repeated calls leave one timer running.
    runtime_.scheduler.Cancel(attention_);
    Wiggle();
    attention_ = runtime_.scheduler.Every(this, kAttentionInterval, [this] { Wiggle(); });
}

void CreateCutomerOrder::StopInvok() {
    Show(notificationIconObj, false);
    runtime_.scheduler.Cancel(attention_);
    attention_ = 0;
}

void CreateCutomerOrder::Wiggle() {
    if (!orderButton) return;
    constexpr float kStep = 0.1f;
    // The swing ends at 0, which leaves the button upright. Both swings of 0.5 s and the pause of
    // 1 s take 2 s, well within the 5 s interval.
    const float angles[] = {-3.0f, 3.0f, -3.0f, 3.0f, 0.0f};
    TweenService& tweens = runtime_.tweens;
    // Keyed by the rotation, so the button's press pulse and the wiggle leave each other alone.
    const void* key = &orderButton->rotation;
    // A wiggle still under way is dropped, so two sequences never turn the button at once.
    tweens.Kill(key);
    Sequence wiggle = tweens.NewSequence(key);
    for (float angle : angles)
        wiggle.Append(DORotate(tweens, orderButton, angle, kStep).SetEase(Ease::Linear));
    wiggle.AppendInterval(1.0f);
    for (float angle : angles)
        wiggle.Append(DORotate(tweens, orderButton, angle, kStep).SetEase(Ease::Linear));
}

void CreateCutomerOrder::OnClothStoredAtWarehouse() {
    OrderStatus& panel = *orderStatus;
    Show(panel.emptyWereHouseObj, false);
    if (isStartOrder) {
        if (isWattingForProductAtStorage) {
            isWattingForProductAtStorage = false;
            // The countdown has already been served, so the owed batch is made without another
            // wait.
            CreateOrder(true);
        } else if (panel.orderStatusType == OrderStatusType::Accepted &&
                   panel.links.Stations().IsPackagingWorkerAtRest()) {
            panel.links.Stations().MoveDestinationToWhiteClothStorage(panel.customerOrder);
        }
        return;
    }
    isStartOrder = true;
    CreateOrder(true);
    GameData& data = manager_.Database().gameData;
    // This flag lives in the game data, unlike isStartOrder, so the tutorial and the worker's
    // first sleep countdown are not started again when a later run of the app starts the flow.
    if (!data.isPackagingWorkerStartSleepCountDownFirstTime) {
        panel.links.Tutorial().StartOrderTutorial();
        data.isPackagingWorkerStartSleepCountDownFirstTime = true;
        panel.links.Stations().StartPackagingWorkerSleepCountDown();
        Show(orderButton, true);
    }
}

}  // namespace lw
