/*
 * Connects handlers that record their calls, emits, and compares the record with the expected
 * order. Beyond the plain case, the handlers themselves disconnect, connect and emit, which checks
 * that a running emit copes with changes to its own list.
 */
#include "engine/core/Signal.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace hl;

TEST(SignalTest, callsHandlersInConnectionOrderWithTheArguments) {
    Signal<int, const std::string&> s;
    std::vector<std::string> calls;
    s.connect([&](int n, const std::string& w) { calls.push_back("a" + std::to_string(n) + w); });
    s.connect([&](int n, const std::string& w) { calls.push_back("b" + std::to_string(n) + w); });
    s.emit(7, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a7x", "b7x"}));
}

TEST(SignalTest, disconnectingDuringEmitSkipsTheRemovedAndKeepsTheRest) {
    Signal<> s;
    std::vector<int> calls;
    // Declared ahead of the first handler, which captures it by reference and so sees the id
    // assigned later.
    ConnectionId second = 0;
    ConnectionId first = s.connect([&] {
        calls.push_back(1);
        s.disconnect(second); // a later handler, removed before its turn
    });
    second = s.connect([&] { calls.push_back(2); });
    s.connect([&] { calls.push_back(3); });
    s.emit();
    s.disconnect(first);
    s.disconnect(first); // twice is harmless
    s.emit();
    // The first emit gives 1 and 3, and the second gives 3 alone because the first handler is gone
    // by then.
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 3}));
    EXPECT_EQ(s.size(), 1u);
}

TEST(SignalTest, handlersConnectedWhileEmittingRunFromTheNextEmit) {
    Signal<> s;
    int late = 0, early = 0;
    // Many connections from inside a handler must not move the running handler.
    s.connect([&] {
        ++early;
        for (int i = 0; i < 64; i++) s.connect([&] { ++late; });
    });
    s.emit();
    EXPECT_EQ(late, 0);
    s.emit();
    EXPECT_EQ(early, 2);
    // The second emit runs the 64 handlers added by the first. It also adds 64 more, which have
    // not run yet.
    EXPECT_EQ(late, 64);
}

TEST(SignalTest, nestedEmitReachesEveryHandlerOnce) {
    Signal<int> s;
    std::vector<int> seen;
    s.connect([&](int depth) {
        seen.push_back(depth);
        if (depth == 0) s.emit(1);
    });
    s.connect([&](int depth) { seen.push_back(10 + depth); });
    s.emit(0);
    // The inner emit runs both handlers to the end (1, 11) before the outer one reaches its second
    // handler (10). The depth test stops further recursion.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 11, 10}));
}
