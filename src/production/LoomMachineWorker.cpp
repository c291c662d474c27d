/*
 * Opens a loom's cycle: a passed stock check reserves the loom and starts the clip, whose events
 * then take a bobbin from the input and set the loom weaving.
 */
#include "production/LoomMachineWorker.h"

#include "core/GameManager.h"
#include "platform/base/Runtime.h"
#include "production/LoomMachine.h"

namespace lw {

LoomMachineWorker::LoomMachineWorker(GameManager& manager, LoomMachine& loom, Node* body, Animator animator)
    : MachineOperator(manager, body, std::move(animator)), loom_(loom) {
    GetAnimator().SetEventHandler("EnableBobbin", [this] { EnableBobbin(); });
    GetAnimator().SetEventHandler("DisableBobbin", [this] { DisableBobbin(); });
}

// isWorking is set before the clip starts, so further calls do nothing until the output operator
// clears it. With 4 output slots, 3 waiting pieces allow a start and 4 do not.
void LoomMachineWorker::CheckStock() {
    if (loom_.isWorking) return;
    if (loom_.inputStorageCount > 0 && loom_.currentStorage < loom_.capacity) {
        loom_.isWorking = true;
        StartAnimation();
    } else {
        loom_.isWorking = false;
    }
}

void LoomMachineWorker::StartAnimation() {
    FireStart();
    TurnLocal(kStartYaw, kTurnSeconds);
}

// The bobbin leaves the input count here, not when the clip starts.
void LoomMachineWorker::EnableBobbin() {
    ShowItem(true);
    loom_.RemoveInputStorage();
    TurnLocal(kLoadYaw, kTurnSeconds, [this] {
        manager_.GetRuntime().scheduler.After(this, kTurnBackDelay,
                                              [this] { TurnLocal(kStartYaw, kTurnBackSeconds); });
    });
}

void LoomMachineWorker::DisableBobbin() {
    ShowItem(false);
    loom_.PlayAnimation();
}

}  // namespace lw
