/*
 * Operates each widget with simulated pointer input and checks its value, its callbacks and the
 * rectangles it moves. SliderTest and ScrollTest build their widget in SetUp, after the base
 * fixture has made the canvas; toggle, dropdown and layout groups are put together inside their
 * tests. Input goes through full frames, so routing, layout and time-based motion all take part.
 * Most expected numbers follow from the widget's position on the 1920x1080 screen, where one
 * canvas unit is one pixel.
 */
#include "UiFixture.h"

#include "engine/ui/Dropdown.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace hl::ui::test {
namespace {

// A slider 600 wide centred at (960, 540): background, fill area with fill, handle area with handle.
class SliderTest : public UiFixture {
protected:
    Slider* slider = nullptr;
    // Every value reported by the callback, in order, so a test can count notifications.
    std::vector<float> changes;
    void SetUp() override {
        UiFixture::SetUp();
        Image& bg = image("slider", {960, 540}, {600, 40});
        slider = &bg.gameObject().addComponent<Slider>();
        RectTransform& fillArea = createUiObject(scene, "Fill Area", &bg.transform());
        fillArea.stretchToParent();
        RectTransform& fill = createUiObject(scene, "Fill", &fillArea.transform());
        // No size of its own: the fill is exactly as large as the span between its anchors, which
        // the slider moves.
        fill.sizeDelta = {0, 0};
        fill.gameObject().addComponent<Image>();
        RectTransform& handleArea = createUiObject(scene, "Handle Area", &bg.transform());
        handleArea.stretchToParent();
        RectTransform& handle = createUiObject(scene, "Handle", &handleArea.transform());
        handle.anchorMin = {0, 0};
        handle.anchorMax = {0, 1};
        // 40 wide around its anchor, and 20 taller than the handle area because its y anchors span
        // the full height.
        handle.sizeDelta = {40, 20};
        handle.gameObject().addComponent<Image>();
        slider->fillRect = &fill;
        slider->handleRect = &handle;
        slider->onValueChanged = [this](float v) { changes.push_back(v); };
        // The false keeps the callback quiet, so changes is still empty when a test begins.
        slider->setValue(0, false);
    }
};

TEST_F(SliderTest, pressJumpsAndDragFollows) {
    // The slider starts at x = 660, so 150 further is 150 / 600 = 0.25.
    mouse({960 - 300 + 150, 540}, 0); // a quarter along
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    mouse({960 + 150, 540}, 1); // three quarters, no drag threshold for sliders
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    mouse({2000, 540}, 1); // past the end clamps
    EXPECT_FLOAT_EQ(slider->value(), 1);
    mouse({2000, 540}, 2);
    // One change for the press and one for each move. The release adds none.
    EXPECT_EQ(changes.size(), 3u);
    // The fill reaches the value and the handle sits on it.
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1);
    EXPECT_FLOAT_EQ(slider->handleRect->anchorMin.x, 1);
}

TEST_F(SliderTest, grabbingTheHandleDoesNotJump) {
    slider->setValue(0.5f);
    // Lets the layout place the handle at its new value before the press tests whether it was hit.
    frame();
    mouse({960 + 15, 540}, 0); // on the handle, right of its centre
    EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);
    // 60 pixels from the grab point add 60 / 600 = 0.1. The offset of 15 within the handle is
    // kept; without that the value would be 0.625.
    mouse({960 + 75, 540}, 1);
    EXPECT_NEAR(slider->value(), 0.6f, 1e-4f);
    mouse({960 + 75, 540}, 2);
}

TEST_F(SliderTest, wholeNumbersAndRange) {
    slider->minValue = 1;
    slider->maxValue = 5;
    slider->wholeNumbers = true;
    mouse({960 - 300 + 260, 540}, 0); // 0.433 of the way: 2.73 rounds to 3
    EXPECT_FLOAT_EQ(slider->value(), 3);
    mouse({960 - 300 + 260, 540}, 2);
    slider->interactable = false;
    // An active slider would go to 5 here, since 1 + 4 * 590 / 600 = 4.93 rounds up.
    mouse({960 + 290, 540}, 0);
    mouse({960 + 290, 540}, 2);
    EXPECT_FLOAT_EQ(slider->value(), 3);
}

// A 400x400 viewport over a 400x1200 column of content, top edges aligned.
class ScrollTest : public UiFixture {
protected:
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        Image& view = image("scroll", {960, 540}, {400, 400});
        view.gameObject().addComponent<RectMask>();
        scroll = &view.gameObject().addComponent<ScrollRect>();
        scroll->horizontal = false;
        content = &createUiObject(scene, "Content", &view.transform());
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        // Anchored and pivoted at the top, so position 0 shows the start of the content and a
        // larger y scrolls further down the column.
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 1200};
        scroll->content = content;
    }
    // Scroll distance: 0 at the start, 1200 - 400 = 800 at the end, negative when pulled past the
    // top.
    float top() const { return content->anchoredPosition.y; }
};

TEST_F(ScrollTest, dragMovesContentAndInertiaCarriesOnThenStops) {
    dragMouse({960, 400}, {960, 600}, 10); // 200 up over 10 frames
    float afterDrag = top();
    EXPECT_GT(afterDrag, 150);
    EXPECT_LE(afterDrag, 200.5f);
    EXPECT_GT(scroll->velocity().y, 100); // still moving up when released

    // The huge first step lets any speed pass on the first round; after that each step is held
    // against the one before.
    float prev = top(), prevStep = 1e9f;
    for (int i = 0; i < 30; i++) {
        frame();
        float step = top() - prev;
        // The content may slow down but must not run backwards.
        EXPECT_GE(step, 0);
        EXPECT_LE(step, prevStep + 1e-3f); // slowing down
        prevStep = step;
        prev = top();
    }
    EXPECT_GT(top(), afterDrag + 5);
    // Ten seconds at 60 fps. The speed must have come to zero by then, not just close to it.
    for (int i = 0; i < 600; i++)
        frame();
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
    EXPECT_LE(top(), 800.01f); // never past the end (1200 - 400)
}

TEST_F(ScrollTest, elasticPullPastTheEdgeSpringsBack) {
    // Without inertia the return movement can only come from the spring.
    scroll->inertia = false;
    dragMouse({960, 600}, {960, 400}, 5); // pull down at the top edge: resists
    EXPECT_LT(top(), 0);
    EXPECT_GT(top(), -200); // rubber band gives less than the pointer moved
    // Two seconds for the spring to settle.
    for (int i = 0; i < 120; i++)
        frame();
    EXPECT_NEAR(top(), 0, 0.5f);
}

TEST_F(ScrollTest, clampedStopsAtTheEdge) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // 400 down while already at the top: clamped movement gives no rubber band, so the content
    // stays put.
    dragMouse({960, 700}, {960, 300}, 5);
    EXPECT_NEAR(top(), 0, 0.01f);
    // The viewport spans y 340 to 740, so each drag nearly uses its full height. Together they ask
    // for 1170, more than the 800 available.
    for (int i = 0; i < 3; i++)
        dragMouse({960, 345}, {960, 735}, 5); // 3 x 390 up: stops at 800
    for (int i = 0; i < 120; i++)
        frame();
    EXPECT_NEAR(top(), 800, 0.01f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-3f); // at the bottom
}

TEST_F(ScrollTest, buttonInsideClicksUnlessTheViewIsDragged) {
    int clicks = 0;
    RectTransform& item = createUiObject(scene, "item", &content->transform());
    // Anchored to the top of the content at y = 740, so -100 puts the item's centre at 640, where
    // the click goes.
    item.anchorMin = item.anchorMax = {0.5f, 1};
    item.anchoredPosition = {0, -100};
    item.sizeDelta = {300, 100};
    item.gameObject().addComponent<Image>();
    item.gameObject().addComponent<Button>().onClick = [&] { clicks++; };
    clickAt({960, 640});
    EXPECT_EQ(clicks, 1);
    // Press and release are both near the item, but the view took over the drag, so the count must
    // not change.
    dragMouse({960, 640}, {960, 700}, 3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, toggleFlipsAndShowsItsCheck) {
    Image& bg = image("toggleSound", {300, 300}, {80, 80});
    auto& t = bg.gameObject().addComponent<Toggle>();
    RectTransform& check = box("check", {0, 0}, {60, 60}, &bg.transform());
    t.checkGraphic = &check.gameObject().addComponent<Image>();
    std::vector<bool> seen;
    t.onValueChanged = [&](bool on) { seen.push_back(on); };
    clickAt({300, 300});
    EXPECT_TRUE(t.isOn());
    EXPECT_TRUE(t.checkGraphic->enabled());
    clickAt({300, 300});
    EXPECT_FALSE(t.checkGraphic->enabled());
    // Switches the toggle on without a callback, which is why seen still has only the two clicks.
    t.setIsOn(true, false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(UiFixture, dropdownOpensAListAndPicks) {
    Image& bg = image("quality", {960, 700}, {400, 80});
    auto& d = bg.gameObject().addComponent<Dropdown>();
    RectTransform& cap = box("caption", {0, 0}, {380, 70}, &bg.transform());
    d.captionText = &cap.gameObject().addComponent<Text>();
    d.options = {"Low", "Medium", "High"};
    // Not a valid index, so it shows whether the callback ran.
    int picked = -1;
    d.onValueChanged = [&](int v) { picked = v; };
    // The caption is filled in during a frame, so one has to pass before it is read.
    frame();
    EXPECT_EQ(d.captionText->text, "Low");

    clickAt({960, 700});
    ASSERT_TRUE(d.isExpanded());
    // Items are numbered from 0, so this is the third option, High.
    GameObject* item = scene.find("Dropdown List/Item 2");
    ASSERT_NE(item, nullptr);
    // The list opens below the caption: the third row is 2.5 rows down.
    glm::vec2 c = item->getComponent<RectTransform>()->screenCenter();
    // The caption's lower edge is at 700 - 40 = 660 and rows are 80 high, so the third row's
    // centre is at 660 - 200 = 460.
    EXPECT_NEAR(c.y, 700 - 40 - 80 * 2.5f, 1.0f);
    clickAt(c);
    EXPECT_EQ(picked, 2);
    EXPECT_FALSE(d.isExpanded());
    // The new caption and the removal of the list are checked only after another frame.
    frame();
    EXPECT_EQ(d.captionText->text, "High");
    EXPECT_EQ(scene.find("Dropdown List"), nullptr);

    clickAt({960, 700});
    clickAt({100, 100}); // outside: closes without a change
    EXPECT_FALSE(d.isExpanded());
    EXPECT_EQ(d.value(), 2);
}

TEST_F(UiFixture, layoutsPlaceChildrenInRowsAndColumns) {
    RectTransform& column = box("column", {960, 540}, {400, 100});
    auto& v = column.gameObject().addComponent<VerticalLayout>();
    v.spacing = 10;
    // 20 on the left and right, 30 at the top and bottom, as the sums below show.
    v.padding = {20, 20, 30, 30};
    // Overrides the 100 given to each row: 400 - 20 - 20 = 360.
    v.controlChildWidth = true;
    // The column's own height of 100 is replaced by what its rows need, 260 here.
    v.fitContent = true;
    v.childAlignment = TextAnchor::UpperCenter;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; i++)
        rows.push_back(
            &box("row" + std::to_string(i), {0, 0}, {100, 50 + 10.0f * float(i)}, &column.transform()));
    ui.layout(scene);
    EXPECT_NEAR(column.rect().size.y, 30 + 50 + 10 + 60 + 10 + 70 + 30, 0.01f);
    Rect c = column.screenRect();
    // Rows are placed from the top down. y is the expected top edge of the next row, starting
    // below the padding.
    float y = c.max().y - 30;
    for (auto* r : rows) {
        Rect s = r->screenRect();
        EXPECT_NEAR(s.max().y, y, 0.01f) << r->name();
        EXPECT_NEAR(s.min.x, c.min.x + 20, 0.01f) << r->name();
        EXPECT_NEAR(s.size.x, 360, 0.01f) << r->name();
        // The next row starts one spacing below this one's lower edge.
        y = s.min.y - 10;
    }

    RectTransform& row = box("row", {960, 200}, {1000, 120});
    auto& h = row.gameObject().addComponent<HorizontalLayout>();
    h.spacing = 20;
    h.childAlignment = TextAnchor::MiddleCenter;
    RectTransform& a = box("a", {0, 0}, {100, 100}, &row.transform());
    RectTransform& b = box("b", {0, 0}, {200, 60}, &row.transform());
    ui.layout(scene);
    // 320 wide block centred in 1000: starts 340 in; b centred vertically.
    EXPECT_NEAR(a.screenRect().min.x, 460 + 340, 0.01f);
    // b follows after a's width of 100 and the spacing of 20, at x = 920.
    EXPECT_NEAR(b.screenRect().min.x, 460 + 340 + 120, 0.01f);
    EXPECT_NEAR(b.screenCenter().y, 200, 0.01f);
}

} // namespace
} // namespace hl::ui::test
