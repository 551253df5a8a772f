#include "ui/AdButtonTween.h"
#include "tests/ui/MotionFixture.h"

namespace hl {
namespace {

class AdButtonTweenTest : public test::MotionFixture {
protected:
    AdButtonTween& button(bool scaleUp) {
        auto& box = inactiveBox("adButton");
        auto& tween = box.gameObject().addComponent<AdButtonTween>();
        tween.scaleUp = scaleUp;
        rect = &box;
        return tween;
    }
    float scale() const { return rect->transform().localScale().x; }
    float rotationZ() const {
        float z = rect->transform().localEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
    ui::RectTransform* rect = nullptr;
    static constexpr float kFrame = 1.0f / 60;
};

// The pulse on a paused game: still for the 2 s delay, up to 1.2 in 0.25 s, then back to 1 in
// 0.25 s at the start of the next delay, so the next pulse comes 2.25 s after the first.
TEST_F(AdButtonTweenTest, pulsesAfterEachDelayInRealTime) {
    button(true);
    Time::setTimeScale(0);
    rect->gameObject().setActive(true);
    struct Sample {
        float time, scale;
    };
    const Sample samples[] = {{2 - kFrame, 1},     {2.25f - kFrame, 1.2f}, {2.5f - kFrame, 1},
                              {4.25f - kFrame, 1}, {4.5f - kFrame, 1.2f},  {4.75f - kFrame, 1}};
    for (const Sample& s : samples) {
        runUntil(s.time);
        EXPECT_NEAR(scale(), s.scale, 0.01f) << s.time;
        EXPECT_NEAR(rotationZ(), 0, 0.01f) << s.time;
    }
}

TEST_F(AdButtonTweenTest, wigglesBothWaysAndSettlesWithin017sWhenSwitchedOffWhilePaused) {
    auto& tween = button(false);
    Time::setTimeScale(0);
    rect->gameObject().setActive(true);
    runUntil(2.17f - kFrame);
    EXPECT_NEAR(scale(), 1.2f, 0.01f);
    EXPECT_NEAR(rotationZ(), 10, 0.1f);
    runUntil(2.34f - kFrame);
    EXPECT_NEAR(rotationZ(), -10, 0.1f); // the shorter way, through 0
    runUntil(2.45f);                     // mid-way back to rest
    tween.setEnabled(false);
    runUntil(2.45f + 0.17f + kFrame);
    EXPECT_NEAR(scale(), 1, 1e-4f);
    EXPECT_NEAR(rotationZ(), 0, 1e-3f);
    runUntil(6); // and it stays there
    EXPECT_NEAR(scale(), 1, 1e-4f);

    Json section;
    writeMotionSection(scene, section);
    EXPECT_TRUE(section.empty()) << section; // a switched-off motion is not listed
}

TEST_F(AdButtonTweenTest, theDumpShowsTheScaleAndTurnItDrivesNow) {
    button(false);
    rect->gameObject().setActive(true);
    runUntil(2.17f - kFrame);
    Json section;
    writeMotionSection(scene, section);
    ASSERT_EQ(section.size(), 1u);
    EXPECT_EQ(section[0]["name"], "adButton");
    EXPECT_EQ(section[0]["kind"], "AdButtonTween");
    EXPECT_NEAR(section[0]["scale"].get<float>(), scale(), 1e-6f);
    EXPECT_NEAR(section[0]["rotationZ"].get<float>(), 10, 0.1f);
}

} // namespace
} // namespace hl
