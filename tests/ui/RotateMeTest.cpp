#include "ui/RotateMe.h"
#include "tests/ui/MotionFixture.h"

namespace hl {
namespace {

class RotateMeTest : public test::MotionFixture {};

TEST_F(RotateMeTest, turnsByItsRateTimesGameTime) {
    struct Case {
        float timeScale, seconds, degrees;
    };
    for (Case c : {Case{1, 1, 90}, Case{0.5f, 1, 45}, Case{0, 2, 0}, Case{1, 1.5f, 135}}) {
        auto& ring = ui::createUiObject(scene, "rotateMe", &root());
        auto& r = ring.gameObject().addComponent<RotateMe>();
        r.zAngle = 90;
        Time::setTimeScale(c.timeScale);
        const float until = Time::unscaledTime() + c.seconds;
        runUntil(until);
        Json section;
        writeMotionSection(scene, section);
        ASSERT_EQ(section.size(), 1u);
        EXPECT_NEAR(section[0]["rotationZ"].get<float>(), c.degrees, 0.01f)
            << c.timeScale << " " << c.seconds;
        scene.destroy(ring.gameObject());
        frame();
    }
}

// Under a parent turned on its side, its own z axis is not the world's.
TEST_F(RotateMeTest, turnsAboutItsOwnAxesOrTheWorlds) {
    for (bool self : {true, false}) {
        GameObject& parent = scene.createObject("Parent");
        parent.transform().setLocalEulerAngles({0, 90, 0});
        GameObject& disk = scene.createObject("Disk", &parent.transform());
        auto& r = disk.addComponent<RotateMe>();
        r.zAngle = 30;
        r.self = self;
        runUntil(Time::unscaledTime() + 1);
        // Its up axis leans 30 degrees towards the world's z (own axes: its z is the world's x) or
        // towards the world's x (the world's z).
        const glm::vec3 up = disk.transform().rotation() * glm::vec3(0, 1, 0);
        const float lean = std::sin(glm::radians(30.0f));
        EXPECT_NEAR(std::fabs(up.z), self ? lean : 0, 1e-3f) << self;
        EXPECT_NEAR(std::fabs(up.x), self ? 0 : lean, 1e-3f) << self;
        scene.destroy(parent);
        frame();
    }
}

} // namespace
} // namespace hl
