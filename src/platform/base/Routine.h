#pragma once
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>

namespace lw {

class RoutineRunner;

// Awaitables of a Routine. Every wait ends at the earliest in the next frame (a RoutineRunner
// Update after the clock has advanced), except an Until whose condition already holds.
struct NextFrame {};
// Resumes at the first frame whose scaled time is at least `seconds` after the suspension.
struct Seconds {
    float seconds = 0.0f;
};
// As Seconds, in unscaled time.
struct SecondsRealtime {
    float seconds = 0.0f;
};
// Resumes at the first frame at which the predicate returns true (checked once per frame); when it
// already holds at the co_await, the routine goes on at once.
//
// The predicate is any callable taking nothing and returning bool. A named one (an lvalue) is
// referenced and must live until the wait ends (a local of the routine does). A temporary one,
// `co_await Until{[this] { return done; }}`, is copied in and must be trivially copyable and
// destructible and at most kInlineSize bytes: capture pointers, references and plain values;
// name a lambda that captures strings or shared pointers first. The reason: g++ 12 destroys a
// temporary with a destructor inside a co_await expression twice, so Until itself has none.
struct Until {
    static constexpr std::size_t kInlineSize = 48;

    template <class F>
    requires std::is_invocable_r_v < bool, std::remove_reference_t<F>
    & > Until(F&& predicate) {  // NOLINT(google-explicit-constructor): Until{lambda} is the intended use
        using D = std::remove_cvref_t<F>;
        if constexpr (std::is_lvalue_reference_v<F>) {
            target = const_cast<D*>(&predicate);
            call = [](Until& u) { return static_cast<bool>((*static_cast<D*>(u.target))()); };
        } else {
            static_assert(std::is_trivially_copyable_v<D> && std::is_trivially_destructible_v<D> &&
                              sizeof(D) <= kInlineSize && alignof(D) <= alignof(std::max_align_t),
                          "a temporary Until predicate must be small and trivially copyable and "
                          "destructible: capture pointers or plain values, or name the lambda first");
            ::new (static_cast<void*>(storage)) D(std::move(predicate));
            call = [](Until& u) {
                return static_cast<bool>((*std::launder(reinterpret_cast<D*>(u.storage)))());
            };
        }
    }

    bool operator()() { return call(*this); }

    bool (*call)(Until&) = nullptr;
    void* target = nullptr;
    alignas(std::max_align_t) unsigned char storage[kInlineSize] = {};
};
static_assert(std::is_trivially_destructible_v<Until> && std::is_trivially_copyable_v<Until>);

// A timed sequence that waits and resumes: a coroutine return type.
//   Routine Blink(Node* n) { for (;;) { n->SetShown(!n->Shown()); co_await Seconds{0.5f}; } }
// A Routine does nothing until given to RoutineRunner::Start, which owns it from then on. Inside a
// routine, `co_await Child();` runs another routine to its end (in the same runner, on the same
// waits) and then goes on; stopping the outer routine stops the child. An exception escaping a
// routine ends it and is rethrown from the call that resumed it (Start or RoutineRunner::Update).
// Move-only; destroying an unstarted Routine frees its frame.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;
    enum class WaitKind { None, Frame, Seconds, SecondsRealtime, Until };

private:
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };
    struct NextFrameAwaiter {
        bool await_ready() { return false; }
        void await_suspend(Handle h);
        void await_resume() {}
    };
    struct TimeAwaiter {
        float seconds;
        bool realtime;
        bool await_ready() { return false; }
        void await_suspend(Handle h);
        void await_resume() {}
    };
    struct UntilAwaiter {
        Until until;
        bool await_ready();
        void await_suspend(Handle h);
        void await_resume() {}
    };
    struct ChildAwaiter;

public:
    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        NextFrameAwaiter await_transform(NextFrame) { return {}; }
        TimeAwaiter await_transform(Seconds s) { return {s.seconds, false}; }
        TimeAwaiter await_transform(SecondsRealtime s) { return {s.seconds, true}; }
        UntilAwaiter await_transform(const Until& u) { return {u}; }
        ChildAwaiter await_transform(Routine&& child);

        // Set for the routine's whole chain when the runner starts it.
        RoutineRunner* runner = nullptr;
        promise_type* root = this;  // the outermost routine of the chain
        Handle leaf;                // (root only) the innermost routine, the one that waits
        Handle parent;              // the routine awaiting this one, if any
        std::exception_ptr exception;
        // What the routine waits for while suspended.
        WaitKind wait = WaitKind::None;
        long long waitFrame = 0;  // frame count at suspension
        double wakeTime = 0.0;
        mutable std::optional<Until> predicate;  // called from const queries of the runner
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle); }

private:
    friend class RoutineRunner;
    explicit Routine(Handle h) : handle(h) {}

    Handle handle;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() { return !child.handle; }
    std::coroutine_handle<> await_suspend(Handle h);
    void await_resume();
};

inline Routine::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return ChildAwaiter{std::move(child)};
}

}  // namespace lw
