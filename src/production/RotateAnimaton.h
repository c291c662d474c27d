#pragma once

namespace lw {

class TweenService;
class Widget;

// The wiggle of a HUD element that asks for attention (the wake button): five quick turns, a
// pause, five quick turns. Owned by the object whose element it wiggles.
class RotateAnimaton {
public:
    static constexpr float kStep = 0.1f;   // seconds per turn
    static constexpr float kPause = 1.0f;  // between the two rounds

    explicit RotateAnimaton(TweenService& tweens) : tweens_(tweens) {}

    // Turns `element` to -3, 3, -3, 3 and 0 degrees, kStep each, waits kPause, and does it again;
    // one sequence keyed by the element. Nothing for a null element.
    void Rotate(Widget* element);

private:
    TweenService& tweens_;
};

}  // namespace lw
