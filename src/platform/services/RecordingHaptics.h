#pragma once
#include <vector>

#include "platform/services/IHapticService.h"
#include "platform/services/Types.h"

namespace lw {

// A haptic service for tests and headless runs: keeps every tap in order.
class RecordingHaptics : public IHapticService {
public:
    void LightImpact() override { taps.push_back(HapticKind::Light); }
    void MediumImpact() override { taps.push_back(HapticKind::Medium); }

    int Count(HapticKind kind) const;

    std::vector<HapticKind> taps;
};

}  // namespace lw
