#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace hl;

namespace {
struct TweenFixture : ::testing::Test {
    Scene scene;
    Engine engine{scene};
    void SetUp() override {
        Time::reset();
        Tweens::killAll();
        engine.hooks.tweens = [](float dt, float u) { Tweens::update(dt, u); };
    }
    void TearDown() override {
        Tweens::killAll();
        Time::setTimeScale(1);
    }
    void frames(int n, float dt = 0.05f) {
        for (int i = 0; i < n; i++) engine.frame(dt);
    }
};
} // namespace

TEST_F(TweenFixture, unscaledTweenFinishesWhilePausedAndScaledOneWaits) {
    GameObject& popup = scene.createObject("popup");
    GameObject& hud = scene.createObject("hud");
    bool done = false;
    Tweens::scale(popup.transform(), {2, 2, 2}, 0.25f).setUnscaled().onComplete([&] { done = true; });
    Tweens::moveLocal(hud.transform(), {0, 100, 0}, 0.25f);
    Time::setTimeScale(0);
    frames(10);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(popup.transform().localScale().x, 2);
    EXPECT_FLOAT_EQ(hud.transform().localPosition().y, 0);
}

TEST_F(TweenFixture, easingDelayLoopsAndYoyo) {
    GameObject& go = scene.createObject("o");
    float value = 0;
    Tweens::to(&go, &value, 10, 1).setEase(Ease::Linear).setDelay(0.5f);
    frames(9); // 0.45 s: still in the delay
    EXPECT_FLOAT_EQ(value, 0);
    frames(1);
    frames(10); // half way
    EXPECT_NEAR(value, 5, 1e-3f);
    frames(20);
    EXPECT_FLOAT_EQ(value, 10);

    float yoyo = 0;
    Tweens::to(&go, &yoyo, 1, 1).setEase(Ease::Linear).setLoops(2, LoopType::Yoyo);
    frames(30); // 1.5 s: on the way back
    EXPECT_NEAR(yoyo, 0.5f, 1e-3f);
    frames(20);
    EXPECT_FLOAT_EQ(yoyo, 0);
    EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenFixture, sequenceAppendJoinIntervalAndCallback) {
    GameObject& go = scene.createObject("o");
    float a = 0, b = 0, c = 0;
    int called = 0;
    Tween seq = Tweens::sequence();
    seq.append(Tweens::to(&go, &a, 1, 1).setEase(Ease::Linear))
        .join(Tweens::to(&go, &b, 1, 0.5f).setEase(Ease::Linear))
        .appendInterval(1)
        .appendCallback([&] { called++; })
        .append(Tweens::to(&go, &c, 1, 1).setEase(Ease::Linear));
    frames(10); // 0.5 s
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(b, 1);
    frames(31); // 2.05 s: a done, past the interval, callback at 2 s
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_NEAR(c, 0.05f, 1e-3f); // started at 2 s, after the interval
    EXPECT_EQ(called, 1);
    frames(30);
    EXPECT_FLOAT_EQ(c, 1);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(seq.isActive());
}

TEST_F(TweenFixture, tweenOnDestroyedObjectEndsQuietlyAndKillStops) {
    GameObject& go = scene.createObject("o");
    bool completed = false;
    Tweens::moveLocal(go.transform(), {5, 0, 0}, 1).onComplete([&] { completed = true; });
    frames(2);
    scene.destroy(go);
    frames(40);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens::activeCount(), 0);

    GameObject& other = scene.createObject("p");
    Tween t = Tweens::moveLocal(other.transform(), {5, 0, 0}, 1);
    frames(2);
    t.kill(true);
    EXPECT_FLOAT_EQ(other.transform().localPosition().x, 5);
    EXPECT_FALSE(t.isActive());
}

TEST_F(TweenFixture, shakeReturnsToItsStart) {
    GameObject& cam = scene.createObject("cam");
    cam.transform().setLocalPosition({1, 2, 3});
    Tweens::shakePosition(cam.transform(), 0.5f, {0.3f, 0.3f, 0});
    frames(3);
    EXPECT_NE(cam.transform().localPosition(), glm::vec3(1, 2, 3));
    frames(20);
    EXPECT_EQ(cam.transform().localPosition(), glm::vec3(1, 2, 3));
}

// Callbacks run in the middle of the update: they may make many tweens (the pool grows), kill
// every tween, or kill the tween they belong to and reuse its slot.
TEST_F(TweenFixture, callbacksMayCreateAndKillTweensWhileTheyUpdate) {
    GameObject& go = scene.createObject("o");
    struct Case {
        const char* what;
        std::function<void()> callback;
    };
    std::vector<float> values(700, 0.0f);
    int restarts = 0;
    Tween seq;
    for (auto c : {Case{"make 700 tweens",
                        [&] {
                            for (auto& v : values) Tweens::to(&go, &v, 1, 0.1f);
                        }},
                   Case{"kill every tween", [] { Tweens::killAll(); }},
                   Case{"kill its own sequence and start another in its slot",
                        [&] {
                            seq.kill();
                            Tweens::to(&go, &values[0], 1, 0.1f);
                            restarts++; // the callback itself must still be there
                        }}}) {
        SCOPED_TRACE(c.what);
        float a = 0, b = 0;
        int after = 0;
        seq = Tweens::sequence();
        seq.append(Tweens::to(&go, &a, 1, 0.1f)).appendCallback(c.callback).appendCallback([&] { after++; });
        Tween other = Tweens::to(&go, &b, 1, 0.5f).onComplete(c.callback);
        frames(20);
        EXPECT_FLOAT_EQ(a, 1);
        EXPECT_LE(after, 1);
        EXPECT_EQ(Tweens::activeCount(), 0);
        Tweens::killAll();
        (void)other;
    }
}

TEST_F(TweenFixture, joinStartsWithWhateverWasAddedLast) {
    GameObject& go = scene.createObject("o");
    float a = 0, b = 0, c = 0;
    Tween seq = Tweens::sequence();
    seq.append(Tweens::to(&go, &a, 1, 1).setEase(Ease::Linear))
        .insert(2, Tweens::to(&go, &b, 1, 1).setEase(Ease::Linear))
        .join(Tweens::to(&go, &c, 1, 1).setEase(Ease::Linear));
    frames(50); // 2.5 s
    EXPECT_NEAR(b, 0.5f, 1e-3f);
    EXPECT_NEAR(c, 0.5f, 1e-3f); // with the inserted one, not with the first
}

// A sequence's delay is part of its length: as a child it is not cut short, and kill(true) of a
// delayed sequence still jumps to its end.
TEST_F(TweenFixture, delayedSequencesKeepTheirDelay) {
    GameObject& go = scene.createObject("o");
    float a = 0, b = 0;
    Tween inner = Tweens::sequence();
    inner.append(Tweens::to(&go, &a, 1, 1).setEase(Ease::Linear)).setDelay(1);
    Tween outer = Tweens::sequence();
    outer.append(inner).append(Tweens::to(&go, &b, 1, 1).setEase(Ease::Linear));
    frames(30); // 1.5 s: half way through a, after inner's delay
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(b, 0);
    frames(20); // 2.5 s: a done at 2, b half way
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_NEAR(b, 0.5f, 1e-3f);

    float c = 0;
    bool done = false;
    Tween late = Tweens::sequence();
    late.append(Tweens::to(&go, &c, 1, 1)).setDelay(2).onComplete([&] { done = true; });
    late.kill(true);
    EXPECT_FLOAT_EQ(c, 1);
    EXPECT_TRUE(done);
}

TEST_F(TweenFixture, childOfASequenceOnADestroyedObjectEndsQuietly) {
    GameObject& go = scene.createObject("o");
    GameObject& keep = scene.createObject("keep");
    float a = 0, b = 0;
    bool childCompleted = false;
    Tween seq = Tweens::sequence();
    seq.append(Tweens::to(&go, &a, 1, 1).onComplete([&] { childCompleted = true; }))
        .append(Tweens::to(&keep, &b, 1, 1));
    frames(2);
    scene.destroy(go);
    frames(50);
    EXPECT_FALSE(childCompleted);
    EXPECT_FLOAT_EQ(b, 1); // the rest of the sequence plays on
}

TEST_F(TweenFixture, aSequenceCannotContainItself) {
    GameObject& go = scene.createObject("o");
    float a = 0;
    Tween outer = Tweens::sequence();
    Tween inner = Tweens::sequence();
    inner.append(Tweens::to(&go, &a, 1, 1));
    outer.append(inner);
    outer.append(outer); // refused
    inner.append(outer); // refused: outer holds inner
    frames(30);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FALSE(outer.isActive());
}

// A handle outlives its tween: whatever later reuses the slot, the old handle stays inert.
TEST_F(TweenFixture, oldHandleStaysInertThroughGenerationWrap) {
    GameObject& go = scene.createObject("o");
    float a = 0, b = 0;
    Tween old = Tweens::to(&go, &a, 1, 1);
    old.kill();
    for (int i = 0; i < 70000; i++) {
        Tween t = Tweens::to(&go, &b, 1, 1);
        ASSERT_FALSE(old.isActive()) << "after " << i << " tweens";
        t.kill();
    }
    old.kill(true);
    EXPECT_FLOAT_EQ(b, 0); // nor does killing it touch the newest one
}

// Vibrato is how many times a shake changes direction over its length, whatever the frame rate.
TEST_F(TweenFixture, shakeChangesDirectionAboutVibratoTimesAtAnyFrameRate) {
    GameObject& cam = scene.createObject("cam");
    struct Case { int vibrato; float fps; };
    for (auto c : {Case{5, 120}, Case{5, 30}, Case{12, 240}}) {
        SCOPED_TRACE(::testing::Message() << "vibrato " << c.vibrato << " at " << c.fps << " fps");
        cam.transform().setLocalPosition({0, 0, 0});
        Tweens::shakePosition(cam.transform(), 1, {1, 1, 1}, c.vibrato);
        int turns = 0, frameCount = int(c.fps);
        float last = 0;
        for (int i = 0; i < frameCount; i++) {
            engine.frame(1 / c.fps);
            float x = cam.transform().localPosition().x;
            if (x != 0 && last != 0 && (x > 0) != (last > 0)) turns++;
            if (x != 0) last = x;
        }
        EXPECT_GE(turns, 1);
        EXPECT_LE(turns, c.vibrato + 1);
        frames(2);
        EXPECT_EQ(cam.transform().localPosition(), glm::vec3(0));
    }
}
