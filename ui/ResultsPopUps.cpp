#include "ui/ResultsPopUps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Text.h"
#include "progression/InGameData.h"
#include "ride/Player.h"
#include "services/CustomAnalytics.h"
#include "ui/LevelResults.h"
#include "ui/UIManager.h"

namespace hl {

void ResultsPopUps::awake() {
    screens_.reset(getComponent<UIManager>());
    if (!screens_) Log::error("ResultsPopUps: no screen manager beside it");
}

void ResultsPopUps::OnGameOver(const RunResult& run) {
    UIManager* ui = screens_.get();
    if (!ui) return;
    if (InGameData* store = InGameData::Instance())
        store->playerData.timesPlayed = addSaturated(store->playerData.timesPlayed, 1);
    ui->GameplayScreenFlyOut();
    if (title) title->text = run.gameOverReason;
    const int levelReward = LevelResults::Instance() ? LevelResults::Instance()->getLevelReward() : 0;
    ui->popUpAnimation(int(GameScreen::GameOver));
    ui->setCurrentScreen(GameScreen::GameOver);
    // Saves the record with the run counted, the level reward paid and the next level unlocked.
    if (InGameData* store = InGameData::Instance()) store->setDiamondsInventory(levelReward);
}

void ResultsPopUps::showReviveMePopUp(const std::string& gameOverReason) {
    UIManager* ui = screens_.get();
    if (!ui) return;
    if (reviveMePopUpTitle) reviveMePopUpTitle->text = gameOverReason;
    ui->setCurrentScreen(GameScreen::ReviveMe);
    ui->popUpAnimation(int(GameScreen::ReviveMe));
}

// Until the ad service is wired in, a shown ad rewards at once, as in the desktop editor.
void ResultsPopUps::OnClickReviveMe() {
    UIManager* ui = screens_.get();
    if (!ui) return;
    ui->closePopUpAnimation(int(GameScreen::ReviveMe));
    ui->setCurrentScreen(GameScreen::Gameplay);
    if (Player* bike = ui->findPlayer()) bike->continueGameplay();
}

void ResultsPopUps::SkipReviveMe() {
    UIManager* ui = screens_.get();
    if (!ui) return;
    CustomAnalytics::customEvent("ad skip", Json{{"rewarded", true}, {"placement", "ReviveMe"}});
    ui->closePopUpAnimation(int(GameScreen::ReviveMe));
    if (Player* bike = ui->findPlayer()) bike->showGameOver();
}

} // namespace hl
