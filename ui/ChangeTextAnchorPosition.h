#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/UiTypes.h"
#include "ui/MotionComponent.h"

namespace hl {

namespace ui {
class Text;
} // namespace ui

// Aligns a text to the side a left-handed player's mirrored HUD puts it on: a text that hugs the
// left of its rect hugs the right, any other the left; in the usual layout the authored alignment
// comes back. Applied each time the text is shown.
class ChangeTextAnchorPosition : public MotionComponent {
public:
    // Taken at creation.
    Ref<ui::Text> textField;
    ui::TextAnchor defaultTextAnchor = ui::TextAnchor::UpperLeft;

    void awake() override;
    void onEnable() override;
    void setInvertTextAnchor();
    void setDefaultTextAnchor();

    const char* kind() const override { return "ChangeTextAnchorPosition"; }
    void writeDriven(Json& entry) const override;
};

} // namespace hl
