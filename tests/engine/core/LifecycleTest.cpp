/*
 * Puts the scene under stress from hooks that change it while it is already being changed. Each
 * case arms Hooked components with callbacks, then destroys, clears or toggles an object and
 * checks what is left. Three measures are used: the objects still found in the scene, the global
 * count of live Objects against a baseline taken in SetUp, and the balance of enable and disable
 * calls. Cases in a table share one scene, so each ends with scene.clear().
 */
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace hl;

namespace {
// A component whose hooks are set by the test, so one type covers every case.
struct Hooked : Component {
    // Set after addComponent returns. On an active object awake and onEnable have already run by
    // then, so a test that needs onAwake must add the component while the object is inactive.
    std::function<void(Hooked&)> onAwake, onEnabled, onDisabled, onDestroyed;
    // Raised before the callback runs, so a callback that triggers further hooks finds the current
    // call already counted.
    int enables = 0, disables = 0, destroys = 0;
    void awake() override {
        if (onAwake) onAwake(*this);
    }
    void onEnable() override {
        enables++;
        if (onEnabled) onEnabled(*this);
    }
    void onDisable() override {
        disables++;
        if (onDisabled) onDisabled(*this);
    }
    void onDestroy() override {
        destroys++;
        if (onDestroyed) onDestroyed(*this);
    }
};

struct Plain : Component {};

struct LifecycleFixture : ::testing::Test {
    Scene scene;
    Engine engine{scene};
    int liveBefore = 0;
    void SetUp() override {
        Time::reset();
        // Taken with the fixture's own members already built; a count above this after clear()
        // means that an object or component leaked.
        liveBefore = Object::liveCount();
    }
    // Every object left in the scene hangs off a parent that is still in the scene.
    void expectHierarchyWhole() {
        for (auto& o : scene.objects()) {
            // The parent is compared by address and never read, so one that was already freed is
            // reported instead of touched.
            Transform* p = o->transform().parent();
            if (!p) continue;
            bool found = false;
            for (auto& q : scene.objects())
                found = found || &q->transform() == p;
            EXPECT_TRUE(found) << o->name() << " has a parent that is gone";
        }
    }
};
} // namespace

// Hooks that run while an object is being destroyed may add components, queue other components
// for destruction, create objects under it or move its children away. None of it may touch freed
// memory, and nothing may outlive the object by accident.
TEST_F(LifecycleFixture, hooksDuringDestructionLeaveNothingDangling) {
    struct Case {
        const char* what;
        // Runs before the destruction starts, and only installs the callbacks that will fire
        // during it.
        std::function<void(GameObject& parent, GameObject& child, GameObject& bystander)> arm;
    };
    const Case cases[] = {
        {"onDisable adds components to its own object",
         [](GameObject& parent, GameObject&, GameObject&) {
             parent.addComponent<Hooked>().onDisabled = [](Hooked& h) {
                 // Twenty additions instead of one, to give a growing container good reason to
                 // move its contents while the hook's caller is still at work on it.
                 for (int i = 0; i < 20; i++)
                     h.gameObject().addComponent<Plain>();
             };
             // Gives the teardown another component to deal with after the first one's hook has
             // added its twenty.
             parent.addComponent<Hooked>();
         }},
        {"onDestroy adds components to its own object",
         [](GameObject& parent, GameObject&, GameObject&) {
             parent.addComponent<Hooked>().onDestroyed = [](Hooked& h) {
                 for (int i = 0; i < 20; i++)
                     h.gameObject().addComponent<Plain>();
             };
         }},
        {"the parent's onDisable removes a component of the child",
         [](GameObject& parent, GameObject& child, GameObject&) {
             Plain& victim = child.addComponent<Plain>();
             // The captures refer to the component and the object themselves, not to locals of
             // arm, so they remain valid after arm returns for as long as those two live.
             parent.addComponent<Hooked>().onDisabled = [&victim, &child](Hooked&) {
                 child.destroyComponent(victim);
             };
         }},
        {"onDestroy removes a component of another object that is also going",
         [](GameObject& parent, GameObject&, GameObject& bystander) {
             Plain& victim = bystander.addComponent<Plain>();
             // The victim is now due twice, once by itself and once with its object, and must
             // still be freed just once.
             parent.addComponent<Hooked>().onDestroyed = [&victim, &bystander](Hooked& h) {
                 bystander.destroyComponent(victim);
                 h.scene().destroy(bystander);
             };
         }},
        {"onDisable creates a child under the object being destroyed",
         [](GameObject& parent, GameObject&, GameObject&) {
             // The new child gets a parent that is on its way out. If it stayed behind,
             // expectHierarchyWhole would find it with a parent no longer in the scene.
             parent.addComponent<Hooked>().onDisabled = [](Hooked& h) {
                 h.scene().createObject("late child", &h.transform()).addComponent<Plain>();
             };
         }},
        {"onDestroy moves the child out to a surviving object",
         [](GameObject& parent, GameObject& child, GameObject& bystander) {
             // Moving out this late does not rescue the child: the checks below still expect it to
             // be gone.
             parent.addComponent<Hooked>().onDestroyed = [&child, &bystander](Hooked&) {
                 child.transform().setParent(&bystander.transform());
             };
         }},
        {"the child's onDestroy renames its parent",
         [](GameObject&, GameObject& child, GameObject&) {
             // Needs the child to be still attached to its parent when its onDestroy runs. The new
             // name must not stay findable once the parent is gone.
             child.addComponent<Hooked>().onDestroyed = [](Hooked& h) {
                 h.transform().parent()->gameObject().setName("renamed while going");
             };
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& parent = scene.createObject("parent");
        GameObject& child = scene.createObject("child", &parent.transform());
        GameObject& bystander = scene.createObject("bystander");
        c.arm(parent, child, bystander);
        // Only queues the parent; the hooks under test fire at the end of the frame on the next
        // line.
        scene.destroy(parent);
        engine.frame(0.01f);
        EXPECT_EQ(scene.find("parent"), nullptr);
        EXPECT_EQ(scene.find("child"), nullptr);
        EXPECT_EQ(scene.find("renamed while going"), nullptr);
        expectHierarchyWhole();
        scene.clear();
        EXPECT_EQ(scene.objectCount(), 0u);
        EXPECT_EQ(Object::liveCount(), liveBefore);
    }
}

// The debris appears while clear() is already destroying, so a single pass over the objects
// present at the start would leave it behind. It has no callback of its own, so the chain ends
// there.
TEST_F(LifecycleFixture, clearAlsoRemovesObjectsMadeByOnDestroy) {
    auto& h = scene.createObject("spawner").addComponent<Hooked>();
    h.onDestroyed = [](Hooked& self) { self.scene().createObject("debris").addComponent<Hooked>(); };
    scene.clear();
    EXPECT_EQ(scene.objectCount(), 0u);
    EXPECT_EQ(Object::liveCount(), liveBefore);
}

// A hook that turns the object back on (or off) in the middle of an activation change wins: every
// component ends up enabled exactly when the object is active, with matched enable/disable calls.
TEST_F(LifecycleFixture, activationChangedInsideAHookLeavesComponentsConsistent) {
    struct Case {
        const char* what;
        bool startActive;
        bool endActive;
    };
    // In the first case setActive(false) is undone by the hook, so the object ends active; in the
    // second setActive(true) is undone, so it ends inactive.
    for (auto c : {Case{"onDisable turns the object back on", true, true},
                   Case{"awake turns the object off again", false, false}}) {
        SCOPED_TRACE(c.what);
        GameObject& go = scene.createObject("o");
        go.setActive(c.startActive);
        auto& first = go.addComponent<Hooked>();
        auto& second = go.addComponent<Hooked>();
        bool once = true;
        if (c.startActive) {
            first.onDisabled = [&once](Hooked& h) {
                // exchange returns true for the first call only. Later disables, such as the one
                // from scene.clear() below, must not turn the object on again.
                if (std::exchange(once, false)) h.gameObject().setActive(true);
            };
        } else {
            first.onAwake = [](Hooked& h) { h.gameObject().setActive(false); };
        }
        int secondAwakes = 0;
        // Means something only when the object starts inactive; otherwise awake has run before
        // this callback is set.
        second.onAwake = [&secondAwakes](Hooked&) { secondAwakes++; };
        go.setActive(!c.startActive);
        EXPECT_EQ(go.activeInHierarchy(), c.endActive);
        for (Hooked* h : {&first, &second}) {
            // For example, first in the active case is enabled when added, disabled, then enabled
            // by its own hook: 2 - 1 = 1. A component that was never enabled gives 0.
            int balance = h->enables - h->disables;
            EXPECT_EQ(balance, c.endActive ? 1 : 0) << (h == &first ? "first" : "second");
        }
        if (!c.endActive) {
            // The first component's awake has already turned the object off, so the activation
            // under way must stop before it reaches the second.
            EXPECT_EQ(secondAwakes, 0) << "awake ran on an inactive object";
        }
        scene.clear();
    }
}
