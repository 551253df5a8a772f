/*
 * Turns SDL window and app events into two actions, losing and regaining focus, and offers the
 * same two to scripts. Events come in through handleEvent, while the script command calls
 * focusLost and focusGained directly. Losing focus mutes the sound and pauses a run in play;
 * regaining it only unmutes, so a paused run waits for its own resume.
 */
#include "app/FocusPause.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ScriptCommands.h"
#include "ui/RunFlow.h"
#include "ui/UIManager.h"

#include <SDL2/SDL.h>

namespace hl {

void FocusPause::focusLost() {
    if (AudioSystem* audio = AudioSystem::current()) audio->setMuted(true);
    // Pause is pressed only from the gameplay screen; on a menu or an open pause panel just the
    // sound changes.
    if (UIManager* ui = UIManager::Instance(); ui && ui->currentScreen() == GameScreen::Gameplay) {
        Log::info("focus lost: the run pauses");
        if (RunFlow* run = ui->getComponent<RunFlow>()) run->OnClickPause();
    }
}

void FocusPause::focusGained() {
    if (AudioSystem* audio = AudioSystem::current()) audio->setMuted(false);
}

namespace {
bool is_lost(const SDL_Event& e) {
    return e.type == SDL_APP_WILLENTERBACKGROUND ||
           (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST);
}
bool is_gained(const SDL_Event& e) {
    return e.type == SDL_APP_DIDENTERFOREGROUND ||
           (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
}
} // namespace

bool FocusPause::handleEvent(const SDL_Event& e) {
    if (is_lost(e)) {
        focusLost();
        return true;
    }
    if (is_gained(e)) {
        focusGained();
        return true;
    }
    return false;
}

// Ask only about an event handleEvent accepted: whatever is not a loss reads as "focus gained".
const char* FocusPause::commandFor(const SDL_Event& e) { return is_lost(e) ? "focus lost" : "focus gained"; }

void FocusPause::registerCommand() {
    ScriptCommands::add("focus", {"focus lost|gained",
                                  [](const std::vector<std::string>& a) {
                                      // An empty string means the arguments are fine. The action
                                      // below reads a[0] unchecked, so it relies on this test.
                                      return a.size() == 1 && (a[0] == "lost" || a[0] == "gained")
                                                 ? std::string()
                                                 : std::string("wants lost or gained");
                                  },
                                  [](const std::vector<std::string>& a) {
                                      if (a[0] == "lost")
                                          focusLost();
                                      else
                                          focusGained();
                                      return std::string();
                                  }});
}

} // namespace hl
