#pragma once
#include <vector>

#include "platform/base/Event.h"

namespace lw {

class Button;
class PopupView;
class SettingView;
class SocialSharing;

// The gameplay screen's own HUD buttons. Upgrade, evolution and mission each play the click sound
// and the button effect on the button's first child, log their line and show "Coming soon" with
// the OK button; settings opens the settings screen (its own press animation); share runs the
// sharing control; store and gems do nothing. ShowExitPopup() is the exit question (Yes quits),
// for a scene control to be bound to; no game step calls it.
//
// `exitFromGame` marks that the pop-up on screen is the exit question; it belongs to the gameplay
// screen and lives here with the screen's buttons. Owned by the scene; the buttons belong to the
// gameplay screen's widget tree, the other references are not owned.
class GameplayViewButtons {
public:
    static constexpr const char* kExitQuestion = "Do you really want to exit the game?";
    bool exitFromGame = false;

    // Gives the pop-up this screen's exit flag to read and clear.
    explicit GameplayViewButtons(PopupView& popup);
    GameplayViewButtons(const GameplayViewButtons&) = delete;
    GameplayViewButtons& operator=(const GameplayViewButtons&) = delete;

    Button* upgradeButton = nullptr;
    Button* evolutionButton = nullptr;
    Button* missionButton = nullptr;
    Button* settingsButton = nullptr;
    Button* shareButton = nullptr;
    Button* storeButton = nullptr;
    Button* gemsButton = nullptr;
    SettingView* settingView = nullptr;
    SocialSharing* socialSharing = nullptr;

    // Subscribes the buttons that are set.
    void Bind();

    void OnUpgradeButtonClicked();
    void OnEvolutionButtonClicked();
    void OnMissionButtonClicked();
    void OnSettingsButtonClicked();
    void OnShareButtonClicked();
    void ShowExitPopup();

private:
    void ComingSoon(Button* button, const char* logLine);

    PopupView& popup_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace lw
