#pragma once
#include "production/MachineOperator.h"

namespace lw {

class LoomMachine;

// The input operator of a loom: when the loom is idle, holds a bobbin and has room for more cloth,
// it starts its clip; EnableBobbin takes the bobbin out of the input and DisableBobbin starts the
// loom's work 1 s later. Owned by its loom.
class LoomMachineWorker : public MachineOperator {
public:
    static constexpr float kStartYaw = -90.0f;
    static constexpr float kLoadYaw = 90.0f;
    static constexpr float kTurnSeconds = 0.3f;
    static constexpr float kTurnBackDelay = 3.0f;
    static constexpr float kTurnBackSeconds = 0.1f;

    LoomMachineWorker(GameManager& manager, LoomMachine& loom, Node* body, Animator animator);

    void CheckStock();
    void StartAnimation();
    void EnableBobbin();
    void DisableBobbin();

private:
    LoomMachine& loom_;
};

}  // namespace lw
