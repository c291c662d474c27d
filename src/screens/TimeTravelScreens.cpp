/*
 * Opens the time-travel screen and its result pop-up from templates and keeps a pointer to each
 * one that is open. A HUD click passes through the button effect to the opening of the screen; the
 * screen later calls back here for its result pop-up. Rewarded videos also report here, and the
 * reward is passed on to whichever screen is open then.
 */
#include "screens/TimeTravelScreens.h"

#include <utility>

#include "core/GameManager.h"
#include "economy/TimeTravelData.h"
#include "platform/base/Log.h"
#include "platform/ui/Button.h"
#include "screens/TimeTravelView.h"
#include "screens/TimeTraveledView.h"
#include "services/EffectsUtil.h"
#include "services/SoundController.h"

namespace lw {

TimeTravelScreens::TimeTravelScreens(std::string widgetName, GameManager& manager)
    : Widget(std::move(widgetName)), manager_(manager) {
    raycastTarget = false;
    sizeDelta = {0.0f, 0.0f};
    SetActive(false);
}

void TimeTravelScreens::Bind() {
    if (timeTravelButton)
        subscriptions_.push_back(
            timeTravelButton->onClick.Subscribe([this] { OnTimeTravelButtonClicked(); }));
}

void TimeTravelScreens::OnTimeTravelButtonClicked() {
    if (SoundController::Instance) SoundController::PlaySound(SoundController::Instance->ButtonClick);
    if (timeTravelButton && EffectsUtil::Instance)
        EffectsUtil::Instance->ButtonClickEffect(*timeTravelButton, [this] { OpenTimeTravel(); });
    else
        OpenTimeTravel();
}

void TimeTravelScreens::OpenTimeTravel() {
    // Tested here and not at the click, because the button effect delays this call and a second
    // press may arrive meanwhile.
    if (timeTravelScript || timeTravelledScript) return;
    Log::Info("Time Travel Button clicked");
    if (timeTravelParent) {
        timeTravelParent->SetActive(true);
        timeTravelParent->BringToFront();
    }
    auto* view =
        dynamic_cast<TimeTravelView*>(manager_.LoadResourcePrefab(kTimeTravelPrefab, timeTravelParent));
    if (!view) return;
    // Both links are set before InitScreen, so the screen can already reach its owner and be found
    // through it.
    view->screens = this;
    timeTravelScript = view;
    view->InitScreen();
}

TimeTraveledView* TimeTravelScreens::OpenResult() {
    if (timeTravelledParent) {
        timeTravelledParent->SetActive(true);
        timeTravelledParent->BringToFront();
    }
    auto* popup = dynamic_cast<TimeTraveledView*>(
        manager_.LoadResourcePrefab(kTimeTravelledPrefab, timeTravelledParent));
    if (!popup) return nullptr;
    popup->screens = this;
    timeTravelledScript = popup;
    popup->Init();
    return popup;
}

void TimeTravelScreens::OnVideoReward() {
    if (!timeTravelScript) {
        Log::Info("Time travel video reward ignored: the screen is closed");
        return;
    }
    // Travelling releases the screen, which clears timeTravelScript, so a repeated reward ends in
    // the branch above.
    timeTravelScript->TimeTravel(Constants::TIME_TRAVEL_DATA.TIME_TRAVEL_VALUE_FOR_FREE);
}

}  // namespace lw
