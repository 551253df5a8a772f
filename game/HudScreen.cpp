// The run's HUD at 1920x1080, laid out for a phone held in landscape: the bike's bars top left, the
// readouts and diamonds top right beside the pause button, the wanted level under the bars, the
// abilities beside the left thumb's brake and the warnings along the screen's top and bottom edges.
// Everything sits in the two side clusters, so a left-handed player gets it all mirrored.
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/GameAssembly.h"
#include "game/MenuWidgets.h"
#include "ride/BikeAbilities.h"
#include "ride/Player.h"
#include "ui/HudAbilityButtons.h"
#include "ui/HudBars.h"
#include "ui/HudCountdown.h"
#include "ui/HudDiamonds.h"
#include "ui/HudHealthBars.h"
#include "ui/HudMirror.h"
#include "ui/HudReadouts.h"
#include "ui/HudSparkle.h"
#include "ui/HudWantedLevel.h"
#include "ui/RunHud.h"
#include "ui/UIManager.h"
#include "world/Collectible.h"

namespace hl {

using namespace menu;

namespace {

namespace colour {
const glm::vec4 health = ui::hex(0x39FF7A), armor = ui::hex(0x6FA8FF), fuel = ui::hex(0xFFB020),
                boost = ui::hex(0x9FF4FF), heat = ui::hex(0xFF5A36), warning = ui::hex(0xFF2E3C),
                backing{0.02f, 0.01f, 0.06f, 0.85f};
} // namespace colour

struct BarRow {
    const char* name;
    const char* icon;
    BarType type;
    glm::vec4 colour;
};

constexpr float kBarWidth = 430, kRowHeight = 44;

// Texts and sprites come from two textures, so each switch between them costs a draw call. The
// texts of an element sit on a twin of its rect that is moved behind all the sprites of its
// cluster at the end: each cluster then draws its sprites in one call and its texts in one more.
std::vector<Transform*> g_textLayers;

Transform& text_layer(Scene& scene, const std::string& name, Transform& cluster, const Place& p) {
    ui::RectTransform& twin = rect(scene, name + "Texts", cluster, p);
    g_textLayers.push_back(&twin.transform());
    return twin.transform();
}

void move_texts_last() {
    for (Transform* t : g_textLayers)
        if (Transform* parent = t->parent()) t->setSiblingIndex(parent->childCount() - 1);
    g_textLayers.clear();
}

// The bike's five bars in one glass panel, an icon and a dark backing for each.
void build_bars(Scene& scene, Transform& cluster, Player* bike) {
    const BarRow rows[] = {{"healthBar", "health", BarType::health, colour::health},
                           {"armorBar", "armor", BarType::armor, colour::armor},
                           {"fuelBar", "fuel", BarType::fuel, colour::fuel},
                           {"boostBar", "boost", BarType::boost, colour::boost},
                           {"heatBar", "heat", BarType::heat, colour::heat}};
    ui::Image& panel =
        glassPanel(scene, "Vitals", cluster, {{0, 1}, {48, -48}, {560, 28 + 5 * kRowHeight}}, look::cyan);
    for (int i = 0; i < 5; ++i) {
        const BarRow& r = rows[i];
        const float y = -14 - float(i) * kRowHeight;
        image(scene, std::string(r.name) + "Icon", panel.transform(), {{0, 1}, {20, y - 4}, {36, 36}}, r.icon,
              r.colour);
        ui::Image& back = image(scene, r.name, panel.transform(),
                                {{0, 1}, {76, y - 10}, {kBarWidth + 36, 24}}, "pill", colour::backing, true);
        ui::Image& fill = image(scene, "Fill", back.transform(), {{0, 0.5f}, {4, 0}, {kBarWidth + 28, 16}},
                                "pill", r.colour, true);
        fill.type = ui::Image::Type::Filled;
        fill.fillMethod = ui::Image::FillMethod::Horizontal;
        auto& bar = back.gameObject().addComponent<CanvasBar>();
        bar.barType = r.type;
        bar.fill.reset(&fill);
        bar.player.reset(bike);
    }
}

// Speed, distance and the diamonds, right-aligned so the digits do not move.
void build_readouts(Scene& scene, Transform& cluster, RunHud& hud, Player* bike) {
    const Place readouts{{1, 1}, {-200, -48}, {400, 150}};
    glassPanel(scene, "Readouts", cluster, readouts, look::magenta);
    Transform& texts = text_layer(scene, "Readouts", cluster, readouts);
    ui::Text& speed = text(scene, "speed", texts, {{1, 1}, {-24, -6}, {360, 80}}, "0 KM/H", 64, true,
                           look::white, ui::TextAnchor::MiddleRight);
    speed.wrap = false;
    auto& meter = speed.gameObject().addComponent<Speedometer>();
    meter.kmh.reset(&speed);
    meter.player.reset(bike);
    ui::Text& dist = text(scene, "distance", texts, {{1, 0}, {-24, 10}, {360, 56}}, "0m", 44, true,
                          look::cyan, ui::TextAnchor::MiddleRight);
    dist.wrap = false;
    auto& dt = dist.gameObject().addComponent<DistanceTravelled>();
    dt.dt.reset(&dist);
    dt.player.reset(bike);

    const Place diamonds{{1, 1}, {-200, -214}, {260, 96}};
    ui::Image& pill = glassPanel(scene, "Diamonds", cluster, diamonds, look::cyan);
    ui::Image& glow = image(scene, "DiamondGlow", pill.transform(), {{0.5f, 0.5f}, {0, 0}, {420, 200}},
                            "glow", {look::cyan.r, look::cyan.g, look::cyan.b, 0});
    glow.raycastTarget = false;
    ui::Image& icon =
        image(scene, "DiamondIcon", pill.transform(), {{0, 0.5f}, {16, 0}, {68, 68}}, "diamond", look::cyan);
    ui::Text& count =
        text(scene, "gameplayDiamondsCollected", text_layer(scene, "Diamonds", cluster, diamonds),
             {{1, 0.5f}, {-22, 0}, {160, 80}}, "0", 56, true, look::white, ui::TextAnchor::MiddleRight);
    count.wrap = false;
    hud.DiamondGlow.reset(&glow);
    hud.gameplayDiamondsCollected.reset(&count);
    count.text.reserve(12);

    // The flying diamonds: a pool under the counter's icon, flying home to it.
    auto& flight = pill.gameObject().addComponent<HudDiamondFlight>();
    flight.player.reset(bike);
    for (int i = 0; i < 6; ++i) {
        ui::Image& d = image(scene, "FlyingDiamond", icon.transform(), {{0.5f, 0.5f}, {0, 0}, {68, 68}},
                             "diamond", look::cyan);
        d.raycastTarget = false;
        d.gameObject().addComponent<DiamondCollectionAnimation>();
        d.gameObject().setActive(false);
        flight.dcaRectTransforms.emplace_back(d.rectTransform());
    }
    hud.diamondFlight.reset(&flight);
}

// The wanted level under the bars: the icon, five stars and the number.
void build_wanted(Scene& scene, Transform& cluster, RunHud& hud) {
    const Place place{{0, 1}, {48, -316}, {420, 84}};
    ui::Image& row = glassPanel(scene, "Wanted", cluster, place, look::magenta);
    auto& wanted = row.gameObject().addComponent<HudWantedLevel>();
    image(scene, "heatIcon", row.transform(), {{0, 0.5f}, {16, 0}, {52, 52}}, "wanted", look::magenta);
    for (int i = 0; i < HudWantedLevel::kChevrons; ++i) {
        ui::Image& star = image(scene, "wantedStar" + std::to_string(i), row.transform(),
                                {{0, 0.5f}, {84 + float(i) * 52, 0}, {46, 46}}, "star", wanted.unlitColor);
        wanted.chevrons[size_t(i)].reset(&star);
    }
    ui::Text& heat =
        text(scene, "heat", text_layer(scene, "Wanted", cluster, place), {{1, 0.5f}, {-18, 0}, {60, 70}}, "1",
             48, true, look::white, ui::TextAnchor::MiddleRight);
    wanted.heat.reset(&heat);
    wanted.heatIcon.reset(&row.gameObject());
    wanted.pulseScale = 1.3f; // a whole row at twice its size would cover the bars
    auto& sound = row.gameObject().addComponent<AudioSource>();
    sound.setClip(SynthClips::shared().click);
    wanted.heatAS.reset(&sound);
    hud.wanted.reset(&wanted);
}

struct AbilityLook {
    const char* name;
    const char* icon;
    void (BikeAbilities::*use)();
};

// The five abilities beside the brake, each with its count.
void build_abilities(Scene& scene, Transform& cluster, RunHud& hud, Player* bike) {
    const AbilityLook looks[] = {{"hacktivist", "hack", &BikeAbilities::Hack},
                                 {"emp", "emp", &BikeAbilities::ActivateEMP},
                                 {"timeTravel", "timetravel", &BikeAbilities::startTimeTravel},
                                 {"shield", "shield", &BikeAbilities::ActivateShield},
                                 {"missile", "missile", &BikeAbilities::FireMissile}};
    // Beside the brake in two rows, within the left thumb's reach and clear of the bike.
    const glm::vec2 at[] = {{330, 214}, {480, 214}, {630, 64}, {330, 64}, {480, 64}};
    auto& buttons = cluster.gameObject().addComponent<HudAbilityButtons>();
    buttons.player.reset(bike);
    const char* feedbackNames[] = {"hacktivistFeedback", "empFeedback", "timeTravelFeedback",
                                   "shieldFeedback", "missileFeedback"};
    for (int i = 0; i < HudAbilityButtons::kCount; ++i) {
        const AbilityLook& lk = looks[i];
        Ref<BikeAbilities> rider(bike ? bike->abilities() : nullptr);
        auto use = lk.use;
        const Place place{{0, 0}, at[i], {136, 136}};
        ButtonLook look{"button", look::glass, lk.icon, "", 30, look::white, true};
        ui::Button& b = button(scene, lk.name, cluster, place, look, [rider, use] {
            if (BikeAbilities* p = rider.get()) (p->*use)();
        });
        ui::Image& badge =
            image(scene, "Badge", b.transform(), {{1, 1}, {14, 14}, {56, 56}}, "circle", look::magenta);
        badge.raycastTarget = false;
        Transform& texts = text_layer(scene, lk.name, cluster, place);
        ui::Text& n =
            text(scene, feedbackNames[i], texts, {{1, 1}, {14, 14}, {56, 50}}, "0", 32, true, look::white);
        n.wrap = false;
        n.raycastTarget = false;
        buttons.buttons[size_t(i)].reset(b.transform().find("Icon")->gameObject().getComponent<ui::Image>());
        buttons.rims[size_t(i)].reset(b.transform().find("Edge")->gameObject().getComponent<ui::Image>());
        buttons.feedbacks[size_t(i)].reset(&n);
        buttons.objects[size_t(i)].reset(&b.gameObject());
    }
    hud.abilities.reset(&buttons);
}

// The head-start banner, waiting off-screen to the right.
void build_head_start(Scene& scene, Transform& panel, RunHud& hud) {
    ui::Image& banner =
        glassPanel(scene, "headStart", panel, {{0.5f, 0.5f}, {RunHud::kBannerParkX, 200}, {760, 150}}, look::orange);
    ui::Image& icon =
        image(scene, "Icon", banner.transform(), {{0, 0.5f}, {30, 0}, {96, 96}}, "headstart", look::orange);
    ui::Text& t = text(scene, "headStartText", banner.transform(), {{1, 0.5f}, {-36, 0}, {580, 110}},
                       "HEAD START!", 76, true, look::white, ui::TextAnchor::MiddleRight);
    t.effect = ui::Text::Effect::Outline;
    t.effectColor = look::magenta;
    // It crosses the middle of the screen, where touches steer.
    banner.raycastTarget = icon.raycastTarget = t.raycastTarget = false;
    hud.headStart.reset(banner.rectTransform());
}

// The warnings: a fade along the top edge (health, red) and the bottom edge (fuel, amber).
void build_edge_glows(Scene& scene, Transform& panel, RunHud& hud) {
    ui::Image& health = image(scene, "HealthGlow", panel, {{0.5f, 1}, {0, 0}, {1920, 200}}, "fade",
                              {colour::warning.r, colour::warning.g, colour::warning.b, 0});
    health.preserveAspect = false;
    // Turned over about its centre, so it is opaque at the top edge.
    health.rectTransform()->pivot = {0.5f, 0.5f};
    health.rectTransform()->anchoredPosition = {0, -100};
    health.transform().setLocalScale({1, -1, 1});
    health.type = ui::Image::Type::Filled;
    health.fillMethod = ui::Image::FillMethod::Horizontal;
    health.raycastTarget = false;
    ui::Image& fuel = image(scene, "FuelGlow", panel, {{0.5f, 0}, {0, 0}, {1920, 200}}, "fade",
                            {colour::fuel.r, colour::fuel.g, colour::fuel.b, 0});
    fuel.preserveAspect = false;
    fuel.raycastTarget = false;
    hud.HealthGlow.reset(&health);
    hud.FuelGlow.reset(&fuel);
}

// Every element of the clusters follows the handedness setting.
void mirror_clusters(Transform& panel) {
    for (int c = 0; c < 2 && c < panel.childCount(); ++c)
        for (Transform* element : panel.child(c)->children())
            if (!element->gameObject().getComponent<GameScreenUIElement>())
                element->gameObject().addComponent<GameScreenUIElement>();
}

// The 3-2-1 after a pause, big in the middle.
void build_countdown(Scene& scene, Transform& panel, RunHud& hud) {
    ui::RectTransform& host = fullScreen(scene, "ResumeCountdown", panel);
    ui::Text& n = text(scene, "countdown", host.transform(), {{0.5f, 0.5f}, {0, 120}, {400, 300}}, "3", 260,
                       true, look::white);
    n.wrap = false;
    n.effect = ui::Text::Effect::Outline;
    n.effectColor = look::magenta;
    n.effectDistance = {5, -5};
    n.raycastTarget = false;
    auto& countdown = host.gameObject().addComponent<HudResumeCountdown>();
    countdown.countdown.reset(&n);
    countdown.screens = hud.screens;
}

// Each pickup's sparkle rides with the bike (the pickups are all pooled by now).
void sparkles_follow(Scene& scene, Player* bike) {
    for (Collectible* c : scene.findObjectsOfType<Collectible>(true))
        if (GameObject* fx = c->collectionParticles.get(); fx && !fx->getComponent<CollectionParticle>()) {
            auto& sparkle = fx->addComponent<CollectionParticle>();
            if (bike) sparkle.target.reset(&bike->gameObject());
        }
}

// A level's label and objectives go under the wanted level, and its briefing between the side
// panels, so neither covers the bike's bars or readouts.
void place_level_texts(Transform& left, Transform& panel) {
    auto place = [](Transform* t, glm::vec2 at) {
        if (auto* r = t ? t->gameObject().getComponent<ui::RectTransform>() : nullptr)
            r->anchoredPosition = at;
    };
    place(left.find("level"), {64, -420});
    for (int i = 0; i < 4; ++i)
        place(left.find("levelObjectiveFeedback" + std::to_string(i + 1)), {64, -496 - float(i) * 48});
    if (Transform* brief = panel.find("levelBriefing"))
        if (auto* r = brief->gameObject().getComponent<ui::RectTransform>()) r->sizeDelta = {660, 130};
}

} // namespace

void buildHud(Scene& scene) {
    UIManager* ui = scene.findObjectOfType<UIManager>(true);
    RunHud* hud = scene.findObjectOfType<RunHud>(true);
    const size_t at = size_t(GameScreen::Gameplay);
    if (!ui || !hud || ui->screens.size() <= at || !ui->screens[at] ||
        ui->screens[at]->transform().childCount() < 2) {
        Log::warning("hud: no Gameplay panel with its clusters; the HUD is left out");
        return;
    }
    Transform& panel = ui->screens[at]->transform();
    Transform& left = *panel.child(0);
    Transform& right = *panel.child(1);
    Player* bike = scene.findObjectOfType<Player>(true);
    // The glows first, so the cluster draws over them.
    build_edge_glows(scene, left, *hud);
    left.child(left.childCount() - 1)->setSiblingIndex(0);
    left.child(left.childCount() - 1)->setSiblingIndex(0);
    build_bars(scene, left, bike);
    build_wanted(scene, left, *hud);
    build_abilities(scene, left, *hud, bike);
    build_readouts(scene, right, *hud, bike);
    build_head_start(scene, panel, *hud);
    place_level_texts(left, panel);
    buildHudMotion(scene, panel, *hud, bike);
    build_countdown(scene, panel, *hud);
    // Behind everything of the HUD.
    buildHudHealthBars(scene, left);
    left.child(left.childCount() - 1)->setSiblingIndex(0);
    move_texts_last();
    mirror_clusters(panel);
    sparkles_follow(scene, bike);

    GameObject& fps = text(scene, "fps", panel, {{1, 1}, {-48, -8}, {600, 40}}, "", 30, true, look::white,
                           ui::TextAnchor::UpperRight)
                          .gameObject();
    fps.addComponent<FPSDisplay>();
}

} // namespace hl
