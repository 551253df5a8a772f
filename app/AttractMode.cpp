#include "app/AttractMode.h"

#include "engine/core/FindKept.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "progression/InGameData.h"
#include "progression/SaveSerial.h"
#include "ride/Player.h"
#include "services/CustomAnalytics.h"
#include "ui/GarageScreen.h"
#include "ui/MainMenu.h"
#include "ui/ResultsPopUps.h"
#include "ui/OfferPopUps.h"
#include "ui/RunBike.h"
#include "ui/RunFlow.h"
#include "ui/UIManager.h"
#include "world/LevelManager.h"

#include <vector>

namespace hl {

AttractMode::AttractMode(Scene& scene, PilotMaker makePilot) : scene_(scene), makePilot_(std::move(makePilot)) {
    DumpRegistry::add("attract", [this](Json& s) { dump(s); });
}

AttractMode::~AttractMode() {
    if (stage_ != Stage::Idle) finishLeaving();
    DumpRegistry::add("attract", [](Json&) {}); // nothing of this one is left to write
}

void AttractMode::update(float dt) {
    const bool input = inputSeen_, press = pressSeen_;
    inputSeen_ = pressSeen_ = false;
    UIManager* ui = findKept(scene_, ui_);
    switch (stage_) {
    case Stage::Idle:
        // Only the main menu, untouched, counts towards a demo.
        if (input || !ui || ui->currentScreen() != GameScreen::Menu) {
            idle_ = 0;
            return;
        }
        idle_ += dt;
        if (idle_ >= kIdleSeconds) startDemo();
        return;
    case Stage::Demo:
        if (press) {
            // The press is the player's: it ends the demo and does nothing else. The pilot's keys and
            // pointer go with it.
            pilot_.reset();
            const bool asTouch = Input::mouseAsTouch();
            Input::reset();
            Input::setMouseAsTouch(asTouch);
            showMark(false);
            stage_ = Stage::Leaving;
            leaving_ = inMenus_ = 0;
            Log::info("attract: a press ends the demo");
            leaveStep(0);
            return;
        }
        if (pilot_) pilot_->update();
        return;
    case Stage::Leaving: leaveStep(dt); return;
    }
}

void AttractMode::startDemo() {
    InGameData* store = findKept(scene_, store_);
    if (!store) return;
    record_ = store->playerData;
    const LevelManager* levels = findKept(scene_, levels_);
    level_ = levels ? levels->currentLevel : 0;
    SaveSerial::holdWrites(true);
    Prefs::holdChanges();
    CustomAnalytics::holdEvents(true);
    pilot_ = makePilot_ ? makePilot_() : nullptr;
    stage_ = Stage::Demo;
    idle_ = 0;
    demos_++;
    showMark(true);
    Log::info("attract: %.0f s without input on the main menu; a demo rides", double(kIdleSeconds));
}

// Back to the main menu the way a player would go, one screen at a time, so that whatever the run
// had scheduled (its end, the results) has happened before the record is put back.
void AttractMode::leaveStep(float dt) {
    leaving_ += dt;
    UIManager* ui = findKept(scene_, ui_);
    if (!ui || leaving_ >= kLeaveTimeout) {
        if (ui) Log::warning("attract: the menu was not reached in %.0f s; the demo stops where it is", double(kLeaveTimeout));
        finishLeaving();
        return;
    }
    const GameScreen s = ui->currentScreen();
    RunFlow* run = ui->getComponent<RunFlow>();
    Player* bike = run ? findRunBike(*run, run->player) : nullptr;
    switch (s) {
    case GameScreen::Gameplay:
        // A bike that is down ends its run by itself in a moment.
        if (!(bike && bike->immobilized) && run) run->OnClickPause();
        return;
    case GameScreen::ReviveMe:
        if (auto* results = ui->getComponent<ResultsPopUps>()) results->SkipReviveMe();
        return;
    case GameScreen::DoubleDiamonds:
        if (auto* offers = ui->getComponent<OfferPopUps>()) offers->OnClickDoubleDiamondsSkip();
        return;
    case GameScreen::Pause:
    case GameScreen::GameOver:
    case GameScreen::PowerupUnlocked: ui->ToScreen(GameScreen::Menu); return;
    default:
        // In the menus: a run the demo asked for may still be driving off the turntable.
        inMenus_ += dt;
        if (inMenus_ >= kDriveOffWait) {
            if (s != GameScreen::Menu) ui->ToScreen(GameScreen::Menu);
            finishLeaving();
        }
        return;
    }
}

void AttractMode::finishLeaving() {
    pilot_.reset();
    if (InGameData* store = findKept(scene_, store_)) store->playerData = record_;
    if (LevelManager* level = findKept(scene_, levels_); level && level->currentLevel != level_) level->setLevel(level_);
    Prefs::dropHeldChanges();
    SaveSerial::holdWrites(false);
    CustomAnalytics::holdEvents(false);
    showMark(false);
    stage_ = Stage::Idle;
    idle_ = 0;
    if (UIManager* ui = findKept(scene_, ui_)) {
        if (auto* garage = ui->getComponent<GarageScreen>()) garage->updateMenuVisuals();
        if (auto* menu = ui->getComponent<MainMenu>()) menu->updateDiamondsInventory();
    }
    Log::info("attract: back on the main menu");
}

void AttractMode::showMark(bool on) {
    if (!mark_) {
        std::vector<GameObject*> found;
        scene_.findAllNamed(kMarkName, found);
        if (!found.empty()) mark_.reset(found.front());
    }
    if (GameObject* mark = mark_.get()) mark->setActive(on);
}

void AttractMode::dump(Json& s) const {
    s["demo"] = stage_ == Stage::Demo;
    s["leaving"] = stage_ == Stage::Leaving;
    s["idleSeconds"] = idle_;
    s["demos"] = demos_;
    s["writesHeld"] = SaveSerial::writesHeld();
    s["markShown"] = mark_ && mark_->activeInHierarchy();
}

} // namespace hl
