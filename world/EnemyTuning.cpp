/*
 * Turns the combat tuning JSON into a CombatTuning, checking each value against a range on the
 * way. Both entry points parse into a root object, hand it to read_tuning and then log the
 * collected problems; they differ in where the text comes from and in what they return. Values are
 * written over those already in the target, so whatever is not accepted stays as it was.
 */
#include "world/EnemyTuning.h"

#include "engine/core/JsonFields.h"

#include <filesystem>

namespace hl {

namespace {

// Checked as stored, and the range named in the log.
template <class T> auto in_range(T lo, T hi) { return json_rule::between(lo, hi); }

void read_class(JsonFields& f, EnemyClassTuning& c) {
    const Need o = Need::Optional;
    // The lower bound is above zero, so a class with no health is refused.
    f.read("health", c.health, o, in_range(0.001f, 1e6f));
    // Negative values are allowed and put the aimed point behind the bike.
    f.read("farFromPlayer", c.farFromPlayer, o, in_range(-100.0f, 200.0f));
    f.read("bulletDamage", c.bulletDamage, o, in_range(0.0f, 1e4f));
    f.read("bulletFireRate", c.bulletFireRate, o, in_range(0.01f, 60.0f));
    f.read("bulletSpeed", c.bulletSpeed, o, in_range(0.01f, 100.0f));
    f.read("gunRotationRange", c.gunRotationRange, o, in_range(0.0f, 90.0f));
    f.read("burstTime", c.burstTime, o, in_range(0.0f, 60.0f));
    f.read("heatSink", c.heatSink, o, in_range(0.0f, 60.0f));
    f.read("hoverMotion", c.hoverMotion, o, in_range(0.0f, 2.0f));
    f.read("YZeroCrossing", c.YZeroCrossing, o, in_range(-10.0f, 10.0f));
    f.read("rantDelay", c.rantDelay, o, in_range(0.0f, 60.0f));
    f.read("currentLane", c.currentLane, o, in_range(0, 16));
}

void read_tuning(const Json& root, JsonProblems& problems, CombatTuning& out) {
    JsonFields f(&root, problems);
    const Need o = Need::Optional;
    // At least 1, so the appearance distances cannot shrink to zero.
    f.read("baseDistance", out.baseDistance, o, in_range(1.0f, 1e5f));
    f.read("enemiesPerClass", out.enemiesPerClass, o, in_range(1, 8));
    // The list is read into a vector copy and written back only on success, so a refused list
    // leaves the array untouched. It must have exactly five entries, because the position alone
    // says which class an entry describes.
    std::vector<EnemyClassTuning> classes(out.classes.begin(), out.classes.end());
    if (f.readList("classes", classes, o, read_class, json_rule::sizeExactly(CombatTuning::kClasses)))
        std::copy(classes.begin(), classes.end(), out.classes.begin());
    JsonFields pools = f.object("pools");
    pools.read("bikeBullets", out.pools.bikeBullets, o, in_range(0, 4096));
    pools.read("bikeImpacts", out.pools.bikeImpacts, o, in_range(0, 4096));
    pools.read("enemyBullets", out.pools.enemyBullets, o, in_range(0, 4096));
    pools.read("enemyImpacts", out.pools.enemyImpacts, o, in_range(0, 4096));
    JsonFields drone = f.object("drone");
    drone.read("speed", out.drone.speed, o, in_range(0.0f, 200.0f));
    drone.read("hoverMotion", out.drone.hoverMotion, o, in_range(0.0f, 10.0f));
    drone.read("height", out.drone.height, o, in_range(0.0f, 100.0f));
    // The patrol loop has to be at least 1 long, while speed and height may be zero.
    drone.read("loopLength", out.drone.loopLength, o, in_range(1.0f, 2000.0f));
}

} // namespace

int parseCombatTuning(const std::string& text, const std::string& fileName, CombatTuning& out) {
    JsonProblems problems(fileName);
    Json root;
    // Text that does not parse to an object skips the reading and leaves the caller's values in
    // place; they are not reset to defaults here.
    if (parseJsonObject(text, root, problems)) read_tuning(root, problems, out);
    problems.log("the defaults are kept");
    return problems.count();
}

CombatTuning loadCombatTuning(const std::string& path) {
    // Starts from a fresh set of defaults, so a failed read still returns a complete tuning. The
    // caller gets no problem count, only the log.
    CombatTuning t;
    JsonProblems problems(std::filesystem::path(path).filename().string());
    Json root;
    if (readJsonObject(path, root, problems)) read_tuning(root, problems, t);
    problems.log("the defaults are kept");
    return t;
}

} // namespace hl
