/*
 * Works out how many window pixels one canvas unit covers, and builds the root object of a UI
 * tree. setScreenSize() stores the size that scaleFactor() measures against the reference
 * resolution.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace hl::ui {

void Canvas::setScreenSize(int width, int height) {
    // At least 1 on each side, so a zero-sized window never reaches log2() or makes the scale 0,
    // which size() divides by.
    screenSize_ = {float(std::max(width, 1)), float(std::max(height, 1))};
}

float Canvas::scaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return 1.0f;
    if (scaleMode == ScaleMode::Expand)
        return std::min(screenSize_.x / std::max(referenceResolution.x, 1.0f),
                        screenSize_.y / std::max(referenceResolution.y, 1.0f));
    // Blend on a log scale so that doubling one side and halving the other cancel out.
    float logW = std::log2(screenSize_.x / std::max(referenceResolution.x, 1.0f));
    float logH = std::log2(screenSize_.y / std::max(referenceResolution.y, 1.0f));
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // For 3840x1080 against 1920x1080 at 0.5: logW is 1, logH is 0, so the scale is 2^0.5, about
    // 1.41.
    return std::exp2(logW + (logH - logW) * m);
}

Canvas& createCanvas(Scene& scene, const std::string& name) {
    GameObject& go = scene.createObject(name);
    auto& rt = go.addComponent<RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 0.5f};
    return go.addComponent<Canvas>();
}

} // namespace hl::ui
