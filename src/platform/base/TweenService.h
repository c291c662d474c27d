#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Sequence.h"
#include "platform/base/Tween.h"

namespace lw {

class TweenNode;

// The value kinds a tween can animate. Quaternions interpolate by slerp (shortest arc); Euler
// angles in a Vec3 interpolate per component (use them for turns of 360 degrees and more).
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> ||
    std::same_as<T, Vec4> || std::same_as<T, Quat>;

// The tween service: animates values through getter/setter functions over time, with easing,
// delays, loops, callbacks and sequences. It knows nothing of scene nodes or widgets; the scene and
// UI layers add their move/rotate/scale/fade/fill helpers on top, passing the node as `target`.
// Targets are opaque keys for Kill/Pause/Resume/IsTweening (null is allowed and matches nothing
// but itself).
//
// Timing: a tween made now gets its first update in the next Update() (a tween made from inside
// a tween callback waits for the following one). Each update first spends the delay, then takes
// the start values (OnStart) and advances by the rest of the frame time. Frame times are summed
// exactly, so the same frames give the same values. Killing, completing, pausing and making tweens
// from inside any tween callback is safe. Owned by the Runtime; handles must not outlive it.
class TweenService {
public:
    TweenService();
    ~TweenService();  // drops every tween without running callbacks
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    // Tweens the value from its current value (read by `getter` when the tween starts) to `to`.
    template <TweenValue T>
    Tween To(const void* target, std::type_identity_t<std::function<T()>> getter,
             std::type_identity_t<std::function<void(T)>> setter, T to, float duration);
    // Tweens from `from` to the current value (read now). The value is set to `from` at once.
    // Relative: `from` is an offset from the current value.
    template <TweenValue T>
    Tween From(const void* target, std::type_identity_t<std::function<T()>> getter,
               std::type_identity_t<std::function<void(T)>> setter, T from, float duration);
    // Tweens a plain value from `from` to `to`, passing each new value to `onValue`.
    template <TweenValue T>
    Tween Value(const void* target, T from, T to, float duration,
                std::type_identity_t<std::function<void(T)>> onValue);
    // Runs `fn` once after `delay` seconds, as a tween: Kill(target) cancels it. (fn runs as the
    // tween's OnComplete, so Complete() runs it early.)
    Tween DelayedCall(const void* target, float delay, std::function<void()> fn);
    // An empty sequence to fill with Append/Insert/....
    Sequence NewSequence(const void* target = nullptr);

    // Every top-level tween and sequence whose target is `target` (tweens inside sequences are
    // left to their sequence). Return the number of tweens affected.
    int Kill(const void* target, bool complete = false);
    int Pause(const void* target);
    int Resume(const void* target);
    // True while `target` has an active top-level tween (paused ones included).
    bool IsTweening(const void* target) const;
    void KillAll(bool complete = false);
    // Active top-level tweens and sequences.
    std::size_t ActiveCount() const;

    // Advances every playing tween by scaledDt, or by unscaledDt for unscaled ones.
    void Update(float scaledDt, float unscaledDt);

private:
    friend class Tween;
    friend class Sequence;

    TweenId Register(std::unique_ptr<TweenNode> node);
    TweenNode* Find(TweenId id) const;
    // Kills one node now (runs OnComplete when asked, then OnKill); deletion waits for a safe point.
    void KillNode(TweenNode* node, bool complete);
    // Takes a top-level, not yet started tween out of the play list so a sequence can own it.
    std::unique_ptr<TweenNode> Adopt(TweenId id, TweenNode* sequence);
    void Forget(TweenNode* node);  // drops the ids of a node and its children
    void Sweep();

    std::vector<std::unique_ptr<TweenNode>> roots;
    std::unordered_map<TweenId, TweenNode*> byId;
    TweenId nextId = 1;
    std::uint64_t updateNumber = 0;
    bool updating = false;
    bool needsSweep = false;
};

}  // namespace lw
