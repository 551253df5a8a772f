#pragma once
#include "engine/core/Component.h"
#include "run/RunOwner.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace hl {

class LevelBriefing;
class LevelManager;
namespace ui {
class Text;
}

// The level's part of the HUD: the level label, the briefing, the mm:ss timer and the open
// objectives, one per line in a fixed order with their live counts. Its check of the objectives
// every frame of a run is what completes a level.
class LevelHud : public Component {
public:
    static constexpr int kLineCapacity = 64; // characters each objective line keeps room for

    // Authored by the HUD builder.
    Ref<ui::Text> level, currentInstruction, timer;
    Ref<GameObject> timerContainer;
    Ref<LevelBriefing> briefing; // shows `currentInstruction` on its backing
    Ref<RunOwner> run; // the run's owner, handed over by game/ or looked up
    std::vector<Ref<ui::Text>> levelObjectiveFeedbacks;
    Ref<LevelManager> levelManager; // handed over by game/

    // Adds the level's lines to the dump's "ui" section, after the screen manager's texts.
    void start() override;
    // After every other update of the frame, so that a counter that reached 0 this frame completes
    // the level on this frame.
    void lateUpdate() override;

    // "Level " and the number; empty for the endless ride.
    void setLevelNoFeedback(int levelNo);
    // Sets the briefing and shows it afresh.
    void setCurrentInstruction(const std::string& instruction);
    // The briefing again, as asked by a tap on the level's label.
    void showBriefing();
    // One frame of the timer and the objective lines; completes the level when nothing is open.
    void setLevelFeedback();
    // Room in every line for its longest text, so the frames of a run allocate nothing.
    void reserveBuffers();

private:
    char line_[128] = {};
};

} // namespace hl
