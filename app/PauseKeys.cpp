/*
 * Makes one pause-or-resume action out of Escape and a controller's Start, chosen by the screen
 * showing; on other screens it does nothing.
 */
#include "app/PauseKeys.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "ui/RunFlow.h"
#include "ui/UIManager.h"

namespace hl {

void PauseKeys::update() {
    const bool start = Input::controllerButton("start");
    const bool pressed = Input::getKeyDown("Escape") || (start && !startHeld_);
    // Start is read as held, not as pressed. Remembering it before the returns below makes a long
    // hold count once.
    startHeld_ = start;
    UIManager* ui = this->ui.get();
    if (!pressed || !ui) return;
    RunFlow* run = ui->getComponent<RunFlow>();
    if (!run) return;
    if (ui->currentScreen() == GameScreen::Gameplay)
        run->OnClickPause();
    else if (ui->currentScreen() == GameScreen::Pause)
        run->onClickResume();
}

} // namespace hl
