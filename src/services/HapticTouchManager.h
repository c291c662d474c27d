#pragma once

namespace lw {

class IHapticService;

// The haptic taps of the game: a medium impact with nearly every button, a light one for picking,
// the HUD mission claim and flying coins. Both do nothing while `isHpaticEnable` is off (the
// settings screen switches it) or while no haptic service is installed.
class HapticTouchManager {
public:
    static inline bool isHpaticEnable = true;
    static inline IHapticService* service = nullptr;

    static void MediumHapticTouch();
    static void LightHapticTouch();
};

}  // namespace lw
