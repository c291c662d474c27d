/*
 * Wires the gameplay HUD's buttons to their actions and shares one pop-up between the placeholder
 * notices and the exit question. Bind connects the buttons that are set; three of them end in the
 * common ComingSoon path, while settings and share pass the click to their own controls. The exit
 * flag lives here but the pop-up holds its address, so both sides work on the same value.
 */
#include "screens/GameplayViewButtons.h"

#include "platform/base/Log.h"
#include "platform/ui/Button.h"
#include "screens/PopupView.h"
#include "services/EffectsUtil.h"
#include "services/SettingView.h"
#include "services/SocialSharing.h"
#include "services/SoundController.h"

namespace lw {

GameplayViewButtons::GameplayViewButtons(PopupView& popup) : popup_(popup) {
    // The pop-up keeps a pointer into this object, so this object must outlast any use the pop-up
    // makes of the flag.
    popup_.exitFromGame = &exitFromGame;
}

void GameplayViewButtons::Bind() {
    // Dropping the old subscriptions first lets Bind run again without one click firing a handler
    // twice.
    subscriptions_.clear();
    auto bind = [this](Button* b, void (GameplayViewButtons::*handler)()) {
        if (b) subscriptions_.push_back(b->onClick.Subscribe([this, handler] { (this->*handler)(); }));
    };
    bind(upgradeButton, &GameplayViewButtons::OnUpgradeButtonClicked);
    bind(evolutionButton, &GameplayViewButtons::OnEvolutionButtonClicked);
    bind(missionButton, &GameplayViewButtons::OnMissionButtonClicked);
    bind(settingsButton, &GameplayViewButtons::OnSettingsButtonClicked);
    bind(shareButton, &GameplayViewButtons::OnShareButtonClicked);
    // The store and gems buttons have no action.
}

void GameplayViewButtons::ComingSoon(Button* button, const char* logLine) {
    if (SoundController::Instance) SoundController::PlaySound(SoundController::Instance->ButtonClick);
    // The effect goes to the first child, so a button without children skips it but still logs and
    // shows the notice.
    if (button && button->ChildCount() > 0 && EffectsUtil::Instance)
        EffectsUtil::Instance->ButtonClickEffect(*button->Child(0), {});
    Log::Info(logLine);
    popup_.DisplayPopup("", PopupView::kComingSoon, true);
}

void GameplayViewButtons::OnUpgradeButtonClicked() { ComingSoon(upgradeButton, "Upgradde Button clicked"); }
void GameplayViewButtons::OnEvolutionButtonClicked() {
    ComingSoon(evolutionButton, "Evolution Button clicked");
}
void GameplayViewButtons::OnMissionButtonClicked() { ComingSoon(missionButton, "Mission Button clicked"); }

void GameplayViewButtons::OnSettingsButtonClicked() {
    if (settingView && settingsButton) settingView->OpenFromHud(*settingsButton);
}

void GameplayViewButtons::OnShareButtonClicked() {
    if (socialSharing) socialSharing->Share();
}

void GameplayViewButtons::ShowExitPopup() {
    popup_.DisplayPopup("", kExitQuestion, false);
    // Raised after the display call, so nothing the pop-up writes to the flag while opening can
    // undo it.
    exitFromGame = true;
}

}  // namespace lw
