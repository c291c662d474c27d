/*
 * Builds the widget trees of two overlay panels and stores pointers to their widgets in a FarmView
 * and a MachinePurchase, which hold them afterwards. BuildFarmScreens looks up what earlier
 * builders left in the scene, hands it over (null where absent), fills the panel, adds the HUD
 * button and then calls BindButtons, so the pointers are set before binding. Both objects end up
 * owned by one holder in the UI tree, whose presence also marks the work as done. Offsets from the
 * kTop anchor go down as negative y, and prices and counts start as empty text.
 */
#include "content/FarmScreenBuilder.h"

#include <memory>
#include <string>

#include "content/EconomyBuilder.h"
#include "content/FactoryBuilder.h"
#include "content/GameScene.h"
#include "content/MillBuilder.h"
#include "content/MissionsBuilder.h"
#include "content/ScreenBuilder.h"
#include "content/UiKit.h"
#include "core/GameplayView.h"
#include "economy/EconomyObjects.h"
#include "meta/MissionObjects.h"
#include "meta/MissionProgress.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRoot.h"
#include "production/GrowCotton.h"
#include "production/ProductionObjects.h"
#include "screens/FarmScreenObjects.h"
#include "screens/FarmView.h"
#include "screens/MachinePurchase.h"
#include "screens/ScreenObjects.h"
#include "screens/WorldButtonManager.h"

namespace lw {
namespace {

using ui::kBlue;
using ui::kCard;
using ui::kGold;
using ui::kGreen;
using ui::kHudBlue;
using ui::kInk;
using ui::kNotClickable;
using ui::kRed;
using ui::kTop;
using ui::kWhite;
// Black at 6% opacity: it darkens the card behind a section slightly instead of hiding it.
constexpr Color kSection{0.0f, 0.0f, 0.0f, 0.06f};
constexpr Color kHeaderSelected{0.2f, 0.45f, 0.75f, 1.0f};
constexpr Color kHeaderNormal{0.55f, 0.6f, 0.68f, 1.0f};
constexpr Vec2 kTopRight{1.0f, 1.0f};

// --- widget helpers ----------------------------------------------------------------------------------

using ui::Group;
using ui::LabelButton;
using ui::Place;
using ui::TextButton;

// A text placed from its parent's top edge.
Text* Label(Widget* parent, const std::string& name, const std::string& text, float fontSize, Vec2 pos,
            Vec2 size, Color color = kInk) {
    return ui::Label(parent, name, text, fontSize, kTop, pos, size, color);
}

// A "MAX" marker in the place of a hire button, hidden until every worker is hired.
Widget* MaxMarker(Widget* parent, const std::string& name, Vec2 pos, Vec2 size) {
    // Callers pass the position and size of the button it replaces. The marker takes no raycasts,
    // so it does not catch taps meant for what lies under it.
    auto* marker = Place(parent->AddChild<Panel>(name, kGold), kTop, pos, size);
    marker->raycastTarget = false;
    auto* t = marker->AddChild<Text>(name + "Label", "MAX", 40.0f);
    t->StretchToParent();
    t->color = kWhite;
    t->bold = true;
    marker->SetActive(false);
    return marker;
}

// A small 10x10 point to attach particles to. Raycasts are off because it can lie over a button:
// the shop's holder shares the centre of BUY.
Widget* Holder(Widget* parent, const std::string& name, Vec2 pos) {
    auto* h = Place(parent->AddChild<Widget>(name), kTop, pos, {10.0f, 10.0f});
    h->raycastTarget = false;
    return h;
}

// --- the farm screen ---------------------------------------------------------------------------------

// The two value lines at the top of a section: a caption and the value under it.
Text* Value(Widget* section, const std::string& name, const std::string& caption, float x, float y) {
    // The value goes 50 units below its caption: y = -330 puts the caption at -330 and the value
    // at -380. Only the value text is returned, since the caption never changes.
    Label(section, name + "Caption", caption, 28.0f, {x, y}, {300.0f, 40.0f});
    auto* t = Label(section, name, "", 40.0f, {x, y - 50.0f}, {300.0f, 56.0f}, kBlue);
    t->bold = true;
    return t;
}

// Carries the widgets made by Purchases back to the caller, which copies them into the separate
// collector or seeder fields of FarmView. The pointers do not own the widgets; those belong to the
// section's tree.
struct PurchaseRow {
    Button* hire = nullptr;
    Button* train = nullptr;
    Text* hirePrice = nullptr;
    Text* trainPrice = nullptr;
    Widget* maxMarker = nullptr;
    Widget* particleHolder = nullptr;
};

// The prefix keeps widget names distinct between the two sections: "Collector" gives
// "CollectorHireButton", "Seeder" gives "SeederHireButton". Both sections use the same
// coordinates, which works because one of them starts hidden.
PurchaseRow Purchases(Widget* section, const std::string& prefix) {
    constexpr float kCaptionY = -600.0f;
    constexpr float kButtonY = -680.0f;
    const Vec2 size{300.0f, 100.0f};
    PurchaseRow row;
    Label(section, prefix + "HireCaption", "Hire", 32.0f, {-160.0f, kCaptionY}, {300.0f, 44.0f});
    Label(section, prefix + "TrainCaption", "Train", 32.0f, {160.0f, kCaptionY}, {300.0f, 44.0f});
    row.hire = TextButton(section, prefix + "HireButton", prefix + "HirePriceText", "", kTop,
                          {-160.0f, kButtonY}, size, kGreen, 36.0f, &row.hirePrice);
    // Same place and size as the hire button, so showing the marker covers exactly that button and
    // leaves Train free.
    row.maxMarker = MaxMarker(section, prefix + "HireMaxMarker", {-160.0f, kButtonY}, size);
    row.train = TextButton(section, prefix + "TrainButton", prefix + "TrainPriceText", "", kTop,
                           {160.0f, kButtonY}, size, kGreen, 36.0f, &row.trainPrice);
    // WithCoin takes the price texts that TextButton has written through its last argument, so it
    // has to come after both buttons are made.
    ui::WithCoin(row.hirePrice);
    ui::WithCoin(row.trainPrice);
    row.particleHolder = Holder(section, prefix + "ParticleHolder", {0.0f, kButtonY});
    return row;
}

// Fills the view's widget pointers and leaves the panel with the worker tab and its collector
// section showing. The header colours and the SetActive(false) calls below must agree on that
// starting state.
void BuildFarmPanel(GameScene& scene, FarmView& v) {
    Panel* card = nullptr;
    // Overlay returns the whole panel and gives the card through the last argument. Content is
    // added to the card; at 680 wide it leaves 40 units of the 720 canvas free.
    v.panel = ui::Overlay(scene, "FarmPanel", {680.0f, 1000.0f}, kCard, &card);
    v.card = card;
    auto* title = Label(card, "FarmTitle", "FARM", 48.0f, {0.0f, -56.0f}, {400.0f, 70.0f});
    title->bold = true;
    v.closeButton =
        LabelButton(card, "FarmCloseButton", "X", kTopRight, {-56.0f, -56.0f}, {96.0f, 96.0f}, kRed, 42.0f);

    // Two headers 300 wide at x = -160 and 160 leave a gap of 20 between them and fit the 680
    // card. The section bars and the purchase buttons repeat this spacing.
    v.workerTabHeader = LabelButton(card, "FarmWorkerTab", "WORKERS", kTop, {-160.0f, -150.0f},
                                    {300.0f, 88.0f}, kHeaderSelected);
    v.farmTabHeader =
        LabelButton(card, "FarmTab", "FARM", kTop, {160.0f, -150.0f}, {300.0f, 88.0f}, kHeaderNormal);

    // The worker tab: the section bars, the arrows and the two sections.
    v.workerTab = Group(card, "FarmWorkerContent");
    v.collectorBar = LabelButton(v.workerTab, "CollectorBar", "COLLECTORS", kTop, {-160.0f, -250.0f},
                                 {300.0f, 88.0f}, kBlue, 30.0f);
    v.seederBar = LabelButton(v.workerTab, "SeederBar", "SEEDERS", kTop, {160.0f, -250.0f}, {300.0f, 88.0f},
                              kBlue, 30.0f);
    for (Button* bar : {v.collectorBar, v.seederBar}) {
        // Anchored to both bottom corners with a width delta of 0, the strip follows the bar's
        // width; the pivot at the bottom makes its 10 units grow upwards, inside the bar. Without
        // raycasts it leaves taps to the bar.
        auto* highlight = bar->AddChild<Panel>(bar->Name() + "Selection", kGold);
        highlight->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        highlight->pivot = {0.5f, 0.0f};
        highlight->sizeDelta = {0.0f, 10.0f};
        highlight->raycastTarget = false;
        (bar == v.collectorBar ? v.collectorSelection : v.seederSelection) = highlight;
    }
    // The arrows are children of the tab and not of a section, so they stay when the sections are
    // switched. At x = 290 and 88 wide they start at 246, just outside the 480 wide background,
    // whose edge is at 240.
    v.leftButton = LabelButton(v.workerTab, "FarmLeftButton", "<", kTop, {-290.0f, -480.0f}, {88.0f, 120.0f},
                               kBlue, 48.0f);
    v.rightButton = LabelButton(v.workerTab, "FarmRightButton", ">", kTop, {290.0f, -480.0f}, {88.0f, 120.0f},
                                kBlue, 48.0f);

    v.collectorSection = Group(v.workerTab, "CollectorSection");
    // Added before the texts and buttons of the section so that they are drawn over it.
    Place(v.collectorSection->AddChild<Panel>("CollectorSectionBackground", kSection), kTop, {0.0f, -490.0f},
          {480.0f, 300.0f})
        ->raycastTarget = false;
    v.collectorCountText = Value(v.collectorSection, "CollectorCountText", "Collectors", -120.0f, -330.0f);
    v.collectorIncomeText = Value(v.collectorSection, "CollectorIncomeText", "Income", 120.0f, -330.0f);
    // Collectors have this third value, centred below the other two; the seeder section has no
    // counterpart.
    v.collectorProductivityText =
        Value(v.collectorSection, "CollectorProductivityText", "Productivity", 0.0f, -450.0f);
    const PurchaseRow collector = Purchases(v.collectorSection, "Collector");
    v.collectorHireButton = collector.hire;
    v.collectorTrainButton = collector.train;
    v.collectorHirePriceText = collector.hirePrice;
    v.collectorTrainPriceText = collector.trainPrice;
    v.collectorMaxMarker = collector.maxMarker;
    v.collectorParticleHolder = collector.particleHolder;

    v.seederSection = Group(v.workerTab, "SeederSection");
    Place(v.seederSection->AddChild<Panel>("SeederSectionBackground", kSection), kTop, {0.0f, -490.0f},
          {480.0f, 300.0f})
        ->raycastTarget = false;
    v.seederCountText = Value(v.seederSection, "SeederCountText", "Seeders", -120.0f, -330.0f);
    v.seederIncomeText = Value(v.seederSection, "SeederIncomeText", "Income", 120.0f, -330.0f);
    const PurchaseRow seeder = Purchases(v.seederSection, "Seeder");
    v.seederHireButton = seeder.hire;
    v.seederTrainButton = seeder.train;
    v.seederHirePriceText = seeder.hirePrice;
    v.seederTrainPriceText = seeder.trainPrice;
    v.seederMaxMarker = seeder.maxMarker;
    v.seederParticleHolder = seeder.particleHolder;
    // Hidden only as a whole: the widgets inside keep their own active state, so the MAX marker
    // stays hidden when the section is shown.
    v.seederSection->SetActive(false);

    // The farm tab.
    v.farmTab = Group(card, "FarmFarmContent");
    v.farmPlotsText = Label(v.farmTab, "FarmPlotsText", "", 36.0f, {0.0f, -290.0f}, {600.0f, 56.0f});
    v.farmStorageText = Label(v.farmTab, "FarmStorageText", "", 36.0f, {0.0f, -370.0f}, {600.0f, 56.0f});
    Label(v.farmTab, "FarmIncomeCaption", "Farm income", 32.0f, {0.0f, -470.0f}, {600.0f, 44.0f});
    v.farmIncomeText =
        Label(v.farmTab, "FarmIncomeText", "", 44.0f, {0.0f, -530.0f}, {600.0f, 64.0f}, kGreen);
    v.farmIncomeText->bold = true;
    v.farmTab->SetActive(false);

    // The view gets the same constants the widgets were built with, so a button or header it
    // recolours matches its starting look.
    v.clickableColor = kGreen;
    v.notClickableColor = kNotClickable;
    v.selectedHeaderColor = kHeaderSelected;
    v.normalHeaderColor = kHeaderNormal;
}

// --- the machine shop --------------------------------------------------------------------------------

void BuildShopPanel(GameScene& scene, MachinePurchase& s) {
    // Follows the farm panel's scheme: two headers, one content group each, with the machines
    // group showing first.
    Panel* card = nullptr;
    s.panel = ui::Overlay(scene, "ShopPanel", {680.0f, 860.0f}, kCard, &card);
    s.card = card;
    auto* title = Label(card, "ShopTitle", "SHOP", 48.0f, {0.0f, -56.0f}, {400.0f, 70.0f});
    title->bold = true;
    s.closeButton =
        LabelButton(card, "ShopCloseButton", "X", kTopRight, {-56.0f, -56.0f}, {96.0f, 96.0f}, kRed, 42.0f);
    s.machinesTabHeader = LabelButton(card, "ShopMachinesTab", "MACHINES", kTop, {-160.0f, -150.0f},
                                      {300.0f, 88.0f}, kHeaderSelected);
    s.vehiclesTabHeader = LabelButton(card, "ShopVehiclesTab", "VEHICLES", kTop, {160.0f, -150.0f},
                                      {300.0f, 88.0f}, kHeaderNormal);

    s.machinesContent = Group(card, "ShopMachinesContent");
    auto* loomTitle =
        Label(s.machinesContent, "ShopLoomTitle", "Loom 1", 44.0f, {0.0f, -270.0f}, {500.0f, 64.0f});
    loomTitle->bold = true;
    Label(s.machinesContent, "ShopLoomInfo", "Weaves bobbins into white cloth", 28.0f, {0.0f, -340.0f},
          {560.0f, 44.0f});
    s.loomPriceText =
        Label(s.machinesContent, "ShopLoomPriceText", "", 40.0f, {0.0f, -420.0f}, {400.0f, 60.0f}, kGold);
    s.loomPriceText->bold = true;
    ui::WithCoin(s.loomPriceText);
    s.loomBuyButton = LabelButton(s.machinesContent, "ShopLoomBuyButton", "BUY", kTop, {0.0f, -540.0f},
                                  {300.0f, 100.0f}, kGreen);
    // Lies exactly over BUY and starts hidden; it is kept in loomPurchasedMarker so that it can be
    // shown in the button's place.
    auto* marker = Place(s.machinesContent->AddChild<Panel>("ShopLoomPurchasedMarker", kGold), kTop,
                         {0.0f, -540.0f}, {300.0f, 100.0f});
    marker->raycastTarget = false;
    auto* markerText = marker->AddChild<Text>("ShopLoomPurchasedMarkerLabel", "PURCHASED", 34.0f);
    markerText->StretchToParent();
    markerText->color = kWhite;
    markerText->bold = true;
    marker->SetActive(false);
    s.loomPurchasedMarker = marker;
    s.particleHolder = Holder(s.machinesContent, "ShopParticleHolder", {0.0f, -540.0f});

    s.vehiclesContent = Group(card, "ShopVehiclesContent");
    Label(s.vehiclesContent, "ShopVehiclesInfo", "Buy more trucks and forklifts and make them faster", 30.0f,
          {0.0f, -320.0f}, {560.0f, 100.0f});
    s.openVehicleScreenButton = LabelButton(s.vehiclesContent, "ShopOpenVehicleScreenButton", "OPEN TRUCKS",
                                            kTop, {0.0f, -470.0f}, {360.0f, 100.0f}, kBlue);
    s.vehiclesContent->SetActive(false);

    s.clickableColor = kGreen;
    s.notClickableColor = kNotClickable;
    s.selectedHeaderColor = kHeaderSelected;
    s.normalHeaderColor = kHeaderNormal;
}

}  // namespace

// Gives null without a UI root, without a widget of that name, or when that widget is of another
// type.
FarmScreenObjects* FindFarmScreenObjects(GameScene& scene) {
    return scene.ui ? dynamic_cast<FarmScreenObjects*>(scene.ui->FindChild(FarmScreenObjects::kName))
                    : nullptr;
}

void BuildFarmScreens(GameScene& scene) {
    // A second call stops here, before any widget or HUD button is added twice. Past this point
    // scene.ui and scene.gameManager must exist.
    if (FindFarmScreenObjects(scene)) return;
    auto* objects = scene.ui->AddChild<FarmScreenObjects>(FarmScreenObjects::kName);
    objects->SetAsFirstSibling();
    // Each lookup may give null, and the links below are then left null or unset. They are not
    // looked up again later, so the other builders have to run first.
    ScreenObjects* screens = FindScreenObjects(scene);
    EconomyObjects* economy = FindEconomyObjects(scene);
    ProductionObjects* production = FindProductionObjects(scene);
    MissionObjects* missionObjects = FindMissionObjects(scene);
    WorldButtonManager* world = screens ? screens->worldButtonManager.get() : nullptr;

    auto farm = std::make_unique<FarmView>(*scene.gameManager, scene.runtime);
    farm->economyHooks = economy ? &economy->hooks : nullptr;
    farm->tutorial = screens ? &screens->tutorial : nullptr;
    farm->worldButtonManager = world;
    BuildFarmPanel(scene, *farm);
    farm->hudButton = ui::HudButton(scene, "FarmButton", "Farm", "icon_farm");
    if (production) {
        // Counts afresh on each call and returns ripe plots and total. The total is the size of
        // the list, empty entries included: six entries with one null and two ready give (2, 6).
        // Without production objects the callback stays unset.
        farm->ripePlots = [production] {
            int ripe = 0;
            for (const auto& plot : production->plots)
                if (plot && plot->cottonPlantState == CottonPlantState::ReadyForCollect) ++ripe;
            return std::pair<int, int>(ripe, static_cast<int>(production->plots.size()));
        };
    }
    farm->BindButtons();

    auto shop = std::make_unique<MachinePurchase>(*scene.gameManager, scene.runtime);
    shop->tutorial = screens ? &screens->tutorial : nullptr;
    shop->screenObjects = screens;
    shop->worldButtonManager = world;
    shop->mill = FindMillObjects(scene);
    shop->missions = missionObjects ? missionObjects->progress.get() : nullptr;
    BuildShopPanel(scene, *shop);
    shop->hudButton = ui::HudButton(scene, "ShopButton", "Machines", "icon_machines");
    shop->BindButtons();

    // A tap on the farm in the world opens the farm screen.
    if (world) {
        // Takes the raw pointer before the unique_ptr is moved below. The move changes the owner
        // but not the object's address, so the callback stays valid as long as the holder keeps
        // the view.
        FarmView* view = farm.get();
        world->targets.openFarmScreen = [view] { view->Init(); };
    }
    // Handing over comes last, since farm and shop are null after the move.
    objects->farmView = std::move(farm);
    objects->machinePurchase = std::move(shop);
}

}  // namespace lw
