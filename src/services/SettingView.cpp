/*
 * Runs the settings screen on top of the integers in the preference store. Construction schedules
 * one pass over the three settings, PrepareIn wires the buttons and repeats the pass on each show,
 * and PrepareOut lets the close button go. A toggle press writes the store first and then calls
 * ApplySetting, which reads it back, so sprite, service and store stay in step. BindToggles must
 * run after the toggle buttons are set, because it skips null ones.
 */
#include "services/SettingView.h"

#include "platform/base/Log.h"
#include "platform/base/Runtime.h"
#include "platform/store/DataManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/WidgetTweens.h"
#include "services/EffectsUtil.h"
#include "services/HapticTouchManager.h"
#include "services/SoundController.h"

namespace lw {

namespace {

void ClickSound() {
    if (SoundController::Instance) SoundController::PlaySound(SoundController::Instance->ButtonClick);
}

}  // namespace

SettingView::SettingView(std::string widgetName, DataManager& data, Runtime& runtime)
    : BaseScreen(std::move(widgetName)), data_(data), runtime_(runtime) {
    SetActive(false);
    // The pass waits for a timer because the toggles' widgets are still null here; the scene
    // builder sets them after construction. Registering it under `this` lets the destructor cancel
    // it.
    runtime_.scheduler.After(this, kApplyDelay, [this] { ApplyAll(); });
}

SettingView::~SettingView() {
    // The timer's lambda captures `this`, so it must not outlive the screen.
    runtime_.scheduler.CancelOwner(this);
    runtime_.tweens.Kill(this);
}

const char* SettingView::Key(Setting which) {
    switch (which) {
        case Setting::Sound:
            return "Sound";
        case Setting::Music:
            return "Music";
        case Setting::Haptic:
            return "Haptic";
    }
    return "";
}

SettingView::Toggle& SettingView::ToggleOf(Setting which) {
    switch (which) {
        case Setting::Sound:
            return sound;
        case Setting::Music:
            return music;
        case Setting::Haptic:
            return haptic;
    }
    return sound;
}

void SettingView::BindToggles() {
    // Dropping the old subscriptions first keeps a second call from running OnToggle twice per
    // press, which would flip the value and flip it back.
    toggleSubscriptions_.clear();
    for (Setting s : {Setting::Sound, Setting::Music, Setting::Haptic}) {
        if (Button* b = ToggleOf(s).button)
            toggleSubscriptions_.push_back(b->onClick.Subscribe([this, s] { OnToggle(s); }));
    }
}

void SettingView::OpenFromHud(Widget& hudButton) {
    Widget* button = &hudButton;
    // The HUD button may be destroyed before the tween ends; the token is then expired and the
    // scale is left alone.
    auto life = hudButton.LifeToken();
    DOScale(runtime_.tweens, button, kPulseScale, kPulseTime).OnComplete([this, button, life] {
        if (!life.expired()) button->SetScale(1.0f);
        ClickSound();
        HapticTouchManager::MediumHapticTouch();
        Display();
    });
}

void SettingView::PrepareIn(const ScreenData&) {
    closeSubscription_ =
        closeButton ? closeButton->onClick.Subscribe([this] { OnCloseButton(); }) : Subscription{};
    privacySubscription_ =
        privacyButton ? privacyButton->onClick.Subscribe([this] { OnPrivacyButton(); }) : Subscription{};
    HideSubPanels();
    // PrepareIn runs each time the screen is shown, so earlier bindings are replaced, not added
    // to.
    panelSubscriptions_.clear();
    auto bind = [this](Button* b, void (SettingView::*action)()) {
        if (b) panelSubscriptions_.push_back(b->onClick.Subscribe([this, action] { (this->*action)(); }));
    };
    bind(privacyOkButton, &SettingView::HideSubPanels);
    bind(resetButton, &SettingView::OnResetButton);
    bind(resetConfirmButton, &SettingView::OnResetConfirmed);
    bind(resetCancelButton, &SettingView::HideSubPanels);
    ApplyAll();
    if (stopTutorialButtonAnimation) stopTutorialButtonAnimation();
}

void SettingView::PrepareOut() {
    closeSubscription_.Reset();
    if (resumeTutorialAfterSettings) resumeTutorialAfterSettings();
}

void SettingView::OnCloseButton() {
    if (!IsScreenActive()) return;
    ClickSound();
    auto life = LifeToken();
    // The button effect may call this later, so the token is checked before IsScreenActive touches
    // the screen, and a second press cannot hide it twice.
    auto hide = [this, life] {
        if (!life.expired() && IsScreenActive()) Hide();
    };
    if (closeButton && EffectsUtil::Instance)
        EffectsUtil::Instance->ButtonClickEffect(*closeButton, hide);
    else
        hide();
}

bool SettingView::OnBack() {
    if (!IsScreenActive()) return false;
    // The back key closes the privacy text or the reset question first.
    for (Widget* w : {privacyPanel, resetConfirmPanel})
        if (w && w->IsActiveSelf()) {
            HideSubPanels();
            return true;
        }
    // With no panel open, back takes the same path as the close button, and true tells the caller
    // the key was used.
    OnCloseButton();
    return true;
}

void SettingView::OnPrivacyButton() {
    ClickSound();
    auto show = [this] {
        HideSubPanels();
        if (privacyPanel) {
            privacyPanel->SetActive(true);
            privacyPanel->BringToFront();
        }
    };
    if (privacyButton && EffectsUtil::Instance)
        EffectsUtil::Instance->ButtonClickEffect(*privacyButton, show);
    else
        show();
}

void SettingView::OnResetButton() {
    ClickSound();
    HideSubPanels();
    if (resetConfirmPanel) {
        resetConfirmPanel->SetActive(true);
        resetConfirmPanel->BringToFront();
    }
}

void SettingView::OnResetConfirmed() {
    if (!resetConfirmPanel || !resetConfirmPanel->IsActiveSelf()) return;  // only from the question
    ClickSound();
    HideSubPanels();
    Log::Info("Settings: the player reset the game");
    if (onResetGame) onResetGame();
}

void SettingView::HideSubPanels() {
    for (Widget* w : {privacyPanel, resetConfirmPanel})
        if (w) w->SetActive(false);
}

void SettingView::OnToggle(Setting which) {
    const char* key = Key(which);
    const int stored = data_.GetInt(key, 0);
    Log::Info("{}{}",
              which == Setting::Sound   ? "Sound: "
              : which == Setting::Music ? "Music: "
                                        : "HAPTIC: ",
              stored);
    ClickSound();
    // Example for haptics: a stored 0 means on, so this tap still plays, 1 is stored and the flag
    // goes off; ApplySetting then repeats the switch and its own tap stays silent. Going from 1 to
    // 0 it is the other way round: the first tap is silent and the second plays.
    HapticTouchManager::MediumHapticTouch();
    if (stored == 0) {
        data_.SetInt(key, 1);
        SwitchService(which, false);
    } else if (stored == 1) {
        data_.SetInt(key, 0);
        SwitchService(which, true);
    }
    ApplySetting(which);
}

void SettingView::SwitchService(Setting which, bool on) {
    SoundController* sc = SoundController::Instance;
    switch (which) {
        case Setting::Sound:
            if (sc) sc->SFXSound(!on);
            // The controller's argument is mute, the opposite of `on`.
            break;
        case Setting::Music:
            if (sc) sc->BGSound(!on);
            break;
        case Setting::Haptic:
            HapticTouchManager::isHpaticEnable = on;
            break;
    }
}

void SettingView::ApplySetting(Setting which) {
    const int value = data_.GetInt(Key(which), 0);
    if (value != 0 && value != 1) return;
    const bool on = value == 0;
    Toggle& t = ToggleOf(which);
    if (t.background) {
        t.background->sprite = on ? t.onSprite : t.offSprite;
        t.background->color = on ? t.onColor : t.offColor;
    }
    SwitchService(which, on);
    HapticTouchManager::MediumHapticTouch();
    if (t.button) Pulse(*t.button);
}

void SettingView::ApplyAll() {
    for (Setting s : {Setting::Sound, Setting::Music, Setting::Haptic}) ApplySetting(s);
}

void SettingView::Pulse(Widget& target) {
    Widget* w = &target;
    auto life = target.LifeToken();
    TweenService& tweens = runtime_.tweens;
    // Grows first and shrinks back when that ends. The lambda captures the tween service and the
    // token, not the screen, so the way back needs only a living target.
    DOScale(tweens, w, kPulseScale, kPulseTime).OnComplete([&tweens, w, life] {
        if (!life.expired()) DOScale(tweens, w, 1.0f, kPulseTime);
    });
}

}  // namespace lw
