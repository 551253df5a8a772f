#pragma once
#include <glm/glm.hpp>

#include <algorithm>

namespace hl {

// The game is laid out for landscape: a window taller than it is wide shows the landscape frame
// at the window's full width, centred, with black bars above and below, instead of a squeezed
// layout. Returns the frame inside a window of `window` pixels as x, y (from the bottom-left, as GL
// counts), width and height; a landscape window is all frame.
inline glm::ivec4 letterboxFrame(glm::ivec2 window) {
    window = glm::max(window, glm::ivec2(1));
    if (window.y <= window.x) return {0, 0, window.x, window.y};
    const int height = std::clamp((window.x * 9 + 8) / 16, 1, window.y);
    return {0, (window.y - height) / 2, window.x, height};
}

} // namespace hl
