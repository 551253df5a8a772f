/*
 * Checks how a text's alignment follows the left-handed setting. Each case activates a fresh box
 * under one setting, then hides it, flips the setting and shows it again, so both directions are
 * covered from the same authored value.
 */
#include "ui/ChangeTextAnchorPosition.h"
#include "services/Settings.h"
#include "tests/ui/MotionFixture.h"

namespace hl {
namespace {

class ChangeTextAnchorPositionTest : public test::MotionFixture {};

TEST_F(ChangeTextAnchorPositionTest,
       aLeftHandedLayoutHugsTheOtherSideAndTheUsualOneRestoresTheAuthoredAlignment) {
    using A = ui::TextAnchor;
    struct Case {
        A authored;
        bool leftHanded;
        A shown;
    };
    for (Case c : {Case{A::MiddleLeft, true, A::MiddleRight}, Case{A::MiddleRight, true, A::MiddleLeft},
                   Case{A::UpperCenter, true, A::MiddleLeft}, Case{A::MiddleRight, false, A::MiddleRight},
                   Case{A::UpperCenter, false, A::UpperCenter}}) {
        auto& box = inactiveBox("speed");
        auto& text = box.gameObject().addComponent<ui::Text>();
        // Set while the box is still inactive, so the component finds the authored value when
        // first shown.
        text.alignment = c.authored;
        box.gameObject().addComponent<ChangeTextAnchorPosition>();
        Settings::setLeftHanded(c.leftHanded);
        box.gameObject().setActive(true);
        EXPECT_EQ(text.alignment, c.shown) << int(c.authored) << c.leftHanded;
        // Shown again after the setting flipped.
        box.gameObject().setActive(false);
        Settings::setLeftHanded(!c.leftHanded);
        box.gameObject().setActive(true);
        // Restoring needs the authored value itself: UpperCenter shows as MiddleLeft when
        // left-handed, and mirroring that would give MiddleRight, not UpperCenter.
        EXPECT_EQ(text.alignment,
                  c.leftHanded ? c.authored : (c.authored == A::MiddleLeft ? A::MiddleRight : A::MiddleLeft));
    }
}

} // namespace
} // namespace hl
