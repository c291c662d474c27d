#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/AnimatorData.h"

namespace lw {

// The animation player of one animated scene object (a machine model, a machine operator, a
// worker): named states with clip lengths, a speed, triggers and timed animation events that call
// the game. It holds no poses; the renderer may read the current state and its time. Owned by the
// game object it animates; built from AnimatorData by the scene builder.
//
// Time: Update(dt) advances the current clip by dt * Speed() * the state's own speed (negative
// products count as 0). Within one Update, in order:
//   1. if a trigger is set that a transition of the current state names, the first such
//      transition (in authored order) is taken: the trigger is consumed and the target state
//      starts at clip time 0;
//   2. the clip advances; every animation event whose time the playhead passes is called once, in
//      time order; an event at 0 is called on the first Update after the state starts;
//   3. at the end of a looping clip the playhead wraps (events are called again on each pass,
//      however many passes one dt holds); a clip that does not loop stops at its end (its events
//      at the very end included) and moves on to its `next` state, which gets the rest of the
//      frame's clip time, then 1 is checked again; with no `next` it holds its last frame.
// Triggers stay set until a transition consumes them or ResetTrigger clears them.
//
// Handlers: an event calls the handler registered for its function name; an event without one
// writes one error line per function name. A handler may call Play, SetTrigger, SetSpeed or
// any query; when it changes the state, this Update ends there and the new state plays from the
// next Update. A handler must not destroy the animator.
class Animator {
public:
    // An animator with no states: it answers an empty state name and does nothing.
    Animator() = default;
    // Throws std::invalid_argument naming the state and value at fault when: a state name is empty
    // or repeated; the default state, a `next` or a transition target names no state; a length is
    // negative or a speed negative (or either not finite); an event has no function name or a time
    // outside its clip (absolute: 0..length, normalized: 0..1); a transition has no trigger.
    explicit Animator(const AnimatorData& data);

    // The handler for every event whose function is `function` (replaces an earlier one; an empty
    // handler removes it).
    void SetEventHandler(std::string function, std::function<void()> handler);

    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    bool IsTriggerSet(std::string_view trigger) const;

    // Starts `state` now at `normalizedTime` (0..1) of its clip, restarting it when it is already
    // playing; events before that time are not called (an event exactly there is called only at
    // time 0). Returns false, with an error line, for an unknown state (nothing changes).
    bool Play(std::string_view state, float normalizedTime = 0.0f);

    void Update(float dt);

    // The current state's name; empty for an animator with no states.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view state) const { return !states.empty() && CurrentStateName() == state; }
    // Seconds of clip time into the current state's clip, and that as a fraction of its length
    // (1 at the end of a clip; 0 for a clip of length 0).
    float StateTime() const { return stateTime; }
    float NormalizedTime() const;
    // True while a clip that does not loop and has no `next` holds its last frame.
    bool IsFinished() const { return finished; }

    float Speed() const { return speed; }
    void SetSpeed(float newSpeed) { speed = newSpeed; }

    bool HasState(std::string_view state) const { return FindState(state) >= 0; }
    // Clip length of a state in seconds; 0 for an unknown one.
    float ClipLength(std::string_view state) const;

private:
    struct TimedEvent {
        std::string function;
        float time = 0.0f;  // clip seconds
    };
    struct Transition {
        std::string trigger;
        int to = -1;
    };
    struct State {
        std::string name;
        float length = 0.0f;
        float speed = 1.0f;
        bool loop = false;
        int next = -1;
        std::vector<TimedEvent> events;  // by time
        std::vector<Transition> transitions;
    };

    int FindState(std::string_view name) const;
    void Enter(int state, float clipTime);
    bool TakeTriggeredTransition();
    // Calls the events in (from, to] of the current state (from < 0: [0, to]); false when a
    // handler changed the state.
    bool CallEvents(float from, float to);

    std::vector<State> states;
    std::map<std::string, std::function<void()>, std::less<>> handlers;
    std::set<std::string, std::less<>> triggers;
    std::set<std::string, std::less<>> reportedMissing;
    int current = -1;
    float speed = 1.0f;
    float stateTime = 0.0f;
    // Clip time up to which events have been called; negative: none yet (time 0 still to come).
    float calledUpTo = -1.0f;
    bool finished = false;
    // Changes on every state change, so an event handler's Play can be noticed.
    std::uint64_t entered = 0;
};

}  // namespace lw
