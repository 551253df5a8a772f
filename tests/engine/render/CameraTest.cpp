#include "engine/render/Camera.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

using namespace hl;

namespace {

struct CameraFixture : ::testing::Test {
    Scene scene;
    Camera* cam = nullptr;
    void SetUp() override {
        Scene::setActive(&scene);
        Camera::setScreenSize(1280, 720);
        cam = &scene.createObject("Cam").addComponent<Camera>();
    }
    void TearDown() override { Scene::setActive(nullptr); }
};

} // namespace

TEST_F(CameraFixture, pointsAheadLandOnScreenWithRightOnTheRight) {
    // Identity pose: looking down +z. The centre of view is the centre of the screen.
    glm::vec3 centre = cam->worldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 640, 1e-3);
    EXPECT_NEAR(centre.y, 360, 1e-3);
    EXPECT_NEAR(centre.z, 10, 1e-4);
    EXPECT_GT(cam->worldToScreenPoint({2, 0, 10}).x, 640);
    EXPECT_GT(cam->worldToScreenPoint({0, 2, 10}).y, 360);
    // Turned 90 degrees about y the camera looks down +x; world -z is then on its right.
    cam->transform().setEulerAngles({0, 90, 0});
    glm::vec3 p = cam->worldToScreenPoint({10, 0, -2});
    EXPECT_GT(p.x, 640);
    EXPECT_NEAR(p.z, 10, 1e-4);
}

TEST_F(CameraFixture, screenToWorldUndoesWorldToScreen) {
    struct Case {
        glm::vec3 position, euler;
        float fov;
        glm::vec4 rect;
    };
    const glm::vec3 points[] = {{0, 0, 5}, {3, -2, 20}, {-40, 10, 300}};
    for (auto c :
         {Case{{0, 0, 0}, {0, 0, 0}, 60, {0, 0, 1, 1}}, Case{{5, 3, -10}, {20, 30, 0}, 45, {0, 0, 1, 1}},
          Case{{0, 4, -7}, {12, 0, 5}, 55, {0.5f, 0.25f, 0.5f, 0.5f}}}) {
        cam->transform().setPosition(c.position);
        cam->transform().setEulerAngles(c.euler);
        cam->fieldOfView = c.fov;
        cam->rect = c.rect;
        for (glm::vec3 local : points) {
            glm::vec3 world = cam->transform().transformPoint(local);
            glm::vec3 screen = cam->worldToScreenPoint(world);
            glm::vec3 back = cam->screenToWorldPoint(screen);
            EXPECT_NEAR(glm::distance(back, world), 0, 1e-3f * glm::length(local)) << c.fov << " " << local.z;
        }
    }
}

TEST_F(CameraFixture, screenPointsFollowTheViewportAndFieldOfView) {
    // The top edge of the view at distance d is d * tan(fov / 2) up.
    cam->fieldOfView = 90;
    EXPECT_NEAR(cam->worldToScreenPoint({0, 10, 10}).y, 720, 1e-2);
    cam->rect = {0.5f, 0, 0.5f, 1};
    EXPECT_NEAR(cam->worldToScreenPoint({0, 0, 10}).x, 960, 1e-2);
    // A point behind the camera reports a negative distance rather than NaN.
    glm::vec3 behind = cam->worldToScreenPoint({1, 1, -5});
    EXPECT_LT(behind.z, 0);
    EXPECT_FALSE(std::isnan(behind.x) || std::isnan(behind.y));
}

TEST_F(CameraFixture, mainPrefersTheTaggedActiveCamera) {
    EXPECT_EQ(Camera::main(), cam);
    auto& tagged = scene.createObject("Main");
    tagged.setTag("MainCamera");
    Camera& mainCam = tagged.addComponent<Camera>();
    EXPECT_EQ(Camera::main(), &mainCam);
    tagged.setActive(false);
    EXPECT_EQ(Camera::main(), cam);
    cam->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
