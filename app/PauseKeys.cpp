#include "app/PauseKeys.h"

#include "engine/input/Input.h"
#include "ui/UIManager.h"

namespace hl {

void PauseKeys::update() {
    const bool start = Input::controllerButton("start");
    const bool pressed = Input::getKeyDown("Escape") || (start && !startHeld_);
    startHeld_ = start;
    UIManager* ui = this->ui.get();
    if (!pressed || !ui) return;
    if (ui->currentScreen() == GameScreen::Gameplay)
        ui->OnClickPause();
    else if (ui->currentScreen() == GameScreen::Pause)
        ui->onClickResume();
}

} // namespace hl
