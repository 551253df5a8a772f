#pragma once
#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

namespace hl::ui {

// The root of a UI tree. Its rect fills the screen; content is authored at the reference
// resolution and scaled to the window.
class Canvas : public Component {
public:
    // Expand: the reference fits inside the window, so the canvas is at least the reference on both
    // sides and a layout made at the reference never runs out of room on a wider or taller window.
    enum class ScaleMode { MatchWidthOrHeight, ConstantPixelSize, Expand };

    // Bumped whenever a canvas is made (also as a copy) or freed; RectTransform's canvas cache
    // compares against it, and against Component::destructionEpoch() for one marked destroyed.
    static uint64_t presenceEpoch() { return presenceEpoch_; }

    glm::vec2 referenceResolution{1920, 1080};
    ScaleMode scaleMode = ScaleMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f; // 0 width, 1 height, blended on a log scale between
    int sortOrder = 0;               // higher draws later and is hit first

    // Window size in pixels; UiSystem passes the app's size every frame.
    void setScreenSize(int width, int height);
    glm::vec2 screenSize() const { return screenSize_; }
    float scaleFactor() const;
    // Size of the canvas in canvas units.
    glm::vec2 size() const { return screenSize_ / scaleFactor(); }

private:
    glm::vec2 screenSize_{1920, 1080};
    static inline uint64_t presenceEpoch_ = 0;
    struct PresenceMark {
        PresenceMark() { presenceEpoch_++; }
        PresenceMark(const PresenceMark&) { presenceEpoch_++; }
        PresenceMark& operator=(const PresenceMark&) { return *this; }
        ~PresenceMark() { presenceEpoch_++; }
    };
    PresenceMark presenceMark_;
};

// Creates a root object with a RectTransform and a Canvas.
Canvas& createCanvas(Scene& scene, const std::string& name = "Canvas");

} // namespace hl::ui
