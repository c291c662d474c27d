/*
 * Keeps a mover's body, animation, path following and wheels in step. StartLeg and Arrive switch
 * animation and wheels together at the two ends of a leg, Update advances the follower and the
 * animator, and Turn runs as a tween outside Update.
 */
#include "production/WorkerRig.h"

#include "platform/base/Runtime.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeTweens.h"
#include "platform/scene/SpinTire.h"
#include "platform/scene/TireRotate.h"

namespace lw {

WorkerRig::WorkerRig(Runtime& runtime, PathFollowerKind kind, Node* body, IPathOwner* owner,
                     Animator animator)
    : runtime_(runtime), body_(body), animator_(std::move(animator)), follower_(kind, body, owner) {
    follower_.SetSpeed(PathFollower::DefaultsFor(kind).speed);
}

WorkerRig::~WorkerRig() {
    // A turn still running holds the body and a callback into the worker, so it must end with the
    // rig.
    if (body_) runtime_.tweens.Kill(body_);
}

void WorkerRig::AddWheel(std::unique_ptr<TireRotate> wheel) {
    // The raw pointer is taken before the move empties `wheel`; wheels_ keeps the object alive for
    // tireRotates.
    tireRotates.push_back(wheel.get());
    wheels_.push_back(std::move(wheel));
}

void WorkerRig::StartLeg(SplinePath* path) {
    follower_.StartLeg(path);
    // A model without this state keeps its current animation.
    if (animator_.HasState(walkAnimationName)) animator_.Play(walkAnimationName);
    SpinTire::StartRotate(tireRotates);
}

void WorkerRig::Arrive() {
    if (animator_.HasState(idleAnimationName)) animator_.Play(idleAnimationName);
    SpinTire::StopRotate(tireRotates);
}

void WorkerRig::Turn(float yaw, float seconds, std::function<void()> then) {
    if (!body_) {
        if (then) then();
        return;
    }
    runtime_.tweens.Kill(body_);
    Tween turn = DORotate(runtime_.tweens, body_, Vec3(0.0f, yaw, 0.0f), seconds);
    if (then) turn.OnComplete(std::move(then));
}

void WorkerRig::Update(float dt) {
    follower_.Update(dt);
    animator_.Update(dt);
}

}  // namespace lw
