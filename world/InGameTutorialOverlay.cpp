// Opening a step on the overlay: the dimming, the lifted element, the hands and the panels.
#include "world/InGameTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hl {

namespace {
using S = TutorialState;

ui::RectTransform* rect_of(GameObject* go) { return go ? go->getComponent<ui::RectTransform>() : nullptr; }

// The point on the screen `r` stands at, put into `parent`'s rectangle as an anchored position
// from the parent's middle.
glm::vec2 from_middle_of(const ui::RectTransform& parent, glm::vec2 screenPoint) {
    glm::vec2 local{0};
    parent.localToScreen().inverseApply(screenPoint, local);
    const ui::Rect p = parent.rect();
    return local - (p.min + 0.5f * p.size);
}

// A parent's placement on the screen, to turn screen points into its local units.
struct Affine2Like {
    ui::Affine2 m;
    glm::vec2 toLocal(glm::vec2 screenPoint) const {
        glm::vec2 local{0};
        m.inverseApply(screenPoint, local);
        return local;
    }
};

void draw_last(GameObject& go) {
    if (Transform* parent = go.transform().parent()) go.transform().setSiblingIndex(parent->childCount() - 1);
}
} // namespace

void InGameTutorial::show(const Ref<GameObject>& go, bool on) {
    if (go && go->activeSelf() != on) go->setActive(on);
}

void InGameTutorial::hideHands() {
    show(blinkingHand, false);
    show(movingHand, false);
    show(pointingHand, false);
}

void InGameTutorial::setBackdropBlocks(bool blocks) {
    if (backdrop) backdrop->raycastTarget = blocks;
}

void InGameTutorial::fadeBackdrop(float alpha) {
    ui::Image* b = backdrop.get();
    if (!b) return;
    Tween(fadeTween_).kill();
    fadeTween_ = Tweens::to(b, &b->color, glm::vec4(0, 0, 0, alpha), kFadeSeconds).setUnscaled().id();
}

GameObject* InGameTutorial::elementOf(TutorialState s) const {
    switch (s) {
    case S::Boost: return buttonBoost.get();
    case S::Brake: return buttonBrake.get();
    case S::Shoot:
    case S::Aim: return gun.get();
    case S::Fuel: return fuel.get();
    case S::RepairKit: return repairkit.get();
    case S::Armor: return armor.get();
    case S::WantedLevel: return WantedLevel.get();
    case S::Missile: return buttonMissile.get();
    case S::TimeTravel:
    case S::EnemyTimeTravel: return buttonTimeTravel.get();
    case S::Shield: return buttonShield.get();
    case S::Shockwave:
    case S::EnemyShockwave: return buttonShockwave.get();
    case S::EnemyMineHack: return buttonHacktivist.get();
    default: return nullptr;
    }
}

void InGameTutorial::assignTutorial(TutorialState state) {
    if (state == S::None) return;
    stopTimers(); // a timer of a step open before must not close this one
    // Overlay, pause and instruction; nothing held passes the step at once.
    show(tutorialScreen, true);
    hiddenOffScreen_ = false;
    following_ = false;
    pauseGame();
    if (ui::Text* t = onScreenInstruction.get()) t->text = tuning.instructions[size_t(state)];
    if (link.releaseBoostAndBrake) link.releaseBoostAndBrake();
    if (link.resetJoystick) link.resetJoystick();
    hideHands();

    // The dimming fades in over real time.
    if (ui::Image* b = backdrop.get()) b->color = {0, 0, 0, 0};
    fadeBackdrop(tuning.backdropAlpha);

    GameObject* element = elementOf(state);
    switch (state) {
    case S::Tilt:
    case S::Touch:
        show(buttonSkip, true);
        // The touch step needs the screen's halves, under the dimming.
        setBackdropBlocks(state == S::Tilt);
        show(state == S::Tilt ? tilt : touch, true);
        break;
    case S::Aim:
        show(buttonSkip, true);
        lift(element);
        if (ui::RectTransform* r = rect_of(element); r && link.slideSize) {
            const glm::vec2 size = r->rect().size;
            link.slideSize(size.x, size.y);
        }
        if (GameObject* hand = movingHand.get()) placeHandOn(*hand, element);
        setBackdropBlocks(true);
        show(movingHand, true);
        break;
    case S::Fuel:
    case S::RepairKit:
    case S::Armor: {
        show(buttonSkip, true);
        lift(element);
        setBackdropBlocks(true);
        ui::Image* icon = state == S::Fuel ? avatarFuel.get() : state == S::Armor ? avatarArmor.get() : avatarRepairkit.get();
        pointFrom(icon, state == S::RepairKit ? element : nullptr);
        if (link.pointAt) link.pointAt(nullptr);
        pointerRoutine_ = startRoutine(changePointerTarget(kPointerSeconds));
        break;
    }
    case S::WantedLevel: {
        lift(element);
        ui::RectTransform* r = rect_of(element);
        pointFrom(r ? r->getComponent<ui::Image>() : nullptr, nullptr);
        if (link.pointAt) link.pointAt(nullptr);
        setBackdropBlocks(true);
        passRoutine_ = startRoutine(passAfter(kWantedLevelSeconds));
        break;
    }
    default:
        // The buttons: lifted, with the blinking hand on them.
        show(buttonSkip, true);
        lift(element);
        if (GameObject* hand = blinkingHand.get()) placeHandOn(*hand, element);
        setBackdropBlocks(true);
        show(blinkingHand, true);
        break;
    }
    currentState = state;
}

// The element goes above the dimming where it stood on the screen; its place in the HUD is
// remembered to put it back. It keeps its own anchors and size: the HUD's clusters cover the screen
// as the overlay does, so only a cluster still sliding in shifts it, by as much as the cluster is off.
// A control that moves itself while lifted (the gun stick under the thumb) keeps its own numbers.
void InGameTutorial::lift(GameObject* element) {
    putBack();
    if (!element) return;
    GameObject* twin = nullptr;
    for (auto& [of, with] : liftedWith)
        if (of.get() == element && with) twin = with.get();
    // The later of the two first, so each keeps the index it had among its siblings.
    const bool twinFirst = twin && twin->transform().parent() == element->transform().parent() &&
                           twin->transform().siblingIndex() > element->transform().siblingIndex();
    if (twinFirst) liftOne(*twin, twin_);
    if (!liftOne(*element, element_)) {
        Log::warning("tutorial: %s cannot be lifted above the dimming", element->name().c_str());
        putBack();
        return;
    }
    if (twin && !twinFirst) liftOne(*twin, twin_);
    // The texts over the element's sprites, as in the HUD.
    if (twin_.object) draw_last(*twin);
    previousParent = element_.parent;
    previousSiblingIndex = element_.siblingIndex;
    lifted_.reset(element);
}

bool InGameTutorial::liftOne(GameObject& object, Lifted& out) {
    ui::RectTransform* r = rect_of(&object);
    ui::RectTransform* screen = rect_of(tutorialScreen.get());
    if (!r || !screen) return false;
    Transform* parent = object.transform().parent();
    out.object.reset(&object);
    out.parent.reset(parent ? &parent->gameObject() : nullptr);
    out.siblingIndex = object.transform().siblingIndex();
    const glm::vec2 before = r->localToScreen().t;
    object.transform().setParent(&screen->transform(), false);
    const Affine2Like after{screen->localToScreen()};
    out.shift = after.toLocal(before) - after.toLocal(r->localToScreen().t);
    r->anchoredPosition += out.shift;
    draw_last(object);
    return true;
}

void InGameTutorial::putBack() {
    lifted_.reset();
    // In the order they stood, so each index is the one it had.
    if (twin_.object && twin_.siblingIndex < element_.siblingIndex) {
        putBackOne(twin_);
        putBackOne(element_);
    } else {
        putBackOne(element_);
        putBackOne(twin_);
    }
}

void InGameTutorial::putBackOne(Lifted& part) {
    GameObject* object = part.object.get();
    GameObject* parent = part.parent.get();
    part.object.reset();
    if (!object) return;
    if (!parent) {
        Log::warning("tutorial: the HUD place of %s is gone; it stays on the overlay", object->name().c_str());
        return;
    }
    object->transform().setParent(&parent->transform(), false);
    object->transform().setSiblingIndex(part.siblingIndex);
    if (ui::RectTransform* r = rect_of(object)) r->anchoredPosition -= part.shift;
    part.shift = {0, 0};
}

void InGameTutorial::placeHandOn(GameObject& hand, GameObject* element) {
    ui::RectTransform* h = rect_of(&hand);
    ui::RectTransform* parent = h ? h->parentRect() : nullptr;
    ui::RectTransform* e = rect_of(element);
    if (h && parent && e) {
        h->anchorMin = h->anchorMax = {0.5f, 0.5f};
        h->anchoredPosition = from_middle_of(*parent, e->screenCenter());
    }
    draw_last(hand);
}

// The pointing hand just right of an icon, turned to point back at it; `rowFrom` gives the height
// instead of the icon when set.
void InGameTutorial::pointFrom(ui::Image* icon, GameObject* rowFrom) {
    GameObject* hand = pointingHand.get();
    if (!hand) return;
    ui::RectTransform* h = rect_of(hand);
    ui::RectTransform* parent = h ? h->parentRect() : nullptr;
    ui::RectTransform* i = icon ? icon->rectTransform() : nullptr;
    if (h && parent && i) {
        const ui::Rect onScreen = i->screenRect();
        glm::vec2 at{onScreen.min.x + onScreen.size.x, onScreen.min.y + 0.5f * onScreen.size.y};
        if (ui::RectTransform* row = rect_of(rowFrom)) at.y = row->screenCenter().y;
        h->anchorMin = h->anchorMax = {0.5f, 0.5f};
        h->anchoredPosition = from_middle_of(*parent, at);
    }
    // The sprite is the hand's first child when it has one.
    Transform& sprite = hand->transform().childCount() > 0 ? *hand->transform().child(0) : hand->transform();
    sprite.setLocalScale({-1, 1, 1});
    draw_last(*hand);
    show(pointingHand, true);
}

} // namespace hl
