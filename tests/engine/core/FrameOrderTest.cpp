/*
 * Records the hooks a component receives as "tag:hook" strings and compares them with the order
 * the engine must keep within a frame. The fixture points a global log at its own vector, then
 * each test builds objects, drives Engine::frame with a chosen length and reads the log. Further
 * tests cover the number of fixed steps, destruction at the end of the frame, late activation, and
 * Ref handles that go empty with their object.
 */
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace hl;

namespace {
// Must point at a live vector whenever a Recorder hook can run, since note() writes through it
// unchecked.
std::vector<std::string>* g_log = nullptr;

struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
    void note(const char* what) { g_log->push_back(tag + ":" + what); }
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixed"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
};

struct Fixture : ::testing::Test {
    std::vector<std::string> log;
    Scene scene;
    Engine engine{scene};
    void SetUp() override {
        Time::reset();
        g_log = &log;
    }
    // The order matters: clearing the scene runs onDisable and onDestroy on the Recorders left,
    // and those still write to the log.
    void TearDown() override {
        scene.clear();
        g_log = nullptr;
    }
};
} // namespace

TEST_F(Fixture, firstFrameRunsHooksInEngineOrder) {
    scene.createObject("a").addComponent<Recorder>("a");
    engine.hooks.physicsStep = [&](float) { log.push_back("physics"); };
    engine.hooks.tweens = [&](float, float) { log.push_back("tweens"); };
    engine.hooks.draw = [&] { log.push_back("draw"); };
    // Drops the awake and enable entries written while the component was being added, leaving just
    // what the frame itself does.
    log.clear();
    engine.frame(0.02f); // exactly one fixed step
    std::vector<std::string> expected{"a:start", "a:fixed", "physics", "a:update", "tweens", "a:late", "draw"};
    EXPECT_EQ(log, expected);
}

TEST_F(Fixture, fixedStepsFollowTheScaledClock) {
    int steps = 0;
    engine.hooks.physicsStep = [&](float dt) {
        EXPECT_FLOAT_EQ(dt, 0.02f);
        steps++;
    };
    struct Case { float timeScale, frame; int frames, expectedSteps; };
    // Expected steps are scaled time divided by 0.02 s: 60 frames of 1/60 s give 1 s and 50 steps,
    // ten of 0.1 s at half scale give 0.5 s and 25, and 1/3 s gives 16 whole steps. The tolerance
    // of 1 absorbs float rounding and time carried over from the case before.
    for (auto c : {Case{1, 1 / 60.0f, 60, 50}, Case{0, 1 / 60.0f, 60, 0}, Case{0.5f, 0.1f, 10, 25},
                   Case{1, 10.0f, 1, 16}}) { // a 10 s frame is clamped to 1/3 s
        steps = 0;
        Time::setTimeScale(c.timeScale);
        for (int i = 0; i < c.frames; i++) engine.frame(c.frame);
        EXPECT_NEAR(steps, c.expectedSteps, 1) << "scale " << c.timeScale << " frame " << c.frame;
    }
    // The scale is static state that outlives this test.
    Time::setTimeScale(1);
}

TEST_F(Fixture, destroyHappensAtTheEndOfTheFrame) {
    GameObject& parent = scene.createObject("parent");
    GameObject& child = scene.createObject("child", &parent.transform());
    child.addComponent<Recorder>("child");
    Ref<GameObject> childRef(child);
    // Lets the child start before the frame under test.
    engine.frame(0.01f);
    struct Destroyer : Component {
        void update() override {
            // Only the parent is named; the child must go because it hangs below it.
            if (auto* go = scene().find("parent")) scene().destroy(*go);
        }
    };
    scene.createObject("killer").addComponent<Destroyer>();
    log.clear();
    engine.hooks.draw = [&] {
        // Still there while the frame is drawn.
        EXPECT_TRUE(childRef);
    };
    engine.frame(0.01f); // killer starts and updates this frame
    EXPECT_FALSE(childRef);
    EXPECT_EQ(scene.find("child"), nullptr);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "child:disable");
    EXPECT_EQ(log.back(), "child:destroy");
}

TEST_F(Fixture, activationRunsAwakeOnceAndStartOnlyWhenActive) {
    GameObject& go = scene.createObject("pooled");
    go.setActive(false);
    go.addComponent<Recorder>("p");
    EXPECT_TRUE(log.empty()); // no hooks on an inactive object
    engine.frame(0.01f);
    EXPECT_TRUE(log.empty());
    // Off and on again before any frame: awake must not repeat, and start must wait for the frame
    // and run once.
    go.setActive(true);
    go.setActive(false);
    go.setActive(true);
    engine.frame(0.005f); // too short for a fixed step
    std::vector<std::string> expected{"p:awake", "p:enable", "p:disable", "p:enable", "p:start", "p:update", "p:late"};
    EXPECT_EQ(log, expected);
}

TEST(RefTest, readsEmptyOnceTheObjectIsDestroyed) {
    // Without the fixture, the test sets the log itself. It is declared before the scene so that
    // it outlives it.
    std::vector<std::string> log;
    g_log = &log;
    Scene scene;
    GameObject& go = scene.createObject("enemy");
    auto& rec = go.addComponent<Recorder>("e");
    Ref<GameObject> goRef(go);
    Ref<Recorder> compRef(rec);
    scene.destroy(go);
    EXPECT_TRUE(goRef); // until the end of the frame
    // Does by hand what the end of an engine frame would do, as no Engine exists here.
    scene.flushDestroyed();
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(compRef.get(), nullptr);
    // A new object in the same slot does not revive the old handle.
    GameObject& other = scene.createObject("other");
    other.addComponent<Recorder>("o");
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(compRef);
    scene.clear();
    g_log = nullptr;
}
