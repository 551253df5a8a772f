/*
 * Checks delayed calls and coroutine routines by running engine frames and looking at what was
 * called. A test starts an invoke or a routine on a component, advances time with runSeconds, then
 * reads counters or marks. Marks, and the counter of a caller about to be destroyed, live outside
 * the component. Delays follow scaled time, so a time scale of 0 halts them, except for
 * waitForSecondsRealtime. Time is static state and is reset before a test.
 */
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>
#include <vector>

using namespace hl;

namespace {
struct Caller : Component {
    int once = 0, repeats = 0, other = 0;
    int* calls = nullptr; // counted outside, where it outlives the component
    void fireOnce() {
        once++;
        if (calls) ++*calls;
    }
    void tick() { repeats++; }
    void otherMethod() { other++; }
};

struct SchedulerFixture : ::testing::Test {
    // Declared before engine, which is built from it and is destroyed first.
    Scene scene;
    Engine engine{scene};
    Caller* caller = nullptr;
    void SetUp() override {
        Time::reset();
        caller = &scene.createObject("caller").addComponent<Caller>();
    }
    void runSeconds(float s, float frame = 0.1f) {
        // Runs whole frames and so rounds the time up: 2.05 at 0.1 gives 21 frames, 2.1 seconds.
        // The 1e-4 absorbs the error t gathers, so 0.4 gives four frames and not a fifth.
        for (float t = 0; t < s - 1e-4f; t += frame) engine.frame(frame);
    }
};
} // namespace

TEST_F(SchedulerFixture, invokeRunsOnceAfterItsDelay) {
    caller->invoke(&Caller::fireOnce, 0.5f);
    EXPECT_TRUE(caller->isInvoking(&Caller::fireOnce));
    EXPECT_FALSE(caller->isInvoking(&Caller::tick));
    runSeconds(0.4f);
    EXPECT_EQ(caller->once, 0);
    runSeconds(0.2f);
    EXPECT_EQ(caller->once, 1);
    EXPECT_FALSE(caller->isInvoking(&Caller::fireOnce));
    runSeconds(2);
    EXPECT_EQ(caller->once, 1);
}

TEST_F(SchedulerFixture, repeatingCallsAndCancellation) {
    caller->invokeRepeating(&Caller::tick, 1, 0.5f);
    caller->invoke(&Caller::otherMethod, 3);
    runSeconds(2.05f); // at 1, 1.5, 2
    EXPECT_EQ(caller->repeats, 3);
    caller->cancelInvoke(&Caller::tick);
    EXPECT_FALSE(caller->isInvoking(&Caller::tick));
    EXPECT_TRUE(caller->isInvoking()); // otherMethod still pending
    runSeconds(2);
    EXPECT_EQ(caller->repeats, 3);
    EXPECT_EQ(caller->other, 1);

    caller->invokeRepeating(&Caller::tick, 0, 1);
    caller->invoke(&Caller::fireOnce, 1);
    // Without an argument it drops the pending calls of both methods, including the tick with
    // delay 0, which has not run because no frame has passed.
    caller->cancelInvoke();
    EXPECT_FALSE(caller->isInvoking());
    runSeconds(3);
    EXPECT_EQ(caller->repeats, 3);
    EXPECT_EQ(caller->once, 0);
}

TEST_F(SchedulerFixture, invokesStandStillAtTimeScaleZeroAndDieWithTheirObject) {
    caller->invoke(&Caller::fireOnce, 0.5f);
    Time::setTimeScale(0);
    runSeconds(5);
    EXPECT_EQ(caller->once, 0);
    Time::setTimeScale(1);
    runSeconds(0.6f);
    EXPECT_EQ(caller->once, 1);

    // A destroyed caller is not called; one beside it that lives still is.
    int destroyedCalls = 0, livingCalls = 0;
    Caller& living = scene.createObject("living").addComponent<Caller>();
    // The component is gone after the destroy, so its own counter could not be read later.
    caller->calls = &destroyedCalls;
    living.calls = &livingCalls;
    caller->invoke(&Caller::fireOnce, 0.5f);
    living.invoke(&Caller::fireOnce, 0.5f);
    scene.destroy(caller->gameObject());
    runSeconds(1);
    EXPECT_EQ(destroyedCalls, 0);
    EXPECT_EQ(livingCalls, 1);
}

namespace {
struct Waiter : Component {
    std::vector<float>* marks = nullptr;
    Routine scaled() {
        co_await waitForSeconds(1);
        marks->push_back(1);
        co_await nextFrame();
        marks->push_back(2);
    }
    Routine realtime() {
        co_await waitForSecondsRealtime(1);
        marks->push_back(10);
    }
    Routine parent() {
        // The child runs as part of this await, so 20 is marked before the parent first waits, and
        // 30 follows 21.
        co_await child();
        marks->push_back(30);
    }
    Routine child() {
        marks->push_back(20);
        co_await waitForSeconds(0.5f);
        marks->push_back(21);
    }
};
} // namespace

TEST_F(SchedulerFixture, routinesWaitScaledOrRealTime) {
    std::vector<float> marks;
    auto& w = scene.createObject("w").addComponent<Waiter>();
    w.marks = &marks;
    w.startRoutine(w.scaled());
    w.startRoutine(w.realtime());
    Time::setTimeScale(0); // paused: only the real-time wait goes on
    runSeconds(1.05f);
    EXPECT_EQ(marks, std::vector<float>({10}));
    Time::setTimeScale(1);
    // Ten frames bring the scaled wait to 1 second and no further; an eleventh would add the mark
    // 2 and break the size check below.
    runSeconds(1.0f);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[1], 1);
    engine.frame(0.1f);
    EXPECT_EQ(marks.back(), 2);
    EXPECT_EQ(scene.scheduler().routineCount(), 0);
}

TEST_F(SchedulerFixture, awaitingAChildRoutineAndStoppingWithTheObject) {
    std::vector<float> marks;
    auto& w = scene.createObject("w").addComponent<Waiter>();
    w.marks = &marks;
    w.startRoutine(w.parent());
    EXPECT_EQ(marks, std::vector<float>({20})); // runs to its first wait at once
    runSeconds(0.75f);
    EXPECT_EQ(marks, std::vector<float>({20, 21, 30}));

    marks.clear();
    RoutineId id = w.startRoutine(w.scaled());
    EXPECT_TRUE(scene.scheduler().isRunning(id));
    w.gameObject().setActive(false); // deactivation stops routines
    EXPECT_FALSE(scene.scheduler().isRunning(id));
    // Activating again does not revive the stopped routine: marks stays empty over 2 seconds,
    // twice its wait.
    w.gameObject().setActive(true);
    runSeconds(2);
    EXPECT_TRUE(marks.empty());

    id = w.startRoutine(w.scaled());
    w.stopRoutine(id);
    runSeconds(2);
    EXPECT_TRUE(marks.empty());
}

namespace {
struct Nester : Component {
    std::vector<int>* marks = nullptr;
    // Set from what startRoutine returns. A routine's first stretch already runs inside that call,
    // so it must wait once before it reads self; nextFrame in stopsItselfThenAwaits sees to this.
    RoutineId self = 0;
    bool stopOuterFromInside = false;
    Routine inner(int tag) {
        co_await waitForSeconds(0.5f);
        marks->push_back(tag);
        // Stops the routine that is awaiting this one. This one then does not get past its next
        // wait, so tag + 1 is not marked.
        if (stopOuterFromInside) stopRoutine(self);
        co_await waitForSeconds(0.5f);
        marks->push_back(tag + 1);
    }
    Routine outer() {
        co_await inner(10);
        marks->push_back(99);
    }
    Routine stopsItselfThenAwaits() {
        co_await nextFrame();
        stopRoutine(self);
        co_await inner(20);
        marks->push_back(98);
    }
};
} // namespace

// An awaited routine is part of the routine awaiting it: stopping the outer one ends the inner one,
// even when the inner one is what stops it.
TEST_F(SchedulerFixture, stoppingARoutineStopsTheRoutineItAwaits) {
    for (bool fromInside : {false, true}) {
        SCOPED_TRACE(fromInside ? "stopped by the inner routine" : "stopped by handle");
        std::vector<int> marks;
        auto& n = scene.createObject("n").addComponent<Nester>();
        n.marks = &marks;
        n.stopOuterFromInside = fromInside;
        n.self = n.startRoutine(n.outer());
        runSeconds(0.6f);
        EXPECT_EQ(marks, std::vector<int>({10}));
        // When the inner routine did the stopping, the outer one has already ended, so this also
        // checks that stopping it again does nothing.
        n.stopRoutine(n.self);
        runSeconds(2);
        EXPECT_EQ(marks, std::vector<int>({10}));
        EXPECT_EQ(scene.scheduler().routineCount(), 0);
        scene.destroy(n.gameObject());
        // The frame carries out the destroy while marks, which the component points to, still
        // exists.
        engine.frame(0.1f);
    }
    // A routine that stopped itself runs on to its next wait, but what it awaits there never starts.
    std::vector<int> marks;
    auto& n = scene.createObject("n").addComponent<Nester>();
    n.marks = &marks;
    n.self = n.startRoutine(n.stopsItselfThenAwaits());
    runSeconds(2);
    // Neither 20 from inner nor 98 after it, though 2 seconds would cover both waits of inner.
    EXPECT_TRUE(marks.empty());
    EXPECT_EQ(scene.scheduler().routineCount(), 0);
}
