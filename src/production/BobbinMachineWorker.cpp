/*
 * Starts a machine cycle from its input side: once CheckStock passes its guards the worker's clip
 * begins, and the clip's two events take a bundle from the input and then set the machine going.
 */
#include "production/BobbinMachineWorker.h"

#include "production/BobbinMachineManager.h"

namespace lw {

BobbinMachineWorker::BobbinMachineWorker(GameManager& manager, BobbinMachineManager& machine, Node* body,
                                         Animator animator)
    : MachineOperator(manager, body, std::move(animator)), machine_(machine) {
    GetAnimator().SetEventHandler("EnableBundle", [this] { EnableBundle(); });
    GetAnimator().SetEventHandler("DisableBundle", [this] { DisableBundle(); });
}

void BobbinMachineWorker::CheckStock() {
    if (machine_.isMachineWorking || machine_.inputStorageCount <= 0 || !machine_.HasRoomForCycle()) return;
    // Set before the clip starts, so a second CheckStock call during the cycle returns at the
    // guard above.
    machine_.isMachineWorking = true;
    StartAnimation();
}

void BobbinMachineWorker::StartAnimation() {
    FireStart();
    TurnLocal(kStartYaw, kStartTurnSeconds);
}

void BobbinMachineWorker::EnableBundle() {
    ShowItem(true);
    machine_.RemoveInputStorage();
    TurnLocal(0.0f, kBackTurnSeconds);
}

void BobbinMachineWorker::DisableBundle() {
    ShowItem(false);
    machine_.SetBobbinMachineAnimation();
    machine_.CheckFirstCycleTutorial();
}

}  // namespace lw
