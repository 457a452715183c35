/*
 * Checks how an event calls its handlers, above all when they subscribe or unsubscribe while it is
 * being raised.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"

using engine::Event;

TEST(EventTest, HandlersRunInSubscriptionOrderWithArguments) {
    Event<int> event;
    std::vector<std::string> calls;
    event.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a3", "b3"}));
}

TEST(EventTest, UnsubscribeDuringRaiseIsSafeAndTakesEffectAtOnce) {
    Event<> event;
    std::vector<int> calls;
    // Declared ahead of its handler because the first handler captures it by reference and reads
    // it only when the event is raised.
    Event<>::Token second = 0;
    event.Subscribe([&] {
        calls.push_back(1);
        event.Unsubscribe(second);
    });
    second = event.Subscribe([&] { calls.push_back(2); });
    event.Subscribe([&] {
        calls.push_back(3);
        event.Subscribe([&] { calls.push_back(4); });  // joins from the next raise
    });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    calls.clear();
    event.Raise();
    // Handler 1 removes the same token again, which has no effect. Handler 3 adds another handler
    // 4, but only the one added in the first raise runs now, so 4 appears once.
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 4}));
}

TEST(EventTest, HandlerMayUnsubscribeItselfAndListenersAreCounted) {
    Event<> event;
    EXPECT_FALSE(event.HasListeners());
    int calls = 0;
    Event<>::Token self = 0;
    // The handler captures self by reference, so it sees the token assigned after Subscribe has
    // returned.
    self = event.Subscribe([&] {
        ++calls;
        event.Unsubscribe(self);
    });
    EXPECT_TRUE(event.HasListeners());
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(event.HasListeners());
}

TEST(EventTest, ScopedSubscriptionLeavesWithItsScope) {
    Event<> event;
    int calls = 0;
    {
        engine::ScopedSubscription<> sub(event, [&] { ++calls; });
        event.Raise();
    }
    event.Raise();
    EXPECT_EQ(calls, 1);
}
