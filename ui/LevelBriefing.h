#pragma once
#include "engine/core/Component.h"
#include "run/RunOwner.h"
#include "engine/core/Ref.h"

namespace hl {

namespace ui {
class CanvasGroup;
class Text;
} // namespace ui

// The level's briefing on its own backing: it shows when a level's run starts, fades once it has
// been read, and comes back whenever the player taps the level's label. It reads in riding time,
// so a pause or a tutorial step holds it where it is.
class LevelBriefing : public Component {
public:
    // Authored by the HUD builder.
    float holdSeconds = 5;      // fully shown this long
    float fadeSeconds = 0.75f;  // then faded out over this
    Ref<ui::CanvasGroup> group; // on the backing: fades it with its text
    Ref<ui::Text> text;
    Ref<RunOwner> run; // the run's owner, handed over by game/ or looked up

    // From the start again; a briefing without words stays hidden.
    void show();
    void update() override;
    // Seconds it has been on screen since the last `show`.
    float shownFor() const { return shownFor_; }

private:
    float shownFor_ = 0;
};

} // namespace hl
