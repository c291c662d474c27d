/*
 * Runs one forklift as a chain of timed steps, with workerAt as the state that ties them together.
 * GetMachine picks a loom and GetPath starts a leg to it; OnPathComplete turns the body and, after
 * a delay, StartLoad opens the trolley. SetWhiteClothToTrolly then counts pieces in until the
 * trolley is full and schedules the way back, where UnLoadTrollyToStorage empties it. The next
 * trip begins when GetMachine is called again.
 */
#include "production/WhiteClothWorker.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/base/Runtime.h"
#include "platform/scene/Node.h"
#include "production/LoomMachine.h"
#include "production/LoomMachineManager.h"
#include "production/WhiteClothStorage.h"

namespace lw {

WhiteClothWorker::WhiteClothWorker(GameManager& manager, Node* body, Animator animator)
    : manager_(manager),
      runtime_(manager.GetRuntime()),
      rig_(manager.GetRuntime(), PathFollowerKind::WhiteClothWorker, body, this, std::move(animator)) {}

// The delayed steps capture this and are scheduled under it as owner, so they must be cancelled
// before the object goes.
WhiteClothWorker::~WhiteClothWorker() { runtime_.scheduler.CancelOwner(this); }

void WhiteClothWorker::Update() { rig_.Update(runtime_.clock.DeltaTime()); }

void WhiteClothWorker::Start() {
    GetTrollyCapacity();
    MovePlayer();
}

bool WhiteClothWorker::IsAtLoom() const {
    return workerAt == WorkerAt::AtMachine_1 || workerAt == WorkerAt::AtMachine_2 ||
           workerAt == WorkerAt::AtMachine_3;
}

void WhiteClothWorker::GetMachine() {
    // A worker waiting with cloth on board must not leave the warehouse, so no loom is chosen
    // until the flag clears.
    if (!loomMachineManager || isWattingForSpaceAtStorage) return;
    loomMachine = loomMachineManager->GetMachineFromOutPut();
    const bool hasCloth = loomMachine && loomMachine->currentStorage > 0;
    // Only a resting worker is sent off. At the destination it stays put when no cloth waits; at
    // the warehouse it goes to the destination instead. In other states no leg starts.
    if (workerAt == WorkerAt::AtDestination) {
        if (hasCloth) GetPath("Move_Destination_Machine");
    } else if (workerAt == WorkerAt::AtStorage) {
        GetPath(hasCloth ? "Move_Storage_Machine" : "Move_Storage_Destination");
    }
}

// workerAt changes even for a null path; such a leg never completes, so the state then holds until
// another leg starts.
void WhiteClothWorker::StartLeg(SplinePath* path, WorkerAt at) {
    currentPath = path;
    workerAt = at;
    rig_.StartLeg(path);
}

void WhiteClothWorker::GetPath(const std::string& pathName) {
    // No loom counts as loom 1, and a number other than 1 or 2 takes the loom 3 legs. An unknown
    // path name starts nothing.
    const int n = loomMachine ? loomMachine->LoomNumber() : 1;
    const WorkerAt going = n == 1   ? WorkerAt::goingToMachine_1
                           : n == 2 ? WorkerAt::goingToMachine_2
                                    : WorkerAt::goingTomachine_3;
    if (pathName == "Move_Destination_Machine")
        StartLeg(n == 1   ? destination_to_machine_1_path
                 : n == 2 ? destination_to_machine_2_path
                          : destination_to_machine_3_path,
                 going);
    else if (pathName == "Move_Storage_Machine")
        StartLeg(n == 1   ? storage_to_machine_path
                 : n == 2 ? storage_to_machine_2_path
                          : storage_to_machine_3_path,
                 going);
    else if (pathName == "Move_Machine_Storage")
        StartLeg(n == 1   ? machine_to_storage_path
                 : n == 2 ? machine_2_to_storage_path
                          : machine_3_to_storage_path,
                 WorkerAt::goingToStorage);
    else if (pathName == "Move_Storage_Destination")
        StartLeg(storage_to_destination_path, WorkerAt::goingToDestination);
}

void WhiteClothWorker::Move_Machine1_Machine2() {
    // OnPathComplete clears currentPath, so a worker standing at a loom takes the direct leg here.
    StartLeg(currentPath ? currentPath : machine_1_to_machine_2_path, WorkerAt::goingToMachine_2);
}

void WhiteClothWorker::Move_Machine2_Machine1() {
    StartLeg(currentPath ? currentPath : machine_2_to_machine_1_path, WorkerAt::goingToMachine_1);
}

void WhiteClothWorker::OnPathComplete() {
    rig_.Arrive();
    // The ended path is read before the follower is cleared, because the branches below recognise
    // the leg by it. Clearing comes before them so that a leg started from inside a branch is not
    // wiped.
    const SplinePath* ended = rig_.Follower().Path();
    currentPath = nullptr;
    rig_.Follower().SetPath(nullptr);
    // Without this check a null path would match a leg field that was left unset.
    if (!ended) return;
    // workerAt changes on arrival, but loading starts only after the 0.5 s turn and the 1 s delay,
    // about 1.5 s later.
    const auto loadAfterTurn = [this](WorkerAt at) {
        workerAt = at;
        rig_.Turn(kLoomYaw, kTurnSeconds, [this] {
            manager_.GetRuntime().scheduler.After(this, kStepDelay, [this] { StartLoad(); });
        });
    };
    if (ended == destination_to_machine_1_path || ended == storage_to_machine_path) {
        loadAfterTurn(WorkerAt::AtMachine_1);
    } else if (ended == destination_to_machine_2_path || ended == storage_to_machine_2_path) {
        loadAfterTurn(WorkerAt::AtMachine_2);
    } else if (ended == destination_to_machine_3_path || ended == storage_to_machine_3_path) {
        loadAfterTurn(WorkerAt::AtMachine_3);
    } else if (ended == machine_1_to_machine_2_path) {
        // Legs between looms skip the turn and the delay and load at once.
        workerAt = WorkerAt::AtMachine_2;
        StartLoad();
    } else if (ended == machine_2_to_machine_1_path) {
        workerAt = WorkerAt::AtMachine_1;
        StartLoad();
    } else if (ended == machine_to_storage_path || ended == machine_2_to_storage_path ||
               ended == machine_3_to_storage_path) {
        workerAt = WorkerAt::AtStorage;
        rig_.Turn(kStoreYaw, kTurnSeconds, [this] { UnLoadTrollyToStorage(); });
    } else if (ended == storage_to_destination_path) {
        workerAt = WorkerAt::AtDestination;
    }
}

void WhiteClothWorker::StartLoad() {
    const int free = whiteClothStorage ? whiteClothStorage->RemainingStorage() : 0;
    // This is the room in the warehouse, at most 6: 10 free gives 6, 4 free gives 4. It does not
    // decide when the trolley is full; trollyCapacity does.
    trollyTotalCapacity = std::min(free, kMaxLoadShown);
    // Set before the manager is called, so that code reached from that call finds the trolley
    // open.
    isTrollyReadyForLoad = true;
    if (loomMachineManager) loomMachineManager->CheckOutputReachTrollyCapacity();
}

void WhiteClothWorker::ShowLoad() {
    // The first currentStorage places are shown: with 2 pieces on board, places 0 and 1 are active
    // and the rest hidden.
    for (std::size_t i = 0; i < trollyClothHolder.size(); ++i)
        if (Node* cloth = trollyClothHolder[i]) cloth->SetActive(static_cast<int>(i) < currentStorage);
}

void WhiteClothWorker::SetWhiteClothToTrolly(const std::function<void(bool)>& action) {
    ++currentStorage;
    ShowLoad();
    // The flag drops before `action` runs, so the piece that fills the trolley reports false. With
    // a capacity of 1 that is the first piece. Callers stop at false, since fullness is not
    // checked on entry.
    if (currentStorage >= trollyCapacity) {
        isTrollyReadyForLoad = false;
        manager_.GetRuntime().scheduler.After(this, kStepDelay, [this] { GetPath("Move_Machine_Storage"); });
    }
    if (action) action(isTrollyReadyForLoad);
}

void WhiteClothWorker::UnLoadTrollyToStorage() {
    if (!whiteClothStorage || !whiteClothStorage->CheckStorage()) {
        // Nothing is scheduled here; unloading goes on only when this method is called again.
        isWattingForSpaceAtStorage = true;
        return;
    }
    isWattingForSpaceAtStorage = false;
    manager_.GetRuntime().scheduler.After(this, kStepDelay, [this] {
        // What does not fit stays on board, and the worker waits for room for it.
        const int fits = std::min(currentStorage, whiteClothStorage->RemainingStorage());
        // With 5 pieces on board and room for 3, 3 go to the rack, 2 stay and the worker waits.
        // Count and flag are settled before SetOnRack, so code it reaches sees the new load.
        currentStorage -= fits;
        isWattingForSpaceAtStorage = currentStorage > 0;
        ShowLoad();
        whiteClothStorage->SetOnRack(fits);
    });
}

}  // namespace lw
