/*
 * Builds small scenes and checks how objects are found by component type, name, path and tag, then
 * how a whole object tree is cloned. The lookup tests change the scene between queries by
 * deactivating, renaming and destroying objects, so a result remembered from an earlier query
 * would show up as a wrong answer. The clone test compares the copy with its source and counts
 * awake calls.
 */
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

using namespace hl;

namespace {
struct Vehicle : Component {};
struct Traffic : Vehicle {};
struct Enemy : Vehicle {};
} // namespace

TEST(SceneLookup, byTypeIncludesDerivedTypesInCreationOrderAndSkipsInactive) {
    Scene scene;
    auto& e = scene.createObject("e").addComponent<Enemy>();
    auto& t1 = scene.createObject("t1").addComponent<Traffic>();
    auto& t2 = scene.createObject("t2").addComponent<Traffic>();
    // t1 is older than t2 but inactive, so the plain Traffic query passes over it and gives t2.
    // Passing true lets inactive objects in, and t1 comes first again.
    t1.gameObject().setActive(false);

    EXPECT_EQ(scene.findObjectOfType<Vehicle>(), &e);
    EXPECT_EQ(scene.findObjectOfType<Traffic>(), &t2);
    EXPECT_EQ(scene.findObjectOfType<Traffic>(true), &t1);
    auto all = scene.findObjectsOfType<Vehicle>(true);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], &e);
    EXPECT_EQ(all[1], &t1);
    EXPECT_EQ(all[2], &t2);

    // A type first asked for before any object of it exists is found once one appears.
    struct Late : Component {};
    EXPECT_EQ(scene.findObjectOfType<Late>(), nullptr);
    auto& late = scene.createObject("late").addComponent<Late>();
    EXPECT_EQ(scene.findObjectOfType<Late>(), &late);

    scene.destroy(e.gameObject());
    scene.flushDestroyed();
    // With e gone and t1 still inactive, t2 is the first Vehicle left that the default query
    // accepts.
    EXPECT_EQ(scene.findObjectOfType<Vehicle>(), &t2);
}

TEST(SceneLookup, byNamePathAndTag) {
    Scene scene;
    GameObject& settings = scene.createObject("Settings");
    GameObject& ok = scene.createObject("buttonOk", &settings.transform());
    GameObject& other = scene.createObject("buttonOk");
    other.setActive(false);
    ok.setTag("Player");

    EXPECT_EQ(scene.find("buttonOk"), &ok);
    EXPECT_EQ(scene.find("Settings/buttonOk"), &ok);
    EXPECT_EQ(scene.find("Settings/missing"), nullptr);
    EXPECT_EQ(scene.findWithTag("Player"), &ok);
    // Deactivating the parent hides ok too, although its own flag was never touched. The other
    // buttonOk is still inactive, so the name finds nothing.
    settings.setActive(false);
    EXPECT_EQ(scene.find("buttonOk"), nullptr);
    EXPECT_EQ(scene.findWithTag("Player"), nullptr);
    other.setActive(true);
    other.setName("renamed");
    EXPECT_EQ(scene.find("renamed"), &other);
    EXPECT_EQ(scene.find("buttonOk"), nullptr);
}

TEST(SceneInstantiate, deepCopyKeepsHierarchyAndValuesAndRunsHooksOnce) {
    static int awakes;
    // A local struct cannot use the test's ordinary locals, so the count is static and has to be
    // cleared for repeated runs.
    awakes = 0;
    struct Counter : Component {
        int value = 0;
        void awake() override { awakes++; }
    };
    Scene scene;
    GameObject& original = scene.createObject("bike");
    original.setTag("Player");
    original.setLayer(8);
    GameObject& model = scene.createObject("Model", &original.transform());
    model.transform().setLocalPosition({0, 1, 2});
    auto& counter = model.addComponent<Counter>();
    counter.value = 7;
    ASSERT_EQ(awakes, 1);

    GameObject& copy = scene.instantiate(original);
    EXPECT_EQ(copy.tag(), "Player");
    EXPECT_EQ(copy.layer(), 8);
    Transform* copyModel = copy.transform().find("Model");
    ASSERT_NE(copyModel, nullptr);
    EXPECT_NE(copyModel, &model.transform());
    EXPECT_EQ(copyModel->localPosition(), glm::vec3(0, 1, 2));
    auto* c = copyModel->gameObject().getComponent<Counter>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->value, 7);
    // The cloned component must point back to the cloned object, not to the one it was copied
    // from.
    EXPECT_EQ(&c->gameObject(), &copyModel->gameObject());
    EXPECT_EQ(awakes, 2);
}
