/*
 * Draws the selected bike on the menu screens and sells it. The bike's id lives in Garage and its
 * record and ownership in InGameData, so each handler first moves the carousel or changes the
 * store, and then the redraw methods read both again. updateGarageVisuals picks the owned or the
 * locked look, loadHoverBikeSpecialAbilities fills the ability slots, and OnClickPurchase ends in
 * the same redraw. updateMenuVisuals is the main menu's variant, which opens play and upgrades
 * without looking at ownership.
 */
#include "ui/GarageScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/Garage.h"
#include "progression/InGameData.h"
#include "services/CustomAnalytics.h"
#include "services/Settings.h"
#include "ui/MainMenu.h"
#include "ui/MenuAudio.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace hl {

namespace {
const glm::vec4 kLabelWhite{1, 1, 1, 1};
const glm::vec4 kLabelGrey{0.5f, 0.5f, 0.5f, 1};

// The shown bike's catalogue record, or nullptr (logged) when the store or record is missing.
const HoverBikeUpgrades* shownBike(InGameData* store, Garage* garage, int& idOut) {
    // Set before the checks, so the caller has the id even when nullptr comes back. Without a
    // garage it is bike 0.
    idOut = garage ? garage->getHBID() : 0;
    if (!store) return nullptr;
    if (idOut < 0 || idOut >= int(store->hoverBikeUpgrades.size())) {
        Log::error("garage: bike %d is not in the catalogue", idOut);
        return nullptr;
    }
    return &store->hoverBikeUpgrades[size_t(idOut)];
}

// An id past the end of the player's list counts as not owned, so a catalogue longer than the
// saved list is no error.
bool owned(const InGameData& store, int id) {
    const auto& bikes = store.playerData.hoverBikes;
    return id >= 0 && id < int(bikes.size()) && bikes[size_t(id)] == 1;
}

std::string upper(std::string s) {
    // The cast matters: toupper is undefined for a negative char, which a byte above 127 is where
    // char is signed.
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
} // namespace

void GarageScreen::awake() {
    if (!audio || !mainMenu) Log::error("GarageScreen: no menu sound or main menu handed to it");
}

void GarageScreen::setHoverBike(int bike) {
    if (garage && bike != garage->getHBID()) garage->setHBID(bike);
}

// The carousel has to step first, because both redraws ask the garage for the bike now shown.
void GarageScreen::OnClickNextHoverBike() {
    if (Garage* g = garage.get()) g->OnClickNextHoverBike();
    updateGarageVisuals();
    loadHoverBikeSpecialAbilities();
}

void GarageScreen::OnClickPreviousHoverBike() {
    if (Garage* g = garage.get()) g->OnClickPreviousHoverBike();
    updateGarageVisuals();
    loadHoverBikeSpecialAbilities();
}

void GarageScreen::updateGarageVisuals() {
    int id = 0;
    const HoverBikeUpgrades* bike = shownBike(inGameData.get(), garage.get(), id);
    if (!bike) return;
    if (hoverbikeName) hoverbikeName->text = upper(bike->name);
    // Owned: the bike can be upgraded and becomes the last owned bike shown.
    if (owned(*inGameData, id)) {
        if (iconLock) iconLock->setActive(false);
        if (buttonPurchase) buttonPurchase->setActive(false);
        for (auto& b : buttonUpgrades)
            if (b) b->interactable = true;
        for (auto& t : textUpgrades)
            if (t) t->color = kLabelWhite;
        // Both are written only on this owned path, so browsing past a locked bike leaves the last
        // owned one remembered.
        lastAvailableSelectedHoverBike = id;
        Settings::setLastSelectedBike(id);
        return;
    }
    // Locked: the lock, the price and whether it is affordable.
    if (buttonPlay) buttonPlay->setActive(false);
    if (iconLock) iconLock->setActive(true);
    if (buttonPurchaseCost) buttonPurchaseCost->text = std::to_string(bike->cost);
    // Sprite 1 means too expensive. With a cost of 500, 499 diamonds pick sprite 1 and exactly 500
    // pick sprite 0, the same test that OnClickPurchase makes.
    if (buttonPurchaseImage && buttonPurchaseSprites.size() >= 2)
        buttonPurchaseImage->sprite =
            buttonPurchaseSprites[inGameData->playerData.Diamonds < bike->cost ? 1 : 0];
    if (buttonPurchase) buttonPurchase->setActive(true);
    for (auto& b : buttonUpgrades)
        if (b) b->interactable = false;
    for (auto& t : textUpgrades)
        if (t) t->color = kLabelGrey;
}

void GarageScreen::loadHoverBikeSpecialAbilities() {
    // Every slot empties first, so a bike with fewer abilities leaves none of the last one's.
    for (auto& icon : abilitiesIcons)
        if (icon) icon->setEnabled(false);
    for (auto& text : abilitiesText)
        if (text) text->text.clear();
    int id = 0;
    const HoverBikeUpgrades* bike = shownBike(inGameData.get(), garage.get(), id);
    if (!bike) return;
    // Slots in order; the hacktivist always takes slot 1.
    auto fill = [&](int slot, int sprite, std::string text) {
        // Icons and texts are separate lists, so a slot must exist in both; otherwise the ability
        // is logged and left out.
        if (slot < 0 || slot >= int(abilitiesIcons.size()) || slot >= int(abilitiesText.size())) {
            Log::error("garage: no ability slot %d", slot);
            return;
        }
        if (auto& icon = abilitiesIcons[size_t(slot)]) {
            // With too short a sprite list the icon keeps its previous sprite but is still shown.
            if (sprite < int(abilitiesSprites.size())) icon->sprite = abilitiesSprites[size_t(sprite)];
            icon->setEnabled(true);
        }
        if (auto& t = abilitiesText[size_t(slot)]) t->text = std::move(text);
    };
    // The next free slot. The multiplier moves it to 1 and the hacktivist to 2, even when slot 0
    // stays empty.
    int slot = 0;
    if (bike->diamondMultiplier > 1.0f) {
        // One decimal, halves rounded up as players read them (1.25 shows x1.3).
        char buf[32];
        // Rounded before printing, since "%.1f" alone may round an exact half to even and show
        // 1.25 as x1.2.
        std::snprintf(buf, sizeof buf, "x%.1f Diamonds",
                      std::round(double(bike->diamondMultiplier) * 10) / 10);
        fill(0, 0, buf);
        slot = 1;
    }
    if (bike->hacktivist >= 1) {
        fill(1, 1, "+" + std::to_string(bike->hacktivist) + " Hactivist");
        slot = 2;
    }
    // Each ability present takes the next slot. A bike with only EMP and shield puts them in slots
    // 0 and 1; with a hacktivist as well they go to slots 2 and 3.
    if (bike->emp >= 1) fill(slot++, 2, "+" + std::to_string(bike->emp) + " EMP");
    if (bike->timeTravel >= 1) fill(slot++, 3, "+" + std::to_string(bike->timeTravel) + " Time Travel");
    if (bike->shield >= 1) fill(slot++, 4, "+" + std::to_string(bike->shield) + " Shield");
    if (bike->missile >= 1) fill(slot++, 5, "+" + std::to_string(bike->missile) + " Missile");
    if (bike->headStart >= 1) fill(slot, 6, std::to_string(bike->headStart) + "m Head Start");
}

void GarageScreen::OnClickPurchase() {
    int id = 0;
    const HoverBikeUpgrades* bike = shownBike(inGameData.get(), garage.get(), id);
    if (!bike) return;
    // Too expensive: only the button says so.
    int cost = bike->cost;
    // Checked again at the click, before anything is logged, granted or charged.
    if (inGameData->playerData.Diamonds < cost) {
        if (buttonPurchaseImage && buttonPurchaseSprites.size() >= 2)
            buttonPurchaseImage->sprite = buttonPurchaseSprites[1];
        return;
    }
    CustomAnalytics::customEvent("Bike Purchased", Json{{"Bike", bike->name}});
    // Owned first, so the save written by the charge holds the bike.
    inGameData->purchaseBike(id);
    // The charge is passed as a negative change, not as the new balance.
    inGameData->setDiamondsInventory(-cost);
    if (audio) audio->playMenuAudio(AudioClipType::upgrade);
    // Ownership is read afresh here, which is what swaps the lock and price for the open upgrade
    // buttons.
    updateGarageVisuals();
    if (mainMenu) mainMenu->updateDiamondsInventory();
}

void GarageScreen::updateMenuVisuals() {
    int id = garage ? garage->getHBID() : 0;
    // Bounds are tested here rather than through shownBike, so a bad id keeps the old name without
    // a log entry and the buttons below still open.
    if (inGameData && hoverbikeName && id >= 0 && id < int(inGameData->hoverBikeUpgrades.size()))
        hoverbikeName->text = upper(inGameData->hoverBikeUpgrades[size_t(id)].name);
    for (auto& b : buttonUpgrades)
        if (b) b->interactable = true;
    for (auto& t : textUpgrades)
        if (t) t->color = kLabelWhite;
    if (buttonPlay) buttonPlay->setActive(true);
}

} // namespace hl
