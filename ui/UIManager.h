#pragma once
#include "engine/core/Component.h"
#include "engine/core/GlobalInstance.h"
#include "run/RunOwner.h"
#include "engine/core/Dump.h"
#include "engine/core/Ref.h"
#include "services/RunResult.h"
#include "ui/GameScreen.h"
#include "ui/MenuAudio.h"

#include <string>
#include <string_view>
#include <vector>

namespace hl {

class Camera;
class DailyRewards;
class GarageScreen;
class GarageTurntable;
class MainMenu;
class OfferPopUps;
class Player;
class ResultsPopUps;
class RunFlow;
class RunHud;
class SettingsPopUp;
namespace ui {
class Image;
class RectTransform;
} // namespace ui

// The screen manager: owns every panel and pop-up and switches between them with short slides and
// zooms. What each screen does lives in its own component on the same object (the HUD, the
// results and offers, the garage screen, the settings, the main menu, the run flow, the menu
// sound); the handlers below keep the game's names and hand each call to the component that owns
// it, so the buttons and the rest of the game need to know only the manager. Every panel is
// authored by the menu builder.
class UIManager : public Component, public GlobalInstance<UIManager, "UIManager"> {
public:
    // Panels, one per GameScreen value (4 is empty); pop-ups are a dimmer image whose first child
    // is the body that zooms.
    std::vector<Ref<ui::RectTransform>> screens;
    float tweenTime = 0.25f;

    // The tab bar's buttons (GameScreen 0-3) and their sprites: [0] selected, [1] normal.
    std::vector<Ref<ui::Image>> buttonImages;
    std::vector<std::string> tabButtonSprites;

    // Objects of the run, looked up when empty.
    Ref<Player> player;
    Ref<RunOwner> run; // the run's owner, handed over by game/ or looked up
    Ref<Camera> camera;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // The screen the manager is on. Setting it tells the ride whether a run is on (the HUD), the
    // garage is on show (the menu screens) or the run is halted (pause, offers, results).
    GameScreen currentScreen() const { return currentScreen_; }
    void setCurrentScreen(GameScreen screen);

    // Screen switching.
    void ToScreen(GameScreen toScreen);
    void screenFlyIn(int screen);
    void screenFlyOut(int screen);
    void popUpAnimation(int panel);
    void closePopUpAnimation(int panel);
    void OnClickOk(int screen) { closePopUpAnimation(screen); }
    void DisablePopUp(int screen, float delay); // runs the timed routine
    void GameplayScreenFlyIn(float tweenMultiplier);
    void GameplayScreenFlyOut();

    // Screens and pop-ups need their RectTransform; nullptr (and a logged error) when the index
    // names no authored panel.
    ui::RectTransform* panel(int screen) const;
    Player* findPlayer();

    // The components of the screens, found beside the manager as it wakes; nullptr when absent.
    RunHud* hud() const { return hud_.get(); }
    ResultsPopUps* results() const { return results_.get(); }
    OfferPopUps* offers() const { return offers_.get(); }
    DailyRewards* dailyRewards() const { return dailyRewards_.get(); }
    GarageScreen* garageScreen() const { return garageScreen_.get(); }
    GarageTurntable* turntable() const { return turntable_.get(); }
    SettingsPopUp* settings() const { return settings_.get(); }
    MainMenu* mainMenu() const { return mainMenu_.get(); }
    RunFlow* runFlow() const { return runFlow_.get(); }
    MenuAudio* audio() const { return audio_.get(); }

    // ---- Handlers under the game's names (ui/UIManagerHandlers.cpp) ----
    // Run flow.
    void OnClickPlay();
    void OnClickPause();
    void pauseTime();
    void onClickResume();
    void OnClickRestart();
    void OnClickNextLevel();
    void OnQuitDown();
    void setDiskToExitRotation();

    // Settings.
    void OnClickSettings();
    void loadSettingVisuals();
    void OnClickMusic();
    void OnClickSound();
    void OnClickControl();
    void OnClickControl(int controlID);
    void OnClickPlayerLeftHanded();
    void OnTiltSensitivityValueChanged();
    void onDropDownValueChanged();
    void setRantPreference();

    // Main menu, credits and statistics.
    void OnClickCredits();
    void OnClickBrisklore();
    void OnClickDravikLinkedin();
    void OnClickRateUS();
    void OnClickPlayerStats();
    void loadPlayerStats();
    void updateMenuVisuals();
    void updateDiamondsInventory();

    // Sound.
    void playMenuAudio(AudioClipType audioClipType);
    void playButtonSound() { playMenuAudio(AudioClipType::button); }
    void playUpgradeSound() { playMenuAudio(AudioClipType::upgrade); }
    void followMusicSetting();
    void bassDrop();

    // Garage screen.
    void setHoverBike(int bike);
    void OnClickNextHoverBike();
    void OnClickPreviousHoverBike();
    void updateGarageVisuals();
    void loadHoverBikeSpecialAbilities();
    void OnClickPurchase();
    void turntableDrag();

    // Results and offers.
    bool isDailyRewardAdAvailable() const;
    void OnGameOver(const RunResult& run);
    void setGameoverButtons(bool set);
    void showInterstitialAd();
    void showReviveMePopUp(const std::string& gameOverReason);
    void OnClickReviveMe();
    void SkipReviveMe();
    void OnClickDoubleDiamonds();
    void OnClickDoubleDiamondsSkip();
    void showPowerupUnlockPopup();
    void OnClickRewards();
    void OnClickDailyReward(int package);
    void fetchDailyRewards();
    std::string getTodayDate() const;

    // HUD of a run.
    void showFuelGlow(float a);
    void showHealthGlow(float health, float a);
    void showDiamondsCollected(int starsCollected);
    float fuelGlowAlpha() const;
    float healthGlowAlpha() const;
    void updateInventoryVisuals();
    void headStartAnimation();
    void GameplayFeedback();
    void sendMessageGampelayDebug(std::string_view msg);

    // Upgrades and powerups, kept by their own components (ui/UIManagerShop.cpp).
    void OnClickUpgradePopUp(int ID);
    void purchasePowerup(int ID);

    void logScreenVisitEvent(const std::string& screen);

    // Level texts and the level list, kept by their own components (ui/UIManagerLevels.cpp).
    void setLevelNoFeedback(int level);
    void setCurrentInstruction(const std::string& instruction);
    void setLevelFeedback();
    void SnapTo(int level);

private:
    GameScreen currentScreen_ = GameScreen::Menu;
    Ref<RunHud> hud_;
    Ref<ResultsPopUps> results_;
    Ref<OfferPopUps> offers_;
    Ref<DailyRewards> dailyRewards_;
    Ref<GarageScreen> garageScreen_;
    Ref<GarageTurntable> turntable_;
    Ref<SettingsPopUp> settings_;
    Ref<MainMenu> mainMenu_;
    Ref<RunFlow> runFlow_;
    Ref<MenuAudio> audio_;
    Routine disablePopUpRoutine(int screen, float delay);
    // A panel opened again before its pending deactivation must stay open.
    void keepOpen(int screen);
    std::vector<RoutineId> pendingDisable_ = std::vector<RoutineId>(kGameScreenCount, 0);
    void markTab();
};

// The texts of the named text fields of every visible panel, as name -> text, under "texts" of the
// UI toolkit's "ui" dump section (registered by the manager as it wakes).
void writeUiTexts(Json& uiSection);

} // namespace hl
