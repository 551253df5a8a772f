#include "RideFixture.h"

#include "engine/math/MathUtil.h"

#include <gtest/gtest.h>

using namespace hl;
using namespace hl::test;

TEST(CameraScript, startPoseCreepsForwardThenFollowsFromBehindWithAPurePitch) {
    RideFixture ride;
    CameraScript& cam = *ride.cam;
    glm::vec3 garage = cam.transform().position();
    ride.player().GameplayStarted();
    EXPECT_EQ(cam.transform().position(), glm::vec3(4, 2.5f, 0.5f));
    EXPECT_TRUE(quatApproxEqual(cam.transform().rotation(), quatFromEuler({0, -40, 0})));
    // 1.5 s of start pose: 4.5 units forward in all, rotation kept.
    ride.seconds(1.5f - RideFixture::kFrame / 2);
    EXPECT_NEAR(cam.transform().position().z, 0.5f + 4.5f, 0.06f);
    EXPECT_NEAR(cam.transform().position().x, 4, 1e-5f);
    EXPECT_TRUE(quatApproxEqual(cam.transform().rotation(), quatFromEuler({0, -40, 0})));
    // Following: bike x, the authored height, the anchor's z; the rotation settles on 27.5 degrees
    // of pitch with no yaw or roll, and the view widens from 50 to 55.
    RideFixture::key("D", true);
    ride.seconds(4);
    glm::vec3 p = cam.transform().position();
    EXPECT_FLOAT_EQ(p.x, ride.position().x);
    EXPECT_FLOAT_EQ(p.y, 4);
    EXPECT_FLOAT_EQ(p.z, ride.anchor->transform().position().z);
    EXPECT_LT(angleBetween(cam.transform().rotation(), quatFromEuler({27.5f, 0, 0})), 0.5f);
    EXPECT_NEAR(cam.getComponent<Camera>()->fieldOfView, 55, 0.5f);
    // Back to the menus: the garage pose and the menu field of view.
    cam.toGarage();
    EXPECT_EQ(cam.transform().position(), garage);
    EXPECT_FLOAT_EQ(cam.getComponent<Camera>()->fieldOfView, 50);
}

TEST(CameraScript, boostShakesOnlyAlongTheRoadAndStopsWithTheBoost) {
    RideFixture ride;
    ride.startRun();
    ride.seconds(2);
    RideFixture::key("LeftShift", true);
    bool movedOffAnchor = false;
    for (int i = 0; i < 60; i++) {
        ride.step();
        glm::vec3 p = ride.cam->transform().position();
        EXPECT_FLOAT_EQ(p.x, ride.position().x);
        EXPECT_FLOAT_EQ(p.y, 4);
        movedOffAnchor |= std::abs(p.z - ride.anchor->transform().position().z) > 1e-4f;
        EXPECT_TRUE(ride.cam->boostShake);
    }
    EXPECT_TRUE(movedOffAnchor);
    RideFixture::key("LeftShift", false);
    ride.steps(2);
    EXPECT_FALSE(ride.cam->boostShake);
    EXPECT_FLOAT_EQ(ride.cam->transform().position().z, ride.anchor->transform().position().z);
}
