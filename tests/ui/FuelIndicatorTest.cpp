#include "ui/FuelIndicator.h"
#include "engine/render/Camera.h"
#include "ride/Player.h"
#include "run/RunOwner.h"
#include "tests/ui/MotionFixture.h"
#include "world/Collectible.h"

namespace hl {
namespace {

// The indicator as the game builds it: a flat plane over the road holding the arrow, which
// points along its own y; a bike at x = 2 and a fuel can; the distance text and the icon.
class FuelIndicatorTest : public test::MotionFixture {
protected:
    void SetUp() override {
        MotionFixture::SetUp();
        scene.createObject("Run").addComponent<RunOwner>().setPhase(RunPhase::Riding);
        bike = &scene.createObject("Bike").addComponent<Player>();
        bike->setEnabled(false);
        bike->transform().setPosition({2, 0, 100});
        can = &scene.createObject("FuelTank").addComponent<Collectible>();
        can->collectibleType = CollectibleType::FuelTank;
        holder = &scene.createObject("Fuel Indicator");
        holder->setActive(false);
        GameObject& plane = scene.createObject("Plane", &holder->transform());
        plane.transform().setLocalEulerAngles({90, 0, 0});
        arrow = &scene.createObject("Arrow", &plane.transform());
        indicator = &holder->addComponent<FuelIndicator>();
        indicator->indicator.reset(arrow);
        distance =
            &ui::createUiObject(scene, "distanceRemaining", &root()).gameObject().addComponent<ui::Text>();
        avatar = &ui::createUiObject(scene, "avatar", &root()).gameObject().addComponent<ui::Image>();
        indicator->distanceRemaining.reset(distance);
        indicator->avatar.reset(avatar);
        indicator->player.reset(bike);
    }
    void TearDown() override {
        MotionFixture::TearDown();
    }
    Player* bike = nullptr;
    Collectible* can = nullptr;
    GameObject* holder = nullptr;
    GameObject* arrow = nullptr;
    FuelIndicator* indicator = nullptr;
    ui::Text* distance = nullptr;
    ui::Image* avatar = nullptr;
};

// Can positions from the indicator (which sits 6.5 ahead of the bike, just over the road): the
// angle is atan2(min(dz, 15), dx) − 90 and the text the whole metres ahead.
TEST_F(FuelIndicatorTest, pointsAtTheCanByTheLeadRuleAndShowsItsDistance) {
    struct Case {
        float dx, dz, angle;
        const char* text;
    };
    const Case cases[] = {{3, 40, -11.31f, "40m"},  {0, 100, 0, "100m"},  {-5, 12, 22.62f, "12m"},
                          {10, 15, -33.69f, "15m"}, {-15, 15, 45, "15m"}, {4, 499.6f, -14.93f, "500m"},
                          {0, 10, 0, "10m"}};
    holder->setActive(true);
    const glm::vec3 at = bike->transform().position() + glm::vec3(0, 0, FuelIndicator::kAhead);
    for (const Case& c : cases) {
        can->transform().setPosition({at.x + c.dx, 0, at.z + c.dz});
        frame();
        ASSERT_TRUE(holder->activeSelf()) << c.dz;
        EXPECT_EQ(holder->transform().position(), glm::vec3(2, -0.6f, 106.5f));
        float z = arrow->transform().localEulerAngles().z;
        if (z > 180) z -= 360;
        EXPECT_NEAR(z, c.angle, 0.01f) << c.dx << "," << c.dz;
        EXPECT_NEAR(FuelIndicator::arrowAngle(at, can->transform().position()), c.angle, 0.01f);
        EXPECT_EQ(distance->text, c.text);
        // On the road its tip leans toward the can, never flatter than a 15-unit lead.
        const glm::vec3 tip = arrow->transform().rotation() * glm::vec3(0, 1, 0);
        const glm::vec2 toward = glm::normalize(glm::vec2(c.dx, std::min(c.dz, FuelIndicator::kLead)));
        EXPECT_NEAR(tip.x, toward.x, 1e-3f) << c.dx << "," << c.dz;
        EXPECT_NEAR(tip.z, toward.y, 1e-3f) << c.dx << "," << c.dz;
        EXPECT_NEAR(tip.y, 0, 1e-3f);
    }
}

TEST_F(FuelIndicatorTest, aCanCloserThanTenUnitsToItPutsItAway) {
    for (float dz : {9.9f, -3.0f}) {
        holder->setActive(true);
        can->transform().setPosition({2, 0, 106.5f + dz});
        frame();
        EXPECT_FALSE(holder->activeSelf()) << dz;
    }
}

// Red and white by turns, one change each half second of game time; still while paused.
TEST_F(FuelIndicatorTest, theIconBlinksRedAndWhiteInGameTime) {
    can->transform().setPosition({2, 0, 300});
    holder->setActive(true);
    const glm::vec4 seq[] = {FuelIndicator::kRed, FuelIndicator::kWhite, FuelIndicator::kRed};
    for (int i = 0; i < 3; ++i) {
        runUntil(0.5f * float(i + 1) - 1.0f / 60);
        EXPECT_NEAR(avatar->color.g, seq[i].g, 0.02f) << i;
    }
    Time::setTimeScale(0);
    const glm::vec4 held = avatar->color;
    runUntil(3);
    EXPECT_EQ(avatar->color, held);
}

} // namespace
} // namespace hl
