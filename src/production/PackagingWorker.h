#pragma once
#include <vector>

#include "core/Behaviour.h"
#include "core/Hooks.h"
#include "platform/base/Routine.h"
#include "platform/base/Types.h"
#include "platform/scene/IPathOwner.h"
#include "production/WorkerRig.h"

namespace lw {

class AwakeWorker;
class GameManager;
struct Runtime;
class Node;
class SplinePath;
class WhiteClothStorage;
struct MillHooks;

// The packaging forklift: for an accepted customer order it carries cloth from the warehouse to
// the packaging area, no more per trip than its capacity and the order's remaining pieces, and
// each unloading raises ActionEvents::ReachPackagingArea; between orders it stays at its rest
// point. After `awakeTime` seconds of work it falls asleep at its rest point and starts no trip
// until a tap wakes it. The packaging trolley manager's grant adds to its load and speed, and once
// it automates the line the worker never sleeps. Owned by the scene's mill objects; its nodes and
// legs belong to the scene.
class PackagingWorker : public Behaviour, public IPathOwner {
public:
    enum class WorkerAt : std::int32_t { Destination = 0, OnWay = 1, StorageArea = 2, Packaging = 3 };

    static constexpr float kTurnSeconds = 0.5f;
    static constexpr float kStorageYaw = -90.0f;
    static constexpr float kPackagingYaw = 90.0f;
    static constexpr float kRestYaw = 90.0f;
    static constexpr float kLoadDelay = 1.0f;
    static constexpr float kLeaveDelay = 2.0f;
    static constexpr float kRestoredSleepDelay = 0.5f;

    PackagingWorker(GameManager& manager, const MillHooks& hooks, Node* body, Animator animator);
    ~PackagingWorker() override;
    PackagingWorker(const PackagingWorker&) = delete;
    PackagingWorker& operator=(const PackagingWorker&) = delete;

    SplinePath* destination_to_whiteClothStorage = nullptr;
    SplinePath* whiteClothStorage_to_packaging = nullptr;
    SplinePath* packaging_to_whiteClothStorage = nullptr;
    SplinePath* packaging_to_destination = nullptr;
    SplinePath* whiteClothStorgae_to_destination = nullptr;
    std::vector<Node*> clothHolder;
    int capacity = 0;
    int currentCapacity = 0;
    int currentStorage = 0;
    WorkerAt workerAt = WorkerAt::Destination;
    bool hasCustomerOrder = false;  // an order has been given to work for
    int awakeTime = 90;
    // Seconds of work between naps once the player has woken this line at least once.
    int awakeTimeAfterFirstNap = 300;
    float countDownFill = 1.0f;
    Node* countDownImage = nullptr;  // a bar scaled along x by the fill
    Node* sleepParticles = nullptr;
    Node* driverImage = nullptr;
    Node* sleepingCanvas = nullptr;
    std::string driverSleepSprite = "driver_sleep";
    std::string driverAwakeSprite = "driver_awake";
    Node* trollyCollider = nullptr;
    Node* arrowObj = nullptr;

    WhiteClothStorage* whiteClothStorage = nullptr;
    AwakeWorker* awakeWorker = nullptr;

    WorkerRig& Rig() { return rig_; }
    Node* Body() const { return rig_.Body(); }
    void SetClothHolder(std::vector<Node*> pieces);

    bool isAwake() const { return isAwake_; }
    // Also sets GameData.isPackagingWorkerAwake.
    void SetAwake(bool awake);

    void SetFromSave();
    void SetSleeping();
    void StartCountDown();
    bool IsCountingDown() const;
    void AwakePlayer();
    bool CheckIsAwake() const;
    // A tap on the worker (through the world buttons): false when the caller opens the vehicle
    // screen instead (before the first countdown, or while awake); otherwise wakes it and counts it.
    bool WakeOnTap();
    // `withOrder`: an order is given now (accepted). Leaves the rest point for the warehouse when
    // awake and the warehouse holds cloth.
    void MoveDestinationToWhiteClothStorage(bool withOrder);
    void OrderCancelMove();
    void Move_Destination_WhiteClothStorage() { StartLeg(destination_to_whiteClothStorage); }
    void Move_WhiteClothStorage_Packaging() { StartLeg(whiteClothStorage_to_packaging); }
    void Move_Packaging_WhiteClothStorage() { StartLeg(packaging_to_whiteClothStorage); }
    void Move_Packaging_Destination() { StartLeg(packaging_to_destination); }
    void Move_WhiteClothStorage_Destination() { StartLeg(whiteClothStorgae_to_destination); }
    void LoadTrolly();
    void UnLoadTrolly();
    void OnPathComplete() override;
    void StartAnimating();
    void HideArrow();

    // What the packaging trolley manager grants the line now (nothing before it is unlocked).
    TrollyManagerGrant ManagerGrant() const;

    void Update() override;

private:
    void StartLeg(SplinePath* path);
    bool WarehouseHasCloth() const;
    void ShowLoad();
    Routine CountDown();

    GameManager& manager_;
    Runtime& runtime_;  // outlives the game manager, so destructors use it
    const MillHooks& hooks_;
    WorkerRig rig_;
    bool isAwake_ = false;
    RoutineHandle countDown_ = 0;
};

}  // namespace lw
