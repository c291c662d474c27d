#pragma once
#include <string>
#include <vector>

#include "core/Behaviour.h"
#include "platform/scene/IPathOwner.h"
#include "production/Types.h"
#include "production/WorkerRig.h"

namespace lw {

class BobbinStorageWorker;
class GameManager;
struct Runtime;
class LoomMachine;
class LoomMachineManager;
class LoomWorkerHandler;
class Node;
class SplinePath;

// A loom forklift: from its rest point it drives to the bobbin store, loads bobbins for the loom
// the loom manager chooses, delivers them to that loom's input, and makes up to three deliveries
// before it goes back to rest. The second worker starts only while the first is busy away from
// the store, so the two never load at the same time. Owned by the scene's mill objects; its nodes
// and legs belong to the scene.
class LoomWorker : public Behaviour, public IPathOwner {
public:
    static constexpr float kShortTurnSeconds = 0.1f;
    static constexpr float kParkTurnSeconds = 0.5f;
    static constexpr float kStoreDecideDelay = 0.2f;
    static constexpr float kStepDelay = 1.0f;
    static constexpr float kDecideDelay = 0.5f;
    static constexpr float kRestDelay = 2.0f;
    static constexpr int kDeliveriesPerTrip = 3;

    LoomWorker(GameManager& manager, Node* body, Animator animator);
    ~LoomWorker() override;
    LoomWorker(const LoomWorker&) = delete;
    LoomWorker& operator=(const LoomWorker&) = delete;

    int loomWorkerId = 1;
    SplinePath* destination_to_Storage_Path = nullptr;
    SplinePath* storage_to_Destination_path = nullptr;
    SplinePath* storage_to_Machine_Path = nullptr;
    SplinePath* machine_to_Storage_Path = nullptr;
    SplinePath* machine_to_destination_path = nullptr;
    SplinePath* storage_to_Machine_2_path = nullptr;
    SplinePath* machine_2_to_Storage_path = nullptr;
    SplinePath* machine_2_to_destination_path = nullptr;
    SplinePath* storage_to_Machine_3_path = nullptr;
    SplinePath* machine_3_to_Storage_path = nullptr;
    SplinePath* machine_3_to_destination_path = nullptr;
    SplinePath* currentPath = nullptr;
    LoomMachine* loomMachine = nullptr;
    WorkerAt workerAt = WorkerAt::AtDestination;
    int capacity = 0;  // the input size of every loom
    std::vector<Node*> bobbineHolder;
    int trollyCurrentCapacity = 1;
    int trollyCapacity = 4;
    int trollyCurrentStorage = 0;
    int count = 0;  // deliveries of this trip
    bool isWorkerWorking = false;

    BobbinStorageWorker* bobbinStorageWorker = nullptr;
    LoomMachineManager* loomMachineManager = nullptr;
    LoomWorkerHandler* handler = nullptr;

    WorkerRig& Rig() { return rig_; }

    // At rest: sets off for the store when the chosen loom has room and the store holds a bobbin.
    void CheckStock();
    void MovePlayer();
    void GetMachine();
    // The loom is chosen again and the worker drives to it.
    void GetMachineWithPath();
    // "Move_Destination_Storage", "Move_Storage_Machine", "Move_Machine_Storage",
    // "Move_Machine_Destination", "Move_Storage_Destination", resolved by the loom served.
    void GetPath(const std::string& pathName);
    void OnPathComplete() override;
    // Delivers what it carries into the served loom's input (no more than the input has room for;
    // the rest stays on board) and, once loom 1 is bought, lets the loom check its stock.
    void SetInputStorage();
    void SetDataFromSaveData(float trollySpeed, int currentCapacity, int totalCapacity);

    void Update() override;

private:
    void ArriveAtStore(bool fromMachine);
    void LoadAtStore(bool fromMachine);
    void ArriveAtLoom();
    int FreeInput(const LoomMachine* loom) const;
    LoomWorker* Other() const;

    GameManager& manager_;
    Runtime& runtime_;  // outlives the game manager, so destructors use it
    WorkerRig rig_;
};

}  // namespace lw
