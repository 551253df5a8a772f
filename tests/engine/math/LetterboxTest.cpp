#include "engine/math/Letterbox.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// A landscape window is all frame; a portrait one shows a 16:9 frame across its width, centred.
TEST(Letterbox, onlyAWindowTallerThanWideGetsBars) {
    struct Case {
        glm::ivec2 window;
        glm::ivec4 frame;
    };
    for (auto c : {Case{{1280, 720}, {0, 0, 1280, 720}}, Case{{2340, 1080}, {0, 0, 2340, 1080}},
                   Case{{1000, 1000}, {0, 0, 1000, 1000}}, Case{{1080, 1920}, {0, 656, 1080, 608}},
                   Case{{720, 1600}, {0, 597, 720, 405}}, Case{{0, 0}, {0, 0, 1, 1}}, Case{{1, 500}, {0, 249, 1, 1}}}) {
        EXPECT_EQ(letterboxFrame(c.window), c.frame) << c.window.x << "x" << c.window.y;
    }
}

} // namespace
} // namespace hl
