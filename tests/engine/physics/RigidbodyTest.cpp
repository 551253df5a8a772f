/*
 * Checks how a Rigidbody moves its object and how it joins and leaves the world. The tests set
 * velocity, forces, mass or constraints, step by 0.02 s, and compare the transform with
 * hand-worked motion. Others write the transform themselves and check that the world accepts it
 * without losing velocity. The rest cover the links between components: colliders attached to a
 * body on the same or a parent object, copies, and a world that is created later or destroyed
 * earlier than the objects.
 */
#include "PhysicsFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace hl;
using namespace hl::test;

TEST(Rigidbody, fallsUnderGravityAndWritesBackToItsTransform) {
    PhysicsFixture f;
    auto& crate = f.box("Crate", {0, 100, 0}, glm::vec3(1), Body::Dynamic);
    body(crate).setUseGravity(true);
    f.step(50); // one second
    EXPECT_NEAR(body(crate).velocity().y, -9.81f, 0.05f);
    // Integrating in steps falls about 0.1 m further than the exact formula over this second, so
    // the tolerance is 0.2.
    EXPECT_NEAR(crate.transform().position().y, 100 - 0.5f * 9.81f, 0.2f);

    body(crate).setUseGravity(false);
    body(crate).setVelocity({0, 0, 0});
    float y = crate.transform().position().y;
    f.step(10);
    // With no gravity and no velocity the position must not drift at all, so it is compared far
    // more tightly than above.
    EXPECT_FLOAT_EQ(crate.transform().position().y, y);
}

TEST(Rigidbody, forceModesChangeVelocityAsTheirUnitsSay) {
    struct Case {
        ForceMode mode;
        float mass;
        float expected;
    };
    // A push of 10 along x on a body at rest, after one 0.02 s step.
    for (auto c : {Case{ForceMode::Force, 2, 10 * 0.02f / 2}, Case{ForceMode::Acceleration, 2, 10 * 0.02f},
                   Case{ForceMode::Impulse, 2, 10.0f / 2}, Case{ForceMode::VelocityChange, 2, 10}}) {
        PhysicsFixture f;
        auto& go = f.box("Body", {0, 0, 0}, glm::vec3(1), Body::Dynamic);
        body(go).setMass(c.mass);
        body(go).addForce({10, 0, 0}, c.mode);
        f.step();
        EXPECT_NEAR(body(go).velocity().x, c.expected, 1e-4f) << int(c.mode);
        f.step(); // forces last one step; impulses change velocity once
        EXPECT_NEAR(body(go).velocity().x, c.expected, 1e-4f) << int(c.mode);
    }
}

TEST(Rigidbody, frozenAxesNeitherMoveNorTurn) {
    PhysicsFixture f;
    auto& go = f.box("Bike", {0, 0, 0}, glm::vec3(1), Body::Dynamic);
    // Both the upward velocity of 5 and gravity act on the frozen y axis and must have no effect,
    // and neither may the torque below. x stays free and travels 1 * 0.02 * 10 = 0.2.
    body(go).setConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    body(go).setUseGravity(true);
    body(go).setVelocity({1, 5, 0});
    body(go).addTorque({0, 50, 0}, ForceMode::Impulse);
    f.step(10);
    EXPECT_NEAR(go.transform().position().y, 0, 1e-5f);
    EXPECT_NEAR(go.transform().position().x, 0.2f, 1e-3f);
    EXPECT_NEAR(glm::length(body(go).angularVelocity()), 0, 1e-5f);
}

TEST(Rigidbody, scriptTeleportKeepsVelocityAndIsNotOverwritten) {
    PhysicsFixture f;
    auto& go = f.box("Car", {0, 0, 0}, glm::vec3(1), Body::Dynamic);
    body(go).setVelocity({0, 0, 10});
    f.step();
    // The first step had brought the car to z 0.2. This puts z back to 0, so the next step ends at
    // 0.2 again; 0.4 would mean that the body had kept its old position.
    go.transform().setPosition({50, 0, 0});
    f.step();
    EXPECT_NEAR(go.transform().position().x, 50, 1e-4f);
    EXPECT_NEAR(go.transform().position().z, 0.2f, 1e-3f);
    EXPECT_NEAR(body(go).velocity().z, 10, 1e-3f);
}

TEST(Rigidbody, movePositionMovesAKinematicBodyAtTheStep) {
    PhysicsFixture f;
    auto& go = f.box("Drone", {0, 0, 0}, glm::vec3(0.2f), Body::Kinematic);
    f.box("Gate", {0, 0, 2}, {4, 4, 0.05f}, Body::None, true);
    // Only requests the move; the transform stays at 0 until the step carries it out.
    body(go).movePosition({0, 0, 4});
    EXPECT_NEAR(go.transform().position().z, 0, 1e-6f);
    f.step();
    EXPECT_NEAR(go.transform().position().z, 4, 1e-5f);
    auto log = f.take();
    // The gate at z 2 is 0.05 thick and lies between the start and the end of the move, so this
    // requested move has to be swept as well.
    EXPECT_NE(std::find(log.begin(), log.end(), "Drone triggerEnter Gate Untagged 0"), log.end());
}

TEST(Rigidbody, dynamicBodyPushedByAKinematicOne) {
    PhysicsFixture f;
    auto& pusher = f.box("Pusher", {0, 0, 0}, glm::vec3(1), Body::Kinematic);
    auto& crate = f.box("Crate", {0, 0, 1.05f}, glm::vec3(1), Body::Dynamic);
    // The gap is 0.05, so the pusher reaches the crate in its first move. It ends at z 1 with its
    // front at 1.5, which would put a fully pushed crate near 2; the check below leaves room for
    // overlap.
    for (int i = 1; i <= 20; i++) {
        pusher.transform().setPosition({0, 0, 0.05f * float(i)});
        f.step();
    }
    EXPECT_GT(crate.transform().position().z, 1.5f);
}

TEST(Rigidbody, invalidMassIsRejected) {
    PhysicsFixture f;
    auto& go = f.box("Crate", {0, 0, 0}, glm::vec3(1), Body::Dynamic);
    // A valid value comes first, so the rejected calls have to keep 3 rather than merely leave a
    // default in place.
    body(go).setMass(3);
    body(go).setMass(0);
    body(go).setMass(-1);
    EXPECT_FLOAT_EQ(body(go).mass(), 3);
}

TEST(Rigidbody, worldCreatedAfterTheObjectsTakesThemIn) {
    // Uses a bare Scene because the fixture would create its world before there were any objects.
    Scene scene;
    auto& go = scene.createObject("Late");
    go.addComponent<Rigidbody>();
    go.addComponent<BoxCollider>();
    {
        // The inner scope destroys the world while the scene and its components still live, the
        // reverse of the fixture's order.
        PhysicsWorld world(scene);
        EXPECT_EQ(world.bodyCount(), 1);
        EXPECT_EQ(world.colliderCount(), 1);
        EXPECT_TRUE(go.getComponent<Rigidbody>()->inWorld());
    }
    // The world went first: the components are out of it and the scene still tears down cleanly.
    EXPECT_FALSE(go.getComponent<Rigidbody>()->inWorld());
    EXPECT_FALSE(go.getComponent<BoxCollider>()->inWorld());
}

TEST(Rigidbody, offCentreBoxRestsWithItsObjectWhereTheBoxSays) {
    PhysicsFixture f;
    f.box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& car = f.scene.createObject("Car");
    car.transform().setPosition({0, 3, 0});
    // Collider first, body second: the collider joins the body when it arrives.
    auto& box = car.addComponent<BoxCollider>();
    // Lifts the box half a unit above the object's origin. At rest the object is therefore at y 0,
    // where a centred box would leave it at 0.5.
    box.setCenter({0, 0.5f, 0});
    // Made without box(), so gravity has not been switched off and the car falls from y 3.
    auto& rb = car.addComponent<Rigidbody>();
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    f.step(100);
    EXPECT_NEAR(car.transform().position().y, 0, 0.03f); // the box's bottom, at the origin, on the floor
    EXPECT_NEAR(box.bounds().min().y, 0, 0.03f);
}

TEST(Rigidbody, bodyOfTwoBoxesReportsThePartThatTouchedToBothObjects) {
    PhysicsFixture f;
    auto& truck = f.box("Truck", {0, 0, 0}, glm::vec3(1), Body::Kinematic);
    GameObject& trailer = f.scene.createObject("Trailer", &truck.transform());
    trailer.transform().setLocalPosition({0, 0, -3});
    trailer.addComponent<BoxCollider>();
    trailer.addComponent<ContactRecorder>(f.log);
    // The post's near face is at x 0.7, out of reach until the truck moves by 0.5.
    auto& post = f.box("Post", {1.2f, 0, -3});
    f.step();
    EXPECT_TRUE(f.take().empty());
    truck.transform().setPosition({0.5f, 0, 0}); // the trailer's side meets the post
    f.step();
    // The trailer's box belongs to the truck's body, so both objects hear of the post, while the
    // post hears once, of the trailer.
    EXPECT_THAT(f.take(), ::testing::UnorderedElementsAre("Trailer collisionEnter Post Untagged 0",
                                                          "Truck collisionEnter Post Untagged 0",
                                                          "Post collisionEnter Trailer Untagged 0"));
    EXPECT_EQ(recorder(post).lastCollision.collider, trailer.getComponent<BoxCollider>());
    // The two fields differ on purpose: the collider is the part that touched, the rigidbody is
    // the one that owns it.
    EXPECT_EQ(recorder(post).lastCollision.rigidbody, &body(truck));
    RaycastHit hit;
    ASSERT_TRUE(f.world.raycast({0.5f, 10, -3}, {0, -1, 0}, 20, PhysicsWorld::kAllLayers, hit));
    EXPECT_EQ(hit.collider, trailer.getComponent<BoxCollider>());
}

TEST(Rigidbody, aCopyOfALiveObjectIsInTheWorldOnItsOwn) {
    PhysicsFixture f;
    auto& crate = f.box("Crate", {0, 5, 0}, glm::vec3(1), Body::Dynamic);
    body(crate).setMass(4);
    GameObject& copy = f.scene.instantiate(crate);
    // The copy is moved well away from the crate, so contact between the two cannot disturb the
    // motion checked below.
    copy.transform().setPosition({10, 5, 0});
    ASSERT_NE(copy.getComponent<Rigidbody>(), nullptr);
    EXPECT_TRUE(copy.getComponent<Rigidbody>()->inWorld());
    EXPECT_FLOAT_EQ(copy.getComponent<Rigidbody>()->mass(), 4);
    // The copied collider has to join the copied body, not the one it was copied from.
    EXPECT_EQ(copy.getComponent<BoxCollider>()->attachedRigidbody(), copy.getComponent<Rigidbody>());
    EXPECT_EQ(f.world.bodyCount(), 2);
    body(copy).setVelocity({0, 0, 1});
    f.step(10);
    // A speed of 1 over 0.2 s moves the copy 0.2, while the original must stay put, showing that
    // the two bodies share no state.
    EXPECT_NEAR(copy.transform().position().z, 0.2f, 1e-3f);
    EXPECT_NEAR(crate.transform().position().z, 0, 1e-6f);
}

TEST(Rigidbody, switchingToDynamicHandsTheBodyToGravity) {
    PhysicsFixture f;
    auto& drone = f.box("Drone", {0, 10, 0}, glm::vec3(1), Body::Kinematic);
    // Gravity is enabled from the start, but a kinematic body ignores it, so the height is
    // unchanged after ten steps.
    body(drone).setUseGravity(true);
    f.step(10);
    EXPECT_FLOAT_EQ(drone.transform().position().y, 10);
    body(drone).setKinematic(false);
    f.step(10);
    // Ten steps of free fall drop it roughly 0.2 m, to about 9.8, comfortably below the limit of
    // 9.9.
    EXPECT_LT(drone.transform().position().y, 9.9f);
}
