// The in-run lessons: their overlay over the HUD (dimming, instruction, hands, the control panels
// and the skip button), the tutorial object with the HUD elements its steps lift, and its links to
// the bike, the gun stick, the HUD and the screens.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/GameAssembly.h"
#include "game/MenuWidgets.h"
#include "game/RideTuning.h"
#include "game/TutorialTuning.h"
#include "ride/BikeAbilities.h"
#include "ride/Player.h"
#include "run/RunOwner.h"
#include "ride/VirtualJoystick.h"
#include "ui/Blink.h"
#include "ui/HudAbilityButtons.h"
#include "ui/PointHand.h"
#include "ui/RunHud.h"
#include "ui/SliderAnimation.h"
#include "ui/TutorialOverlay.h"
#include "ui/UIManager.h"
#include "world/Enemy.h"
#include "world/InGameTutorial.h"

namespace hl {

using namespace menu;

namespace {

constexpr float kHandSize = 150;
constexpr float kPointingHandSize = 116; // beside a bar's small icon
// The hand's fingertip in its sprite: where a hand is placed.
constexpr glm::vec2 kFingertip{0.41f, 0.965f};

ui::Image& hand_image(Scene& scene, const std::string& name, Transform& parent, float size = kHandSize) {
    ui::Image& hand = image(scene, name, parent, {{0.5f, 0.5f}, {0, 0}, {size, size}}, "hand", look::white);
    hand.raycastTarget = false;
    hand.rectTransform()->pivot = kFingertip;
    hand.rectTransform()->anchoredPosition = {0, 0};
    return hand;
}

// Steering by tilt: a phone between two arrows.
GameObject& build_tilt_panel(Scene& scene, Transform& screen) {
    ui::RectTransform& panel = rect(scene, "tilt", screen, {{0.5f, 0.5f}, {0, -190}, {700, 260}});
    ui::Image& phone = image(scene, "Phone", panel.transform(), {{0.5f, 0.5f}, {0, 0}, {130, 230}}, "buttonEdge",
                             look::cyan, true);
    phone.transform().setLocalEulerAngles({0, 0, 14});
    image(scene, "Left", panel.transform(), {{0.5f, 0.5f}, {-240, 0}, {140, 140}}, "arrowLeft", look::cyan);
    image(scene, "Right", panel.transform(), {{0.5f, 0.5f}, {240, 0}, {140, 140}}, "arrowRight", look::cyan);
    // The panel is only a picture, so its images must not take touches away from the controls
    // beneath.
    for (Transform* c : panel.transform().children())
        if (auto* i = c->gameObject().getComponent<ui::Image>()) i->raycastTarget = false;
    return panel.gameObject();
}

// Steering by touch: each half of the screen outlined with a hand tapping it.
GameObject& build_touch_panel(Scene& scene, Transform& screen) {
    ui::RectTransform& panel = fullScreen(scene, "touch", screen);
    for (int side = 0; side < 2; ++side) {
        // Each half is 820 wide, so the left one spans -880 to -60 and the right one 60 to 880,
        // which leaves a gap of 120 in the middle.
        const float x = side == 0 ? -470.0f : 470.0f;
        ui::Image& half = image(scene, side == 0 ? "LeftHalf" : "RightHalf", panel.transform(),
                                {{0.5f, 0.5f}, {x, -180}, {820, 320}}, "buttonEdge",
                                {look::cyan.r, look::cyan.g, look::cyan.b, 0.55f}, true);
        ui::Image& arrow = image(scene, "Arrow", half.transform(), {{0.5f, 0.5f}, {side == 0 ? -90.0f : 90.0f, -30},
                                 {150, 150}}, side == 0 ? "arrowLeft" : "arrowRight", look::cyan);
        // Mirrored by side: the arrow sits 90 toward the outer edge and the hand 90 toward the
        // middle, so the two don't share a center.
        ui::Image& tap = hand_image(scene, "Hand", half.transform());
        tap.rectTransform()->anchoredPosition = {side == 0 ? 90.0f : -90.0f, -10};
        ui::Text& label = text(scene, "Label", half.transform(), {{0.5f, 0.5f}, {0, 105}, {600, 70}},
                               side == 0 ? "LEFT" : "RIGHT", 56, true, look::white);
        // The hand is not in this list because hand_image has already cleared its flag.
        half.raycastTarget = arrow.raycastTarget = label.raycastTarget = false;
    }
    return panel.gameObject();
}

// Carries the built pieces from build_overlay to buildTutorial, which puts them into the
// tutorial's references. The pointers are plain and own nothing.
struct Overlay {
    ui::RectTransform* screen = nullptr;
    ui::Image* backdrop = nullptr;
    ui::Text* instruction = nullptr;
    GameObject *tilt = nullptr, *touch = nullptr, *skip = nullptr;
    GameObject *blinking = nullptr, *moving = nullptr, *pointing = nullptr;
};

// Builds the whole overlay under the HUD and hands it back switched off. The panels, the skip
// button and the hands are also inactive one by one, so activating the screen alone shows just the
// backdrop and the instruction.
Overlay build_overlay(Scene& scene, Transform& hud, const TutorialTuning& tuning) {
    Overlay o;
    o.screen = &fullScreen(scene, "tutorialScreen", hud);
    o.screen->pivot = {0.5f, 0.5f};
    Transform& s = o.screen->transform();
    auto& overlay = s.gameObject().addComponent<TutorialOverlay>();

    // Starts with alpha 0, so the HUD is not dimmed until something raises it.
    o.backdrop = &image(scene, "TutorialBackdrop", s, {}, "", {0, 0, 0, 0});
    o.backdrop->rectTransform()->stretchToParent();

    // The instruction on glass across the middle, in the band the HUD leaves free.
    ui::Image& panel = glassPanel(scene, "TutorialInstruction", s, {{0.5f, 0.5f}, {0, 70}, {1480, 130}}, look::magenta);
    panel.raycastTarget = false;
    o.instruction = &text(scene, "onScreenInstruction", panel.transform(), {{0.5f, 0.5f}, {0, 0}, {1420, 110}}, "",
                          46, true, look::white);
    o.instruction->raycastTarget = false;
    // Room for 96 characters up front, so that setting a lesson's text up to that length needn't
    // allocate.
    o.instruction->text.reserve(96);

    o.tilt = &build_tilt_panel(scene, s);
    o.touch = &build_touch_panel(scene, s);
    o.tilt->setActive(false);
    o.touch->setActive(false);

    ButtonLook skipLook{"button", look::glass, "", "SKIP", 40, look::white, true};
    // At the bottom between the thumbs' controls.
    ui::Button& skip = button(scene, "buttonSkipTutorial", s, {{0.5f, 0}, {0, 64}, {280, 120}}, skipLook, [] {
        // The tutorial is looked up at the press because it doesn't exist yet: buildTutorial
        // creates it after this overlay. With no instance the press does nothing.
        if (InGameTutorial* t = InGameTutorial::Instance()) t->passTutorial();
    });
    o.skip = &skip.gameObject();
    o.skip->setActive(false);

    // The hands: one blinks on a button, one swipes over the gun stick, one points.
    ui::Image& blinking = hand_image(scene, "blinkingHand", s);
    auto& blink = blinking.gameObject().addComponent<Blink>();
    blink.durationPerBlink = 0.45f;
    o.blinking = &blinking.gameObject();

    ui::Image& moving = hand_image(scene, "movingHand", s);
    auto& slide = moving.gameObject().addComponent<SliderAnimation>();
    slide.oneDirectionMoveTime = 0.8f;
    // The slider moves the image of the very object it sits on.
    slide.images.emplace_back(&moving);
    o.moving = &moving.gameObject();

    // The pointing hand points right from its own place; its sprite turns it there.
    ui::RectTransform& pointing = rect(scene, "pointingHand", s, {{0.5f, 0.5f}, {0, 0}, {kHandSize, kHandSize}});
    ui::RectTransform& sprite = rect(scene, "Sprite", pointing.transform(), {{0.5f, 0.5f}, {0, 0}, {kHandSize, kHandSize}});
    ui::Image& finger = hand_image(scene, "Hand", sprite.transform(), kPointingHandSize);
    // The turn goes around the pivot, so the fingertip stays at the sprite's center while the hand
    // swings from pointing up to pointing right.
    finger.transform().setLocalEulerAngles({0, 0, -90});
    auto& point = pointing.gameObject().addComponent<PointHand>();
    point.collectibleRange = tuning.collectibleRange;
    point.rectCamera.reset(o.screen);
    point.spriteRect.reset(&sprite);
    o.pointing = &pointing.gameObject();
    // Switched off only after their components are set up; each hand is activated on its own
    // later.
    for (GameObject* h : {o.blinking, o.moving, o.pointing}) h->setActive(false);

    overlay.pointHand.reset(&point);
    overlay.slider.reset(&slide);
    s.gameObject().setActive(false);
    return o;
}

// The first object named `name` under `root`, depth first.
Transform* find_deep(Transform& root, std::string_view name) {
    // Each child is tested before its own children, and root itself is not tested. With duplicate
    // names the earlier branch wins, even if its match lies deeper. Null means no match.
    for (Transform* c : root.children()) {
        if (c->gameObject().name() == name) return c;
        if (Transform* t = find_deep(*c, name)) return t;
    }
    return nullptr;
}

// A missing element costs a warning, not the tutorial: the caller's reference stays empty and
// building goes on.
GameObject* find_in(Transform& root, const char* name) {
    Transform* t = find_deep(root, name);
    if (!t) Log::warning("tutorial: no HUD element %s to lift", name);
    return t ? &t->gameObject() : nullptr;
}

// A bar's icon becomes a child of its bar where it stands, so a step lifts both.
ui::Image* icon_into_bar(Transform& hud, const char* barName) {
    // Relies on the HUD naming the icon after its bar, as in "fuelBar" and "fuelBarIcon". If
    // either is missing or has no rect, nothing is moved and null comes back without a warning.
    Transform* bar = find_deep(hud, barName);
    Transform* icon = find_deep(hud, std::string(barName) + "Icon");
    auto* barRect = bar ? bar->gameObject().getComponent<ui::RectTransform>() : nullptr;
    auto* iconRect = icon ? icon->gameObject().getComponent<ui::RectTransform>() : nullptr;
    if (!barRect || !iconRect) return nullptr;
    // Both hang from the same panel corner: the icon's offset from the bar is a plain difference.
    const glm::vec2 offset = iconRect->anchoredPosition - barRect->anchoredPosition;
    // The offset above has to be taken before this move, while both positions still refer to the
    // same parent.
    icon->setParent(bar, false);
    // Anchoring the icon at the bar's pivot makes the plain difference valid in the new parent.
    // With the bar at (40, -30) and the icon at (10, -30) the offset is (-30, 0), so the icon
    // stays 30 left of the bar's pivot.
    iconRect->anchorMin = iconRect->anchorMax = barRect->pivot;
    iconRect->anchoredPosition = offset;
    return icon->gameObject().getComponent<ui::Image>();
}

// Gives the tutorial its view of the game as a set of functions. They hold Refs and test them at
// each call, so an object that is gone yields false, 0 or no action. Two of them, runMayMove and
// resetJoystick, hold the scene by reference, so it must outlive the link.
void wire_tutorial(Scene& scene, InGameTutorial& t, TutorialOverlay& overlay) {
    Player* player = scene.findObjectOfType<Player>(true);
    Ref<Player> bike(player);
    TutorialLink& l = t.link;
    l.onGameplayScreen = [screens = Ref<UIManager>(scene.findObjectOfType<UIManager>(true))] {
        UIManager* ui = screens.get();
        return ui && ui->currentScreen() == GameScreen::Gameplay;
    };
    l.runMayMove = [&scene, run = Ref<RunOwner>()]() mutable {
        return runRunning(RunOwner::find(run, scene));
    };
    l.bikePresent = [bike] { return bool(bike); };
    // 0 is also a real position, so bikePresent is what tells a missing bike from one at z 0.
    l.bikeZ = [bike] { return bike ? bike->transform().position().z : 0.0f; };
    l.isBoosting = [bike] { return bike && bike->isBoosting; };
    l.isBraking = [bike] { return bike && bike->isBraking; };
    l.releaseBoostAndBrake = [bike] {
        if (!bike) return;
        // Boost is released only when it is on, but the brake release is sent either way, so
        // OnBrakeUp has to cope with a bike that isn't braking.
        if (bike->isBoosting) bike->OnBoostUp();
        bike->OnBrakeUp();
    };
    l.isEnemyUpAhead = [bike] {
        const BikeAbilities* a = bike ? bike->abilities() : nullptr;
        return a && a->isEnemyUpAhead();
    };
    l.enemyZ = [bike] {
        const Enemy* e = bike ? bike->activeEnemy.get() : nullptr;
        return e ? e->transform().position().z : 0.0f;
    };
    l.areMinesUpAhead = [bike] {
        BikeAbilities* a = bike ? bike->abilities() : nullptr;
        return a && a->areMinesUpAhead();
    };
    // Translates by name, so the order of the two enums doesn't matter here. A new TutorialAbility
    // needs its own case; until then it falls through to 0 charges.
    l.charges = [bike](TutorialAbility a) {
        const RunOwner* run = bike ? bike->runOwner() : nullptr;
        if (!run) return 0;
        switch (a) {
        case TutorialAbility::Hacktivist: return run->charges[Ability::Hacktivist];
        case TutorialAbility::Emp: return run->charges[Ability::Emp];
        case TutorialAbility::TimeTravel: return run->charges[Ability::TimeTravel];
        case TutorialAbility::Shield: return run->charges[Ability::Shield];
        case TutorialAbility::Missile: return run->charges[Ability::Missile];
        }
        return 0;
    };
    RunHud* hud = scene.findObjectOfType<RunHud>(true);
    Ref<HudAbilityButtons> buttons(hud ? hud->abilities.get() : nullptr);
    // Here the enum's number is used as the button's index, so the order of TutorialAbility has to
    // match the order of the HUD's buttons.
    l.buttonLit = [buttons](TutorialAbility a) { return buttons && buttons->lit(int(a)); };

    // The gun slider is the stick tagged for the gun; the joystick reset is the scene's first.
    Ref<VirtualJoystick> gunSlider;
    // The loop doesn't stop at a match, so with several tagged sticks the last one is used.
    for (VirtualJoystick* j : scene.findObjectsOfType<VirtualJoystick>(true))
        if (j->compareTag(VirtualJoystick::kTag)) gunSlider.reset(j);
    l.gunPressed = [gunSlider] { return gunSlider && gunSlider->isPressed; };
    l.gunInputX = [gunSlider] { return gunSlider ? gunSlider->InputVector().x : 0.0f; };
    // The stick is searched for at the first call and kept inside the lambda, which is why it is
    // mutable. If the stick goes away, the next call searches again.
    l.resetJoystick = [&scene, joystick = Ref<VirtualJoystick>()]() mutable {
        if (!joystick) joystick.reset(scene.findObjectOfType<VirtualJoystick>());
        if (joystick) joystick->resetJoystick();
    };

    // The tutorial reaches the hands through the overlay only, and these calls do nothing once it
    // is gone.
    Ref<TutorialOverlay> hands(&overlay);
    l.slideSize = [hands](float w, float h) {
        if (hands) hands->setSlideSize(w, h);
    };
    l.pointAt = [hands](GameObject* target) {
        if (hands) hands->pointAt(target);
    };
}

} // namespace

// Has to run after the HUD, the bike and the sticks are in the scene, because their references are
// looked up once, here. Without the Gameplay panel neither the overlay nor the tutorial object is
// made.
void buildTutorial(Scene& scene) {
    UIManager* ui = scene.findObjectOfType<UIManager>(true);
    ui::RectTransform* hudPanel = ui ? ui->panel(int(GameScreen::Gameplay)) : nullptr;
    if (!hudPanel) {
        Log::warning("tutorial: no Gameplay panel; the lessons are left out");
        return;
    }
    Transform& hud = hudPanel->transform();
    const TutorialTuning tuning = loadTutorialTuning(tuningDir() / "tutorial.json");
    const Overlay o = build_overlay(scene, hud, tuning);

    GameObject& go = scene.createObject("In Game Tutorial");
    go.setActive(false); // authored before it wakes
    auto& t = go.addComponent<InGameTutorial>();
    t.tuning = tuning;
    t.tutorialScreen.reset(&o.screen->gameObject());
    t.backdrop.reset(o.backdrop);
    t.onScreenInstruction.reset(o.instruction);
    t.tilt.reset(o.tilt);
    t.touch.reset(o.touch);
    t.buttonSkip.reset(o.skip);
    t.blinkingHand.reset(o.blinking);
    t.movingHand.reset(o.moving);
    t.pointingHand.reset(o.pointing);

    // The overlay already hangs under the same hud and is searched too, so an object in it must
    // not take one of these names, or it could be lifted in place of the real control.
    t.buttonBoost.reset(find_in(hud, "buttonBoost"));
    t.buttonBrake.reset(find_in(hud, "buttonBrake"));
    // The same constant serves as the object's name here and as the stick's tag in wire_tutorial.
    t.gun.reset(find_in(hud, VirtualJoystick::kTag));
    t.buttonHacktivist.reset(find_in(hud, "hacktivist"));
    t.buttonShockwave.reset(find_in(hud, "emp"));
    t.buttonTimeTravel.reset(find_in(hud, "timeTravel"));
    t.buttonShield.reset(find_in(hud, "shield"));
    t.buttonMissile.reset(find_in(hud, "missile"));
    // These three calls change the HUD as well as filling a reference: each icon moves into its
    // bar, so the bars found below bring their icons along when lifted.
    t.avatarFuel.reset(icon_into_bar(hud, "fuelBar"));
    t.avatarRepairkit.reset(icon_into_bar(hud, "healthBar"));
    t.avatarArmor.reset(icon_into_bar(hud, "armorBar"));
    t.fuel.reset(find_in(hud, "fuelBar"));
    t.repairkit.reset(find_in(hud, "healthBar"));
    t.armor.reset(find_in(hud, "armorBar"));
    // This name and those of the ability buttons also lead to the twins below: "Wanted" pairs with
    // "WantedTexts", "emp" with "empTexts". An element or twin that isn't found is skipped without
    // a message.
    t.WantedLevel.reset(find_in(hud, "Wanted"));
    // The counts on the ability buttons and the wanted level's number sit on twins of their rects.
    for (const Ref<GameObject>* element : {&t.buttonHacktivist, &t.buttonShockwave, &t.buttonTimeTravel,
                                           &t.buttonShield, &t.buttonMissile, &t.WantedLevel})
        if (GameObject* e = element->get())
            if (Transform* twin = find_deep(hud, e->name() + "Texts"))
                t.liftedWith.emplace_back(*element, Ref<GameObject>(&twin->gameObject()));

    // The dereference holds because build_overlay adds this component to the screen it returns.
    wire_tutorial(scene, t, *o.screen->getComponent<TutorialOverlay>());
    // Comes after the wiring, so the tutorial is switched on with its references and link filled
    // in.
    go.setActive(true);
    TutorialOverlay::registerDump(t);
}

} // namespace hl
