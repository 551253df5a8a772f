#pragma once

union SDL_Event;

namespace hl {

// The window losing focus or the app going to the background mid-run pauses the run on the pause
// panel and silences the game; getting focus back brings the sound back, and the pause panel's
// resume counts down on the HUD before the bike takes input again.
class FocusPause {
public:
    static void focusLost();
    static void focusGained();
    // A window or app event; true when it was one of focus.
    static bool handleEvent(const SDL_Event& e);
    // The script line that does what a focus event did ("focus lost" or "focus gained").
    static const char* commandFor(const SDL_Event& e);
    // The script command `focus lost|gained`.
    static void registerCommand();
};

} // namespace hl
