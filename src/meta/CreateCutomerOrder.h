#pragma once
#include <memory>
#include <string>
#include <vector>

#include "meta/CustomerOrder.h"
#include "platform/base/Routine.h"
#include "platform/base/Scheduler.h"
#include "platform/base/Types.h"

namespace lw {

struct Runtime;
class GameManager;
class OrderStatus;
class Widget;
class Text;
class Image;
class Button;

// The order generator: runs the countdown before each batch of three orders, makes the batch from
// the scene's portraits and quotes, priced by the machines' levels and the prestige multiplier,
// and wiggles the HUD order button while an order waits for the player. Cloth arriving at the
// warehouse starts the flow (so does a restore that finds cloth waiting); the HUD order button is
// shown whenever the flow runs. Owned by the scene; its references are set by the scene builder.
class CreateCutomerOrder {
public:
    static constexpr int kBatchSize = 3;
    static constexpr float kAttentionInterval = 5.0f;

    CreateCutomerOrder(GameManager& manager, Runtime& runtime);
    ~CreateCutomerOrder();
    CreateCutomerOrder(const CreateCutomerOrder&) = delete;
    CreateCutomerOrder& operator=(const CreateCutomerOrder&) = delete;

    static CreateCutomerOrder* Instance;
    // Whether the order flow has been started in this game scene.
    bool isStartOrder = false;

    // --- scene settings ---
    float newOrderWaitTime = 30.0f;
    std::vector<std::string> customerSprite;   // portrait sprite names (at least three)
    std::vector<std::string> customersQuotes;  // at least one
    std::vector<std::string> fashionSprite;    // product sprite names, indexed by FashionType

    // --- state ---
    std::vector<std::shared_ptr<CustomerOrder>> allOrder;
    std::shared_ptr<CustomerOrder> currentOrder;
    // Portrait indices not yet drawn for the batch being made.
    std::vector<int> tempCustomerSprite;
    int randomIndexForSprite = 0;
    int randomIndexForQuote = 0;
    int randomIndexForFashionType = 0;
    // A countdown ended with an empty warehouse: the batch is owed to the next cloth.
    bool isWattingForProductAtStorage = true;

    // --- scene references ---
    OrderStatus* orderStatus = nullptr;
    Text* newOrderCountDownText = nullptr;
    Widget* timerObj = nullptr;
    Widget* notificationIconObj = nullptr;
    Widget* orderProgressObj = nullptr;
    Image* orderProgressImage = nullptr;
    Button* orderButton = nullptr;  // the HUD order button that the attention animation wiggles

    // Starts the batch sequence (does nothing unless isStartOrder is set) and shows the HUD order
    // button; without a wait the batch is made at once. A sequence still running is replaced.
    void CreateOrder(bool isWithoutWait);
    void StartManualOrder();
    bool IsCountingDown() const;
    // The attention animation of the HUD order button: a wiggle at once and every 5 s.
    void StartInvok();
    void StopInvok();

    // Random picks. A portrait is an index into customerSprite drawn without repetition from
    // tempCustomerSprite (-1 when none is left).
    int GetCustomerSprite();
    std::string GetCustomerQuote();
    FashionType GetFashionType();
    int GetFashionSprite(FashionType type) const;

    // The warehouse stored cloth (after raising its count): starts the flow, makes an owed batch, or
    // sends the packaging worker for the accepted order.
    void OnClothStoredAtWarehouse();

private:
    Routine CreateOrderSequence(bool isWithoutWait);
    void MakeBatch(int warehouseCount);
    void Wiggle();

    GameManager& manager_;
    Runtime& runtime_;
    RoutineHandle sequence_ = 0;
    ScheduleHandle attention_ = 0;
};

}  // namespace lw
