#pragma once
#include "production/MachineOperator.h"

namespace lw {

class BobbinMachineManager;

// The output operator of a bobbin machine: 2 s after a cycle ends it picks the bobbin up
// (EnableBobbin) and puts it on the output (DisableBobbin), then asks the input operator for the
// next cycle. Owned by its machine.
class BobbinMachineOutPutWorker : public MachineOperator {
public:
    static constexpr float kTurnSeconds = 0.3f;
    static constexpr float kPutYaw = -90.0f;

    BobbinMachineOutPutWorker(GameManager& manager, BobbinMachineManager& machine, Node* body,
                              Animator animator);

    void StartWorkerAnimation();
    void EnableBobbin();
    void DisableBobbin();

private:
    BobbinMachineManager& machine_;
};

}  // namespace lw
