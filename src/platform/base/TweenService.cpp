/*
 * Owns the top-level tweens in creation order and finds any tween by id, including those held by
 * sequences. Factories build a node and register it; Update then spends its delay, moves it with
 * GoTo and carries out a kill or completion once GoTo has returned. Killed nodes and emptied slots
 * stay in the list until the Sweep that ends an Update, so indices and node pointers hold while
 * callbacks run.
 */
#include "platform/base/TweenService.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/base/SequenceNode.h"
#include "platform/base/TweenNode.h"
#include "platform/base/ValueTweenNode.h"

namespace lw {

namespace {
// Summed frame times can fall just short of the delay through rounding; without the margin the
// start would slip by a frame.
constexpr double kDelaySlack = 1e-6;
}  // namespace

// Defined here because the header only declares TweenNode, and destroying the list needs the
// complete type.
TweenService::TweenService() = default;
TweenService::~TweenService() = default;

TweenId TweenService::Register(std::unique_ptr<TweenNode> node) {
    // Ids start at 1, so the id 0 of a default-made handle matches no tween.
    node->id = nextId++;
    // A tween made between updates 7 and 8 carries 7 and runs in 8; one made during 8 carries 8
    // and waits for 9.
    node->madeInUpdate = updateNumber;
    TweenNode* raw = node.get();
    // The node stays at its address when its owning pointer moves within the list or into a
    // sequence, so this entry needs no change then.
    byId.emplace(raw->id, raw);
    roots.push_back(std::move(node));
    return raw->id;
}

TweenNode* TweenService::Find(TweenId id) const {
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
}

template <TweenValue T>
Tween TweenService::To(const void* target, std::type_identity_t<std::function<T()>> getter,
                       std::type_identity_t<std::function<void(T)>> setter, T to, float duration) {
    auto node = std::make_unique<ValueTweenNode<T>>();
    node->target = target;
    // A duration of 0 makes GoTo finish at its first call, unless the tween is endless.
    node->duration = std::max(duration, 0.0f);
    node->getter = std::move(getter);
    node->setter = std::move(setter);
    node->to = to;
    if (!node->getter) {
        Log::Error("tween without a getter: it starts from a zero value");
        node->hasFrom = true;
    }
    return Tween(this, Register(std::move(node)));
}

template <TweenValue T>
Tween TweenService::From(const void* target, std::type_identity_t<std::function<T()>> getter,
                         std::type_identity_t<std::function<void(T)>> setter, T from, float duration) {
    auto node = std::make_unique<ValueTweenNode<T>>();
    node->target = target;
    node->duration = std::max(duration, 0.0f);
    node->setter = std::move(setter);
    node->hasFrom = true;
    node->from = from;
    // The getter must be read before the setter runs: with a value of 10 and `from` 0, the tween
    // ends at 10, while the other order would read back the 0 just written.
    node->to = getter ? getter() : T{};
    if (node->setter) node->setter(from);
    return Tween(this, Register(std::move(node)));
}

template <TweenValue T>
Tween TweenService::Value(const void* target, T from, T to, float duration,
                          std::type_identity_t<std::function<void(T)>> onValue) {
    auto node = std::make_unique<ValueTweenNode<T>>();
    node->target = target;
    node->duration = std::max(duration, 0.0f);
    node->setter = std::move(onValue);
    // The start value is given, so no getter is needed. The setter is not called here; the first
    // value arrives during an Update.
    node->hasFrom = true;
    node->from = from;
    node->to = to;
    return Tween(this, Register(std::move(node)));
}

// The template bodies live in this file, so other files can link only to the types listed here. A
// type added to TweenValue needs a line here too.
#define LW_TWEEN_INSTANTIATE(T)                                                                              \
    template Tween TweenService::To<T>(const void*, std::function<T()>, std::function<void(T)>, T, float);   \
    template Tween TweenService::From<T>(const void*, std::function<T()>, std::function<void(T)>, T, float); \
    template Tween TweenService::Value<T>(const void*, T, T, float, std::function<void(T)>);
LW_TWEEN_INSTANTIATE(float)
LW_TWEEN_INSTANTIATE(Vec2)
LW_TWEEN_INSTANTIATE(Vec3)
LW_TWEEN_INSTANTIATE(Vec4)
LW_TWEEN_INSTANTIATE(Quat)
#undef LW_TWEEN_INSTANTIATE

Tween TweenService::DelayedCall(const void* target, float delay, std::function<void()> fn) {
    // An empty sequence as long as the delay: its natural end is the moment to call. Setting
    // OnComplete on the returned handle replaces `fn`.
    auto node = std::make_unique<SequenceNode>();
    node->target = target;
    node->Extend(std::max(delay, 0.0f));
    node->onComplete = std::move(fn);
    return Tween(this, Register(std::move(node)));
}

Sequence TweenService::NewSequence(const void* target) {
    auto node = std::make_unique<SequenceNode>();
    node->target = target;
    return Sequence(this, Register(std::move(node)));
}

std::unique_ptr<TweenNode> TweenService::Adopt(TweenId id, TweenNode* sequence) {
    TweenNode* node = Find(id);
    // A started tween has already taken its start values and a position of its own, so it can no
    // longer follow a sequence's play head.
    if (!node || !node->Alive() || node == sequence || node->owner || node->started) {
        Log::Error(
            fmt::format("tween {} cannot join sequence {}: it is gone, started or already in a sequence", id,
                        sequence->id));
        return nullptr;
    }
    for (auto& root : roots) {
        if (root.get() == node) {
            // The sequence needs the length in seconds as soon as the tween is added, so the
            // duration is read as seconds from here on.
            node->speedBased = false;
            // The id stays registered, so the tween's own handle still finds it. Erasing the slot
            // here would shift the indices of an Update in progress.
            return std::move(root);  // the empty slot is swept later
        }
    }
    return nullptr;
}

void TweenService::KillNode(TweenNode* node, bool complete) {
    if (node->killed) return;
    // GoTo is still on the call stack, so finishing the kill here would run OnKill in the middle
    // of a render.
    if (node->busy > 0) {
        // Inside one of its own callbacks: it stops now, its owner finishes the kill.
        node->killRequested = true;
        // A request to complete is kept: Kill(false) after Kill(true) in the same callback still
        // completes.
        node->completeRequested = node->completeRequested || complete;
        return;
    }
    node->killed = true;  // from here on its handle is inactive and further kills are ignored
    // A tween that has already completed must not run OnComplete twice. The request flag is
    // cleared because GoToEnd and Fire do nothing while it is set.
    if (complete && !node->completed) {
        node->killRequested = false;
        node->GoToEnd();
    }
    node->killRequested = true;
    std::vector<TweenNode*> children;
    node->CollectChildren(children);
    if (node->onKill) {
        // A copy, because the callback can still reach the node through its handle and replace
        // OnKill while it runs.
        auto fn = node->onKill;
        fn();
    }
    for (TweenNode* child : children) {
        if (child->onKill) {
            auto fn = child->onKill;
            fn();
        }
    }
    // Ids go only after the last OnKill, so handles still find their nodes during those callbacks.
    Forget(node);
    needsSweep = true;
}

void TweenService::Forget(TweenNode* node) {
    std::vector<TweenNode*> all{node};
    // The children's ids go as well, so their handles become inactive together with the sequence.
    node->CollectChildren(all);
    for (TweenNode* n : all) byId.erase(n->id);
}

int TweenService::Kill(const void* target, bool complete) {
    // Matches are gathered first because callbacks run by KillNode may add to the list while it is
    // being walked. Tweens they make for the same target are not in this set and survive.
    std::vector<TweenNode*> matched;
    for (auto& root : roots) {
        if (root && root->target == target && root->Alive()) matched.push_back(root.get());
    }
    for (TweenNode* node : matched) {
        if (Find(node->id)) KillNode(node, complete);  // an earlier kill's callback may have killed it
    }
    return static_cast<int>(matched.size());
}

int TweenService::Pause(const void* target) {
    int count = 0;
    for (auto& root : roots) {
        // Only tweens that change state are counted, so a second Pause in a row returns 0.
        if (root && root->target == target && root->Alive() && !root->paused) {
            root->paused = true;
            ++count;
        }
    }
    return count;
}

int TweenService::Resume(const void* target) {
    int count = 0;
    for (auto& root : roots) {
        if (root && root->target == target && root->Alive() && root->paused) {
            root->paused = false;
            ++count;
        }
    }
    return count;
}

bool TweenService::IsTweening(const void* target) const {
    return std::any_of(roots.begin(), roots.end(),
                       [&](const auto& root) { return root && root->target == target && root->Alive(); });
}

void TweenService::KillAll(bool complete) {
    // Works on a snapshot as Kill does, so tweens made by the callbacks stay.
    std::vector<TweenNode*> all;
    for (auto& root : roots) {
        if (root && root->Alive()) all.push_back(root.get());
    }
    for (TweenNode* node : all) {
        if (Find(node->id)) KillNode(node, complete);
    }
}

std::size_t TweenService::ActiveCount() const {
    // The list may still hold emptied slots and killed nodes, so its size would be too high.
    return static_cast<std::size_t>(
        std::count_if(roots.begin(), roots.end(), [](const auto& root) { return root && root->Alive(); }));
}

void TweenService::Update(float scaledDt, float unscaledDt) {
    if (updating) return;
    updating = true;
    ++updateNumber;
    // Tweens made during this update (by callbacks) are appended and wait for the next one.
    const std::size_t count = roots.size();
    // Goes by index because a callback that makes a tween may reallocate the list and would
    // invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        TweenNode* node = roots[i].get();
        if (!node || !node->Alive() || node->paused || node->madeInUpdate == updateNumber) continue;
        double dt = std::max(node->unscaled ? unscaledDt : scaledDt, 0.0f);
        if (node->delayElapsed < node->delay) {
            node->delayElapsed += dt;
            if (node->delayElapsed < node->delay - kDelaySlack) continue;
            // The part of the frame beyond the delay is played: with a delay of 0.5 and frames of
            // 0.2, the third frame reaches 0.6 and leaves 0.1 for the tween.
            dt = std::max(node->delayElapsed - node->delay, 0.0);
            node->delayElapsed = node->delay;
        }
        node->position += dt;
        node->GoTo(node->position);
        // A callback asked for the kill during GoTo. The node is no longer busy, so KillNode can
        // now carry it out.
        if (node->killRequested && !node->killed) {
            const bool complete = node->completeRequested;
            node->killRequested = false;
            KillNode(node, complete);
        } else if (node->completed && !node->killed) {
            // OnComplete has already run inside GoTo, so only OnKill is left.
            KillNode(node, false);
        }
    }
    updating = false;
    Sweep();
}

void TweenService::Sweep() {
    // Adopt empties slots without setting the flag, hence the scan for null entries.
    if (!needsSweep && std::none_of(roots.begin(), roots.end(), [](const auto& r) { return !r; })) return;
    needsSweep = false;
    // Deleting a sequence deletes its children with it. The order of the remaining tweens is kept,
    // and with it the order of their updates.
    std::erase_if(roots, [](const std::unique_ptr<TweenNode>& r) { return !r || r->killed; });
}

}  // namespace lw
