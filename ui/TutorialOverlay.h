#pragma once
#include "engine/core/Component.h"
#include "engine/core/Dump.h"
#include "engine/core/Ref.h"

namespace hl {

class InGameTutorial;
class PointHand;
class SliderAnimation;

// The lessons' overlay on the HUD: it moves the hands the lessons ask for (the swipe of the moving
// hand, the target the pointing hand follows) and shows the lessons in the dump: section `tutorial`
// and, beside the HUD's, `ui.texts.onScreenInstruction` and `ui.visible` for the overlay, hands,
// panels and skip button.
class TutorialOverlay : public Component {
public:
    Ref<PointHand> pointHand;
    Ref<SliderAnimation> slider;

    void pointAt(GameObject* target);
    void setSlideSize(float width, float height);

    // The lessons of `tutorial` in the dump.
    static void registerDump(InGameTutorial& tutorial);
    static void writeTutorialSection(const InGameTutorial& tutorial, Json& section);
    static void writeTutorialUi(const InGameTutorial& tutorial, Json& ui);
};

} // namespace hl
