/*
 * Builds the upgrade and powerup menus in code on top of the plain menu fixture, so a test can
 * open a card, buy from it and compare the screen with what reached the disk. buildShops makes the
 * screen components first, then the cards, the pop-up and the powerups, and last hands the
 * finished scene its data. The pointers it fills are null before that, so a test calls startShops
 * first and open() afterwards. The save file and the analytics log are read back from the
 * fixture's folder, and a missing one counts as empty.
 */
#pragma once
#include "progression/SaveFileCodec.h"
#include "tests/ui/MenuFixture.h"
#include "ui/Powerup.h"
#include "ui/PowerupShop.h"
#include "ui/UpgradeButton.h"
#include "ui/UpgradePopUp.h"
#include "ui/UpgradeScreen.h"

#include <map>

namespace hl::test {

// The menus with the shops: a card for each of the ten upgrade IDs, the upgrade pop-up, the five
// powerup cards and the unlock announcement, holding the references the game authors on them.
class ShopFixture : public MenuFixture {
protected:
    // The IDs have gaps: 2 and 5 belong to no card, so loops go over this list and not over a
    // range.
    static constexpr int kCardIds[] = {0, 1, 3, 4, 6, 7, 8, 9, 10, 11};

    // The order matters: buildPopUp links itself to upgradeScreen, which must exist by then.
    void buildShops() {
        build();
        GameObject& manager = ui->gameObject();
        upgradeScreen = &manager.addComponent<UpgradeScreen>();
        shop = &manager.addComponent<PowerupShop>();
        shop->audio.reset(audio);
        shop->mainMenu.reset(mainMenu);
        for (int id : kCardIds)
            buildCard(id);
        buildPopUp();
        for (int id = 0; id < InGameData::kPowerupCount; ++id)
            buildPowerup(id);
        Transform& notice = body(GameScreen::PowerupUnlocked);
        unlocked = &panel(GameScreen::PowerupUnlocked).gameObject().addComponent<PowerupUnlocked>();
        unlocked->powerupName.reset(&label("powerupName", notice));
        unlocked->avatar.reset(&ui::createUiObject(scene, "avatar", &notice).gameObject().addComponent<ui::Image>());
        // Five names, as many as there are powerup cards.
        unlocked->avatarSprites = {"hack", "shield", "timetravel", "emp", "missile"};
        // As the game wires them: the video's end reaches the open pop-up.
        ads->rewards.freeUpgrade = [this] { popUp->grantFreeUpgrade(); };
        // Both callbacks read popUp when they run, not when they are set, and they hold this
        // fixture, so they must not be called after it is gone.
        ads->rewards.freeUpgradeDeclined = [this] { popUp->freeUpgradeDeclined(); };
        // Comes last, because the scene has to hold everything built above when it is passed on.
        handScreenData(scene); // the cards and the pop-up too
    }
    // Runs one frame after building, so a test starts from menus that have been through an update.
    void startShops() {
        buildShops();
        frame();
    }

    // Opens a card's pop-up as its button does, and lets the opening play.
    void open(int id) {
        upgradeScreen->OnClickUpgradePopUp(id);
        frame();
    }
    bool popUpOpen() const { return popUp->gameObject().activeSelf(); }
    // An unset reference counts as not shown, so a card built without an ad button can be asked as
    // well.
    bool shown(const Ref<GameObject>& o) const { return o && o->activeSelf(); }
    bool shown(const Ref<ui::RectTransform>& o) const { return o && o->gameObject().activeSelf(); }

    // Raw bytes, so a test can take them before and after an action and prove that nothing at all
    // was written.
    std::string saveBytes() const {
        const auto file = dir.path() / SaveSerial::kFileName;
        return std::filesystem::exists(file) ? test::readFile(file) : std::string();
    }
    // A save that does not decode fails the test with the decoder's reason but does not stop it;
    // the caller still gets a PlayerData.
    PlayerData saved() const {
        PlayerData p;
        std::string why;
        EXPECT_TRUE(decodeSaveFile(saveBytes(), p, why)) << why;
        return p;
    }
    std::string events() const {
        const auto file = dir.path() / "analytics.jsonl";
        return std::filesystem::exists(file) ? test::readFile(file) : std::string();
    }
    static size_t count(const std::string& text, const std::string& what) {
        size_t n = 0;
        // Moves on by one character, so overlapping matches count too: "aa" is found twice in
        // "aaa".
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }

    UpgradeScreen* upgradeScreen = nullptr;
    PowerupShop* shop = nullptr;
    UpgradePopUp* popUp = nullptr;
    PowerupUnlocked* unlocked = nullptr;
    // Keyed by card ID; use at(), since [] on an ID without a card would insert a null pointer.
    std::map<int, buttonUpgrade*> cards;
    Powerup* powerups[InGameData::kPowerupCount] = {};

private:
    ui::Text& label(const std::string& name, Transform& parent) {
        return ui::createUiObject(scene, name, &parent).gameObject().addComponent<ui::Text>();
    }
    GameObject& object(const std::string& name, Transform& parent) {
        return ui::createUiObject(scene, name, &parent).gameObject();
    }

    // Fills in the card's references by hand and records it in cards under its ID.
    void buildCard(int id) {
        GameObject& go = object("buttonUpgradePopUp" + std::to_string(id), panel(GameScreen::Upgrades).transform());
        auto& card = go.addComponent<buttonUpgrade>();
        card.ID = id;
        card.upgradeLevel.reset(&label("upgradeLevel", go.transform()));
        GameObject& purchase = object("buttonPurchase", go.transform());
        card.buttonPurchase.reset(&purchase);
        card.buttonImage.reset(&purchase.addComponent<ui::Image>());
        card.cost.reset(&label("cost", purchase.transform()));
        card.buttonSprites = {"affordable", "tooExpensive"};
        // Only the brake and handling cards can carry the free upgrade offer, so the others keep
        // buttonAd unset. The button starts hidden, until an offer shows it.
        if (id == 3 || id == 4) {
            GameObject& ad = object("buttonAd", go.transform());
            ad.setActive(false);
            card.buttonAd.reset(&ad);
        }
        cards[id] = &card;
    }

    void buildPopUp() {
        // A sibling of the upgrades panel, not its child, so it has an active state of its own.
        ui::RectTransform& root = ui::createUiObject(scene, "UpgradePopUp", panel(GameScreen::Upgrades).transform().parent());
        GameObject& go = root.gameObject();
        // Stays inactive while its references are filled in, and popUpOpen() is false until a card
        // opens it.
        go.setActive(false);
        auto& backdrop = go.addComponent<ui::Image>();
        backdrop.color = {0, 0, 0, 0};
        popUp = &go.addComponent<UpgradePopUp>();
        popUp->audio.reset(audio);
        popUp->mainMenu.reset(mainMenu);
        popUp->backdrop.reset(&backdrop);
        ui::RectTransform& body = ui::createUiObject(scene, "Panel", &root.transform());
        popUp->Panel.reset(&body);
        Transform& b = body.transform();
        popUp->title.reset(&label("title", b));
        popUp->description.reset(&label("description", b));
        // Three stat lines, which the gun card needs in full. Object names count from 1 and the
        // arrays from 0, so upgradeTitle[0] is the object "upgradeTitle1".
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            popUp->upgradeTitle[i].reset(&label("upgradeTitle" + n, b));
            popUp->totalUpgradePoints[i].reset(&label("totalUpgradePoints" + n, b));
            popUp->upgradePoints[i].reset(&label("upgradePoints" + n, b));
        }
        popUp->upgradeLevel.reset(&label("upgradeLevel", b));
        ui::RectTransform& upgrade = ui::createUiObject(scene, "buttonUpgrade", &b);
        popUp->upgradeButton.reset(&upgrade);
        popUp->buttonImage.reset(&upgrade.gameObject().addComponent<ui::Image>());
        popUp->cost.reset(&label("cost", upgrade.transform()));
        popUp->buttonSprites = {"affordable", "tooExpensive"};
        popUp->freeUpgradeButton.reset(&ui::createUiObject(scene, "buttonFreeUpgrade", &b));
        popUp->upgradeAvatar.reset(&object("upgradeAvatar", b).addComponent<ui::Image>());
        // Ten sprites for ten cards, although the card IDs run up to 11.
        popUp->upgradeSprites = {"a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9"};
        upgradeScreen->upgradePopUp.reset(popUp);
    }

    void buildPowerup(int id) {
        GameObject& go = object("Powerup" + std::to_string(id), panel(GameScreen::Powerups).transform());
        auto& p = go.addComponent<Powerup>();
        p.ID = id;
        Transform& c = go.transform();
        p.title.reset(&label("title", c));
        p.description.reset(&label("description", c));
        p.unlockInstruction.reset(&label("unlockInstruction", c));
        p.inventory.reset(&label("inventory", c));
        p.avatarContainer.reset(&object("avatarContainer", c).addComponent<ui::Image>());
        p.avatar.reset(&object("avatar", c).addComponent<ui::Image>());
        GameObject& buy = object("buttonPurchasePowerup" + std::to_string(id), c);
        p.purchaseButton.reset(&buy);
        p.buttonImage.reset(&buy.addComponent<ui::Image>());
        p.cost.reset(&label("cost", buy.transform()));
        p.buttonSprites = {"affordable", "tooExpensive"};
        // The ID is also the index here, so it must stay below kPowerupCount.
        powerups[id] = &p;
    }
};

} // namespace hl::test
