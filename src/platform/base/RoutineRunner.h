#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/Routine.h"
#include "platform/base/Types.h"

namespace lw {

// Runs routines: Start() runs a routine at once up to its first wait; Update(), once per frame
// after the clock has advanced, resumes each routine whose wait is over, in the order they were
// started. A routine started during Update() (by another routine) runs to its first wait at once
// and is resumed from the next frame on. Every wait compares against the clock given at
// construction. Stop/StopOwner are safe anywhere, from inside a routine too (a routine stopping
// itself ends at its next wait). Stopping a routine, or destroying the runner, frees its coroutine
// frames (the locals of a stopped routine are destroyed then). Owned by the Runtime.
class RoutineRunner {
public:
    explicit RoutineRunner(const Clock& frameClock) : clock(frameClock) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Takes the routine over. Returns its handle (never 0), which stays valid but not running when
    // the routine ends during this call; an empty Routine gives 0.
    RoutineHandle Start(const void* owner, Routine routine);
    // Returns false when the handle is not running.
    bool Stop(RoutineHandle handle);
    void StopOwner(const void* owner);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const;

    void Update();

    const Clock& GetClock() const { return clock; }

private:
    struct Entry {
        RoutineHandle handle = 0;
        const void* owner = nullptr;
        Routine routine;
        bool stopped = false;
    };
    // Resumes the chain once; returns false when it has ended (or was stopped meanwhile).
    bool Resume(Entry& entry);
    bool Due(const Routine::promise_type& leaf) const;
    void Sweep();

    const Clock& clock;
    std::vector<std::unique_ptr<Entry>> entries;  // stable while routines start others
    RoutineHandle nextHandle = 1;
    RoutineHandle resuming = 0;  // the routine running right now, if any
    int depth = 0;
    bool needsSweep = false;
};

}  // namespace lw
