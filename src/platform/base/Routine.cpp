/*
 * Implements what happens when a Routine suspends, finishes or awaits another. Waits are recorded
 * in the promise, where RoutineRunner reads them. The root's leaf marks the innermost routine:
 * awaiting a child moves it down, the child's end moves it back up, and control passes directly
 * between the two.
 */
#include "platform/base/Routine.h"

#include "platform/base/RoutineRunner.h"

namespace lw {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

namespace {
void Wait(Routine::Handle h, Routine::WaitKind kind) {
    auto& p = h.promise();
    p.wait = kind;
    // The runner resumes only once the frame count exceeds this, so even Seconds{0} waits a frame.
    p.waitFrame = p.runner ? p.runner->GetClock().FrameCount() : 0;
    p.root->leaf = h;
}
}  // namespace

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::None;
    if (p.parent) {
        p.root->leaf = p.parent;
        return p.parent;  // the awaiting routine goes on at once
    }
    return std::noop_coroutine();
}

void Routine::NextFrameAwaiter::await_suspend(Handle h) { Wait(h, WaitKind::Frame); }

void Routine::TimeAwaiter::await_suspend(Handle h) {
    Wait(h, realtime ? WaitKind::SecondsRealtime : WaitKind::Seconds);
    auto& p = h.promise();
    if (p.runner) {
        const Clock& clock = p.runner->GetClock();
        p.wakeTime = (realtime ? clock.UnscaledTime() : clock.Time()) + static_cast<double>(seconds);
    }
}

bool Routine::UntilAwaiter::await_ready() { return until(); }

void Routine::UntilAwaiter::await_suspend(Handle h) {
    Wait(h, WaitKind::Until);
    h.promise().predicate = until;
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle h) {
    auto& parent = h.promise();
    auto& p = child.handle.promise();
    // Set before the child runs: its own waits read the clock through runner and update leaf
    // through root.
    p.runner = parent.runner;
    p.root = parent.root;
    p.parent = h;
    parent.root->leaf = child.handle;
    return child.handle;  // run the child at once, up to its first wait
}

void Routine::ChildAwaiter::await_resume() {
    // The child's promise caught the exception; rethrowing here lets the awaiting routine handle
    // it.
    if (child.handle && child.handle.promise().exception)
        std::rethrow_exception(child.handle.promise().exception);
}

}  // namespace lw
