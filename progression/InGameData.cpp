/*
 * Sets up the data store and changes the save record in place. awake applies the catalogue, puts a
 * default record live and asks SaveSerial to load; the record read comes back through readData,
 * which merges it in and repairs it. Later calls select or buy bikes, move diamonds, offer a free
 * upgrade and unlock powerups on that same record. Saving differs by method: changing diamonds and
 * making an offer save at once, while buying a bike or unlocking a powerup leaves that to the
 * caller.
 */
#include "progression/InGameData.h"

#include "engine/core/Dump.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "progression/PlayerDataJson.h"
#include "progression/PlayerDataMerge.h"
#include "progression/SaveSerial.h"
#include "services/AdsManager.h"

namespace hl {

namespace {
}

const char* saveFileStateName(SaveFileState s) {
    switch (s) {
    case SaveFileState::Missing:
        return "missing";
    case SaveFileState::Loaded:
        return "loaded";
    case SaveFileState::Merged:
        return "merged";
    case SaveFileState::Recovered:
        return "recovered";
    case SaveFileState::Unreadable:
        return "unreadable";
    }
    return "missing";
}

InGameData::InGameData(std::filesystem::path catalogueFile) : catalogueFile_(std::move(catalogueFile)) {}

void InGameData::awake() {
    // The instance, so the save component can hand the loaded record back.
    registerInstance(this);

    // The authored catalogue. A broken file is named in the log; the game still runs.
    Catalogue catalogue;
    std::string error;
    // This has to come before LoadGame, because readData repairs the loaded levels against
    // hoverBikeUpgrades. On failure the catalogue members keep what they held.
    if (loadCatalogue(catalogueFile_, catalogue, error))
        applyCatalogue(catalogue);
    else
        Log::error("catalogue: %s", error.c_str());

    // The default record, then whatever the save file holds.
    playerData = PlayerData();
    // Set before LoadGame: readData replaces it with Loaded or Merged, and a reset after the load
    // would wipe that out.
    saveFile = SaveFileState::Missing;
    if (SaveSerial* save = SaveSerial::Instance())
        save->LoadGame();
    else
        Log::error("InGameData: no SaveSerial in the scene; running on the default record");

    DumpRegistry::add("data", [](Json& section) {
        InGameData* store = InGameData::MaybeInstance();
        if (!store) return;
        section["playerData"] = playerDataToJson(store->playerData);
        section["selectedBike"] = store->selectedBike();
        section["saveFile"] = saveFileStateName(store->saveFile);
        section["saveFailure"] = store->saveFailure;
    });
}

void InGameData::onDestroy() {
    // A second store that is not the registered instance must not take the live one's dump section
    // away.
    if (!isRegisteredInstance(this)) return;
    unregisterInstance(this);
    DumpRegistry::remove("data");
}

void InGameData::applyCatalogue(const Catalogue& c) {
    hoverBikeUpgrades = c.hoverBikeUpgrades;
    upgradeDescriptions = c.upgradeDescriptions;
    upgradeCosts = c.upgradeCosts;
    powerupMetaData = c.powerupMetaData;
    dailyRewardedAdMetaData = c.dailyRewardedAdMetaData;
    freeUpgradeShowTime = c.freeUpgradeShowTime;
}

void InGameData::selectBike(int HBID) {
    // The limit is the length of the record's ownership list; whether the bike is owned is not
    // checked. A refused ID leaves the earlier selection in place.
    if (HBID < 0 || HBID >= int(playerData.hoverBikes.size())) {
        Log::error("InGameData: cannot select bike %d of %zu", HBID, playerData.hoverBikes.size());
        return;
    }
    selectedHoverBike_ = HBID;
}

bool InGameData::readData(PlayerData loaded) {
    std::string reason;
    MergeResult result = mergeLoadedRecord(playerData, loaded, reason);
    if (result == MergeResult::Failed) {
        Log::error("save file: %s; the merge is abandoned and the default record stays", reason.c_str());
        return false;
    }
    // Lists too short for five bikes or levels past the catalogue would make later lookups read
    // out of range at every run start; fix them once here.
    for (const std::string& change : repairRecord(playerData, hoverBikeUpgrades))
        Log::warning("save file: %s", change.c_str());
    // A result other than Failed or Merged counts as Loaded; a failed merge has already returned
    // without changing saveFile.
    saveFile = result == MergeResult::Merged ? SaveFileState::Merged : SaveFileState::Loaded;
    return true;
}

void InGameData::purchaseBike(int ID) {
    if (ID < 0 || ID >= static_cast<int>(playerData.hoverBikes.size())) {
        Log::error("InGameData: cannot buy bike %d", ID);
        return;
    }
    playerData.hoverBikes[ID] = 1;
}

void InGameData::setDiamondsInventory(int i) {
    // The sum is held to the int range, not to zero: 500 with -600 gives -100, so the price must
    // be checked against the balance before spending.
    playerData.Diamonds = addClamped(playerData.Diamonds, i);
    if (SaveSerial* save = SaveSerial::Instance())
        save->SaveData();
    else
        Log::error("InGameData: no SaveSerial; diamonds changed but not saved");
}

void InGameData::checkForFreeUpgrade() {
    // Only with the ad ready, enough run time gathered and no offer pending.
    AdsManager* ads = AdsManager::Instance();
    if (!ads || !ads->IsAdReady(AdType::FreeUpgrade)) return;
    if (playerData.timeSinceLastFreeUpgradeOffer < static_cast<double>(freeUpgradeShowTime)) return;
    if (!playerData.freeUpgradeOfferDecision.empty()) return;

    // The less upgraded of brake and handling; a coin toss when they are level.
    int brake = getCurrentBrakeLevel();
    int handling = getCurrentHandlingLevel();
    // Both levels are the selected bike's. Brake 1 against handling 3 offers BRAKE, and the random
    // draw happens just on a tie.
    bool offerBrake = brake < handling || (brake == handling && Random::range(0, 2) == 0);
    playerData.freeUpgradeOfferDecision = offerBrake ? "BRAKE" : "HANDLING";

    // The pending offer survives launches.
    if (SaveSerial* save = SaveSerial::Instance()) save->SaveData();
}

bool InGameData::unlockPowerup() {
    const int d = playerData.powerupUnlockDistanceTravelled;
    const PowerupMetaData& m = powerupMetaData;
    struct Step {
        bool PlayerData::*flag;
        int distance;
    };
    const Step chain[] = {
        {&PlayerData::isHacktivistUnlocked, m.hacktivistUnlockDistance},
        {&PlayerData::isShieldUnlocked, m.shieldUnlockDistance},
        {&PlayerData::isTimeTravelUnlocked, m.timeTravelUnlockDistance},
        {&PlayerData::isEmpUnlocked, m.empUnlockDistance},
        {&PlayerData::isMissileUnlocked, m.missileUnlockDistance},
    };
    for (const Step& s : chain) {
        // A distance not yet reached is passed over, not waited for, so a later powerup with a
        // shorter distance can unlock first.
        if (playerData.*(s.flag) || s.distance > d) continue;
        playerData.*(s.flag) = true;
        // An unlock starts the count again and drops the excess: 1300 gathered against a distance
        // of 1000 leaves 0, not 300. Returning here keeps it to one unlock per call.
        playerData.powerupUnlockDistanceTravelled = 0;
        return true;
    }
    return false;
}

float InGameData::getDiamondMultiplierAbility() const {
    // bike() can be null; the fallback is 1 because a multiplier of 0 would wipe out what it
    // scales.
    const HoverBikeUpgrades* b = bike();
    return b ? b->diamondMultiplier : 1;
}
int InGameData::getHacktivistAbility() const {
    // Here and in the getters below, no bike means nothing extra: 0 uses, or 0 metres of head
    // start.
    const HoverBikeUpgrades* b = bike();
    return b ? b->hacktivist : 0;
}
int InGameData::getEmpAbility() const {
    const HoverBikeUpgrades* b = bike();
    return b ? b->emp : 0;
}
int InGameData::getTimeTravelAbility() const {
    const HoverBikeUpgrades* b = bike();
    return b ? b->timeTravel : 0;
}
int InGameData::getShieldAbility() const {
    const HoverBikeUpgrades* b = bike();
    return b ? b->shield : 0;
}
int InGameData::getMissileAbility() const {
    const HoverBikeUpgrades* b = bike();
    return b ? b->missile : 0;
}
int InGameData::getHeadStartAbility() const {
    const HoverBikeUpgrades* b = bike();
    return b ? b->headStart : 0;
}

} // namespace hl
