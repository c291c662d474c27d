/*
 * Two animator clip events drive the output half of a machine cycle: one shows the bobbin and
 * turns the worker, the other stores it and prompts the input worker to try again.
 */
#include "production/BobbinMachineOutPutWorker.h"

#include "production/BobbinMachineManager.h"
#include "production/BobbinMachineWorker.h"

namespace lw {

BobbinMachineOutPutWorker::BobbinMachineOutPutWorker(GameManager& manager, BobbinMachineManager& machine,
                                                     Node* body, Animator animator)
    : MachineOperator(manager, body, std::move(animator)), machine_(machine) {
    GetAnimator().SetEventHandler("EnableBobbin", [this] { EnableBobbin(); });
    GetAnimator().SetEventHandler("DisableBobbin", [this] { DisableBobbin(); });
}

void BobbinMachineOutPutWorker::StartWorkerAnimation() {
    FireStart();
    TurnLocal(0.0f, kTurnSeconds);
}

void BobbinMachineOutPutWorker::EnableBobbin() {
    ShowItem(true);
    machine_.HideShowOutPutPoint(false);
    TurnLocal(kPutYaw, kTurnSeconds);
}

void BobbinMachineOutPutWorker::DisableBobbin() {
    ShowItem(false);
    // CheckStock tests for room in the output, so the bobbin just made has to be stored first.
    machine_.SetBobbineOutputStorage();
    machine_.InputWorker().CheckStock();
}

}  // namespace lw
