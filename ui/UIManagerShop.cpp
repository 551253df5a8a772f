// The shop handlers under the game's names, handed to the components beside the manager.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/PowerupShop.h"
#include "ui/UIManager.h"
#include "ui/UpgradeScreen.h"

namespace hl {

void UIManager::OnClickUpgradePopUp(int ID) {
    if (auto* screen = getComponent<UpgradeScreen>())
        screen->OnClickUpgradePopUp(ID);
    else
        Log::error("UIManager: no upgrade screen");
}

void UIManager::purchasePowerup(int ID) {
    if (auto* shop = getComponent<PowerupShop>())
        shop->purchasePowerup(ID);
    else
        Log::error("UIManager: no powerup shop");
}

} // namespace hl
