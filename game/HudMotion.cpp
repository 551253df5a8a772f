// What moves on the run's HUD beyond its bars: the portrait of the bike ridden, the halos round the
// fuel and health bars while low, the head-start banner's glow, the wiggle of an ability that can
// be used now, the label over the fuel arrow and the mirrored alignment of the side texts.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/GameAssembly.h"
#include "game/HoverBikeModels.h"
#include "game/MenuWidgets.h"
#include "ride/BikePickups.h"
#include "ride/Player.h"
#include "ui/AdButtonTween.h"
#include "ui/ChangeTextAnchorPosition.h"
#include "ui/FuelIndicator.h"
#include "ui/GlowTween.h"
#include "ui/HudAvatar.h"
#include "ui/HudLowWarnings.h"
#include "ui/RunHud.h"

namespace hl {

using namespace menu;

namespace {

const glm::vec4 kFuelAmber = ui::hex(0xFFB020), kHealthRed = ui::hex(0xFF2E3C);

// A round glass badge beside the bars with the bike's silhouette in its accent colour.
void build_portrait(Scene& scene, Transform& left) {
    ui::Image& badge =
        image(scene, "avatarContainer", left, {{0, 1}, {628, -48}, {136, 136}}, "circle", look::glass);
    image(scene, "Edge", badge.transform(), {}, "ring", look::cyan).rectTransform()->stretchToParent();
    ui::Image& face = image(scene, "avatar", badge.transform(), {{0.5f, 0.5f}, {0, 0}, {108, 108}}, "bike0",
                            hoverBikeAccent(0));
    face.raycastTarget = badge.raycastTarget = false;
    auto& avatar = badge.gameObject().addComponent<HudAvatar>();
    avatar.avatar.reset(&face);
    for (int id = 0; id < kHoverBikeModels; ++id) {
        avatar.avatarSprites.push_back("bike" + std::to_string(id));
        avatar.avatarColors.push_back(hoverBikeAccent(id));
    }
}

// A halo under a bar's backing: only its rim shows, breathing while the value is low.
GameObject* halo(Scene& scene, Transform& vitals, const char* bar, const char* name, glm::vec4 colour) {
    Transform* backing = vitals.find(bar);
    auto* r = backing ? backing->gameObject().getComponent<ui::RectTransform>() : nullptr;
    if (!r) return nullptr;
    ui::RectTransform& h = rect(scene, name, vitals, {{0, 1}, {0, 0}, {0, 0}});
    h.anchorMin = r->anchorMin, h.anchorMax = r->anchorMax, h.pivot = r->pivot;
    h.anchoredPosition = r->anchoredPosition - glm::vec2(10, -10);
    h.sizeDelta = r->sizeDelta + glm::vec2(20, 20);
    h.transform().setSiblingIndex(backing->siblingIndex());
    auto& img = h.gameObject().addComponent<ui::Image>();
    img.sprite = "pill";
    img.type = ui::Image::Type::Sliced;
    img.raycastTarget = false;
    auto& glow = h.gameObject().addComponent<GlowTween>();
    glow.image.reset(&img);
    glow.time = 0.4f;
    glow.minAlpha = 0.1f;
    glow.maxAlpha = 0.9f;
    glow.color = colour;
    h.gameObject().setActive(false);
    return &h.gameObject();
}

void build_low_warnings(Scene& scene, Transform& left, Player* bike) {
    Transform* vitals = left.find("Vitals");
    if (!vitals) return;
    auto& warnings = left.gameObject().addComponent<HudLowWarnings>();
    warnings.player.reset(bike);
    warnings.fuelHalo.reset(halo(scene, *vitals, "fuelBar", "FuelLowGlow", kFuelAmber));
    warnings.healthHalo.reset(halo(scene, *vitals, "healthBar", "HealthLowGlow", kHealthRed));
}

// The banner burns orange while it sweeps across.
void build_head_start_glow(Scene& scene, RunHud& hud) {
    ui::RectTransform* banner = hud.headStart.get();
    if (!banner) return;
    ui::Image& glow = image(scene, "headStartGlow", banner->transform(), {{0.5f, 0.5f}, {0, 0}, {1100, 420}},
                            "glow", look::orange);
    glow.raycastTarget = false;
    glow.transform().setSiblingIndex(0);
    auto& g = glow.gameObject().addComponent<GlowTween>();
    g.time = 0.3f;
    g.minAlpha = 0.25f;
    g.maxAlpha = 0.85f;
    g.color = look::orange;
}

// Each ability's pictogram wiggles every two seconds while it can be used; the buttons switch it.
void build_ability_wiggles(Transform& left) {
    for (const char* name : {"hacktivist", "emp", "timeTravel", "shield", "missile"}) {
        Transform* icon = left.find(std::string(name) + "/Icon");
        if (!icon) continue;
        auto& wiggle = icon->gameObject().addComponent<AdButtonTween>();
        wiggle.scaleUp = false;
        wiggle.setEnabled(false);
    }
}

// The distance and a blinking fuel can over the arrow on the road.
void build_fuel_label(Scene& scene, Transform& panel, Player* bike) {
    ui::Image& pill =
        glassPanel(scene, "FuelIndicatorLabel", panel, {{0.5f, 0.5f}, {0, 0}, {230, 76}}, look::orange);
    pill.rectTransform()->pivot = {0.5f, -0.9f}; // above the arrow's point
    pill.raycastTarget = false;
    ui::Image& can = image(scene, "fuelIndicatorAvatar", pill.transform(), {{0, 0.5f}, {14, 0}, {52, 52}},
                           "fuel", FuelIndicator::kRed);
    ui::Text& metres = text(scene, "distanceRemaining", pill.transform(), {{1, 0.5f}, {-16, 0}, {150, 64}},
                            "0m", 40, true, look::white, ui::TextAnchor::MiddleRight);
    metres.wrap = false;
    can.raycastTarget = metres.raycastTarget = false;
    pill.gameObject().setActive(false);
    const BikePickups* pickups = bike ? bike->pickups() : nullptr;
    FuelIndicator* arrow =
        pickups && pickups->fuelIndicatorGO ? pickups->fuelIndicatorGO->getComponent<FuelIndicator>() : nullptr;
    if (!arrow) {
        Log::warning("hud: no fuel arrow on the bike; its label is left out");
        return;
    }
    arrow->label.reset(pill.rectTransform());
    arrow->avatar.reset(&can);
    arrow->distanceRemaining.reset(&metres);
    metres.text.reserve(16);
}

// Texts against a side of the screen hug the other side in the mirrored layout.
void mirror_side_texts(Transform& panel) {
    struct Side {
        int cluster;
        const char* path;
    };
    const Side texts[] = {
        {1, "ReadoutsTexts/speed"},     {1, "ReadoutsTexts/distance"},  {0, "level"},
        {0, "levelObjectiveFeedback1"}, {0, "levelObjectiveFeedback2"}, {0, "levelObjectiveFeedback3"},
        {0, "levelObjectiveFeedback4"}};
    for (const Side& s : texts) {
        Transform* t = panel.child(s.cluster)->find(s.path);
        if (t && t->gameObject().getComponent<ui::Text>())
            t->gameObject().addComponent<ChangeTextAnchorPosition>();
    }
}

} // namespace

void buildHudMotion(Scene& scene, Transform& panel, RunHud& hud, Player* bike) {
    if (panel.childCount() < 2) return;
    Transform& left = *panel.child(0);
    build_portrait(scene, left);
    build_low_warnings(scene, left, bike);
    build_head_start_glow(scene, hud);
    build_ability_wiggles(left);
    build_fuel_label(scene, panel, bike);
    mirror_side_texts(panel);
}

} // namespace hl
