#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>

namespace lw {

using ScheduleHandle = std::uint64_t;

// Delayed and repeating calls in scaled time, driven by Update(dt) once per frame.
// Every call has an owner (any pointer, usually `this` of the object that scheduled it, may be
// null); CancelOwner(this) in a destructor drops everything the object still has pending.
// Ordering: the calls that fall due within one Update run in due-time order, ties in the order they
// were scheduled. A call scheduled from inside a callback never runs in the same Update, even with
// delay 0, so a callback that reschedules itself cannot loop forever. A repeating call whose interval
// passes several times within one large dt runs once per elapsed interval (deterministic catch-up);
// an interval of 0 or less runs once per Update. Cancel/CancelOwner are safe from inside callbacks,
// including a call cancelling itself. Owned by the Runtime.
class Scheduler {
public:
    // Runs `fn` once, `seconds` from now (negative counts as 0: the next Update). Handles are never 0.
    ScheduleHandle After(const void* owner, float seconds, std::function<void()> fn);
    // Runs `fn` every `interval` seconds, first after `firstDelay` (a negative firstDelay means
    // `interval`), until cancelled.
    ScheduleHandle Every(const void* owner, float interval, std::function<void()> fn,
                         float firstDelay = -1.0f);

    // Returns false when the handle is unknown, already ran (one-shot) or was cancelled.
    bool Cancel(ScheduleHandle handle);
    void CancelOwner(const void* owner);
    void CancelAll();

    // True while the call will still run (a repeating call stays pending until cancelled).
    bool IsPending(ScheduleHandle handle) const;
    std::size_t PendingCount() const;

    // Advances the scheduler's time by `dt` (scaled seconds) and runs every call that falls due.
    // A nested Update from inside a callback is ignored.
    void Update(float dt);

    // Seconds of scheduler time elapsed so far.
    double Now() const { return now; }

private:
    struct Key {
        double due;
        std::uint64_t order;
        bool operator<(const Key& o) const { return due != o.due ? due < o.due : order < o.order; }
    };
    struct Entry {
        ScheduleHandle handle = 0;
        const void* owner = nullptr;
        float interval = 0.0f;
        bool repeating = false;
        std::uint64_t armedInUpdate = 0;  // not eligible during the Update with this number
        std::function<void()> fn;
    };

    ScheduleHandle Add(const void* owner, float delay, float interval, bool repeating,
                       std::function<void()> fn);

    std::map<Key, Entry> queue;
    std::unordered_map<ScheduleHandle, Key> keys;
    double now = 0.0;
    std::uint64_t nextHandle = 1;
    std::uint64_t nextOrder = 1;
    std::uint64_t updateNumber = 0;
    bool updating = false;
    // The call currently running (removed from the queue while it runs).
    ScheduleHandle firingHandle = 0;
    const void* firingOwner = nullptr;
    bool firingRepeating = false;
    bool firingCancelled = false;
};

}  // namespace lw
