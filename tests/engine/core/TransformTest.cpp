/*
 * Pins down the rotation conventions, the parenting arithmetic and the scalar and quaternion
 * helpers with hand-worked values. The transform tests set a pose through one accessor and read it
 * back through another, so they also check that local and world values agree.
 */
#include "engine/core/Scene.h"
#include "engine/math/MathUtil.h"

#include <gtest/gtest.h>

using namespace hl;

namespace {
void expectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(TransformTest, positiveYawTurnsForwardTowardsRight) {
    Scene scene;
    Transform& t = scene.createObject("bike").transform();
    t.setEulerAngles({0, 90, 0});
    expectNear(t.forward(), {1, 0, 0});
    t.setEulerAngles({90, 0, 0}); // positive pitch looks down
    expectNear(t.forward(), {0, -1, 0});
    t.setEulerAngles({0, 0, 90}); // positive roll takes right to up
    expectNear(t.right(), {0, 1, 0});
}

TEST(TransformTest, eulerAnglesReadBackInZeroTo360) {
    Scene scene;
    Transform& t = scene.createObject("o").transform();
    struct Case { glm::vec3 in, out; };
    // Negative angles and those past a full turn come back wrapped: -30 reads as 330 and 370 as
    // 10. The tolerance is wider here because the degrees pass through a rotation and back.
    for (auto c : {Case{{0, -30, 0}, {0, 330, 0}}, Case{{10, 20, 30}, {10, 20, 30}}, Case{{-10, 370, -5}, {350, 10, 355}},
                   Case{{0, 0, 0}, {0, 0, 0}}}) {
        t.setEulerAngles(c.in);
        expectNear(t.eulerAngles(), c.out, 1e-2f);
    }
}

TEST(TransformTest, parentingKeepsWorldPoseOrLocalValues) {
    Scene scene;
    Transform& parent = scene.createObject("p").transform();
    parent.setPosition({10, 0, 0});
    parent.setEulerAngles({0, 90, 0});
    parent.setLocalScale({2, 2, 2});
    Transform& child = scene.createObject("c").transform();
    child.setPosition({10, 0, 5});
    child.setParent(&parent); // world stays
    expectNear(child.position(), {10, 0, 5});
    // The child is 5 along +z from the parent. The parent's 90 degree yaw turns its +x to -z, so
    // that is -5 along local x, and the scale of 2 halves it to -2.5.
    expectNear(child.localPosition(), {-2.5f, 0, 0});
    parent.setPosition({0, 0, 0});
    expectNear(child.position(), {0, 0, 5});
    expectNear(parent.inverseTransformPoint(child.position()), child.localPosition());

    Transform& other = scene.createObject("o").transform();
    other.setLocalPosition({1, 0, 0});
    // The parent is now at the origin, so the local length of 1 becomes 2 in the world through its
    // scale.
    other.setParent(&parent, false); // local stays
    expectNear(other.localPosition(), {1, 0, 0});
    expectNear(other.position(), {0, 0, -2}); // +x of a parent turned 90 degrees points along -z
}

TEST(MathTest, interpolationHelpers) {
    EXPECT_FLOAT_EQ(lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(lerp(0, 10, -1), 0);
    // The short way from 350 to 10 is 20 degrees up, and half of it gives 360, which is not
    // wrapped to 0.
    EXPECT_FLOAT_EQ(lerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(deltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(moveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(moveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(repeat(-1, 360), 359);
    // The value climbs to 2 and turns back, so 3 has come down to 1.
    EXPECT_FLOAT_EQ(pingPong(3, 2), 1);
    float vel = 0;
    float x = 0;
    // vel carries the speed from one step to the next and must outlive the loop. The 200 steps
    // cover 4 seconds, long enough to settle with a smoothing time of 0.3.
    for (int i = 0; i < 200; i++) x = smoothDamp(x, 5, vel, 0.3f, 0.02f);
    EXPECT_NEAR(x, 5, 1e-3f);
    glm::quat a = quatFromEuler({0, 0, 0}), b = quatFromEuler({0, 90, 0});
    EXPECT_TRUE(quatApproxEqual(nlerp(a, b, 1), b));
    EXPECT_FALSE(quatApproxEqual(nlerp(a, b, 0.5f), b));
    glm::quat look = lookRotation({1, 0, 0});
    expectNear(look * glm::vec3(0, 0, 1), {1, 0, 0});
    expectNear(look * glm::vec3(0, 1, 0), {0, 1, 0});
}
