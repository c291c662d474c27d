#pragma once
#include "core/Hooks.h"

namespace lw {

// Gives the core's own effects their sounds and haptic taps through the sound controller and the
// haptic manager. Owned by the scene and installed in the game manager's hooks.
class FeedbackBridge : public IFeedback {
public:
    void PlayCashCollection() override;
    void StopCashCollection() override;
    void PlayParticleSound() override;
    void PlayPurchase() override;
    void LightHaptic() override;
    void StopBackgroundMusic() override;
    void PlayBackgroundMusic() override;
};

}  // namespace lw
