/*
 * Drives the prestige panel as plain state, changed by clicks, tweens and scheduled calls. A click
 * starts a short button pulse, and the visible change follows when the pulse ends. Opening also
 * fills the rows and decides whether confirming is allowed; confirming relies on that decision and
 * then runs the timed deletion and scene load. Callbacks capture this object or pointers to its
 * fields, so they must not outlive it.
 */
#include "economy/PrestigeManager.h"

#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "core/SceneLoader.h"
#include "currency/IdleCurrencyToShortString.h"
#include "economy/EconomyHooks.h"
#include "platform/base/Log.h"
#include "platform/base/Runtime.h"
#include "services/HapticTouchManager.h"
#include "services/SoundController.h"

namespace lw {
namespace {

std::string IncomeText(const PrestigeDetails& level) {
    return "Income x" + std::to_string(level.incomeMultiplier);
}

}  // namespace

PrestigeManager::PrestigeManager(GameManager& manager, const EconomyHooks& hooks)
    : manager_(manager), runtime_(manager.GetRuntime()), hooks_(hooks) {}

// Pending calls and tweens hold pointers into this object, so both are stopped here. The list must
// name each float that gets tweened; a new one has to be added, or its tween would write to freed
// memory.
PrestigeManager::~PrestigeManager() {
    runtime_.scheduler.CancelOwner(this);
    for (const float* target : {&prestigeButtonScale, &unlockButtonScale, &cancelButtonScale, &loadingFill})
        runtime_.tweens.Kill(target);
}

void PrestigeManager::ClickFeedback() {
    if (SoundController::Instance) SoundController::PlaySound(SoundController::Instance->ButtonClick);
    HapticTouchManager::MediumHapticTouch();
}

void PrestigeManager::Pulse(float& scale, std::function<void()> then) {
    // The tween keeps this address beyond the call, so the argument must be a member and not a
    // local variable.
    float* value = &scale;
    runtime_.tweens
        .To<float>(
            value, [value] { return *value; }, [value](float v) { *value = v; }, kButtonScale,
            kButtonPulseSeconds)
        .OnComplete([value, then = std::move(then)] {
            *value = 1.0f;
            ClickFeedback();
            if (then) then();
        });
}

void PrestigeManager::OnClickPrestige() {
    Pulse(prestigeButtonScale, [this] { prestigePanelShown = true; });
    // Runs at once, not after the pulse, so the rows are ready when the panel appears.
    FillPanel();
}

void PrestigeManager::FillPanel() {
    const PrestigeData& prestige = manager_.Database().prestigeData;
    const int index = prestige.index;
    currentLevelText = std::to_string(index);
    nextLevelText = std::to_string(index + 1);

    // Rows are made afresh at every opening, so opening the panel twice shows each level once.
    passedPrestigeRows.clear();
    // Cleared first because at the last level no row matches index + 1, and the next-level block
    // then has to stay hidden.
    nextPrestigeDataShown = false;
    const IdleCurrencyToShortString shortForm;
    for (int i = 0; i < static_cast<int>(prestige.prestigeDetails.size()); ++i) {
        const PrestigeDetails& level = prestige.prestigeDetails[static_cast<std::size_t>(i)];
        if (i == index) {
            currentPrestigeData = {level.millName, IncomeText(level)};
        } else if (i < index) {
            // Inserting at the front reverses the order: at index 3 the levels 0, 1 and 2 end up
            // as 2, 1, 0.
            passedPrestigeRows.insert(passedPrestigeRows.begin(), {level.millName, IncomeText(level)});
        } else if (i == index + 1) {
            nextPrestigeData = {level.millName, IncomeText(level),
                                shortForm.ToReadbleString(manager_.GetPrestigeUpdateValue())};
            nextPrestigeDataShown = true;
        } else {
            break;
        }
    }

    const float position = hooks_.PrestigePanel().ScrollToChild(kScrollChildIndex);
    Log::Info("AnchorPosition - {}", position);

    // Decided when the panel is filled. Money exactly equal to the price is enough.
    unlockButtonInteractable =
        manager_.CanPrestige() && manager_.Gameplay().income() >= manager_.GetPrestigeUpdateValue();
}

void PrestigeManager::OnClickUnlockPrestige() {
    if (confirming_ || !unlockButtonInteractable) return;
    // Set before anything is started, so a second click during the sequence cannot queue another
    // deletion and reload.
    confirming_ = true;
    EnableNotificationIcon(false);
    loadingScreenShown = true;
    runtime_.tweens
        .To<float>(
            &loadingFill, [this] { return loadingFill; }, [this](float v) { loadingFill = v; }, 1.0f,
            kLoadingSeconds)
        .SetEase(Ease::Linear);
    // Both delays count from the end of the 0.1 s pulse: the deletion comes about 1.1 s after the
    // click and the scene load about 3.1 s after it, just past the 3 s loading fill. The deletion
    // must stay the earlier one, so that the scene starts from the prestige's data.
    Pulse(unlockButtonScale, [this] {
        Scheduler& scheduler = runtime_.scheduler;
        scheduler.After(this, kDeleteDelaySeconds, [this] {
            Log::Info("Delete Game Data");
            manager_.Database().DeleteGameDataForSetPrestige();
        });
        scheduler.After(this, kReloadDelaySeconds, [this] {
            if (!manager_.sceneLoader) {
                Log::Error("Prestige: the game manager has no scene loader to start the next game");
                return;
            }
            manager_.sceneLoader->LoadSceneAsync(kGameSceneIndex);
        });
    });
}

void PrestigeManager::OnClickCancelPrestige() {
    Pulse(cancelButtonScale, [this] { prestigePanelShown = false; });
}

void PrestigeManager::OpenPrestigeRewardScreen() {
    const PrestigeDetails* level = manager_.Database().prestigeData.Current();
    // Without a current level the text shows a reward of zero.
    const IdleCurrency reward = level ? level->prestigeRewardedIncome : IdleCurrency(0, 0);
    rewardText = "+" + IdleCurrencyToShortString().ToReadbleString(reward);
    rewardPanelShown = true;
}

void PrestigeManager::OnClickCollectReward() {
    const PrestigeDetails* level = manager_.Database().prestigeData.Current();
    // The money is added before the save is requested, so that the save can include it. Without a
    // current level nothing is added, but the panel still closes.
    if (level) manager_.Gameplay().AddIncome(level->prestigeRewardedIncome);
    rewardPanelShown = false;
    manager_.RequestSave();
}

}  // namespace lw
