#pragma once
#include "platform/services/IHapticService.h"

namespace lw {

// The desktop stand-in for haptic feedback: each tap is a log line ("Haptic: medium").
class LogHaptics : public IHapticService {
public:
    void LightImpact() override;
    void MediumImpact() override;
};

}  // namespace lw
