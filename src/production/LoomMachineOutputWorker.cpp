/*
 * Closes a loom's cycle through two animation events: one shows the carried cloth and hides the
 * output point, the other stores the cloth, frees the loom and schedules the next stock check.
 */
#include "production/LoomMachineOutputWorker.h"

#include "core/GameManager.h"
#include "platform/base/Runtime.h"
#include "production/LoomMachine.h"
#include "production/LoomMachineWorker.h"

namespace lw {

LoomMachineOutputWorker::LoomMachineOutputWorker(GameManager& manager, LoomMachine& loom, Node* body,
                                                 Animator animator)
    : MachineOperator(manager, body, std::move(animator)), loom_(loom) {
    GetAnimator().SetEventHandler("EnableBobbin", [this] { EnableBobbin(); });
    GetAnimator().SetEventHandler("DisableBobbin", [this] { DisableBobbin(); });
}

void LoomMachineOutputWorker::StartWorkerAnimation() {
    FireStart();
    TurnLocal(kStartYaw, kTurnSeconds);
}

void LoomMachineOutputWorker::EnableBobbin() {
    ShowItem(true);
    loom_.HideShowOutPutPoint(false);
    TurnLocal(kPutYaw, kTurnSeconds);
}

// The cloth is counted before isWorking is cleared, so a stock check that finds the loom free also
// sees the new output count. If another call starts a cycle during the delay, the check scheduled
// here ends at the isWorking test.
void LoomMachineOutputWorker::DisableBobbin() {
    ShowItem(false);
    loom_.SetOutPutStorage();
    loom_.isWorking = false;
    manager_.GetRuntime().scheduler.After(this, kNextCycleDelay, [this] {
        if (loom_.inputStorageCount > 0) loom_.InputWorker().CheckStock();
    });
}

}  // namespace lw
