/*
 * Derives a bobbin record's progress time from its machine level and animation settings.
 */
#include "economy/BobbinValidation.h"

namespace lw {

void BobbinValidation::ResetKind() {
    m_bobbineMachineProgressTime = 0.5f;
    isUnLock = name != kSecondMachineName;
}

void BobbinValidation::UpdateProgressTime() {
    if (name == kFirstMachineName || name.empty()) {
        // With step 0.1, level 15 and animation speed 1, the speed is 2 and the time 0.5.
        currentAnimationSpeed =
            diferanceForIncreaseSpeedInAnimation * static_cast<float>(levelNumberBobbinMachine) + 0.5f;
        m_bobbineMachineProgressTime = actualeAnimationSpeed / currentAnimationSpeed;
    } else {
        m_bobbineMachineProgressTime = currentAnimationSpeed;
    }
}

}  // namespace lw
