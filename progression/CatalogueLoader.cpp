#include "progression/Catalogue.h"

#include "engine/core/Dump.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/JsonDocument.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hl {

namespace {

bool toInt(const Json& v, int& out) {
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
    } else if (v.is_number_integer()) {
        auto i = v.get<int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
    } else {
        return false;
    }
    out = v.get<int>();
    return true;
}

bool toFloat(const Json& v, float& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

bool toValue(const Json& v, int& out) { return toInt(v, out); }
bool toValue(const Json& v, float& out) { return toFloat(v, out); }

// Reads fields of one JSON object, remembering the first fault with its field path.
class FieldReader {
public:
    FieldReader(const Json& object, std::string path, std::string& error)
        : object_(object), path_(std::move(path)), error_(error) {}

    void read(const char* key, int& out) {
        const Json* v = find(key);
        if (!v) return;
        if (!toInt(*v, out)) fail(key, "is not a 32-bit integer");
    }
    void read(const char* key, float& out) {
        const Json* v = find(key);
        if (!v) return;
        if (!toFloat(*v, out)) fail(key, "is not a 32-bit float");
    }
    void read(const char* key, std::string& out) {
        const Json* v = find(key);
        if (!v) return;
        if (!v->is_string())
            fail(key, "is not a string");
        else
            out = v->get<std::string>();
    }
    template <class T> void read(const char* key, std::vector<T>& out, size_t minimum) {
        const Json* v = find(key);
        if (!v) return;
        if (!v->is_array()) return fail(key, "is not an array");
        std::vector<T> values;
        for (const auto& e : *v) {
            T value{};
            if (!toValue(e, value)) return fail(key, "holds a value that is not a valid number");
            values.push_back(value);
        }
        if (values.size() < minimum)
            return fail(key, "has " + std::to_string(values.size()) + " entries, needs at least " +
                                 std::to_string(minimum));
        out = std::move(values);
    }
    const Json* object(const char* key) {
        const Json* v = find(key);
        if (v && !v->is_object()) {
            fail(key, "is not an object");
            return nullptr;
        }
        return v;
    }
    std::string pathOf(const char* key) const { return path_.empty() ? key : path_ + "." + key; }
    bool ok() const { return error_.empty(); }
    void fail(const char* key, const std::string& what) {
        if (error_.empty()) error_ = pathOf(key) + " " + what;
    }

private:
    const Json* find(const char* key) {
        if (!ok()) return nullptr;
        auto it = object_.find(key);
        if (it == object_.end()) {
            fail(key, "is missing");
            return nullptr;
        }
        return &*it;
    }

    const Json& object_;
    std::string path_;
    std::string& error_;
};

void readBike(FieldReader& r, HoverBikeUpgrades& b) {
    const size_t n = Catalogue::kMinLevels;
    r.read("ID", b.ID);
    r.read("name", b.name);
    r.read("cost", b.cost);
    r.read("diamondMultiplier", b.diamondMultiplier);
    r.read("hacktivist", b.hacktivist);
    r.read("emp", b.emp);
    r.read("timeTravel", b.timeTravel);
    r.read("shield", b.shield);
    r.read("missile", b.missile);
    r.read("headStart", b.headStart);
    r.read("Acceleration", b.Acceleration, n);
    r.read("Speed", b.Speed, n);
    r.read("Deacceleration", b.Deacceleration, n);
    r.read("Brake", b.Brake, n);
    r.read("TurnRadius", b.TurnRadius, n);
    r.read("TurnSpeed", b.TurnSpeed, n);
    r.read("FuelTank", b.FuelTank, n);
    r.read("Health", b.Health, n);
    r.read("BulletDamage", b.BulletDamage, n);
    r.read("BurstTime", b.BurstTime, n);
    r.read("HeatSink", b.HeatSink, n);
}

// Highest maximum level among the bike's upgradable stats (armor is fixed at 5).
size_t highestMaxLevel(const HoverBikeUpgrades& b) {
    size_t m = 5;
    for (const auto* a : {&b.Acceleration, &b.Speed, &b.Brake, &b.TurnRadius, &b.TurnSpeed, &b.FuelTank,
                          &b.Health, &b.BulletDamage, &b.BurstTime, &b.HeatSink})
        m = std::max(m, a->size());
    return m;
}

bool readCatalogue(const Json& root, Catalogue& c, std::string& error) {
    FieldReader top(root, "", error);

    // Bikes.
    const Json* bikes = nullptr;
    if (auto it = root.find("hoverBikeUpgrades"); it == root.end())
        top.fail("hoverBikeUpgrades", "is missing");
    else if (!it->is_array() || it->size() != Catalogue::kBikeCount)
        top.fail("hoverBikeUpgrades",
                 "is not an array of " + std::to_string(Catalogue::kBikeCount) + " bikes");
    else
        bikes = &*it;
    if (!top.ok()) return false;
    c.hoverBikeUpgrades.resize(Catalogue::kBikeCount);
    for (int i = 0; i < Catalogue::kBikeCount; ++i) {
        std::string path = "hoverBikeUpgrades[" + std::to_string(i) + "]";
        if (!(*bikes)[i].is_object()) {
            error = path + " is not an object";
            return false;
        }
        FieldReader r((*bikes)[i], path, error);
        readBike(r, c.hoverBikeUpgrades[i]);
        if (!r.ok()) return false;
    }

    // Price tables: an entry for every level an upgrade can start from.
    if (const Json* costs = top.object("upgradeCosts")) {
        FieldReader r(*costs, "upgradeCosts", error);
        std::vector<int>* tables[] = {&c.upgradeCosts.HB1, &c.upgradeCosts.HB2, &c.upgradeCosts.HB3,
                                      &c.upgradeCosts.HB4, &c.upgradeCosts.HB5};
        const char* names[] = {"HB1", "HB2", "HB3", "HB4", "HB5"};
        for (int i = 0; i < Catalogue::kBikeCount; ++i)
            r.read(names[i], *tables[i], highestMaxLevel(c.hoverBikeUpgrades[i]) - 1);
    }
    if (!top.ok()) return false;

    if (const Json* d = top.object("upgradeDescriptions")) {
        FieldReader r(*d, "upgradeDescriptions", error);
        UpgradeDescriptions& u = c.upgradeDescriptions;
        r.read("acceleration", u.acceleration);
        r.read("speed", u.speed);
        r.read("brake", u.brake);
        r.read("handling", u.handling);
        r.read("fuel", u.fuel);
        r.read("health", u.health);
        r.read("armor", u.armor);
        r.read("bulletDamage", u.bulletDamage);
        r.read("burstTime", u.burstTime);
        r.read("heatSink", u.heatSink);
    }
    if (!top.ok()) return false;

    if (const Json* p = top.object("powerupMetaData")) {
        FieldReader r(*p, "powerupMetaData", error);
        PowerupMetaData& m = c.powerupMetaData;
        r.read("hacktivistTitle", m.hacktivistTitle);
        r.read("shieldTitle", m.shieldTitle);
        r.read("timeTravelTitle", m.timeTravelTitle);
        r.read("empTitle", m.empTitle);
        r.read("missileTitle", m.missileTitle);
        r.read("hacktivistUnlockDistance", m.hacktivistUnlockDistance);
        r.read("shieldUnlockDistance", m.shieldUnlockDistance);
        r.read("timeTravelUnlockDistance", m.timeTravelUnlockDistance);
        r.read("empUnlockDistance", m.empUnlockDistance);
        r.read("missileUnlockDistance", m.missileUnlockDistance);
        r.read("hacktivistCost", m.hacktivistCost);
        r.read("shieldCost", m.shieldCost);
        r.read("timeTravelCost", m.timeTravelCost);
        r.read("empCost", m.empCost);
        r.read("missileCost", m.missileCost);
        r.read("hacktivistDescription", m.hacktivistDescription);
        r.read("shieldDescription", m.shieldDescription);
        r.read("timeTravelDescription", m.timeTravelDescription);
        r.read("empDescription", m.empDescription);
        r.read("missileDescription", m.missileDescription);
    }
    if (!top.ok()) return false;

    if (const Json* a = top.object("dailyRewardedAdMetaData")) {
        FieldReader r(*a, "dailyRewardedAdMetaData", error);
        DailyRewardedAdMetaData& m = c.dailyRewardedAdMetaData;
        r.read("DailyAdReward1", m.DailyAdReward1);
        r.read("DailyAdReward2", m.DailyAdReward2);
        r.read("DailyAdReward3", m.DailyAdReward3);
        r.read("DailyAdReward4", m.DailyAdReward4);
        r.read("DailyAdReward5", m.DailyAdReward5);
    }
    top.read("freeUpgradeShowTime", c.freeUpgradeShowTime);
    return top.ok();
}

// Authored: a few kilobytes; anything far larger or deeper is not ours.
constexpr JsonLimits kCatalogueLimits{1u << 20, 16};

} // namespace

std::filesystem::path defaultCatalogueFile() {
    return Application::assetPath("catalogue.json");
}

bool loadCatalogue(const std::filesystem::path& file, Catalogue& out, std::string& error) {
    std::string text;
    if (!readWholeFile(file, text, &error, kCatalogueLimits.maxBytes)) return false;
    return parseCatalogue(text, file.string(), out, error);
}

bool parseCatalogue(std::string_view text, const std::string& name, Catalogue& out, std::string& error) {
    const std::filesystem::path file = name;
    Json root;
    if (!parseJsonDocument(text, name, kCatalogueLimits, root, error)) return false;
    if (!root.is_object()) {
        error = file.string() + ": is not a JSON object";
        return false;
    }
    Catalogue c;
    std::string field;
    if (!readCatalogue(root, c, field)) {
        error = file.string() + ": " + field;
        return false;
    }
    out = std::move(c);
    return true;
}

} // namespace hl
