/*
 * Drives the end of a run in two stages. The revive offer, if opened, ends either in a reward that
 * continues the ride or in a skip that hands over to the bike's game over. OnGameOver then stores
 * the run, fetches the award from its owner and fills the pop-up. From there update() counts the
 * diamonds up line by line, with countLine_ as the state that says which line is moving. The award
 * is shown here, not computed, and the buttons may wait for an interstitial.
 */
#include "ui/ResultsPopUps.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ride/Player.h"
#include "services/AdsManager.h"
#include "services/CustomAnalytics.h"
#include "services/Settings.h"
#include "ui/LevelResults.h"
#include "ui/ResultsDump.h"
#include "ui/OfferPopUps.h"
#include "ui/RunBike.h"
#include "ui/ScreenSwitch.h"
#include "world/InGameTutorial.h"
#include "world/LevelManager.h"

#include <cmath>
#include <cstdio>

namespace hl {

namespace {
void set_text(ui::Text* t, const char* s) {
    if (t) t->text.assign(s); // within the reserved capacity: no allocation while counting
}
} // namespace

// The texts rewritten through buf_ get its full size reserved, so a later assign fits without
// growing the string.
void ResultsPopUps::awake() {
    if (!screens) Log::error("ResultsPopUps: no screen manager handed to it");
    for (Ref<ui::Text>* t : {&diamondsCollected, &distanceTravelled, &timePlayed, &enemiesKilled,
                             &trafficVehicleDestroyed, &topSpeedMaintained, &distanceTravelledDiamonds,
                             &timePlayedDiamonds, &enemiesKilledDiamonds, &trafficVehicleDestroyedDiamonds,
                             &topSpeedMaintainedDiamonds, &totalMultiplier, &totalDiamonds})
        if (*t) (*t)->text.reserve(sizeof buf_);
    registerResultsDump();
}

void ResultsPopUps::OnGameOver(const RunResult& run) {
    ScreenSwitch* ui = screens.get();
    if (!ui) return;
    LevelManager* level = levelManager.get();
    // The run's owner has reckoned the award and paid it; the results show it.
    RunOwner* owner = RunOwner::find(this->run, scene());
    // The parameter hides the member `run`, hence `this->run` in the lookup above. The copy has to
    // be taken before the statistics and the telemetry, which read run_.
    run_ = run;
    resultsShown_++;
    ui->GameplayScreenFlyOut();
    if (title) title->text = run.gameOverReason;

    // The level's reward line and the buttons for what the level left.
    LevelResults* lr = levelResults.get();
    if (lr) lr->getLevelReward();
    const bool nextLevel = lr && lr->nextLevelOffered();
    layoutGameoverButtons(nextLevel);

    // The statistics and what each pays; the diamonds count up from 0.
    award_ = owner ? owner->award() : RunAward{};
    // Starts the counting as well, so award_ must be set by now: update() counts towards its
    // values.
    showStatistics();

    if (!Application::isEditor()) postTelemetry();

    ui->popUpAnimation(int(GameScreen::GameOver));
    ui->setCurrentScreen(GameScreen::GameOver);

    // An interstitial after an endless ride or a finished level from the fourth on; the buttons
    // wait for it.
    AdsManager* ads = adsManager.get();
    const int current = level ? level->currentLevel : 0;
    const bool completed = level && level->isLevelCompleted();
    // Level 0 counts as endless, and so does a missing level manager. A finished level 3 shows no
    // ad, a finished level 4 does, a failed level 4 does not.
    if (ads && ads->IsAdReady(AdType::Interstitial) && (current == 0 || (current >= 4 && completed))) {
        invoke(&ResultsPopUps::showInterstitialAd, kInterstitialDelay);
        // Hidden at once, not after the delay. They return through interstitialEnded(), or through
        // showInterstitialAd() if the ad is no longer ready.
        setGameoverButtons(false);
    } else {
        setGameoverButtons(true);
    }

    // A lesson left open closes with the run.
    if (InGameTutorial* tutorial = inGameTutorial.get()) tutorial->passTutorial();

    if (owner && owner->powerupUnlocked()) invoke(&ResultsPopUps::openPowerupUnlocked, kPowerupPopUpDelay);

    // The ad's double diamonds were for this run only.
    if (Player* bike = findRunBike(*this, player)) bike->setRewardedAdDiamondMultiplier(1);
}

void ResultsPopUps::openPowerupUnlocked() {
    if (offers) offers->showPowerupUnlockPopup();
}

// All values pass through the one buf_, so each must be copied into its text before the next is
// formatted.
void ResultsPopUps::showStatistics() {
    std::snprintf(buf_, sizeof buf_, "%d", run_.diamondsCollected);
    set_text(diamondsCollected.get(), buf_);
    std::snprintf(buf_, sizeof buf_, "%d", run_.distanceTravelled < 0 ? 0 : run_.distanceTravelled);
    set_text(distanceTravelled.get(), buf_);
    // Hours are dropped: 3725 s is 62 min 5 s and reads "2m 5s".
    formatMinutesSeconds(run_.timePlayed, buf_, sizeof buf_);
    set_text(timePlayed.get(), buf_);
    std::snprintf(buf_, sizeof buf_, "%d", run_.enemiesKilled);
    set_text(enemiesKilled.get(), buf_);
    std::snprintf(buf_, sizeof buf_, "%d", run_.trafficVehicleDestroyed);
    set_text(trafficVehicleDestroyed.get(), buf_);
    formatMinutesSeconds(run_.topSpeedMaintained, buf_, sizeof buf_);
    set_text(topSpeedMaintained.get(), buf_);
    // With both multipliers at 1 the buffer is empty, which also clears what an earlier run left
    // in the text.
    formatMultipliers(run_.abilityDiamondMultiplier, run_.rewardedAdDiamondMultiplier, buf_, sizeof buf_);
    set_text(totalMultiplier.get(), buf_);
    for (int line = 0; line < kCountLines; ++line) setCount(line, 0);
    // This makes counting() true and so sets update() to work. The lines were zeroed first, so
    // those still waiting read 0.
    countLine_ = 0;
    countElapsed_ = 0;
    // A full interval is preset so that the first counting step ticks without waiting.
    sinceTick_ = kCountTickSeconds;
}

int ResultsPopUps::countTarget(int line) const {
    switch (line) {
    case 0: return award_.distanceTravelledDiamonds;
    case 1: return award_.timePlayedDiamonds;
    case 2: return award_.enemiesKilledDiamonds;
    case 3: return award_.trafficVehicleDestroyedDiamonds;
    case 4: return award_.topSpeedMaintainedDiamonds;
    default: return award_.totalDiamonds;
    }
}

ui::Text* ResultsPopUps::countText(int line) const {
    switch (line) {
    case 0: return distanceTravelledDiamonds.get();
    case 1: return timePlayedDiamonds.get();
    case 2: return enemiesKilledDiamonds.get();
    case 3: return trafficVehicleDestroyedDiamonds.get();
    case 4: return topSpeedMaintainedDiamonds.get();
    default: return totalDiamonds.get();
    }
}

void ResultsPopUps::setCount(int line, int value) {
    std::snprintf(buf_, sizeof buf_, "%d", value);
    set_text(countText(line), buf_);
}

// Line by line in real time, so the numbers count over a paused or slowed game too.
void ResultsPopUps::update() {
    // Idle from start-up and after the last line, as countLine_ then equals kCountLines.
    if (!counting()) return;
    const float dt = Time::unscaledDeltaTime();
    countElapsed_ += dt;
    sinceTick_ += dt;
    const int target = countTarget(countLine_);
    // A line that pays nothing lands in a single frame instead of holding up the next for its full
    // time.
    if (countElapsed_ >= kCountSeconds || target == 0) {
        setCount(countLine_, target);
        const bool last = ++countLine_ == kCountLines;
        countElapsed_ = 0;
        // Zero lines land silently, but the total chimes even when it is 0.
        if (target != 0 || last) playCountSound(last);
        return;
    }
    // Rounded down: a target of 200 shows 100 after 0.175 s of the 0.35 s. The exact target is
    // written by the landing branch above.
    setCount(countLine_, int(double(target) * double(countElapsed_ / kCountSeconds)));
    if (sinceTick_ >= kCountTickSeconds) playCountSound(false);
}

// Starts at the line now counting, so a half-counted number is completed too. No sound is played,
// and a second call finds nothing left to do.
void ResultsPopUps::finishCounting() {
    for (; countLine_ < kCountLines; ++countLine_) setCount(countLine_, countTarget(countLine_));
}

void ResultsPopUps::playCountSound(bool landed) {
    // Reset even when no sound comes out, so the tick interval stays the same with sound off.
    sinceTick_ = 0;
    AudioSource* s = countAS.get();
    if (!s || !Settings::soundOn()) return;
    // Ticks and chime share one source, so the pitch is set on each play; otherwise the chime's
    // 1.5 would carry over to the next ticks.
    s->setPitch(landed ? 1.5f : 1.0f);
    s->play();
}

// At the default spacing of 440 the centres are -440, 0 and 440 with a next level, or -220 and 220
// without. The third button is placed either way; setGameoverButtons() decides whether it shows.
void ResultsPopUps::layoutGameoverButtons(bool withNextLevel) {
    // Three in a row with the next level on the right, or two about the centre.
    const float half = gameoverButtonSpacing / 2;
    const float x0 = withNextLevel ? -gameoverButtonSpacing : -half;
    const float x1 = withNextLevel ? 0 : half;
    if (ui::RectTransform* b = gameoverButtons[0].get()) b->anchoredPosition.x = x0;
    if (ui::RectTransform* b = gameoverButtons[1].get()) {
        b->anchoredPosition.x = x1;
        if (auto* face = b->getComponent<ui::Image>()) face->sprite = gameoverButtonSprites[withNextLevel ? 0 : 1];
    }
    if (ui::RectTransform* b = gameoverButtons[2].get()) b->anchoredPosition.x = gameoverButtonSpacing;
}

void ResultsPopUps::setGameoverButtons(bool set) {
    LevelResults* lr = levelResults.get();
    for (int i = 0; i < 3; ++i) {
        ui::RectTransform* b = gameoverButtons[size_t(i)].get();
        if (!b) continue;
        // Menu and restart follow `set` alone; the next level button also needs the level results
        // to offer one.
        const bool shown = set && (i < 2 || (lr && lr->nextLevelOffered()));
        if (b->gameObject().activeSelf() != shown) b->gameObject().setActive(shown);
    }
}

void ResultsPopUps::showInterstitialAd() {
    AdsManager* ads = adsManager.get();
    // Asked again because half a second has passed since OnGameOver found the ad ready.
    if (ads && ads->IsAdReady(AdType::Interstitial))
        ads->ShowAd(AdType::Interstitial);
    else
        setGameoverButtons(true); // never left without buttons
}

// Runs after award_ is set, since the game over event carries its total. The level manager's
// verdict on completion comes before the run's own flag.
void ResultsPopUps::postTelemetry() {
    CustomAnalytics* analytics = customAnalytics.get();
    if (!analytics) return;
    LevelManager* level = levelManager.get();
    const bool completed = level ? level->isLevelCompleted() : run_.levelCompleted;
    startRoutine(analytics->LevelEvent(run_.level, completed ? LevelStatus::Complete : LevelStatus::Fail));
    startRoutine(analytics->GameoverEvent(run_, award_.totalDiamonds));
}

void ResultsPopUps::showReviveMePopUp(const std::string& gameOverReason) {
    ScreenSwitch* ui = screens.get();
    if (!ui) return;
    // Opens the gate that the click, the reward and the skip all check.
    reviveOpen_ = true;
    if (reviveMePopUpTitle) reviveMePopUpTitle->text = gameOverReason;
    ui->setCurrentScreen(GameScreen::ReviveMe);
    ui->popUpAnimation(int(GameScreen::ReviveMe));
}

// The offer stays open while the ad is requested; giveReviveReward() or SkipReviveMe() closes it.
// With no ads manager the click counts as a skip, so the run can still end.
void ResultsPopUps::OnClickReviveMe() {
    if (!reviveOpen_) return;
    if (AdsManager* ads = adsManager.get())
        ads->ShowAd(AdType::ReviveMe);
    else
        SkipReviveMe();
}

void ResultsPopUps::giveReviveReward() {
    ScreenSwitch* ui = screens.get();
    if (!ui || !reviveOpen_) return;
    // Cleared before anything else is called, so a repeated reward, or a skip after it, returns
    // early and the bike continues once.
    reviveOpen_ = false;
    ui->closePopUpAnimation(int(GameScreen::ReviveMe));
    ui->setCurrentScreen(GameScreen::Gameplay);
    if (Player* bike = findRunBike(*this, player)) bike->continueGameplay();
}

// The counterpart of the reward: it closes the same gate, but reports the skip and sends the bike
// to its game over instead of back to the ride.
void ResultsPopUps::SkipReviveMe() {
    ScreenSwitch* ui = screens.get();
    if (!ui || !reviveOpen_) return;
    reviveOpen_ = false;
    AdsManager::adSkipEvent(AdType::ReviveMe);
    ui->closePopUpAnimation(int(GameScreen::ReviveMe));
    if (Player* bike = findRunBike(*this, player)) bike->showGameOver();
}

} // namespace hl
