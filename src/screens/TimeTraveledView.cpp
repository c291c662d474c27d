#include "screens/TimeTraveledView.h"

#include <utility>

#include "platform/base/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetSetters.h"
#include "screens/TimeTravelScreens.h"
#include "services/EffectsUtil.h"
#include "services/SoundController.h"

namespace lw {

TimeTraveledView::TimeTraveledView(std::string widgetName, Runtime& runtime)
    : BaseScreen(std::move(widgetName)), runtime_(runtime) {}

TimeTraveledView::~TimeTraveledView() {
    runtime_.scheduler.CancelOwner(this);
    runtime_.tweens.Kill(this);
}

void TimeTraveledView::Init() {
    Display();
    subscriptions_.clear();
    if (okButton) subscriptions_.push_back(okButton->onClick.Subscribe([this] { OkButtonClicked(); }));
}

void TimeTraveledView::Start(const std::string& amountText, const std::string& durationText) {
    if (timeTravelLoadingPopup) timeTravelLoadingPopup->SetActive(true);
    if (timeTravelPopup) timeTravelPopup->SetActive(false);
    if (timeTravelEffectImage) timeTravelEffectImage->SetFillAmount(1.0f);
    runtime_.tweens.Value<float>(this, 1.0f, 0.0f, kFillSeconds, [this](float fill) {
        if (timeTravelEffectImage) timeTravelEffectImage->SetFillAmount(fill);
    });
    ui::SetText(cellText, amountText);
    ui::SetText(timeTravelTimeText, durationText);
    runtime_.scheduler.After(this, kRevealSeconds, [this] { SetScreen(); });
}

void TimeTraveledView::SetScreen() {
    if (timeTravelLoadingPopup) timeTravelLoadingPopup->SetActive(false);
    if (timeTravelPopup) timeTravelPopup->SetActive(true);
}

bool TimeTraveledView::IsResultShown() const {
    return timeTravelPopup && timeTravelPopup->IsActiveInHierarchy();
}

void TimeTraveledView::OkButtonClicked() {
    if (released_) return;
    auto confirm = [this] {
        if (released_) return;
        if (timeTravelParticles) {
            timeTravelParticles->SetActive(true);
            if (playParticles) playParticles(*timeTravelParticles);
        }
        if (SoundController::Instance) SoundController::PlaySound(SoundController::Instance->ParticlesSound);
        // Runs once: a second press during the button effect must not credit again.
        std::function<void()> closed = std::move(onPopupClosed);
        onPopupClosed = nullptr;
        if (closed)
            closed();
        else
            Release();
    };
    if (SoundController::Instance) SoundController::PlaySound(SoundController::Instance->ButtonClick);
    if (okButton && EffectsUtil::Instance)
        EffectsUtil::Instance->ButtonClickEffect(*okButton, confirm);
    else
        confirm();
}

// Takes the same path as OK, so the callback still runs; after release it does nothing and returns
// false.
bool TimeTraveledView::OnBack() {
    if (released_) return false;
    OkButtonClicked();
    return true;
}

void TimeTraveledView::Release() {
    if (released_) return;
    released_ = true;
    SetActive(false);
    subscriptions_.clear();
    if (screens) {
        if (screens->timeTravelledParent) screens->timeTravelledParent->SetActive(false);
        // Cleared only if it still points here, so a newer view registered in the meantime keeps
        // its entry.
        if (screens->timeTravelledScript == this) screens->timeTravelledScript = nullptr;
    }
    runtime_.scheduler.After(this, kDestroyDelay, [this] { Destroy(); });
}

}  // namespace lw
