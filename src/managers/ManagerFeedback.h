#pragma once
#include <functional>
#include <string>

namespace lw {

class TweenService;
class Widget;

// The press feedback the manager screens share: a button pulse, the click sound with a medium
// haptic tap, and the number forms the panels show.
class ManagerFeedback {
public:
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseStep = 0.1f;

    // Scales the button to 1.1 over 0.1 s, then runs `then` (the caller resets the scale). A new
    // pulse on the same button replaces one still running, whose `then` is dropped. Without a
    // button `then` runs at once.
    static void Pulse(TweenService& tweens, Widget* button, std::function<void()> then);
    // To 1.1 and back to 1 (0.1 s each), then `then`.
    static void PulseAndBack(TweenService& tweens, Widget* button, std::function<void()> then);
    // The click sound and a medium haptic tap.
    static void Click();
    static void Haptic();
    // A multiplier as the player reads it: 1.5 -> "1.5", 3 -> "3".
    static std::string Number(float value);
};

}  // namespace lw
