/*
 * Turns a JSON description of the managers into live objects: data is read and checked in full
 * first, then come the panels, the managers with their walking figures, the list rows and the
 * office. The ManagerObjects node owns what is made, while the behaviour list, tap targets, hooks
 * and callbacks keep plain pointers or references into it, so it has to outlive them. A tap on a
 * figure opens the panel for its manager and a tap on the office opens the list. Managers are
 * enabled only at the end, when those connections stand.
 */
#include "content/ManagersBuilder.h"

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>

#include "content/AssetPaths.h"
#include "content/GameScene.h"
#include "content/ModelLibrary.h"
#include "content/ScreenBuilder.h"
#include "content/UiKit.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "managers/AllManager.h"
#include "managers/BobbinManager_1.h"
#include "managers/BobbinManager_2.h"
#include "managers/FarmTrollyManager.h"
#include "managers/LoomManager_1.h"
#include "managers/ManagerDetailHolder.h"
#include "managers/ManagerHandler.h"
#include "managers/ManagerObjects.h"
#include "managers/ManagerUpdateHandler.h"
#include "managers/ManagerWalk.h"
#include "managers/PackagingTrollyManager.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/store/JsonRecord.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRoot.h"
#include "screens/ClickOnObject.h"
#include "screens/ScreenObjects.h"
#include "screens/WorldButtonManager.h"

namespace lw {
namespace {

using ui::kBlue;
using ui::kCard;
using ui::kCentre;
using ui::kGold;
using ui::kGreen;
using ui::kInk;
using ui::kLeft;
using ui::kRed;
using ui::kRight;
using ui::kTop;
using ui::kWhite;
// Leaves room for the 150 high picture button, with 20 units to spare.
constexpr float kRowHeight = 170.0f;

// --- scene data --------------------------------------------------------------------------------------

bool HasFigure(const std::string& kind) { return kind != "BobbinManager_2"; }

// Throws at the first broken rule, naming the source, list and manager. The two sets are shared by
// both lists, so a name or figure used by a machine manager cannot come back among the trolly
// managers.
void Check(const ManagerSceneEntry& e, const char* list, bool machineList, const std::string& source,
           std::set<std::string>& names, std::set<std::string>& figures) {
    const std::string& name = e.managerCommanData.managerName;
    // Does not return. The checks further down count on that: *e.figure is read right after the
    // test for its presence.
    auto fail = [&](const std::string& what) {
        throw std::runtime_error(source + ": \"" + list + "\" manager \"" + name + "\": " + what);
    };
    // Handled apart from fail, whose message would quote a blank name and so point at nothing.
    if (name.empty()) throw std::runtime_error(source + ": a manager of \"" + list + "\" has no managerName");
    // insert does the test and the recording in one step: its second value is false when the name
    // was already in the set.
    if (!names.insert(name).second) fail("the name is used twice (it is the key of the saved record)");
    // BuildManagers relies on this in two ways. Its final else takes whatever kind is left as
    // PackagingTrollyManager, and it casts to the list's base type without a run-time check. A new
    // kind has to be added both here and there.
    const bool known = machineList ? (e.kind == "BobbinManager_1" || e.kind == "BobbinManager_2" ||
                                      e.kind == "LoomManager_1")
                                   : (e.kind == "FarmTrollyManager" || e.kind == "PackagingTrollyManager");
    if (!known) fail("unknown \"kind\" \"" + e.kind + "\"");
    const ManagerType type = machineList ? ManagerType::Machine : ManagerType::FarmTrolly;
    // The type follows from the list, not from the kind: a PackagingTrollyManager carries
    // FarmTrolly too. The tap callback picks the panel by this type, so a wrong value would make
    // it look at the pointer that is null.
    if (e.managerCommanData.managerType != type)
        fail(std::string("\"managerType\" must be ") + (machineList ? "1 (Machine)" : "0 (FarmTrolly)"));
    if (e.managerCommanData.requiredCard < 1) fail("\"requiredCard\" must be at least 1");
    if (e.cardDefrance < 1) fail("\"cardDefrance\" must be at least 1");
    // Zero is allowed here, unlike for the two card figures above, so a manager may cost no biz
    // coins.
    if (e.bizCoinDefrance < 0 || e.managerCommanData.requiredBizCoin < 0)
        fail("biz coin costs must not be negative");
    // A kind without a figure must not describe one. The return skips the remaining rules, which
    // all concern the figure.
    if (!HasFigure(e.kind)) {
        if (e.figure) fail("a " + e.kind + " has no figure");
        return;
    }
    if (!e.figure) fail("\"figure\" is missing");
    const std::string& figure = e.managerCommanData.managerObj;
    if (figure.empty()) fail("\"managerObj\" must name the figure");
    if (!figures.insert(figure).second) fail("the figure \"" + figure + "\" is used twice");
    const ManagerFigureSceneData& f = *e.figure;
    // The sizes are tested here because ToVec3 and Figure index the parts directly, without
    // looking at the length again.
    if (f.start.size() != 3 || f.end.size() != 3) fail("the figure's \"start\" and \"end\" need three parts");
    if (f.color.size() != 4) fail("the figure's \"color\" needs four parts (r, g, b, a)");
    // Written as a negated "at least zero" so that a NaN, which fails every comparison, is refused
    // as well. Zero passes for all three values.
    if (!(f.moveSpeed >= 0.0f && f.rotateSpeed >= 0.0f && f.waitTime >= 0.0f))
        fail("the figure's times must not be negative");
}

// Needs at least three parts; the callers pass only vectors whose size the parser has already
// checked.
Vec3 ToVec3(const std::vector<float>& p) { return {p[0], p[1], p[2]}; }

// --- widgets -----------------------------------------------------------------------------------------

using ui::Bar;
using ui::Group;
using ui::Label;
using ui::LabelButton;
using ui::Picture;
using ui::Place;

// A backdrop of 60 per cent black over the whole parent, hidden at first. The cards are added as
// its children, so switching this one widget shows or hides the complete dialog.
Widget* Dim(Widget& parent, const std::string& name) {
    auto* dim = parent.AddChild<Panel>(name, Color{0.0f, 0.0f, 0.0f, 0.6f});
    dim->StretchToParent();
    dim->SetActive(false);
    return dim;
}

// One unlock or level-up block: the button with its label, the cards and the price beside it.
Button* CostBlock(Widget* card, const std::string& prefix, const std::string& label, Color color,
                  Widget*& part, Text*& cardText, Text*& priceText) {
    // The cards, price and button share one group, so a single SetActive swaps the block. Both
    // blocks of the panel use the same offsets and would cover each other if shown together, which
    // is why BuildPanel hides the level-up part.
    part = Group(card, prefix + "Part");
    cardText = Label(part, prefix + "CardText", "", 34.0f, kTop, {-150.0f, -760.0f}, {240.0f, 50.0f});
    auto* coin = Picture(part, prefix + "CoinIcon", kTop, {90.0f, -760.0f}, {50.0f, 50.0f});
    coin->sprite = "icon_bizcoin";
    priceText = Label(part, prefix + "PriceText", "", 34.0f, kTop, {180.0f, -760.0f}, {130.0f, 50.0f}, kGold);
    return LabelButton(part, prefix + "Button", label, kTop, {0.0f, -860.0f}, {300.0f, 100.0f}, color);
}

// Stores the widgets in the handler and binds the buttons as its last step, once the close, unlock
// and level-up buttons exist. A button added to the panel belongs before that call.
void BuildPanel(GameplayView& hud, ManagerUpdateHandler& p) {
    p.managerPanel = Dim(hud, "ManagerPanel");
    auto* card =
        Place(p.managerPanel->AddChild<Panel>("ManagerCard", kCard), kCentre, {0.0f, 0.0f}, {660.0f, 960.0f});
    ui::CardHeader(card);
    p.nameText = Label(card, "ManagerNameText", "", 46.0f, kTop, {0.0f, -50.0f}, {480.0f, 64.0f});
    p.nameText->bold = true;
    p.closeButton = LabelButton(card, "ManagerPanelCloseButton", "X", {1.0f, 1.0f}, {-54.0f, -54.0f},
                                {96.0f, 96.0f}, kRed);
    p.managerImage = Picture(card, "ManagerPicture", kTop, {-160.0f, -240.0f}, {240.0f, 240.0f});
    p.subTypeText = Label(card, "ManagerSubTypeText", "", 32.0f, kTop, {140.0f, -160.0f}, {320.0f, 50.0f});
    p.levelText = Label(card, "ManagerLevelText", "", 40.0f, kTop, {140.0f, -220.0f}, {320.0f, 56.0f}, kBlue);
    p.machineImage = Picture(card, "ManagerMachinePicture", kTop, {140.0f, -310.0f}, {110.0f, 110.0f});
    p.progressFill = Bar(card, "ManagerProgress", kTop, {0.0f, -420.0f}, {560.0f, 44.0f});
    // Hung on the fill's parent rather than on the fill, so the text stays centred on the whole
    // bar however far it is filled.
    p.progressText = Label(p.progressFill->Parent(), "ManagerProgressText", "", 28.0f, kCentre, {0.0f, 0.0f},
                           {300.0f, 44.0f}, kWhite);

    p.machineSection = Group(card, "ManagerMachineSection");
    Label(p.machineSection, "ManagerIncomeLabel", "Income multiplier", 32.0f, kTop, {0.0f, -500.0f},
          {560.0f, 50.0f});
    p.currentMultiplierText = Label(p.machineSection, "ManagerCurrentMultiplierText", "", 48.0f, kTop,
                                    {-150.0f, -580.0f}, {200.0f, 70.0f}, kGreen);
    Label(p.machineSection, "ManagerMultiplierArrow", ">", 48.0f, kTop, {0.0f, -580.0f}, {80.0f, 70.0f});
    p.nextMultiplierText = Label(p.machineSection, "ManagerNextMultiplierText", "", 48.0f, kTop,
                                 {150.0f, -580.0f}, {200.0f, 70.0f}, kGold);

    // Takes up the same band of the card as the machine section, from about -490 to -630 against
    // -500 to -580. Only one fits at a time, so this one starts hidden and the machine section
    // visible.
    p.trollySection = Group(card, "ManagerTrollySection");
    p.capacityText =
        Label(p.trollySection, "ManagerCapacityText", "", 34.0f, kTop, {0.0f, -490.0f}, {560.0f, 56.0f});
    p.speedText =
        Label(p.trollySection, "ManagerSpeedText", "", 34.0f, kTop, {0.0f, -560.0f}, {560.0f, 56.0f});
    p.automationText =
        Label(p.trollySection, "ManagerAutomationText", "", 34.0f, kTop, {0.0f, -630.0f}, {560.0f, 56.0f});
    p.trollySection->SetActive(false);

    p.unlockButton =
        CostBlock(card, "ManagerUnlock", "Unlock", kGreen, p.unlockPart, p.unlockCardText, p.unlockPriceText);
    p.levelUpButton = CostBlock(card, "ManagerLevelUp", "Level Up", kBlue, p.levelUpPart, p.levelUpCardText,
                                p.levelUpPriceText);
    p.levelUpPart->SetActive(false);
    p.BindButtons();
}

// Makes the widgets of one list row and stores them in the holder. The widget names are formed
// from id, so the caller has to pass a different id for each row.
void BuildRow(Widget* content, ManagerDetailHolder& r, const std::string& id) {
    const std::string n = "ManagerRow_" + id;
    auto* row = content->AddChild<Panel>(n, Color{1.0f, 1.0f, 1.0f, 0.9f});
    row->sizeDelta = {0.0f, kRowHeight};
    r.row = row;
    r.openButton = Place(row->AddChild<Button>(n + "_OpenButton"), kLeft, {90.0f, 0.0f}, {150.0f, 150.0f});
    r.openButton->color = {0.9f, 0.9f, 0.95f, 1.0f};
    r.managerImage = r.openButton->AddChild<Image>(n + "_Picture");
    r.managerImage->StretchToParent();
    r.managerImage->preserveAspect = true;
    r.managerImage->raycastTarget = false;

    // Information and question mark are two faces of the same row: one shows the name, level and
    // progress, the other what is required. The row starts on the information side.
    r.information = Group(row, n + "_Information");
    r.nameText = Label(r.information, n + "_Name", "", 32.0f, kLeft, {320.0f, 45.0f}, {280.0f, 44.0f});
    r.nameText->bold = true;
    r.levelText =
        Label(r.information, n + "_Level", "", 28.0f, kLeft, {250.0f, 0.0f}, {120.0f, 40.0f}, kBlue);
    r.multiplierText =
        Label(r.information, n + "_Multiplier", "", 28.0f, kLeft, {390.0f, 0.0f}, {140.0f, 40.0f}, kGreen);
    r.progressFill = Bar(r.information, n + "_Progress", kLeft, {320.0f, -45.0f}, {280.0f, 34.0f});
    r.progressText = Label(r.progressFill->Parent(), n + "_ProgressText", "", 24.0f, kCentre, {0.0f, 0.0f},
                           {200.0f, 34.0f}, kWhite);

    r.questionMark = Group(row, n + "_QuestionMark");
    // Same place and size as the picture button, {90, 0} and 150 by 150, so the mark appears where
    // the portrait would be.
    Label(r.questionMark, n + "_QuestionMarkText", "?", 90.0f, kLeft, {90.0f, 0.0f}, {150.0f, 150.0f}, kInk);
    r.requireText =
        Label(r.questionMark, n + "_RequireText", "", 28.0f, kLeft, {390.0f, 0.0f}, {400.0f, 120.0f});
    r.questionMark->SetActive(false);

    r.unlockButton = LabelButton(row, n + "_UnlockButton", "Unlock", kRight, {-90.0f, 0.0f}, {150.0f, 88.0f},
                                 kGreen, 30.0f);
    // Shares its position with the unlock button and starts hidden: the right end of the row has
    // room for one of them.
    Text* automation =
        Label(row, n + "_AutomationMarker", "AUTO", 28.0f, kRight, {-90.0f, 0.0f}, {150.0f, 60.0f}, kGold);
    automation->bold = true;
    automation->SetActive(false);
    r.automationMarker = automation;
}

// The HUD's manager button, made before the screens so that their dim covers it.
void BuildHudButton(GameScene& scene, AllManager& list) {
    list.openButton = ui::HudButton(scene, "ManagerButton", "Managers", "icon_managers");
}

// Builds the list and the notice as two separate dialogs, each with its own backdrop. The notice
// is added to the HUD after the list. Rows are not made here; they need the managers, which do not
// exist yet.
void BuildList(GameplayView& hud, AllManager& list) {
    list.managerList = Dim(hud, "ManagerList");
    auto* card = Place(list.managerList->AddChild<Panel>("ManagerListCard", kCard), kCentre, {0.0f, 0.0f},
                       {680.0f, 1100.0f});
    ui::CardHeader(card);
    Label(card, "ManagerListTitle", "Managers", 46.0f, kTop, {0.0f, -50.0f}, {460.0f, 64.0f})->bold = true;
    list.closeButton = LabelButton(card, "ManagerListCloseButton", "X", {1.0f, 1.0f}, {-54.0f, -54.0f},
                                   {96.0f, 96.0f}, kRed);
    list.scrollView = card->AddChild<ScrollView>("ManagerListScroll");
    list.scrollView->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // With the anchors stretched to the card, negative deltas shrink the view: 680 by 1100 becomes
    // 640 by 960. The shift of 50 downwards on the next line leaves most of the spare height to
    // the header.
    list.scrollView->sizeDelta = {-40.0f, -140.0f};
    list.scrollView->anchoredPosition = {0.0f, -50.0f};
    Widget* content = list.scrollView->Content();
    // The rows are placed by this layout, so BuildRow gives them no position. With a height of 170
    // and a spacing of 14, one row begins 184 below the one before. Fitting to the content lets
    // the scrolled area grow with the number of rows.
    content->childLayout = LayoutAxis::Vertical;
    content->layoutSpacing = 14.0f;
    content->layoutPadding = 10.0f;
    content->layoutFitContent = true;

    list.notEnoughResourcePanel = Dim(hud, "NotEnoughResourcePanel");
    auto* notice = Place(list.notEnoughResourcePanel->AddChild<Panel>("NotEnoughResourceCard", kCard),
                         kCentre, {0.0f, 0.0f}, {560.0f, 400.0f});
    Label(notice, "NotEnoughResourceText", "Not enough resources", 42.0f, kTop, {0.0f, -80.0f},
          {500.0f, 60.0f}, kRed)
        ->bold = true;
    Label(notice, "NotEnoughResourceHint", "Collect more manager cards and biz coins.", 30.0f, kTop,
          {0.0f, -170.0f}, {480.0f, 90.0f});
    list.notEnoughResourceCloseButton = LabelButton(notice, "NotEnoughResourceCloseButton", "OK",
                                                    {0.5f, 0.0f}, {0.0f, 80.0f}, {220.0f, 90.0f}, kGreen);
}

// --- world -------------------------------------------------------------------------------------------

Node* Figure(Scene& world, const ModelLibrary& models, const ManagerSceneEntry& e) {
    // The caller must have tested that the entry has a figure. The four colour parts read below
    // are guaranteed by Check.
    const ManagerFigureSceneData& f = *e.figure;
    const std::string& name = e.managerCommanData.managerObj;
    Node* figure = models.Build(world, nullptr, "manager", name, Vec3(0.0f),
                                {f.color[0], f.color[1], f.color[2], f.color[3]});
    // The tap box is somewhat larger than a thin body: 1.2 wide and deep, and from -0.05 to 1.75
    // in height, since the centre is at 0.85 and the half height is 0.9.
    Collider tap;
    tap.center = {0.0f, 0.85f, 0.0f};
    tap.halfExtents = {0.6f, 0.9f, 0.6f};
    figure->collider = tap;
    figure->SetPosition(ToVec3(f.start));
    figure->SetEulerAngles({0.0f, 90.0f, 0.0f});
    return figure;
}

// Two looping states, with idle as the default. Nothing here leads from one to the other:
// ManagerWalk receives the same two names and needs them to match these states.
AnimatorData WalkAnimator(const ManagerFigureSceneData& f) {
    AnimatorData data;
    data.defaultState = f.idleAnimation;
    AnimatorStateData idle;
    idle.name = f.idleAnimation;
    idle.loop = true;
    AnimatorStateData walk;
    walk.name = f.walkAnimation;
    // Only the walk gets a length here; idle keeps the default of AnimatorStateData.
    walk.length = 0.8f;
    walk.loop = true;
    data.states = {idle, walk};
    return data;
}

// Copies the fields that all kinds share and returns the concrete type, so the caller can set
// machineManagerData or trollyManagerData in the same statement.
template <class T>
T& Configure(T& m, const ManagerSceneEntry& e) {
    m.managerCommanData = e.managerCommanData;
    m.cardDefrance = e.cardDefrance;
    m.bizCoinDefrance = e.bizCoinDefrance;
    return m;
}

}  // namespace

// Gives back data that the builder can use without further tests, or throws. source only serves
// the messages, so text that does not come from a file can be parsed too.
ManagersSceneData ParseManagersSceneData(const std::string& text, const std::string& source) {
    ManagersSceneData data;
    try {
        // Parser errors are thrown again with the source in front, so they read like the errors of
        // the checks below.
        data = FromJson<ManagersSceneData>(text);
    } catch (const std::exception& e) {
        throw std::runtime_error(source + ": " + e.what());
    }
    if (data.officePosition.size() != 3)
        throw std::runtime_error(source + ": \"officePosition\" must have three parts (x, y, z)");
    // Only the machine list must have an entry; an empty trolly list is accepted.
    if (data.machineWorkerManagers.empty())
        throw std::runtime_error(source + ": \"machineWorkerManagers\" needs at least one manager");
    // Declared outside both loops on purpose: uniqueness holds across the two lists, not just
    // within one.
    std::set<std::string> names;
    std::set<std::string> figures;
    for (const auto& e : data.machineWorkerManagers)
        Check(e, "machineWorkerManagers", true, source, names, figures);
    for (const auto& e : data.trollyManagers) Check(e, "trollyManagers", false, source, names, figures);
    return data;
}

ManagersSceneData LoadManagersSceneData(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("Cannot read the manager scene data " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    return ParseManagersSceneData(text.str(), file.string());
}

void BuildManagers(GameScene& scene) { BuildManagers(scene, FindAssetsDir() / "scene" / "managers.json"); }

void BuildManagers(GameScene& scene, const std::filesystem::path& managersJson) {
    if (FindManagerObjects(scene)) return;  // built once per scene
    // Comes before the first change to the scene. If reading or checking throws, no ManagerObjects
    // node exists yet and a later call can start afresh.
    const ManagersSceneData config = LoadManagersSceneData(managersJson);
    GameManager& gm = *scene.gameManager;
    Runtime& runtime = scene.runtime;

    // Finding this node by name is how a second call knows the work is done. The handler, panel
    // and list are held through it, so the references taken below stay valid as long as the node
    // lives.
    auto* objects = scene.ui->AddChild<ManagerObjects>(ManagerObjects::kName);
    objects->managerHandler = std::make_unique<ManagerHandler>();
    objects->managerUpdateHandler = std::make_unique<ManagerUpdateHandler>(gm, runtime);
    objects->allManager = std::make_unique<AllManager>(runtime);
    ManagerHandler& handler = *objects->managerHandler;
    ManagerUpdateHandler& panel = *objects->managerUpdateHandler;
    AllManager& list = *objects->allManager;
    // The panel and the list point at each other, and both links are set before any button is
    // bound.
    panel.allManager = &list;
    list.managerUpdateHandler = &panel;

    BuildHudButton(scene, list);
    BuildPanel(*scene.gameplayView, panel);
    BuildList(*scene.gameplayView, list);

    // May be null. The managers, figures and office are then still built, but they receive no tap
    // targets.
    ScreenObjects* screens = FindScreenObjects(scene);
    // Builds one manager with its figure, walk and tap target, and gives back a plain pointer.
    // Ownership stays with objects->managers, so the caller may store the pointer but not delete
    // it.
    auto addManager = [&](const ManagerSceneEntry& e) {
        std::unique_ptr<ManagerBase> made;
        // Null for BobbinManager_2, which then also goes without a walk and a tap target.
        Node* figure = e.figure ? Figure(*scene.world, *scene.models, e) : nullptr;
        if (e.kind == "BobbinManager_1") {
            auto m = std::make_unique<BobbinManager_1>(scene.data);
            Configure(*m, e).machineManagerData = e.machineManagerData;
            m->bobbineManagerObj = figure;
            made = std::move(m);
        } else if (e.kind == "BobbinManager_2") {
            auto m = std::make_unique<BobbinManager_2>(scene.data);
            Configure(*m, e).machineManagerData = e.machineManagerData;
            made = std::move(m);
        } else if (e.kind == "LoomManager_1") {
            auto m = std::make_unique<LoomManager_1>(scene.data);
            Configure(*m, e).machineManagerData = e.machineManagerData;
            m->loomManagerObj = figure;
            made = std::move(m);
        } else if (e.kind == "FarmTrollyManager") {
            auto m = std::make_unique<FarmTrollyManager>(scene.data);
            Configure(*m, e).trollyManagerData = e.trollyManagerData;
            m->farmTrollyManagerObj = figure;
            made = std::move(m);
        } else {
            auto m = std::make_unique<PackagingTrollyManager>(scene.data);
            Configure(*m, e).trollyManagerData = e.trollyManagerData;
            m->packagingTrollyManagerObj = figure;
            made = std::move(m);
        }
        // Taken before made is moved into the vector. The move hands over ownership but leaves the
        // manager at the same address, so the pointer stays good.
        ManagerBase* m = made.get();
        if (figure) {
            const ManagerFigureSceneData& f = *e.figure;
            auto walk = std::make_unique<ManagerWalk>(runtime, figure, Animator(WalkAnimator(f)));
            // The ends of the walk are nodes of their own, not children of the figure, so they
            // stay put while it moves. The start node has the position Figure gave the figure, so
            // the walk begins where the figure stands.
            walk->startTarget = scene.world->CreateNode(figure->Name() + "Start");
            walk->startTarget->SetPosition(ToVec3(f.start));
            walk->endTarget = scene.world->CreateNode(figure->Name() + "End");
            walk->endTarget->SetPosition(ToVec3(f.end));
            walk->moveSpeed = f.moveSpeed;
            walk->rotateSpeed = f.rotateSpeed;
            walk->waitTime = f.waitTime;
            walk->walkAnimation = f.walkAnimation;
            walk->idleAnimation = f.idleAnimation;
            // The manager and the behaviour list get plain pointers; objects->walks is the owner.
            // Growth of that vector moves the unique_ptrs, not the walks they point to.
            m->managerWalk = walk.get();
            scene.behaviours.Add(walk.get());
            objects->walks.push_back(std::move(walk));
            if (screens) {
                // None marks the target as no machine. What was tapped is told by managerType
                // together with the one pointer whose cast succeeds; the other is not assigned
                // here.
                ClickOnObject& tap = screens->AddTapTarget(*figure, Machines::None);
                tap.managerType = e.managerCommanData.managerType;
                if (auto* machine = dynamic_cast<MachineWorkerManager*>(m))
                    tap.machineWorkerManager = machine;
                if (auto* trolly = dynamic_cast<TrollyManager*>(m)) tap.trollyManager = trolly;
            }
        }
        scene.behaviours.Add(m);
        objects->managers.push_back(std::move(made));
        return m;
    };
    // The static casts hold because Check admits only machine kinds in this list and only trolly
    // kinds in the next. The order of the file is kept in the handler.
    for (const auto& e : config.machineWorkerManagers)
        handler.machineWorkerManagers.push_back(static_cast<MachineWorkerManager*>(addManager(e)));
    for (const auto& e : config.trollyManagers)
        handler.trollyManagers.push_back(static_cast<TrollyManager*>(addManager(e)));
    // Added after the managers, which in turn follow their own walks, so the behaviour list has
    // them in the order walk, manager, handler.
    scene.behaviours.Add(&handler);

    Widget* content = list.scrollView->Content();
    auto addRow = [&](ManagerBase* m, const std::string& id) {
        auto row = std::make_unique<ManagerDetailHolder>(gm, runtime);
        // One of these two casts gives null, and that tells the row which sort of manager it
        // shows.
        row->machineWorkerManager = dynamic_cast<MachineWorkerManager*>(m);
        row->trollyManager = dynamic_cast<TrollyManager*>(m);
        row->managerUpdateHandler = &panel;
        BuildRow(content, *row, id);
        // Keeps the first row of this subtype and ignores later ones. The pointer is read before
        // row is moved into the list; afterwards row would be empty.
        if (m->managerCommanData.managerSubType == ManagerSubType::FarmTrolly &&
            !list.farmTrollyManagerDetailsHolder)
            list.farmTrollyManagerDetailsHolder = row.get();
        list.rows.push_back(std::move(row));
    };
    // The subtype name serves as row id, but several managers may share a subtype. Repeats get
    // underscores until the id is new: a third "X" finds "X" and "X_" taken and becomes "X__".
    // Rows follow the order of creation, machine managers first.
    std::set<std::string> rowIds;
    for (const auto& m : objects->managers) {
        std::string id = ManagerSubTypeName(m->managerCommanData.managerSubType);
        while (!rowIds.insert(id).second) id += "_";
        addRow(m.get(), id);
    }
    // Called once the rows are in the list, so that it meets the finished set.
    list.BindButtons();

    Node* office = scene.models->Build(*scene.world, nullptr, "office", "ManagerOffice");
    // A box 4 wide, 3 high and 3 deep. Its centre is half its height up, so it rests on the
    // office's own ground level.
    Collider officeTap;
    officeTap.center = {0.0f, 1.5f, 0.0f};
    officeTap.halfExtents = {2.0f, 1.5f, 1.5f};
    office->collider = officeTap;
    office->SetPosition(ToVec3(config.officePosition));
    if (screens) {
        screens->AddTapTarget(*office, Machines::ManagerArea);
        WorldTapTargets& targets = screens->worldButtonManager->targets;
        targets.openManagerList = [&list] { list.Init(); };
        // The type and the matching pointer must both fit; otherwise the tap does nothing. The tap
        // target stores base pointers, and the casts rely on addManager having filled each field
        // only after a successful dynamic_cast.
        targets.openManagerPanel = [&panel](ManagerType type, const ClickOnObject& tapped) {
            if (type == ManagerType::FarmTrolly && tapped.trollyManager)
                panel.SetTrollyManager(static_cast<TrollyManager*>(tapped.trollyManager));
            else if (type == ManagerType::Machine && tapped.machineWorkerManager)
                panel.SetMachineWorkerManager(
                    static_cast<MachineWorkerManager*>(tapped.machineWorkerManager));
        };
    }

    // A separate loop, run after the figures, walks, rows and panel links are in place, so that
    // whatever a manager does on being enabled finds its surroundings complete. The hook follows,
    // and the game manager sees the handler only with its managers enabled.
    for (const auto& m : objects->managers) m->OnEnable();
    gm.hooks.managers = &handler;
}

// Null when the scene has no UI or the managers have not been built; BuildManagers uses the same
// test to run once.
ManagerObjects* FindManagerObjects(const GameScene& scene) {
    return scene.ui ? dynamic_cast<ManagerObjects*>(scene.ui->FindChild(ManagerObjects::kName)) : nullptr;
}

}  // namespace lw
