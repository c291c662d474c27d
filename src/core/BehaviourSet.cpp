/*
 * Calls a list of registered behaviours that may add or remove entries while they are being
 * called. Remove blanks the pointer, depth_ counts the calls in progress, and the blanks are
 * erased only when the outermost call ends, so no index shifts under a running loop.
 */
#include "core/BehaviourSet.h"

#include <algorithm>

namespace lw {

void BehaviourSet::Add(Behaviour* behaviour) { entries_.push_back({behaviour, false}); }

void BehaviourSet::Remove(Behaviour* behaviour) {
    for (Entry& e : entries_)
        if (e.behaviour == behaviour) e.behaviour = nullptr;
    if (depth_ == 0) Compact();
}

void BehaviourSet::Tick() {
    ++depth_;
    // Taken once, so a behaviour added by a Start or Update waits for the next Tick.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].behaviour && !entries_[i].started) {
            // Set before the call, so a Tick nested inside Start does not start the behaviour
            // twice.
            entries_[i].started = true;
            entries_[i].behaviour->Start();
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].behaviour && entries_[i].started) entries_[i].behaviour->Update();
    }
    --depth_;
    Compact();
}

void BehaviourSet::BroadcastPause(bool paused) {
    ++depth_;
    // Reads the size afresh, so a behaviour added during the broadcast is notified too.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].behaviour) entries_[i].behaviour->OnApplicationPause(paused);
    --depth_;
    Compact();
}

void BehaviourSet::BroadcastQuit() {
    ++depth_;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].behaviour) entries_[i].behaviour->OnApplicationQuit();
    --depth_;
    Compact();
}

std::size_t BehaviourSet::Count() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const Entry& e) { return e.behaviour != nullptr; }));
}

void BehaviourSet::Compact() {
    if (depth_ != 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.behaviour == nullptr; });
}

}  // namespace lw
