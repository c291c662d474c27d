/*
 * Runs trolley rounds as a chain of path legs and one-second scheduled steps. CheckStock starts a
 * round, GetPath starts a leg, and OnPathComplete looks at which path ended to choose loading,
 * unloading or parking, each of which schedules what follows. isWorkerWorking is set at the start
 * and cleared after parking, so CheckStock calls in between do nothing. Bobbins pass from the
 * machine's output to trollyCurrentStorage and then into the store, whose count is mirrored in the
 * game data.
 */
#include "production/BobbinStorageWorker.h"

#include <algorithm>

#include "core/GameData.h"
#include "core/GameDatabase.h"
#include "core/GameManager.h"
#include "core/GameplayView.h"
#include "platform/base/Log.h"
#include "platform/base/Runtime.h"
#include "platform/scene/Node.h"
#include "platform/scene/SlotStorage.h"
#include "production/BobbinMachineHandler.h"
#include "production/BobbinMachineManager.h"
#include "production/LoomWorker.h"
#include "production/LoomWorkerHandler.h"
#include "production/MillHooks.h"

namespace lw {

BobbinStorageWorker::BobbinStorageWorker(GameManager& manager, const MillHooks& hooks, Node* body,
                                         Animator animator)
    : manager_(manager),
      runtime_(manager.GetRuntime()),
      hooks_(hooks),
      rig_(manager.GetRuntime(), PathFollowerKind::BobbinStorageWorker, body, this, std::move(animator)),
      loomStorage_(std::make_unique<SlotStorage>()) {
    rig_.walkAnimationName = "WalkWithTrolly";
}

// The scheduled steps capture this, so those still pending must be cancelled before the object is
// gone.
BobbinStorageWorker::~BobbinStorageWorker() { runtime_.scheduler.CancelOwner(this); }

// Until this runs capacity is 0 and CheckStock cannot start a trip. It replaces the storage
// object, so it belongs before SetStoreFromSave, whose shown count would otherwise be lost with
// the old one.
void BobbinStorageWorker::SetStoreSlots(std::vector<Node*> slots) {
    loomStorage_ = std::make_unique<SlotStorage>(std::move(slots));
    capacity = loomStorage_->Capacity();
}

void BobbinStorageWorker::Update() { rig_.Update(manager_.GetRuntime().clock.DeltaTime()); }

// --- trips ---------------------------------------------------------------------------------------

void BobbinStorageWorker::CheckStock() {
    BobbinMachineManager* machine = bobbinMachineManager;
    if (!machine && handler) machine = handler->GetMachineIndexMaxOutPut();
    if (machine && machine->currentStorage > 0 && currentStorage < capacity && !isWorkerWorking) {
        isWorkerWorking = true;
        MovePlayer();
    }
}

void BobbinStorageWorker::MovePlayer() {
    // The choice is made again here, so the trip may go to a different machine than the one
    // CheckStock tested. Without a handler or a result, the last machine and index are kept.
    if (BobbinMachineManager* machine = handler ? handler->GetMachineIndexMaxOutPut() : nullptr) {
        bobbinMachineManager = machine;
        currentMachineIndex = machine->bobbineMachineId;
    }
    GetPath("Move_Destination_Machine");
}

void BobbinStorageWorker::GetMachine() {
    if (BobbinMachineManager* machine = handler ? handler->GetMachineIndexMaxOutPut() : nullptr) {
        bobbinMachineManager = machine;
        currentMachineIndex = machine->bobbineMachineId;
    }
    GetPath("Move_Storage_Machine");
}

void BobbinStorageWorker::GetPath(const std::string& nameOfPath) {
    const bool first = currentMachineIndex == 1;
    SplinePath* path = nullptr;
    if (nameOfPath == "Move_Machine_Storage")
        path = first ? machine_to_storage_path : machine_2_to_storage_path;
    else if (nameOfPath == "Move_Storage_Machine")
        path = first ? storage_to_machine_path : storage_to_machine_2_path;
    else if (nameOfPath == "Move_Destination_Machine")
        path = first ? destination_to_machine_path : destination_to_machine_2_path;
    else if (nameOfPath == "Move_Storage_Destination")
        path = storage_to_destination_path;
    // An unknown name leaves path null, and that null is still recorded and handed to the rig.
    currentPath = path;
    rig_.StartLeg(path);
}

void BobbinStorageWorker::OnPathComplete() {
    rig_.Arrive();
    Scheduler& scheduler = manager_.GetRuntime().scheduler;
    // The next step is chosen by comparing path pointers, so the legs for different stops must be
    // distinct objects.
    const SplinePath* ended = rig_.Follower().Path();
    if (!ended) return;
    if (ended == destination_to_machine_path || ended == storage_to_machine_path ||
        ended == destination_to_machine_2_path || ended == storage_to_machine_2_path) {
        rig_.Turn(kMachineYaw, kShortTurnSeconds);
        scheduler.After(this, kStepDelay, [this] { LoadAtMachine(); });
    } else if (ended == machine_to_storage_path || ended == machine_2_to_storage_path) {
        rig_.Turn(kStoreYaw, kShortTurnSeconds);
        scheduler.After(this, kStepDelay, [this] { UnloadAtStore(); });
    } else if (ended == storage_to_destination_path) {
        rig_.Turn(kParkYaw, kParkTurnSeconds);
        scheduler.After(this, kStepDelay, [this] {
            // Cleared before CheckStock, which would otherwise refuse to start the next trip.
            isWorkerWorking = false;
            CheckStock();
        });
    }
}

void BobbinStorageWorker::LoadAtMachine() {
    BobbinMachineManager* machine = bobbinMachineManager;
    // The room left in the store limits the load as well as the trolley does: with capacity 9, 7
    // bobbins stored and a trolley of 4, take is min(2, 4) = 2.
    const int take = std::min(capacity - currentStorage, trollyCurrentCapacity);
    for (int i = 0; i < take; ++i) {
        // With no machine or an empty output the remaining passes load nothing, and the trolley
        // still drives on to the store with what it has.
        if (!machine || machine->bobbineOutputStorageCount == 0) continue;
        trollyCurrentStorage += 1;
        machine->RemoveStorage();
        if (static_cast<std::size_t>(i) < bobbineContainer.size() &&
            bobbineContainer[static_cast<std::size_t>(i)])
            bobbineContainer[static_cast<std::size_t>(i)]->SetActive(true);
    }
    manager_.GetRuntime().scheduler.After(this, kStepDelay, [this] { GetPath("Move_Machine_Storage"); });
}

void BobbinStorageWorker::UnloadAtStore() {
    for (int i = 0; i < trollyCurrentStorage; ++i) {
        if (static_cast<std::size_t>(i) < bobbineContainer.size() &&
            bobbineContainer[static_cast<std::size_t>(i)])
            bobbineContainer[static_cast<std::size_t>(i)]->SetActive(false);
        loomStorage_->Add();
        ++loomStorageCount;
        setCurrentStorage(+1);
    }
    // Zeroed before the next load, because LoadAtMachine adds to this count instead of setting it.
    trollyCurrentStorage = 0;
    SetLoomStorage();
    count += 1;
    UpdateIncome();
    Scheduler& scheduler = manager_.GetRuntime().scheduler;
    if (count <= 1) {
        // Worked out now and captured by value, so the choice rests on the stock at the moment of
        // unloading, not on the stock when the delayed step runs.
        const bool home =
            !bobbinMachineManager || bobbinMachineManager->currentStorage <= 0 || currentStorage >= capacity;
        scheduler.After(this, kStepDelay, [this, home] {
            if (home)
                GetPath("Move_Storage_Destination");
            else
                GetMachine();
        });
    } else {
        scheduler.After(this, kStepDelay, [this] { GetPath("Move_Storage_Destination"); });
        count = 0;
    }
}

// --- the bobbin store -----------------------------------------------------------------------------

void BobbinStorageWorker::setCurrentStorage(int delta) {
    // Clamped at zero, so -1 on an empty store leaves 0, and the clamped result is what reaches
    // the game data.
    currentStorage = std::max(0, currentStorage + delta);
    manager_.Database().gameData.loomStorageCount = currentStorage;
}

void BobbinStorageWorker::RemoveStorage() {
    setCurrentStorage(-1);
    loomStorageCount = std::max(0, loomStorageCount - 1);
    loomStorage_->Remove();
    // Taking a bobbin makes room, and a full store is one of the conditions that keep the trolley
    // parked.
    CheckStock();
}

void BobbinStorageWorker::SetLoomStorage() {
    if (loomWorkerHandler)
        if (LoomWorker* idle = loomWorkerHandler->CheckIdleWroker()) idle->CheckStock();
    // The whole load has been counted by the time UnloadAtStore calls this, so the comparison sees
    // the total after the delivery, not each bobbin on the way.
    if (!manager_.Database().gameData.loomMachineUnlock_1 && currentStorage == kLoomTutorialBobbins) {
        Log::Info("UnLock new Machine");
        hooks_.Tutorial().StartLoomPurchaseTutorial();
    }
}

void BobbinStorageWorker::UpdateIncome() { manager_.Gameplay().AddIncome(IdleCurrency(0, 0)); }

void BobbinStorageWorker::SetStoreFromSave(const GameData& data) {
    // Both counts are restored from one saved number, which keeps the bobbins counted and the
    // slots shown equal.
    currentStorage = data.loomStorageCount;
    loomStorageCount = data.loomStorageCount;
    loomStorage_->SetCount(loomStorageCount);
}

}  // namespace lw
