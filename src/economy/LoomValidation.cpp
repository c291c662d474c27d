/*
 * Gives a loom its locked start and a progress time that falls linearly: base 10, step 0.5, level
 * 4 give 8.
 */
#include "economy/LoomValidation.h"

namespace lw {

void LoomValidation::ResetKind() { isUnLock = false; }

void LoomValidation::UpdateProgressTime() {
    currentAnimationSpeed = actualeAnimationSpeed - diferanceForIncreaseSpeedInAnimation *
                                                        static_cast<float>(levelNumberBobbinMachine);
    m_bobbineMachineProgressTime = currentAnimationSpeed;
}

}  // namespace lw
