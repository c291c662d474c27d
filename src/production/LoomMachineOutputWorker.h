#pragma once
#include "production/MachineOperator.h"

namespace lw {

class LoomMachine;

// The output operator of a loom: 2 s after the work clip ends it picks the cloth up
// (EnableBobbin) and puts it on the output (DisableBobbin), which ends the cycle. Owned by its loom.
class LoomMachineOutputWorker : public MachineOperator {
public:
    static constexpr float kStartYaw = 180.0f;
    static constexpr float kPutYaw = 90.0f;
    static constexpr float kTurnSeconds = 0.3f;
    static constexpr float kNextCycleDelay = 1.0f;

    LoomMachineOutputWorker(GameManager& manager, LoomMachine& loom, Node* body, Animator animator);

    void StartWorkerAnimation();
    void EnableBobbin();
    void DisableBobbin();

private:
    LoomMachine& loom_;
};

}  // namespace lw
