#pragma once
#include "economy/BobbinBaseValidation.h"

namespace lw {

// The upgrade record of a loom ("LoomMachine_1-", "LoomMachine_2-"). Its animation speed falls
// by the speed step per machine level, and the progress time is that speed.
class LoomValidation : public BobbinBaseValidation {
public:
    static constexpr const char* kSecondLoomName = "LoomMachine_2-";

    using BobbinBaseValidation::BobbinBaseValidation;

protected:
    // A loom starts a new game not built.
    void ResetKind() override;
    void UpdateProgressTime() override;
};

}  // namespace lw
