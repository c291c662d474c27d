/*
 * Every call looks the node up again by id, so a handle whose tween is gone finds nothing and does
 * nothing. Setters write straight into the node. Kill, Pause and Play also require that no
 * sequence owns it, and Kill goes through the service, which knows whether the node is inside a
 * callback.
 */
#include "platform/base/Tween.h"

#include <algorithm>

#include "platform/base/TweenNode.h"
#include "platform/base/TweenService.h"

namespace lw {

// The statement sees the found node as `node`. It may hold semicolons but no comma outside
// parentheses, which would split the macro argument. The last return has no semicolon because the
// call supplies it.
#define LW_TWEEN_SET(statement)                                    \
    if (TweenNode* node = service ? service->Find(id) : nullptr) { \
        statement;                                                 \
    }                                                              \
    return *this

Tween& Tween::SetEase(Ease ease) { LW_TWEEN_SET(node->ease = ease); }
Tween& Tween::SetDelay(float seconds) { LW_TWEEN_SET(node->delay = std::max(seconds, 0.0f)); }
Tween& Tween::SetLoops(int loops, LoopType type) {
    // -3 becomes -1 (endless), 0 becomes 1, and 4 stays 4.
    LW_TWEEN_SET(node->loops = loops < 0 ? -1 : std::max(loops, 1); node->loopType = type);
}
Tween& Tween::SetRelative(bool relative) { LW_TWEEN_SET(node->relative = relative); }
Tween& Tween::SetUnscaled(bool unscaled) { LW_TWEEN_SET(node->unscaled = unscaled); }
Tween& Tween::SetSpeedBased(bool speedBased) {
    // Once started, the duration may already have been turned from a speed into seconds, so the
    // flag must not change.
    LW_TWEEN_SET(if (!node->started) node->speedBased = speedBased);
}
Tween& Tween::SetTarget(const void* target) { LW_TWEEN_SET(node->target = target); }
Tween& Tween::OnStart(std::function<void()> fn) { LW_TWEEN_SET(node->onStart = std::move(fn)); }
Tween& Tween::OnUpdate(std::function<void()> fn) { LW_TWEEN_SET(node->onUpdate = std::move(fn)); }
Tween& Tween::OnStepComplete(std::function<void()> fn) { LW_TWEEN_SET(node->onStepComplete = std::move(fn)); }
Tween& Tween::OnComplete(std::function<void()> fn) { LW_TWEEN_SET(node->onComplete = std::move(fn)); }
Tween& Tween::OnKill(std::function<void()> fn) { LW_TWEEN_SET(node->onKill = std::move(fn)); }

#undef LW_TWEEN_SET

void Tween::Kill(bool complete) {
    TweenNode* node = service ? service->Find(id) : nullptr;
    if (node && !node->owner) service->KillNode(node, complete);
}

void Tween::Complete() { Kill(true); }

void Tween::Pause() {
    TweenNode* node = service ? service->Find(id) : nullptr;
    // Update skips a paused node before it counts the delay, so the delay stands still as well.
    if (node && !node->owner) node->paused = true;
}

void Tween::Play() {
    TweenNode* node = service ? service->Find(id) : nullptr;
    if (node && !node->owner) node->paused = false;
}

bool Tween::IsActive() const {
    const TweenNode* node = service ? service->Find(id) : nullptr;
    // A kill asked for from inside a callback makes this false at once, before the kill is carried
    // out.
    return node && node->Alive();
}

bool Tween::IsPlaying() const {
    const TweenNode* node = service ? service->Find(id) : nullptr;
    // Only the node's own flag counts; pausing a sequence does not show on the handles of its
    // children.
    return node && node->Alive() && !node->paused;
}

float Tween::Duration() const {
    const TweenNode* node = service ? service->Find(id) : nullptr;
    // Before the start, a speed-based tween answers with the speed it was given.
    return node && node->Alive() ? node->duration : 0.0f;
}

}  // namespace lw
