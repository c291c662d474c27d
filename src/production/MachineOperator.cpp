/*
 * Shows, hides and turns the figure beside a machine and its held item, passing over nodes that
 * are not set.
 */
#include "production/MachineOperator.h"

#include "core/GameManager.h"
#include "platform/base/Runtime.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeTweens.h"

namespace lw {

MachineOperator::MachineOperator(GameManager& manager, Node* body, Animator animator)
    : manager_(manager), runtime_(manager.GetRuntime()), body_(body), animator_(std::move(animator)) {}

MachineOperator::~MachineOperator() {
    // Delayed calls owned by the operator and tweens on its body end here, before the object they
    // refer to is gone.
    runtime_.scheduler.CancelOwner(this);
    if (body_) runtime_.tweens.Kill(body_);
}

void MachineOperator::Show(bool shown) {
    if (body_) body_->SetActive(shown);
}

void MachineOperator::ShowParticleEffect() {
    if (particleHolder) manager_.ShowParticle(ParticleTypes::MachineUpgradeEffect, particleHolder, nullptr);
}

void MachineOperator::ShowItem(bool shown) {
    if (heldItem) heldItem->SetActive(shown);
}

void MachineOperator::TurnLocal(float yaw, float seconds, std::function<void()> then) {
    if (!body_) {
        // Without a body the follow-up runs at once, inside this call, so a chain of steps waiting
        // on the turn still goes on.
        if (then) then();
        return;
    }
    TweenService& tweens = manager_.GetRuntime().tweens;
    tweens.Kill(body_);
    Tween turn = DOLocalRotate(tweens, body_, Vec3(0.0f, yaw, 0.0f), seconds);
    if (then) turn.OnComplete(std::move(then));
}

}  // namespace lw
