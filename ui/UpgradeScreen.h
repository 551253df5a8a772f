#pragma once
#include "engine/core/Component.h"
#include "engine/core/Dump.h"
#include "engine/core/Ref.h"

namespace hl {

class InGameData;
class UpgradePopUp;

// The upgrades screen's side of the screen manager: opens the pop-up of a card, and writes what
// the upgrade and powerup screens show into the dump, keyed by owner and field
// ("buttonUpgrade9.cost", "Powerup2.inventory"), with the catalogue they read.
class UpgradeScreen : public Component {
public:
    // Handed over by game/.
    Ref<InGameData> inGameData;

    // Authored.
    Ref<UpgradePopUp> upgradePopUp;

    void awake() override;
    void OnClickUpgradePopUp(int ID);

    static void writeTexts(Json& texts, Json& visible);
};

} // namespace hl
