#pragma once
#include <cstdint>

namespace hl {

// The panels of the screen manager; the value is the index into UIManager::screens. Value 4 is
// not used.
enum class GameScreen : int32_t {
    Menu = 0,
    Garage = 1,
    Upgrades = 2,
    Powerups = 3,
    Tab = 5,
    Gameplay = 6,
    Pause = 7,
    GameOver = 8,
    Settings = 9,
    PlayerStats = 10,
    Rewards = 11,
    DoubleDiamonds = 12,
    ReviveMe = 13,
    PowerupUnlocked = 14,
    Credits = 15,
    Aurora = 16,
    GameMode = 17,
    LevelSelection = 18,
};

constexpr int kGameScreenCount = 19;

// "Menu", "Garage", ...; "" for an index that names no screen.
const char* gameScreenName(GameScreen s);
inline const char* gameScreenName(int s) { return gameScreenName(GameScreen(s)); }

// Menu, Garage, Upgrades and Powerups: the screens shown with the tab bar over the garage.
inline bool isMenuScreen(GameScreen s) { return int(s) >= 0 && int(s) <= 3; }
// Pause to Credits: a dimmer whose first child is the body that zooms.
inline bool isPopUp(GameScreen s) { return int(s) >= 7 && int(s) <= 15; }

} // namespace hl
