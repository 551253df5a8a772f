#pragma once
#include "engine/core/Ref.h"

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace hl {

class BotInputSource;
class GameObject;
class LevelList;
class Scene;
class UIManager;

// The autopilot in the menus: it reads which screen is open and clicks the button a player would
// press there, by name, at the button's centre on screen, through the bot source. It starts the
// run it was asked for (the endless ride or level N), skips or takes the offers, restarts after the
// results, and between runs can run errands in the shops and the settings.
class MenuPilot {
public:
    struct Plan {
        int level = 0;            // 0 the endless ride
        bool errands = false;     // shops and settings between runs, revives and offers taken
        int errandsEvery = 3;     // runs between two rounds of errands
    };
    struct Counts {
        long clicks = 0;
        long purchaseClicks = 0;  // buy buttons pressed (bike, powerups, upgrades)
        long settingsClicks = 0;  // settings toggled
        long revivesTaken = 0;
        long revivesSkipped = 0;
        long restarts = 0;
        long pauses = 0;
        long toMenus = 0;
        long stuck = 0;           // screens it found no button to press on, given up
    };

    explicit MenuPilot(Plan plan);
    // One frame away from the road. `runsEnded` is how many runs have ended so far.
    void update(Scene& scene, BotInputSource& hands, int runsEnded);
    // Presses the button `name` now if a player could (a HUD button during a run, say).
    bool press(Scene& scene, BotInputSource& hands, const char* name) { return click(scene, hands, name); }
    // The next pause is left by restarting the run rather than resuming it.
    void restartAtNextPause() { restartAtPause_ = true; }
    // Between the press and the release of a click; nothing else may press meanwhile.
    bool clicking() const { return pressed_ || dragFrame_ >= 0; }
    const Counts& counts() const { return counts_; }
    // The errand steps still to go (the soak reads how far they came).
    size_t errandsLeft() const { return errands_.size() - errandStep_; }

private:
    bool click(Scene& scene, BotInputSource& hands, const char* name);
    bool clickable(Scene& scene, GameObject& button) const;
    // Drags the level list towards a button it holds out of view, as a thumb would.
    bool scrollTowards(Scene& scene, BotInputSource& hands, const char* name);
    void stepDrag(BotInputSource& hands);
    void queueErrands();
    void pressFor(Scene& scene, BotInputSource& hands, int screen);

    Plan plan_;
    // The screens it presses through, found in the scene when first asked for.
    Ref<UIManager> ui_;
    Counts counts_;
    Ref<LevelList> levelList_; // found when empty
    bool pressed_ = false;
    float wait_ = 0;           // unscaled seconds before the next press
    float runComing_ = 0;      // unscaled seconds left to wait for a run asked for to start
    float onScreenFor_ = 0;    // unscaled seconds on the current screen without a press landing
    int lastScreen_ = -1;
    int lastErrandRun_ = 0;
    int offers_ = 0;
    bool restartAtPause_ = false;           // offers seen, to take every other one in errands
    std::vector<const char*> errands_;
    size_t errandStep_ = 0;
    float errandTried_ = 0;
    std::string levelButton_;
    glm::vec2 dragFrom_{0}, dragTo_{0};
    int dragFrame_ = -1; // -1: no drag going
};

} // namespace hl
