#pragma once
#include <functional>

#include "platform/scene/Animator.h"

namespace lw {

class GameManager;
struct Runtime;
class Node;
class Widget;

// The animated figure beside a machine that lifts an item in or puts one out: its body node, its
// animation player (whose "start" clip calls the operator's two animation events), the item shown
// in its hands and its upgrade-effect point. The four operator kinds build on it and bind their
// events. Owned by its machine; the nodes belong to the scene.
class MachineOperator {
public:
    static constexpr const char* kStartTrigger = "start";

    MachineOperator(GameManager& manager, Node* body, Animator animator);
    virtual ~MachineOperator();
    MachineOperator(const MachineOperator&) = delete;
    MachineOperator& operator=(const MachineOperator&) = delete;

    Node* heldItem = nullptr;  // the bundle, bobbin or cloth in its hands
    Widget* particleHolder = nullptr;

    Node* Body() const { return body_; }
    Animator& GetAnimator() { return animator_; }
    void Update(float dt) { animator_.Update(dt); }
    void Show(bool shown);
    // The upgrade effect over the operator.
    void ShowParticleEffect();

protected:
    void FireStart() { animator_.SetTrigger(kStartTrigger); }
    void ShowItem(bool shown);
    // Turns the body to local yaw `yaw` over `seconds`, then runs `then`.
    void TurnLocal(float yaw, float seconds, std::function<void()> then = {});

    GameManager& manager_;
    Runtime& runtime_;  // outlives the game manager, so destructors use it

private:
    Node* body_;
    Animator animator_;
};

}  // namespace lw
