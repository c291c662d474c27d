/*
 * Loads the customer-order settings from JSON and puts the order feature into a scene: HUD
 * widgets, a panel of alternating views, a figure in the world and the two controllers that drive
 * them. BuildMeta creates the controllers under a widget of the UI tree that owns them, then
 * passes them to the build helpers, which store raw pointers to the finished widgets in the
 * controllers' fields. The helpers build, set the starting state and hand over; later changes are
 * up to the controllers. The settings go in before the widgets are made, and the buttons are bound
 * after they exist.
 */
#include "content/MetaBuilder.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "content/AssetPaths.h"
#include "content/GameScene.h"
#include "content/UiKit.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "meta/CreateCutomerOrder.h"
#include "meta/MetaObjects.h"
#include "meta/OrderStatus.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/store/JsonRecord.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRoot.h"

namespace lw {
namespace {

// BuildMeta creates the owning widget under this name and FindMetaObjects looks it up by the same
// name, so the build-once check depends on both using this constant.
constexpr const char* kMetaObjectsName = "MetaObjects";
using ui::kBlue;
using ui::kCard;
using ui::kGold;
using ui::kGreen;
using ui::kInk;
using ui::kRed;
using ui::kTop;

using ui::ToColor;

using ui::Bar;
using ui::Group;
using ui::Label;
using ui::LabelButton;
using ui::Picture;
using ui::Place;

// Builds the HUD widgets first and hands them over at the end. The button, the timer, the progress
// bar and the notice start inactive, so nothing of the orders shows until a controller switches it
// on. The same button goes to both controllers: the generator as orderButton, the panel as
// openButton.
void BuildHud(GameScene& scene, CreateCutomerOrder& generator, OrderStatus& panel) {
    // The order button with its countdown, progress and "ready" note beside it.
    GameplayView& hud = *scene.gameplayView;
    auto* button = hud.AddChild<Button>("OrderButton", "icon_order");
    ui::PlaceOnHud(scene, button);
    button->color = kGold;
    button->SetActive(false);  // shown while the order flow runs (CreateCutomerOrder)
    // The word under the box, as the other HUD buttons have theirs, on a dark strip over the world.
    auto* tag = button->AddChild<Panel>("OrderButtonTag", Color{0.1f, 0.1f, 0.15f, 0.8f});
    // The anchors span the button's bottom edge and the pivot is the tag's top centre, so the tag
    // hangs below the button. A width delta of 0 keeps it as wide as the button; it is 28 high and
    // starts 2 units under the edge.
    tag->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    tag->pivot = {0.5f, 1.0f};
    tag->sizeDelta = {0.0f, 28.0f};
    tag->anchoredPosition = {0.0f, -2.0f};
    tag->cornerRadius = 8.0f;
    tag->raycastTarget = false;
    auto* word = tag->AddChild<Text>("OrderButtonLabel", "Orders", 19.0f);
    word->StretchToParent();
    word->color = {1.0f, 1.0f, 1.0f, 1.0f};
    word->bold = true;
    // A new batch of customers waits to be seen: a round red badge with its "!" at the box's corner.
    auto* badge = Place(button->AddChild<Panel>("OrderNotificationBadge", kRed), {1.0f, 1.0f}, {-8.0f, -8.0f},
                        {36.0f, 36.0f});
    // Half of the 36-unit side, which turns the square panel into a circle; change both together.
    badge->cornerRadius = 18.0f;
    badge->raycastTarget = false;
    badge->SetActive(false);
    auto* mark = badge->AddChild<Text>("OrderNotificationBadgeText", "!", 26.0f);
    mark->StretchToParent();
    mark->color = {1.0f, 1.0f, 1.0f, 1.0f};
    mark->bold = true;

    auto* timer = hud.AddChild<Panel>("OrderTimer", Color{0.1f, 0.1f, 0.15f, 0.8f});
    ui::PlaceOnHud(scene, timer);
    timer->raycastTarget = false;
    timer->SetActive(false);
    auto* countDown = timer->AddChild<Text>("OrderCountDownText", "", 30.0f);
    countDown->StretchToParent();
    countDown->color = {1.0f, 1.0f, 1.0f, 1.0f};

    // Bar returns the inner fill, not the whole bar. The parent is therefore what gets placed and
    // hidden, while the generator receives both: the parent to show or hide, the fill to draw the
    // progress.
    Image* progressFill = Bar(&hud, "OrderProgress", {0.0f, 1.0f}, {0.0f, 0.0f}, {140.0f, 24.0f});
    Widget* progress = progressFill->Parent();
    ui::PlaceOnHud(scene, progress);
    progress->SetActive(false);

    auto* complete = hud.AddChild<Panel>("OrderCompleteNotification", kGreen);
    ui::PlaceOnHud(scene, complete);
    complete->raycastTarget = false;
    complete->SetActive(false);
    auto* completeText = complete->AddChild<Text>("OrderCompleteNotificationText", "Order Ready", 28.0f);
    completeText->StretchToParent();
    completeText->color = {1.0f, 1.0f, 1.0f, 1.0f};

    // These are plain pointers to widgets that the UI tree owns. The controllers find their HUD
    // parts through them, so a widget that is renamed is still reached, but one that is no longer
    // built must also lose its assignment here.
    generator.orderButton = button;
    generator.notificationIconObj = badge;
    generator.timerObj = timer;
    generator.newOrderCountDownText = countDown;
    generator.orderProgressObj = progress;
    generator.orderProgressImage = progressFill;
    panel.openButton = button;
    panel.orderCompleteNotification = complete;
}

// The coin or the money bag beside a figure, so that each reads as what it pays.
void FigureIcon(Widget* parent, const std::string& name, const char* sprite, Vec2 at) {
    // The icon ignores the pointer, so it can't take a tap meant for something beneath it, and it
    // keeps its aspect so that a sprite that isn't square isn't stretched to the 44 by 44 box.
    Image* icon = Picture(parent, name, kTop, at, {44.0f, 44.0f});
    icon->sprite = sprite;
    icon->preserveAspect = true;
    icon->raycastTarget = false;
}

// Fills panel.newOrderView and the panel's tab arrays. The connectors copy panel.selectedColor
// while they are built, so BuildMeta has to set that colour beforehand.
void BuildNewOrderView(Widget* card, OrderStatus& panel) {
    NewOrderView& v = panel.newOrderView;
    v.root = Group(card, "OrderNewView");
    for (int i = 0; i < 3; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const std::string n = std::to_string(i);
        // The tabs stand 180 apart around the middle: slots 0, 1 and 2 get x = -180, 0 and 180.
        // With a width of 150 that leaves 30 units between neighbours.
        const float x = -180.0f + 180.0f * static_cast<float>(i);
        auto* tab =
            Place(v.root->AddChild<Button>("OrderCustomerTab" + n), kTop, {x, -290.0f}, {150.0f, 150.0f});
        // The button itself is fully transparent; what is seen is the border and the portrait on
        // top of it. Both of those ignore the pointer, so a tap on the picture still reaches the
        // tab.
        tab->color = {1.0f, 1.0f, 1.0f, 0.0f};
        auto* border = tab->AddChild<Image>("OrderCustomerBorder" + n);
        border->StretchToParent();
        border->raycastTarget = false;
        auto* portrait = tab->AddChild<Image>("OrderCustomerPortrait" + n);
        portrait->StretchToParent();
        // The portrait is 16 units smaller than the tab in each direction, which leaves a rim of 8
        // units on every side where the border image behind it shows.
        portrait->sizeDelta = {-16.0f, -16.0f};
        portrait->raycastTarget = false;
        auto* connector = Place(v.root->AddChild<Panel>("OrderCustomerConnector" + n, panel.selectedColor),
                                kTop, {x, -378.0f}, {150.0f, 14.0f});
        connector->raycastTarget = false;
        // The four arrays run in parallel: one slot number picks the tab, border, portrait and
        // connector of the same customer. Three slots are filled, which is why the loader asks for
        // at least three portraits.
        panel.customerTabs[slot] = tab;
        panel.orderCustomerBorders[slot] = border;
        panel.allCustomerProfileImage[slot] = portrait;
        panel.orderCustomerConnectBorder[slot] = connector;
    }
    v.leftArrow =
        LabelButton(v.root, "OrderLeftArrow", "<", kTop, {-295.0f, -290.0f}, {56.0f, 110.0f}, kBlue);
    v.rightArrow =
        LabelButton(v.root, "OrderRightArrow", ">", kTop, {295.0f, -290.0f}, {56.0f, 110.0f}, kBlue);

    v.customerImage = Picture(v.root, "OrderNewPortrait", kTop, {-190.0f, -520.0f}, {200.0f, 200.0f});
    v.quoteText = Label(v.root, "OrderNewQuote", "", 30.0f, kTop, {110.0f, -470.0f}, {380.0f, 120.0f});
    v.productImage = Picture(v.root, "OrderNewProductImage", kTop, {-30.0f, -590.0f}, {90.0f, 90.0f});
    v.productText = Label(v.root, "OrderNewProductText", "", 32.0f, kTop, {170.0f, -590.0f}, {300.0f, 60.0f});
    v.valueText =
        Label(v.root, "OrderNewValue", "", 38.0f, kTop, {-140.0f, -700.0f}, {300.0f, 60.0f}, kGreen);
    FigureIcon(v.root, "OrderNewValueIcon", "icon_cash", {-250.0f, -700.0f});
    FigureIcon(v.root, "OrderNewBizValueIcon", "icon_bizcoin", {90.0f, -700.0f});
    v.bizValueText =
        Label(v.root, "OrderNewBizValue", "", 38.0f, kTop, {170.0f, -700.0f}, {260.0f, 60.0f}, kGold);
    v.rejectedMarker =
        Label(v.root, "OrderRejectedMarker", "Rejected", 44.0f, kTop, {0.0f, -790.0f}, {400.0f, 60.0f}, kRed);
    v.vipMarker =
        Label(v.root, "OrderVipMarker", "VIP", 36.0f, kTop, {-190.0f, -400.0f}, {120.0f, 44.0f}, kGold);
    v.vipMarker->SetActive(false);
    v.acceptButton =
        LabelButton(v.root, "OrderAcceptButton", "Accept", kTop, {-210.0f, -880.0f}, {190.0f, 90.0f}, kGreen);
    v.doubleRewardButton = LabelButton(v.root, "OrderDoubleRewardButton", "2x Reward", kTop, {0.0f, -880.0f},
                                       {190.0f, 90.0f}, kGold);
    v.rejectButton =
        LabelButton(v.root, "OrderRejectButton", "Reject", kTop, {210.0f, -880.0f}, {190.0f, 90.0f}, kRed);
    // Shares its place and size with acceptButton, so the two are alternatives and one has to be
    // hidden whenever the other shows. The plain one is the starting choice.
    v.rewardedAcceptButton = LabelButton(v.root, "OrderRewardedAcceptButton", "Accept", kTop,
                                         {-210.0f, -880.0f}, {190.0f, 90.0f}, kGold);
    v.rewardedAcceptButton->SetActive(false);
    v.root->SetActive(false);
}

// Fills panel.acceptedOrderView, the view of an order in progress. It shares the card area with
// the new and completed views and therefore starts hidden like them.
void BuildAcceptedView(Widget* card, OrderStatus& panel) {
    AcceptedOrderView& v = panel.acceptedOrderView;
    v.root = Group(card, "OrderAcceptedView");
    v.customerImage = Picture(v.root, "OrderAcceptedPortrait", kTop, {-180.0f, -340.0f}, {200.0f, 200.0f});
    v.productImage = Picture(v.root, "OrderAcceptedProductImage", kTop, {20.0f, -290.0f}, {90.0f, 90.0f});
    v.productText =
        Label(v.root, "OrderAcceptedProductText", "", 32.0f, kTop, {190.0f, -290.0f}, {260.0f, 60.0f});
    v.valueText =
        Label(v.root, "OrderAcceptedValue", "", 36.0f, kTop, {110.0f, -370.0f}, {300.0f, 50.0f}, kGreen);
    FigureIcon(v.root, "OrderAcceptedValueIcon", "icon_cash", {-10.0f, -370.0f});
    FigureIcon(v.root, "OrderAcceptedBizValueIcon", "icon_bizcoin", {-10.0f, -420.0f});
    v.bizValueText =
        Label(v.root, "OrderAcceptedBizValue", "", 36.0f, kTop, {110.0f, -420.0f}, {300.0f, 50.0f}, kGold);
    v.progressFill = Bar(v.root, "OrderAcceptedProgress", kTop, {0.0f, -560.0f}, {560.0f, 44.0f});
    // The percentage is a child of the bar and not of its fill, so it stays centred on the full
    // width, whatever share of the bar is filled.
    v.percentText = Label(v.progressFill->Parent(), "OrderAcceptedPercent", "0%", 28.0f, {0.5f, 0.5f},
                          {0.0f, 0.0f}, {200.0f, 44.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    v.progressText =
        Label(v.root, "OrderAcceptedProgressText", "", 32.0f, kTop, {0.0f, -620.0f}, {560.0f, 50.0f});
    v.cancelButton = LabelButton(v.root, "OrderCancelButton", "Cancel Order", kTop, {0.0f, -880.0f},
                                 {260.0f, 90.0f}, kRed);
    v.root->SetActive(false);
}

// Fills panel.completedOrderView, with the reward figures and the claim button. The button sits at
// the same height, -880, as the action buttons of the other two order views.
void BuildCompletedView(Widget* card, OrderStatus& panel) {
    CompletedOrderView& v = panel.completedOrderView;
    v.root = Group(card, "OrderCompletedView");
    v.customerImage = Picture(v.root, "OrderCompletedPortrait", kTop, {0.0f, -340.0f}, {200.0f, 200.0f});
    v.productImage = Picture(v.root, "OrderCompletedProductImage", kTop, {-160.0f, -500.0f}, {90.0f, 90.0f});
    v.productText =
        Label(v.root, "OrderCompletedProductText", "", 32.0f, kTop, {70.0f, -500.0f}, {340.0f, 60.0f});
    v.quoteText = Label(v.root, "OrderCompletedQuote", "", 30.0f, kTop, {0.0f, -570.0f}, {560.0f, 60.0f});
    v.valueText =
        Label(v.root, "OrderCompletedValue", "", 36.0f, kTop, {-150.0f, -650.0f}, {260.0f, 50.0f}, kGreen);
    FigureIcon(v.root, "OrderCompletedValueIcon", "icon_cash", {-260.0f, -650.0f});
    FigureIcon(v.root, "OrderCompletedBizValueIcon", "icon_bizcoin", {40.0f, -650.0f});
    v.bizValueText =
        Label(v.root, "OrderCompletedBizValue", "", 36.0f, kTop, {150.0f, -650.0f}, {260.0f, 50.0f}, kGold);
    v.claimAmountText =
        Label(v.root, "OrderClaimAmount", "", 52.0f, kTop, {0.0f, -750.0f}, {500.0f, 70.0f}, kGreen);
    v.claimButton =
        LabelButton(v.root, "OrderClaimButton", "Claim", kTop, {0.0f, -880.0f}, {260.0f, 90.0f}, kGreen);
    v.root->SetActive(false);
}

// Builds the panel as one tree under the dim backdrop. The backdrop is what orderStatusObj points
// to, so switching that one widget opens or closes the card and everything on it.
void BuildPanel(GameplayView& hud, OrderStatus& panel) {
    auto* dim = hud.AddChild<Panel>("OrderPanel", ui::kDim);
    dim->StretchToParent();
    dim->SetActive(false);
    auto* card =
        Place(dim->AddChild<Panel>("OrderCard", kCard), {0.5f, 0.5f}, {0.0f, 0.0f}, {660.0f, 1000.0f});
    ui::CardHeader(card, 84.0f);  // the warehouse's figures follow close under the title
    Label(card, "OrderTitle", "Customer Orders", 40.0f, kTop, {0.0f, -42.0f}, {460.0f, 60.0f})->bold = true;
    panel.closeButton =
        LabelButton(card, "OrderCloseButton", "X", {1.0f, 1.0f}, {-54.0f, -54.0f}, {96.0f, 96.0f}, kRed);

    // The warehouse summary is attached to the card itself and not to a view, so it stays visible
    // while the views below it change.
    WarehouseSummary& s = panel.warehouseSummary;
    s.totalProductsText =
        Label(card, "OrderTotalProductsText", "", 30.0f, kTop, {-150.0f, -105.0f}, {320.0f, 40.0f});
    s.countText = Label(card, "OrderWarehouseCountText", "", 30.0f, kTop, {190.0f, -105.0f}, {160.0f, 40.0f});
    s.valueText =
        Label(card, "OrderWarehouseValueText", "", 30.0f, kTop, {-150.0f, -145.0f}, {320.0f, 40.0f}, kGreen);
    FigureIcon(card, "OrderWarehouseValueIcon", "icon_cash", {-270.0f, -145.0f});
    s.fillText = Label(card, "OrderWarehouseFillText", "", 30.0f, kTop, {190.0f, -145.0f}, {160.0f, 40.0f});
    panel.emptyWereHouseObj = Label(card, "OrderEmptyWarehouse", "The warehouse is empty", 32.0f, kTop,
                                    {0.0f, -190.0f}, {600.0f, 40.0f}, kRed);
    panel.emptyWereHouseObj->SetActive(false);

    // The countdown uses the same part of the card as the three order views. All four start
    // hidden, and the panel controller gets the root of each so that it can show the one that
    // fits.
    auto* countDownView = Group(card, "OrderCountDownView");
    panel.orderCountDownText =
        Label(countDownView, "OrderCountDownViewText", "", 40.0f, kTop, {0.0f, -450.0f}, {600.0f, 80.0f});
    panel.skipCountDownButton = LabelButton(countDownView, "OrderSkipCountDownButton", "Skip (Video)", kTop,
                                            {0.0f, -560.0f}, {300.0f, 90.0f}, kBlue);
    countDownView->SetActive(false);
    panel.orderCountDownObj = countDownView;

    BuildNewOrderView(card, panel);
    BuildAcceptedView(card, panel);
    BuildCompletedView(card, panel);
    panel.orderStatusObj = dim;
}

}  // namespace

// Reads the whole file and converts it, then checks the values in order and stops at the first
// wrong one. The checks are what allow BuildMeta to index the position and convert the colours
// without looking at their sizes.
OrderSceneData LoadOrderSceneData(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("Cannot read the order scene data " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    OrderSceneData data;
    try {
        data = FromJson<OrderSceneData>(text.str());
    } catch (const std::exception& e) {
        // Conversion errors don't know the file they came from, so the path is put in front. The
        // checks below run outside this try block, which keeps their messages from getting the
        // path twice.
        throw std::runtime_error(file.string() + ": " + e.what());
    }
    auto fail = [&file](const std::string& what) { throw std::runtime_error(file.string() + ": " + what); };
    if (data.customerSprite.size() < 3) fail("\"customerSprite\" needs at least three portraits");
    if (data.customersQuotes.empty()) fail("\"customersQuotes\" needs at least one quote");
    if (data.fashionSprite.empty()) fail("\"fashionSprite\" needs a picture for every product");
    if (data.selectedColor.size() != 4) fail("\"selectedColor\" must have four parts (r, g, b, a)");
    if (data.notSelected.size() != 4) fail("\"notSelected\" must have four parts (r, g, b, a)");
    if (data.customerPosition.size() != 3) fail("\"customerPosition\" must have three parts (x, y, z)");
    // Written as a negated comparison so that NaN is refused too: NaN >= 0 is false, whereas a
    // test for "less than zero" would let it through. Zero itself is accepted.
    if (!(data.newOrderWaitTime >= 0.0f)) fail("\"newOrderWaitTime\" must be zero or more seconds");
    return data;
}

void BuildMeta(GameScene& scene) {
    if (FindMetaObjects(scene)) return;  // built once per scene
    // The settings are loaded before anything is added to the scene. If the file is missing or
    // wrong, the exception leaves no half-built widget, and a later call isn't stopped by the
    // check above.
    const OrderSceneData config = LoadOrderSceneData(FindAssetsDir() / "scene" / "orders.json");
    GameManager& manager = *scene.gameManager;

    auto* objects = scene.ui->AddChild<MetaObjects>(kMetaObjectsName);
    objects->createCutomerOrder = std::make_unique<CreateCutomerOrder>(manager, scene.runtime);
    objects->orderStatus = std::make_unique<OrderStatus>(manager, scene.runtime);
    // Both controllers live in unique_ptrs of the MetaObjects widget, so these references, the
    // pointers between the two and the game manager's hook are valid as long as that widget is in
    // the tree.
    CreateCutomerOrder& generator = *objects->createCutomerOrder;
    OrderStatus& panel = *objects->orderStatus;

    generator.newOrderWaitTime = config.newOrderWaitTime;
    generator.customerSprite = config.customerSprite;
    generator.customersQuotes = config.customersQuotes;
    generator.fashionSprite = config.fashionSprite;
    // The controllers point at each other without owning each other; their common owner holds
    // both.
    generator.orderStatus = &panel;
    panel.createCutomerOrder = &generator;
    panel.selectedColor = ToColor(config.selectedColor);
    panel.notSelected = ToColor(config.notSelected);

    BuildHud(scene, generator, panel);
    BuildPanel(*scene.gameplayView, panel);

    Node* customer = scene.world->CreateNode("OrderCustomer");
    MeshVisual body;
    body.shape = PrimitiveShape::Capsule;
    body.size = {0.6f, 1.7f, 0.6f};
    body.color = {0.85f, 0.45f, 0.3f, 1.0f};
    customer->visual = body;
    customer->SetLocalPosition(
        {config.customerPosition[0], config.customerPosition[1], config.customerPosition[2]});
    // The figure is placed but hidden; the panel controller gets the node and decides when the
    // customer is seen.
    customer->SetActive(false);
    panel.characterObj = customer;

    // Has to follow BuildHud and BuildPanel, because they fill in the button pointers of the
    // panel.
    panel.BindButtons();
    manager.hooks.order = &panel;
}

MetaObjects* FindMetaObjects(const GameScene& scene) {
    // Gives null when the scene has no UI, and also when a widget of that name is of another type,
    // because of the dynamic_cast.
    return scene.ui ? dynamic_cast<MetaObjects*>(scene.ui->FindChild(kMetaObjectsName)) : nullptr;
}

}  // namespace lw
