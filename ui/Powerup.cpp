// The powerup cards and the unlock announcement.
#include "ui/Powerup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/InGameData.h"

#include <algorithm>
#include <cctype>

namespace hl {

namespace {
// What a locked card says while the powerup before it is still locked, by ID.
const char* const kRequires[InGameData::kPowerupCount] = {"", "Requires hacktivist", "Requires shield",
                                                         "Requires time travel", "Requires shockwave"};

// The unsigned char parameter matters: toupper is undefined for negative values, which a plain
// char can hold.
std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return s;
}
} // namespace

std::string Powerup::unlockText(int ID) const {
    const InGameData* s = inGameData.get();
    if (!s || ID < 0 || ID >= InGameData::kPowerupCount) return "";
    // ID 2 with powerup 1 still locked gives "REQUIRES SHIELD". ID 0 has nothing before it and
    // goes straight to the distance.
    if (ID > 0 && !s->isPowerupUnlocked(ID - 1)) return upper(kRequires[ID]);
    // Past the distance the unlock waits for the end of the run: nothing left to ride.
    const int left = std::max(0, s->getPowerupUnlockDistance(ID) - s->playerData.powerupUnlockDistanceTravelled);
    // An unlock distance of 1500 with 300 travelled gives "UNLOCKS AT 1200 METERS".
    return upper("Unlocks at " + std::to_string(left) + " meters");
}

void Powerup::onEnable() {
    refresh();
    // Stored after the refresh, so the first update does not see a change and draw the card a
    // second time.
    if (InGameData* s = inGameData.get()) lastDiamondsValue = s->getDiamondsInventory();
}

void Powerup::update() {
    InGameData* s = inGameData.get();
    if (!s) return;
    int balance = s->getDiamondsInventory();
    // Comparing balances catches a change from any source, so whoever alters the diamonds need not
    // know about the cards.
    if (balance != lastDiamondsValue) refresh();
    lastDiamondsValue = balance;
}

void Powerup::refresh() {
    const InGameData* s = inGameData.get();
    if (!s || ID < 0 || ID >= InGameData::kPowerupCount) return;
    // Cleared first because a locked card returns before the price is written; an old price would
    // otherwise stay on it.
    if (cost) cost->text.clear();
    if (title) title->text = s->getPowerupTitle(ID);
    if (description) description->text = s->getPowerupDescription(ID);

    // One flag decides colours, button and instruction together, so the purchase button and the
    // unlock text are not both shown.
    const bool unlocked = s->isPowerupUnlocked(ID);
    const glm::vec4 colour = unlocked ? unlockedColor : lockedColor;
    if (avatarContainer) avatarContainer->color = colour;
    if (inventory) inventory->color = colour;
    if (avatar) avatar->color = colour;
    if (description) description->color = colour;
    if (purchaseButton) purchaseButton->setActive(unlocked);
    if (unlockInstruction) unlockInstruction->gameObject().setActive(!unlocked);

    if (!unlocked) {
        if (unlockInstruction) unlockInstruction->text = unlockText(ID);
        if (inventory) inventory->text = "0";
        return;
    }
    const int price = s->getPowerupCost(ID);
    if (cost) cost->text = std::to_string(price);
    // A balance equal to the price still counts as affordable: 50 against 50 picks sprite 0, 49
    // picks sprite 1.
    const int sprite = s->getDiamondsInventory() < price ? 1 : 0;
    // Sprite and tint are checked against their own lists, so a list that is too short leaves that
    // part of the button as it was.
    if (buttonImage && sprite < int(buttonSprites.size())) buttonImage->sprite = buttonSprites[size_t(sprite)];
    if (buttonImage && sprite < int(buttonTints.size())) buttonImage->color = buttonTints[size_t(sprite)];
    if (inventory) inventory->text = std::to_string(s->getPowerupInventory(ID));
}

// Walks the IDs from the highest down and stops at the first unlocked one: with 0, 1 and 2
// unlocked it announces 2. With none unlocked the authored picture and name stay.
void PowerupUnlocked::onEnable() {
    const InGameData* s = inGameData.get();
    if (!s) return;
    // The last unlocked along the chain is the fresh one.
    for (int id = InGameData::kPowerupCount - 1; id >= 0; --id) {
        if (!s->isPowerupUnlocked(id)) continue;
        if (avatar && id < int(avatarSprites.size())) avatar->sprite = avatarSprites[size_t(id)];
        if (powerupName) powerupName->text = s->getPowerupTitle(id);
        return;
    }
}

} // namespace hl
