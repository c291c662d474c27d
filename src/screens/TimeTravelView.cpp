#include "screens/TimeTravelView.h"

#include <utility>

#include "ads/AdsManager.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "currency/CurrencyConvertor.h"
#include "economy/FreeTimeTravelClock.h"
#include "economy/TimeTravelData.h"
#include "platform/base/Log.h"
#include "platform/base/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetSetters.h"
#include "screens/PopupView.h"
#include "screens/TimeTravelScreens.h"
#include "screens/TimeTraveledView.h"
#include "services/EffectsUtil.h"
#include "services/SoundController.h"

namespace lw {
namespace {

using ui::SetText;

void Click() {
    if (SoundController::Instance) SoundController::PlaySound(SoundController::Instance->ButtonClick);
}

// Runs `then` after the button effect, or at once when the button or the effects service is
// absent, so callers put their whole action into it.
void Effect(Button* button, std::function<void()> then) {
    if (button && EffectsUtil::Instance)
        EffectsUtil::Instance->ButtonClickEffect(*button, std::move(then));
    else
        then();
}

void Show(Button* b, bool on) {
    if (b && b->IsActiveSelf() != on) b->SetActive(on);
}

}  // namespace

TimeTravelView::TimeTravelView(std::string widgetName, GameManager& manager)
    : BaseScreen(std::move(widgetName)), manager_(manager), runtime_(manager.GetRuntime()) {}

// The pending destroy timer captures this screen, so it must not outlive it.
TimeTravelView::~TimeTravelView() { runtime_.scheduler.CancelOwner(this); }

std::string TimeTravelView::SecondsText(int seconds) {
    return "+" + CurrencyConvertor::ToCurrencyFormat(seconds) + " SECS";
}

std::string TimeTravelView::AmountText(const IdleCurrency& amount) { return "Get " + amount.ToString(); }

void TimeTravelView::InitScreen() {
    Display();
    Bind();
    const TimeTravelData& d = Constants::TIME_TRAVEL_DATA;
    const IdleCurrency rate = manager_.Gameplay().EarningPerSecond();
    const int freeSeconds = static_cast<int>(d.TIME_TRAVEL_VALUE_FOR_FREE);
    FillTexts(timeTravelStoreUI.videoButton, freeSeconds, rate);
    FillTexts(freeButtonView, freeSeconds, rate);
    for (std::size_t i = 0; i < timeTravelStoreUI.buttonInfos.size(); ++i) {
        ButtonInfo& info = timeTravelStoreUI.buttonInfos[i];
        FillTexts(info, d.TIME_TRAVEL_VALUE[i], rate);
        SetText(info.priceText, std::to_string(d.TIME_TRAVEL_DIAMOND_PRICE[i]));
    }
    SetText(rateText, "Your works earn " + rate.ToString() + " a second");
    CheckFreePowerAvailable();
}

void TimeTravelView::FillTexts(ButtonInfo& info, int seconds, const IdleCurrency& rate) {
    SetText(info.secondsText, SecondsText(seconds));
    // At a rate of 30 a second, an offer of 1000 seconds shows the short form of 30000.
    SetText(info.amountText, AmountText(rate * seconds));
}

void TimeTravelView::Bind() {
    // Dropping the old subscriptions first keeps a second InitScreen from making each click act
    // twice.
    subscriptions_.clear();
    auto bind = [this](Button* b, std::function<void()> fn) {
        if (b) subscriptions_.push_back(b->onClick.Subscribe(std::move(fn)));
    };
    bind(closeButton, [this] { ClosedPopup(); });
    bind(timeTravelStoreUI.videoButton.button, [this] { OnVidoeFreeTimeTravelButtonClicked(); });
    bind(freeButtonView.button, [this] { OnTutorialFreeTimeTravelButtonClicked(); });
    for (int i = 0; i < static_cast<int>(timeTravelStoreUI.buttonInfos.size()); ++i)
        bind(timeTravelStoreUI.buttonInfos[static_cast<std::size_t>(i)].button,
             [this, i] { OnTimeTravelButtonClicked(i); });
}

void TimeTravelView::CheckFreePowerAvailable() {
    const bool free = FreeTimeTravelClock::IsAvailable(manager_.Data());
    Show(freeButtonView.button, free);
    Show(timeTravelStoreUI.videoButton.button, !free);
}

void TimeTravelView::OnTimeTravelButtonClicked(int i) {
    Click();
    // A running travel is refused before any gems are taken, since TimeTravel would ignore the
    // request and the price would be lost.
    if (travelling_ || i < 0 || i >= static_cast<int>(timeTravelStoreUI.buttonInfos.size())) return;
    const TimeTravelData& d = Constants::TIME_TRAVEL_DATA;
    const auto option = static_cast<std::size_t>(i);
    const IdleCurrency price(d.TIME_TRAVEL_DIAMOND_PRICE[option]);
    GameplayView& hud = manager_.Gameplay();
    // Having exactly the price is enough: 50 gems buy an option costing 50 and leave 0, while 49
    // buy nothing.
    if (hud.gem() < price) return;
    hud.AddGem(-price);
    TimeTravel(static_cast<float>(d.TIME_TRAVEL_VALUE[option]));
}

void TimeTravelView::OnTutorialFreeTimeTravelButtonClicked() {
    Click();
    if (travelling_) return;
    Effect(freeButtonView.button, [this] {
        // Tested again because the effect delays this callback; an earlier tap or another offer
        // may have travelled in the meantime.
        if (travelling_ || !FreeTimeTravelClock::IsAvailable(manager_.Data())) return;
        TimeTravel(Constants::TIME_TRAVEL_DATA.TIME_TRAVEL_VALUE_FOR_FREE);
        // TimeTravel has already released the screen, but its destruction is delayed, so the
        // members used from here on are still valid.
        Show(freeButtonView.button, false);
        Show(timeTravelStoreUI.videoButton.button, true);
        FreeTimeTravelClock::Use(manager_.Data());
        manager_.RequestSave();
    });
}

void TimeTravelView::OnVidoeFreeTimeTravelButtonClicked() {
    Click();
    if (travelling_) return;
    Effect(timeTravelStoreUI.videoButton.button, [this] {
        Log::Info("Video Time Travel");
        // The reward may arrive after this screen is destroyed, so the callback holds the owner
        // and not `this`.
        TimeTravelScreens* owner = screens;
        const bool shown = AdsManager::instance && AdsManager::instance->ShowRewardAd([owner] {
            if (owner) owner->OnVideoReward();
        });
        if (!shown && screens && screens->popupView) screens->popupView->ShowAdNotAvailable();
    });
}

void TimeTravelView::ClosedPopup() {
    Click();
    Effect(closeButton, [this] { ReleaseResources(); });
}

bool TimeTravelView::OnBack() {
    // A released screen is only waiting to be destroyed, so it doesn't take the back key or play
    // the click again.
    if (released_) return false;
    ClosedPopup();
    return true;
}

void TimeTravelView::TimeTravel(float seconds) {
    if (travelling_) return;
    travelling_ = true;
    const IdleCurrency amount = manager_.Gameplay().EarningPerSecond() * seconds;
    TimeTravelScreens* owner = screens;
    ReleaseResources();
    TimeTraveledView* popup = owner ? owner->OpenResult() : nullptr;
    if (!popup) {
        Log::Error("Time travel: no result pop-up; the amount is credited at once");
        manager_.Gameplay().AddIncome(amount);
        manager_.RequestSave();
        return;
    }
    popup->amount = amount;
    GameManager& manager = manager_;
    popup->onPopupClosed = [&manager, amount, popup] {
        manager.Gameplay().AddIncome(amount);
        manager.RequestSave();  // a claim: saved in full soon
        popup->Release();
    };
    popup->Start(amount.ToString(), GameManager::TimeDisplayText(seconds));
}

void TimeTravelView::ReleaseResources() {
    // A close and a travel can both get here, as when a travel starts during the close button's
    // effect; the second call must not schedule another destruction.
    if (released_) return;
    released_ = true;
    SetActive(false);
    subscriptions_.clear();
    if (screens) {
        if (screens->timeTravelParent) screens->timeTravelParent->SetActive(false);
        // Cleared now and not at destruction, so the HUD button can open a new screen while this
        // one waits. The comparison protects a pointer that already belongs to another screen.
        if (screens->timeTravelScript == this) screens->timeTravelScript = nullptr;
    }
    runtime_.scheduler.After(this, kDestroyDelay, [this] { Destroy(); });
}

}  // namespace lw
