#pragma once
#include "progression/DailyRewardedAdMetaData.h"
#include "progression/HoverBikeUpgrades.h"
#include "progression/PowerupMetaData.h"
#include "progression/UpgradeCosts.h"
#include "progression/UpgradeDescriptions.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hl {

// The authored, read-only game data the store answers from (assets/catalogue.json).
struct Catalogue {
    static constexpr int kBikeCount = 5;
    static constexpr int kMinLevels = 5; // Level max reads index 4

    std::vector<HoverBikeUpgrades> hoverBikeUpgrades; // one per bike ID
    UpgradeCosts upgradeCosts;
    UpgradeDescriptions upgradeDescriptions;
    PowerupMetaData powerupMetaData;
    DailyRewardedAdMetaData dailyRewardedAdMetaData;
    float freeUpgradeShowTime = 0; // minutes of run time between free-upgrade offers
};

// The catalogue shipped with the game.
std::filesystem::path defaultCatalogueFile();

// Loads and checks a catalogue: every field present with the right type, five bikes, every stat
// array at least five long, a price for every level an upgrade can start from. On any fault
// `out` is untouched and `error` names the file and the field.
bool loadCatalogue(const std::filesystem::path& file, Catalogue& out, std::string& error);
// The same from text already read; `name` names it in the error.
bool parseCatalogue(std::string_view text, const std::string& name, Catalogue& out, std::string& error);

} // namespace hl
