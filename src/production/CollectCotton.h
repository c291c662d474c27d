#pragma once
#include <memory>
#include <string>
#include <vector>

#include "currency/IdleCurrency.h"
#include "platform/base/Math.h"
#include "platform/base/Scheduler.h"
#include "platform/scene/Animator.h"
#include "production/Types.h"

namespace lw {

class CropPlayerManager;
class GameManager;
struct Runtime;
class GrowCotton;
class Node;

// A hired cotton collector: walks to a ripe plot, picks its five buds one by one into its
// bucket, empties the bucket into the farm storage (one bundle), is paid, and walks home unless
// a new job comes first. Owned by CropPlayerManager; its body is a clone of the collector template.
class CollectCotton {
public:
    // Seconds to pick one bud, shared by every collector; rewritten each time one is sent.
    static constexpr float kEmptySeconds = 1.0f;
    static constexpr float kWalkHomeDelay = 3.0f;
    // Where a collector stands to pick, from the plot's position.
    static constexpr float kPickOffsetX = 1.5f;
    static constexpr float kGroundY = 0.1f;

    CollectCotton(GameManager& manager, CropPlayerManager& owner, Node* body, Animator animator);
    ~CollectCotton();
    CollectCotton(const CollectCotton&) = delete;
    CollectCotton& operator=(const CollectCotton&) = delete;

    WorkerState workerState = WorkerState::Standing;
    int index = 0;             // the plot it serves, by position in cottonCrops
    int cottonIndex = 0;       // buds picked so far, 0..5
    Vec3 standingPoint{0.0f};  // home spot, local position
    Vec3 lookAtPoint{0.0f};    // the same spot in world space
    float MOVEMENT_SPEED = 5.0f;
    std::string idleAnimationName = "Idle";
    std::string walkAnimationName = "Walk";
    std::string pluckAnimationName = "Pluck";
    float bucketFill = 0.0f;  // 0..100
    Node* pickingParticle = nullptr;
    std::vector<GrowCotton*> cottonCrops;

    // Starts a job on the plot at `index` (nothing unless it is ripe).
    void MovePlayer();
    void Update(float dt);

    Node* Body() const { return body_; }
    const Animator& GetAnimator() const { return animator_; }
    bool IsWalkHomePending() const;

private:
    GrowCotton* Plot() const;
    void OnArrived();
    void PickBud();
    void EmptyBucket(IdleCurrency pay);
    void WalkHome();
    void Play(const std::string& state);

    GameManager& manager_;
    Runtime& runtime_;  // outlives the scene (the game manager does not)
    CropPlayerManager& owner_;
    Node* body_;
    Animator animator_;
    ScheduleHandle walkHome_ = 0;
};

}  // namespace lw
