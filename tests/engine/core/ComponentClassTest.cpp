/*
 * Checks the record that ties a component to its class: which per-frame hooks that class
 * overrides, and whether casts through the record agree with dynamic_cast. The hook part is
 * settled by static_assert, so a wrong mask stops the build before any test runs. The runtime
 * tests then add components to a scene object and compare class records, hook masks and cast
 * results, on the originals and on an instantiated copy.
 */
#include "engine/core/ComponentClass.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

using namespace hl;

namespace {
constexpr uint8_t kFixed = frameHookBit(FrameHook::FixedUpdate);
constexpr uint8_t kUpdate = frameHookBit(FrameHook::Update);
constexpr uint8_t kLate = frameHookBit(FrameHook::LateUpdate);

struct None : Component {
    void start() override {}
    void onDestroy() override {}
};
struct Update : Component {
    void update() override {}
};
struct UpdateThenLate : Update {
    void lateUpdate() override {}
};
struct Fixed : Component {
    void fixedUpdate() override {}
};
// The override is private, so naming it from outside the class would not compile; its hook must be
// found all the same.
class PrivateFixed : public Component {
    void fixedUpdate() override {}
};
class ProtectedLate : public Component {
protected:
    void lateUpdate() override {}
};
// An overload of the same name hides Component::update: the test cannot tell, so it counts.
struct Overload : Component {
    void update(int) {}
};
// Declares nothing itself: update comes from two levels up and lateUpdate from one, and both must
// still count.
struct Final final : UpdateThenLate {};

static_assert(frameHooksOf<Component>() == 0);
static_assert(frameHooksOf<None>() == 0);
static_assert(frameHooksOf<Update>() == kUpdate);
static_assert(frameHooksOf<UpdateThenLate>() == (kUpdate | kLate));
static_assert(frameHooksOf<Final>() == (kUpdate | kLate));
static_assert(frameHooksOf<Fixed>() == kFixed);
static_assert(frameHooksOf<PrivateFixed>() == kFixed);
static_assert(frameHooksOf<ProtectedLate>() == kLate);
static_assert(frameHooksOf<Overload>() == kUpdate);

// Type tests across the shapes a component class can have.
struct IHandler {
    virtual ~IHandler() = default;
    virtual int handle() = 0;
};
struct IOther {
    virtual ~IOther() = default;
};
struct Base : Component {
    int base = 1;
};
struct Handler : Base, IHandler {
    int handle() override { return 7; }
};
// Component is not the first base here, so a Component pointer need not hold the address of the
// whole object. A cast that reused the pointer unchanged would go wrong on this shape.
struct OtherFirst : IOther, Component, IHandler {
    int handle() override { return 9; }
};
} // namespace

TEST(ComponentClass, addComponentRecordsTheClassAndItsFrameHooks) {
    Scene scene;
    GameObject& go = scene.createObject("go");
    auto& a = go.addComponent<UpdateThenLate>();
    auto& b = go.addComponent<None>();
    auto& c = go.addComponent<UpdateThenLate>();
    EXPECT_EQ(a.componentClass(), c.componentClass());
    EXPECT_NE(a.componentClass(), b.componentClass());
    EXPECT_EQ(a.frameHooks(), kUpdate | kLate);
    EXPECT_EQ(b.frameHooks(), 0);
    GameObject& copy = scene.instantiate(go);
    EXPECT_EQ(copy.getComponent<UpdateThenLate>()->componentClass(), a.componentClass());
    EXPECT_EQ(copy.getComponent<None>()->frameHooks(), 0);
    scene.clear();
}

TEST(ComponentClass, castsGiveWhatDynamicCastGivesEveryTime) {
    Scene scene;
    GameObject& go = scene.createObject("go");
    Component* comps[] = {&go.addComponent<Base>(), &go.addComponent<Handler>(), &go.addComponent<OtherFirst>(),
                          &go.addComponent<Update>()};
    // Repeating the whole set also covers failed casts: a remembered "no" must stay null in later
    // rounds.
    for (int round = 0; round < 3; round++) // the first asks dynamic_cast, the others the record
        for (Component* c : comps) {
            EXPECT_EQ(componentCast<Base>(c), dynamic_cast<Base*>(c));
            EXPECT_EQ(componentCast<Handler>(c), dynamic_cast<Handler*>(c));
            EXPECT_EQ(componentCast<IHandler>(c), dynamic_cast<IHandler*>(c));
            EXPECT_EQ(componentCast<IOther>(c), dynamic_cast<IOther*>(c));
            EXPECT_EQ(componentCast<OtherFirst>(c), dynamic_cast<OtherFirst*>(c));
            EXPECT_EQ(componentCast<Update>(c), dynamic_cast<Update*>(c));
            EXPECT_EQ(componentCast<Component>(c), c);
        }
    // Both Handler and OtherFirst implement IHandler; the one added first, Handler, is returned,
    // hence 7.
    EXPECT_EQ(go.getComponent<IHandler>()->handle(), 7);
    EXPECT_EQ(go.getComponent<OtherFirst>()->handle(), 9);
    std::vector<IHandler*> handlers;
    go.getComponents(handlers);
    // Base and Update do not implement IHandler, so two of the four components are left, in the
    // order they were added.
    ASSERT_EQ(handlers.size(), 2u);
    EXPECT_EQ(handlers[1]->handle(), 9);
    std::vector<Base*> bases;
    go.getComponents(bases);
    EXPECT_EQ(bases.size(), 2u); // Base and Handler
    scene.clear();
}
