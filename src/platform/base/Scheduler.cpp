#include "platform/base/Scheduler.h"

#include <algorithm>

namespace lw {

namespace {
// Frame times are summed in double; a call due within this margin of "now" counts as due, so that
// After(0.5) fires on frame 30 of 1/60 s frames whatever the rounding of the sum.
constexpr double kDueSlack = 1e-6;
}  // namespace

ScheduleHandle Scheduler::Add(const void* owner, float delay, float interval, bool repeating,
                              std::function<void()> fn) {
    const ScheduleHandle handle = nextHandle++;
    Entry e;
    e.handle = handle;
    e.owner = owner;
    e.interval = interval;
    e.repeating = repeating;
    // Made outside Update: eligible in the next Update. Made inside: only in the one after.
    e.armedInUpdate = updateNumber;
    e.fn = std::move(fn);
    const Key key{now + std::max(delay, 0.0f), nextOrder++};
    queue.emplace(key, std::move(e));
    keys.emplace(handle, key);
    return handle;
}

ScheduleHandle Scheduler::After(const void* owner, float seconds, std::function<void()> fn) {
    return Add(owner, seconds, 0.0f, false, std::move(fn));
}

ScheduleHandle Scheduler::Every(const void* owner, float interval, std::function<void()> fn,
                                float firstDelay) {
    return Add(owner, firstDelay < 0.0f ? interval : firstDelay, interval, true, std::move(fn));
}

bool Scheduler::Cancel(ScheduleHandle handle) {
    if (handle != 0 && handle == firingHandle) {
        if (firingCancelled || !firingRepeating) return false;
        firingCancelled = true;
        return true;
    }
    auto it = keys.find(handle);
    if (it == keys.end()) return false;
    queue.erase(it->second);
    keys.erase(it);
    return true;
}

void Scheduler::CancelOwner(const void* owner) {
    if (firingHandle != 0 && firingOwner == owner) firingCancelled = true;
    for (auto it = queue.begin(); it != queue.end();) {
        if (it->second.owner == owner) {
            keys.erase(it->second.handle);
            it = queue.erase(it);
        } else {
            ++it;
        }
    }
}

void Scheduler::CancelAll() {
    if (firingHandle != 0) firingCancelled = true;
    queue.clear();
    keys.clear();
}

bool Scheduler::IsPending(ScheduleHandle handle) const {
    if (handle != 0 && handle == firingHandle) return firingRepeating && !firingCancelled;
    return keys.count(handle) != 0;
}

std::size_t Scheduler::PendingCount() const {
    const bool firingStays = firingHandle != 0 && firingRepeating && !firingCancelled;
    return queue.size() + (firingStays ? 1 : 0);
}

void Scheduler::Update(float dt) {
    if (updating) return;
    updating = true;
    ++updateNumber;
    now += std::max(dt, 0.0f);
    for (;;) {
        auto it = queue.begin();
        while (it != queue.end() && it->first.due <= now + kDueSlack &&
               it->second.armedInUpdate == updateNumber) {
            ++it;
        }
        if (it == queue.end() || it->first.due > now + kDueSlack) break;

        // Take the call out of the queue while it runs, so it may cancel anything, itself included.
        Key key = it->first;
        Entry entry = std::move(it->second);
        queue.erase(it);
        keys.erase(entry.handle);
        firingHandle = entry.handle;
        firingOwner = entry.owner;
        firingRepeating = entry.repeating;
        firingCancelled = false;

        entry.fn();

        const bool rearm = entry.repeating && !firingCancelled;
        firingHandle = 0;
        firingOwner = nullptr;
        if (rearm) {
            if (entry.interval > 0.0f) {
                key.due += entry.interval;  // catch-up: may still be due in this Update
            } else {
                key.due = std::max(key.due, now);
                entry.armedInUpdate = updateNumber;  // once per Update
            }
            keys.emplace(entry.handle, key);
            queue.emplace(key, std::move(entry));
        }
    }
    updating = false;
}

}  // namespace lw
