#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Behaviour.h"
#include "platform/scene/IPathOwner.h"
#include "production/WorkerRig.h"

namespace lw {

class BobbinMachineHandler;
class BobbinMachineManager;
class GameManager;
struct Runtime;
class LoomWorkerHandler;
class Node;
class SlotStorage;
class SplinePath;
struct GameData;
struct MillHooks;

// The bobbin forklift: drives from its rest point to the bobbin machine with the most bobbins
// waiting, loads up to its capacity (no more than the bobbin store beside the looms has room
// for), unloads into that store, goes back once more if bobbins are left, then parks. It owns the
// bobbin store, from which the loom workers take bobbins. Owned by the scene's mill objects; its
// nodes and legs belong to the scene.
class BobbinStorageWorker : public Behaviour, public IPathOwner {
public:
    static constexpr float kStepDelay = 1.0f;
    static constexpr float kMachineYaw = 180.0f;
    static constexpr float kStoreYaw = 0.0f;
    static constexpr float kParkYaw = 90.0f;
    static constexpr float kShortTurnSeconds = 0.1f;
    static constexpr float kParkTurnSeconds = 0.5f;
    static constexpr int kLoomTutorialBobbins = 9;

    BobbinStorageWorker(GameManager& manager, const MillHooks& hooks, Node* body, Animator animator);
    ~BobbinStorageWorker() override;
    BobbinStorageWorker(const BobbinStorageWorker&) = delete;
    BobbinStorageWorker& operator=(const BobbinStorageWorker&) = delete;

    SplinePath* destination_to_machine_path = nullptr;
    SplinePath* storage_to_machine_path = nullptr;
    SplinePath* machine_to_storage_path = nullptr;
    SplinePath* destination_to_machine_2_path = nullptr;
    SplinePath* storage_to_machine_2_path = nullptr;
    SplinePath* machine_2_to_storage_path = nullptr;
    SplinePath* storage_to_destination_path = nullptr;
    SplinePath* currentPath = nullptr;
    int currentMachineIndex = 1;
    BobbinMachineManager* bobbinMachineManager = nullptr;  // the machine served last

    int capacity = 0;          // bobbin store slots
    int currentStorage = 0;    // bobbins in the bobbin store (saved as loomStorageCount)
    int loomStorageCount = 0;  // store slots shown
    std::vector<Node*> bobbineContainer;
    int trollyCurrentCapacity = 1;
    int trollyTotalCapacity = 0;
    int trollyCurrentStorage = 0;
    int count = 0;  // deliveries of this trip
    bool isWorkerWorking = false;

    BobbinMachineHandler* handler = nullptr;
    LoomWorkerHandler* loomWorkerHandler = nullptr;

    WorkerRig& Rig() { return rig_; }
    void SetStoreSlots(std::vector<Node*> slots);
    const SlotStorage& StoreSlots() const { return *loomStorage_; }

    void CheckStock();
    void MovePlayer();
    void GetMachine();
    // "Move_Machine_Storage", "Move_Storage_Machine", "Move_Destination_Machine" for the machine
    // served (1, any other index means 2), "Move_Storage_Destination"; starts that leg.
    void GetPath(const std::string& nameOfPath);
    void OnPathComplete() override;
    // After each delivery: an idle loom worker checks its stock; the loom purchase tutorial starts
    // when the store holds exactly 9 bobbins while loom 1 is not bought.
    void SetLoomStorage();
    void setCurrentStorage(int delta);
    // One bobbin taken by a loom worker.
    void RemoveStorage();
    // Refreshes the money display.
    void UpdateIncome();
    // The store's saved count shown.
    void SetStoreFromSave(const GameData& data);

    void Update() override;

private:
    void LoadAtMachine();
    void UnloadAtStore();

    GameManager& manager_;
    Runtime& runtime_;  // outlives the game manager, so destructors use it
    const MillHooks& hooks_;
    WorkerRig rig_;
    std::unique_ptr<SlotStorage> loomStorage_;
};

}  // namespace lw
