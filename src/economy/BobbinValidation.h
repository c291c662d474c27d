#pragma once
#include "economy/BobbinBaseValidation.h"

namespace lw {

// The upgrade record of a bobbin machine ("bobbin" is the first machine's, "Bobbine_2" the
// second's). Its machine speeds up with the machine level: for the record named "bobbin" (or
// unnamed) the progress time is actualeAnimationSpeed / (step × level + 0.5).
class BobbinValidation : public BobbinBaseValidation {
public:
    static constexpr const char* kFirstMachineName = "bobbin";
    static constexpr const char* kSecondMachineName = "Bobbine_2";

    using BobbinBaseValidation::BobbinBaseValidation;

protected:
    // Progress time 0.5; built unless this is the second machine's record.
    void ResetKind() override;
    void UpdateProgressTime() override;
};

}  // namespace lw
