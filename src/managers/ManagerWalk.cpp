/*
 * Keeps a figure walking between two nodes by building one tween sequence per round trip and
 * starting the next when it completes. The tweens move the node, while Update only advances the
 * animator.
 */
#include "managers/ManagerWalk.h"

#include "platform/base/Runtime.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeTweens.h"

namespace lw {

ManagerWalk::ManagerWalk(Runtime& runtime, Node* figure, Animator animator)
    : runtime_(runtime), figure_(figure), animator_(std::move(animator)) {}

void ManagerWalk::StartMoving() {
    if (!figure_ || !startTarget || !endTarget) return;
    // Ends a loop already running on this figure; otherwise its completion would keep a second
    // chain of trips alive beside the new one.
    runtime_.tweens.Kill(figure_);
    moving_ = true;
    animator_.Play(walkAnimation);
    Cycle();
}

// One round trip as a sequence; the next one is made when it ends, so every leg starts from
// where the figure really is.
void ManagerWalk::Cycle() {
    TweenService& tweens = runtime_.tweens;
    auto idle = [this] { animator_.Play(idleAnimation); };
    auto walk = [this] { animator_.Play(walkAnimation); };
    auto yaw = [this, &tweens](float degrees) {
        return DORotate(tweens, figure_, Vec3{0.0f, degrees, 0.0f}, rotateSpeed);
    };
    Sequence trip = tweens.NewSequence(figure_);
    // The duration is fixed, so a longer distance is walked faster. Both end positions are read
    // while the trip is built, so a target that moves is followed from the next trip on.
    trip.Append(DOMove(tweens, figure_, endTarget->Position(), moveSpeed).SetEase(Ease::Linear));
    trip.AppendCallback(idle);
    trip.Append(yaw(180.0f));
    trip.AppendInterval(waitTime);
    trip.Append(yaw(270.0f));
    trip.AppendCallback(walk);
    trip.Append(DOMove(tweens, figure_, startTarget->Position(), moveSpeed).SetEase(Ease::Linear));
    trip.AppendCallback(idle);
    trip.Append(yaw(180.0f));
    trip.AppendInterval(waitTime);
    trip.Append(yaw(90.0f));
    trip.AppendCallback(walk);
    trip.OnComplete([this] { Cycle(); });
}

void ManagerWalk::Update() { animator_.Update(runtime_.clock.DeltaTime()); }

}  // namespace lw
