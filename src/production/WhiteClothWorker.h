#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/Behaviour.h"
#include "platform/scene/IPathOwner.h"
#include "production/Types.h"
#include "production/WorkerRig.h"

namespace lw {

class GameManager;
struct Runtime;
class LoomMachine;
class LoomMachineManager;
class Node;
class SplinePath;
class WhiteClothStorage;

// The white cloth forklift: drives to the loom with the most cloth waiting, loads there (moving
// between loom 1 and loom 2 while it has room) until its trolley is full, and unloads into the
// white cloth warehouse; when the warehouse has no room it waits there with its load. Owned by the
// scene's mill objects; its nodes and legs belong to the scene.
class WhiteClothWorker : public Behaviour, public IPathOwner {
public:
    static constexpr float kLoomYaw = 180.0f;
    static constexpr float kStoreYaw = 0.0f;
    static constexpr float kTurnSeconds = 0.5f;
    static constexpr float kStepDelay = 1.0f;
    static constexpr int kMaxLoadShown = 6;

    WhiteClothWorker(GameManager& manager, Node* body, Animator animator);
    ~WhiteClothWorker() override;
    WhiteClothWorker(const WhiteClothWorker&) = delete;
    WhiteClothWorker& operator=(const WhiteClothWorker&) = delete;

    SplinePath* destination_to_machine_1_path = nullptr;
    SplinePath* destination_to_machine_2_path = nullptr;
    SplinePath* destination_to_machine_3_path = nullptr;
    SplinePath* storage_to_machine_path = nullptr;
    SplinePath* storage_to_machine_2_path = nullptr;
    SplinePath* storage_to_machine_3_path = nullptr;
    SplinePath* machine_to_storage_path = nullptr;
    SplinePath* machine_2_to_storage_path = nullptr;
    SplinePath* machine_3_to_storage_path = nullptr;
    SplinePath* machine_1_to_machine_2_path = nullptr;
    SplinePath* machine_2_to_machine_1_path = nullptr;
    SplinePath* storage_to_destination_path = nullptr;
    SplinePath* currentPath = nullptr;
    LoomMachine* loomMachine = nullptr;
    WorkerAt workerAt = WorkerAt::AtStorage;
    std::vector<Node*> trollyClothHolder;
    int trollyCapacity = 1;
    int trollyTotalCapacity = 0;
    int currentStorage = 0;  // pieces on board
    bool isTrollyReadyForLoad = false;
    bool isWattingForSpaceAtStorage = false;

    WhiteClothStorage* whiteClothStorage = nullptr;
    LoomMachineManager* loomMachineManager = nullptr;

    WorkerRig& Rig() { return rig_; }
    bool IsAtLoom() const;

    // On start: the trolley's places are counted and the worker looks for cloth.
    void Start() override;
    void MovePlayer() { GetMachine(); }
    void GetMachine();
    // "Move_Destination_Machine", "Move_Storage_Machine", "Move_Machine_Storage",
    // "Move_Storage_Destination", resolved by the loom served.
    void GetPath(const std::string& pathName);
    void Move_Machine1_Machine2();
    void Move_Machine2_Machine1();
    void StartLoad();
    void GetTrollyCapacity() { trollyTotalCapacity = static_cast<int>(trollyClothHolder.size()); }
    // One piece onto the trolley; a full trolley leaves for the warehouse 1 s later. `action` is told
    // whether the trolley takes more.
    void SetWhiteClothToTrolly(const std::function<void(bool)>& action);
    // Hands the load to the warehouse 1 s later when it has room (what does not fit stays on board
    // and the worker waits); a full warehouse makes it wait.
    void UnLoadTrollyToStorage();
    int GetRemainingStorageAtTrolly() const { return trollyCapacity - currentStorage; }
    std::pair<int, int> GetWhiteClothTrollyCapacityAndLength() const {
        return {trollyCapacity, trollyTotalCapacity};
    }
    void OnPathComplete() override;

    void Update() override;

private:
    void StartLeg(SplinePath* path, WorkerAt at);
    void ShowLoad();

    GameManager& manager_;
    Runtime& runtime_;  // outlives the game manager, so destructors use it
    WorkerRig rig_;
};

}  // namespace lw
