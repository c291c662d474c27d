#include "screens/WelcomeBackView.h"

#include "ads/AdsManager.h"
#include "core/FactoryIncome.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "core/SaveScheduler.h"
#include "platform/base/Log.h"
#include "platform/store/DataManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetSetters.h"
#include "services/EffectsUtil.h"
#include "services/SoundController.h"

namespace lw {
namespace {

using ui::SetText;
using ui::Show;

// The click sound and the button effect, then `action` (dropped when the view is gone by then).
void Press(const Widget& owner, Button* button, std::function<void()> action) {
    if (SoundController::Instance) SoundController::PlaySound(SoundController::Instance->ButtonClick);
    // The effect may finish after the view is destroyed, so the token is checked before the action
    // touches it. With no button or no effects service the action runs at once.
    auto life = owner.LifeToken();
    auto then = [life, action = std::move(action)] {
        if (!life.expired()) action();
    };
    if (button && EffectsUtil::Instance)
        EffectsUtil::Instance->ButtonClickEffect(*button, then);
    else
        then();
}

}  // namespace

WelcomeBackView::WelcomeBackView(std::string widgetName, GameManager& manager)
    : Widget(std::move(widgetName)), manager_(manager) {
    SetActive(false);
    raycastTarget = false;
}

void WelcomeBackView::BindButtons() {
    // Clearing first leaves one set of subscriptions however often this is called.
    clicks_.clear();
    if (okButton)
        clicks_.push_back(
            okButton->onClick.Subscribe([this] { Press(*this, okButton, [this] { OnClickOk(); }); }));
    if (doubleButton)
        clicks_.push_back(doubleButton->onClick.Subscribe(
            [this] { Press(*this, doubleButton, [this] { OnClickDouble(); }); }));
}

void WelcomeBackView::Capture() { savedUtc_ = OfflineEarnings::SavedUtc(manager_.Data()); }

bool WelcomeBackView::IsShown() const { return panel && panel->IsActiveInHierarchy(); }

bool WelcomeBackView::TutorialRunning() const {
    return manager_.Database().tutorialProgress.IsMainTutorialRunning();
}

void WelcomeBackView::Decide() {
    decided_ = true;
    DataManager& data = manager_.Data();
    if (manager_.Database().LoadedNewGame()) {
        // A pay left over belongs to the works that are gone.
        OfflineEarnings::DeletePending(data);
        return;
    }
    const std::optional<OfflineEarnings> stored = OfflineEarnings::StoredPending(data);
    const OfflineEarnings measured =
        OfflineEarnings::Measure(savedUtc_, data.Now(), FactoryIncomePerSecond(manager_.Database().gameData));
    const OfflineEarnings earnings = stored ? stored->Plus(measured) : measured;
    if (!earnings.Earned()) {
        OfflineEarnings::DeletePending(data);
        return;
    }
    if (stored) Log::Info("A welcome-back pay of " + stored->amount.ToString() + " was still to be credited");
    Log::Info("Away for " + OfflineEarnings::AwayText(earnings.awaySeconds) + ": the works earned " +
              earnings.amount.ToString());
    pending_ = earnings;
    // Written before any save can store the new time of the last save, so that it lands in the
    // same commit.
    OfflineEarnings::StorePending(data, earnings);
}

void WelcomeBackView::ShowPopup() {
    // Needs pending_ to hold a value; Update checks that before calling.
    const OfflineEarnings& e = *pending_;
    SetText(awayText, "You were away for " + OfflineEarnings::AwayText(e.awaySeconds) + ".");
    SetText(amountText, "+" + e.amount.ToString());
    SetText(noteText, e.Capped() ? "Your works keep producing for up to 2 hours while you are away."
                                 : "Your works kept producing while you were away.");
    if (panel) panel->BringToFront();
    Show(panel, true);
}

void WelcomeBackView::Update() {
    if (credited_) return;
    if (!decided_) {
        if (!manager_.HasLoaded()) return;
        Decide();
    }
    if (!pending_ || IsShown() || TutorialRunning() || !startUpDone || !startUpDone()) return;
    ShowPopup();
}

void WelcomeBackView::Credit(int times) {
    if (credited_ || !pending_) return;
    credited_ = true;
    manager_.Gameplay().AddIncome(pending_->amount * times);
    OfflineEarnings::DeletePending(manager_.Data());
    Show(panel, false);
    // The money and the pay's deletion in one commit: a crash before it credits the pay again at
    // the next start, a crash after it never does.
    manager_.SaveData();
}

void WelcomeBackView::OnClickOk() { Credit(1); }

void WelcomeBackView::OnClickDouble() {
    if (credited_ || !AdsManager::instance) return;
    auto life = LifeToken();
    // The pop-up stays open until the reward arrives. If OK has paid by then, Credit(2) does
    // nothing.
    AdsManager::instance->ShowRewardAd([this, life] {
        if (!life.expired()) Credit(2);
    });
}

void WelcomeBackView::OnApplicationPause(bool paused) {
    if (paused) OnApplicationQuit();
}

void WelcomeBackView::OnApplicationQuit() {
    if (!decided_ && manager_.HasLoaded()) Decide();
    if (credited_ || !pending_) return;
    Credit(1);  // saves again: the game manager may have saved before this credit
}

}  // namespace lw
