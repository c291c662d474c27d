/*
 * Checks who is called when an Event is invoked, above all while its list of handlers changes. A
 * Subscription token holds each handler's place: destroying or resetting the token removes the
 * handler, and moving it passes the place on. The later tests change the list from inside running
 * handlers, invoke the event again from within, and destroy it during its own call.
 */
#include "platform/base/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lw {
namespace {

TEST(EventTest, HandlersRunInOrderWhileTheirTokensLive) {
    Event<int, const std::string&> e;
    std::vector<std::string> seen;
    Subscription a =
        e.Subscribe([&](int n, const std::string& s) { seen.push_back("a" + std::to_string(n) + s); });
    {
        Subscription b =
            e.Subscribe([&](int n, const std::string&) { seen.push_back("b" + std::to_string(n)); });
        EXPECT_EQ(e.SubscriberCount(), 2u);
        e.Invoke(1, "x");
    }
    // The token b went out of scope with the block, so only a still hears this call.
    e.Invoke(2, "y");
    EXPECT_EQ(seen, (std::vector<std::string>{"a1x", "b1", "a2y"}));

    // Moving keeps the subscription; Reset ends it; an empty handler subscribes nothing.
    Subscription moved = std::move(a);
    // Reading the moved-from token is intended: it must report that it no longer holds the
    // subscription.
    EXPECT_FALSE(a.Active());
    EXPECT_TRUE(moved.Active());
    moved.Reset();
    EXPECT_EQ(e.SubscriberCount(), 0u);
    EXPECT_FALSE(e.Subscribe(nullptr).Active());
    EXPECT_EQ(e.SubscriberCount(), 0u);
}

TEST(EventTest, SubscribingAndUnsubscribingDuringInvoke) {
    Event<> e;
    std::vector<std::string> seen;
    Subscription late, second, self;
    Subscription first = e.Subscribe([&] {
        seen.push_back("first");
        second.Reset();  // removed before its turn: not called
        // A handler added during an invoke waits for the next one, and the check keeps the second
        // invoke from adding it again.
        if (!late.Active()) late = e.Subscribe([&] { seen.push_back("late"); });
    });
    second = e.Subscribe([&] { seen.push_back("second"); });
    self = e.Subscribe([&] {
        seen.push_back("self");
        self.Reset();  // unsubscribing itself while running
    });
    e.Invoke();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "self"}));
    seen.clear();
    e.Invoke();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "late"}));
    // Left are first and late; second and self were removed during the first invoke.
    EXPECT_EQ(e.SubscriberCount(), 2u);
}

TEST(EventTest, NestedInvokeAndOwnerDestroyedDuringInvoke) {
    Event<int> e;
    std::vector<int> seen;
    Subscription s = e.Subscribe([&](int n) {
        seen.push_back(n);
        // Each call invokes the event again with one less, so 2 leads to 1 and 0, where it stops.
        if (n > 0) e.Invoke(n - 1);
    });
    e.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{2, 1, 0}));

    // A handler that destroys the event (its owner going away) ends the invoke safely.
    auto owned = std::make_unique<Event<>>();
    int calls = 0;
    Subscription kill = owned->Subscribe([&] {
        ++calls;
        owned.reset();
    });
    // Never reached: the first handler destroys the event, so the count stays at 1.
    Subscription after = owned->Subscribe([&] { ++calls; });
    owned->Invoke();
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(kill.Active());
    kill.Reset();  // tokens outliving their event are harmless
}

}  // namespace
}  // namespace lw
