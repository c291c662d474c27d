#include "platform/base/RoutineRunner.h"

#include <algorithm>

namespace lw {

namespace {
// Frame times are summed in double; a wake time within this margin counts as reached.
constexpr double kWakeSlack = 1e-6;
}  // namespace

RoutineRunner::~RoutineRunner() {
    // Frames are freed by the Routine destructors; a routine's locals may still call Stop on us.
    for (auto& e : entries) e->stopped = true;
    while (!entries.empty()) {
        auto last = std::move(entries.back());
        entries.pop_back();
    }
}

RoutineHandle RoutineRunner::Start(const void* owner, Routine routine) {
    if (!routine.Valid()) return 0;
    auto entry = std::make_unique<Entry>();
    entry->handle = nextHandle++;
    entry->owner = owner;
    entry->routine = std::move(routine);
    auto& p = entry->routine.handle.promise();
    p.runner = this;
    p.root = &p;
    p.leaf = entry->routine.handle;
    Entry& e = *entry;
    entries.push_back(std::move(entry));
    const RoutineHandle handle = e.handle;
    if (!Resume(e)) {
        e.stopped = true;
        needsSweep = true;
        std::exception_ptr error = e.routine.handle.promise().exception;
        if (depth == 0) Sweep();
        if (error) std::rethrow_exception(error);
    }
    return handle;
}

bool RoutineRunner::Resume(Entry& entry) {
    const RoutineHandle previous = resuming;
    resuming = entry.handle;
    ++depth;
    auto& root = entry.routine.handle.promise();
    root.leaf.promise().wait = Routine::WaitKind::None;
    root.leaf.resume();
    --depth;
    resuming = previous;
    return !entry.routine.handle.done() && !entry.stopped;
}

bool RoutineRunner::Due(const Routine::promise_type& leaf) const {
    if (clock.FrameCount() <= leaf.waitFrame) return false;
    switch (leaf.wait) {
        case Routine::WaitKind::None:
        case Routine::WaitKind::Frame:
            return true;
        case Routine::WaitKind::Seconds:
            return clock.Time() + kWakeSlack >= leaf.wakeTime;
        case Routine::WaitKind::SecondsRealtime:
            return clock.UnscaledTime() + kWakeSlack >= leaf.wakeTime;
        case Routine::WaitKind::Until:
            return !leaf.predicate || (*leaf.predicate)();
    }
    return true;
}

void RoutineRunner::Update() {
    ++depth;
    // Routines started during this pass are appended; they already ran up to their first wait, and
    // their waits are stamped with this frame, so they are not resumed before the next frame.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries[i];
        if (e.stopped) continue;
        const Routine::promise_type& root = e.routine.handle.promise();
        if (!Due(root.leaf.promise())) continue;
        if (e.stopped) continue;  // an Until predicate may stop it
        if (!Resume(e)) {
            e.stopped = true;
            needsSweep = true;
            if (std::exception_ptr error = e.routine.handle.promise().exception) {
                --depth;
                Sweep();
                std::rethrow_exception(error);
            }
        }
    }
    --depth;
    Sweep();
}

bool RoutineRunner::Stop(RoutineHandle handle) {
    for (auto& e : entries) {
        if (e->handle == handle && !e->stopped) {
            e->stopped = true;
            needsSweep = true;
            if (depth == 0) Sweep();
            return true;
        }
    }
    return false;
}

void RoutineRunner::StopOwner(const void* owner) {
    for (auto& e : entries) {
        if (e->owner == owner && !e->stopped) {
            e->stopped = true;
            needsSweep = true;
        }
    }
    if (depth == 0) Sweep();
}

void RoutineRunner::StopAll() {
    for (auto& e : entries) e->stopped = true;
    needsSweep = true;
    if (depth == 0) Sweep();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const auto& e) { return e->handle == handle && !e->stopped; });
}

std::size_t RoutineRunner::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [](const auto& e) { return !e->stopped; }));
}

void RoutineRunner::Sweep() {
    if (!needsSweep || depth > 0) return;
    needsSweep = false;
    // Take the stopped entries out first: destroying a frame runs its locals' destructors, which may
    // start or stop routines.
    std::vector<std::unique_ptr<Entry>> dead;
    for (auto& e : entries) {
        if (e->stopped) dead.push_back(std::move(e));
    }
    std::erase_if(entries, [](const auto& e) { return !e; });
    dead.clear();
    if (needsSweep) Sweep();
}

}  // namespace lw
