#include "tests/ui/MotionFixture.h"
#include "ui/Blink.h"

namespace hl {
namespace {

class BlinkTest : public test::MotionFixture {};

TEST_F(BlinkTest, switchesBetweenOpaqueAndClearEveryHalfSecondOfRealTimeWhilePaused) {
    auto& box = inactiveBox("Hand");
    auto& image = box.gameObject().addComponent<ui::Image>();
    auto& label = ui::createUiObject(scene, "Label", &box.transform()).gameObject().addComponent<ui::Text>();
    auto& blink = box.gameObject().addComponent<Blink>();
    blink.color = {1, 0, 0, 0.3f}; // the authored alpha is not used: it is all or nothing
    blink.text.reset(&label);
    Time::setTimeScale(0);
    box.gameObject().setActive(true);

    // Sampled in the middle of each half second: no fade, the text with the image.
    const float expected[] = {1, 0, 1, 0};
    for (int i = 0; i < 4; ++i) {
        runUntil(0.25f + 0.5f * float(i));
        EXPECT_EQ(image.color, glm::vec4(1, 0, 0, expected[i])) << i;
        EXPECT_EQ(label.color, image.color) << i;
    }

    // Disabled, it stays as it was; enabled again it starts opaque.
    blink.setEnabled(false);
    runUntil(2.75f);
    EXPECT_EQ(image.color.a, 0);
    blink.setEnabled(true);
    frame();
    EXPECT_EQ(image.color.a, 1);
}

TEST_F(BlinkTest, withoutATextOnlyTheImageChangesAndTheDumpShowsItsAlpha) {
    auto& box = inactiveBox("Avatar");
    auto& image = box.gameObject().addComponent<ui::Image>();
    auto& other = ui::createUiObject(scene, "Other", &box.transform()).gameObject().addComponent<ui::Text>();
    other.color = {0, 1, 0, 1};
    box.gameObject().addComponent<Blink>();
    box.gameObject().setActive(true);
    runUntil(0.75f);
    EXPECT_EQ(image.color, glm::vec4(1, 1, 1, 0));
    EXPECT_EQ(other.color, glm::vec4(0, 1, 0, 1));

    Json section;
    writeMotionSection(scene, section);
    ASSERT_EQ(section.size(), 1u);
    EXPECT_EQ(section[0]["name"], "Avatar");
    EXPECT_EQ(section[0]["kind"], "Blink");
    EXPECT_EQ(section[0]["alpha"], 0);
}

} // namespace
} // namespace hl
