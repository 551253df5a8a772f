// Start-up, screen switching, slides and pop-ups of the screen manager.
#include "ui/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/Settings.h"

namespace hl {

namespace {
constexpr float kDropHeight = 100;
// Shared by flying in and out, so a panel leaves as far as it came.
constexpr float kSlideDistance = 2000;
constexpr float kSlideSeconds = 0.25f;
constexpr float kClusterOffset = 500;
constexpr float kDimmerAlpha = 0.75f;
} // namespace

// There is no default label, so a compiler's switch warning can point at a screen added without a
// name. The names go into the dump, where a reader may depend on them; a value outside the enum
// gives an empty string.
const char* gameScreenName(GameScreen s) {
    switch (s) {
    case GameScreen::Menu:
        return "Menu";
    case GameScreen::Garage:
        return "Garage";
    case GameScreen::Upgrades:
        return "Upgrades";
    case GameScreen::Powerups:
        return "Powerups";
    case GameScreen::Tab:
        return "Tab";
    case GameScreen::Gameplay:
        return "Gameplay";
    case GameScreen::Pause:
        return "Pause";
    case GameScreen::GameOver:
        return "GameOver";
    case GameScreen::Settings:
        return "Settings";
    case GameScreen::PlayerStats:
        return "PlayerStats";
    case GameScreen::Rewards:
        return "Rewards";
    case GameScreen::DoubleDiamonds:
        return "DoubleDiamonds";
    case GameScreen::ReviveMe:
        return "ReviveMe";
    case GameScreen::PowerupUnlocked:
        return "PowerupUnlocked";
    case GameScreen::Credits:
        return "Credits";
    case GameScreen::Aurora:
        return "Aurora";
    case GameScreen::GameMode:
        return "GameMode";
    case GameScreen::LevelSelection:
        return "LevelSelection";
    }
    return "";
}

void UIManager::awake() {
    registerInstance(this);
    // The current screen's name; the panels that are open beside it under "panels".
    DumpRegistry::add("screen", [self = Ref<UIManager>(this)](Json& s) {
        if (UIManager* ui = self.get()) s = gameScreenName(ui->currentScreen());
    });
    // Lists the panels whose own active flag is set, the current screen's included. The callbacks
    // hold a `Ref` and test it, because they can be called after the manager is gone.
    DumpRegistry::add("panels", [self = Ref<UIManager>(this)](Json& s) {
        UIManager* ui = self.get();
        if (!ui) return;
        Json open = Json::array();
        for (int i = 0; i < int(ui->screens.size()); ++i)
            if (ui->screens[size_t(i)] && ui->screens[size_t(i)]->gameObject().activeSelf())
                open.push_back(gameScreenName(i));
        s = open;
    });
    DumpRegistry::add("prefs", [](Json& s) { s = Prefs::snapshot(); });
    // The UI toolkit owns "ui"; the texts of the open panels go beside its keys.
    DumpRegistry::extend("ui", "texts", [self = Ref<UIManager>(this)](Json& ui) { writeUiTexts(self.get(), ui); });
}

void UIManager::onDestroy() {
    unregisterInstance(this);
}

// Once, after the scene's objects exist.
void UIManager::start() {
    Application::setKeepScreenAwake(true);
    Settings::countSession();
    Application::setTargetFrameRate(60);
    // From a screen that is never Menu, so the first switch is not skipped.
    setCurrentScreen(GameScreen::Settings);
    // Runs the whole switch, `onEntered` included, so `onStarted` finds the menu already on.
    ToScreen(GameScreen::Menu);
    if (onStarted) onStarted();
}

ui::RectTransform* UIManager::panel(int screen) const {
    if (screen < 0 || screen >= int(screens.size()) || !screens[size_t(screen)]) {
        Log::error("UIManager: no panel for screen %d", screen);
        return nullptr;
    }
    return screens[size_t(screen)].get();
}

bool UIManager::panelOpen(int screen) const {
    return screen >= 0 && screen < int(screens.size()) && screens[size_t(screen)] &&
           screens[size_t(screen)]->gameObject().activeSelf();
}

// Records the screen and tells the run its phase, but shows or moves no panel. Whatever is neither
// Gameplay nor a menu screen counts as halted. Without a run owner the screen is still recorded.
void UIManager::setCurrentScreen(GameScreen screen) {
    currentScreen_ = screen;
    if (RunOwner* r = RunOwner::find(run, scene()))
        r->setPhase(screen == GameScreen::Gameplay ? RunPhase::Riding
                    : isMenuScreen(screen)         ? RunPhase::Menus
                                                   : RunPhase::Halted);
}

void UIManager::ToScreen(GameScreen toScreen) {
    // A switch to the current screen is ignored.
    if (toScreen == currentScreen()) return;
    // Kept for `onEntered`, as `setCurrentScreen` overwrites it. `onLeaving` runs before anything
    // has changed, `onEntered` after all panels are set.
    GameScreen from = currentScreen();
    if (onLeaving) onLeaving(from, toScreen);
    // Whatever paused the game, the next screen runs in normal time.
    Time::setTimeScale(1);
    // The target drops in from above.
    ui::RectTransform* target = panel(int(toScreen));
    // A missing panel does not stop the switch: the current screen, the tab bar and the callbacks
    // still follow.
    if (target) target->anchoredPosition = {0, kDropHeight};
    // The horizontal panels leave everything else as it is.
    if (from != GameScreen::GameMode && from != GameScreen::LevelSelection)
        for (auto& s : screens)
            if (s) s->gameObject().setActive(false);
    // The target slides into place.
    setCurrentScreen(toScreen);
    if (target) {
        // A close still waiting for this panel would otherwise switch it off shortly after it
        // opened.
        keepOpen(int(toScreen));
        target->gameObject().setActive(true);
        Tweens::killAll(target);
        // Unlike the pop-ups' tweens this one runs in scaled time, so it relies on the time scale
        // having been set to 1 above.
        Tweens::to(target, &target->anchoredPosition, glm::vec2(0, 0), tweenTime);
    }
    // Menu screens over the garage.
    if (isMenuScreen(toScreen)) {
        // The loop above may have switched the tab bar off along with the other panels.
        if (ui::RectTransform* tab = panel(int(GameScreen::Tab))) tab->gameObject().setActive(true);
        markTab();
    }
    // The run.
    if (toScreen == GameScreen::Gameplay) {
        // Six times `tweenTime`: at the default 0.25 the clusters take 1.5 s to arrive.
        GameplayScreenFlyIn(6);
        // Needed when coming from GameMode or LevelSelection, where the loop that closes the
        // panels is skipped.
        if (ui::RectTransform* tab = panel(int(GameScreen::Tab))) tab->gameObject().setActive(false);
    }
    if (onEntered) onEntered(from, toScreen);
}

// Sprite 0 marks the current tab and sprite 1 the others. The buttons are indexed by screen value,
// so a screen beyond the array leaves none marked.
void UIManager::markTab() {
    if (tabButtonSprites.size() < 2) return;
    for (auto& b : buttonImages)
        if (b) b->sprite = tabButtonSprites[1];
    int current = int(currentScreen());
    if (current >= 0 && current < int(buttonImages.size()) && buttonImages[size_t(current)])
        buttonImages[size_t(current)]->sprite = tabButtonSprites[0];
}

void UIManager::screenFlyIn(int screen) {
    ui::RectTransform* p = panel(screen);
    if (!p) return;
    auto s = GameScreen(screen);
    // Must be worked out before `setCurrentScreen` below, as it depends on the screen being left.
    // GameMode opened from Menu starts at +2000; reached from LevelSelection it starts at -2000.
    bool fromRight =
        ((s == GameScreen::Aurora || s == GameScreen::GameMode) && currentScreen() == GameScreen::Menu) ||
        (s == GameScreen::LevelSelection && currentScreen() == GameScreen::GameMode);
    p->anchoredPosition = {fromRight ? kSlideDistance : -kSlideDistance, 0};
    // Aurora slides over the current screen without replacing it, so the run's phase stays as it
    // was.
    if (s != GameScreen::Aurora) setCurrentScreen(s);
    keepOpen(screen);
    p->gameObject().setActive(true);
    Tweens::killAll(p);
    Tweens::to(p, &p->anchoredPosition, glm::vec2(0, 0), kSlideSeconds);
}

void UIManager::screenFlyOut(int screen) {
    ui::RectTransform* p = panel(screen);
    if (!p) return;
    auto s = GameScreen(screen);
    // GameMode leaves to the left while it is still the current screen and to the right once
    // another one is, so it matters whether the caller changes the screen before or after this
    // call.
    bool toRight = s == GameScreen::Aurora || s == GameScreen::LevelSelection ||
                   (s == GameScreen::GameMode && currentScreen() != GameScreen::GameMode);
    Tweens::killAll(p);
    Tweens::to(p, &p->anchoredPosition, glm::vec2(toRight ? kSlideDistance : -kSlideDistance, 0),
               kSlideSeconds);
    // The panel stays active for the length of the slide and is then switched off.
    DisablePopUp(screen, kSlideSeconds);
}

// Pop-ups animate in real time, so they move while the game is paused.
void UIManager::popUpAnimation(int panelIndex) {
    ui::RectTransform* p = panel(panelIndex);
    if (!p) return;
    // Reopening during a close must cancel the pending switch-off, or the pop-up would vanish
    // while open.
    keepOpen(panelIndex);
    p->gameObject().setActive(true);
    if (p->transform().childCount() > 0) {
        // The first child is the part that zooms; the panel's own image, if it has one, is the
        // dimmer behind it. The body restarts from zero, while the dimmer fades on from its
        // present colour.
        Transform& body = *p->transform().child(0);
        Tweens::killAll(&body.gameObject());
        body.setLocalScale(glm::vec3(0));
        Tweens::scale(body, glm::vec3(1), tweenTime).setUnscaled();
    }
    if (auto* dimmer = p->getComponent<ui::Image>()) {
        Tweens::killAll(dimmer);
        Tweens::to(dimmer, &dimmer->color, glm::vec4(0, 0, 0, kDimmerAlpha), tweenTime).setUnscaled();
    }
}

void UIManager::closePopUpAnimation(int panelIndex) {
    ui::RectTransform* p = panel(panelIndex);
    if (!p) return;
    if (p->transform().childCount() > 0) {
        Transform& body = *p->transform().child(0);
        Tweens::killAll(&body.gameObject());
        Tweens::scale(body, glm::vec3(0), tweenTime).setUnscaled();
    }
    if (auto* dimmer = p->getComponent<ui::Image>()) {
        Tweens::killAll(dimmer);
        Tweens::to(dimmer, &dimmer->color, glm::vec4(0, 0, 0, 0), tweenTime).setUnscaled();
    }
    // Waits as long as the zoom takes. The current screen is not changed by closing.
    DisablePopUp(panelIndex, tweenTime);
}

void UIManager::DisablePopUp(int screen, float delay) {
    // Checked against the enum's count, which bounds `pendingDisable_`, and not against the number
    // of authored panels.
    if (screen < 0 || screen >= kGameScreenCount) {
        Log::error("UIManager: no panel for screen %d", screen);
        return;
    }
    // Drops an earlier timer, so each screen has at most one pending and the latest delay counts.
    keepOpen(screen);
    pendingDisable_[size_t(screen)] = startRoutine(disablePopUpRoutine(screen, delay));
}

void UIManager::keepOpen(int screen) {
    // An id of 0 means that nothing is pending.
    if (screen < 0 || screen >= kGameScreenCount || !pendingDisable_[size_t(screen)]) return;
    stopRoutine(pendingDisable_[size_t(screen)]);
    pendingDisable_[size_t(screen)] = 0;
}

Routine UIManager::disablePopUpRoutine(int screen, float delay) {
    co_await waitForSecondsRealtime(delay);
    // Cleared as soon as the wait is over, so `keepOpen` does not later try to stop a routine that
    // has finished.
    pendingDisable_[size_t(screen)] = 0;
    if (ui::RectTransform* p = panel(screen)) p->gameObject().setActive(false);
}

// Child 1 starts off the left edge in the left-handed layout, child 0 otherwise.
void UIManager::GameplayScreenFlyIn(float tweenMultiplier) {
    ui::RectTransform* hud = panel(int(GameScreen::Gameplay));
    if (!hud) return;
    if (!hud->gameObject().activeSelf()) hud->gameObject().setActive(true);
    // Needs both control clusters; with fewer than two children the HUD is shown without the
    // slide.
    if (hud->transform().childCount() < 2) return;
    bool leftHanded = Settings::leftHanded();
    auto* left = hud->transform().child(leftHanded ? 1 : 0)->gameObject().getComponent<ui::RectTransform>();
    auto* right = hud->transform().child(leftHanded ? 0 : 1)->gameObject().getComponent<ui::RectTransform>();
    if (!left || !right) return;
    // Both start 500 units outward and are tweened to zero, their resting place.
    left->anchoredPosition = {-kClusterOffset, 0};
    right->anchoredPosition = {kClusterOffset, 0};
    for (auto* c : {left, right}) {
        Tweens::killAll(c);
        Tweens::to(c, &c->anchoredPosition, glm::vec2(0, 0), tweenTime * tweenMultiplier);
    }
}

void UIManager::GameplayScreenFlyOut() {
    ui::RectTransform* hud = panel(int(GameScreen::Gameplay));
    if (!hud || hud->transform().childCount() < 2) return;
    bool leftHanded = Settings::leftHanded();
    auto* left = hud->transform().child(leftHanded ? 1 : 0)->gameObject().getComponent<ui::RectTransform>();
    auto* right = hud->transform().child(leftHanded ? 0 : 1)->gameObject().getComponent<ui::RectTransform>();
    if (!left || !right) return;
    // Snaps to the resting place first, so a fly-in cut short does not leave from halfway. The HUD
    // panel itself stays active afterwards.
    left->anchoredPosition = {0, 0};
    right->anchoredPosition = {0, 0};
    Tweens::killAll(left);
    Tweens::killAll(right);
    Tweens::to(left, &left->anchoredPosition, glm::vec2(-kClusterOffset, 0), tweenTime);
    Tweens::to(right, &right->anchoredPosition, glm::vec2(kClusterOffset, 0), tweenTime);
}

namespace {
void collectTexts(Transform& t, Json& out) {
    // Ends the walk here, so an inactive object hides all the texts below it. Texts are keyed by
    // object name, and of two with the same name the one visited last is kept.
    if (!t.gameObject().activeSelf()) return;
    if (auto* text = t.gameObject().getComponent<ui::Text>())
        if (!t.gameObject().name().empty() && !text->text.empty()) out[t.gameObject().name()] = text->text;
    for (auto* c : t.children())
        collectTexts(*c, out);
}
} // namespace

void writeUiTexts(const UIManager* ui, Json& uiSection) {
    // Merged into what other writers put there, whichever registered first.
    Json& texts = uiSection["texts"];
    // An existing object keeps its keys, apart from names written again below; anything else is
    // replaced by an empty one. Without a manager the section is still made, just with nothing
    // added.
    if (!texts.is_object()) texts = Json::object();
    if (ui)
        for (auto& s : ui->screens)
            if (s && s->gameObject().activeInHierarchy()) collectTexts(s->transform(), texts);
}

} // namespace hl
