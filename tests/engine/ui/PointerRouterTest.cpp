#include "UiFixture.h"

#include "engine/ui/RectMask.h"

namespace hl::ui::test {
namespace {

// Records the events one object receives.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Each event adds a word and a space, so one string comparison checks both which events came
    // and their order.
    std::string log;
    glm::vec2 dragged{0};
    void onPointerDown(PointerEvent&) override { log += "down "; }
    void onPointerUp(PointerEvent&) override { log += "up "; }
    void onPointerClick(PointerEvent&) override { log += "click "; }
    void onBeginDrag(PointerEvent&) override { log += "begin "; }
    // Drags are summed instead of logged, so the log does not depend on how many frames a drag
    // takes.
    void onDrag(PointerEvent& e) override { dragged += e.delta; }
    void onEndDrag(PointerEvent&) override { log += "end "; }
};

using PointerRouting = UiFixture;

TEST_F(PointerRouting, topmostTargetTakesTheClick) {
    int back = 0, front = 0;
    button("back", {500, 500}, {300, 300}, &back);
    button("front", {550, 550}, {100, 100}, &front); // later sibling: drawn on top
    // This point is inside both buttons: back spans 350 to 650 on each axis, front 500 to 600.
    clickAt({550, 550});
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);
    clickAt({400, 400}); // only the back one is there
    EXPECT_EQ(back, 1);
    EXPECT_EQ(front, 1);
}

TEST_F(PointerRouting, coveredOrInactiveButtonsDoNotFire) {
    int clicks = 0;
    Button& b = button("buttonOk", {500, 500}, {200, 100}, &clicks);
    // Created after the button, so it lies on top of it and covers the whole screen.
    Image& cover = image("dimmer", {960, 540}, {1920, 1080});
    cover.color = {0, 0, 0, 0}; // invisible, still blocks like any raycast target
    clickAt({500, 500});
    EXPECT_EQ(clicks, 0);

    cover.raycastTarget = false;
    clickAt({500, 500});
    EXPECT_EQ(clicks, 1);

    // Two attempts share the check below: first the button is inactive, then it is active but not
    // interactable. The count has to stay at 1 through both.
    b.gameObject().setActive(false);
    clickAt({500, 500});
    b.gameObject().setActive(true);
    b.interactable = false;
    clickAt({500, 500});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, clickNeedsPressAndReleaseOnTheSameTarget) {
    int a = 0, c = 0;
    button("a", {300, 300}, {100, 100}, &a);
    button("c", {700, 300}, {100, 100}, &c);
    mouse({300, 300}, 0);
    // mouse() moves the pointer before it feeds the button state, so the release happens over the
    // other button.
    mouse({700, 300}, 2);
    EXPECT_EQ(a + c, 0);
}

TEST_F(PointerRouting, labelOnAButtonPassesTheClickUp) {
    int clicks = 0;
    Button& b = button("buttonPlay", {960, 300}, {400, 150}, &clicks);
    // The label covers the middle of the button and is a raycast target, so it is what the pointer
    // hits. The Button on its parent must still get the click.
    RectTransform& label = box("label", {0, 0}, {380, 100}, &b.transform());
    label.gameObject().addComponent<Text>().raycastTarget = true;
    clickAt({960, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, dragFromAnotherHandlerCancelsTheClick) {
    // A button inside a draggable panel: dragging the panel must not press the button.
    RectTransform& panel = image("panel", {960, 540}, {800, 600}).getComponent<RectTransform>()[0];
    auto& rec = panel.gameObject().addComponent<Recorder>();
    int clicks = 0;
    RectTransform& b = box("item", {0, 0}, {200, 100}, &panel.transform());
    b.gameObject().addComponent<Image>();
    b.gameObject().addComponent<Button>().onClick = [&] { clicks++; };

    // Four moves of 40 pixels each, all in one direction.
    dragMouse({960, 540}, {960, 700}, 4);
    EXPECT_EQ(clicks, 0);
    // No down or up here: the press belongs to the button, and only the drag climbs to the panel.
    EXPECT_EQ(rec.log, "begin end ");
    // The full 160 pixels arrive, including the movement that started the drag.
    EXPECT_FLOAT_EQ(rec.dragged.y, 160);

    clickAt({960, 540}); // a small press without movement still clicks
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, eventsReachTheHandlerObjectInOrder) {
    auto& rec = image("pad", {300, 300}, {200, 200}).gameObject().addComponent<Recorder>();
    // The pad spans 200 to 400, so the pointer is still over it at 360 when released.
    dragMouse({300, 300}, {360, 300}, 3);
    // The drag stays on the pressed object, so the release over it still counts as its click.
    EXPECT_EQ(rec.log, "down begin up click end ");
    rec.log.clear();
    clickAt({300, 300});
    EXPECT_EQ(rec.log, "down up click ");
}

TEST_F(PointerRouting, higherSortOrderCanvasIsHitFirst) {
    int hud = 0, popup = 0;
    GameObject& holder = scene.createObject("UI"); // canvases may sit under plain objects
    Canvas& over = createCanvas(scene, "PopupCanvas");
    over.transform().setParent(&holder.transform());
    over.sortOrder = 10;
    RectTransform& p = createUiObject(scene, "popupOk", &over.transform());
    p.sizeDelta = {200, 200}; // centred on the screen
    p.gameObject().addComponent<Image>();
    p.gameObject().addComponent<Button>().onClick = [&] { popup++; };
    // Larger than the popup button and made after it, so only the sort order can put the popup in
    // front.
    button("hudButton", {960, 540}, {400, 400}, &hud); // on the default canvas, created first
    clickAt({960, 540});
    EXPECT_EQ(popup, 1);
    EXPECT_EQ(hud, 0);
    // The same point is inside both buttons, so lowering the popup's canvas below the HUD's hands
    // the click over.
    over.sortOrder = -1;
    clickAt({960, 540});
    EXPECT_EQ(hud, 1);
}

TEST_F(PointerRouting, pointerOverUiForMouseAndFingers) {
    image("hud", {100, 100}, {200, 200});
    mouse({50, 50}, 1);
    EXPECT_TRUE(ui.isPointerOverUI());
    mouse({1000, 800}, 1);
    EXPECT_FALSE(ui.isPointerOverUI());

    frame([] { Input::feedTouch(4, {150, 150}, TouchPhase::Began); });
    EXPECT_TRUE(ui.isPointerOverUI(4));
    // A finger id that was never fed counts as not over the UI.
    EXPECT_FALSE(ui.isPointerOverUI(5));
    frame([] { Input::feedTouch(4, {900, 900}, TouchPhase::Moved); });
    EXPECT_FALSE(ui.isPointerOverUI(4));
    frame([] { Input::feedTouch(4, {900, 900}, TouchPhase::Ended); });
    frame();
    EXPECT_FALSE(ui.isPointerOverUI(4));
}

TEST_F(PointerRouting, touchTapClicksAndMaskClipsHits) {
    int clicks = 0;
    Button& b = button("inside", {300, 300}, {100, 100}, &clicks);
    frame([] { Input::feedTouch(0, {300, 300}, TouchPhase::Began); });
    frame([] { Input::feedTouch(0, {300, 300}, TouchPhase::Ended); });
    EXPECT_EQ(clicks, 1);

    // Put the button in a masked viewport that shows only its left half.
    RectTransform& view = box("viewport", {275, 300}, {50, 400});
    view.gameObject().addComponent<RectMask>();
    // The button had anchors at the bottom-left of its parent, so anchors and position are set
    // anew for the viewport.
    b.transform().setParent(&view.transform());
    b.getComponent<RectTransform>()->anchorMin = b.getComponent<RectTransform>()->anchorMax = {0.5f, 0.5f};
    // The viewport's centre is at x 275, so 25 puts the button's centre back at 300. It spans 250
    // to 350, of which the viewport shows 250 to 300.
    b.getComponent<RectTransform>()->anchoredPosition = {25, 0};
    // Inside the button but outside the viewport, so the mask has to reject the hit.
    clickAt({320, 300}); // clipped away
    EXPECT_EQ(clicks, 1);
    clickAt({280, 300});
    EXPECT_EQ(clicks, 2);
}

} // namespace
} // namespace hl::ui::test

namespace hl::ui::test {
namespace {

// A disabled button with its own sprite shows it, and its own again once enabled; without one it
// keeps its sprite and only takes the tint.
TEST_F(PointerRouting, disabledButtonsShowTheirDisabledSprite) {
    int clicks = 0;
    Button& grey = button("grey", {500, 500}, {200, 100}, &clicks);
    auto* greyImage = grey.getComponent<Image>();
    greyImage->sprite = "buttonPrimary";
    grey.disabledSprite = "buttonDisabled";
    Button& plain = button("plain", {900, 500}, {200, 100}, &clicks);
    auto* plainImage = plain.getComponent<Image>();
    plainImage->sprite = "button";
    for (bool on : {false, true, false, true}) {
        grey.interactable = plain.interactable = on;
        grey.applyTint(); // as drawing does
        plain.applyTint();
        EXPECT_EQ(greyImage->sprite, on ? "buttonPrimary" : "buttonDisabled") << on;
        EXPECT_EQ(plainImage->sprite, "button") << on;
        EXPECT_EQ(plainImage->tint, on ? plain.normalColor : plain.disabledColor) << on;
    }
}

} // namespace
} // namespace hl::ui::test
