/*
 * Drives the missions from an ordered list of goals to paid rewards. Progress reports change the
 * records in missionDatas, either through currentMission or by mission id, and GetNextMission
 * walks that list to choose what the HUD shows. A claim marks the record collected, pays it,
 * requests a save and walks the list again. currentMission and the panel rows hold pointers into
 * the same vector, so replacing the list means dropping them first and selecting again afterwards.
 * RestoreMissions does this in order: parse, bring into range, clear the pointers, swap the list,
 * select.
 */
#include "meta/Mission.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <utility>

#include "core/GameData.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "core/MachineDataTest.h"
#include "core/SavedGameLimits.h"
#include "meta/MissionDetailHolder.h"
#include "platform/base/Log.h"
#include "platform/store/JsonRecord.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetSetters.h"
#include "services/AnalyticsEvents.h"
#include "services/EffectsUtil.h"
#include "services/HapticTouchManager.h"
#include "services/SoundController.h"

namespace lw {
namespace {

using ui::SetText;
using ui::Show;

// minLevel / maxLevel as a real ratio; a target of zero or less counts as reached.
float Ratio(int minLevel, int maxLevel) {
    if (maxLevel <= 0) return 1.0f;
    // The casts come before the division because integer division would give 0 until the target is
    // reached; 12 of 25 gives 0.48.
    return static_cast<float>(minLevel) / static_cast<float>(maxLevel);
}

std::string Progress(int minLevel, int maxLevel) {
    return std::to_string(minLevel) + "/" + std::to_string(maxLevel);
}

}  // namespace

Mission::Mission(GameManager& manager) : manager_(manager) {
    if (!instance) instance = this;
}

Mission::~Mission() {
    // Only the registered object clears the pointer, so destroying a second Mission leaves the
    // first one reachable.
    if (instance == this) instance = nullptr;
}

void Mission::Bind() {
    auto bind = [this](Button* b, void (Mission::*handler)()) {
        // The handler captures this, and the subscription is kept in the member list. Buttons that
        // are not set are skipped. Each call of Bind adds another set of subscriptions, so it is
        // meant to run once, after the widgets and rows are in place.
        if (b) subscriptions_.push_back(b->onClick.Subscribe([this, handler] { (this->*handler)(); }));
    };
    bind(rewardObj, &Mission::OnClickClaimReward);
    bind(redirectButton, &Mission::OnClickRedirect);
    bind(openButton, &Mission::OnClickOpen);
    bind(closeButton, &Mission::OnClickHide);
    for (auto& row : missionDetailHolders) row->Bind();
}

void Mission::SetAuthoredMissions(std::vector<Missions> missions) {
    authoredMissions = std::move(missions);
    // This is a copy: progress and claims change missionDatas only, so authoredMissions stays as
    // it was for a new game and for the reward limits.
    missionDatas.missions = authoredMissions;
    // The assignment may have moved or replaced the elements the old pointer referred to. Nothing
    // is current until GetNextMission runs.
    currentMission = nullptr;
}

// --- choosing ----------------------------------------------------------------------------------------

void Mission::MeasureReachedLevels() {
    if (!manager_.gameDatabase) return;
    GameData& data = manager_.Database().gameData;
    for (Missions& m : missionDatas.missions) {
        // A completed mission keeps the progress it finished with, even if its machine's level
        // changes later.
        if (m.isComplete || m.missionType != MissionType::UpgradeLevel) continue;
        const MachineDataTest* machine = data.FindMachine(m.machineId);
        if (!machine) continue;
        if (m.machineUpgradeType == MachineUpgradeType::income)
            m.minLevel = machine->incomeCurrentlevel;
        else if (m.machineUpgradeType == MachineUpgradeType::machine)
            m.minLevel = static_cast<int>(std::lround(machine->levelNumberOptimize.RealValue()));
        else
            continue;
        // A level past the target counts as the target reached ("25/25", never "74/25").
        if (m.minLevel >= m.maxLevel) {
            // With a target of 25, level 74 is stored as 25. A negative target is stored as 0, so
            // progress never goes below zero here.
            m.minLevel = std::max(m.maxLevel, 0);
            m.isComplete = true;
        }
    }
}

void Mission::GetNextMission() {
    // Measuring first means a mission whose machine is already at its target is offered as a
    // reward below instead of being shown as a goal.
    MeasureReachedLevels();
    // One pass handles both cases, so list order decides: with the first mission collected, the
    // second complete and the third unfinished, the second is chosen and its reward button shows.
    // The third has to wait for that claim.
    for (Missions& m : missionDatas.missions) {
        if (!m.isComplete) {
            currentMission = &m;
            m.isMissionActive = true;
            Show(newMissionComingSoonObj, false);
            SetMissionData();
            // The hidden flag holds back only the goal box. The reward branch below does not look
            // at it.
            if (!isMissionHide) {
                Show(missionObj, true);
                Show(rewardObj, false);
            }
            return;
        }
        if (!m.isCollected) {
            currentMission = &m;
            Show(newMissionComingSoonObj, false);
            SetRewardUI();
            return;
        }
    }
    currentMission = nullptr;
    Show(missionObj, false);
    Show(rewardObj, false);
    Show(newMissionComingSoonObj, true);
}

void Mission::UpdateMissionVisibility(bool hidden) {
    // Passing true only records the flag and leaves the widgets as they are; GetNextMission reads
    // it at its next selection.
    isMissionHide = hidden;
    if (!hidden) {
        Show(missionObj, true);
        Show(rewardObj, false);
    }
}

// --- progress ----------------------------------------------------------------------------------------

void Mission::ShowProgress(const Missions& mission) {
    if (fillImage) fillImage->SetFillAmount(Ratio(mission.minLevel, mission.maxLevel));
    SetText(missionPercentage, Progress(mission.minLevel, mission.maxLevel));
}

void Mission::UpdateValue(int level) {
    if (!currentMission) return;
    Missions& m = *currentMission;
    // The level replaces the stored progress, unlike UpdateOrderValue, which adds to it.
    m.minLevel = level;
    ShowProgress(m);
    // The collected check keeps a mission that has already been paid from bringing the reward
    // button back.
    if (level >= m.maxLevel && !m.isCollected) {
        m.isComplete = true;
        SetRewardUI();
    }
}

void Mission::UpdateUnlockMission() {
    if (!currentMission) return;
    // An unlock has no count to compare, so one report completes the mission.
    currentMission->isUnlock = true;
    currentMission->isComplete = true;
    SetRewardUI();
}

void Mission::UpdateOrderValue(int count) {
    if (!currentMission) return;
    Missions& m = *currentMission;
    // The count is added to what is stored: 2 of 3 plus 1 makes 3, which completes the mission and
    // swaps the box for the reward button.
    m.minLevel += count;
    ShowProgress(m);
    if (m.minLevel >= m.maxLevel) {
        m.isComplete = true;
        SetRewardUI();
    }
}

void Mission::UpdateUnlockMissionWithoutActive(int missionID) {
    for (Missions& m : missionDatas.missions) {
        if (m.missionId != missionID || m.isComplete) continue;
        m.isUnlock = true;
        // No reward is shown here. The completed but uncollected record waits until GetNextMission
        // reaches it, and the isComplete test above makes repeated reports harmless.
        m.isComplete = true;
    }
}

void Mission::UpdateUpgradeMissionWithoutActive(int missionID, int currentLevel) {
    for (Missions& m : missionDatas.missions) {
        if (m.missionId != missionID || m.isComplete) continue;
        m.minLevel = currentLevel;
        if (currentLevel >= m.maxLevel) m.isComplete = true;
    }
}

void Mission::UpdateOrderCompleteMissionWithoutActive(int missionID, int orderComplete) {
    for (Missions& m : missionDatas.missions) {
        if (m.missionId != missionID || m.isComplete) continue;
        // Deliveries add up: 4 of 5 plus 1 completes the mission, and later reports skip it.
        m.minLevel += orderComplete;
        if (m.minLevel >= m.maxLevel) m.isComplete = true;
    }
}

bool Mission::IsMissionComplete(int missionId) const {
    for (const Missions& m : missionDatas.missions)
        if (m.missionId == missionId && m.isComplete) return true;
    return false;
}

std::string Mission::GetMachineID(int missionID) const {
    for (const Missions& m : missionDatas.missions)
        if (m.missionId == missionID) return m.machineId;
    return {};
}

// --- HUD ---------------------------------------------------------------------------------------------

void Mission::SetMissionData() {
    if (!currentMission) return;
    const Missions& m = *currentMission;
    SetText(missionDetails, m.missionDetails);
    if (rewardImage) rewardImage->sprite = m.rewardSprite;
    switch (m.missionType) {
        case MissionType::UpgradeLevel:
        case MissionType::CompleteOrder:
            Show(fillImageObj, true);
            ShowProgress(m);
            break;
        case MissionType::UnlockMachine:
            // An unlock mission has no levels to measure, so its bar is hidden.
            Show(fillImageObj, false);
            break;
        case MissionType::HireWorker:
            break;
    }
}

void Mission::SetRewardUI() {
    if (currentMission) currentMission->isMissionActive = false;
    Show(missionObj, false);
    Show(rewardObj, true);
}

// Checks neither completion nor collection, so the caller must mark the mission collected to keep
// it from being paid twice. A reward type other than dimond is paid as money.
void Mission::PayReward(const Missions& mission) {
    GameplayView& wallet = manager_.Gameplay();
    if (mission.rewardType == RewardType::dimond)
        wallet.AddGem(mission.reward);
    else
        wallet.AddIncome(mission.reward);
    manager_.RequestSave();
}

void Mission::OnClickClaimReward() {
    if (!currentMission) return;
    ClickSound();
    HapticTouchManager::LightHapticTouch();
    GameData& data = manager_.Database().gameData;
    // Raised before the event is sent, so the reported number includes this claim.
    data.missionClaimCount += 1;
    AnalyticsEvents::SendDesignEvent("", AnalyticsEvents::mission, AnalyticsEvents::mission_claimed,
                                     std::to_string(data.missionClaimCount));
    Missions& m = *currentMission;
    // Set before PayReward requests a save, so a save written then holds the claim along with the
    // payment. GetNextMission below also relies on it; otherwise it would select the same mission
    // again.
    m.isCollected = true;
    Show(rewardObj, false);
    if (m.rewardType == RewardType::dimond)
        manager_.ShowParticle(ParticleTypes::DimondCollectEffect, particleHolder, gemIcon);
    else
        manager_.ShowParticle(ParticleTypes::CashCollectEffect, particleHolder, cashIcon);
    PayReward(m);
    GetNextMission();
}

void Mission::OnClickRedirect() {
    if (!currentMission || currentMission->machines == Machines::None) return;
    ClickSound();
    HapticTouchManager::MediumHapticTouch();
    const Machines kind = currentMission->machines;
    // Other kinds of machine get the click feedback but no camera move or tap.
    if (kind != Machines::Boobin && kind != Machines::Loom) return;
    Links().FocusCamera(kind == Machines::Boobin ? bobbinMachinePosition : loomMachinePosition);
    Links().TapMachine(kind);
}

void Mission::ShowMissionListButton() { Show(openButton, true); }

// --- list panel --------------------------------------------------------------------------------------

void Mission::OnClickOpen() {
    Pulse(openButton, [this] {
        ClickSound();
        HapticTouchManager::MediumHapticTouch();
        Show(missionListPanelObj, true);
        Init();
    });
}

void Mission::OnClickHide() {
    Pulse(closeButton, [this] {
        ClickSound();
        HapticTouchManager::MediumHapticTouch();
        Hide();
    });
}

void Mission::Init() {
    Links().StopHudButtonAnimation();
    MeasureReachedLevels();
    // All rows are hidden first, so those left without a mission stay hidden.
    for (auto& row : missionDetailHolders) row->Hide();
    listSetCount = 0;
    for (Missions& m : missionDatas.missions) {
        // listSetCount is both the number of rows filled and the index of the next one. With three
        // rows and five missions, the first collected, the rows show the second, third and fourth.
        if (listSetCount >= static_cast<int>(missionDetailHolders.size())) break;
        if (m.isCollected) continue;
        missionDetailHolders[static_cast<std::size_t>(listSetCount)]->SetData(m);
        ++listSetCount;
    }
}

void Mission::Hide() {
    Show(missionListPanelObj, false);
    Links().ResumeHudButtonAnimation();
}

// --- saving ------------------------------------------------------------------------------------------

std::optional<std::string> Mission::MissionListJson() const { return ToJson(missionDatas); }

void Mission::RestoreMissions(const std::string& json, bool hidden) {
    // Parsing and range checks work on a local list, so a parse that throws leaves the current
    // missions and pointers untouched.
    MissionData restored;
    if (json.empty())
        restored.missions = authoredMissions;
    else
        restored = FromJson<MissionData>(json);
    BringIntoRange(restored);
    // The rows and the current mission point into the list that is about to be replaced.
    for (auto& row : missionDetailHolders) row->Clear();
    currentMission = nullptr;
    missionDatas = std::move(restored);
    // The flag must be set before GetNextMission reads it. That call also corrects the widgets
    // shown here, for example hiding the box again when every mission is collected.
    UpdateMissionVisibility(hidden);
    GetNextMission();
}

IdleCurrency Mission::LargestReward(RewardType type) const {
    // Starting from zero means a reward type that no authored mission uses has a limit of zero.
    IdleCurrency largest(0, 0);
    for (const Missions& m : authoredMissions)
        if (m.rewardType == type && m.reward > largest) largest = m.reward;
    return largest;
}

void Mission::BringIntoRange(MissionData& restored) const {
    // A shorter saved list is accepted as it is. The empty check keeps a scene without authored
    // missions from cutting the saved list down to nothing.
    if (!authoredMissions.empty() && restored.missions.size() > authoredMissions.size()) {
        Log::Error("Saved game: gameMissionData holds {} missions, the game {}; the first {} are kept",
                   restored.missions.size(), authoredMissions.size(), authoredMissions.size());
        restored.missions.resize(authoredMissions.size());
    }
    const auto kind = [](const std::string& name, auto& value, int high) {
        int number = static_cast<int>(value);
        SavedGameLimits::ClampInt(name, number, 0, high);
        // value is a reference, so the reference is stripped to name the enumeration itself for
        // the cast back.
        value = static_cast<std::remove_reference_t<decltype(value)>>(number);
    };
    for (std::size_t i = 0; i < restored.missions.size(); ++i) {
        Missions& m = restored.missions[i];
        const std::string at = "gameMissionData.missions[" + std::to_string(i) + "].";
        SavedGameLimits::ClampInt(at + "minLevel", m.minLevel, 0, SavedGameLimits::kMaxLevel);
        SavedGameLimits::ClampInt(at + "maxLevel", m.maxLevel, 0, SavedGameLimits::kMaxLevel);
        // The upper bound is the last enumerator, so a saved 9 becomes 3. A kind added after
        // CompleteOrder needs this bound raised, or saved missions of that kind would be changed
        // on loading.
        kind(at + "missionType", m.missionType, static_cast<int>(MissionType::CompleteOrder));
        kind(at + "machineUpgradeType", m.machineUpgradeType, static_cast<int>(MachineUpgradeType::machine));
        kind(at + "machines", m.machines, static_cast<int>(Machines::StatisitcsArea));
        // Must come before the reward limit is looked up, since LargestReward would find no
        // authored mission for a type outside the enumeration and return zero.
        kind(at + "rewardType", m.rewardType, static_cast<int>(RewardType::dimond));
        // Without an authored list (a scene that has none) only the sign is known.
        const IdleCurrency top = authoredMissions.empty() ? IdleCurrency::Max : LargestReward(m.rewardType);
        // If the authored cash rewards are 100 and 500, a saved cash reward of 900 is brought down
        // to 500.
        SavedGameLimits::ClampAmount(at + "reward", m.reward, IdleCurrency(0, 0), top);
    }
}

// --- feedback ----------------------------------------------------------------------------------------

void Mission::ClickSound() {
    if (SoundController::Instance) SoundController::PlaySound(SoundController::Instance->ButtonClick);
}

void Mission::Pulse(Widget* target, std::function<void()> action) {
    // Without a target or the effects service the action runs directly, so the list panel still
    // opens and closes.
    if (target && EffectsUtil::Instance)
        EffectsUtil::Instance->ButtonClickEffect(*target, std::move(action));
    else if (action)
        action();
}

}  // namespace lw
