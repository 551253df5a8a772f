/*
 * Checks how a canvas turns the window size into a scale and how rects resolve against it. The
 * canvas tests set a screen size and read the scale factor or canvas size straight back. The rect
 * tests place objects through anchors, pivot, position and size, run the layout, and only then
 * compare screen rects or map points. Expected numbers rest on a 1920x1080 reference, where one
 * canvas unit is one pixel.
 */
#include "UiFixture.h"

namespace hl::ui::test {
namespace {

using RectLayout = UiFixture;

TEST_F(RectLayout, canvasScalesByTheBlendOfWidthAndHeight) {
    struct Case {
        int w, h;
        float scale;
    };
    // 2400x1080 is 1.25 times the reference width and 1 times its height; the expected scale is
    // the geometric mean, sqrt(1.25 * 1), about 1.118, not the plain average 1.125.
    for (auto c : {Case{1920, 1080, 1}, Case{1280, 720, 2.0f / 3}, Case{3840, 2160, 2},
                   Case{2400, 1080, std::sqrt(1.25f)}}) {
        canvas->setScreenSize(c.w, c.h);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << c.w << "x" << c.h;
    }
    // At 1 only the height counts, so the extra width of 2400x1080 leaves the scale at 1080/1080.
    canvas->matchWidthOrHeight = 1;
    canvas->setScreenSize(2400, 1080);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
}

// Expand fits the reference inside the window: the canvas never gets narrower or shorter than it.
TEST_F(RectLayout, anExpandingCanvasIsAtLeastTheReferenceOnBothSides) {
    canvas->scaleMode = Canvas::ScaleMode::Expand;
    struct Case {
        int w, h;
        glm::vec2 size;
    };
    // The smaller of the two ratios is the scale. 1440x1080 gives min(0.75, 1), so the canvas is
    // 1440/0.75 by 1080/0.75, or 1920x1440.
    for (auto c : {Case{1920, 1080, {1920, 1080}}, Case{1280, 720, {1920, 1080}}, Case{2340, 1080, {2340, 1080}},
                   Case{1440, 1080, {1920, 1440}}, Case{1080, 1920, {1920, 3413.33f}}}) {
        canvas->setScreenSize(c.w, c.h);
        EXPECT_NEAR(canvas->size().x, c.size.x, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas->size().y, c.size.y, 0.01f) << c.w << "x" << c.h;
    }
}

TEST_F(RectLayout, anchorsAndPivotGiveTheScreenRectAfterAResize) {
    // A 300x120 button 48 units in from the top-right corner, and a bar stretched along the bottom.
    RectTransform& corner = createUiObject(scene, "corner", &root());
    corner.anchorMin = corner.anchorMax = {1, 1};
    corner.pivot = {1, 1};
    corner.anchoredPosition = {-48, -48};
    corner.sizeDelta = {300, 120};
    RectTransform& bar = createUiObject(scene, "bar", &root());
    bar.anchorMin = {0, 0};
    bar.anchorMax = {1, 0};
    bar.pivot = {0.5f, 0};
    // With anchors at both ends of the width, sizeDelta.x is added to the parent's width: 1920 -
    // 96 = 1824, which leaves 48 units on each side.
    bar.sizeDelta = {-96, 60};
    bar.anchoredPosition = {0, 48};

    struct Case {
        int w, h;
        Rect corner, bar;
    };
    // 1280/1920 and 720/1080 agree, so every margin and size shrinks by the same two thirds.
    const float s = 2.0f / 3;
    const Case cases[] = {
        {1920, 1080, {{1920 - 348, 1080 - 168}, {300, 120}}, {{48, 48}, {1824, 60}}},
        {1280,
         720,
         {{1280 - 348 * s, 720 - 168 * s}, {300 * s, 120 * s}},
         {{48 * s, 48 * s}, {1280 - 96 * s, 60 * s}}},
    };
    for (auto& c : cases) {
        ui.setScreenSize(c.w, c.h);
        ui.layout(scene);
        for (auto [rt, want] : {std::pair{&corner, c.corner}, std::pair{&bar, c.bar}}) {
            Rect r = rt->screenRect();
            EXPECT_NEAR(r.min.x, want.min.x, 0.01f) << rt->name() << " " << c.w;
            EXPECT_NEAR(r.min.y, want.min.y, 0.01f) << rt->name() << " " << c.w;
            EXPECT_NEAR(r.size.x, want.size.x, 0.01f) << rt->name() << " " << c.w;
            EXPECT_NEAR(r.size.y, want.size.y, 0.01f) << rt->name() << " " << c.w;
        }
        // The transform carries the screen position too, for game code that reads it.
        glm::vec2 centre = corner.screenCenter();
        glm::vec3 worldPivot = corner.transform().position();
        // The pivot is {1, 1}, so the transform sits on the rect's upper right corner, not its
        // centre.
        glm::vec2 pivotScreen = c.corner.max();
        EXPECT_NEAR(worldPivot.x, pivotScreen.x, 0.01f);
        EXPECT_NEAR(worldPivot.y, pivotScreen.y, 0.01f);
        EXPECT_TRUE(rectangleContainsScreenPoint(corner, centre));
    }
}

TEST_F(RectLayout, screenPointToLocalPointIsRelativeToThePivot) {
    RectTransform& rt = box("pad", {400, 300}, {200, 100});
    // With the pivot at the lower left, the rect spans x 400 to 600 and y 300 to 400, so the point
    // (450, 330) is (50, 30) from the pivot.
    rt.pivot = {0, 0};
    ui.layout(scene);
    glm::vec2 local;
    ASSERT_TRUE(screenPointToLocalPointInRectangle(rt, {450, 330}, local));
    EXPECT_NEAR(local.x, 50, 1e-4f);
    EXPECT_NEAR(local.y, 30, 1e-4f);
    EXPECT_FALSE(rectangleContainsScreenPoint(rt, {399, 330}));
    // A zero scale flattens the rect to a point, and no inverse exists to map the screen back.
    rt.transform().setLocalScale({0, 0, 1});
    EXPECT_FALSE(screenPointToLocalPointInRectangle(rt, {450, 330}, local)); // degenerate, no answer
}

} // namespace
} // namespace hl::ui::test
