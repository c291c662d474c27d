/*
 * Gives a pressed button its feedback: a scale pulse whose completion runs the caller's action,
 * and a click sound with a haptic tap. Both pulses key their sequence by the address of the
 * button's scale, so the two kinds also replace each other on the same button.
 */
#include "managers/ManagerFeedback.h"

#include <fmt/format.h>

#include "platform/base/TweenService.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetTweens.h"
#include "services/HapticTouchManager.h"
#include "services/SoundController.h"

namespace lw {

void ManagerFeedback::Pulse(TweenService& tweens, Widget* button, std::function<void()> then) {
    if (!button) {
        if (then) then();
        return;
    }
    const void* key = &button->localScale;
    tweens.Kill(key);
    // A killed pulse may have stopped anywhere between 1 and 1.1, so each pulse starts again from
    // 1.
    button->SetScale(1.0f);
    Sequence pulse = tweens.NewSequence(key);
    pulse.Append(DOScale(tweens, button, kPulseScale, kPulseStep));
    if (then) pulse.OnComplete(std::move(then));
}

void ManagerFeedback::PulseAndBack(TweenService& tweens, Widget* button, std::function<void()> then) {
    if (!button) {
        if (then) then();
        return;
    }
    const void* key = &button->localScale;
    tweens.Kill(key);
    button->SetScale(1.0f);
    Sequence pulse = tweens.NewSequence(key);
    pulse.Append(DOScale(tweens, button, kPulseScale, kPulseStep));
    pulse.Append(DOScale(tweens, button, 1.0f, kPulseStep));
    if (then) pulse.OnComplete(std::move(then));
}

void ManagerFeedback::Click() {
    // Without a sound controller the press still gives its haptic tap.
    if (SoundController::Instance) SoundController::PlaySound(SoundController::Instance->ButtonClick);
    Haptic();
}

void ManagerFeedback::Haptic() { HapticTouchManager::MediumHapticTouch(); }

std::string ManagerFeedback::Number(float value) { return fmt::format("{}", value); }

}  // namespace lw
