/*
 * Queues ten linear turns and one pause on a single sequence, 10 * 0.1 + 1 = 2 seconds in all;
 * both rounds end at 0 degrees, which leaves the element upright.
 */
#include "production/RotateAnimaton.h"

#include "platform/base/TweenService.h"
#include "platform/ui/WidgetTweens.h"

namespace lw {

void RotateAnimaton::Rotate(Widget* element) {
    if (!element) return;
    static constexpr float kAngles[] = {-3.0f, 3.0f, -3.0f, 3.0f, 0.0f};
    Sequence sequence = tweens_.NewSequence(element);
    for (int round = 0; round < 2; ++round) {
        if (round == 1) sequence.AppendInterval(kPause);
        for (float angle : kAngles)
            sequence.Append(DORotate(tweens_, element, angle, kStep).SetEase(Ease::Linear));
    }
}

}  // namespace lw
