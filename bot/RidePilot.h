#pragma once
#include "bot/AutopilotStyle.h"
#include "bot/AutopilotTuning.h"
#include "bot/MinefieldPlan.h"
#include "bot/RoadView.h"

#include <array>
#include <cstdint>
#include <random>

namespace hl {

class BikeAbilities;
class BotInputSource;
class LevelManager;
class Player;

// The autopilot's riding: from what the road view shows it picks a lane, steers to it with the
// keys, boosts and brakes, aims the mouse at the sentient's drawn position and holds the trigger,
// and taps the ability keys when they pay. It presses only through the bot source.
class RidePilot {
public:
    RidePilot(AutopilotStyle style, const AutopilotTuning& tuning, uint32_t seed);

    // One frame of a run on the road.
    void ride(const RoadView& view, const Player& bike, const LevelManager* level, BotInputSource& hands, float dt);
    // Between runs: nothing held, the lane forgotten.
    void letGo(BotInputSource& hands);

    AutopilotStyle style() const { return style_; }
    void setStyle(AutopilotStyle style) { style_ = style; }
    int targetLane() const { return target_; }
    // Ability keys tapped so far, by the game's order (hack, EMP, time travel, shield, missile).
    const std::array<int, 5>& abilityTaps() const { return taps_; }

    // The seconds until something in lane `x` reaches the bike (a large number when none will);
    // without `mines`, traffic and wrecks only (the field's plan sees to the mines).
    float secondsClear(const RoadView& view, float x, bool mines = true) const;
    const MinefieldPlan& minefield() const { return minefield_; }

private:
    void chooseLaneCarefully(const RoadView& view, const Player& bike, const LevelManager* level);
    void chooseLaneRecklessly(const RoadView& view, float dt);
    void steer(const RoadView& view, BotInputSource& hands);
    bool inHurry(const Player& bike, const LevelManager* level) const;
    void setSpeed(const RoadView& view, const Player& bike, const LevelManager* level, BotInputSource& hands, float dt);
    void fight(const RoadView& view, const Player& bike, BotInputSource& hands);
    void useAbilities(const RoadView& view, const Player& bike, const LevelManager* level, BotInputSource& hands, float dt);
    float pickupValue(const RoadView& view, const Player& bike, const LevelManager* level, float x, float clearFor) const;
    bool aimAt(glm::vec3 world, glm::vec3 from, BotInputSource& hands);
    void tap(int ability, const BikeAbilities& powers, BotInputSource& hands);
    enum class Control { Left, Right, Boost, Brake };
    void hold(Control c, BotInputSource& hands, bool held);

    AutopilotStyle style_;
    const AutopilotTuning& tuning_;
    MinefieldPlan minefield_;
    std::mt19937 random_; // its own stream: the game's follows --seed whether it plays or not
    int target_ = -1;
    float weaveLeft_ = 0;
    float stuckFor_ = 0;    // seconds the bike has been held in place
    float unpinning_ = 0;   // seconds left of steering out of it
    float abilityWait_ = 0; // seconds before the next ability
    float jumpWait_ = 0;    // ... and before the next jump
    int countAtTap_ = 0;    // uses left of the ability tapped, when it was tapped
    bool firing_ = false;
    bool boostHeld_ = false;
    bool phone_ = false; // a phone platform: tilt or touch and a controller instead of the keyboard
    float boostHeldFor_ = 0;
    std::array<int, 5> taps_{};
    std::array<bool, 5> tapped_{}; // held this frame, let go the next
};

} // namespace hl
