#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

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
