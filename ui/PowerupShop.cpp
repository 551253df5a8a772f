// One powerup unit for diamonds: price check, telemetry, debit and stock, saved together.
#include "ui/PowerupShop.h"

#include "engine/platform/Application.h"
#include "progression/InGameData.h"
#include "services/CustomAnalytics.h"
#include "ui/MainMenu.h"
#include "ui/MenuAudio.h"

namespace hl {

namespace {
constexpr int kHacktivist = 0;
} // namespace

void PowerupShop::purchasePowerup(int ID) {
    InGameData* s = inGameData.get();
    if (!s) return;
    if (ID < 0 || ID >= InGameData::kPowerupCount) {
        if (mainMenu) mainMenu->updateDiamondsInventory();
        return;
    }
    // Short of the price: the click sound and nothing else.
    const int price = s->getPowerupCost(ID);
    if (s->getDiamondsInventory() < price) {
        if (audio) audio->playMenuAudio(AudioClipType::button);
        return;
    }
    // Telemetry with one flag per powerup; the editor posts only the hacktivist's.
    if (ID == kHacktivist || !Application::isEditor())
        if (CustomAnalytics* analytics = customAnalytics.get()) {
            int flags[InGameData::kPowerupCount] = {};
            flags[ID] = 1;
            startRoutine(analytics->PowerupPurchaseEvent(flags[0], flags[1], flags[2], flags[3], flags[4]));
        }
    // The stock first, so the one save of the debit carries both.
    s->setPowerupInventory(ID, 1);
    s->setDiamondsInventory(-price);
    if (audio) audio->playMenuAudio(AudioClipType::upgrade);
    if (mainMenu) mainMenu->updateDiamondsInventory();
}

} // namespace hl
