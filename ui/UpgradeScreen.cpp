// Opening the upgrade pop-up, and the shop screens' part of the state dump.
#include "ui/UpgradeScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/InGameData.h"
#include "ui/Powerup.h"
#include "ui/UpgradeButton.h"
#include "ui/UpgradeCards.h"
#include "ui/UpgradePopUp.h"

namespace hl {

namespace {

// Writes a key only for a text that is on screen, so a missing key means the field is unset or
// hidden. T can be any component with a text member.
template <class T> void putText(Json& texts, const std::string& owner, const char* field, const Ref<T>& t) {
    if (t && t->gameObject().activeInHierarchy()) texts[owner + "." + field] = t->text;
}
// Unlike putText, a hidden object still gets its key, with the value false; only an unset one is
// left out.
void putShown(Json& visible, const std::string& owner, const char* field, const GameObject* o) {
    if (o) visible[owner + "." + field] = o->activeInHierarchy();
}

} // namespace

void UpgradeScreen::awake() {
    // writeTexts is static and looks up its objects at each dump, so this entry needs no reference
    // to the screen.
    DumpRegistry::extend("ui", "shopTexts", [](Json& ui) { writeTexts(ui["texts"], ui["visible"]); });
    // This entry does need the screen's data. It holds a Ref and checks it at every dump, writing
    // nothing when the screen or its data is not there.
    DumpRegistry::add("catalogue", [self = Ref<UpgradeScreen>(this)](Json& c) {
        if (const InGameData* s = self ? self->inGameData.get() : nullptr) s->writeCatalogue(c);
    });
}

void UpgradeScreen::OnClickUpgradePopUp(int ID) {
    // The search has to include inactive objects, because a closed pop-up has deactivated itself.
    // What it finds is kept for later openings.
    if (!upgradePopUp) upgradePopUp.reset(scene().findObjectOfType<UpgradePopUp>(true));
    if (!upgradePopUp) {
        Log::error("UpgradeScreen: no upgrade pop-up to open");
        return;
    }
    if (!upgradeCard(ID)) return; // 2 and 5 have no card
    GameObject& popUp = upgradePopUp->gameObject();
    // Has to be set before the activation below, which fills the pop-up from it.
    upgradePopUp->ID = ID;
    // Opened again while it closes: it opens afresh for the new card.
    if (popUp.activeSelf()) popUp.setActive(false);
    // Going from inactive to active is what runs onEnable, and with it the filling and the zoom.
    // That is why a pop-up that is still active is switched off first.
    popUp.setActive(true);
}

// Walks the active scene, inactive objects included, so that closed screens still report their
// visibility as false. Keys are built from a type name and, where there is one, the ID; two
// objects sharing both would write the same keys, and the later one would win.
void UpgradeScreen::writeTexts(Json& texts, Json& visible) {
    Scene* scene = Scene::active();
    if (!scene) return;
    for (buttonUpgrade* b : scene->findObjectsOfType<buttonUpgrade>(true)) {
        const std::string owner = "buttonUpgrade" + std::to_string(b->ID);
        putText(texts, owner, "upgradeLevel", b->upgradeLevel);
        putText(texts, owner, "cost", b->cost);
        putShown(visible, owner, "buttonPurchase", b->buttonPurchase.get());
        putShown(visible, owner, "buttonAd", b->buttonAd.get());
    }
    for (UpgradePopUp* p : scene->findObjectsOfType<UpgradePopUp>(true)) {
        const std::string owner = "UpgradePopUp";
        putShown(visible, owner, "self", &p->gameObject());
        putText(texts, owner, "title", p->title);
        putText(texts, owner, "description", p->description);
        // The keys count from 1 while the arrays count from 0, so upgradeTitle[0] is written as
        // "UpgradePopUp.upgradeTitle1".
        const char* labels[3] = {"upgradeTitle1", "upgradeTitle2", "upgradeTitle3"};
        const char* values[3] = {"totalUpgradePoints1", "totalUpgradePoints2", "totalUpgradePoints3"};
        const char* gains[3] = {"upgradePoints1", "upgradePoints2", "upgradePoints3"};
        for (int i = 0; i < 3; ++i) {
            putText(texts, owner, labels[i], p->upgradeTitle[i]);
            putText(texts, owner, values[i], p->totalUpgradePoints[i]);
            putText(texts, owner, gains[i], p->upgradePoints[i]);
        }
        putText(texts, owner, "upgradeLevel", p->upgradeLevel);
        putText(texts, owner, "cost", p->cost);
        // The null check comes before gameObject() is called; an unset button then leaves no key
        // at all.
        putShown(visible, owner, "upgradeButton", p->upgradeButton ? &p->upgradeButton->gameObject() : nullptr);
        putShown(visible, owner, "freeUpgradeButton",
                 p->freeUpgradeButton ? &p->freeUpgradeButton->gameObject() : nullptr);
    }
    for (Powerup* p : scene->findObjectsOfType<Powerup>(true)) {
        const std::string owner = "Powerup" + std::to_string(p->ID);
        putText(texts, owner, "title", p->title);
        putText(texts, owner, "description", p->description);
        putText(texts, owner, "cost", p->cost);
        putText(texts, owner, "inventory", p->inventory);
        putText(texts, owner, "unlockInstruction", p->unlockInstruction);
        putShown(visible, owner, "purchaseButton", p->purchaseButton.get());
        // This field appears in both outputs: its wording among the texts while shown, and whether
        // it is shown here.
        putShown(visible, owner, "unlockInstruction",
                 p->unlockInstruction ? &p->unlockInstruction->gameObject() : nullptr);
    }
    // The owner name has no number, so if several are active the last one found supplies the text.
    for (PowerupUnlocked* p : scene->findObjectsOfType<PowerupUnlocked>(true))
        putText(texts, "PowerupUnlocked", "powerupName", p->powerupName);
}

} // namespace hl
