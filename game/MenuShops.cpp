// The upgrade and powerup screens as overviews: the selected bike's stat levels and the powerup
// stock, refreshed whenever the screen opens.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/MenuScreens.h"
#include "game/MenuWidgets.h"
#include "progression/InGameData.h"

#include <array>

namespace hl::menu {

namespace {

constexpr int kStats = 10;
constexpr int kPowerups = 5;

// Fills the value column when the screen opens; nothing runs per frame.
class UpgradesOverview : public Component {
public:
    std::array<Ref<ui::Text>, kStats> values;
    void onEnable() override {
        const InGameData* s = InGameData::Instance();
        if (!s) return;
        const int levels[kStats] = {s->getCurrentAccelerationLevel(), s->getCurrentSpeedLevel(),
                                    s->getCurrentBrakeLevel(),        s->getCurrentHandlingLevel(),
                                    s->getCurrentFuelLevel(),         s->getCurrentHealthLevel(),
                                    s->getCurrentArmorLevel(),        s->getCurrentBulletDamageLevel(),
                                    s->getCurrentBurstTimeLevel(),    s->getCurrentHeatSinkLevel()};
        const int maxima[kStats] = {s->getAccelerationMaxUpgradeLevel(), s->getSpeedMaxUpgradeLevel(),
                                    s->getBrakeMaxUpgradeLevel(),        s->getTurnRadiusMaxUpgradeLevel(),
                                    s->getFuelMaxUpgradeLevel(),         s->getHealthMaxUpgradeLevel(),
                                    s->getArmorMaxUpgradeLevel(),        s->getBulletDamageMaxUpgradeLevel(),
                                    s->getBurstTimeMaxUpgradeLevel(),    s->getHeatSinkMaxUpgradeLevel()};
        for (int i = 0; i < kStats; ++i)
            if (values[size_t(i)])
                values[size_t(i)]->text = std::to_string(levels[i] + 1) + " / " + std::to_string(maxima[i]);
    }
};

class PowerupsOverview : public Component {
public:
    std::array<Ref<ui::Text>, kPowerups> values;
    void onEnable() override {
        const InGameData* s = InGameData::Instance();
        if (!s) return;
        const PlayerData& p = s->playerData;
        const bool unlocked[kPowerups] = {p.isHacktivistUnlocked, p.isEmpUnlocked, p.isTimeTravelUnlocked,
                                          p.isShieldUnlocked, p.isMissileUnlocked};
        const int stock[kPowerups] = {s->getHacktivistInventory(), s->getEmpInventory(),
                                      s->getTimeTravelInventory(), s->getShieldInventory(),
                                      s->getMissileInventory()};
        for (int i = 0; i < kPowerups; ++i)
            if (auto& v = values[size_t(i)]) {
                v->text = unlocked[i] ? "x" + std::to_string(stock[i]) : "LOCKED";
                v->color = unlocked[i] ? look::white : look::magenta;
            }
    }
};

ui::Image& overviewFrame(Scene& scene, Transform& panel, const char* title, float height) {
    ui::Image& frame =
        glassPanel(scene, "Overview", panel, {{1, 0.5f}, {-64, 20}, {600, height}}, look::cyan);
    text(scene, "Title", frame.transform(), {{0.5f, 1}, {0, -18}, {560, 70}}, title, 44, true, look::white);
    return frame;
}

ui::Text& row(Scene& scene, Transform& frame, int i, const char* icon, const char* label,
              const std::string& name) {
    float y = -104 - float(i) * 50;
    image(scene, "Icon", frame, {{0, 1}, {32, y + 2}, {40, 40}}, icon, look::cyan);
    text(scene, "Label", frame, {{0, 1}, {92, y}, {330, 46}}, label, 30, true, look::soft,
         ui::TextAnchor::MiddleLeft);
    return text(scene, name, frame, {{1, 1}, {-32, y}, {170, 46}}, "", 32, true, look::white,
                ui::TextAnchor::MiddleRight);
}

} // namespace

void buildUpgradesOverview(Scene& scene, Transform& panel) {
    struct Row {
        const char* icon;
        const char* label;
        const char* name;
    };
    const Row rows[kStats] = {{"boost", "ACCELERATION", "levelAcceleration"},
                              {"arrowUp", "TOP SPEED", "levelSpeed"},
                              {"arrowDown", "BRAKE", "levelBrake"},
                              {"arrowRight", "HANDLING", "levelHandling"},
                              {"fuel", "FUEL TANK", "levelFuel"},
                              {"health", "HEALTH", "levelHealth"},
                              {"armor", "ARMOR", "levelArmor"},
                              {"missile", "GUN DAMAGE", "levelGunDamage"},
                              {"heat", "BURST TIME", "levelBurstTime"},
                              {"shield", "HEAT SINK", "levelHeatSink"}};
    ui::Image& frame = overviewFrame(scene, panel, "UPGRADE LEVELS", 128 + kStats * 50);
    auto& view = frame.gameObject().addComponent<UpgradesOverview>();
    for (int i = 0; i < kStats; ++i)
        view.values[size_t(i)].reset(
            &row(scene, frame.transform(), i, rows[i].icon, rows[i].label, rows[i].name));
}

void buildPowerupsOverview(Scene& scene, Transform& panel) {
    struct Row {
        const char* icon;
        const char* label;
        const char* name;
    };
    const Row rows[kPowerups] = {{"hack", "HACKTIVIST", "stockHacktivist"},
                                 {"emp", "EMP SHOCKWAVE", "stockEmp"},
                                 {"timetravel", "TIME TRAVEL", "stockTimeTravel"},
                                 {"shield", "SHIELD", "stockShield"},
                                 {"missile", "MISSILE", "stockMissile"}};
    ui::Image& frame = overviewFrame(scene, panel, "POWERUPS", 128 + kPowerups * 50);
    auto& view = frame.gameObject().addComponent<PowerupsOverview>();
    for (int i = 0; i < kPowerups; ++i)
        view.values[size_t(i)].reset(
            &row(scene, frame.transform(), i, rows[i].icon, rows[i].label, rows[i].name));
}

} // namespace hl::menu
