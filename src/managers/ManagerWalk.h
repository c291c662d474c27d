#pragma once
#include <string>

#include "core/Behaviour.h"
#include "platform/scene/Animator.h"

namespace lw {

class Node;
struct Runtime;

// The walk of an unlocked manager's figure: to and fro between two points of its station, turning
// and pausing at each end, for as long as the scene lives. Each leg is a tween keyed by the
// figure node, so destroying the figure stops the walk. One per figure; owned by the manager
// objects of the scene, the nodes belong to the world.
class ManagerWalk : public Behaviour {
public:
    ManagerWalk(Runtime& runtime, Node* figure, Animator animator);

    Node* endTarget = nullptr;
    Node* startTarget = nullptr;
    float moveSpeed = 2.0f;    // seconds per leg
    float rotateSpeed = 1.0f;  // seconds per turn
    float waitTime = 3.0f;     // seconds at each end
    std::string walkAnimation = "Walk";
    std::string idleAnimation = "Idle";

    // Plays the walk state and starts the endless loop: to endTarget, idle, turn to yaw 180, wait,
    // turn to yaw 270, walk back to startTarget, idle, turn to 180, wait, turn to 90, and again.
    // Starting again restarts the loop from where the figure stands.
    void StartMoving();
    bool IsMoving() const { return moving_; }

    Node* Figure() const { return figure_; }
    const Animator& GetAnimator() const { return animator_; }

    void Update() override;

private:
    void Cycle();

    Runtime& runtime_;
    Node* figure_;
    Animator animator_;
    bool moving_ = false;
};

}  // namespace lw
