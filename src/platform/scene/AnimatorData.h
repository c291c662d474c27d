#pragma once
#include <string>
#include <vector>

namespace lw {

// The authored form of an Animator: plain records with field lists, so the scene data describes
// states, clips, triggers and animation events in JSON (read with platform/store/JsonRecord.h),
// e.g.
//   {"defaultState": "Idle", "states": [
//     {"name": "Idle", "length": 1.0, "loop": true,
//      "transitions": [{"trigger": "start", "to": "Lift"}]},
//     {"name": "Lift", "length": 2.0, "next": "Idle",
//      "events": [{"function": "EnableBundle", "time": 0.8},
//                 {"function": "DisableBundle", "time": 0.9, "normalized": true}]}]}

// A timed animation event: at `time` into the clip (seconds of clip time, or a fraction of the
// clip length when `normalized`), the handler registered under `function` is called.
struct AnimationEventData {
    std::string function;
    float time = 0.0f;
    bool normalized = false;
    template <class V>
    void Fields(V& v) {
        v("function", function);
        v("time", time);
        v("normalized", normalized);
    }
};

// Leaves the state for `to` when `trigger` is set.
struct AnimatorTransitionData {
    std::string trigger;
    std::string to;
    template <class V>
    void Fields(V& v) {
        v("trigger", trigger);
        v("to", to);
    }
};

// One named state playing one clip of `length` seconds at `speed` times the animator's speed.
// A looping clip plays without end; a clip that does not loop moves on to `next` when it ends, or
// holds its last frame when `next` is empty.
struct AnimatorStateData {
    std::string name;
    float length = 1.0f;
    float speed = 1.0f;
    bool loop = false;
    std::string next;
    std::vector<AnimationEventData> events;
    std::vector<AnimatorTransitionData> transitions;
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("length", length);
        v("speed", speed);
        v("loop", loop);
        v("next", next);
        v("events", events);
        v("transitions", transitions);
    }
};

// An animator's states; it starts in `defaultState` (the first state when empty).
struct AnimatorData {
    std::string defaultState;
    float speed = 1.0f;
    std::vector<AnimatorStateData> states;
    template <class V>
    void Fields(V& v) {
        v("defaultState", defaultState);
        v("speed", speed);
        v("states", states);
    }
};

}  // namespace lw
