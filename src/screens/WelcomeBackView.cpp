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
    if (manager_.Database().LoadedNewGame()) return;
    const OfflineEarnings earnings = OfflineEarnings::Measure(
        savedUtc_, manager_.Data().Now(), FactoryIncomePerSecond(manager_.Database().gameData));
    if (!earnings.Earned()) return;
    Log::Info("Away for " + OfflineEarnings::AwayText(earnings.awaySeconds) + ": the works earned " +
              earnings.amount.ToString());
    pending_ = earnings;
}

void WelcomeBackView::ShowPopup() {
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
        if (!startUpDone || !startUpDone()) return;
        Decide();
    }
    if (!pending_ || IsShown() || TutorialRunning()) return;
    ShowPopup();
}

void WelcomeBackView::Credit(int times) {
    if (credited_ || !pending_) return;
    credited_ = true;
    manager_.Gameplay().AddIncome(pending_->amount * times);
    Show(panel, false);
    if (manager_.saves) manager_.saves->RequestSave();
}

void WelcomeBackView::OnClickOk() { Credit(1); }

void WelcomeBackView::OnClickDouble() {
    if (credited_ || !AdsManager::instance) return;
    auto life = LifeToken();
    AdsManager::instance->ShowRewardAd([this, life] {
        if (!life.expired()) Credit(2);
    });
}

void WelcomeBackView::OnApplicationPause(bool paused) {
    if (paused) OnApplicationQuit();
}

void WelcomeBackView::OnApplicationQuit() {
    if (credited_ || !pending_) return;
    Credit(1);
    manager_.SaveData();  // the game manager saved before this credit
}

}  // namespace lw
