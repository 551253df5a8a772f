/*
 * Writes the HUD's state into JSON for the dump registry. registerHudDump installs two writers
 * that look up the active scene at each dump. writeHudSection reports values such as bar fills,
 * lit abilities and glow strengths, whatever panel is open, while writeHudUi adds texts and
 * visibility only when the gameplay panel is active. Both only read the widgets, so they give what
 * the last frame's updates left there. A missing widget mostly leaves its key out.
 */
#include "ui/HudDump.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/HudAbilityButtons.h"
#include "ui/HudBars.h"
#include "ui/HudCountdown.h"
#include "ui/HudHealthBars.h"
#include "ui/HudReadouts.h"
#include "ui/HudWantedLevel.h"
#include "ui/RunHud.h"
#include "ui/ScreenSwitch.h"

#include <cmath>

namespace hl {

namespace {
// Indexed by BarType, so the order must follow that enum.
constexpr const char* kBarNames[] = {"fuel", "health", "armor", "boost", "heat"};
// Indexed like HudAbilityButtons::buttons, as are the feedback names below.
constexpr const char* kAbilityNames[] = {"hacktivist", "emp", "timeTravel", "shield", "missile"};
constexpr const char* kFeedbackNames[] = {"hacktivistFeedback", "empFeedback", "timeTravelFeedback",
                                          "shieldFeedback", "missileFeedback"};

// A missing text adds no key, which differs from a text that is present but empty.
void put_text(Json& texts, const char* name, const Ref<ui::Text>& t) {
    if (t) texts[name] = t->text;
}
void put_text(Json& texts, const char* name, const ui::Text* t) {
    if (t) texts[name] = t->text;
}
// An active glow still counts as hidden once its alpha has faded to 0.01 or less.
bool shows(const Ref<ui::Image>& glow) {
    return glow && glow->gameObject().activeInHierarchy() && glow->color.a > 0.01f;
}
} // namespace

void writeHudSection(Scene& scene, Json& hud) {
    for (CanvasBar* bar : scene.findObjectsOfType<CanvasBar>(true)) {
        const int type = int(bar->barType);
        // Keeps a bar type outside the enum from reading past kBarNames.
        if (type < 0 || type >= 5) continue;
        // The drawn fill is preferred; the bar's own value stands in when it has no image.
        hud[kBarNames[type]] = bar->fill ? bar->fill->fillAmount : bar->value();
    }
    RunHud* runHud = scene.findObjectOfType<RunHud>(true);
    // The bars are already written by now, so a scene without a RunHud still reports them.
    if (!runHud) return;
    if (HudAbilityButtons* a = runHud->abilities.get()) {
        Json lit = Json::object();
        for (int i = 0; i < HudAbilityButtons::kCount; ++i)
            lit[kAbilityNames[i]] = a->lit(i);
        hud["lit"] = lit;
    }
    if (HudWantedLevel* w = runHud->wanted.get()) hud["wantedLevel"] = w->shown();
    hud["fuelGlow"] = runHud->fuelGlowAlpha();
    hud["healthGlow"] = runHud->healthGlowAlpha();
    hud["diamondGlow"] = runHud->diamondGlowAlpha();
    if (HudHealthBars* bars = scene.findObjectOfType<HudHealthBars>(true))
        hud["healthBarsShown"] = bars->shown();
    // The unrounded seconds: 2.4 here goes with a "3" on the HUD, and 0 means no count is running.
    if (HudResumeCountdown* c = scene.findObjectOfType<HudResumeCountdown>(true))
        hud["countdown"] = c->left();
}

void writeHudUi(Scene& scene, Json& ui) {
    RunHud* runHud = scene.findObjectOfType<RunHud>(true);
    ScreenSwitch* screens = runHud ? runHud->screens.get() : nullptr;
    const ui::RectTransform* panel = screens ? screens->panel(int(GameScreen::Gameplay)) : nullptr;
    // Leaves before the two sections are touched, so a closed gameplay panel adds no HUD entries
    // to them.
    if (!panel || !panel->gameObject().activeInHierarchy() || !runHud) return;
    Json& texts = ui["texts"];
    Json& visible = ui["visible"];
    put_text(texts, "gameplayDiamondsCollected", runHud->gameplayDiamondsCollected);
    if (Speedometer* s = scene.findObjectOfType<Speedometer>(true)) put_text(texts, "speed", s->kmh);
    if (DistanceTravelled* d = scene.findObjectOfType<DistanceTravelled>(true))
        put_text(texts, "distance", d->dt);
    if (HudWantedLevel* w = runHud->wanted.get()) put_text(texts, "heat", w->heat);
    if (HudAbilityButtons* a = runHud->abilities.get())
        for (int i = 0; i < HudAbilityButtons::kCount; ++i) {
            put_text(texts, kFeedbackNames[i], a->feedbacks[size_t(i)]);
            const ui::Image* icon = a->buttons[size_t(i)].get();
            // The same fallback as in updateButtonColors: the separate object if set, otherwise
            // the icon's own.
            const GameObject* button = a->objects[size_t(i)] ? a->objects[size_t(i)].get()
                                       : icon                ? &icon->gameObject()
                                                             : nullptr;
            if (button) visible[kAbilityNames[i]] = button->activeInHierarchy();
        }
    visible["FuelGlow"] = shows(runHud->FuelGlow);
    visible["HealthGlow"] = shows(runHud->HealthGlow);
    visible["DiamondGlow"] = shows(runHud->DiamondGlow);
    // The banner can be active yet parked off to the side, so its place counts too: at x = -1200
    // it is reported as not visible.
    if (const ui::RectTransform* banner = runHud->headStart.get())
        visible["headStart"] =
            banner->gameObject().activeInHierarchy() && std::fabs(banner->anchoredPosition.x) < 1000;
    if (HudResumeCountdown* c = scene.findObjectOfType<HudResumeCountdown>(true)) {
        visible["countdown"] = c->counting();
        // The label keeps its last digit after the count ends, so its text is reported only while
        // counting.
        if (c->counting()) put_text(texts, "countdown", c->countdown);
    }
    if (FPSDisplay* f = scene.findObjectOfType<FPSDisplay>(true)) {
        const ui::Text* t = f->label.get();
        // The label can be switched off by its component or by its object, and either one hides
        // it.
        visible["fps"] = t && t->enabled() && t->gameObject().activeInHierarchy();
        if (visible["fps"].get<bool>()) put_text(texts, "fps", t);
    }
}

void registerHudDump() {
    DumpRegistry::add("hud", [](Json& hud) {
        // The scene is looked up at each dump rather than captured, so the writer follows scene
        // changes. With no active scene it writes nothing.
        if (Scene* s = Scene::active()) writeHudSection(*s, hud);
    });
    DumpRegistry::extend("ui", "hud", [](Json& ui) {
        if (Scene* s = Scene::active()) writeHudUi(*s, ui);
    });
}

} // namespace hl
