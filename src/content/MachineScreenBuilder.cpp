/*
 * Builds the machine sheet, where machines are upgraded or built, and ties it to the world,
 * economy, mill, managers and missions. BuildMachineScreen first collects what the other builders
 * made, then creates the view, fills its widgets and machine lists, and only then binds buttons
 * and installs hooks. The screen objects, their world button manager and the gameplay view are
 * required; the economy, mill, managers and missions may be absent, and their links then stay
 * unset or null. The view belongs to the HUD's widget tree, while the unlock logic and the links
 * belong to MachineScreenObjects, so the raw pointers handed out here rely on both staying alive.
 */
#include "content/MachineScreenBuilder.h"

#include <memory>
#include <string>

#include "content/EconomyBuilder.h"
#include "content/GameScene.h"
#include "content/ManagersBuilder.h"
#include "content/MillBuilder.h"
#include "content/MissionsBuilder.h"
#include "content/ScreenBuilder.h"
#include "content/UiKit.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "core/StationTable.h"
#include "economy/EconomyObjects.h"
#include "economy/UpgradeRecordSet.h"
#include "managers/ManagerObjects.h"
#include "managers/ManagerUpdateHandler.h"
#include "meta/Mission.h"
#include "meta/MissionObjects.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRoot.h"
#include "production/BobbinMachineManager.h"
#include "production/LoomMachine.h"
#include "production/MillObjects.h"
#include "screens/ClickOnObject.h"
#include "screens/MachineScreenLinks.h"
#include "screens/MachineScreenObjects.h"
#include "screens/MachineView.h"
#include "screens/PopupView.h"
#include "screens/ScreenObjects.h"
#include "screens/UnLockMachine.h"
#include "screens/WorldButtonManager.h"

namespace lw {
namespace {

using ui::kBlue;
using ui::kCard;
using ui::kCentre;
using ui::kGold;
using ui::kGreen;
using ui::kInk;
using ui::kRed;
using ui::kTop;
using ui::kWhite;
constexpr Color kMachineSection{1.0f, 1.0f, 1.0f, 0.9f};
// The not-enough-money look the purchase screens share.
constexpr Color kNotEnoughMoney = ui::kNotClickable;
using ui::kCaption;
// The sections hang from the panel's top edge at fixed offsets, so a lower height would push the
// optimisation block, the lowest one at -840, past the bottom.
constexpr float kPanelHeight = 1000.0f;

// --- widget helpers ----------------------------------------------------------------------------------

using ui::Bar;
using ui::Group;
using ui::Label;
using ui::LabelButton;
using ui::Place;

// A purchase button with its title over its price.
Button* PriceButton(Widget* parent, const std::string& name, Vec2 pos, Text*& title, Text*& cost) {
    auto* b = Place(parent->AddChild<Button>(name), kTop, pos, {230.0f, 120.0f});
    b->color = kGreen;
    // Title and cost come back through the reference parameters, so the caller's view fields point
    // at the labels and can rewrite them later. The cost starts empty until a price is set.
    title = Label(b, name + "Title", "UPGRADE", 30.0f, kTop, {0.0f, -34.0f}, {220.0f, 44.0f}, kWhite);
    title->bold = true;
    cost = Label(b, name + "Cost", "", 30.0f, {0.5f, 0.0f}, {0.0f, 34.0f}, {220.0f, 44.0f}, kWhite);
    ui::WithCoin(cost);
    return b;
}

// The backing does not take the pointer itself, so it cannot catch touches meant for something
// else; the buttons placed on it are still targets of their own.
Panel* Section(Widget* parent, const std::string& name, float y, float height) {
    auto* s = Place(parent->AddChild<Panel>(name, kMachineSection), kTop, {0.0f, y}, {680.0f, height});
    s->raycastTarget = false;
    return s;
}

// --- the screen --------------------------------------------------------------------------------------

MachineView::TopBarEntry TopBarEntry(Widget* panel, int kind, const char* label, const char* sprite,
                                     float x) {
    // Each part's name is derived from the kind, such as MachineTopBar_1 and MachineTopBar_1_Lock
    // for the loom, which keeps the two entries' widgets apart in name lookups.
    const std::string n = "MachineTopBar_" + std::to_string(kind);
    MachineView::TopBarEntry e;
    e.button = Place(panel->AddChild<Button>(n), kTop, {x, -70.0f}, {270.0f, 110.0f});
    e.button->color = kBlue;
    auto* highlight =
        Place(e.button->AddChild<Image>(n + "_Highlight"), {0.5f, 0.0f}, {0.0f, 6.0f}, {250.0f, 12.0f});
    highlight->color = kGold;
    highlight->raycastTarget = false;
    e.highlightImage = highlight;
    // Picture and label share one stretched parent, so a single SetActive shows or hides both. The
    // lock group below is its counterpart over the same button.
    auto* machine = e.button->AddChild<Widget>(n + "_Machine");
    machine->StretchToParent();
    auto* picture = Place(machine->AddChild<Image>(n + "_MachineImage", sprite), {0.0f, 0.5f}, {55.0f, 4.0f},
                          {80.0f, 80.0f});
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    Label(machine, n + "_Label", label, 32.0f, {0.0f, 0.5f}, {170.0f, 4.0f}, {160.0f, 50.0f}, kWhite)->bold =
        true;
    e.machineImage = machine;
    auto* lock = e.button->AddChild<Widget>(n + "_Lock");
    lock->StretchToParent();
    Label(lock, n + "_LockText", "LOCKED", 32.0f, kCentre, {0.0f, 4.0f}, {250.0f, 50.0f}, kWhite)->bold =
        true;
    e.lockImage = lock;
    // The entry starts in its locked state: machine group hidden, lock text showing, button dead.
    // Opening it means changing all three together, or the look and the behaviour would disagree.
    machine->SetActive(false);
    e.button->SetInteractable(false);
    return e;
}

void BuildWidgets(MachineView& v) {
    // Holds the touches the sheet leaves: the world and the HUD wait while the screen is open.
    v.dim = v.AddChild<Panel>("MachineScreenDim", ui::kSheetDim);
    v.dim->StretchToParent();
    auto* panel = v.AddChild<Panel>("MachinePanel", kCard);
    // The anchors span the parent's bottom edge and the width delta is 0, so the sheet is as wide
    // as the screen while its height stays at kPanelHeight. The pivot sits on the bottom edge, so
    // moving the sheet needs only its y offset, which starts at kHiddenY.
    panel->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    panel->pivot = {0.5f, 0.0f};
    panel->sizeDelta = {0.0f, kPanelHeight};
    panel->anchoredPosition = {0.0f, MachineView::kHiddenY};
    v.panel = panel;

    // The push order matters: position 0 is the bobbin and 1 the loom, matching both the kind
    // number passed in and the order of the outer list in FillLists.
    v.machineViewTopBar.push_back(TopBarEntry(panel, 0, "BOBBIN", "icon_bobbin", -200.0f));
    v.machineViewTopBar.push_back(TopBarEntry(panel, 1, "LOOM", "icon_loom", 80.0f));
    v.closeButton = LabelButton(panel, "MachineCloseButton", "X", {1.0f, 1.0f}, {-60.0f, -70.0f},
                                {96.0f, 96.0f}, kRed, 44.0f);

    v.leftButton =
        LabelButton(panel, "MachineLeftButton", "<", kTop, {-300.0f, -200.0f}, {96.0f, 96.0f}, kBlue, 48.0f);
    v.rightButton =
        LabelButton(panel, "MachineRightButton", ">", kTop, {300.0f, -200.0f}, {96.0f, 96.0f}, kBlue, 48.0f);
    v.titleText = Label(panel, "MachineTitleText", "", 44.0f, kTop, {0.0f, -200.0f}, {480.0f, 70.0f});
    v.titleText->bold = true;

    v.managerButton =
        Place(panel->AddChild<Button>("MachineManagerButton"), kTop, {-250.0f, -330.0f}, {150.0f, 150.0f});
    v.managerButton->color = {0.9f, 0.9f, 0.95f, 1.0f};
    v.managerImage = v.managerButton->AddChild<Image>("MachineManagerImage");
    // The picture covers the whole button, so it must not be a raycast target, or it would take
    // the tap meant for the button.
    v.managerImage->StretchToParent();
    v.managerImage->preserveAspect = true;
    v.managerImage->raycastTarget = false;
    v.incomePerMinuteText = Label(panel, "MachineIncomePerMinuteText", "", 36.0f, kTop, {90.0f, -254.0f},
                                  {460.0f, 50.0f}, kGreen, TextAlignment::Left);
    // The figure is what the machine earns while it is kept busy, not what it earns now.
    Label(panel, "MachineIncomeCaption", "at full supply", 22.0f, kTop, {90.0f, -287.0f}, {460.0f, 30.0f},
          kCaption, TextAlignment::Left);
    v.processTimeText = Label(panel, "MachineProcessTimeText", "", 36.0f, kTop, {90.0f, -321.0f},
                              {460.0f, 44.0f}, kBlue, TextAlignment::Left);

    // How many levels one press of an upgrade button buys.
    const char* const bulkNames[] = {"MachineBulk1", "MachineBulk10", "MachineBulkMax"};
    const char* const bulkLabels[] = {"×1", "×10", "MAX"};
    // The x offsets come out as -40, 100 and 240; at 126 wide that leaves gaps of 14. The vector's
    // order follows the names, so index 0 is ×1, 1 is ×10 and 2 is MAX.
    for (int i = 0; i < 3; ++i)
        v.bulkButtons.push_back(LabelButton(panel, bulkNames[i], bulkLabels[i], kTop,
                                            {-40.0f + 140.0f * static_cast<float>(i), -390.0f},
                                            {126.0f, 88.0f}, kBlue, 30.0f));

    // Income block.
    v.incomeBlock = Group(panel, "MachineIncomeBlock");
    Panel* income = Section(v.incomeBlock, "MachineIncomeSection", -560.0f, 250.0f);
    v.incomeTitleText = Label(income, "MachineIncomeTitleText", "", 40.0f, kTop, {-110.0f, -40.0f},
                              {420.0f, 56.0f}, kInk, TextAlignment::Left);
    v.incomeTitleText->bold = true;
    v.incomePreviewText = Label(income, "MachineIncomePreviewText", "", 26.0f, kTop, {-110.0f, -95.0f},
                                {420.0f, 40.0f}, kGreen, TextAlignment::Left);
    // No income counter line: it would show the same step ("1") at every level.
    v.incomeCurrentLevelText = Label(income, "MachineIncomeLevelText", "", 30.0f, kTop, {-260.0f, -150.0f},
                                     {120.0f, 44.0f}, kBlue, TextAlignment::Left);
    v.incomeTargetLevelText = Label(income, "MachineIncomeTargetText", "", 30.0f, kTop, {40.0f, -150.0f},
                                    {120.0f, 44.0f}, kBlue, TextAlignment::Right);
    v.incomeProgressFill = Bar(income, "MachineIncomeProgress", kTop, {-110.0f, -200.0f}, {420.0f, 34.0f});
    v.incomeButton = PriceButton(income, "MachineIncomeButton", {210.0f, -125.0f}, v.incomeButtonTitleText,
                                 v.incomeButtonCostText);
    // No separate holder is made: the field is a second pointer to the income button, so hiding or
    // moving the button affects the particles' holder as well.
    v.incomeParticleHolder = v.incomeButton;

    // Optimisation block.
    v.optimizeBlock = Group(panel, "MachineOptimizeBlock");
    Panel* optimize = Section(v.optimizeBlock, "MachineOptimizeSection", -840.0f, 250.0f);
    v.machineTitleText = Label(optimize, "MachineOptimizeTitleText", "", 40.0f, kTop, {-110.0f, -40.0f},
                               {420.0f, 56.0f}, kInk, TextAlignment::Left);
    v.machineTitleText->bold = true;
    v.optimizePreviewText = Label(optimize, "MachineOptimizePreviewText", "", 24.0f, kTop, {-110.0f, -95.0f},
                                  {420.0f, 40.0f}, kBlue, TextAlignment::Left);
    // No counter line either: the level line under it shows the same number.
    v.evolveLevelText = Label(optimize, "MachineEvolveLevelText", "", 30.0f, kTop, {-110.0f, -150.0f},
                              {420.0f, 44.0f}, kGold, TextAlignment::Left);
    v.machineLevelText = Label(optimize, "MachineLevelText", "", 30.0f, kTop, {-110.0f, -200.0f},
                               {420.0f, 44.0f}, kBlue, TextAlignment::Left);
    v.machineUpgradeButton = PriceButton(optimize, "MachineOptimizeButton", {210.0f, -125.0f},
                                         v.machineButtonTitleText, v.machineButtonCostText);
    v.optimizeParticleHolder = v.machineUpgradeButton;
    // The marker has the same offset and size as the upgrade button, so it can stand in its place
    // once there is nothing left to buy. It starts hidden so the two do not overlap.
    Text* max = Label(optimize, "MachineMaxOptimizeMarker", "MAX", 44.0f, kTop, {210.0f, -125.0f},
                      {230.0f, 120.0f}, kGold);
    max->bold = true;
    max->SetActive(false);
    v.maxOptimizeMarker = max;

    // Build block.
    v.buildBlock = Group(panel, "MachineBuildBlock");
    // The offset lies midway between the income and optimisation sections, and the height of 500
    // covers their area. The block is therefore an alternative to those two and starts inactive
    // below.
    Panel* build = Section(v.buildBlock, "MachineBuildSection", -700.0f, 500.0f);
    v.buildTitleText =
        Label(build, "MachineBuildTitleText", "", 40.0f, kTop, {0.0f, -80.0f}, {600.0f, 60.0f});
    v.buildTitleText->bold = true;
    Label(build, "MachineBuildHint", "Build this machine for", 32.0f, kTop, {0.0f, -170.0f}, {600.0f, 50.0f});
    v.unlockPriceText =
        Label(build, "MachineUnlockPriceText", "", 48.0f, kTop, {0.0f, -240.0f}, {600.0f, 70.0f}, kGold);
    v.unlockPriceText->bold = true;
    ui::WithCoin(v.unlockPriceText);
    v.buildButton = LabelButton(build, "MachineBuildButton", "BUILD", kTop, {0.0f, -380.0f}, {320.0f, 120.0f},
                                kGreen, 40.0f);
    v.buildBlock->SetActive(false);

    // The normal colour is the same green that PriceButton gives its buttons, so they look right
    // even before the view first recolours them.
    v.normalColor = kGreen;
    v.notEnoughMoneyColor = kNotEnoughMoney;
    v.evolveColor = kGold;
}

// The station's key serves both as the entry's id and to look up its upgrade record. Without a
// record set the validation is null, and the object may be null too, so users of an entry have to
// allow for both.
MachineView::MachineEntry Entry(StationId id, Node* object, UpgradeRecordSet* records) {
    MachineView::MachineEntry e;
    e.stringId = StationTable::Key(id);
    e.machines = StationTable::Of(id).kind;
    e.object = object;
    e.validation = records ? records->ForMachine(e.stringId) : nullptr;
    return e;
}

// The machines each kind offers: the first bobbin machine (the second one's record alone would not
// bring it into production), and looms 1 and 2; loom 3 joins when it is built.
void FillLists(MachineView& v, MillObjects* mill, UpgradeRecordSet* records) {
    // Gives the node above the loom's base place, or null when the mill, the loom or its base
    // place does not exist, so the entry is still listed without an object.
    auto loomBase = [mill](std::size_t i) -> Node* {
        if (!mill || !mill->looms[i] || !mill->looms[i]->basePlace) return nullptr;
        return mill->looms[i]->basePlace->Parent();
    };
    Node* bobbin = mill && mill->bobbinMachines[0] ? mill->bobbinMachines[0]->machineObject : nullptr;
    // The outer index is the machine kind and the inner one the machine within it: [0][0] is the
    // first bobbin machine and [1][1] is loom 2. Reordering either level changes which machine a
    // stored pair of indices means.
    v.machineListsData = {
        {Entry(StationId::bobbin_1, bobbin, records)},
        {Entry(StationId::loom_1, loomBase(0), records), Entry(StationId::loom_2, loomBase(1), records)}};
}

}  // namespace

// Gives null when the scene has no UI yet, when nothing carries that name, or when the widget
// found is of another type.
MachineScreenObjects* FindMachineScreenObjects(const GameScene& scene) {
    return scene.ui ? dynamic_cast<MachineScreenObjects*>(scene.ui->FindChild(MachineScreenObjects::kName))
                    : nullptr;
}

void BuildMachineScreen(GameScene& scene) {
    // Finding the objects by name makes a second call do nothing, so widgets and hooks are not set
    // up twice.
    if (FindMachineScreenObjects(scene)) return;
    ScreenObjects* screens = FindScreenObjects(scene);
    // Nothing has been added at this point, so leaving here keeps the scene unchanged and a later
    // call can still succeed. The game manager is used without a check and must already exist.
    if (!screens || !screens->worldButtonManager || !scene.gameplayView) return;
    GameManager& gm = *scene.gameManager;
    WorldButtonManager& world = *screens->worldButtonManager;
    EconomyObjects* economy = FindEconomyObjects(scene);
    MillObjects* mill = FindMillObjects(scene);
    ManagerObjects* managers = FindManagerObjects(scene);
    MissionObjects* missions = FindMissionObjects(scene);
    UpgradeRecordSet* records = economy ? economy->upgradeRecords.get() : nullptr;

    // Adding the objects to the UI tree ties their lifetime to it and lets
    // FindMachineScreenObjects reach them by name.
    auto* objects = scene.ui->AddChild<MachineScreenObjects>(MachineScreenObjects::kName);
    objects->SetAsFirstSibling();

    // Over the HUD, under the manager panel that its manager picture opens.
    GameplayView& hud = *scene.gameplayView;
    auto* view = hud.AddChild<MachineView>("MachineView", gm, scene.runtime);
    // Switched off before it is filled, so the sheet is not open while its widgets, lists and
    // links are still being set.
    view->SetActive(false);
    objects->machineView = view;
    BuildWidgets(*view);
    FillLists(*view, mill, records);
    // Looks records up on demand for ids that are not in the lists yet. It holds the plain
    // pointer, so the record set has to outlive any call through the view.
    view->ValidationFor = [records](const std::string& id) {
        return records ? records->ForMachine(id) : nullptr;
    };
    // Selects the bobbin tab and its first machine as the starting state. It comes after
    // BuildWidgets and FillLists because the tab images and the entries are created there.
    view->SetActiveImage(0);
    view->SetIndices(0, 0);
    view->worldButtonManager = &world;
    view->panZoom = screens->panZoom.get();
    view->tutorial = &screens->tutorial;
    if (managers) view->managerUpdateHandler = managers->managerUpdateHandler.get();
    // Comes last for the view, once the buttons exist and the pointers to its partners are set.
    view->BindButtons();

    objects->unLockMachine = std::make_unique<UnLockMachine>(gm, world);
    objects->unLockMachine->mill = mill;
    if (missions) objects->unLockMachine->missions = missions->progress.get();

    // The world button manager was made earlier with the other screens; from here on it knows the
    // sheet. The upgrade and manager links are set only when their owners exist and otherwise keep
    // their earlier values.
    world.gameManager = &gm;
    world.machineView = view;
    world.mill = mill;
    world.tutorial = &screens->tutorial;
    world.unLockMachine = objects->unLockMachine.get();
    if (economy) world.machineUpgrade = economy->machineUpgrade.get();
    if (managers) world.managerHandler = managers->managerHandler.get();
    // Carries the tapped object's two indices into the view, so the sheet is pointed at the
    // machine that was touched. The view is captured as a plain pointer owned by the HUD.
    world.targets.setMachineScreenIndices = [view](const ClickOnObject& tapped) {
        view->SetIndices(tapped.mainIndex, tapped.subIndex);
    };

    // The links receive the money cues installed so far, so they have to be built before the hook
    // is replaced further down. In the other order that earlier target would be lost, and the
    // links would not be given it.
    objects->links = std::make_unique<MachineScreenLinks>(*view, world, gm.hooks.moneyCues);
    MachineScreenLinks& links = *objects->links;
    links.mill = mill;
    // Without a popup the callback stays unset. The pointer is captured by value, so the popup
    // must live as long as the links can call it.
    if (PopupView* popup = screens->popupView) {
        links.showNotice = [popup](const std::string& text) { popup->DisplayPopup("", text, true); };
    }
    if (missions && missions->mission) {
        Mission* mission = missions->mission.get();
        links.showMissionButton = [mission] { mission->ShowMissionListButton(); };
    }
    // From here the game's money cues arrive at the links first. The hooks hold bare addresses of
    // objects owned by MachineScreenObjects and the HUD, so they are usable only while those
    // exist.
    gm.hooks.moneyCues = &links;
    if (economy) economy->hooks.machineScreen = view;
    if (mill) mill->hooks.screens = &links;
    // Both levels are checked because the managers' objects can exist without an update handler.
    // The mill and the managers share the one links object, so both report to the same sheet.
    if (managers && managers->managerUpdateHandler) managers->managerUpdateHandler->links.screens = &links;
}

}  // namespace lw
