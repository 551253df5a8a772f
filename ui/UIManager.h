#pragma once
#include "engine/core/Component.h"
#include "engine/core/Dump.h"
#include "engine/core/Ref.h"
#include "services/RunResult.h"
#include "ui/GameScreen.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hl {

class AudioClip;
class AudioSource;
class Camera;
class Player;
namespace ui {
class Button;
class Dropdown;
class Image;
class RectTransform;
class Slider;
class Text;
} // namespace ui

enum class AudioClipType { button = 0, upgrade = 1 };

// The screen manager: owns every panel and pop-up, switches between them with short slides and
// zooms, runs the menu flow over the garage and the run flow, and keeps the player's settings in
// the preference store. Every panel, text and button below is authored by the menu builder.
class UIManager : public Component {
public:
    // Panels, one per GameScreen value (4 is empty); pop-ups are a dimmer image whose first child
    // is the body that zooms.
    std::vector<Ref<ui::RectTransform>> screens;
    float tweenTime = 0.25f;

    // Tab bar and the balance.
    std::vector<Ref<ui::Image>> buttonImages;  // GameScreen 0-3
    std::vector<std::string> tabButtonSprites; // [0] selected, [1] normal
    Ref<ui::Text> diamonds;
    Ref<GameObject> rewardNotificationDot;

    // Objects of the run, looked up when empty.
    Ref<Player> player;
    Ref<Camera> camera;

    // Sound.
    Ref<AudioSource> backgroundMusic, mainMenuAS, heatAS;
    std::vector<std::shared_ptr<const AudioClip>> audioClips; // by AudioClipType

    // Settings pop-up.
    Ref<GameObject> music, sound, playerLeftHanded; // check marks
    Ref<ui::Text> control;
    Ref<ui::Slider> tiltSensitivitySlider;
    Ref<ui::Dropdown> dropdown; // rant language, option index = stored value

    // Player statistics pop-up.
    Ref<ui::Text> hoursPlayed, totalVehiclesDestroyed, totalDistanceTravelled, highestDistanceTravelled,
        totalEnemiesKilled;

    // Main menu, garage and upgrade screens.
    Ref<ui::Text> hoverbikeName;
    Ref<GameObject> buttonPlay;
    std::vector<Ref<ui::Button>> buttonUpgrades;
    std::vector<Ref<ui::Text>> textUpgrades;
    Ref<GameObject> upgradePopUp, buttonPurchase, iconLock;
    Ref<ui::Image> buttonPurchaseImage;
    Ref<ui::Text> buttonPurchaseCost;
    std::vector<std::string> buttonPurchaseSprites; // [0] affordable, [1] not
    std::vector<Ref<ui::Image>> abilitiesIcons;
    // Ability sprites: multiplier, hacktivist, EMP, time travel, shield, missile, head start.
    std::vector<std::string> abilitiesSprites;
    std::vector<Ref<ui::Text>> abilitiesText;
    int lastAvailableSelectedHoverBike = 0;

    // Turntable drag.
    float rotateSpeed = 120; // degrees per second, authored
    float startingPosition = 0;
    float rotationVelocity = 0;

    Ref<ui::Image> BassDrop;
    Ref<ui::Text> gameplayDebug;

    static UIManager* Instance();
    void awake() override;
    void start() override;
    void update() override;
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

    // Run flow.
    void OnClickPlay();
    void OnClickPause();
    void pauseTime();
    void onClickResume();
    void OnClickRestart();
    void OnClickNextLevel();
    void OnQuitDown();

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

    // Other menus and small operations.
    void OnClickCredits();
    void OnClickBrisklore();
    void OnClickDravikLinkedin();
    void OnClickRateUS();
    void OnClickPlayerStats();
    void loadPlayerStats();
    void updateMenuVisuals();
    void updateDiamondsInventory();
    void playMenuAudio(AudioClipType audioClipType);
    void playButtonSound() { playMenuAudio(AudioClipType::button); }
    void playUpgradeSound() { playMenuAudio(AudioClipType::upgrade); }
    void logScreenVisitEvent(const std::string& screen);
    void setDiskToExitRotation();
    void bassDrop();
    void sendMessageGampelayDebug(std::string_view msg);

    // Garage screen.
    void setHoverBike(int bike);
    void OnClickNextHoverBike();
    void OnClickPreviousHoverBike();
    void updateGarageVisuals();
    void loadHoverBikeSpecialAbilities();
    void OnClickPurchase();

    // Results and rewards (ui/UIManagerResults.cpp; the full results come with the run results).
    Ref<ui::Text> title, reviveMePopUpTitle;
    bool isDailyRewardAdAvailable() const;
    void OnGameOver(const RunResult& run);
    void showReviveMePopUp(const std::string& gameOverReason);
    void OnClickReviveMe();
    void SkipReviveMe();
    void OnClickDoubleDiamonds();
    void OnClickDoubleDiamondsSkip();
    void showPowerupUnlockPopup();
    void OnClickRewards();

    // The garage turntable: one frame of the drag and the spin left after it.
    void turntableDrag();

    // ---- HUD operations of a run (declared and defined by the HUD; ui/UIManagerHud.cpp) ----
    // Flashes over the fuel bar, the health bar and the diamond counter (authored when the HUD is
    // built; without them the alphas are still kept, so the bike's pulsing works the same).
    Ref<ui::Image> FuelGlow, HealthGlow, DiamondGlow;
    Ref<ui::Text> gameplayDiamondsCollected;
    float fuelGlowLevel = 0, healthGlowLevel = 0, diamondGlowLevel = 0;
    void showFuelGlow(float a);
    void showHealthGlow(float health, float a);
    void showDiamondsCollected(int starsCollected);
    float fuelGlowAlpha() const { return fuelGlowLevel; }
    float healthGlowAlpha() const { return healthGlowLevel; }
    void updateInventoryVisuals();
    void headStartAnimation();
    // Every frame of a run: the flashes fade out.
    void GameplayFeedback();
    // ---- end of HUD operations ----

    // Level texts and the level list, kept by their own components (ui/UIManagerLevels.cpp).
    void setLevelNoFeedback(int level);
    void setCurrentInstruction(const std::string& instruction);
    void setLevelFeedback();
    void SnapTo(int level);

    // Screens and pop-ups need their RectTransform; nullptr (and a logged error) when the index
    // names no authored panel.
    ui::RectTransform* panel(int screen) const;
    Player* findPlayer();

private:
    GameScreen currentScreen_ = GameScreen::Menu;
    Routine disablePopUpRoutine(int screen, float delay);
    // A panel opened again before its pending deactivation must stay open.
    void keepOpen(int screen);
    std::vector<RoutineId> pendingDisable_ = std::vector<RoutineId>(kGameScreenCount, 0);
    void rotateDisk(float degrees);
    void markTab();
};

// The enemy rant language for a region code ("PK", "CN", ...): 0 English, 1 Urdu, 2 Mandarin,
// 3 Arabic, 4 Thai.
int rantLanguageForRegion(std::string_view region);
// The player's region from the platform locale (LC_ALL, else LANG: "ur_PK.UTF-8" gives "PK").
std::string platformRegion();

// The texts of the named text fields of every visible panel, as name -> text, under "texts" of the
// UI toolkit's "ui" dump section (registered by the manager as it wakes).
void writeUiTexts(Json& uiSection);

} // namespace hl
