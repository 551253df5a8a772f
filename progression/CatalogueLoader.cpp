/*
 * Reads the game's catalogue from JSON and accepts it only as a whole. A file is read into text,
 * the text is parsed, and the parts are then filled one after another into a local Catalogue,
 * which replaces the caller's only when no problem was recorded. The bikes come first because the
 * length of their stat arrays decides how long each price table must be. Later lookups can
 * therefore index the stats and prices without meeting a short list.
 */
#include "progression/Catalogue.h"

#include "engine/core/JsonFields.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"

#include <algorithm>

namespace hl {

namespace {

constexpr Need kRequired = Need::Required;

void readBike(JsonFields& r, HoverBikeUpgrades& b) {
    // A stat with four values is refused and one with five passes. The check covers Deacceleration
    // too, although highestMaxLevel leaves it out.
    const auto levels = json_rule::atLeast(Catalogue::kMinLevels);
    r.read("ID", b.ID, kRequired);
    r.read("name", b.name, kRequired);
    r.read("cost", b.cost, kRequired);
    r.read("diamondMultiplier", b.diamondMultiplier, kRequired);
    r.read("hacktivist", b.hacktivist, kRequired);
    r.read("emp", b.emp, kRequired);
    r.read("timeTravel", b.timeTravel, kRequired);
    r.read("shield", b.shield, kRequired);
    r.read("missile", b.missile, kRequired);
    r.read("headStart", b.headStart, kRequired);
    r.read("Acceleration", b.Acceleration, kRequired, levels);
    r.read("Speed", b.Speed, kRequired, levels);
    r.read("Deacceleration", b.Deacceleration, kRequired, levels);
    r.read("Brake", b.Brake, kRequired, levels);
    r.read("TurnRadius", b.TurnRadius, kRequired, levels);
    r.read("TurnSpeed", b.TurnSpeed, kRequired, levels);
    r.read("FuelTank", b.FuelTank, kRequired, levels);
    r.read("Health", b.Health, kRequired, levels);
    r.read("BulletDamage", b.BulletDamage, kRequired, levels);
    r.read("BurstTime", b.BurstTime, kRequired, levels);
    r.read("HeatSink", b.HeatSink, kRequired, levels);
}

// Highest maximum level among the bike's upgradable stats (armor is fixed at 5).
size_t highestMaxLevel(const HoverBikeUpgrades& b) {
    // Starting from 5 brings in armor, which has no array of its own. If Speed has seven values
    // and the others five, the result is 7.
    size_t m = 5;
    for (const auto* a : {&b.Acceleration, &b.Speed, &b.Brake, &b.TurnRadius, &b.TurnSpeed, &b.FuelTank,
                          &b.Health, &b.BulletDamage, &b.BurstTime, &b.HeatSink})
        m = std::max(m, a->size());
    return m;
}

// Every field is required. Reading stops at the first part with a fault: the price tables are
// checked against the bikes.
bool readCatalogue(const Json& root, Catalogue& c, JsonProblems& problems) {
    JsonFields top(&root, problems);

    // The exact count matters beyond this list: the price loop below indexes bikes 0 to 4 without
    // a bounds test.
    top.readList("hoverBikeUpgrades", c.hoverBikeUpgrades, kRequired, readBike,
                 json_rule::sizeExactly(Catalogue::kBikeCount));
    // Must return before the price tables, as a failed list may hold fewer bikes than the loop
    // indexes.
    if (!problems.empty()) return false;

    // Price tables: an entry for every level an upgrade can start from.
    JsonFields costs = top.object("upgradeCosts", kRequired);
    // Tables, names and bikes are matched by position: HB1 is checked against the first bike in
    // the list, whatever ID that bike carries. Keep both arrays in the same order and at
    // kBikeCount entries.
    std::vector<int>* tables[] = {&c.upgradeCosts.HB1, &c.upgradeCosts.HB2, &c.upgradeCosts.HB3,
                                  &c.upgradeCosts.HB4, &c.upgradeCosts.HB5};
    const char* names[] = {"HB1", "HB2", "HB3", "HB4", "HB5"};
    // One price fewer than the highest level, since nothing is bought from the last one: a bike
    // whose longest stat has seven values has six steps and needs at least six prices. Extra
    // prices are accepted.
    for (int i = 0; i < Catalogue::kBikeCount; ++i)
        costs.read(names[i], *tables[i], kRequired,
                   json_rule::atLeast(highestMaxLevel(c.hoverBikeUpgrades[size_t(i)]) - 1));
    if (!problems.empty()) return false;

    // Problems within a part are collected before the test at its end, so one bad text doesn't
    // keep the others in this part from being read.
    JsonFields d = top.object("upgradeDescriptions", kRequired);
    UpgradeDescriptions& u = c.upgradeDescriptions;
    d.read("acceleration", u.acceleration, kRequired);
    d.read("speed", u.speed, kRequired);
    d.read("brake", u.brake, kRequired);
    d.read("handling", u.handling, kRequired);
    d.read("fuel", u.fuel, kRequired);
    d.read("health", u.health, kRequired);
    d.read("armor", u.armor, kRequired);
    d.read("bulletDamage", u.bulletDamage, kRequired);
    d.read("burstTime", u.burstTime, kRequired);
    d.read("heatSink", u.heatSink, kRequired);
    if (!problems.empty()) return false;

    // Titles, unlock distances and costs get only a presence and type check here; no range is
    // applied to the numbers.
    JsonFields p = top.object("powerupMetaData", kRequired);
    PowerupMetaData& m = c.powerupMetaData;
    p.read("hacktivistTitle", m.hacktivistTitle, kRequired);
    p.read("shieldTitle", m.shieldTitle, kRequired);
    p.read("timeTravelTitle", m.timeTravelTitle, kRequired);
    p.read("empTitle", m.empTitle, kRequired);
    p.read("missileTitle", m.missileTitle, kRequired);
    p.read("hacktivistUnlockDistance", m.hacktivistUnlockDistance, kRequired);
    p.read("shieldUnlockDistance", m.shieldUnlockDistance, kRequired);
    p.read("timeTravelUnlockDistance", m.timeTravelUnlockDistance, kRequired);
    p.read("empUnlockDistance", m.empUnlockDistance, kRequired);
    p.read("missileUnlockDistance", m.missileUnlockDistance, kRequired);
    p.read("hacktivistCost", m.hacktivistCost, kRequired);
    p.read("shieldCost", m.shieldCost, kRequired);
    p.read("timeTravelCost", m.timeTravelCost, kRequired);
    p.read("empCost", m.empCost, kRequired);
    p.read("missileCost", m.missileCost, kRequired);
    p.read("hacktivistDescription", m.hacktivistDescription, kRequired);
    p.read("shieldDescription", m.shieldDescription, kRequired);
    p.read("timeTravelDescription", m.timeTravelDescription, kRequired);
    p.read("empDescription", m.empDescription, kRequired);
    p.read("missileDescription", m.missileDescription, kRequired);
    if (!problems.empty()) return false;

    JsonFields a = top.object("dailyRewardedAdMetaData", kRequired);
    DailyRewardedAdMetaData& ad = c.dailyRewardedAdMetaData;
    a.read("DailyAdReward1", ad.DailyAdReward1, kRequired);
    a.read("DailyAdReward2", ad.DailyAdReward2, kRequired);
    a.read("DailyAdReward3", ad.DailyAdReward3, kRequired);
    a.read("DailyAdReward4", ad.DailyAdReward4, kRequired);
    a.read("DailyAdReward5", ad.DailyAdReward5, kRequired);
    // This field sits at the top level of the file, not in the ad object, and shares the final
    // test with it.
    top.read("freeUpgradeShowTime", c.freeUpgradeShowTime, kRequired);
    return problems.empty();
}

} // namespace

// Authored: a few kilobytes; anything far larger or deeper is not ours.
constexpr JsonLimits kCatalogueLimits{1u << 20, 16};

std::filesystem::path defaultCatalogueFile() { return Application::assetPath("catalogue.json"); }

// Works on a local copy and moves it out only after every check has passed, so a caller can keep
// using its old catalogue after a failure.
bool parseCatalogue(std::string_view text, const std::string& name, Catalogue& out, std::string& error) {
    JsonProblems problems(name);
    Json root;
    Catalogue c;
    // The && keeps readCatalogue from running on a root that didn't parse.
    if (parseJsonObject(std::string(text), root, problems, kCatalogueLimits) && readCatalogue(root, c, problems)) {
        out = std::move(c);
        return true;
    }
    // Only the first problem reaches the caller. front() needs at least one line: readCatalogue
    // returns false only with a problem recorded, and parseJsonObject has to keep to the same
    // rule.
    error = problems.lines().front();
    return false;
}

bool loadCatalogue(const std::filesystem::path& file, Catalogue& out, std::string& error) {
    std::string text, why;
    // The byte limit that later applies to the parse already bounds the read, so an oversized file
    // is refused before it is parsed.
    if (!readWholeFile(file, text, &why, kCatalogueLimits.maxBytes)) {
        error = file.string() + ": " + why;
        return false;
    }
    // The full path serves as the name, so problems in the content point to the file just as read
    // failures do.
    return parseCatalogue(text, file.string(), out, error);
}

} // namespace hl
