#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace hl;

// The scene calls each per-frame hook from a list of the components whose class has it. These
// tests pin down the order and the mid-frame changes those lists must get exactly as the engine
// always has: components called in the order they were added, whatever object they are on.
namespace {
std::vector<std::string>* g_log = nullptr;

void note(const std::string& tag, const char* what) { g_log->push_back(tag + ":" + what); }

// Classes with different sets of per-frame hooks; `onUpdate` lets a test act inside the pass.
struct Tagged : Component {
    std::string tag;
    explicit Tagged(std::string t) : tag(std::move(t)) {}
};
struct UpdateOnly : Tagged {
    using Tagged::Tagged;
    std::function<void()> onUpdate;
    void update() override {
        note(tag, "update");
        if (onUpdate) onUpdate();
    }
};
struct LateOnly : Tagged {
    using Tagged::Tagged;
    void lateUpdate() override { note(tag, "late"); }
};
struct FixedOnly : Tagged {
    using Tagged::Tagged;
    void fixedUpdate() override { note(tag, "fixed"); }
};
struct Every : Tagged {
    using Tagged::Tagged;
    void fixedUpdate() override { note(tag, "fixed"); }
    void update() override { note(tag, "update"); }
    void lateUpdate() override { note(tag, "late"); }
};
struct NoFrameHooks : Tagged {
    using Tagged::Tagged;
    void start() override { note(tag, "start"); }
};
// Inherits its update and adds a fixed step.
struct UpdateAndFixed : UpdateOnly {
    using UpdateOnly::UpdateOnly;
    void fixedUpdate() override { note(tag, "fixed"); }
};
// Overrides in private, where a test from outside cannot see it: still called.
class PrivateLate : public Tagged {
public:
    using Tagged::Tagged;

private:
    void lateUpdate() override { note(tag, "late"); }
};

struct HookLists : ::testing::Test {
    std::vector<std::string> log;
    Scene scene;
    Engine engine{scene};
    void SetUp() override {
        Time::reset();
        g_log = &log;
    }
    void TearDown() override {
        scene.clear();
        g_log = nullptr;
    }
    // One frame with exactly one fixed step; the log of that frame only.
    std::vector<std::string> frame() {
        log.clear();
        engine.frame(0.02f);
        return log;
    }
    template <class T> T& add(const std::string& object, const std::string& tag) {
        GameObject* go = nullptr;
        std::vector<GameObject*> named;
        scene.findAllNamed(object, named);
        go = named.empty() ? &scene.createObject(object) : named.front();
        return go->addComponent<T>(tag);
    }
};
using Log = std::vector<std::string>;
} // namespace

TEST_F(HookLists, eachHookRunsInTheOrderComponentsWereAddedWhateverTheirObject) {
    add<Every>("one", "e1");
    add<UpdateOnly>("two", "u2");
    add<NoFrameHooks>("one", "n1");
    add<LateOnly>("three", "l3");
    add<FixedOnly>("two", "f2");
    add<UpdateAndFixed>("one", "uf1"); // added to the first object last: called last
    add<PrivateLate>("three", "p3");
    add<Every>("two", "e2");
    Log expected{"n1:start", "e1:fixed", "f2:fixed", "uf1:fixed", "e2:fixed", "e1:update", "u2:update",
                 "uf1:update", "e2:update", "e1:late", "l3:late", "p3:late", "e2:late"};
    EXPECT_EQ(frame(), expected); // start first, before the fixed steps
    expected.erase(expected.begin());
    EXPECT_EQ(frame(), expected); // and the same every frame after
}

TEST_F(HookLists, enablingAndDisablingDuringThePassTakeEffectForTheComponentsStillAhead) {
    auto& a = add<UpdateOnly>("a", "a");
    auto& b = add<UpdateOnly>("b", "b");
    auto& c = add<UpdateOnly>("c", "c");
    auto& d = add<UpdateOnly>("d", "d");
    auto& e = add<UpdateOnly>("e", "e");
    frame(); // all started
    b.setEnabled(false);
    a.onUpdate = [&] {
        b.setEnabled(true);                  // ahead: called in this pass
        c.setEnabled(false);                 // ahead: skipped
        e.gameObject().setActive(false);     // ahead, by its object: skipped
        a.onUpdate = nullptr;
    };
    d.onUpdate = [&] {
        c.setEnabled(true); // behind: waits for the next frame
        d.onUpdate = nullptr;
    };
    Log expected{"a:update", "b:update", "d:update"};
    EXPECT_EQ(frame(), expected);
    e.gameObject().setActive(true);
    expected = {"a:update", "b:update", "c:update", "d:update", "e:update"};
    EXPECT_EQ(frame(), expected);
}

TEST_F(HookLists, componentsAddedDuringAHookStartNextFrameAndRunAfterTheOthers) {
    auto& a = add<UpdateOnly>("a", "a");
    add<Every>("b", "b");
    frame();
    a.onUpdate = [&] {
        scene.find("a")->addComponent<Every>("new");   // on an object before b: still called after b
        scene.find("b")->addComponent<LateOnly>("newLate");
        a.onUpdate = nullptr;
    };
    Log expected{"b:fixed", "a:update", "b:update", "b:late"};
    EXPECT_EQ(frame(), expected);
    expected = {"b:fixed", "new:fixed", "a:update", "b:update", "new:update", "b:late", "new:late", "newLate:late"};
    EXPECT_EQ(frame(), expected);
}

TEST_F(HookLists, destroyedDuringAHook) {
    auto& killer = add<UpdateOnly>("killer", "k");
    add<Every>("self", "s");
    add<Every>("component", "c");
    add<Every>("object", "o");
    add<Every>("after", "z");
    frame();
    struct Bye : Component {
        std::string tag;
        explicit Bye(std::string t) : tag(std::move(t)) {}
        void onDisable() override { note(tag, "disable"); }
        void onDestroy() override { note(tag, "destroy"); }
    };
    scene.find("object")->addComponent<Bye>("o-bye");
    scene.find("component")->addComponent<Bye>("c-bye");
    frame();
    // And one that destroys itself in its own update: no late update for it.
    struct SelfDestroyer : Tagged {
        using Tagged::Tagged;
        bool armed = false;
        void update() override {
            note(tag, "update");
            if (armed) gameObject().destroyComponent(*this);
        }
        void lateUpdate() override { note(tag, "late"); }
    };
    auto& sd = scene.find("self")->addComponent<SelfDestroyer>("sd");
    frame();
    sd.armed = true;
    killer.onUpdate = [&] {
        // A component now: gone from every hook this frame. An object: at the end of the frame,
        // so its hooks still run this frame.
        GameObject& c = *scene.find("component");
        c.destroyComponent(*c.getComponent<Every>());
        scene.destroy(*scene.find("object"));
        killer.onUpdate = nullptr;
    };
    Log expected{"s:fixed", "c:fixed", "o:fixed", "z:fixed", "k:update", "s:update", "o:update",
                 "z:update", "sd:update", "s:late", "o:late", "z:late", "o-bye:disable", "o-bye:destroy"};
    Log got = frame();
    EXPECT_EQ(got, expected);
    // What is left keeps its order.
    expected = {"s:fixed", "z:fixed", "k:update", "s:update", "z:update", "s:late", "z:late"};
    EXPECT_EQ(frame(), expected);
    EXPECT_EQ(scene.find("object"), nullptr);
    ASSERT_NE(scene.find("component"), nullptr);
    EXPECT_EQ(scene.find("component")->getComponent<Every>(), nullptr);
    EXPECT_EQ(scene.find("self")->getComponent<SelfDestroyer>(), nullptr);
}

TEST_F(HookLists, theOrderOutlivesManyDestroyedComponents) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 300; i++) {
        GameObject& go = scene.createObject("o" + std::to_string(i));
        go.addComponent<UpdateOnly>(std::to_string(i));
        if (i % 3 == 0) go.addComponent<LateOnly>("late" + std::to_string(i));
        objects.push_back(&go);
    }
    frame();
    for (int i = 0; i < 300; i++)
        if (i % 2) scene.destroy(*objects[size_t(i)]);
    frame(); // destroyed at its end
    GameObject& fresh = scene.createObject("fresh");
    fresh.addComponent<LateOnly>("lateFresh");
    fresh.addComponent<UpdateOnly>("fresh");
    frame(); // the new ones start
    Log expected;
    for (int i = 0; i < 300; i += 2) expected.push_back(std::to_string(i) + ":update");
    expected.push_back("fresh:update");
    for (int i = 0; i < 300; i += 6) expected.push_back("late" + std::to_string(i) + ":late");
    expected.push_back("lateFresh:late");
    EXPECT_EQ(frame(), expected);
}

TEST_F(HookLists, copiesOfAnObjectKeepTheHooksOfTheirClass) {
    GameObject& original = scene.createObject("original");
    original.addComponent<LateOnly>("late");
    original.addComponent<UpdateAndFixed>("both");
    original.addComponent<NoFrameHooks>("none");
    scene.instantiate(original);
    frame();
    Log expected{"both:fixed", "both:fixed", "both:update", "both:update", "late:late", "late:late"};
    EXPECT_EQ(frame(), expected);
}
