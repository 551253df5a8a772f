#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "run/RunAward.h"
#include "run/RunOwner.h"
#include "services/RunResult.h"

#include <array>
#include <cstddef>
#include <string>

namespace hl {

class AdsManager;
class AudioSource;
class CameraScript;
class CustomAnalytics;
class InGameData;
class InGameTutorial;
class LevelManager;
class LevelResults;
class OfferPopUps;
class Player;
class ScreenSwitch;
namespace ui {
class RectTransform;
class Text;
} // namespace ui

// "1m 15s": the minutes and seconds (0-59 each, hours dropped) of `seconds` rounded to whole ms.
void formatMinutesSeconds(float seconds, char* out, size_t size);
// "(1.5X)(2.0X)": each multiplier above 1 with one decimal; empty when neither is.
void formatMultipliers(float ability, float rewardedAd, char* out, size_t size);

// The end of a run: the revive offer when the bike goes down, then the results pop-up that shows
// the award the run's owner reckoned and paid, counting the diamonds up.
class ResultsPopUps : public Component {
public:
    static constexpr float kCountSeconds = 0.35f;   // each diamonds line counts up this long
    static constexpr float kCountTickSeconds = 0.07f; // between two ticks of the counting sound
    static constexpr float kInterstitialDelay = 0.5f;
    static constexpr float kPowerupPopUpDelay = 1.0f;

    // The game's data and services it reads, handed over by game/.
    Ref<InGameData> inGameData;
    Ref<LevelManager> levelManager;
    Ref<InGameTutorial> inGameTutorial;
    Ref<CameraScript> cameraScript;
    Ref<AdsManager> adsManager;
    Ref<CustomAnalytics> customAnalytics;

    // Authored results texts, by the game's field names.
    Ref<ui::Text> title, reviveMePopUpTitle;
    Ref<ui::Text> diamondsCollected, distanceTravelled, timePlayed, enemiesKilled, trafficVehicleDestroyed,
        topSpeedMaintained;
    Ref<ui::Text> distanceTravelledDiamonds, timePlayedDiamonds, enemiesKilledDiamonds,
        trafficVehicleDestroyedDiamonds, topSpeedMaintainedDiamonds, totalMultiplier, totalDiamonds;
    // The results buttons: [0] menu, [1] restart, [2] next level; and the faces of [1]: [0] after a
    // finished level (the next level takes the filled face), [1] otherwise.
    std::array<Ref<ui::RectTransform>, 3> gameoverButtons;
    std::array<std::string, 2> gameoverButtonSprites;
    float gameoverButtonSpacing = 440; // canvas units between two button centres
    // The tick of the counting numbers and the chime when the total lands.
    Ref<AudioSource> countAS;
    Ref<RunOwner> run; // the run's owner, which pays the award; handed over by game/ or looked up
    // Handed over by game/; the bike is looked up again when empty.
    Ref<ScreenSwitch> screens;
    Ref<OfferPopUps> offers;
    Ref<LevelResults> levelResults;
    Ref<Player> player;

    void awake() override;
    void update() override;

    void OnGameOver(const RunResult& run);
    void setGameoverButtons(bool set);
    void showInterstitialAd();
    // The interstitial after the results ended in any way: the buttons come back.
    void interstitialEnded() { setGameoverButtons(true); }
    const RunAward& lastAward() const { return award_; }
    const RunResult& lastRun() const { return run_; }
    int resultsShown() const { return resultsShown_; } // results pop-ups opened since start-up
    // Whether the numbers are still counting up.
    bool counting() const { return countLine_ < kCountLines; }
    void finishCounting();

    // The revive offer. Its reward and its skip act only while the offer is open, once.
    void showReviveMePopUp(const std::string& gameOverReason);
    bool reviveOffered() const { return reviveOpen_; }
    void OnClickReviveMe();
    void giveReviveReward();
    void SkipReviveMe();

private:
    static constexpr int kCountLines = 6; // the five statistics' diamonds, then the total
    RunResult run_;
    RunAward award_;
    bool reviveOpen_ = false;
    int resultsShown_ = 0;
    // The counting: which line counts now, since when, and the last tick.
    int countLine_ = kCountLines;
    float countElapsed_ = 0, sinceTick_ = 0;
    char buf_[48] = {};

    void openPowerupUnlocked();
    void showStatistics();
    void setCount(int line, int value);
    int countTarget(int line) const;
    ui::Text* countText(int line) const;
    void layoutGameoverButtons(bool withNextLevel);
    void postTelemetry();
    void playCountSound(bool landed);
};

} // namespace hl
