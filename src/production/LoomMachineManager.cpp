/*
 * Picks looms by comparing piece counts: bobbins in the inputs for the loom workers, cloth on the
 * outputs for the white cloth worker. The feeding choice stays in loomMachine, so a later call can
 * fall back on it, while the choice for emptying is worked out afresh and not stored. For the
 * cloth worker, the served loom loads first and a drive to the other loom follows after a delay.
 */
#include "production/LoomMachineManager.h"

#include "core/GameData.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "platform/base/Runtime.h"
#include "production/LoomMachine.h"
#include "production/WhiteClothWorker.h"

namespace lw {

LoomMachineManager::LoomMachineManager(GameManager& manager)
    : manager_(manager), runtime_(manager.GetRuntime()) {}

// The delayed drive captures this object, so it is cancelled before the object goes.
LoomMachineManager::~LoomMachineManager() { runtime_.scheduler.CancelOwner(this); }

LoomMachine* LoomMachineManager::GetIdleMachineForSetInput() {
    const GameData& data = manager_.Database().gameData;
    isLoomMachine_3_Unlock = data.loomMachineUnlock_3;
    // Without loom 1 or loom 2 the answer is loom 1, which may itself be null, so callers have to
    // test the result.
    if (!loomMachine_1 || !loomMachine_2) return loomMachine = loomMachine_1;
    const int l1 = loomMachine_1->inputStorageCount;
    const int l2 = loomMachine_2->inputStorageCount;
    const bool third = isLoomMachine_3_Unlock && loomMachine_3;
    const int l3 = third ? loomMachine_3->inputStorageCount : 0;

    LoomMachine* candidate = nullptr;
    if (!data.loomMachineUnlock_2 || l1 <= 0) {
        candidate = loomMachine_1;
    } else if (l2 <= 0) {
        candidate = loomMachine_2;
    } else if (third && l3 <= 0) {
        candidate = loomMachine_3;
    } else {
        // Counts of 3, 3 and 3 give loom 2 here and loom 3 on the next line; counts of 2, 3 and 4
        // stay with loom 1.
        candidate = l1 >= l2 ? loomMachine_2 : loomMachine_1;
        if (third && candidate->inputStorageCount >= l3) candidate = loomMachine_3;
    }
    if (candidate->inputStorageCount <= candidate->inputStorageCapacity || !loomMachine)
        loomMachine = candidate;
    return loomMachine;
}

LoomMachine* LoomMachineManager::GetMachineFromOutPut() const {
    const int c1 = loomMachine_1 ? loomMachine_1->currentStorage : 0;
    const int c2 = loomMachine_2 ? loomMachine_2->currentStorage : 0;
    const int c3 = loomMachine_3 ? loomMachine_3->currentStorage : 0;
    // A tie with loom 3 goes to loom 3: counts of 4, 2 and 4 return it.
    if (c1 > c2) return c1 > c3 ? loomMachine_1 : loomMachine_3;
    if (c2 > c3) return loomMachine_2;
    if (c1 != 0 && c1 == c2) return loomMachine_1;
    if (c2 == c3) return loomMachine_2;
    return loomMachine_3;
}

void LoomMachineManager::CheckOutputReachTrollyCapacity() {
    WhiteClothWorker* worker = whiteClothWorker;
    if (!worker) return;
    const int room = worker->GetRemainingStorageAtTrolly();
    const int c1 = loomMachine_1 ? loomMachine_1->currentStorage : 0;
    const int c2 = loomMachine_2 ? loomMachine_2->currentStorage : 0;
    const int c3 = loomMachine_3 ? loomMachine_3->currentStorage : 0;
    // With room for 4, outputs of 1, 1 and 1 are left waiting, while 2, 1 and 1 start the loading.
    if (room < 1 || c1 + c2 + c3 < room) return;
    if (worker->loomMachine && worker->loomMachine->currentStorage > 0) worker->loomMachine->LoadTrolly();
    Scheduler& scheduler = manager_.GetRuntime().scheduler;
    // Repeated calls within the delay can still load, but they add no second drive.
    if (scheduler.IsPending(pendingMove_)) return;
    pendingMove_ = scheduler.After(this, kNextLoomDelay, [this, worker] {
        // The room is tested again because loading may have filled the trolley during the delay.
        if (worker->GetRemainingStorageAtTrolly() <= 0) return;
        if (worker->workerAt == WorkerAt::AtMachine_1) {
            worker->loomMachine = loomMachine_2;
            worker->Move_Machine1_Machine2();
        } else if (worker->workerAt == WorkerAt::AtMachine_2) {
            worker->loomMachine = loomMachine_1;
            worker->Move_Machine2_Machine1();
        }
    });
}

}  // namespace lw
