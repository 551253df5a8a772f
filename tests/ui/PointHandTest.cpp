#include "engine/render/Camera.h"
#include "ride/Player.h"
#include "tests/ui/MotionFixture.h"
#include "ui/PointHand.h"

namespace hl {
namespace {

// A camera at the origin looking down the road, a bike beside it and a pickup straight ahead on
// the camera's axis, so it sits in the middle of the screen.
class PointHandTest : public test::MotionFixture {
protected:
    void SetUp() override {
        MotionFixture::SetUp();
        Camera::setScreenSize(1920, 1080);
        auto& cam = scene.createObject("Main Camera").addComponent<Camera>();
        cam.gameObject().setTag("MainCamera");
        bike = &scene.createObject("Bike").addComponent<Player>();
        bike->setEnabled(false);
        pickup = &scene.createObject("FuelTank");
        auto& box = ui::createUiObject(scene, "Hand", &root());
        sprite = &ui::createUiObject(scene, "HandImage", &box.transform());
        sprite->transform().setLocalScale({0, 0, 0});
        hand = &box.gameObject().addComponent<PointHand>();
        hand->player.reset(bike);
        hand->spriteRect.reset(sprite);
        hand->Target.reset(pickup);
        hand->collectibleRange = 100;
        rect = &box;
    }
    Player* bike = nullptr;
    GameObject* pickup = nullptr;
    PointHand* hand = nullptr;
    ui::RectTransform* rect = nullptr;
    ui::RectTransform* sprite = nullptr;
};

TEST_F(PointHandTest, pointsJustLeftOfATargetOnlyWhileItIsBetweenTenUnitsAndTheRangeAhead) {
    struct Case {
        float targetZ;
        bool follows;
    };
    const glm::vec2 parked{700, 300};
    for (Case c : {Case{5, false}, Case{10, false}, Case{10.5f, true}, Case{50, true}, Case{99, true},
                   Case{100, false}, Case{150, false}, Case{-20, false}}) {
        rect->anchoredPosition = parked;
        pickup->transform().setPosition({0, 0, c.targetZ});
        frame();
        if (c.follows) {
            EXPECT_NEAR(rect->anchoredPosition.x, -PointHand::kLeftOfTarget, 0.01f) << c.targetZ;
            EXPECT_NEAR(rect->anchoredPosition.y, 0, 0.01f) << c.targetZ;
            EXPECT_NEAR(hand->screenPosition.x, 960, 0.01f) << c.targetZ;
        } else {
            EXPECT_EQ(rect->anchoredPosition, parked) << c.targetZ;
        }
    }
    EXPECT_EQ(sprite->transform().localScale(), glm::vec3(1, 1, 1));
}

TEST_F(PointHandTest, followsAMovingTargetAndCountsTheDistanceFromTheBike) {
    bike->transform().setPosition({0, 0, 40}); // the camera stays behind
    pickup->transform().setPosition({0, 0, 45});
    rect->anchoredPosition = {123, 45};
    frame();
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(123, 45)); // 5 ahead of the bike though 45 from the camera

    pickup->transform().setPosition({3, 0, 60});
    frame();
    const float right = rect->anchoredPosition.x;
    EXPECT_GT(right, -PointHand::kLeftOfTarget); // a pickup to the right puts the hand right of centre
    pickup->transform().setPosition({-3, 0, 60});
    frame();
    EXPECT_NEAR(rect->anchoredPosition.x, -2 * PointHand::kLeftOfTarget - right, 0.01f); // mirrored
    hand->Target.reset();
    pickup->transform().setPosition({0, 0, 60});
    frame();
    EXPECT_NEAR(rect->anchoredPosition.x, -2 * PointHand::kLeftOfTarget - right, 0.01f);
}

} // namespace
} // namespace hl
