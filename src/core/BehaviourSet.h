#pragma once
#include <vector>

#include "core/Behaviour.h"

namespace lw {

// The behaviours of one scene, called in registration order. Adding or removing during a call is
// safe: a behaviour added now starts in the next Tick.
class BehaviourSet {
public:
    void Add(Behaviour* behaviour);
    void Remove(Behaviour* behaviour);
    // Starts the behaviours not started yet, then updates every started one.
    void Tick();
    void BroadcastPause(bool paused);
    void BroadcastQuit();
    std::size_t Count() const;

private:
    struct Entry {
        Behaviour* behaviour;
        bool started;
    };
    void Compact();

    std::vector<Entry> entries_;
    int depth_ = 0;
};

}  // namespace lw
