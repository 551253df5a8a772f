/*
 * Translates focus events from SDL, or from the `focus` script command, into two calls: focusLost
 * and focusGained. Both sources share these functions, so a script can exercise the behaviour
 * without a real window.
 */
#include "app/FocusPause.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/ScriptCommands.h"
#include "ui/UIManager.h"

#include <SDL2/SDL.h>

namespace hl {

void FocusPause::focusLost() {
    if (AudioSystem* audio = AudioSystem::current()) audio->setMuted(true);
    // The sound is muted on whatever screen is showing, but the pause click is sent only from
    // Gameplay, so menus and an already paused run are left alone.
    if (UIManager* ui = UIManager::Instance(); ui && ui->currentScreen() == GameScreen::Gameplay) {
        Log::info("focus lost: the run pauses");
        ui->OnClickPause();
    }
}

void FocusPause::focusGained() {
    if (AudioSystem* audio = AudioSystem::current()) audio->setMuted(false);
}

bool FocusPause::handleEvent(const SDL_Event& e) {
    // SDL_Event is a union, so e.window may be read only after the type says SDL_WINDOWEVENT.
    if (e.type == SDL_APP_WILLENTERBACKGROUND ||
        (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)) {
        focusLost();
        return true;
    }
    if (e.type == SDL_APP_DIDENTERFOREGROUND ||
        (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)) {
        focusGained();
        return true;
    }
    return false;
}

void FocusPause::registerCommand() {
    ScriptCommands::add("focus", {"focus lost|gained",
                                  [](const std::vector<std::string>& a) {
                                      return a.size() == 1 && (a[0] == "lost" || a[0] == "gained")
                                                 ? std::string()
                                                 : std::string("wants lost or gained");
                                  },
                                  [](const std::vector<std::string>& a) {
                                      // The check has let through exactly one word, "lost" or
                                      // "gained", so anything but "lost" means "gained" here.
                                      if (a[0] == "lost")
                                          focusLost();
                                      else
                                          focusGained();
                                      return std::string();
                                  }});
}

} // namespace hl
