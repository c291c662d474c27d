#pragma once

namespace lw {

class IHapticService;

// The haptic taps of the game: a medium impact with nearly every button, a light one for picking,
// the HUD mission claim and flying coins. Both do nothing while `isHpaticEnable` is off (the
// settings screen switches it) or while no game scene has installed its haptic manager. Owned by
// the game scene, which installs it as `Instance` while it lives; the service is the scene's.
class HapticTouchManager {
public:
    static inline bool isHpaticEnable = true;
    static HapticTouchManager* Instance;

    explicit HapticTouchManager(IHapticService* service);
    ~HapticTouchManager();
    HapticTouchManager(const HapticTouchManager&) = delete;
    HapticTouchManager& operator=(const HapticTouchManager&) = delete;

    IHapticService* service = nullptr;

    static void MediumHapticTouch();
    static void LightHapticTouch();
};

}  // namespace lw
