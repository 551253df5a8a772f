/*
 * Remembers a text's authored alignment in awake() and picks that or its mirrored side on each
 * enable. The setting is read only then, so a change shows at the next enable.
 */
#include "ui/ChangeTextAnchorPosition.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "services/Settings.h"

namespace hl {

void ChangeTextAnchorPosition::awake() {
    MotionComponent::awake();
    textField.reset(getComponent<ui::Text>());
    if (textField) defaultTextAnchor = textField->alignment;
}

void ChangeTextAnchorPosition::onEnable() {
    if (Settings::leftHanded())
        setInvertTextAnchor();
    else
        setDefaultTextAnchor();
}

void ChangeTextAnchorPosition::setInvertTextAnchor() {
    // Compares the saved alignment, not the current one, so a repeated call does not flip the text
    // back.
    if (ui::Text* t = textField.get())
        t->alignment = defaultTextAnchor == ui::TextAnchor::MiddleLeft ? ui::TextAnchor::MiddleRight
                                                                       : ui::TextAnchor::MiddleLeft;
}

void ChangeTextAnchorPosition::setDefaultTextAnchor() {
    if (ui::Text* t = textField.get()) t->alignment = defaultTextAnchor;
}

void ChangeTextAnchorPosition::writeDriven(Json& entry) const {
    if (const ui::Text* t = textField.get()) entry["alignment"] = int(t->alignment);
}

} // namespace hl
