#pragma once
#include <functional>
#include <vector>

#include "currency/IdleCurrency.h"
#include "platform/base/Event.h"
#include "platform/ui/BaseScreen.h"

namespace lw {

class Button;
class Image;
struct Runtime;
class Text;
class TimeTravelScreens;

// The result pop-up of a time travel: first its loading part, whose effect image empties over
// 1.98 s while time passes, then after 2 s the result part with the amount earned (`cellText`,
// the short form beside the coin picture) and the time travelled (`timeTravelTimeText`). OK (or
// the back key) plays the particles and the particle sound and runs `onPopupClosed` once — the
// credit — then Release() hides it and destroys it 0.5 s later.
//
// Made from its template by TimeTravelScreens and owned by the UI tree; its pending calls and
// tweens go with it.
class TimeTraveledView : public BaseScreen {
public:
    static constexpr float kFillSeconds = 1.98f;
    static constexpr float kRevealSeconds = 2.0f;
    static constexpr float kDestroyDelay = 0.5f;

    TimeTraveledView(std::string widgetName, Runtime& runtime);
    ~TimeTraveledView() override;

    TimeTravelScreens* screens = nullptr;
    Widget* timeTravelLoadingPopup = nullptr;
    Image* timeTravelEffectImage = nullptr;
    Widget* timeTravelPopup = nullptr;
    Text* cellText = nullptr;
    Text* timeTravelTimeText = nullptr;
    Button* okButton = nullptr;
    // Where OK's burst plays: a holder over the works that outlives this pop-up, and what makes the
    // burst under it (the game manager's particles).
    Widget* timeTravelParticles = nullptr;
    std::function<void(Widget&)> playParticles;
    std::function<void()> onPopupClosed;
    IdleCurrency amount;  // what the confirm action credits

    // Shows the pop-up and binds OK.
    void Init();
    // The loading part with a full effect image, the fill running down, the texts written, and
    // the result part revealed 2 s later.
    void Start(const std::string& amountText, const std::string& durationText);
    // Hides the loading part and shows the result part.
    void SetScreen();
    void OkButtonClicked();
    void Release();
    bool OnBack() override;

    bool IsResultShown() const;

private:
    Runtime& runtime_;
    bool released_ = false;
    std::vector<Subscription> subscriptions_;
};

}  // namespace lw
