/*
 * Checks which contact callbacks arrive, on which objects and after which step. Each test builds
 * boxes in a PhysicsFixture, moves them through their transforms or lets them fall, steps, and
 * compares the lines that the recorders wrote to the shared log. Taking the log also empties it,
 * so an expectation covers just the steps since the previous take. Some tests hook a recorder to
 * destroy or deactivate objects in the middle of a callback, and the last one drives the world
 * through the Engine's frame instead of the fixture's step.
 */
#include "PhysicsFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace hl;
using namespace hl::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

TEST(PhysicsContacts, collisionEnterStayExitCarryOtherTagAndLayerAfterTheStep) {
    PhysicsFixture f;
    auto& car = f.box("Car", {0, 0, 0}, glm::vec3(1), Body::Kinematic);
    auto& rail = f.box("Rail", {5, 0, 0});
    car.setTag("Enemy");
    car.setLayer(8);
    rail.setTag("RailGuard");
    rail.setLayer(3);
    // A first step with the boxes well apart shows that nothing is reported merely for entering
    // the world.
    f.step();
    EXPECT_THAT(f.take(), IsEmpty());

    // A script moves the car into the rail; the contact is reported by the step, not by the move.
    car.transform().setPosition({4.2f, 0, 0});
    EXPECT_THAT(f.log, IsEmpty());
    // The car's half size is 0.5, so at x 4.2 it reaches 4.7, which is 0.2 into the rail that
    // starts at 4.5.
    f.step();
    EXPECT_THAT(f.take(), UnorderedElementsAre("Car collisionEnter Rail RailGuard 3",
                                               "Rail collisionEnter Car Enemy 8"));
    EXPECT_EQ(recorder(car).lastCollision.collider, &collider(rail));
    // The rail has no Rigidbody, so the car is given null here, while the rail is given the car's
    // body.
    EXPECT_EQ(recorder(car).lastCollision.rigidbody, nullptr);
    EXPECT_EQ(recorder(rail).lastCollision.rigidbody, &body(car));
    EXPECT_LT(recorder(car).lastCollision.normal.x, -0.9f); // points from the rail towards the car

    f.step();
    EXPECT_THAT(f.take(),
                UnorderedElementsAre("Car collisionStay Rail RailGuard 3", "Rail collisionStay Car Enemy 8"));

    car.transform().setPosition({0, 0, 0});
    f.step();
    EXPECT_THAT(f.take(),
                UnorderedElementsAre("Car collisionExit Rail RailGuard 3", "Rail collisionExit Car Enemy 8"));
    // The exit is reported once; a further step apart stays silent.
    f.step();
    EXPECT_THAT(f.take(), IsEmpty());
}

TEST(PhysicsContacts, triggerCallbacksGoToBothSidesWithTheOtherCollider) {
    PhysicsFixture f;
    auto& bike = f.box("Bike", {0, 0, 0}, glm::vec3(1), Body::Kinematic);
    auto& can = f.box("Fuel", {0, 0, 3}, glm::vec3(1), Body::None, true);
    can.setTag("Collectible");
    bike.setTag("Player");
    f.step();
    EXPECT_THAT(f.take(), IsEmpty());

    // The bike now spans z 2 to 3 and the can 2.5 to 3.5. One trigger and one body in the pair are
    // enough for both sides to be told.
    bike.transform().setPosition({0, 0, 2.5f});
    f.step();
    EXPECT_THAT(f.take(), UnorderedElementsAre("Bike triggerEnter Fuel Collectible 0",
                                               "Fuel triggerEnter Bike Player 0"));
    f.step();
    EXPECT_THAT(f.take(), UnorderedElementsAre("Bike triggerStay Fuel Collectible 0",
                                               "Fuel triggerStay Bike Player 0"));
    bike.transform().setPosition({0, 0, 10});
    f.step();
    EXPECT_THAT(f.take(), UnorderedElementsAre("Bike triggerExit Fuel Collectible 0",
                                               "Fuel triggerExit Bike Player 0"));
}

// All three boxes overlap one another, but none has a Rigidbody, so neither the solid pair nor the
// pairs with the trigger report.
TEST(PhysicsContacts, pairsWithoutABodyNeverReport) {
    PhysicsFixture f;
    f.box("WallA", {0, 0, 0});
    f.box("WallB", {0.5f, 0, 0});
    f.box("Zone", {0, 0, 0}, glm::vec3(3), Body::None, true);
    f.step(3);
    EXPECT_THAT(f.take(), IsEmpty());
}

TEST(PhysicsContacts, dynamicBodyFallsOntoTheFloorAndRestsThere) {
    PhysicsFixture f;
    f.box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto& crate = f.box("Crate", {0, 2, 0}, glm::vec3(1), Body::Dynamic);
    body(crate).setUseGravity(true);
    // Falling 1.5 m takes about 0.55 s, or 28 steps of the 100, so the crate spends most of the
    // run at rest. That is what gives the single enter below its meaning: resting must not produce
    // new enters.
    f.step(100);
    auto events = f.take();
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f); // written back, resting on the floor
    EXPECT_EQ(std::count(events.begin(), events.end(), "Crate collisionEnter Floor Untagged 0"), 1);
}

TEST(PhysicsContacts, destroyInsideACallbackIsSafeAndEndsTheContactQuietly) {
    PhysicsFixture f;
    auto& bike = f.box("Bike", {0, 0, 0}, glm::vec3(1), Body::Kinematic);
    auto& pickupA = f.box("PickupA", {0, 0, 0.2f}, glm::vec3(1), Body::None, true);
    auto& pickupB = f.box("PickupB", {0, 0, -0.2f}, glm::vec3(1), Body::None, true);
    // A Ref turns false once its object is gone, so it can be tested after the step, when the
    // plain references no longer may be used.
    Ref<GameObject> a(pickupA), b(pickupB);
    int bikeEnters = 0;
    // Each pickup destroys itself when touched, and the bike destroys the other one too.
    for (auto* p : {&pickupA, &pickupB})
        recorder(*p).onEvent = [p](const std::string& e, GameObject&) {
            if (e == "triggerEnter") p->scene().destroy(*p);
        };
    recorder(bike).onEvent = [&](const std::string& e, GameObject& other) {
        if (e != "triggerEnter") return;
        bikeEnters++;
        // Destroys the pickup that the bike was not told about. Its own enter with the bike is
        // then dropped, which is why the count below is 1 and not 2, whichever pickup comes first.
        f.scene.destroy(other.name() == "PickupA" ? pickupB : pickupA);
    };
    f.step();
    // Whoever went first, the destroyed side got nothing further in that step.
    EXPECT_EQ(bikeEnters, 1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    f.take();
    // Destroyed objects must leave no stay or exit behind for the bike in later steps.
    f.step(2);
    EXPECT_THAT(f.take(), IsEmpty());
}

TEST(PhysicsContacts, deactivatingInACallbackStopsFurtherCallbacksAndDropsTheContact) {
    PhysicsFixture f;
    auto& bullet = f.box("Bullet", {0, 0, 0}, glm::vec3(0.2f), Body::Kinematic, true);
    f.box("Enemy", {0, 0, 5});
    // Reacts to every event, so the bullet leaves the world inside its first callback.
    recorder(bullet).onEvent = [&](const std::string&, GameObject&) { bullet.setActive(false); };
    bullet.transform().setPosition({0, 0, 4.7f});
    f.step();
    // The enemy's line is absent: the bullet's callback ran first, and deactivating it cancelled
    // the other half of the pair.
    EXPECT_THAT(f.take(), UnorderedElementsAre("Bullet triggerEnter Enemy Untagged 0"));
    f.step(2);
    EXPECT_THAT(f.take(), IsEmpty()); // no exit for a collider that left the world
    // Back from the pool, it meets the enemy afresh.
    recorder(bullet).onEvent = nullptr;
    // The bullet still stands at z 4.7, inside the enemy. Coming back counts as a new meeting, so
    // both sides get an enter rather than a stay.
    bullet.setActive(true);
    f.step();
    EXPECT_THAT(f.take(), UnorderedElementsAre("Bullet triggerEnter Enemy Untagged 0",
                                               "Enemy triggerEnter Bullet Untagged 0"));
}

TEST(PhysicsContacts, disabledColliderLeavesTheWorld) {
    PhysicsFixture f;
    auto& bike = f.box("Bike", {0, 0, 0}, glm::vec3(1), Body::Kinematic);
    auto& zone = f.box("Zone", {0, 0, 0.5f}, glm::vec3(1), Body::None, true);
    f.step();
    f.take();
    collider(zone).setEnabled(false);
    // The zone was in contact when it was disabled, yet no exit follows, just as for a deactivated
    // object.
    f.step(2);
    EXPECT_THAT(f.take(), IsEmpty());
    RaycastHit hit;
    EXPECT_FALSE(f.world.raycast({0, 0, 10}, {0, 0, -1}, 8, PhysicsWorld::kAllLayers, hit));
    collider(zone).setEnabled(true);
    // The boxes never moved apart, but the old contact was forgotten, so this is an enter again.
    f.step();
    EXPECT_THAT(f.take(), UnorderedElementsAre("Bike triggerEnter Zone Untagged 0",
                                               "Zone triggerEnter Bike Untagged 0"));
    (void)bike;
}

TEST(PhysicsContacts, layerMatrixStopsContactsAndReports) {
    PhysicsFixture f;
    f.world.setLayerCollision(11, 12, false);
    auto& wreck = f.box("Wreck", {0, 0, 0}, glm::vec3(1), Body::Dynamic);
    auto& shot = f.box("Shot", {0, 0, 0.5f}, glm::vec3(1), Body::Kinematic);
    wreck.setLayer(11);
    shot.setLayer(12);
    // The boxes overlap by half, so without the matrix entry this would both report a contact and
    // push the dynamic wreck away.
    f.step(3);
    EXPECT_THAT(f.take(), IsEmpty());
    EXPECT_NEAR(wreck.transform().position().z, 0, 1e-4f); // not pushed either

    // Changing the matrix or a layer takes effect at the next step, even for touching objects.
    f.world.setLayerCollision(11, 12, true);
    f.step();
    EXPECT_THAT(f.take(), UnorderedElementsAre("Wreck collisionEnter Shot Untagged 12",
                                               "Shot collisionEnter Wreck Untagged 11"));
    // The pair is now 11 with 11, which the next line switches off. Unlike disabling a collider,
    // this ends the contact with an exit, and the wreck's line already carries the shot's new
    // layer.
    shot.setLayer(11);
    f.world.setLayerCollision(11, 11, false);
    f.step();
    EXPECT_THAT(f.take(), UnorderedElementsAre("Wreck collisionExit Shot Untagged 11",
                                               "Shot collisionExit Wreck Untagged 11"));
}

TEST(PhysicsContacts, triggerOnAChildMovesWithItsBody) {
    PhysicsFixture f;
    auto& enemy = f.box("Enemy", {0, 0, 0}, glm::vec3(1), Body::Kinematic);
    // The child gets no Rigidbody of its own, so its collider attaches to the body of its parent.
    GameObject& probe = f.scene.createObject("Detector", &enemy.transform());
    probe.transform().setLocalPosition({0, 0, 3});
    probe.addComponent<BoxCollider>().isTrigger = true;
    probe.addComponent<ContactRecorder>(f.log);
    f.box("Car", {0, 0, 8});
    f.step();
    EXPECT_THAT(f.take(), IsEmpty());
    EXPECT_EQ(collider(probe).attachedRigidbody(), &body(enemy));
    // The enemy's own box ends at z 5, far from the car at 7.5, so its line below can only come
    // from the child's trigger.
    enemy.transform().setPosition({0, 0, 4.5f}); // probe now at z 7.5, touching the car
    f.step();
    // The body's own object hears about its child's trigger too.
    EXPECT_THAT(f.take(), UnorderedElementsAre("Detector triggerEnter Car Untagged 0",
                                               "Enemy triggerEnter Car Untagged 0",
                                               "Car triggerEnter Detector Untagged 0"));
}

namespace {

// Like the game's bullets: moved a fixed distance per physics step, gone on the first hit.
struct Shot : Component {
    void fixedUpdate() override { transform().translate({0, 0, 6}, true); }
    void onTriggerEnter(Collider&) override { scene().destroy(gameObject()); }
};

} // namespace

TEST(PhysicsContacts, inTheEngineFrameAShotHitsAfterItsStepAndIsGoneAtFrameEnd) {
    PhysicsFixture f;
    Engine engine(f.scene);
    // The engine reaches physics through this hook, so the fixture's own step is not used in this
    // test.
    engine.hooks.physicsStep = [&](float dt) { f.world.step(dt); };
    f.box("Enemy", {0, 0, 20}, {2, 2, 0.05f}).setTag("Enemy");
    GameObject& shotObject = f.box("Shot", {0, 0, 0}, glm::vec3(0.1f), Body::Kinematic, true);
    // Added after the recorder that box() attached, so the same hit is logged as well as acted
    // upon.
    shotObject.addComponent<Shot>();
    Ref<GameObject> ref(shotObject);
    int frames = 0;
    // The shot goes from z 18 to 24 in its fourth physics step, passing the thin enemy at 20. The
    // limit of 20 frames keeps a missed hit from looping forever.
    while (ref && frames < 20) {
        engine.frame(1.0f / 60);
        frames++;
    }
    EXPECT_FALSE(ref);
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "Enemy triggerEnter Shot Untagged 0"), 1);
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "Shot triggerEnter Enemy Enemy 0"), 1);
}
