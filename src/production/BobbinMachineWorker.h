#pragma once
#include "production/MachineOperator.h"

namespace lw {

class BobbinMachineManager;

// The input operator of a bobbin machine: when the machine is idle, holds a bundle and has room
// for one more bobbin, it starts its clip; the clip's EnableBundle event takes the bundle out of
// the input and DisableBundle starts the machine's work clip. Owned by its machine.
class BobbinMachineWorker : public MachineOperator {
public:
    static constexpr float kStartYaw = 90.0f;
    static constexpr float kStartTurnSeconds = 0.1f;
    static constexpr float kBackTurnSeconds = 0.3f;

    BobbinMachineWorker(GameManager& manager, BobbinMachineManager& machine, Node* body, Animator animator);

    void CheckStock();
    void StartAnimation();
    void EnableBundle();
    void DisableBundle();

private:
    BobbinMachineManager& machine_;
};

}  // namespace lw
