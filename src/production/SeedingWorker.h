#pragma once
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Animator.h"
#include "production/Types.h"

namespace lw {

class GameManager;
struct Runtime;
class GrowCotton;
class Node;
class SeederManager;

// A hired sower: walks to an empty plot, sows it for `processingTime` seconds, is paid, starts the
// plant growing and goes straight on to the next empty plot. The first one made is the class's
// `instance`. Owned by SeederManager; its body is a clone of the sower template.
class SeedingWorker {
public:
    static inline SeedingWorker* instance = nullptr;
    static constexpr float kNextPlotDelay = 0.2f;
    // Where a sower stands to sow, from the plot's position.
    static constexpr float kSowOffsetX = -1.0f;

    SeedingWorker(GameManager& manager, SeederManager& owner, Node* body, Animator animator);
    ~SeedingWorker();
    SeedingWorker(const SeedingWorker&) = delete;
    SeedingWorker& operator=(const SeedingWorker&) = delete;

    WorkerState workerState = WorkerState::Standing;
    int index = -1;
    float processingTime = 7.0f;
    float MOVEMENT_SPEED = 5.0f;
    bool isStart = false;
    Vec3 startPos{0.0f};
    std::string idleAnimationName = "Idle";
    std::string walkAnimationName = "Walk";
    std::string plantingAnimationName = "Plant";
    std::vector<GrowCotton*> growCottons;

    // Starts sowing the plot at `index` when it is empty; otherwise stays.
    void MovePlayer();
    void Update(float dt);

    Node* Body() const { return body_; }
    const Animator& GetAnimator() const { return animator_; }

private:
    GrowCotton* Plot() const;
    void OnArrived();
    void Sown();
    void Play(const std::string& state);

    GameManager& manager_;
    Runtime& runtime_;  // outlives the scene (the game manager does not)
    SeederManager& owner_;
    Node* body_;
    Animator animator_;
};

}  // namespace lw
