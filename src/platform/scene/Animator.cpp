/*
 * Steps a state machine along a clip clock and calls the handlers of the events the playhead
 * passes. The constructor checks the authored data and turns state names into indices, so playing
 * needs no name lookups for its targets. Enter is the one place that changes the state, and its
 * counter tells a running Update that a handler has done so. Update works in slices, each ending
 * at a clip end or at the end of the frame's time, and calls events before it moves the stored
 * playhead.
 */
#include "platform/scene/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "platform/base/Log.h"

namespace lw {

namespace {

// A chain of states that end at once (clips of length 0 naming each other) would never let an
// Update finish; past this many state changes in one Update the rest of the frame is dropped.
constexpr int kMaxStateChangesPerUpdate = 64;

[[noreturn]] void Fail(const std::string& state, const std::string& what) {
    throw std::invalid_argument(fmt::format("animator state \"{}\": {}", state, what));
}

}  // namespace

Animator::Animator(const AnimatorData& data) : speed(data.speed) {
    if (!std::isfinite(data.speed) || data.speed < 0.0f)
        throw std::invalid_argument(
            fmt::format("animator: speed {} is not a non-negative number", data.speed));

    // FindState sees just the states built so far, so a hit here means an earlier state has the
    // same name.
    for (const AnimatorStateData& s : data.states) {
        if (s.name.empty()) throw std::invalid_argument("animator: a state has no name");
        if (FindState(s.name) >= 0) Fail(s.name, "the name is used twice");
        if (!std::isfinite(s.length) || s.length < 0.0f)
            Fail(s.name, fmt::format("length {} is not a non-negative number", s.length));
        if (!std::isfinite(s.speed) || s.speed < 0.0f)
            Fail(s.name, fmt::format("speed {} is not a non-negative number", s.speed));
        State state;
        state.name = s.name;
        state.length = s.length;
        state.speed = s.speed;
        state.loop = s.loop;
        for (const AnimationEventData& e : s.events) {
            if (e.function.empty()) Fail(s.name, "an event has no function name");
            const float limit = e.normalized ? 1.0f : s.length;
            if (!std::isfinite(e.time) || e.time < 0.0f || e.time > limit)
                Fail(s.name, fmt::format("event \"{}\" at {}{} lies outside the clip (0..{})", e.function,
                                         e.time, e.normalized ? " (normalized)" : " s", limit));
            // Stored in clip seconds either way: normalized 0.9 in a clip of length 2 becomes 1.8.
            state.events.push_back({e.function, e.normalized ? e.time * s.length : e.time});
        }
        // CallEvents stops at the first event past its range, so it relies on this order. The
        // stable sort keeps events with equal times in authored order.
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const TimedEvent& a, const TimedEvent& b) { return a.time < b.time; });
        states.push_back(std::move(state));
    }

    // Targets are resolved once every state is known.
    for (std::size_t i = 0; i < data.states.size(); ++i) {
        const AnimatorStateData& s = data.states[i];
        if (!s.next.empty()) {
            // An index of -1 stays in place for an empty next and means that the state has no
            // follower.
            states[i].next = FindState(s.next);
            if (states[i].next < 0) Fail(s.name, fmt::format("next state \"{}\" does not exist", s.next));
        }
        for (const AnimatorTransitionData& t : s.transitions) {
            if (t.trigger.empty()) Fail(s.name, "a transition has no trigger");
            const int to = FindState(t.to);
            if (to < 0)
                Fail(s.name, fmt::format("trigger \"{}\" leads to unknown state \"{}\"", t.trigger, t.to));
            states[i].transitions.push_back({t.trigger, to});
        }
    }

    if (states.empty()) {
        if (!data.defaultState.empty())
            throw std::invalid_argument(
                fmt::format("animator: default state \"{}\" does not exist (no states)", data.defaultState));
        return;
    }
    const int first = data.defaultState.empty() ? 0 : FindState(data.defaultState);
    if (first < 0)
        throw std::invalid_argument(
            fmt::format("animator: default state \"{}\" does not exist", data.defaultState));
    Enter(first, 0.0f);
}

int Animator::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::SetEventHandler(std::string function, std::function<void()> handler) {
    if (handler)
        handlers[std::move(function)] = std::move(handler);
    else
        handlers.erase(function);
}

// Triggers form a set, so setting one twice before it is consumed still allows just one
// transition.
void Animator::SetTrigger(std::string_view trigger) { triggers.emplace(trigger); }

void Animator::ResetTrigger(std::string_view trigger) {
    if (auto it = triggers.find(trigger); it != triggers.end()) triggers.erase(it);
}

bool Animator::IsTriggerSet(std::string_view trigger) const { return triggers.contains(trigger); }

bool Animator::Play(std::string_view state, float normalizedTime) {
    const int index = FindState(state);
    if (index < 0) {
        Log::Error("Animator: no state \"{}\" to play", state);
        return false;
    }
    // NaN would pass through clamp unchanged, so a time that is not finite starts the clip at 0.
    const float t = std::isfinite(normalizedTime) ? std::clamp(normalizedTime, 0.0f, 1.0f) : 0.0f;
    Enter(index, t * states[static_cast<std::size_t>(index)].length);
    return true;
}

void Animator::Enter(int state, float clipTime) {
    current = state;
    stateTime = clipTime;
    // CallEvents skips times up to and including this mark. The -1 leaves an event at 0 still due,
    // while a start at 0.5 counts an event at 0.5 as past.
    calledUpTo = clipTime > 0.0f ? clipTime : -1.0f;
    finished = false;
    // Counts re-entering the same state too, which comparing current before and after a handler
    // would miss.
    ++entered;
}

bool Animator::TakeTriggeredTransition() {
    for (const Transition& t : states[static_cast<std::size_t>(current)].transitions) {
        auto it = triggers.find(t.trigger);
        if (it == triggers.end()) continue;
        // Only the trigger that was used is removed; others stay set and may be consumed by the
        // state entered here.
        triggers.erase(it);
        Enter(t.to, 0.0f);
        return true;
    }
    return false;
}

bool Animator::CallEvents(float from, float to) {
    // Remembered to detect a handler that calls Play. The state index is kept as well, since
    // current may change during a call.
    const std::uint64_t serial = entered;
    const std::size_t stateIndex = static_cast<std::size_t>(current);
    const std::size_t count = states[stateIndex].events.size();
    for (std::size_t i = 0; i < count; ++i) {
        const TimedEvent& e = states[stateIndex].events[i];
        if (e.time <= from) continue;
        if (e.time > to) break;
        auto it = handlers.find(e.function);
        if (it == handlers.end()) {
            // insert reports true only the first time, which limits the error to one line per
            // function name.
            if (reportedMissing.insert(e.function).second)
                Log::Error("Animator: state \"{}\" calls event \"{}\", which has no handler",
                           states[stateIndex].name, e.function);
            continue;
        }
        std::function<void()> handler = it->second;  // the handler may replace itself
        handler();
        // The remaining events of the old state are dropped, and the caller must return without
        // touching the playhead that Enter has just set.
        if (entered != serial) return false;
    }
    return true;
}

void Animator::Update(float dt) {
    if (current < 0) return;
    // Negative and NaN steps become 0. Such an Update still takes triggers and calls an event due
    // at the current time.
    float remaining = dt > 0.0f ? dt : 0.0f;  // scaled seconds still to play this frame
    int changes = 0;
    while (true) {
        if (TakeTriggeredTransition() && ++changes > kMaxStateChangesPerUpdate) return;
        // Tested after the triggers, so a state holding its last frame can still be left by a
        // transition.
        if (finished) return;
        const State& s = states[static_cast<std::size_t>(current)];
        const float product = speed * s.speed;
        const float rate = product > 0.0f ? product : 0.0f;  // clip seconds per second (NaN: 0)
        // The rate is read before the handlers run, so a speed set by one of them first counts for
        // the next clip or the next Update.
        const float target = stateTime + remaining * rate;

        if (target < s.length) {
            // Handlers run while stateTime still holds the time from before this slice, so
            // StateTime() inside them reports the older value.
            if (!CallEvents(calledUpTo, target)) return;
            stateTime = target;
            calledUpTo = std::max(calledUpTo, target);
            return;
        }

        // The playhead reaches the end of the clip this frame.
        if (!CallEvents(calledUpTo, s.length)) return;
        float leftover = target - s.length;  // clip seconds past the end

        if (s.loop) {
            // A looping clip without length cannot be divided into passes. Its events at 0 were
            // called just above, and the mark at 0 keeps later Updates from calling them again.
            if (!(s.length > 0.0f)) {
                stateTime = 0.0f;
                calledUpTo = 0.0f;
                return;
            }
            // With length 2, a playhead at 1.5 and 5 clip seconds to play, the target is 6.5 and
            // 4.5 is left over: two whole passes, then 0.5 into the next one.
            if (leftover >= s.length) {
                // Whole passes held by this frame.
                const double passes = std::floor(static_cast<double>(leftover) / s.length);
                for (double p = 0.0; p < passes; p += 1.0)
                    if (!CallEvents(-1.0f, s.length)) return;
                leftover = std::fmod(leftover, s.length);
            }
            stateTime = 0.0f;
            // Set back to -1 so that events at time 0 are called again in the new pass.
            calledUpTo = -1.0f;
            if (!CallEvents(-1.0f, leftover)) return;
            stateTime = leftover;
            calledUpTo = leftover;
            return;
        }

        stateTime = s.length;
        calledUpTo = s.length;
        if (s.next < 0) {
            finished = true;
            return;
        }
        // Converts back to unscaled time, since the next state has its own rate: 1 clip second
        // left at rate 2 is 0.5 seconds of the frame.
        remaining = rate > 0.0f ? leftover / rate : 0.0f;
        Enter(s.next, 0.0f);
        if (++changes > kMaxStateChangesPerUpdate) return;
    }
}

const std::string& Animator::CurrentStateName() const {
    // Static, so the returned reference stays valid when there is no state to name.
    static const std::string kNone;
    return current < 0 ? kNone : states[static_cast<std::size_t>(current)].name;
}

float Animator::NormalizedTime() const {
    if (current < 0) return 0.0f;
    const float length = states[static_cast<std::size_t>(current)].length;
    return length > 0.0f ? stateTime / length : 0.0f;
}

float Animator::ClipLength(std::string_view state) const {
    const int index = FindState(state);
    return index < 0 ? 0.0f : states[static_cast<std::size_t>(index)].length;
}

}  // namespace lw
