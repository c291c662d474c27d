#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Animator.h"
#include "platform/scene/PathFollower.h"

namespace lw {

class Node;
class SplinePath;
class TireRotate;
struct Runtime;

// The moving parts every path-walking mover of the mill shares: its body node, its animation
// player, its path follower, its wheels and its idle and walk state names. A leg starts the way
// every worker starts one (path set, reset, running, walk state, wheels turning); Arrive() is the
// first thing of every end of leg (idle state, wheels stopped). Owned by its worker, which is the
// follower's owner; the body and wheel nodes belong to the scene.
class WorkerRig {
public:
    WorkerRig(Runtime& runtime, PathFollowerKind kind, Node* body, IPathOwner* owner, Animator animator);
    ~WorkerRig();
    WorkerRig(const WorkerRig&) = delete;
    WorkerRig& operator=(const WorkerRig&) = delete;

    std::string idleAnimationName = "Idle";
    std::string walkAnimationName = "Walk";
    std::vector<TireRotate*> tireRotates;

    Node* Body() const { return body_; }
    PathFollower& Follower() { return follower_; }
    const PathFollower& Follower() const { return follower_; }
    Animator& GetAnimator() { return animator_; }
    void AddWheel(std::unique_ptr<TireRotate> wheel);

    // A leg whose path is null never moves and never completes.
    void StartLeg(SplinePath* path);
    void Arrive();
    // Turns the body to world yaw `yaw` (degrees) over `seconds`, then runs `then` (at once
    // without a body). A new turn replaces one still running, whose `then` is dropped.
    void Turn(float yaw, float seconds, std::function<void()> then = {});
    // One frame: the follower, then the animator.
    void Update(float dt);

private:
    Runtime& runtime_;
    Node* body_;
    Animator animator_;
    PathFollower follower_;
    std::vector<std::unique_ptr<TireRotate>> wheels_;
};

}  // namespace lw
