#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Hooks.h"
#include "meta/CustomerOrder.h"
#include "meta/OrderLinks.h"
#include "meta/OrderViews.h"
#include "platform/base/Event.h"
#include "platform/base/Math.h"

namespace lw {

struct Runtime;
class GameManager;
class CreateCutomerOrder;
class Node;

// The order panel controller: shows the batch with its three customer tabs, handles accept (also
// with doubled rewards after a rewarded video), reject, cancel, claim and the countdown skip,
// counts the deliveries the packaging worker reports through ActionEvents::OnReachPackagingArea,
// and is the game's IOrderHook: it gives the saved form of the current order and restores it on
// start. Owned by the scene; its widgets belong to the UI tree and are set by the scene builder.
class OrderStatus : public IOrderHook {
public:
    using OrderStatusType = lw::OrderStatusType;
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseStep = 0.1f;
    // The estimated value of one piece of cloth in the warehouse summary.
    static constexpr double kClothPieceValue = 438.6;

    OrderStatus(GameManager& manager, Runtime& runtime);
    ~OrderStatus() override;
    OrderStatus(const OrderStatus&) = delete;
    OrderStatus& operator=(const OrderStatus&) = delete;

    static OrderStatus* Instance;
    // Pieces still to deliver for the accepted order; the packaging worker loads no more per trip.
    int remainingProduct = 0;

    // --- state ---
    std::shared_ptr<CustomerOrder> customerOrder;  // shown or in progress; the order that is saved
    int currentSelecteOrderIndex = 0;
    float packageingValue = 0.0f;  // pieces delivered for the accepted order
    int rejectOrderCount = 0;      // kept across batches; a rejection past 2 forces a new batch
    OrderStatusType orderStatusType = OrderStatusType::NewOrder;
    bool isSkipTime = false;
    Color selectedColor{0.25f, 0.75f, 0.35f, 1.0f};
    Color notSelected{0.55f, 0.55f, 0.6f, 1.0f};

    // --- scene references ---
    CreateCutomerOrder* createCutomerOrder = nullptr;
    OrderLinks links;
    Widget* orderStatusObj = nullptr;  // the panel
    Node* characterObj = nullptr;      // the customer in the world
    Widget* orderCountDownObj = nullptr;
    Text* orderCountDownText = nullptr;
    Widget* emptyWereHouseObj = nullptr;
    Widget* orderCompleteNotification = nullptr;
    std::array<Image*, 3> orderCustomerBorders{};
    std::array<Widget*, 3> orderCustomerConnectBorder{};
    std::array<Image*, 3> allCustomerProfileImage{};
    std::array<Button*, 3> customerTabs{};
    NewOrderView newOrderView;
    AcceptedOrderView acceptedOrderView;
    CompletedOrderView completedOrderView;
    WarehouseSummary warehouseSummary;
    Button* openButton = nullptr;  // the HUD order button
    Button* closeButton = nullptr;
    Button* skipCountDownButton = nullptr;

    // Subscribes the handlers below to the buttons' clicks (once the widgets are set).
    void BindButtons();
    bool IsOpen() const;

    // --- button handlers ---
    void OnClickOpenOrderStatus();
    void OnClickClose();
    void OnClickCustomer(int index);
    void OnClickChangeOrder(int step);
    void OnClickAccept();
    void OnClick2XAcceptOrder();
    void OnClickReject();
    void OnClickCancelOrder();
    void OnClickClaimOrder();
    void OnClickSkipNextOrderCountDown();

    // --- display and state steps ---
    void SetNewOrder(const std::shared_ptr<CustomerOrder>& order);
    void Accept();
    void SetAcceptedOrderData();
    void SetOrderComplete();
    void Init();
    // The batch's portraits into the three tabs.
    void SetCustomerPortraits();

    // --- IOrderHook ---
    // The current order's JSON; nothing while there is none. An accepted order that the panel has
    // dropped (cancelled) is stored in the countdown state, so a restart starts a new batch instead
    // of bringing the cancelled order back.
    std::optional<std::string> CurrentOrderJson() const override;
    // The order branch of the cloth-store restore: re-accepts an accepted or completed order, or
    // starts a new batch, then reports a delivery of 0 to restore the delivered count.
    void RestoreOrder(GameData& data, const std::optional<std::string>& storedOrder) override;

    // The stored order text read back; nothing for an empty or unreadable text.
    static std::optional<CustomerOrder> ReadStoredOrder(const std::optional<std::string>& text);
    // Brings a stored order's values into their ranges, each value moved logged: pieces within
    // 1..`pieceCap` (an order asks for fewer pieces than the warehouse holds), the pieces still
    // to deliver within 0..those, the kinds within their enumerations, the amounts it pays not
    // below zero.
    static void BringIntoRange(CustomerOrder& order, int pieceCap);
    // "{count} {name}es".
    static std::string ProductLine(int count, FashionType type);

private:
    void OnReachPackagingArea(int count);
    void UpdateDeliveryProgress();
    void ShowOnly(Widget* view);
    void HideViews();
    void UpdateArrows();
    void UpdateTabs();
    void SetHudProgress(bool shown, float fill);
    // The button-press pulse (to 1.1 and back, 0.1 s each); `action` runs when it ends. A new pulse
    // on the same button replaces the one running, whose action is then dropped.
    void Pulse(Widget* button, std::function<void()> action);
    static void ClickFeedback();
    void SendOrderEvent(const char* part, int count) const;
    void StartNextBatch();
    std::string PortraitSprite(int index) const;
    std::string ProductSprite(int index) const;

    GameManager& manager_;
    Runtime& runtime_;
    Subscription delivery_;
    std::vector<Subscription> clicks_;
};

}  // namespace lw
