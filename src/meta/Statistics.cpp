/*
 * Fills the statistics panel from the machine records in GameData and the figures of the game
 * manager. A click on the open button is counted and pulsed, then Init hides the HUD buttons and
 * rewrites the farm, bobbin and three loom line sections through SetSlot and ShowSlot. The figures
 * are a snapshot: nothing refreshes them until Init runs again. Closing goes through Hide, which
 * gives the HUD buttons back.
 */
#include "meta/Statistics.h"

#include <cstdio>
#include <utility>

#include "core/GameData.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/StationTable.h"
#include "platform/base/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetSetters.h"
#include "services/AnalyticsEvents.h"
#include "services/EffectsUtil.h"
#include "services/HapticTouchManager.h"
#include "services/SoundController.h"

namespace lw {
namespace {

using ui::SetText;

// Both id and type must match, and null means that there is no such record. The pointer leads into
// the vector in GameData, so use it at once and do not keep it across changes to the machine list.
const MachineDataTest* FindMachine(const GameData& data, const std::string& machineId, Machines type) {
    for (const MachineDataTest& m : data.machineDataTests)
        if (m.machineId == machineId && m.machineType == type) return &m;
    return nullptr;
}

void ClickFeedback() {
    if (SoundController::Instance) SoundController::PlaySound(SoundController::Instance->ButtonClick);
    HapticTouchManager::MediumHapticTouch();
}

// The action runs even if there is no button or no effects object; only the animation is lost.
// Opening and closing the panel therefore do not depend on the effect.
void Pulse(Widget* target, std::function<void()> action) {
    if (target && EffectsUtil::Instance)
        EffectsUtil::Instance->ButtonClickEffect(*target, std::move(action));
    else if (action)
        action();
}

}  // namespace

Statistics::Statistics(GameManager& manager) : manager_(manager) {}

// Call this once, after the buttons are set. The handles are added to the list without clearing
// it, and a button that is null at this time is not bound.
void Statistics::Bind() {
    if (openButton)
        subscriptions_.push_back(openButton->onClick.Subscribe([this] { OnClickOpenStatistics(); }));
    if (closeButton) subscriptions_.push_back(closeButton->onClick.Subscribe([this] { OnClickClose(); }));
}

// Translates a resource path into an icon name by exact text comparison. A new icon needs an entry
// in this table; any other path logs an error and gives an empty name, which SetSlot then writes
// to the image.
std::string Statistics::IconForPath(const std::string& resourcePath) {
    static const std::pair<const char*, const char*> kIcons[] = {
        {kBobbinFullIcon, "icon_bobbin"},
        {kLoomFullIcon, "icon_loom"},
        {kBobbinSilhouette, "icon_bobbin_silhouette"},
        {kLoomSilhouette, "icon_loom_silhouette"},
        {kDyeingSilhouette, "icon_dyeing_silhouette"},
        {kPrintingSilhouette, "icon_printing_silhouette"},
    };
    for (const auto& [path, icon] : kIcons)
        if (resourcePath == path) return icon;
    Log::Error("No statistics icon for the resource path \"" + resourcePath + "\"");
    return {};
}

namespace {

// The units of the times a player reads: seconds per sown plot, per picked plant, per machine cycle.
constexpr const char* kPerPlot = "s/plot";
constexpr const char* kPerPlant = "s/plant";
constexpr const char* kPerCycle = "s/cycle";

}  // namespace

std::string Statistics::Number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

void Statistics::OnClickOpenStatistics() {
    ClickFeedback();
    GameData& data = manager_.Database().gameData;
    // The click is counted and reported before the pulse starts, so the event does not depend on
    // the animation finishing.
    data.stButtonClickCount += 1;
    AnalyticsEvents::SendDesignEvent("", AnalyticsEvents::statistics_button_clicked,
                                     std::to_string(data.stButtonClickCount));
    Pulse(openButton, [this] { Init(); });
}

void Statistics::Init() {
    // Pairs with ShowHudButtons in Hide. Any new way of closing the panel should go through Hide,
    // or the HUD buttons stay hidden.
    Links().HideHudButtons();
    if (statisticsObj) statisticsObj->SetActive(true);
    FillFarm();
    FillBobbins();
    FillLine(line_1, StationTable::Key(StationId::loom_1));
    FillLine(line_2, StationTable::Key(StationId::loom_2));
    FillLine(line_3, StationTable::Key(StationId::loom_3));
}

void Statistics::OnClickClose() {
    ClickFeedback();
    Pulse(closeButton, [this] { Hide(); });
}

void Statistics::Hide() {
    if (statisticsObj) statisticsObj->SetActive(false);
    Links().StartPendingSideTutorial();
    // The scroll position is reset while the panel is hidden, so the next opening starts from the
    // same place without a visible jump.
    if (scrollView) scrollView->SetVerticalNormalizedPosition(1.0f);
    Links().ShowHudButtons();
}

void Statistics::FillFarm() {
    const GameData& data = manager_.Database().gameData;
    // The total starts over with the collector's income each time, so reopening the panel does not
    // add to the previous sum. With 10 from the collector, 5 from the seeder and unlocked machines
    // earning 20 and 30, it reaches 65; a locked machine adds nothing.
    totalIncome = manager_.GetCollectorIncome();
    if (const auto seeding = Links().SeedingProcessingTime(data)) {
        totalIncome = totalIncome + manager_.GetSeederIncome();
        SetText(farm.seedingTimeText, Number(*seeding) + kPerPlot);
        SetText(farm.seedersText, "1");
    } else {
        // Without a seeding time there is no seeder at work: its income is left out of the total
        // and the time shows dashes.
        SetText(farm.seedersText, "0");
        SetText(farm.seedingTimeText, std::string("--") + kPerPlot);
    }
    for (const MachineDataTest& m : data.machineDataTests)
        if (m.isUnLock) totalIncome = totalIncome + m.income;
    SetText(farm.factoryIncomeText, totalIncome.ToString() + "/min");
    SetText(farm.gainPerLogText, "--/min");
    SetText(farm.unlockedTreesText, "1/2");
    SetText(farm.totalPlantsText, std::to_string(Links().CottonPlantCount(data)));
    SetText(farm.pluckingTimeText, Number(manager_.GetCollectorProductivity()) + kPerPlant);
    SetText(farm.cottonPluckersText, std::to_string(Links().CottonCollectorCount(data)));
}

void Statistics::FillBobbins() {
    const GameData& data = manager_.Database().gameData;
    IdleCurrency incomeSum(0, 0);
    IdleCurrency processingSum(0, 0);
    // The ids are matched to the slots by position. There are two, so bobbin.slots must not have
    // more entries than this array.
    const char* ids[] = {StationTable::Key(StationId::bobbin_1), StationTable::Key(StationId::bobbin_2)};
    for (std::size_t i = 0; i < bobbin.slots.size(); ++i) {
        const MachineDataTest* m = FindMachine(data, ids[i], Machines::Boobin);
        if (m && m->isUnLock) {
            SetSlot(bobbin.slots[i], kBobbinFullIcon, "Bobbin", true, m->income.ToString() + "/min",
                    m->processing.ToString() + kPerCycle);
            incomeSum = incomeSum + m->income;
            // The sum is later divided by the saved bobbinActiveMachine and not by the number of
            // records added here, so the two should agree: cycles of 4 and 6 seconds with 2 active
            // machines average 5.
            processingSum = processingSum + m->processing;
        } else {
            SetSlot(bobbin.slots[i], kBobbinSilhouette, "Bobbin", false, "--/min",
                    std::string("--") + kPerCycle);
        }
        // The works builds one bobbin machine: a second one shows only once it runs.
        ShowSlot(bobbin.slots[i], i == 0 || (m && m->isUnLock));
    }
    SetText(bobbin.totalIncomeText, incomeSum.ToString() + "/min");
    // A saved record with no active bobbin machine has no average (and must not divide by zero).
    if (data.bobbinActiveMachine > 0)
        SetText(bobbin.avgProcessTimeText, (processingSum / data.bobbinActiveMachine).ToString() + kPerCycle);
    else
        SetText(bobbin.avgProcessTimeText, std::string("--") + kPerCycle);
}

// Only the loom is counted, so activeMachineCount is 0 or 1 and, for a running line, the average
// equals the loom's own cycle time. The count is reset first because the line object is kept
// between openings.
void Statistics::FillLine(StatisticsLine& line, const char* loomId) {
    const GameData& data = manager_.Database().gameData;
    line.activeMachineCount = 0;
    IdleCurrency incomeSum(0, 0);
    IdleCurrency processingSum(0, 0);
    const MachineDataTest* loom = FindMachine(data, loomId, Machines::Loom);
    // A loom that has no record and one that is still locked look the same to the player: the
    // silhouette with dashes.
    if (loom && loom->isUnLock) {
        SetSlot(line.slots[0], kLoomFullIcon, "Loom", true, loom->income.ToString() + "/min",
                loom->processing.ToString() + kPerCycle);
        line.activeMachineCount = 1;
        incomeSum = incomeSum + loom->income;
        processingSum = processingSum + loom->processing;
    } else {
        SetSlot(line.slots[0], kLoomSilhouette, "Loom", false, "--/min", std::string("--") + kPerCycle);
    }
    auto emptyDyeing = [&] {
        SetSlot(line.slots[1], kDyeingSilhouette, "Dyeing", false, "--/min", std::string("--") + kPerCycle);
    };
    auto emptyPrinting = [&] {
        SetSlot(line.slots[2], kPrintingSilhouette, "Printing", false, "--/min",
                std::string("--") + kPerCycle);
    };
    // The works has no dyeing or printing machines: their slots stay filled for a later works but
    // are not shown.
    ShowSlot(line.slots[1], false);
    ShowSlot(line.slots[2], false);
    if (line.activeMachineCount > 0) {
        SetText(line.avgProcessTimeText, (processingSum / line.activeMachineCount).ToString() + kPerCycle);
        SetText(line.lineTotalIncomeText, incomeSum.ToString() + "/min");
        // The count is 1 whenever this branch runs, so the dyeing and printing slots get their
        // placeholder texts in both branches.
        if (line.activeMachineCount == 1) emptyDyeing();
        emptyPrinting();
    } else {
        SetText(line.avgProcessTimeText, std::string("--") + kPerCycle);
        SetText(line.lineTotalIncomeText, "--/min");
        emptyDyeing();
        emptyPrinting();
    }
}

// Switches the box around the icon, not the icon alone, so that everything placed in that box goes
// with it. A slot without an icon, or whose icon has no parent, is left as it is.
void Statistics::ShowSlot(StatisticsMachineSlot& slot, bool shown) {
    if (Widget* box = slot.icon ? slot.icon->Parent() : nullptr) box->SetActive(shown);
}

// Writes the contents and leaves visibility to ShowSlot, so a hidden slot can be filled in
// advance. The active flag picks only the title background; callers choose the matching icon and
// texts themselves.
void Statistics::SetSlot(StatisticsMachineSlot& slot, const char* iconPath, const std::string& title,
                         bool active, const std::string& income, const std::string& process) {
    if (slot.icon) slot.icon->sprite = IconForPath(iconPath);
    if (slot.titleBg) slot.titleBg->color = active ? activeTitleBgColor : inActiveTitleBgColor;
    SetText(slot.title, title);
    SetText(slot.incomeText, income);
    SetText(slot.processText, process);
}

}  // namespace lw
