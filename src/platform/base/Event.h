#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace lw {

namespace detail {
// The part of an event that a subscription can reach without knowing the argument types.
class EventCore {
public:
    virtual ~EventCore() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace detail

// A move-only subscription token: the handler stays subscribed while the token lives. Destroying
// it or calling Reset() unsubscribes; both are safe after the event itself is gone and from inside
// the event's own Invoke. A default-made token holds nothing.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCore> event, std::uint64_t handlerId)
        : core(std::move(event)), id(handlerId) {}
    Subscription(Subscription&& other) noexcept
        : core(std::move(other.core)), id(std::exchange(other.id, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            core = std::move(other.core);
            id = std::exchange(other.id, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto c = core.lock()) c->Remove(id);
        core.reset();
        id = 0;
    }
    // True while the token holds a subscription of a living event.
    bool Active() const { return id != 0 && !core.expired(); }

private:
    std::weak_ptr<detail::EventCore> core;
    std::uint64_t id = 0;
};

// A multicast event. Invoke calls the handlers in subscription order. Re-entrancy: a handler may
// subscribe, unsubscribe, invoke the event again or destroy the event (with its owner), which ends the
// Invoke; a handler added during an Invoke is first called by the next Invoke, a handler removed during an
// Invoke is not called by it any more. Single-threaded.
template <class... Args>
class Event {
public:
    Event() : core(std::make_shared<Core>()) {}
    ~Event() { core->destroyed = true; }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // An empty handler subscribes nothing and gives an empty token.
    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> handler) {
        if (!handler) return {};
        const std::uint64_t id = core->nextId++;
        core->handlers.push_back({id, std::move(handler)});
        ++core->live;
        return Subscription(core, id);
    }

    void Invoke(Args... args) {
        std::shared_ptr<Core> keep = core;  // a handler may destroy this event
        const std::size_t count = keep->handlers.size();
        ++keep->depth;
        for (std::size_t i = 0; i < count && i < keep->handlers.size() && !keep->destroyed; ++i) {
            // Copy: the handler may unsubscribe itself (clearing its slot) while it runs.
            if (!keep->handlers[i].fn) continue;
            auto fn = keep->handlers[i].fn;
            fn(args...);
        }
        if (--keep->depth == 0) keep->Compact();
    }

    std::size_t SubscriberCount() const { return core->live; }

    // Drops every handler; their tokens become inactive.
    void Clear() {
        for (auto& h : core->handlers) h.fn = nullptr;
        core->live = 0;
        if (core->depth == 0) core->Compact();
    }

private:
    struct Handler {
        std::uint64_t id;
        std::function<void(Args...)> fn;
    };
    struct Core : detail::EventCore {
        std::vector<Handler> handlers;
        std::uint64_t nextId = 1;
        std::size_t live = 0;
        int depth = 0;
        bool destroyed = false;  // the event went away during an Invoke: call no further handlers

        void Remove(std::uint64_t id) override {
            for (auto& h : handlers) {
                if (h.id == id && h.fn) {
                    h.fn = nullptr;
                    --live;
                    break;
                }
            }
            if (depth == 0) Compact();
        }
        void Compact() {
            std::erase_if(handlers, [](const Handler& h) { return !h.fn; });
        }
    };

    std::shared_ptr<Core> core;
};

}  // namespace lw
