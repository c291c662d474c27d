#pragma once

namespace lw {

// The outside haptic feedback: a light and a medium impact tap.
class IHapticService {
public:
    virtual ~IHapticService() = default;
    virtual void LightImpact() = 0;
    virtual void MediumImpact() = 0;
};

}  // namespace lw
