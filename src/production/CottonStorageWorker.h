#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Behaviour.h"
#include "platform/scene/Animator.h"
#include "platform/scene/IPathOwner.h"
#include "platform/scene/PathFollower.h"

namespace lw {

class CottonFarmTrollyWorkerHandler;
class GameManager;
struct Runtime;
class IBobbinMachineInput;
class Node;
class SplinePath;
class TireRotate;
struct GameData;
struct ProductionHooks;

// The factory cotton storage worker: whenever bundles wait in the factory cotton storage it
// leaves its rest point, loads up to three, takes them to the bobbin machine with the fewest
// waiting, and makes at most two deliveries before it rests again for at least 2 s. It does not
// leave while the machine it served last has a full input. Owned by the scene's production
// objects; its nodes and paths belong to the scene, the machines to their station.
class CottonStorageWorker : public Behaviour, public IPathOwner {
public:
    static constexpr int kMaxLoad = 3;
    static constexpr int kDeliveriesPerTrip = 2;
    static constexpr float kStepDelay = 1.0f;
    static constexpr float kRestDelay = 2.0f;
    static constexpr float kTurnSeconds = 0.1f;
    static constexpr float kParkTurnSeconds = 0.5f;
    static constexpr float kYaw = 0.0f;

    CottonStorageWorker(GameManager& manager, const ProductionHooks& hooks, Node* body, Animator animator);
    ~CottonStorageWorker() override;
    CottonStorageWorker(const CottonStorageWorker&) = delete;
    CottonStorageWorker& operator=(const CottonStorageWorker&) = delete;

    SplinePath* destionation_to_storage_path = nullptr;
    SplinePath* storage_to_machine_path = nullptr;
    SplinePath* machine_to_storage_path = nullptr;
    SplinePath* machine_to_destination_path = nullptr;
    SplinePath* storage_to_machine2_path = nullptr;
    SplinePath* machine2_to_storage_path = nullptr;
    SplinePath* machine2_to_destination_path = nullptr;
    std::vector<Node*> trolleyCottonBundles;  // the 3 bundle places on its trolley
    int capacity = 0;                         // machine input slots
    IBobbinMachineInput* bobbinMachineManager = nullptr;
    CottonFarmTrollyWorkerHandler* cottonFarmTrollyWorkerHandler = nullptr;
    int trollyCottonBundleCount = 0;
    int trollyCapacity = 1;
    int trollyTotalCapacity = kMaxLoad;
    int cottonBundlesCount = 0;
    int count = 0;
    bool isMove = false;
    std::string idleAnimationName = "Idle";
    std::string walkAnimationName = "Drive";
    std::vector<TireRotate*> tireRotates;

    PathFollower& Follower() { return follower_; }
    Node* Body() const { return body_; }
    void AddWheel(std::unique_ptr<TireRotate> wheel);

    // Load sequence: capacity and path speed from the saved data.
    void Restore(const GameData& gameData);

    void Update() override;
    void Move_Destination_Storage();
    void OnPathComplete() override;
    void SetCottonBundles();
    void GetPath(const std::string& name);
    std::pair<int, int> GetCapacityAndTotalLength() const { return {trollyCapacity, trollyTotalCapacity}; }
    int GetRemainingStorage() const;

private:
    void StartLeg(SplinePath* path);
    void ChooseMachine();
    void LeaveForMachine();
    void Unload();
    int MachineInputCount() const;

    GameManager& manager_;
    Runtime& runtime_;  // outlives the scene (the game manager does not)
    const ProductionHooks& hooks_;
    Node* body_;
    Animator animator_;
    PathFollower follower_;
    std::vector<std::unique_ptr<TireRotate>> wheels_;
};

}  // namespace lw
