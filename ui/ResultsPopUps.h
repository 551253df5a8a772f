#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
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

// What one run pays, statistic by statistic, as the results show it.
struct RunAward {
    int levelReward = 0;
    int diamondsCollected = 0;
    int distanceCounted = 0; // metres towards the diamonds and the powerup unlocks
    int distanceTravelledDiamonds = 0;
    int timePlayedDiamonds = 0;
    int enemiesKilledDiamonds = 0;
    int trafficVehicleDestroyedDiamonds = 0;
    int topSpeedMaintainedDiamonds = 0;
    int sum = 0;
    int totalDiamonds = 0;
};

// The conversion of a run's statistics into diamonds. The head start is taken off the distance
// only when one was performed in the run; a negative distance counts as 0; sums saturate.
RunAward reckonRunAward(const RunResult& run, int levelReward, bool headStartPerformed);
// "1m 15s": the minutes and seconds (0-59 each, hours dropped) of `seconds` rounded to whole ms.
void formatMinutesSeconds(float seconds, char* out, size_t size);
// "(1.5X)(2.0X)": each multiplier above 1 with one decimal; empty when neither is.
void formatMultipliers(float ability, float rewardedAd, char* out, size_t size);

// The end of a run: the revive offer when the bike goes down, then the results pop-up that
// reckons the run's diamonds, counts them up, updates the lifetime statistics and pays once.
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

    // The head start of the run jumped the bike ahead; a new run forgets it.
    void headStartPerformed() { headStartPerformed_ = true; }
    void runStarting() { headStartPerformed_ = false; }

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
    bool headStartPerformed_ = false;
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
    void updateLifetimeStatistics();
    void postTelemetry();
    void playCountSound(bool landed);
};

} // namespace hl
