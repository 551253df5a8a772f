// The handlers under the game's names, each handed to the component that owns it. A handler whose
// component is missing does nothing; the HUD's alphas read 0.
#include "ui/DailyRewards.h"
#include "ui/GarageScreen.h"
#include "ui/GarageTurntable.h"
#include "ui/MainMenu.h"
#include "ui/OfferPopUps.h"
#include "ui/ResultsPopUps.h"
#include "ui/RunFlow.h"
#include "ui/RunHud.h"
#include "ui/SettingsPopUp.h"
#include "ui/UIManager.h"

namespace hl {

// Forwards UI events and refresh requests from UIManager to the component objects that do the
// work, so callers deal with one class. A call goes straight through on the caller's stack:
// nothing is queued, so a request made while its component pointer is null is dropped. The
// pointers are tested one by one, so the settings, for example, work without a HUD. Arguments go
// on unchanged and unchecked, which leaves range checks to the receiver. The methods here change
// no state of their own; all they share is the set of component pointers.
void UIManager::OnClickPlay() {
    if (runFlow_) runFlow_->OnClickPlay();
}
void UIManager::OnClickPause() {
    if (runFlow_) runFlow_->OnClickPause();
}
void UIManager::pauseTime() {
    if (runFlow_) runFlow_->pauseTime();
}
void UIManager::onClickResume() {
    if (runFlow_) runFlow_->onClickResume();
}
void UIManager::OnClickRestart() {
    if (runFlow_) runFlow_->OnClickRestart();
}
void UIManager::OnClickNextLevel() {
    if (runFlow_) runFlow_->OnClickNextLevel();
}
void UIManager::OnQuitDown() {
    if (runFlow_) runFlow_->OnQuitDown();
}
// The disk's exit rotation is reached through runFlow_, not turntable_ or garageScreen_, so it
// depends on the run flow being set.
void UIManager::setDiskToExitRotation() {
    if (runFlow_) runFlow_->setDiskToExitRotation();
}

void UIManager::OnClickSettings() {
    if (settings_) settings_->OnClickSettings();
}
void UIManager::loadSettingVisuals() {
    if (settings_) settings_->loadSettingVisuals();
}
void UIManager::OnClickMusic() {
    if (settings_) settings_->OnClickMusic();
}
void UIManager::OnClickSound() {
    if (settings_) settings_->OnClickSound();
}
void UIManager::OnClickControl() {
    if (settings_) settings_->OnClickControl();
}
// The argument alone picks this overload: a button wired without an ID lands in the one above. The
// ID is passed on as it comes.
void UIManager::OnClickControl(int controlID) {
    if (settings_) settings_->OnClickControl(controlID);
}
void UIManager::OnClickPlayerLeftHanded() {
    if (settings_) settings_->OnClickPlayerLeftHanded();
}
void UIManager::OnTiltSensitivityValueChanged() {
    if (settings_) settings_->OnTiltSensitivityValueChanged();
}
void UIManager::onDropDownValueChanged() {
    if (settings_) settings_->onDropDownValueChanged();
}
void UIManager::setRantPreference() {
    if (settings_) settings_->setRantPreference();
}

void UIManager::OnClickCredits() {
    if (mainMenu_) mainMenu_->OnClickCredits();
}
void UIManager::OnClickBrisklore() {
    if (mainMenu_) mainMenu_->OnClickBrisklore();
}
void UIManager::OnClickDravikLinkedin() {
    if (mainMenu_) mainMenu_->OnClickDravikLinkedin();
}
void UIManager::OnClickRateUS() {
    if (mainMenu_) mainMenu_->OnClickRateUS();
}
void UIManager::OnClickPlayerStats() {
    if (mainMenu_) mainMenu_->OnClickPlayerStats();
}
void UIManager::loadPlayerStats() {
    if (mainMenu_) mainMenu_->loadPlayerStats();
}
// Goes to garageScreen_, although the calls around it go to mainMenu_. With only the main menu
// set, this refresh does nothing.
void UIManager::updateMenuVisuals() {
    if (garageScreen_) garageScreen_->updateMenuVisuals();
}
void UIManager::updateDiamondsInventory() {
    if (mainMenu_) mainMenu_->updateDiamondsInventory();
}

void UIManager::playMenuAudio(AudioClipType audioClipType) {
    if (audio_) audio_->playMenuAudio(audioClipType);
}
void UIManager::followMusicSetting() {
    if (audio_) audio_->followMusicSetting();
}
void UIManager::bassDrop() {
    if (audio_) audio_->bassDrop();
}

void UIManager::setHoverBike(int bike) {
    if (garageScreen_) garageScreen_->setHoverBike(bike);
}
void UIManager::OnClickNextHoverBike() {
    if (garageScreen_) garageScreen_->OnClickNextHoverBike();
}
void UIManager::OnClickPreviousHoverBike() {
    if (garageScreen_) garageScreen_->OnClickPreviousHoverBike();
}
void UIManager::updateGarageVisuals() {
    if (garageScreen_) garageScreen_->updateGarageVisuals();
}
void UIManager::loadHoverBikeSpecialAbilities() {
    if (garageScreen_) garageScreen_->loadHoverBikeSpecialAbilities();
}
void UIManager::OnClickPurchase() {
    if (garageScreen_) garageScreen_->OnClickPurchase();
}
// Tests turntable_ apart from garageScreen_, so dragging and choosing a bike do not depend on each
// other's component.
void UIManager::turntableDrag() {
    if (turntable_) turntable_->turntableDrag();
}

// The && stops at a null pointer, so a missing component reads as false. The caller cannot tell
// that from a component that has no ad to offer.
bool UIManager::isDailyRewardAdAvailable() const {
    return dailyRewards_ && dailyRewards_->isDailyRewardAdAvailable();
}
// The result is passed on by reference, without a copy at this step, so the caller's object must
// live until the call returns.
void UIManager::OnGameOver(const RunResult& run) {
    if (results_) results_->OnGameOver(run);
}
void UIManager::setGameoverButtons(bool set) {
    if (results_) results_->setGameoverButtons(set);
}
void UIManager::showInterstitialAd() {
    if (results_) results_->showInterstitialAd();
}
// Returns nothing either way, so a caller that waits for the player's answer gets no sign when
// results_ is null and no pop-up was asked for.
void UIManager::showReviveMePopUp(const std::string& gameOverReason) {
    if (results_) results_->showReviveMePopUp(gameOverReason);
}
void UIManager::OnClickReviveMe() {
    if (results_) results_->OnClickReviveMe();
}
void UIManager::SkipReviveMe() {
    if (results_) results_->SkipReviveMe();
}
void UIManager::OnClickDoubleDiamonds() {
    if (offers_) offers_->OnClickDoubleDiamonds();
}
void UIManager::OnClickDoubleDiamondsSkip() {
    if (offers_) offers_->OnClickDoubleDiamondsSkip();
}
void UIManager::showPowerupUnlockPopup() {
    if (offers_) offers_->showPowerupUnlockPopup();
}
void UIManager::OnClickRewards() {
    if (dailyRewards_) dailyRewards_->OnClickRewards();
}
void UIManager::OnClickDailyReward(int package) {
    if (dailyRewards_) dailyRewards_->OnClickDailyReward(package);
}
void UIManager::fetchDailyRewards() {
    if (dailyRewards_) dailyRewards_->fetchDailyRewards();
}
// The one method here that needs no component: getTodayDate is called on the class itself, so it
// gives a date even while dailyRewards_ is null.
std::string UIManager::getTodayDate() const { return DailyRewards::getTodayDate(); }

void UIManager::showFuelGlow(float a) {
    if (hud_) hud_->showFuelGlow(a);
}
// Health comes first and the alpha second. Both are floats, so swapped arguments would compile
// without a word.
void UIManager::showHealthGlow(float health, float a) {
    if (hud_) hud_->showHealthGlow(health, a);
}
void UIManager::showDiamondsCollected(int starsCollected) {
    if (hud_) hud_->showDiamondsCollected(starsCollected);
}
// A 0 from here can mean a faded glow or no HUD at all, so it does not tell whether hud_ is set.
float UIManager::fuelGlowAlpha() const { return hud_ ? hud_->fuelGlowAlpha() : 0; }
float UIManager::healthGlowAlpha() const { return hud_ ? hud_->healthGlowAlpha() : 0; }
void UIManager::updateInventoryVisuals() {
    if (hud_) hud_->updateInventoryVisuals();
}
void UIManager::headStartAnimation() {
    if (hud_) hud_->headStartAnimation();
}
// ride::hudFrame calls this for the HUD's part of a frame. Without hud_ that step is skipped and
// the caller carries on.
void UIManager::GameplayFeedback() {
    if (hud_) hud_->GameplayFeedback();
}
// The view does not own its characters: the text behind msg must stay alive until the call
// returns.
void UIManager::sendMessageGampelayDebug(std::string_view msg) {
    if (hud_) hud_->sendMessageGampelayDebug(msg);
}

} // namespace hl
