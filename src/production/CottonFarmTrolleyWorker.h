#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Behaviour.h"
#include "core/Hooks.h"
#include "platform/base/Routine.h"
#include "platform/base/Types.h"
#include "platform/scene/Animator.h"
#include "platform/scene/IPathOwner.h"
#include "platform/scene/PathFollower.h"
#include "production/Types.h"

namespace lw {

class AwakeWorker;
class CottonFarmTrollyWorkerHandler;
class CropPlayerManager;
class GameManager;
struct Runtime;
class Node;
class SplinePath;
class TireRotate;
class Widget;
struct GameData;
struct ProductionHooks;

// One farm trolley: drives from its rest point to the farm, loads bundles from the farm storage,
// drives to the factory cotton storage and unloads, then goes back to the farm or parks, as its
// handler's counts decide. After `awakeTime` seconds of work it falls asleep at its rest point
// and starts no trip until a tap wakes it. The farm trolley manager's grant adds to its load and
// speed, and once it automates the line the trolley never sleeps. One per trolley that can ever
// be bought, hidden until bought. Owned by the scene's production objects; its nodes and paths
// belong to the scene.
class CottonFarmTrolleyWorker : public Behaviour, public IPathOwner {
public:
    using TrollyPlace = lw::TrollyPlace;

    static constexpr float kLoadDelay = 0.5f;
    static constexpr float kLeaveFarmDelay = 1.5f;
    static constexpr float kUnloadDelay = 1.0f;
    static constexpr float kSleepyLeaveDelay = 2.0f;
    static constexpr float kDecideDelay = 3.0f;
    static constexpr float kRestoredSleepDelay = 0.5f;
    static constexpr float kParkYaw = -90.0f;
    static constexpr float kParkTurnSeconds = 0.5f;

    CottonFarmTrolleyWorker(GameManager& manager, const ProductionHooks& hooks, Node* body,
                            Animator animator);
    ~CottonFarmTrolleyWorker() override;
    CottonFarmTrolleyWorker(const CottonFarmTrolleyWorker&) = delete;
    CottonFarmTrolleyWorker& operator=(const CottonFarmTrolleyWorker&) = delete;

    int workerIndex = 0;
    SplinePath* destination_farm_path = nullptr;
    SplinePath* farm_storage_path = nullptr;
    SplinePath* storage_farm_path = nullptr;
    SplinePath* storage_destination_path = nullptr;
    std::string idleAnimationName = "Idle";
    std::string trolleyAnimationName = "Drive";
    std::vector<Node*> trolleyCottonBundles;  // the fork's places
    TrollyPlace trollyPlace = TrollyPlace::AtDestination;
    int trollyCottonBundleCount = 0;
    int trollyCapacity = 0;
    int trollyTotalCapacity = 0;
    bool isSleeping = false;
    int awakeTime = 90;
    // Seconds of work between naps once the player has woken this line at least once.
    int awakeTimeAfterFirstNap = 300;
    float countDownFill = 1.0f;      // what the countdown image shows, 1..0
    Node* countDownImage = nullptr;  // a bar scaled along x by the fill
    Node* sleepParticles = nullptr;
    Node* driverImage = nullptr;
    std::string driverSleepSprite = "driver_sleep";
    std::string driverAwakeSprite = "driver_awake";
    Node* platform = nullptr;
    Node* trollyCollider = nullptr;  // the tap area
    Widget* particleHolder = nullptr;
    std::vector<TireRotate*> tireRotates;
    Node* arrowObj = nullptr;

    CottonFarmTrollyWorkerHandler* handler = nullptr;
    CropPlayerManager* cropPlayerManager = nullptr;
    AwakeWorker* awakeWorker = nullptr;

    TrollyPlace GetTrollyPlace() const { return trollyPlace; }
    PathFollower& Follower() { return follower_; }
    Node* Body() const { return body_; }
    const Animator& GetAnimator() const { return animator_; }
    // Takes a wheel over (spun while driving).
    void AddWheel(std::unique_ptr<TireRotate> wheel);

    void SetFromSave(GameData& gameData);
    void SetSleeping();
    void StartCountDown();
    void StopCountDown();
    bool IsCountingDown() const;
    void AwakePlayer();
    void MoveOnClick();

    void Move_Destination_Farm();
    void Move_Farm_Storage();
    void Move_Storage_Farm();
    void Move_Storage_Destination();
    void OnPathComplete() override;

    void SetCottonBundles();
    // Unloads everything on board into the factory cotton storage.
    void SetCottonBundleToFectoryStorage();
    void TrolleyCottonBundleActive(bool isActive, int count);
    std::pair<int, int> GetTrollyCapacityAndLength() const { return {trollyCapacity, trollyTotalCapacity}; }
    void ShowParticleEffect();
    void StartAnimating();
    void HideArrow();

    // What the farm trolley manager grants the line now (nothing before it is unlocked).
    TrollyManagerGrant ManagerGrant() const;

    void Update() override;

private:
    void StartLeg(SplinePath* path, TrollyPlace place);
    void DecideAfterUnload();
    Routine CountDown();

    GameManager& manager_;
    Runtime& runtime_;  // outlives the scene (the game manager does not)
    const ProductionHooks& hooks_;
    Node* body_;
    Animator animator_;
    PathFollower follower_;
    std::vector<std::unique_ptr<TireRotate>> wheels_;
    RoutineHandle countDown_ = 0;
};

}  // namespace lw
