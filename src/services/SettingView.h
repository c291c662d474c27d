#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/ui/BaseScreen.h"

namespace lw {

class Button;
class DataManager;
class Image;
struct Runtime;

// The settings screen: sound effects, music and haptics switched on and off and remembered in the
// preference store under "Sound", "Music" and "Haptic" (0 on, 1 off; a missing key reads 0; any
// other stored value leaves its toggle and service untouched).
//
// A toggle press logs "Sound: ", "Music: " or "HAPTIC: " with the stored value, plays the click
// sound and a medium haptic tap, flips 0 and 1 in the store and applies the setting. Applying shows
// the on or off sprite on the toggle's background, switches the service (effects muted, music
// muted, SoundController; HapticTouchManager::isHpaticEnable), then plays a medium tap (after the
// haptic flag changed) and pulses the toggle. The three settings are applied 0.1 s after the screen
// is made and whenever it is shown.
//
// Close button or back key: click sound, button effect, then the screen hides. Owned by the UI tree;
// the widgets are its children, set by the scene builder, which then calls BindToggles().
class SettingView : public BaseScreen {
public:
    static constexpr float kApplyDelay = 0.1f;
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseTime = 0.1f;
    static constexpr const char* kPrivacyText =
        "Loomworks keeps everything on this device: your works, your progress and your settings in "
        "the game's data folder, and a log of game events in a file beside them.\n\n"
        "Nothing is sent anywhere: the game has no account, no ads that follow you, and it never goes "
        "online.\n\n"
        "Reset game, below these settings, deletes all of it.";
    static constexpr const char* kResetQuestion =
        "Start over?\n\nThis deletes your works, your progress, your puzzle levels and your "
        "settings on this device. It cannot be undone.";

    enum class Setting { Sound, Music, Haptic };

    // One toggle: its button, the background image that shows the state, and the two sprites. The
    // colours tint the background with the sprite, so the state reads without sprite art too.
    struct Toggle {
        Button* button = nullptr;
        Image* background = nullptr;
        std::string onSprite = "toggle_on";
        std::string offSprite = "toggle_off";
        Color onColor{0.35f, 0.78f, 0.38f, 1.0f};
        Color offColor{0.55f, 0.57f, 0.6f, 1.0f};
    };

    SettingView(std::string widgetName, DataManager& data, Runtime& runtime);
    ~SettingView() override;

    Button* closeButton = nullptr;
    Button* privacyButton = nullptr;
    // The game's own privacy text, over the settings (its OK button closes it).
    Widget* privacyPanel = nullptr;
    Button* privacyOkButton = nullptr;
    // Starting over: the button opens a confirmation; only its confirm button deletes every saved
    // key of the game (onResetGame) and starts a new game.
    Button* resetButton = nullptr;
    Widget* resetConfirmPanel = nullptr;
    Button* resetConfirmButton = nullptr;
    Button* resetCancelButton = nullptr;
    std::function<void()> onResetGame;
    Toggle sound;
    Toggle music;
    Toggle haptic;
    // The tutorial's HUD button animation: stopped while the screen shows; on hiding the tutorial
    // checks for a pending step and resumes it (absent: nothing).
    std::function<void()> stopTutorialButtonAnimation;
    std::function<void()> resumeTutorialAfterSettings;

    void BindToggles();

    // The HUD settings button: it grows to 1.1 over 0.1 s, then returns to 1, the click sound and a
    // medium tap play and the screen is shown.
    void OpenFromHud(Widget& hudButton);

    void OnToggle(Setting which);
    void OnCloseButton();
    // Shows the privacy text (kPrivacyText) over the settings; OK hides it.
    void OnPrivacyButton();
    void OnResetButton();
    void OnResetConfirmed();
    void HideSubPanels();
    void ApplySetting(Setting which);
    void ApplyAll();

    static const char* Key(Setting which);

    void PrepareIn(const ScreenData& data) override;
    void PrepareOut() override;
    bool OnBack() override;

private:
    Toggle& ToggleOf(Setting which);
    void SwitchService(Setting which, bool on);
    void Pulse(Widget& target);

    DataManager& data_;
    Runtime& runtime_;
    std::vector<Subscription> toggleSubscriptions_;
    Subscription closeSubscription_;
    Subscription privacySubscription_;
    std::vector<Subscription> panelSubscriptions_;
};

}  // namespace lw
