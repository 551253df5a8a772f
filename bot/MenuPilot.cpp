#include "bot/MenuPilot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/BotInputSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "ui/GameScreen.h"
#include "engine/ui/ScrollRect.h"
#include "ui/LevelList.h"
#include "ui/UIManager.h"

#include <algorithm>

#include <cstring>

namespace hl {

namespace {
constexpr float kBetweenClicks = 0.4f; // the panels' tweens take 0.25 s
constexpr float kGiveUp = 6;           // seconds on one screen with nothing to press
constexpr float kErrandTries = 2;      // seconds an errand's button may stay out of reach
constexpr float kRunStartWait = 8;     // the garage turns and the bike drives off before a run
constexpr int kDragFrames = 20;        // a drag's move, then as many frames held still
constexpr float kLongestDrag = 500;    // screen pixels in one drag

bool is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }
} // namespace

MenuPilot::MenuPilot(Plan plan) : plan_(plan) {
    errands_.reserve(32);
    levelButton_ = "buttonLevel" + std::to_string(plan_.level);
}

// Pressable as a player sees it: active, interactable, and on top where its centre is drawn.
bool MenuPilot::clickable(Scene& scene, GameObject& go) const {
    if (!go.activeInHierarchy()) return false;
    auto* b = go.getComponent<ui::Button>();
    auto* rt = go.getComponent<ui::RectTransform>();
    ui::UiSystem* ui = ui::UiSystem::instance();
    if (!b || !b->interactable || !rt || !ui) return false;
    GameObject* hit = ui->raycast(scene, rt->screenCenter());
    return hit && ui::PointerRouter::handlerObject<ui::IPointerClickHandler>(hit) == &go;
}

bool MenuPilot::click(Scene& scene, BotInputSource& hands, const char* name) {
    GameObject* go = scene.find(name);
    if (!go || !clickable(scene, *go)) return false;
    hands.pointAt(go->getComponent<ui::RectTransform>()->screenCenter());
    hands.holdPointer(true);
    pressed_ = true;
    wait_ = kBetweenClicks;
    onScreenFor_ = 0;
    counts_.clicks++;
    if (std::strncmp(name, "buttonPurchase", 14) == 0 || std::strncmp(name, "buttonUpgrade", 13) == 0)
        counts_.purchaseClicks++;
    if (is(name, "buttonSound") || is(name, "buttonMusic") || is(name, "buttonControl") ||
        is(name, "buttonPlayerLeftHanded"))
        counts_.settingsClicks++;
    if (is(name, "buttonReviveMe")) counts_.revivesTaken++;
    if (is(name, "buttonSkipReviveMe")) counts_.revivesSkipped++;
    if (is(name, "buttonRestart")) counts_.restarts++;
    if (is(name, "buttonPause")) counts_.pauses++;
    // Play, in whichever form: the menus fly out while the bike leaves; nothing more to press.
    if (is(name, "buttonEndless") || is(name, "buttonDoubleDiamonds") || is(name, "buttonDoubleDiamondsSkip") ||
        name == levelButton_)
        runComing_ = kRunStartWait;
    return true;
}

bool MenuPilot::scrollTowards(Scene& scene, BotInputSource& hands, const char* name) {
    GameObject* go = scene.find(name);
    if (!levelList_) levelList_.reset(scene.findObjectOfType<LevelList>(true));
    LevelList* list = levelList_.get();
    ui::ScrollRect* scroll = list ? list->scrollRect.get() : nullptr;
    auto* view = scroll ? scroll->getComponent<ui::RectTransform>() : nullptr;
    auto* button = go ? go->getComponent<ui::RectTransform>() : nullptr;
    if (!view || !button) return false;
    const glm::vec2 centre = view->screenCenter();
    const float dx = std::clamp(centre.x - button->screenCenter().x, -kLongestDrag, kLongestDrag);
    if (std::abs(dx) < 1) return false;
    // Pressed between the buttons' rows, under the list's centre line, so that no button takes it.
    dragFrom_ = centre;
    dragTo_ = centre + glm::vec2(dx, 0);
    dragFrame_ = 0;
    hands.pointAt(dragFrom_);
    hands.holdPointer(true);
    wait_ = kBetweenClicks;
    return true;
}

void MenuPilot::stepDrag(BotInputSource& hands) {
    dragFrame_++;
    if (dragFrame_ <= kDragFrames) {
        hands.pointAt(dragFrom_ + (dragTo_ - dragFrom_) * (float(dragFrame_) / kDragFrames));
    } else if (dragFrame_ > 2 * kDragFrames) {
        hands.holdPointer(false);
        dragFrame_ = -1;
    }
}

// A round in the garage, the powerup shop, the upgrades and the settings, as a player browses.
void MenuPilot::queueErrands() {
    static const char* const kRound[] = {
        "buttonToScreen1", "buttonNextHoverBike", "buttonPurchase", "buttonPreviousHoverBike",
        "buttonToScreen3", "buttonPurchasePowerup0", "buttonPurchasePowerup1", "buttonPurchasePowerup2",
        "buttonPurchasePowerup3", "buttonPurchasePowerup4", "buttonToScreen2", "buttonUpgradePopUp0",
        "buttonUpgrade", "buttonToScreen0", "buttonSettings", "buttonSound", "buttonSound", "buttonMusic",
        "buttonMusic", "buttonPlayerLeftHanded", "buttonPlayerLeftHanded", "buttonOk9",
    };
    errands_.assign(std::begin(kRound), std::end(kRound));
    errandStep_ = 0;
    errandTried_ = 0;
}

void MenuPilot::pressFor(Scene& scene, BotInputSource& hands, int screen) {
    const GameScreen s = GameScreen(screen);
    // Errands first, from the menus; a button out of reach is given up after a while.
    if (errandStep_ < errands_.size() && (isMenuScreen(s) || s == GameScreen::Settings || s == GameScreen::Tab)) {
        if (click(scene, hands, errands_[errandStep_])) {
            errandStep_++;
            errandTried_ = 0;
        } else if ((errandTried_ += Time::unscaledDeltaTime()) > kErrandTries) {
            errandStep_++;
            errandTried_ = 0;
        }
        return;
    }
    switch (s) {
    case GameScreen::Menu:
    case GameScreen::Garage:
    case GameScreen::Upgrades:
    case GameScreen::Powerups:
        if (!click(scene, hands, "buttonGameMode")) click(scene, hands, "buttonToScreen0");
        return;
    case GameScreen::GameMode:
        click(scene, hands, plan_.level > 0 ? "buttonLevels" : "buttonEndless");
        return;
    case GameScreen::LevelSelection:
        if (!click(scene, hands, levelButton_.c_str()) && !scrollTowards(scene, hands, levelButton_.c_str()) &&
            onScreenFor_ > kGiveUp / 2)
            click(scene, hands, "buttonLevelSelectionBack");
        return;
    case GameScreen::DoubleDiamonds:
        if (plan_.errands && (offers_++ & 1)) click(scene, hands, "buttonDoubleDiamonds");
        else click(scene, hands, "buttonDoubleDiamondsSkip");
        return;
    case GameScreen::ReviveMe:
        if (plan_.errands && (offers_++ & 1)) click(scene, hands, "buttonReviveMe");
        else click(scene, hands, "buttonSkipReviveMe");
        return;
    case GameScreen::GameOver:
        if (!click(scene, hands, "buttonRestart")) click(scene, hands, "buttonToScreen0");
        return;
    case GameScreen::Pause:
        if (restartAtPause_ && click(scene, hands, "buttonRestart")) restartAtPause_ = false;
        else if (!restartAtPause_) click(scene, hands, "buttonResume");
        return;
    default: {
        // A pop-up of the menus: its close button.
        const std::string ok = "buttonOk" + std::to_string(screen);
        if (!click(scene, hands, ok.c_str())) click(scene, hands, "buttonToScreen0");
        return;
    }
    }
}

void MenuPilot::update(Scene& scene, BotInputSource& hands, int runsEnded) {
    if (dragFrame_ >= 0) {
        stepDrag(hands);
        return;
    }
    if (pressed_) { // the release, one frame after the press
        hands.holdPointer(false);
        pressed_ = false;
        return;
    }
    UIManager* manager = UIManager::Instance();
    if (!manager) return;
    const int screen = int(manager->currentScreen());
    if (screen != lastScreen_) {
        lastScreen_ = screen;
        onScreenFor_ = 0;
        wait_ = std::max(wait_, kBetweenClicks);
    }
    const float dt = Time::unscaledDeltaTime();
    onScreenFor_ += dt;
    if ((wait_ -= dt) > 0) return;
    if (GameScreen(screen) == GameScreen::Gameplay) {
        runComing_ = 0;
        return;
    }
    // The offers open over whatever screen is current: they come first.
    GameObject* skip = scene.find("buttonDoubleDiamondsSkip");
    if (skip && clickable(scene, *skip)) {
        pressFor(scene, hands, int(GameScreen::DoubleDiamonds));
        return;
    }
    // A play press opens the double-diamonds offer or starts the drive-off.
    if (runComing_ > 0 && GameScreen(screen) != GameScreen::DoubleDiamonds) {
        runComing_ -= dt;
        return;
    }

    // Errands are due every few runs: from the results the way back is the menu button.
    if (plan_.errands && runsEnded >= lastErrandRun_ + plan_.errandsEvery && GameScreen(screen) == GameScreen::GameOver) {
        if (click(scene, hands, "buttonToScreen0")) {
            counts_.toMenus++;
            lastErrandRun_ = runsEnded;
            queueErrands();
        }
        return;
    }
    if (plan_.errands && runsEnded == 0 && lastErrandRun_ == 0 && errands_.empty()) queueErrands();
    // A pop-up left open over a screen (the upgrade's, say) is closed once nothing else lands.
    if (onScreenFor_ > kErrandTries && click(scene, hands, "buttonClosePopUp")) return;
    pressFor(scene, hands, screen);
    if (onScreenFor_ > kGiveUp) {
        // Stuck: the ways out a player would try, and a line in the log.
        Log::warning("autopilot: nothing to press on screen %s", gameScreenName(screen));
        counts_.stuck++;
        onScreenFor_ = 0;
        errandStep_ = errands_.size();
        const std::string ok = "buttonOk" + std::to_string(screen);
        if (!click(scene, hands, ok.c_str()) && !click(scene, hands, "buttonToScreen0")) click(scene, hands, "buttonResume");
    }
}

} // namespace hl
