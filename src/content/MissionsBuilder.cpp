/*
 * Builds the missions and the statistics: their widgets, the objects behind them and their links
 * to the rest of the scene. BuildMissions checks the JSON first, then gives a Mission and a
 * Statistics their data, links and widgets before it calls Bind on each. A MissionObjects holder
 * in the UI tree owns these objects, while the game manager, the orders and the economy get raw
 * pointers. The tutorial, camera and machines are reached through link classes, and claimed orders
 * and upgrades come back through MissionProgress.
 */
#include "content/MissionsBuilder.h"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "content/AssetPaths.h"
#include "content/EconomyBuilder.h"
#include "content/GameScene.h"
#include "content/MetaBuilder.h"
#include "content/ScreenBuilder.h"
#include "content/TutorialBuilder.h"
#include "content/UiKit.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "core/StationTable.h"
#include "economy/EconomyHooks.h"
#include "economy/EconomyObjects.h"
#include "meta/MetaObjects.h"
#include "meta/Mission.h"
#include "meta/MissionDetailHolder.h"
#include "meta/MissionLinks.h"
#include "meta/MissionObjects.h"
#include "meta/MissionProgress.h"
#include "meta/OrderLinks.h"
#include "meta/OrderStatus.h"
#include "meta/Statistics.h"
#include "platform/base/Log.h"
#include "platform/store/JsonRecord.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRoot.h"
#include "screens/CameraController.h"
#include "screens/ClickOnObject.h"
#include "screens/ScreenObjects.h"
#include "screens/WorldButtonManager.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialObjects.h"

namespace lw {
namespace {

constexpr Color kMissionCard = ui::kPaleCard;
using ui::kGold;
using ui::kGreen;
using ui::kHudBlue;
using ui::kInk;
using ui::kRed;
using ui::kTop;
using ui::kTrack;
using ui::kWhite;
constexpr Color kHudDark{0.1f, 0.12f, 0.18f, 0.88f};
constexpr Color kSection{0.0f, 0.0f, 0.0f, 0.06f};
constexpr Vec2 kTopLeft{0.0f, 1.0f};

// --- widget helpers ----------------------------------------------------------------------------------

using ui::PivotLabel;
using ui::PivotLabelButton;
using ui::Place;

// The picture keeps its aspect inside the given size and takes no raycasts, so it cannot catch a
// tap meant for the widget it decorates.
Image* Picture(Widget* parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) {
    auto* image = Place(parent->AddChild<Image>(name), anchor, pivot, pos, size);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

// A horizontal progress bar: a dark track (returned through `track`) with a fill that starts empty.
Image* Bar(Widget* parent, const std::string& name, Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size,
           Widget** track) {
    auto* t = Place(parent->AddChild<Panel>(name, kTrack), anchor, pivot, pos, size);
    t->raycastTarget = false;
    auto* fill = t->AddChild<Image>(name + "Fill");
    // The fill covers the whole track and progress shows through the fill amount alone, so an
    // update needs no resizing: 0.25 colours the left quarter.
    fill->StretchToParent();
    fill->color = kGreen;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillOrigin = FillOrigin::Left;
    fill->SetFillAmount(0.0f);
    fill->raycastTarget = false;
    *track = t;
    return fill;
}

// --- links -------------------------------------------------------------------------------------------

// The scene's tutorial, when it has one (it is built after the missions).
Tutorial* SceneTutorial(const GameScene& scene) {
    // Null both when the holder is absent and when it has no tutorial yet, so the result has to be
    // tested after every call.
    TutorialObjects* objects = FindTutorialObjects(scene);
    return objects ? objects->tutorial.get() : nullptr;
}

// The tutorial's HUD animation, and the go-to button's camera and machine tap through the screens'
// objects, looked up at each use.
class SceneMissionLinks : public IMissionLinks {
public:
    explicit SceneMissionLinks(GameScene& scene) : scene_(scene) {}

    void StopHudButtonAnimation() override {
        if (Tutorial* t = SceneTutorial(scene_)) t->StopHudButtonAnimation();
    }
    void ResumeHudButtonAnimation() override {
        if (Tutorial* t = SceneTutorial(scene_)) t->ResumeHudButtonAnimation();
    }

    // Without screen objects or a camera controller the request is dropped silently.
    void FocusCamera(Vec3 point) override {
        ScreenObjects* objects = FindScreenObjects(scene_);
        if (objects && objects->cameraController) objects->cameraController->Focus(point);
    }

    // Acts as if the player had tapped a machine of the given kind, preferring the first station
    // of that kind.
    void TapMachine(Machines machines) override {
        ScreenObjects* objects = FindScreenObjects(scene_);
        if (!objects) return;
        // Only Loom selects loom_1; any other value falls to bobbin_1.
        const char* id =
            StationTable::Key(machines == Machines::Loom ? StationId::loom_1 : StationId::bobbin_1);
        ClickOnObject* target = nullptr;
        // The first target of the right kind is kept as a fallback, and an exact id match replaces
        // it and ends the search. With bobbin_2 listed before bobbin_1, bobbin_2 is taken first
        // and then gives way to bobbin_1; were bobbin_1 not listed, bobbin_2 would stay.
        for (const auto& t : objects->tapTargets) {
            if (t->machines != machines) continue;
            if (!target || t->stringId == id) target = t.get();
            if (t->stringId == id) break;
        }
        // The tap has no pointer behind it, hence the null event. When no target of this kind is
        // registered, the click goes straight to the button manager under the preferred id.
        if (target)
            target->OnPointerUp(nullptr);
        else if (objects->worldButtonManager)
            objects->worldButtonManager->ButtonClicked(id, machines, nullptr);
    }

private:
    GameScene& scene_;
};

// The statistics panel hides the HUD buttons while it is open and, once closed, lets the tutorial
// start a side tutorial that waited for it; the farm figures keep the record-based defaults.
class SceneStatisticsLinks : public IStatisticsLinks {
public:
    explicit SceneStatisticsLinks(GameScene& scene) : scene_(scene) {}

    // The buttons are moved by the tutorial object, so in a scene without a tutorial this and
    // ShowHudButtons do nothing.
    void HideHudButtons() override {
        if (Tutorial* t = SceneTutorial(scene_)) t->HudButtonAnimation(false);
    }
    void ShowHudButtons() override {
        if (Tutorial* t = SceneTutorial(scene_)) t->HudButtonAnimation(true);
    }
    void StartPendingSideTutorial() override {
        if (Tutorial* t = SceneTutorial(scene_)) t->CheckAnyTutorialLeft();
    }

private:
    GameScene& scene_;
};

// Turns a claimed order into mission progress. It holds only a reference, so the progress object
// must outlive it; BuildMissions keeps both in the same holder.
class OrderMissionsLink : public IOrderMissions {
public:
    explicit OrderMissionsLink(MissionProgress& progress) : progress_(progress) {}
    void OnOrderClaimed() override { progress_.OrderClaimed(); }

private:
    MissionProgress& progress_;
};

// Turns machine upgrades into mission progress. Income levels and optimisation levels go to
// separate calls, so a mission about one is not advanced by a rise of the other at this point.
class UpgradeMissionsLink : public IUpgradeMissions {
public:
    explicit UpgradeMissionsLink(MissionProgress& progress) : progress_(progress) {}
    void MachineLevelReached(const std::string& machineId, int incomeLevel) override {
        progress_.IncomeLevelRaised(machineId, incomeLevel);
    }
    void OptimizationLevelReached(const std::string& machineId, int optimizeLevel) override {
        progress_.OptimizeLevelRaised(machineId, optimizeLevel);
    }

private:
    MissionProgress& progress_;
};

// --- mission widgets ---------------------------------------------------------------------------------

// The HUD's mission box: the reward's picture on the left, the goal's text over its progress bar,
// the go-to button on the right; the reward button and the "coming soon" note take the same place.
void BuildHudBox(GameScene& scene, Mission& mission) {
    // Dereferenced without a test: BuildMissions calls this only when the scene has a gameplay
    // view.
    GameplayView& hud = *scene.gameplayView;
    auto* box = hud.AddChild<Panel>("MissionBox", kHudDark);
    ui::PlaceOnHud(scene, box);
    box->SetActive(false);  // shown once the tutorial reveals it
    auto* reward =
        Picture(box, "MissionBoxRewardImage", {0.0f, 0.5f}, {0.0f, 0.5f}, {8.0f, 0.0f}, {48.0f, 48.0f});
    auto* text = PivotLabel(box, "MissionBoxText", "", 19.0f, kTopLeft, kTopLeft, {62.0f, -6.0f},
                            {210.0f, 48.0f}, TextAlignment::TopLeft, kWhite);
    Widget* holder = nullptr;
    Image* fill = Bar(box, "MissionBoxFillHolder", {0.0f, 0.0f}, {0.0f, 0.0f}, {62.0f, 10.0f},
                      {208.0f, 24.0f}, &holder);
    auto* progress = holder->AddChild<Text>("MissionBoxProgressText", "", 19.0f);
    progress->StretchToParent();
    progress->color = kWhite;
    auto* goTo = PivotLabelButton(box, "MissionGoToButton", "GO", {1.0f, 0.5f}, {1.0f, 0.5f}, {-2.0f, 0.0f},
                                  {88.0f, 88.0f}, kHudBlue, 28.0f);

    // The reward button and the note below are siblings of the box, not its children, so either
    // can show while the box is hidden. Both start hidden, like the box.
    auto* rewardButton = hud.AddChild<Button>("MissionRewardButton", "icon_cash");
    ui::PlaceOnHud(scene, rewardButton);
    rewardButton->color = kGold;
    auto* claimLabel = rewardButton->AddChild<Text>("MissionRewardButtonLabel", "CLAIM REWARD", 32.0f);
    claimLabel->StretchToParent();
    claimLabel->color = kWhite;
    claimLabel->bold = true;
    rewardButton->SetActive(false);

    auto* soon = hud.AddChild<Panel>("NewMissionComingSoon", kHudDark);
    ui::PlaceOnHud(scene, soon);
    soon->raycastTarget = false;
    auto* soonText = soon->AddChild<Text>("NewMissionComingSoonText", "New missions coming soon", 26.0f);
    soonText->StretchToParent();
    soonText->color = kWhite;
    soon->SetActive(false);

    auto* particles = hud.AddChild<Widget>("MissionParticleHolder");
    ui::PlaceOnHud(scene, particles);
    particles->raycastTarget = false;

    // Shown once the second loom is bought.
    auto* listButton = ui::HudButton(scene, "MissionListButton", "Missions", "icon_missions");
    listButton->SetActive(false);

    // From here on the mission drives the widgets through these pointers. It gets both parts of
    // the bar: the holder to show or hide the whole bar with its text, and the fill to set the
    // progress.
    mission.missionObj = box;
    mission.missionDetails = text;
    mission.missionPercentage = progress;
    mission.fillImage = fill;
    mission.fillImageObj = holder;
    mission.rewardImage = reward;
    goTo->disabledColor = ui::kNotClickable;  // locked while a tutorial step holds the HUD
    mission.redirectButton = goTo;
    mission.rewardObj = rewardButton;
    mission.newMissionComingSoonObj = soon;
    mission.openButton = listButton;
    mission.particleHolder = particles;
    // These icons are not made here but looked up by name, so renaming them in the HUD means
    // changing the names here too.
    mission.cashIcon = hud.FindDescendant("MoneyIcon");
    mission.gemIcon = hud.FindDescendant("GemsIcon");
}

void BuildMissionList(GameScene& scene, Mission& mission) {
    // The overlay hands out two widgets: the panel, kept by the mission as the list's root, and
    // the card inside it that carries the title, rows and close button.
    Panel* card = nullptr;
    Widget* panel = ui::Overlay(scene, "MissionListPanel", {640.0f, 940.0f}, kMissionCard, &card);
    PivotLabel(card, "MissionListTitle", "MISSIONS", 50.0f, kTop, kTop, {0.0f, -26.0f}, {400.0f, 80.0f});
    mission.closeButton = PivotLabelButton(card, "MissionListCloseButton", "X", {1.0f, 1.0f}, {0.5f, 0.5f},
                                           {-24.0f, -24.0f}, {90.0f, 90.0f}, kRed, 42.0f);
    // A fixed set of rows is made once, each hidden and without text, and handed to the mission to
    // fill; the number of missions in the data plays no part here.
    for (int i = 0; i < Mission::kListRows; ++i) {
        const std::string n = "MissionRow" + std::to_string(i);
        auto row = std::make_unique<MissionDetailHolder>(mission);
        auto* root = card->AddChild<Panel>(n, kSection);
        root->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        root->pivot = kTop;
        // Rows are 240 high and start 260 apart, which leaves 20 between them: row 0 starts 130
        // below the card's top, row 1 at 390 and row 2 at 650, ending at 890. The card is 940
        // high, so a fourth row, ending at 1150, would need a taller card or a smaller step.
        root->anchoredPosition = {0.0f, -130.0f - 260.0f * static_cast<float>(i)};
        // The anchors span the card's width, so the x value is relative to it: 640 - 40 gives a
        // row 600 wide.
        root->sizeDelta = {-40.0f, 240.0f};
        row->root = root;
        row->rewardMainImage =
            Picture(root, n + "MainImage", kTopLeft, kTopLeft, {16.0f, -20.0f}, {96.0f, 96.0f});
        row->titleText = PivotLabel(root, n + "Title", "", 30.0f, kTopLeft, kTopLeft, {128.0f, -16.0f},
                                    {440.0f, 84.0f}, TextAlignment::TopLeft);
        row->rewardSubImage =
            Picture(root, n + "SubImage", {0.0f, 0.0f}, {0.0f, 0.0f}, {16.0f, 18.0f}, {56.0f, 56.0f});
        row->rewardAmountText = PivotLabel(root, n + "Reward", "", 32.0f, {0.0f, 0.0f}, {0.0f, 0.0f},
                                           {84.0f, 18.0f}, {160.0f, 56.0f}, TextAlignment::Left);
        // Bar writes the track here; the progress text becomes its child, added after the fill so
        // that it is drawn over it and is hidden together with the bar.
        Widget* holder = nullptr;
        row->progressFill = Bar(root, n + "ProgressHolder", {0.0f, 0.0f}, {0.0f, 0.0f}, {128.0f, 96.0f},
                                {300.0f, 30.0f}, &holder);
        row->progressHolder = holder;
        row->progressText = holder->AddChild<Text>(n + "Progress", "", 22.0f);
        row->progressText->StretchToParent();
        row->progressText->color = kWhite;
        row->claimButton = PivotLabelButton(root, n + "ClaimButton", "CLAIM", {1.0f, 0.0f}, {1.0f, 0.0f},
                                            {-16.0f, 18.0f}, {170.0f, 70.0f}, kGreen);
        root->SetActive(false);
        // The mission takes ownership and `row` is empty afterwards, so any further setup of the
        // row has to come before this line.
        mission.missionDetailHolders.push_back(std::move(row));
    }
    auto* particles = Place(card->AddChild<Widget>("MissionListParticleHolder"), {0.5f, 0.5f}, {0.5f, 0.5f},
                            {0.0f, 0.0f}, {10.0f, 10.0f});
    particles->raycastTarget = false;
    mission.listParticleHolder = particles;
    mission.missionListPanelObj = panel;
}

// --- statistics widgets ------------------------------------------------------------------------------

Panel* Section(Widget* content, const std::string& name, const std::string& title, float height) {
    auto* s = content->AddChild<Panel>(name, kSection);
    s->sizeDelta = {0.0f, height};
    PivotLabel(s, name + "Title", title, 36.0f, kTop, kTop, {0.0f, -10.0f}, {400.0f, 50.0f});
    return s;
}

// A label and its value in one of two columns of a section, row `row` from the top.
Text* Figure(Widget* section, const std::string& name, const std::string& label, int column, int row) {
    const float x = column == 0 ? 20.0f : 330.0f;
    // A row takes 62: a label of 28, a value of 32 and a gap of 2. Row 3 has its label at -256 and
    // its value from -284 to -316, which still fits the farm section's height of 330; a fifth row
    // would need a taller section.
    const float y = -70.0f - 62.0f * static_cast<float>(row);
    PivotLabel(section, name + "Label", label, 24.0f, kTopLeft, kTopLeft, {x, y}, {300.0f, 28.0f},
               TextAlignment::Left);
    return PivotLabel(section, name, "", 28.0f, kTopLeft, kTopLeft, {x, y - 28.0f}, {300.0f, 32.0f},
                      TextAlignment::Left);
}

StatisticsMachineSlot Slot(Widget* section, const std::string& name, int column, int columns) {
    // The columns share a width of 600 and each box gives up 12 as a gap. Two columns give boxes
    // 288 wide at x 20 and 320; three give boxes 188 wide at 20, 220 and 420.
    const float width = 600.0f / static_cast<float>(columns);
    auto* box = Place(section->AddChild<Widget>(name), kTopLeft, kTopLeft,
                      {20.0f + width * static_cast<float>(column), -64.0f}, {width - 12.0f, 190.0f});
    box->raycastTarget = false;
    // The slot is only a set of pointers to widgets under `section`, so returning it by value is
    // cheap and copies no widget.
    StatisticsMachineSlot slot;
    slot.icon = Picture(box, name + "Icon", kTop, kTop, {0.0f, 0.0f}, {72.0f, 72.0f});
    slot.titleBg =
        Place(box->AddChild<Image>(name + "TitleBg"), kTop, kTop, {0.0f, -78.0f}, {width - 24.0f, 36.0f});
    slot.titleBg->raycastTarget = false;
    slot.title = slot.titleBg->AddChild<Text>(name + "Title", "", 24.0f);
    slot.title->StretchToParent();
    slot.title->color = kWhite;
    slot.incomeText =
        PivotLabel(box, name + "Income", "", 24.0f, kTop, kTop, {0.0f, -118.0f}, {width - 12.0f, 30.0f});
    slot.processText =
        PivotLabel(box, name + "Process", "", 24.0f, kTop, kTop, {0.0f, -150.0f}, {width - 12.0f, 30.0f});
    return slot;
}

// A line of the bottom of a section: "label value" on the left or the right half.
Text* Summary(Widget* section, const std::string& name, const std::string& label, int column) {
    // Anchored to the section's bottom, unlike Figure, so the line stays in place when the
    // section's height changes. The value covers 12 to 44 above the edge and the label starts
    // right on top of it at 44.
    const float x = column == 0 ? 20.0f : 330.0f;
    PivotLabel(section, name + "Label", label, 22.0f, {0.0f, 0.0f}, {0.0f, 0.0f}, {x, 44.0f}, {300.0f, 26.0f},
               TextAlignment::Left);
    return PivotLabel(section, name, "", 28.0f, {0.0f, 0.0f}, {0.0f, 0.0f}, {x, 12.0f}, {300.0f, 32.0f},
                      TextAlignment::Left);
}

void BuildStatistics(GameScene& scene, Statistics& stats) {
    // Without a gameplay view only the open button is left out; the panel is still built and can
    // be opened by other means.
    GameplayView* hud = scene.gameplayView;
    if (hud) {
        stats.openButton = ui::HudButton(scene, "StatisticsButton", "Statistics", "icon_stats");
    }
    Panel* card = nullptr;
    stats.statisticsObj = ui::Overlay(scene, "StatisticsPanel", {680.0f, 1120.0f}, kMissionCard, &card);
    PivotLabel(card, "StatisticsTitle", "STATISTICS", 50.0f, kTop, kTop, {0.0f, -24.0f}, {440.0f, 80.0f});
    stats.closeButton = PivotLabelButton(card, "StatisticsCloseButton", "X", {1.0f, 1.0f}, {0.5f, 0.5f},
                                         {-54.0f, -54.0f}, {96.0f, 96.0f}, kRed, 42.0f);
    auto* scroll = card->AddChild<ScrollView>("StatisticsScroll");
    scroll->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    scroll->pivot = {0.5f, 0.0f};
    scroll->anchoredPosition = {0.0f, 20.0f};
    // Relative to the card of 680 by 1120, this makes the view 650 by 980. Starting 20 above the
    // bottom, it ends 120 below the top and so clears the title, which reaches down to 104.
    scroll->sizeDelta = {-30.0f, -140.0f};
    stats.scrollView = scroll;
    Widget* content = scroll->Content();
    // The layout stacks the sections in the order they are added and the content grows with them.
    // Their heights sum to 1690, well over the view's 980, which is why they sit in a scroll view.
    content->childLayout = LayoutAxis::Vertical;
    content->layoutFitContent = true;
    content->layoutSpacing = 16.0f;
    content->layoutPadding = 8.0f;

    // The last two arguments of each Figure call are column and row, both from 0; two figures with
    // the same pair would be drawn on top of each other.
    Panel* farm = Section(content, "StatisticsFarm", "Farm", 330.0f);
    stats.farm.factoryIncomeText = Figure(farm, "StatFarmFactoryIncome", "Factory income", 0, 0);
    stats.farm.seedingTimeText = Figure(farm, "StatFarmSeedingTime", "Sowing time", 1, 0);
    stats.farm.seedersText = Figure(farm, "StatFarmSeeders", "Seeders", 0, 1);
    stats.farm.gainPerLogText = Figure(farm, "StatFarmGainPerLog", "Gain per bundle", 1, 1);
    stats.farm.unlockedTreesText = Figure(farm, "StatFarmUnlockedTrees", "Cotton fields", 0, 2);
    stats.farm.totalPlantsText = Figure(farm, "StatFarmTotalPlants", "Total plants", 1, 2);
    stats.farm.pluckingTimeText = Figure(farm, "StatFarmPluckingTime", "Picking time", 0, 3);
    stats.farm.cottonPluckersText = Figure(farm, "StatFarmCottonPluckers", "Cotton pickers", 1, 3);

    Panel* bobbin = Section(content, "StatisticsBobbin", "Bobbin", 340.0f);
    for (int i = 0; i < 2; ++i)
        stats.bobbin.slots[static_cast<std::size_t>(i)] =
            Slot(bobbin, "StatBobbinSlot" + std::to_string(i), i, 2);
    stats.bobbin.totalIncomeText = Summary(bobbin, "StatBobbinTotalIncome", "Total income", 0);
    stats.bobbin.avgProcessTimeText = Summary(bobbin, "StatBobbinAvgProcessTime", "Average process time", 1);

    StatisticsLine* lines[] = {&stats.line_1, &stats.line_2, &stats.line_3};
    for (int l = 0; l < 3; ++l) {
        const std::string n = "StatLine" + std::to_string(l + 1);
        Panel* section = Section(content, n, "Line " + std::to_string(l + 1), 340.0f);
        StatisticsLine& line = *lines[l];
        for (int i = 0; i < 3; ++i)
            line.slots[static_cast<std::size_t>(i)] = Slot(section, n + "Slot" + std::to_string(i), i, 3);
        line.lineTotalIncomeText = Summary(section, n + "TotalIncome", "Total income", 0);
        line.avgProcessTimeText = Summary(section, n + "AvgProcessTime", "Average process time", 1);
    }
}

using ui::ToColor;
// Reads three elements without a check, relying on LoadMissionSceneData to have refused positions
// of any other length.
Vec3 ToVec3(const std::vector<float>& p) { return {p[0], p[1], p[2]}; }

}  // namespace

// Returns only data that passed every check below; otherwise it throws std::runtime_error with the
// file's path in the message. The builder therefore uses the result without testing it again.
MissionSceneData LoadMissionSceneData(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("Cannot read the mission scene data " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    MissionSceneData data;
    try {
        // A parse error is caught and thrown again with the path in front, so that the message
        // tells which file is wrong.
        data = FromJson<MissionSceneData>(text.str());
    } catch (const std::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
    // Always throws, so the code after a failed check never runs and may rely on the condition.
    auto fail = [&file](const std::string& what) { throw std::runtime_error(file.string() + ": " + what); };
    if (data.bobbinMachinePosition.size() != 3)
        fail("\"bobbinMachinePosition\" must have three parts (x, y, z)");
    if (data.loomMachinePosition.size() != 3) fail("\"loomMachinePosition\" must have three parts (x, y, z)");
    if (data.activeTitleBgColor.size() != 4) fail("\"activeTitleBgColor\" must have four parts (r, g, b, a)");
    if (data.inActiveTitleBgColor.size() != 4)
        fail("\"inActiveTitleBgColor\" must have four parts (r, g, b, a)");
    // A set spots repeated ids, since insert reports false for a value already present: ids 1, 3,
    // 3 fail at missions[2]. The lookup by id below returns the first match, so a repeat would
    // hide the later mission.
    std::set<int> ids;
    for (std::size_t i = 0; i < data.missions.size(); ++i) {
        const Missions& m = data.missions[i];
        const std::string at = "missions[" + std::to_string(i) + "]";
        if (!ids.insert(m.missionId).second)
            fail(at + ": missionId " + std::to_string(m.missionId) + " is repeated");
        // Only these two types need a positive target to count towards; the other types pass with
        // any maxLevel.
        const bool counted =
            m.missionType == MissionType::UpgradeLevel || m.missionType == MissionType::CompleteOrder;
        if (counted && m.maxLevel <= 0) fail(at + ": \"maxLevel\" must be above 0");
    }
    // Points into data.missions, so the result holds only while that vector is unchanged; it is
    // used for the checks here and not kept.
    auto find = [&data](int id) -> const Missions* {
        for (const Missions& m : data.missions)
            if (m.missionId == id) return &m;
        return nullptr;
    };
    // MissionProgress refers to three missions by fixed id, so each must exist and have the
    // expected type. The null test comes first, which keeps the type test from reading a missing
    // mission. The messages spell the ids out as numbers, so they must be changed together with
    // the constants.
    const Missions* unlock = find(MissionProgress::kLoomUnlockMissionId);
    if (!unlock || unlock->missionType != MissionType::UnlockMachine)
        fail("mission 1 must be the UnlockMachine mission of the first loom");
    const Missions* orders = find(MissionProgress::kOrderMissionId);
    if (!orders || orders->missionType != MissionType::CompleteOrder)
        fail("mission 3 must be a CompleteOrder mission");
    // This mission needs more than its type: it must concern the machine upgrade and name a
    // machine, as an empty machineId would match no real one.
    const Missions* optimize = find(MissionProgress::kOptimizeMissionId);
    if (!optimize || optimize->missionType != MissionType::UpgradeLevel ||
        optimize->machineUpgradeType != MachineUpgradeType::machine || optimize->machineId.empty())
        fail("mission 4 must be an UpgradeLevel mission of a machine's optimisation, with a machineId");
    return data;
}

// Null when the scene has no UI, when no child has the holder's name, or when that child is of
// another type. BuildMissions also uses it to tell whether it has already run.
MissionObjects* FindMissionObjects(const GameScene& scene) {
    return scene.ui ? dynamic_cast<MissionObjects*>(scene.ui->FindChild(MissionObjects::kName)) : nullptr;
}

void BuildMissions(GameScene& scene) {
    // A second call stops here, so nothing is built or linked twice. A scene without a game
    // manager gets no missions.
    if (FindMissionObjects(scene) || !scene.gameManager) return;
    // Loaded before anything is added to the scene, so bad data throws while the scene is still
    // untouched and no half-built holder would make a later call return early.
    const MissionSceneData config = LoadMissionSceneData(FindAssetsDir() / "scene" / "missions.json");
    GameManager& manager = *scene.gameManager;
    auto* objects = scene.ui->AddChild<MissionObjects>(MissionObjects::kName);
    objects->SetAsFirstSibling();

    objects->mission = std::make_unique<Mission>(manager);
    Mission& mission = *objects->mission;
    mission.SetAuthoredMissions(config.missions);
    mission.bobbinMachinePosition = ToVec3(config.bobbinMachinePosition);
    mission.loomMachinePosition = ToVec3(config.loomMachinePosition);
    // The holder owns the links and the mission gets a raw pointer, so both have to live equally
    // long.
    objects->missionLinks = std::make_unique<SceneMissionLinks>(scene);
    mission.links = objects->missionLinks.get();
    if (scene.gameplayView) BuildHudBox(scene, mission);
    BuildMissionList(scene, mission);
    // Bind comes after the data, the links and the widgets have been set; a new widget pointer
    // belongs above this line. The statistics below keep the same order.
    mission.Bind();
    // Has to exist before the order and upgrade links further down, which take a reference to it.
    objects->progress = std::make_unique<MissionProgress>(mission);
    manager.hooks.missions = &mission;

    objects->statistics = std::make_unique<Statistics>(manager);
    Statistics& stats = *objects->statistics;
    stats.activeTitleBgColor = ToColor(config.activeTitleBgColor);
    stats.inActiveTitleBgColor = ToColor(config.inActiveTitleBgColor);
    objects->statisticsLinks = std::make_unique<SceneStatisticsLinks>(scene);
    stats.links = objects->statisticsLinks.get();
    BuildStatistics(scene, stats);
    stats.Bind();

    // The reference is to the object owned by the holder, not to a local, so it stays valid after
    // this function returns, for as long as the holder lives.
    if (ScreenObjects* screens = FindScreenObjects(scene); screens && screens->worldButtonManager)
        screens->worldButtonManager->targets.openStatistics = [&stats] { stats.Init(); };
    // Orders and economy are linked only if they exist by now. The guard at the top ends a second
    // call, so building them after the missions would leave them without these links.
    if (MetaObjects* meta = FindMetaObjects(scene); meta && meta->orderStatus) {
        auto link = std::make_shared<OrderMissionsLink>(*objects->progress);
        // The order status stores a raw pointer; the shared pointer put in the holder keeps the
        // link alive. The economy's link below is kept the same way.
        meta->orderStatus->links.missions = link.get();
        objects->orderLink = link;
    }
    if (EconomyObjects* economy = FindEconomyObjects(scene)) {
        auto link = std::make_shared<UpgradeMissionsLink>(*objects->progress);
        economy->hooks.missions = link.get();
        objects->upgradeLink = link;
    }
    Log::Info("Missions built: " + std::to_string(config.missions.size()) + " missions");
}

}  // namespace lw
