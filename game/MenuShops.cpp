// The shops at 1920x1080: the upgrades screen (ten cards round the bike, with their stat bars, and
// the upgrade pop-up), the powerups screen (five cards) and the unlock pop-up's content.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Slider.h"
#include "game/MenuScreens.h"
#include "game/MenuWidgets.h"
#include "ui/HoverBikeStat.h"
#include "ui/Powerup.h"
#include "ui/PowerupShop.h"
#include "ui/MenuAudio.h"
#include "ui/MainMenu.h"
#include "ui/UIManager.h"
#include "ui/UpgradeButton.h"
#include "ui/UpgradePopUp.h"
#include "ui/UpgradeScreen.h"

#include <algorithm>
#include <iterator>

namespace hl::menu {

namespace {

// The affordable and the unaffordable look of a purchase button: the primary gradient, or grey.
const std::vector<std::string> kBuySprites = {"buttonPrimary", "button"};
// These pair entry by entry with kBuySprites (0 is buttonPrimary in white, 1 is button in grey),
// so both lists must keep the same length and order.
const std::vector<glm::vec4> kBuyTints = {look::white, look::grey};
const glm::vec4 kGain = ui::hex(0x4DFF88);

// ID is the stat's number, not a position in kCards: the table skips 2 and 5, so a card must be
// looked up by comparing IDs. The place on screen comes from the order of the table instead.
struct CardLook {
    int ID;
    const char* icon;
    const char* label;
    float barMin, barMax; // the value range of the stat bar
};
// Left column, then right column, top to bottom.
const CardLook kCards[] = {
    {0, "boost", "ACCELERATION", 1.0f, 3.6f}, {1, "arrowUp", "SPEED", 20, 55},
    {3, "arrowDown", "BRAKE", 1.0f, 3.6f},    {4, "arrowRight", "HANDLING", 100, 190},
    {6, "fuel", "FUEL", 1000, 3300},          {7, "health", "HEALTH", 60, 240},
    {8, "armor", "ARMOR", 0, 5},              {9, "missile", "GUN", 6, 22},
    {10, "heat", "BURST TIME", 1.2f, 4.0f},   {11, "shield", "HEAT SINK", 1.4f, 3.5f},
};
// The pop-up's avatars, by the card's avatar index.
const std::vector<std::string> kAvatars = {"boost",  "arrowUp", "arrowDown", "arrowRight", "fuel",
                                           "health", "armor",   "missile",   "heat",       "shield"};
// Indexed by powerup id, 0 to 4. The length 5 is written out again in buildPowerupsScreen and
// buildPowerupUnlocked, so a new icon means changing all three places.
const char* const kPowerupIcons[] = {"hack", "shield", "timetravel", "emp", "missile"};

// Finds the text that button() makes and renames it to suit its role. The result of find is
// dereferenced unchecked, so the button must have been built with a non-empty label, and a second
// call on the same button would no longer find "Label".
ui::Text& relabel(ui::Button& b, const std::string& name) {
    ui::Text& t = *b.transform().find("Label")->gameObject().getComponent<ui::Text>();
    t.gameObject().setName(name);
    return t;
}

// A pill on a card: an icon and a short text.
GameObject& pill(Scene& scene, const std::string& name, Transform& card, const std::string& sprite, glm::vec4 colour,
                 const std::string& icon, const std::string& label, ui::Text** labelOut = nullptr) {
    // The anchor is also the pivot, so the pill's right edge lies 14 units inside the card's right
    // edge. Every pill of a card takes this same spot, so two active ones would cover each other.
    ui::Image& p = image(scene, name, card, {{1, 0.5f}, {-14, 0}, {170, 80}}, sprite, colour, true);
    if (!icon.empty()) image(scene, "Icon", p.transform(), {{0, 0.5f}, {14, 0}, {44, 44}}, icon, look::white);
    // Without an icon the text box widens from 104 to 146 and spans 12 to 158 of the pill's 170,
    // which puts centred text in the middle of the pill.
    ui::Text& t = text(scene, "Label", p.transform(), {{1, 0.5f}, {-12, 0}, {icon.empty() ? 146.0f : 104.0f, 70}},
                       label, 34, true, look::white, icon.empty() ? ui::TextAnchor::MiddleCenter
                                                                  : ui::TextAnchor::MiddleRight);
    t.wrap = false;
    t.bestFit = true;
    t.maxSize = 34;
    if (labelOut) *labelOut = &t;
    return p.gameObject();
}

// A stat bar of the selected bike, at `place` on `parent`.
void statBar(Scene& scene, Transform& parent, const CardLook& c, const Place& place) {
    // The translucent track carries both the slider and the HoverBikeStat; the fill and the tick
    // are its children, so they must exist before the references below can be set.
    ui::Image& area =
        image(scene, "HoverBikeStat" + std::to_string(c.ID), parent, place, "pill", {1, 1, 1, 0.24f}, true);
    ui::Image& fill = image(scene, "Fill", area.transform(), {}, "pill", look::cyan, true);
    fill.rectTransform()->stretchToParent();
    // Stretched, not kept square: a tick across the bar where upgrades can take it.
    ui::Image& mark = image(scene, "MaxUpgradeMark", area.transform(), {{0, 0.5f}, {0, 0}, {4, 26}}, "white",
                            look::magenta, true);
    auto& slider = area.gameObject().addComponent<ui::Slider>();
    // The slider is there to display a value, not to be dragged.
    slider.interactable = false;
    slider.fillRect.reset(fill.rectTransform());
    auto& stat = area.gameObject().addComponent<HoverBikeStat>();
    stat.ID = c.ID;
    stat.min = c.barMin;
    stat.max = c.barMax;
    stat.maxUpgradeMark.reset(mark.rectTransform());
    stat.slider.reset(&slider);
    // The tick's height follows the bar, replacing the 26 given above: 14 units of bar give 26 and
    // 16 give 28, so it stands out 6 units above and below.
    mark.rectTransform()->sizeDelta = {4, place.size.y + 12};
}

// The whole card is the button that opens the pop-up. The pills on it are plain images with
// raycastTarget off, so a press on the price goes to the card and buys nothing by itself.
void upgradeCardUi(Scene& scene, UpgradeScreen& screen, Transform& panel, const CardLook& c, int slot) {
    const bool left = slot < 5;
    // Slots 0 to 4 run down the left side and 5 to 9 down the right. Slot 7, for example, is the
    // third on the right: 250 - 2 * 122 = 6. A card is 108 high, which leaves 14 units between
    // neighbours.
    const float y = 250 - float(slot % 5) * 122;
    // With no icon and no label in the look, button() adds just the background and the cyan edge;
    // the card's own icon and label follow at positions that suit its layout.
    ButtonLook lk{"panel", look::glass, "", "", 30, look::white, true};
    ui::Button& b = button(scene, "buttonUpgradePopUp" + std::to_string(c.ID), panel,
                           {{left ? 0.0f : 1.0f, 0.5f}, {left ? 48.0f : -48.0f, y}, {560, 108}}, lk,
                           call(screen, &UpgradeScreen::OnClickUpgradePopUp, c.ID));
    Transform& card = b.transform();
    image(scene, "Icon", card, {{0, 0.5f}, {22, 0}, {72, 72}}, c.icon, look::cyan);
    ui::Text& label = text(scene, "Label", card, {{0, 1}, {112, -10}, {270, 46}}, c.label, 30, true, look::white,
                           ui::TextAnchor::MiddleLeft);
    label.wrap = false;
    label.bestFit = true;
    label.maxSize = 30;
    // From nothing, as on the menu: a bike's first level is a share of the best, not an empty dot.
    CardLook fromZero = c;
    // A SPEED of 20, for example, is the bottom of the range 20 to 55 but about 36 percent of the
    // range 0 to 55.
    fromZero.barMin = 0;
    statBar(scene, card, fromZero, {{0, 0}, {112, 22}, {160, 14}});

    auto& u = b.gameObject().addComponent<buttonUpgrade>();
    u.ID = c.ID;
    u.upgradeLevel.reset(&text(scene, "upgradeLevel", card, {{0, 0}, {284, 8}, {100, 42}}, "", 30, true,
                               look::cyan, ui::TextAnchor::MiddleLeft));
    ui::Text* cost = nullptr;
    // The pill is returned for showing and hiding, while its text comes back through the last
    // argument. It is renamed so that "Label" on the card is not also the name of the price.
    GameObject& purchase = pill(scene, "buttonPurchase", card, "buttonPrimary", look::white, "diamond", "", &cost);
    cost->gameObject().setName("cost");
    u.cost.reset(cost);
    u.buttonPurchase.reset(&purchase);
    u.buttonImage.reset(purchase.getComponent<ui::Image>());
    u.buttonSprites = kBuySprites;
    u.buttonTints = kBuyTints;
    // Brake and handling alone get a pill for a free upgrade. On the other eight cards buttonAd
    // stays unset, so code that uses it has to check it first.
    if (c.ID == 3 || c.ID == 4) {
        GameObject& ad = pill(scene, "buttonAd", card, "button", look::cyan, "video", "FREE");
        ad.setActive(false);
        u.buttonAd.reset(&ad);
    }
    GameObject& max = pill(scene, "maxBadge", card, "buttonEdge", look::grey, "", "MAX");
    // This pill lies exactly over the purchase pill, so it starts hidden, as the ad pill does.
    max.setActive(false);
    u.maxBadge.reset(&max);
}

// One stat line of the pop-up: label, value and gain.
void popUpLine(Scene& scene, Transform& body, UpgradePopUp& p, int i) {
    // Lines are measured down from the panel's top edge, at -430, -580 and -730, so they keep
    // their place when UpgradePopUpFit changes the panel's height. The step of 150 must equal its
    // lineHeight.
    const float y = -430 - float(i) * 150;
    // Object names count from 1 while the arrays count from 0.
    p.upgradeTitle[i].reset(&text(scene, "upgradeTitle" + std::to_string(i + 1), body, {{0, 1}, {140, y - 20}, {760, 90}},
                                  "", 62, true, look::soft, ui::TextAnchor::MiddleLeft));
    p.totalUpgradePoints[i].reset(&text(scene, "totalUpgradePoints" + std::to_string(i + 1), body,
                                        {{0, 1}, {900, y - 20}, {380, 90}}, "", 76, true, look::white,
                                        ui::TextAnchor::MiddleRight));
    p.upgradePoints[i].reset(&text(scene, "upgradePoints" + std::to_string(i + 1), body,
                                   {{0, 1}, {1330, y - 20}, {330, 90}}, "", 76, true, kGain,
                                   ui::TextAnchor::MiddleRight));
}

// The pop-up is as tall as the stat lines its upgrade fills, so the buy button sits under them.
class UpgradePopUpFit : public Component {
public:
    Ref<UpgradePopUp> popUp;
    // fullHeight is the height of the panel with all three lines, as authored in upgradePopUpUi,
    // and lineHeight is the step used in popUpLine. Change them together.
    float fullHeight = 1220, lineHeight = 150;
    // The height is worked out afresh on every call, so it follows the titles without the pop-up
    // having to report a change.
    void lateUpdate() override {
        if (!popUp || !popUp->Panel) return;
        int lines = 0;
        for (int i = 0; i < 3; ++i)
            if (popUp->upgradeTitle[i] && popUp->upgradeTitle[i]->gameObject().activeSelf() &&
                !popUp->upgradeTitle[i]->text.empty())
                lines = i + 1;
        // Three lines give 1220, two give 1070 and one gives 920. No line at all is treated as
        // one, so the panel never gets shorter than 920.
        popUp->Panel->sizeDelta.y = fullHeight - float(3 - std::max(lines, 1)) * lineHeight;
    }
};

// Builds the pop-up under `root`, hands its parts to the UpgradePopUp component and stores that in
// `screen`. The audio and main menu references are not set here; buildUpgradesScreen adds them
// afterwards.
void upgradePopUpUi(Scene& scene, UpgradeScreen& screen, Transform& root) {
    ui::RectTransform& dimmer = fullScreen(scene, "UpgradePopUp", root);
    auto& backdrop = dimmer.gameObject().addComponent<ui::Image>();
    backdrop.color = look::clear;
    // image() is not used for the backdrop, so this is set by hand: presses beside the panel stop
    // here and do not reach the cards behind.
    backdrop.raycastTarget = true;
    // Authored large: the pop-up opens to 0.6 of it.
    ui::Image& body = glassPanel(scene, "Panel", dimmer.transform(), {{0.5f, 0.5f}, {0, 40}, {1800, 1220}},
                                 look::magenta);
    body.color = look::glassDeep;
    Transform& b = body.transform();
    auto& p = dimmer.gameObject().addComponent<UpgradePopUp>();
    p.Panel.reset(body.rectTransform());
    p.backdrop.reset(&backdrop);
    p.gainColor = kGain;
    p.upgradeSprites = kAvatars;

    ui::Image& ring = image(scene, "AvatarRing", b, {{0, 1}, {80, -70}, {230, 230}}, "circle", look::glass);
    // The default Place does not matter, since stretchToParent replaces it with the parent's own
    // area.
    image(scene, "Ring", ring.transform(), {}, "ring", look::cyan).rectTransform()->stretchToParent();
    p.upgradeAvatar.reset(&image(scene, "upgradeAvatar", ring.transform(), {{0.5f, 0.5f}, {0, 0}, {140, 140}}, "",
                                 look::cyan));
    ui::Text& title = text(scene, "title", b, {{0, 1}, {350, -70}, {1000, 130}}, "", 110, true, look::white,
                           ui::TextAnchor::MiddleLeft);
    title.wrap = false;
    title.bestFit = true;
    title.maxSize = 110;
    p.title.reset(&title);
    text(scene, "LevelCaption", b, {{1, 1}, {-260, -70}, {220, 60}}, "LEVEL", 46, true, look::soft);
    p.upgradeLevel.reset(&text(scene, "upgradeLevel", b, {{1, 1}, {-260, -140}, {220, 110}}, "", 90, true,
                               look::cyan));
    ui::Text& description = text(scene, "description", b, {{0, 1}, {350, -210}, {900, 150}}, "", 54, false,
                                 look::soft, ui::TextAnchor::UpperLeft);
    // Wrapping stays on, as text() sets it, so a long description may take several lines and
    // shrink from 54 down to 36.
    description.bestFit = true;
    description.maxSize = 54;
    description.minSize = 36;
    p.description.reset(&description);
    for (int i = 0; i < 3; ++i)
        popUpLine(scene, b, p, i);

    // The handlers hold a Ref and test it, so a press after the component is gone does nothing.
    // Unlike the handlers made by call(), these do not log it.
    Ref<UpgradePopUp> self(&p);
    // The label must not be empty: button() would then make no "Label" child and relabel would
    // have nothing to find.
    ButtonLook buy{"buttonPrimary", look::white, "diamond", "0", 84, look::white, false};
    // Anchored to the panel's bottom edge, so it moves up with that edge when the panel is
    // shortened for fewer lines.
    ui::Button& upgrade = button(scene, "buttonUpgrade", b, {{0.5f, 0}, {0, 70}, {380, 190}}, buy, [self] {
        if (self) self->upgrade();
    });
    p.cost.reset(&relabel(upgrade, "cost"));
    p.upgradeButton.reset(upgrade.getComponent<ui::RectTransform>());
    p.buttonImage.reset(upgrade.getComponent<ui::Image>());
    p.buttonSprites = kBuySprites;
    p.buttonTints = kBuyTints;
    ButtonLook free{"button", look::cyan, "video", "FREE", 84, look::glassDeep, false};
    ui::Button& freeUpgrade = button(scene, "buttonFreeUpgrade", b, {{0.5f, 0}, {200, 70}, {380, 190}}, free, [self] {
        if (self) self->freeUpgrade();
    });
    p.freeUpgradeButton.reset(freeUpgrade.getComponent<ui::RectTransform>());
    ButtonLook close{"button", look::glass, "close", "", 40, look::white, true};
    button(scene, "buttonClosePopUp", b, {{1, 1}, {-36, -36}, {150, 150}}, close, [self] {
        if (self) self->closePopUp();
    });
    // The close button sits in the corner, clear of the level.
    p.upgradeLevel->rectTransform()->anchoredPosition.x = -300;
    // buildUpgradesScreen reads this reference right after the call to finish the wiring.
    screen.upgradePopUp.reset(&p);
    dimmer.gameObject().addComponent<UpgradePopUpFit>().popUp.reset(&p);
    // The pop-up is hidden once everything in it is built and wired.
    dimmer.gameObject().setActive(false);
}

void powerupCard(Scene& scene, PowerupShop& shop, Transform& panel, int id) {
    // Card 2 is in the middle and the others step by 356, so cards 336 wide have 20 units between
    // them. Ids 0 and 4 lie at -712 and 712, and the row reaches 880 to either side of the centre,
    // inside the canvas's 960.
    const float x = (float(id) - 2) * 356;
    ui::Image& card = glassPanel(scene, "Powerup" + std::to_string(id), panel, {{0.5f, 0.5f}, {x, 80}, {336, 520}},
                                 look::cyan);
    card.color = look::glassDeep; // the neon garage behind must not wash out the small print
    Transform& c = card.transform();
    auto& p = card.gameObject().addComponent<Powerup>();
    p.ID = id;
    p.lockedColor = {0.66f, 0.64f, 0.74f, 1}; // grey for locked, still readable
    ui::Image& ring = image(scene, "avatarContainer", c, {{0.5f, 1}, {0, -24}, {124, 124}}, "ring", look::white);
    p.avatarContainer.reset(&ring);
    p.avatar.reset(&image(scene, "avatar", ring.transform(), {{0.5f, 0.5f}, {0, 0}, {76, 76}}, kPowerupIcons[id],
                          look::white));
    ui::Text& title = text(scene, "title", c, {{0.5f, 1}, {0, -158}, {310, 56}}, "", 38, true, look::white);
    title.wrap = false;
    title.bestFit = true;
    title.maxSize = 38;
    title.upperCase = true;
    p.title.reset(&title);
    p.description.reset(&text(scene, "description", c, {{0.5f, 1}, {0, -210}, {300, 120}}, "", 23, false,
                              look::white, ui::TextAnchor::UpperCenter));
    text(scene, "StockCaption", c, {{0, 0}, {26, 140}, {170, 50}}, "IN STOCK", 28, true, look::soft,
         ui::TextAnchor::MiddleLeft);
    // Shares a row with its caption: both sit 140 above the card's bottom edge, one held to the
    // left side and one to the right.
    p.inventory.reset(&text(scene, "inventory", c, {{1, 0}, {-26, 140}, {130, 50}}, "", 40, true, look::white,
                            ui::TextAnchor::MiddleRight));
    ButtonLook buy{"buttonPrimary", look::white, "diamond", "0", 44, look::white, false};
    ui::Button& b = button(scene, "buttonPurchasePowerup" + std::to_string(id), c, {{0.5f, 0}, {0, 24}, {292, 110}},
                           buy, call(shop, &PowerupShop::purchasePowerup, id));
    p.cost.reset(&relabel(b, "cost"));
    p.purchaseButton.reset(&b.gameObject());
    p.buttonImage.reset(b.getComponent<ui::Image>());
    p.buttonSprites = kBuySprites;
    p.buttonTints = kBuyTints;
    // The instruction takes the place of the purchase button, with the same anchor, offset and
    // height, so the card is readable with one of the two showing at a time.
    ui::Text& lock = text(scene, "unlockInstruction", c, {{0.5f, 0}, {0, 24}, {300, 110}}, "", 30, true,
                          look::magenta);
    lock.bestFit = true;
    lock.maxSize = 30;
    p.unlockInstruction.reset(&lock);
}

} // namespace

// Both screen components go on the manager's object, not on `panel`. buildPowerupsScreen is handed
// a PowerupShop and does not make one.
void buildUpgradesScreen(Scene& scene, const ScreenParts& parts, Transform& panel) {
    auto& screen = parts.ui.gameObject().addComponent<UpgradeScreen>();
    auto& shop = parts.ui.gameObject().addComponent<PowerupShop>();
    shop.audio.reset(&parts.audio);
    shop.mainMenu.reset(&parts.mainMenu);
    // Counts places on the screen, since the IDs have gaps and cannot serve for that.
    int slot = 0;
    for (const CardLook& c : kCards)
        upgradeCardUi(scene, screen, panel, c, slot++);
    // The pop-up is made beside the panel, not inside it, so `panel` must already have a parent.
    upgradePopUpUi(scene, screen, *panel.parent());
    if (UpgradePopUp* popUp = screen.upgradePopUp.get()) {
        popUp->audio.reset(&parts.audio);
        popUp->mainMenu.reset(&parts.mainMenu);
    }
}

void buildMenuStatBars(Scene& scene, Transform& panel) {
    // The stats a rider weighs first; the rest are on the upgrades screen.
    const int shown[] = {0, 1, 3, 4, 7, 9};
    ui::Image& box = glassPanel(scene, "HoverBikeStats", panel, {{0, 0.5f}, {64, 20}, {560, 420}}, look::cyan);
    // y moves down for the cards that are shown and not for those skipped, so the rows close up.
    // The sixth row starts at -40 - 5 * 62 = -350 and ends at -394, within the box's 420; a
    // seventh would not fit.
    float y = -40;
    for (const CardLook& c : kCards) {
        // `shown` just filters; the order of the rows is that of kCards.
        if (std::find(std::begin(shown), std::end(shown), c.ID) == std::end(shown)) continue;
        ui::Text& label = text(scene, "StatLabel" + std::to_string(c.ID), box.transform(), {{0, 1}, {32, y}, {220, 44}},
                               c.label, 28, true, look::soft, ui::TextAnchor::MiddleLeft);
        label.wrap = false;
        label.bestFit = true;
        label.maxSize = 28;
        // From nothing: the bar's fill is the bike's share of the best the stat can reach.
        CardLook fromZero = c;
        fromZero.barMin = 0;
        statBar(scene, box.transform(), fromZero, {{0, 1}, {270, y - 15}, {250, 16}});
        y -= 62;
    }
}

void buildPowerupsScreen(Scene& scene, PowerupShop& shop, Transform& panel) {
    // The ids double as indexes into kPowerupIcons.
    for (int id = 0; id < 5; ++id)
        powerupCard(scene, shop, panel, id);
}

void buildPowerupUnlocked(Scene& scene, UIManager& ui) {
    ui::RectTransform* panel = ui.screens[size_t(GameScreen::PowerupUnlocked)].get();
    // Without the panel or its body there is nothing to fill, and the function returns without a
    // message. The pop-ups must therefore be built before this is called.
    if (!panel || panel->transform().childCount() == 0) return;
    Transform& body = *panel->transform().child(0);
    auto& p = panel->gameObject().addComponent<PowerupUnlocked>();
    p.avatarSprites = {kPowerupIcons, kPowerupIcons + 5};
    // A body without an "Icon" child is accepted: the avatar then stays unset and the name is
    // still added.
    if (Transform* icon = body.find("Icon")) p.avatar.reset(icon->gameObject().getComponent<ui::Image>());
    p.powerupName.reset(&text(scene, "powerupName", body, {{0.5f, 0}, {0, 110}, {860, 100}}, "", 64, true,
                              look::cyan));
}

} // namespace hl::menu
