/*
 * Writes the menu's numbers, notices and pop-ups from the stored game data and the configured
 * links. Each click handler fills in its texts first and then asks the screen switch to show the
 * pop-up. The link buttons all go through openLink, which either opens the address or puts a
 * notice on the credits. References are tested before use, so a part that is not set is skipped.
 */
#include "ui/MainMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "progression/InGameData.h"
#include "ui/MenuLinks.h"
#include "services/CustomAnalytics.h"
#include "ui/ScreenSwitch.h"

#include <cstdio>

namespace hl {

namespace {
void setText(const Ref<ui::Text>& t, std::string value) {
    if (t) t->text = std::move(value);
}
} // namespace

void MainMenu::awake() {
    if (!screens) Log::error("MainMenu: no screen manager handed to it");
    // A copy taken once at wake. Until then the links are empty strings, so a click would only
    // show its notice.
    links = MenuLinks::get();
}

void MainMenu::updateDiamondsInventory() {
    if (InGameData* store = inGameData.get())
        setText(diamonds, std::to_string(store->playerData.Diamonds));
}

void MainMenu::showRewardNotification(bool available) {
    if (rewardNotificationDot) rewardNotificationDot->setActive(available);
}

void MainMenu::OnClickCredits() {
    // The notice outlives the pop-up, so one left by an earlier visit is wiped before the credits
    // show again.
    if (linkNotice) linkNotice->text.clear();
    if (rateUsButton) rateUsButton->setActive(!Application::isEditor());
    if (ScreenSwitch* ui = screens.get()) ui->popUpAnimation(int(GameScreen::Credits));
}

void MainMenu::openLink(const std::string& url, const char* what, const char* missing) {
    // A configured link also clears the notice, so a message from a previous button does not stay
    // beside one that works.
    if (linkNotice) linkNotice->text = url.empty() ? missing : "";
    if (!url.empty()) MenuLinks::open(url, what);
}

void MainMenu::OnClickBrisklore() { openLink(links.brisklore, "brisklore", kNoChannel); }

void MainMenu::OnClickDravikLinkedin() { openLink(links.dravikLinkedin, "dravikLinkedin", kNoProfile); }

// The store pages exist on the phones only.
void MainMenu::OnClickRateUS() {
    switch (Application::platform()) {
    case RuntimePlatform::Android:
        openLink(links.rateUsAndroid, "rateUsAndroid", kNoStorePage);
        break;
    case RuntimePlatform::IPhonePlayer:
        openLink(links.rateUsIOS, "rateUsIOS", kNoStorePage);
        break;
    // No page to open here, and no notice either.
    case RuntimePlatform::Editor:
        break;
    }
}

void MainMenu::OnClickPlayerStats() {
    ScreenSwitch* ui = screens.get();
    CustomAnalytics::screenVisitEvent("PlayerStats");
    // Filled before the pop-up opens, so it shows the current totals.
    loadPlayerStats();
    if (ui) ui->popUpAnimation(int(GameScreen::PlayerStats));
}

void MainMenu::loadPlayerStats() {
    InGameData* store = inGameData.get();
    if (!store) return;
    char hours[32];
    // Two decimals: 1.5 hours reads "1.50". snprintf cuts text that is too long for the buffer
    // instead of overrunning it.
    std::snprintf(hours, sizeof hours, "%.2f", double(store->getHoursPlayed()));
    setText(hoursPlayed, hours);
    setText(totalVehiclesDestroyed, std::to_string(store->getTotalVehiclesDestroyed()));
    setText(totalDistanceTravelled, std::to_string(store->getTotalDistanceTravelled()) + "m");
    setText(highestDistanceTravelled, std::to_string(store->getHighestDistanceTravelled()) + "m");
    setText(totalEnemiesKilled, std::to_string(store->getTotalEnemiesKilled()));
}

} // namespace hl
