/*
 * Runs a forklift as a chain of path legs and delayed steps. GetPath starts a leg and records
 * where the worker is heading; OnPathComplete recognises the finished leg by its path pointer and
 * hands over to the arrival step for the store, the loom or the rest point. Those steps load or
 * deliver, then schedule the next leg. The two workers also wake each other: one leaving the store
 * with its load may call the other's CheckStock.
 */
#include "production/LoomWorker.h"

#include <algorithm>

#include "core/GameData.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "platform/base/Log.h"
#include "platform/base/Runtime.h"
#include "platform/scene/Node.h"
#include "production/BobbinStorageWorker.h"
#include "production/LoomMachine.h"
#include "production/LoomMachineManager.h"
#include "production/LoomWorkerHandler.h"

namespace lw {

LoomWorker::LoomWorker(GameManager& manager, Node* body, Animator animator)
    : manager_(manager),
      runtime_(manager.GetRuntime()),
      rig_(manager.GetRuntime(), PathFollowerKind::LoomWorker, body, this, std::move(animator)) {
    rig_.walkAnimationName = "WalkWithTrolly";
}

// The delayed steps capture this worker, so they are cancelled before it goes.
LoomWorker::~LoomWorker() { runtime_.scheduler.CancelOwner(this); }

void LoomWorker::Update() { rig_.Update(runtime_.clock.DeltaTime()); }

// Id 1 gets worker 2 and any other id gets worker 1. The result is null without a handler, and
// then a worker whose id is not 1 does not set off.
LoomWorker* LoomWorker::Other() const {
    if (!handler) return nullptr;
    return loomWorkerId == 1 ? handler->loomWorker_2 : handler->loomWorker_1;
}

// Measured against the worker's own capacity, not the loom's slot count. The result is negative
// when the input holds more than that, and 0 without a loom.
int LoomWorker::FreeInput(const LoomMachine* loom) const {
    return loom ? capacity - loom->inputStorageCount : 0;
}

void LoomWorker::SetDataFromSaveData(float trollySpeed, int currentCapacity, int totalCapacity) {
    rig_.Follower().SetSpeed(trollySpeed);
    trollyCurrentCapacity = currentCapacity;
    trollyCapacity = totalCapacity;
}

// --- trips ---------------------------------------------------------------------------------------

void LoomWorker::CheckStock() {
    // Past this test the worker is at rest, so a call during a drive leaves the served loom, and
    // with it the route, unchanged.
    if (workerAt != WorkerAt::AtDestination || !loomMachineManager) return;
    // A second worker not hired yet stays out of the chain.
    if (loomWorkerId > manager_.Database().gameData.loomWorkerCount) return;
    loomMachine = loomMachineManager->GetIdleMachineForSetInput();
    // isWorkerWorking still matters at the rest point: it stays set through the rest delay, when
    // workerAt already says AtDestination.
    if (isWorkerWorking || !loomMachine || !bobbinStorageWorker || bobbinStorageWorker->currentStorage <= 0 ||
        loomMachine->inputStorageCount >= loomMachine->inputStorageCapacity)
        return;
    // The second worker needs the first to be working and clear of the store. It is not queued if
    // refused; a later CheckStock call has to start it.
    if (loomWorkerId != 1) {
        const LoomWorker* first = Other();
        if (!first || !first->isWorkerWorking || first->workerAt == WorkerAt::AtStorage ||
            first->workerAt == WorkerAt::goingToStorage)
            return;
    }
    isWorkerWorking = true;
    MovePlayer();
}

void LoomWorker::MovePlayer() { GetPath("Move_Destination_Storage"); }

void LoomWorker::GetMachine() {
    if (loomMachineManager) loomMachine = loomMachineManager->GetIdleMachineForSetInput();
}

// Carrying 3 bobbins for a loom with 4 free places, the worker refuses a new choice with 2 free,
// since 2 is less than min(3, 4), and accepts one with 3.
void LoomWorker::GetMachineWithPath() {
    LoomMachine* loaded = loomMachine;
    GetMachine();
    // The load was sized for the loom chosen at the store: a new choice with less room keeps it.
    if (loaded && FreeInput(loomMachine) < std::min(trollyCurrentStorage, FreeInput(loaded)))
        loomMachine = loaded;
    GetPath("Move_Storage_Machine");
}

// The loom number selects among the loom legs, so loomMachine must be settled before the call. No
// loom counts as loom 1, and a number other than 1 or 2 takes the loom 3 legs. An unknown name
// leaves the worker as it was.
void LoomWorker::GetPath(const std::string& pathName) {
    const int n = loomMachine ? loomMachine->LoomNumber() : 1;
    SplinePath* path = nullptr;
    WorkerAt at = workerAt;
    if (pathName == "Move_Destination_Storage") {
        path = destination_to_Storage_Path;
        at = WorkerAt::goingToStorage;
    } else if (pathName == "Move_Storage_Machine") {
        path = n == 1   ? storage_to_Machine_Path
               : n == 2 ? storage_to_Machine_2_path
                        : storage_to_Machine_3_path;
        at = n == 1   ? WorkerAt::goingToMachine_1
             : n == 2 ? WorkerAt::goingToMachine_2
                      : WorkerAt::goingTomachine_3;
    } else if (pathName == "Move_Machine_Storage") {
        path = n == 1   ? machine_to_Storage_Path
               : n == 2 ? machine_2_to_Storage_path
                        : machine_3_to_Storage_path;
        at = WorkerAt::goingToStorage;
    } else if (pathName == "Move_Machine_Destination") {
        path = n == 1   ? machine_to_destination_path
               : n == 2 ? machine_2_to_destination_path
                        : machine_3_to_destination_path;
        at = WorkerAt::goingToDestination;
    } else if (pathName == "Move_Storage_Destination") {
        path = storage_to_Destination_path;
        at = WorkerAt::goingToDestination;
    } else {
        return;
    }
    currentPath = path;
    // This must be set before the other worker is woken below: worker 2's CheckStock reads worker
    // 1's position and would refuse while it still said AtStorage.
    workerAt = at;
    rig_.StartLeg(path);
    // Worker 2 wakes worker 1 when loom 1 is not weaving, and worker 1 wakes worker 2 when loom 2
    // is not. The call is only a prompt, as CheckStock still applies its own tests.
    if (pathName == "Move_Storage_Machine" && loomMachineManager) {
        LoomWorker* other = Other();
        if (loomWorkerId == 2 && other && loomMachineManager->loomMachine_1 &&
            !loomMachineManager->loomMachine_1->isWorking)
            other->CheckStock();
        else if (loomWorkerId == 1 && other && loomMachineManager->loomMachine_2 &&
                 !loomMachineManager->loomMachine_2->isWorking)
            other->CheckStock();
    }
}

// Legs are told apart by pointer and the first match wins, so legs that need different arrival
// steps must be different path objects.
void LoomWorker::OnPathComplete() {
    rig_.Arrive();
    const SplinePath* ended = rig_.Follower().Path();
    if (!ended) return;
    if (ended == destination_to_Storage_Path) {
        ArriveAtStore(false);
    } else if (ended == machine_to_Storage_Path || ended == machine_2_to_Storage_path ||
               ended == machine_3_to_Storage_path) {
        ArriveAtStore(true);
    } else if (ended == storage_to_Machine_Path || ended == storage_to_Machine_2_path ||
               ended == storage_to_Machine_3_path) {
        ArriveAtLoom();
    } else if (ended == machine_to_destination_path || ended == machine_2_to_destination_path ||
               ended == machine_3_to_destination_path || ended == storage_to_Destination_path) {
        workerAt = WorkerAt::AtDestination;
        rig_.Turn(0.0f, kParkTurnSeconds);
        // The flag is cleared before CheckStock, which would otherwise return at once. This lets
        // the worker start its next trip by itself.
        manager_.GetRuntime().scheduler.After(this, kRestDelay, [this] {
            isWorkerWorking = false;
            CheckStock();
        });
    }
}

// The loom is chosen on arrival, but its input is tested after the delay, so bobbins delivered
// meanwhile count. A full input sends the worker to rest without loading.
void LoomWorker::ArriveAtStore(bool fromMachine) {
    workerAt = WorkerAt::AtStorage;
    rig_.Turn(0.0f, kShortTurnSeconds);
    GetMachine();
    manager_.GetRuntime().scheduler.After(this, kStoreDecideDelay, [this, fromMachine] {
        if (loomMachine && loomMachine->inputStorageCount == capacity) {
            if (fromMachine) Log::Info("Move Storage to destination");
            GetPath("Move_Storage_Destination");
            return;
        }
        manager_.GetRuntime().scheduler.After(this, kStepDelay,
                                              [this, fromMachine] { LoadAtStore(fromMachine); });
    });
}

void LoomWorker::LoadAtStore(bool fromMachine) {
    const int free = FreeInput(loomMachine);
    // With 3 free places, a trolley capacity of 4 and 1 bobbin on board, take is min(3, 4) - 1 =
    // 2. A zero or negative result loads nothing.
    if (fromMachine) Log::Info("Remaining Storage - " + std::to_string(free));
    // Bobbins still on board count towards the load.
    const int take = std::min(free, trollyCurrentCapacity) - trollyCurrentStorage;
    for (int i = 0; i < take; ++i) {
        // A pass that finds no stock adds nothing, so the worker may drive on with a part load or
        // an empty trolley.
        if (!bobbinStorageWorker || bobbinStorageWorker->loomStorageCount == 0) continue;
        // The old count is the index of the next free holder: with 1 on board, holder 1 is shown.
        // A missing holder affects the display but not the count.
        const std::size_t slot = static_cast<std::size_t>(trollyCurrentStorage);
        trollyCurrentStorage += 1;
        if (slot < bobbineHolder.size() && bobbineHolder[slot]) bobbineHolder[slot]->SetActive(true);
        bobbinStorageWorker->RemoveStorage();
    }
    manager_.GetRuntime().scheduler.After(this, kStepDelay, [this] { GetMachineWithPath(); });
}

void LoomWorker::ArriveAtLoom() {
    const int n = loomMachine ? loomMachine->LoomNumber() : 1;
    workerAt = n == 1 ? WorkerAt::AtMachine_1 : n == 2 ? WorkerAt::AtMachine_2 : WorkerAt::AtMachine_3;
    rig_.Turn(0.0f, kShortTurnSeconds);
    Scheduler& scheduler = manager_.GetRuntime().scheduler;
    scheduler.After(this, kStepDelay, [this] {
        count += 1;
        SetInputStorage();
        Scheduler& s = manager_.GetRuntime().scheduler;
        // The third delivery resets the count and sends the worker to rest without asking about
        // stock.
        if (count < kDeliveriesPerTrip) {
            s.After(this, kDecideDelay, [this] {
                const bool again = bobbinStorageWorker && bobbinStorageWorker->currentStorage > 0 &&
                                   loomMachine && loomMachine->inputStorageCount < capacity;
                // The answer is captured by value, so stock changes during this last second do not
                // alter the chosen leg.
                manager_.GetRuntime().scheduler.After(this, kStepDelay, [this, again] {
                    GetPath(again ? "Move_Machine_Storage" : "Move_Machine_Destination");
                });
            });
        } else {
            count = 0;
            s.After(this, kStepDelay, [this] { GetPath("Move_Machine_Destination"); });
        }
    });
}

void LoomWorker::SetInputStorage() {
    if (!loomMachine) return;
    // The amount is fixed before the loop, since handing bobbins over may change the loom's input
    // count. The inner max turns an overfull input into a delivery of 0.
    const int deliver = std::min(trollyCurrentStorage, std::max(0, loomMachine->inputStorageCapacity -
                                                                       loomMachine->inputStorageCount));
    for (int i = 0; i < deliver; ++i) {
        // Holders empty from the highest index down: with 3 on board and room for 2, holders 2 and
        // 1 are hidden and holder 0 keeps its bobbin. The index needs the starting count, so
        // trollyCurrentStorage is lowered after the loop.
        const std::size_t slot = static_cast<std::size_t>(trollyCurrentStorage - 1 - i);
        if (slot < bobbineHolder.size() && bobbineHolder[slot]) bobbineHolder[slot]->SetActive(false);
        loomMachine->SetInputStorage();
    }
    trollyCurrentStorage -= deliver;
    // Loom 1's shown model decides this for whichever loom was served. Without it the bobbins are
    // still delivered, but no stock check follows.
    const LoomMachine* first = loomMachineManager ? loomMachineManager->loomMachine_1 : nullptr;
    if (first && first->ShownLevel() != 0) loomMachine->CheckStock();
}

}  // namespace lw
