/*
 * Assembles the vehicle sheet over the HUD and connects it to the workers, managers and screens
 * found in the scene. BuildVehicleScreen makes the holder and its VehiclePurchase, LinkStations
 * gives that object its workers and focus points, BuildFrame makes the card with empty tab panels,
 * and one builder call per tab fills a panel. The widget pointers the builders collect land in the
 * purchase's `widgets`, and BindButtons runs last, once they and the callbacks are set. The tab
 * index ties it together: labels, buttons, panels and focus points share the order 0 to 5.
 */
#include "content/VehicleScreenBuilder.h"

#include <fmt/format.h>

#include <memory>
#include <string>

#include "content/FactoryBuilder.h"
#include "content/GameScene.h"
#include "content/HudLayout.h"
#include "content/ManagersBuilder.h"
#include "content/MillBuilder.h"
#include "content/ScreenBuilder.h"
#include "content/UiKit.h"
#include "core/GameData.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "managers/ManagerObjects.h"
#include "managers/ManagerUpdateHandler.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRoot.h"
#include "production/BobbinStorageWorker.h"
#include "production/CottonFarmTrolleyWorker.h"
#include "production/CottonFarmTrollyWorkerHandler.h"
#include "production/CottonStorageWorker.h"
#include "production/LoomWorker.h"
#include "production/LoomWorkerHandler.h"
#include "production/MillObjects.h"
#include "production/PackagingWorker.h"
#include "production/ProductionObjects.h"
#include "production/WhiteClothWorker.h"
#include "screens/FarmTrollyManagerPopup.h"
#include "screens/ScreenObjects.h"
#include "screens/VehiclePurchase.h"
#include "screens/VehicleScreenObjects.h"
#include "screens/WorldButtonManager.h"

namespace lw {
namespace {

// This is the pale card colour, so an unqualified kCard in this file is not the same as
// `ui::kCard`.
constexpr Color kCard = ui::kPaleCard;
using ui::kBlue;
using ui::kBottom;
using ui::kCentre;
using ui::kGold;
using ui::kGreen;
using ui::kHudBlue;
using ui::kInk;
using ui::kNotClickable;
using ui::kRed;
using ui::kTop;
using ui::kWhite;
constexpr Color kTab{0.35f, 0.4f, 0.5f, 1.0f};
constexpr Color kPopupDim = ui::kDim;
constexpr Color kClear{1.0f, 1.0f, 1.0f, 0.0f};

// The card covers the lower 60% of the canvas, over the banner's strip; rows and buttons are placed from its
// top edge.
constexpr Vec2 kCardSize{720.0f, 770.0f};
// Offsets from the top edge are negative going down. The tabs are 96 high, so they reach from -104
// to -200, between the 100 high header band and the first row, whose top is at -205.
constexpr float kTabY = -152.0f;
constexpr Vec2 kTabSize{112.0f, 96.0f};
// Leaves 4 between tabs that are 112 wide; six of them take 5 * 116 + 112 = 692 of the card's 720.
constexpr float kTabStep = 116.0f;
constexpr float kFirstRowY = -230.0f;
constexpr float kRowStep = 56.0f;
constexpr Vec2 kPriceButtonSize{300.0f, 110.0f};
// Price buttons reach from -465 to -575. A fourth row ends at -423, so a tab has room for four
// rows above them; a fifth would end at -479 and run into the buttons.
constexpr float kButtonY = -520.0f;
// Two price buttons of 300 at -165 and 165 leave a gap of 30 in the middle and 45 to each side of
// the card.
constexpr float kSideX = 165.0f;

// One word each, on one line: the vehicles of each stretch of the works.
const char* const kTabLabels[VehiclePurchase::kTabCount] = {"Farm",  "Factory", "Bobbins",
                                                            "Looms", "Cloth",   "Packing"};

// --- widget helpers ----------------------------------------------------------------------------------

using ui::Group;
using ui::PivotLabelButton;
using ui::Place;

// A text on the card's top edge, centred on its place.
Text* Label(Widget* parent, const std::string& name, const std::string& text, float fontSize, Vec2 pos,
            Vec2 size, TextAlignment alignment = TextAlignment::Center, Color color = kInk) {
    return ui::PivotLabel(parent, name, text, fontSize, kTop, kCentre, pos, size, alignment, color);
}

// Keeps `w` right below `sibling` (drawn and hit just before it), wherever `w` is now.
void MoveJustBefore(Widget* w, Widget* sibling) {
    if (!w || !sibling || sibling->Parent() != w->Parent()) return;
    const std::size_t at = sibling->SiblingIndex();
    // Taking `w` out from below `sibling` moves `sibling` down by one, hence the `at - 1`. With
    // `w` at 2 and `sibling` at 5, `w` goes to 4 and `sibling` ends at 5 again; with `w` at 7 it
    // takes 5 and `sibling` moves to 6.
    w->SetSiblingIndex(w->SiblingIndex() < at ? at - 1 : at);
}

// One "caption: value" row of a tab; returns the value text.
Text* Row(Widget* tab, const std::string& name, const std::string& caption, int row) {
    // Row 0 is the topmost; row 2 lies at -230 - 112 = -342.
    const float y = kFirstRowY - kRowStep * static_cast<float>(row);
    // Caption and value are each 300 wide and meet at the card's middle, aligned to the outer
    // edges. The plain `name` belongs to the value, which starts empty.
    Label(tab, name + "Caption", caption, 32.0f, {-150.0f, y}, {300.0f, 50.0f}, TextAlignment::Left);
    auto* value = Label(tab, name, "", 34.0f, {150.0f, y}, {300.0f, 50.0f}, TextAlignment::Right);
    value->bold = true;
    return value;
}

// A price button: its action on top, the price below; the "MAX" marker and the particle holder
// share its place.
Button* PriceButton(Widget* tab, const std::string& name, const std::string& action, float x,
                    Text*& priceText, Widget*& marker, Widget*& holder, const std::string& markerName) {
    // The button, marker and holder are siblings in the tab, not nested, so hiding the button does
    // not hide the other two.
    auto* b = Place(tab->AddChild<Button>(name), kTop, kCentre, {x, kButtonY}, kPriceButtonSize);
    b->color = kGreen;
    auto* label = Place(b->AddChild<Text>(name + "Label", action, 30.0f), kTop, kTop, {0.0f, -8.0f},
                        {kPriceButtonSize.x, 44.0f});
    label->color = kWhite;
    label->bold = true;
    priceText = Place(b->AddChild<Text>(name + "PriceText", "", 34.0f), kBottom, kBottom, {0.0f, 10.0f},
                      {kPriceButtonSize.x, 50.0f});
    priceText->color = kWhite;
    priceText->bold = true;
    ui::WithCoin(priceText);
    auto* max =
        Label(tab, markerName, "MAX", 48.0f, {x, kButtonY}, kPriceButtonSize, TextAlignment::Center, kGold);
    max->bold = true;
    max->SetActive(false);
    marker = max;
    // Added last, the holder lies over the button with the same size, so it has to let presses
    // through or the button could not be reached.
    holder = Place(tab->AddChild<Widget>(name + "Particles"), kTop, kCentre, {x, kButtonY}, kPriceButtonSize);
    holder->raycastTarget = false;
    return b;
}

void UpgradeBlock(Widget* tab, const std::string& prefix, float x, VehicleScreenWidgets::UpgradeTab& w) {
    w.upgradeButton = PriceButton(tab, prefix + "UpgradeButton", "UPGRADE", x, w.priceText, w.maxMarker,
                                  w.particleHolder, prefix + "MaxMarker");
}

// A manager button with the manager's picture, the "MAX" marker in its place and a particle holder.
void ManagerBlock(Widget* tab, const std::string& prefix, Vec2 pos, VehicleScreenWidgets::ManagerBlock& w) {
    const Vec2 size{150.0f, 150.0f};
    w.managerButton = Place(tab->AddChild<Button>(prefix + "ManagerButton"), kTop, kCentre, pos, size);
    w.managerButton->color = kBlue;
    auto* picture = w.managerButton->AddChild<Image>(prefix + "ManagerPicture");
    picture->StretchToParent();
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    w.managerPicture = picture;
    // The button reaches 75 above its centre and the caption starts at 80, so 5 stays free between
    // them.
    Label(tab, prefix + "ManagerCaption", "MANAGER", 28.0f, {pos.x, pos.y + 100.0f}, {200.0f, 40.0f});
    auto* max =
        Label(tab, prefix + "ManagerMaxMarker", "MAX", 48.0f, pos, size, TextAlignment::Center, kGold);
    max->bold = true;
    max->SetActive(false);
    w.maxMarker = max;
    w.particleHolder = Place(tab->AddChild<Widget>(prefix + "ManagerParticles"), kTop, kCentre, pos, size);
    // Needed because the holder covers the whole manager button.
    w.particleHolder->raycastTarget = false;
}

// --- the screen --------------------------------------------------------------------------------------

Widget* BuildFrame(GameScene& scene, GameplayView& hud, VehicleScreenWidgets& w) {
    auto* root = hud.AddChild<Widget>("VehicleScreen");
    root->StretchToParent();
    root->raycastTarget = false;
    // Holds the touches the card leaves: the world and the HUD wait while the screen is open.
    auto* dim = root->AddChild<Panel>("VehicleScreenDim", ui::kSheetDim);
    dim->StretchToParent();
    // The name matters to ApplyShapes: it ends in "Card", which gives the large radius, and
    // CardHeader derives "VehicleCardHeader" from it, the name by which the band is found again.
    auto* card = Place(root->AddChild<Panel>("VehicleCard", kCard), kBottom, kBottom,
                       {0.0f, scene.hudLayout ? scene.hudLayout->bannerStrip : 0.0f}, kCardSize);
    ui::CardHeader(card, 100.0f);  // over the banner
    // Its middle at -50 lies inside the 100 high band, so ApplyShapes takes this text for the
    // card's title and replaces the size given here. The close control below is likewise moved and
    // resized by that pass because of its name.
    auto* title = Label(card, "VehicleTitle", "VEHICLES", 44.0f, {0.0f, -50.0f}, {420.0f, 60.0f});
    title->bold = true;
    w.closeButton = PivotLabelButton(card, "VehicleCloseButton", "X", {1.0f, 1.0f}, kCentre, {-60.0f, -52.0f},
                                     {96.0f, 96.0f}, kRed, 40.0f);
    for (int i = 0; i < VehiclePurchase::kTabCount; ++i) {
        const std::string n = "VehicleTab_" + std::to_string(i);
        // Centres the row for six tabs: index 0 gives -290 and index 5 gives 290. The 2.5 is half
        // of the last index and has to change with the number of tabs.
        const float x = kTabStep * (static_cast<float>(i) - 2.5f);
        Button* tab =
            PivotLabelButton(card, n, kTabLabels[i], kTop, kCentre, {x, kTabY}, kTabSize, kTab, 22.0f);
        // Child 0 is the text that TextButton puts in first; the highlight added below comes after
        // it.
        if (auto* word = dynamic_cast<Text*>(tab->Child(0))) word->wrap = false;
        auto* highlight =
            Place(tab->AddChild<Image>(n + "Highlight"), kBottom, kBottom, {0.0f, 0.0f}, {kTabSize.x, 10.0f});
        highlight->color = kGold;
        highlight->raycastTarget = false;
        highlight->SetActive(false);
        w.tabButtons[i] = tab;
        w.tabHighlights[i] = highlight;

        // Each panel fills the whole card and so lies over the tab buttons made before it. They
        // stay pressable because Group does not catch the pointer.
        Widget* panel = Group(card, "VehicleTabPanel_" + std::to_string(i));
        panel->SetActive(false);
        w.tabPanels[i] = panel;
    }
    // The arrows hang from the card's lower corners and are added after the panels, so they lie
    // above the content of the tabs.
    w.leftButton = PivotLabelButton(card, "VehicleLeftButton", "<", {0.0f, 0.0f}, kCentre, {75.0f, 70.0f},
                                    {110.0f, 96.0f}, kBlue, 48.0f);
    w.rightButton = PivotLabelButton(card, "VehicleRightButton", ">", {1.0f, 0.0f}, kCentre, {-75.0f, 70.0f},
                                     {110.0f, 96.0f}, kBlue, 48.0f);
    root->SetActive(false);
    return root;
}

void BuildFarmTrollyTab(Widget* tab, VehicleScreenWidgets::FarmTrollyTab& w) {
    w.capacityText = Row(tab, "FarmTrollyCapacityText", "Capacity", 0);
    w.speedText = Row(tab, "FarmTrollySpeedText", "Speed", 1);
    w.quantityText = Row(tab, "FarmTrollyQuantityText", "Trolleys", 2);
    w.purchaseButton = PriceButton(tab, "FarmTrollyPurchaseButton", "BUY", -kSideX, w.priceText,
                                   w.maxHireMarker, w.particleHolder, "FarmTrollyMaxHireMarker");
    // The manager button is 150 high against 110 for a price button. Raised by 20 it ends at -575,
    // level with the price button beside it, and the upgrade price fits below from -580.
    const Vec2 manager{kSideX, kButtonY + 20.0f};
    ManagerBlock(tab, "FarmTrolly", manager, w.manager);
    w.upgradePriceText =
        Label(tab, "FarmTrollyUpgradePriceText", "", 28.0f, {kSideX, kButtonY - 80.0f}, {240.0f, 40.0f});
    // Over the manager picture, until the line has delivered enough for the manager to be near.
    w.dummyButton =
        Place(tab->AddChild<Button>("FarmTrollyDummyButton"), kTop, kCentre, manager, {150.0f, 150.0f});
    w.dummyButton->color = kClear;
}

void BuildUpgradeTab(Widget* tab, const std::string& prefix, VehicleScreenWidgets::UpgradeTab& w) {
    w.speedText = Row(tab, prefix + "SpeedText", "Speed", 0);
    w.capacityText = Row(tab, prefix + "CapacityText", "Capacity", 1);
    w.levelText = Row(tab, prefix + "LevelText", "Level", 2);
    // This is the only button of the tab, so it stands in the middle.
    UpgradeBlock(tab, prefix, 0.0f, w);
}

void BuildLoomTab(Widget* tab, VehicleScreenWidgets::LoomTab& w) {
    w.speedText = Row(tab, "LoomWorkerSpeedText", "Speed", 0);
    w.workersText = Row(tab, "LoomWorkerCountText", "Workers", 1);
    w.capacityText = Row(tab, "LoomWorkerCapacityText", "Capacity", 2);
    w.levelText = Row(tab, "LoomWorkerLevelText", "Level", 3);
    // The loom tab is passed as an UpgradeTab, which fills the fields it shares with the other
    // upgrade tabs; the hire button's parts go to fields of the loom tab itself.
    UpgradeBlock(tab, "LoomWorker", -kSideX, w);
    w.hireButton = PriceButton(tab, "LoomWorkerHireButton", "HIRE", kSideX, w.hirePriceText, w.maxHireMarker,
                               w.hireParticleHolder, "LoomWorkerMaxHireMarker");
}

void BuildPackagingTab(Widget* tab, VehicleScreenWidgets::PackagingTab& w) {
    w.capacityText = Row(tab, "PackagingCapacityText", "Capacity", 0);
    w.speedText = Row(tab, "PackagingSpeedText", "Speed", 1);
    // There is nothing to buy or upgrade on this tab, so the manager block takes the middle.
    ManagerBlock(tab, "Packaging", {0.0f, kButtonY + 20.0f}, w.manager);
}

// A copy of the farm-trolley manager pop-up on the UI canvas.
void ShowManagerPopup(UIRoot& canvas, int deliveries) {
    auto* popup = canvas.AddChild<FarmTrollyManagerPopup>(FarmTrollyManagerPopup::kName);
    popup->StretchToParent();
    auto* dim = popup->AddChild<Panel>("FarmTrollyManagerPopupDim", kPopupDim);
    dim->StretchToParent();
    auto* card = Place(popup->AddChild<Panel>("FarmTrollyManagerPopupCard", kCard), kCentre, kCentre,
                       {0.0f, 0.0f}, {640.0f, 320.0f});
    Label(card, "FarmTrollyManagerPopupText", fmt::format("Manager comes after {} deliveries", deliveries),
          30.0f, {0.0f, -90.0f}, {600.0f, 60.0f});
    popup->okButton = PivotLabelButton(card, "FarmTrollyManagerPopupOkButton", "OK", kBottom, kBottom,
                                       {0.0f, 40.0f}, {220.0f, 96.0f}, kGreen, 36.0f);
    // Keeps the new pop-up under "PopupView"; if there is none, it stays on top as the last child.
    MoveJustBefore(popup, canvas.FindChild("PopupView"));
    popup->Bind();
}

// Fills in whatever stations exist. A missing one leaves its focus point untouched, and the
// pointers are borrowed: the production and mill objects go on owning the workers. The index of a
// focus point is the tab it belongs to.
void LinkStations(GameScene& scene, VehiclePurchase& v) {
    if (ProductionObjects* production = FindProductionObjects(scene)) {
        v.farmTrollyHandler = production->farmTrollyHandler.get();
        // The tests run in this order because the first entry may be read only once the handler
        // exists and its list is not empty, and that entry may itself be null.
        if (v.farmTrollyHandler && !v.farmTrollyHandler->lockFarmTrolly.empty() &&
            v.farmTrollyHandler->lockFarmTrolly[0])
            v.focusPoints[0] = v.farmTrollyHandler->lockFarmTrolly[0]->Body();
        v.cottonStorageWorker = production->cottonStorageWorker.get();
        if (v.cottonStorageWorker) v.focusPoints[1] = v.cottonStorageWorker->Body();
    }
    if (MillObjects* mill = FindMillObjects(scene)) {
        v.bobbinStorageWorker = mill->bobbinStorageWorker.get();
        if (v.bobbinStorageWorker) v.focusPoints[2] = v.bobbinStorageWorker->Rig().Body();
        v.loomWorkerHandler = mill->loomWorkerHandler.get();
        if (v.loomWorkerHandler && v.loomWorkerHandler->loomWorker_1)
            v.focusPoints[3] = v.loomWorkerHandler->loomWorker_1->Rig().Body();
        v.whiteClothWorker = mill->whiteClothWorker.get();
        if (v.whiteClothWorker) v.focusPoints[4] = v.whiteClothWorker->Rig().Body();
        // The packaging worker gives only a focus point; no pointer to the worker is stored in
        // `v`.
        if (mill->packagingWorker) v.focusPoints[5] = mill->packagingWorker->Body();
    }
}

}  // namespace

void BuildVehicleScreen(GameScene& scene) {
    // A holder found by name means that the screen is already built. The code below dereferences
    // the UI root, the gameplay view and the game manager freely because of this test.
    if (FindVehicleScreenObjects(scene) || !scene.ui || !scene.gameplayView || !scene.gameManager) return;
    GameManager& gm = *scene.gameManager;
    GameplayView& hud = *scene.gameplayView;
    // The holder sits in the UI tree and owns the VehiclePurchase, so the reference `v` and the
    // widget set inside it are good for as long as the holder lives.
    auto* objects = scene.ui->AddChild<VehicleScreenObjects>(VehicleScreenObjects::kName);
    objects->vehiclePurchase = std::make_unique<VehiclePurchase>(gm, nullptr);
    VehiclePurchase& v = *objects->vehiclePurchase;
    LinkStations(scene, v);

    // The HUD's bottom-row button, then the screen over the HUD.
    v.hudButton = ui::HudButton(scene, "VehicleButton", "Trucks", "icon_trucks");
    VehicleScreenWidgets& w = v.widgets;
    // Has to run before the tab builders, since it creates the `tabPanels` they fill.
    w.panel = BuildFrame(scene, hud, w);
    w.clickableColor = kGreen;
    w.notClickableColor = kNotClickable;
    BuildFarmTrollyTab(w.tabPanels[0], w.farmTrolly);
    // The prefixes become part of the widget names, so a lookup by name has to use exactly this
    // spelling.
    BuildUpgradeTab(w.tabPanels[1], "FectoryTrolly", w.factoryTrolly);
    BuildUpgradeTab(w.tabPanels[2], "BobbineWorker", w.bobbinStorage);
    BuildLoomTab(w.tabPanels[3], w.loomStorage);
    BuildUpgradeTab(w.tabPanels[4], "WhiteClothWorker", w.whiteClothStorage);
    BuildPackagingTab(w.tabPanels[5], w.packaging);

    UIRoot& canvas = *scene.ui;
    // The number of deliveries is read when the pop-up is shown, not now, so a later change in the
    // game data is picked up. The canvas and the game manager are held by reference and have to
    // outlive the callback.
    v.showFarmTrollyManagerPopup = [&canvas, &gm] {
        ShowManagerPopup(canvas, gm.Database().gameData.needTotalCottonBundleDeliver);
    };
    if (ManagerObjects* managers = FindManagerObjects(scene)) {
        v.managerHandler = managers->managerHandler.get();
        // Without the update handler, `openTrollyManager` is not set here. The callback holds a
        // bare pointer, so the managers' object has to stay alive while it can be called.
        if (ManagerUpdateHandler* panel = managers->managerUpdateHandler.get()) {
            v.openTrollyManager = [panel](TrollyManager* m) { panel->SetTrollyManager(m); };
        }
    }
    if (ScreenObjects* screens = FindScreenObjects(scene)) {
        v.tutorial = &screens->tutorial;
        v.worldButtonManager = screens->worldButtonManager.get();
        // The callback refers to `v` itself, so it may be called only while the holder exists. The
        // number it receives is passed to Init as the tab to open.
        if (v.worldButtonManager)
            v.worldButtonManager->targets.openVehicleScreen = [&v](int tab) { v.Init(tab); };
    }
    // Comes last, when the widgets, the station links and the callbacks above are in place.
    v.BindButtons();
}

VehicleScreenObjects* FindVehicleScreenObjects(const GameScene& scene) {
    // The cast gives null both when no child has that name and when the child found is of another
    // type.
    return scene.ui ? dynamic_cast<VehicleScreenObjects*>(scene.ui->FindChild(VehicleScreenObjects::kName))
                    : nullptr;
}

}  // namespace lw
