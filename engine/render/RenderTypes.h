#pragma once
#include <glm/glm.hpp>
#include <string>

namespace hl {

// How the renderer starts: no GL at all, GL without a display, or a window.
struct RenderConfig {
    enum class Mode { Headless, Offscreen, Windowed };
    Mode mode = Mode::Windowed;
    int width = 1280;
    int height = 720;
    std::string title = "Hoverlane";
    bool vsync = true;
    std::string videoDriver; // SDL video driver; empty: "offscreen" for Offscreen, SDL's choice otherwise
};

// What the last frame cost.
struct FrameStats {
    int drawCalls = 0;
    long triangles = 0;
    int width = 0;
    int height = 0;
};

// The look of the world: ambient light, fog, sky and glow. Colours are the night highway's.
struct RenderSettings {
    glm::vec3 ambientColor{0.20f, 0.16f, 0.30f};
    glm::vec3 fogColor{0.227f, 0.071f, 0.345f}; // the horizon violet #3A1258
    float fogStart = 40;                        // world units from the camera
    float fogEnd = 260;
    bool fog = true;
    glm::vec3 skyTop{0.043f, 0.024f, 0.188f};     // #0B0630
    glm::vec3 skyHorizon{0.227f, 0.071f, 0.345f}; // #3A1258
    glm::vec3 skyBand{0.55f, 0.10f, 0.42f};       // faint magenta where the road meets the sky
    float bloomThreshold = 0.85f;                 // brightness above which a pixel glows
    float bloomStrength = 0.8f;
    bool bloom = true;
};

} // namespace hl
