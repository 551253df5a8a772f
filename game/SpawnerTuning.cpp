// The loader of assets/tuning/spawners.json.
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "game/SpawnerSetup.h"

namespace hl {

namespace {
// Authored files are a few kilobytes; anything far larger or deeper is not ours.
constexpr JsonLimits kTuningLimits{256u << 10, 16};
// Ends the log of rejected fields, telling the reader of the log what happened to each value.
constexpr const char* kKeepsDefault = "its default stays";

// A rule for whole numbers with a fixed ceiling, so a mistyped count cannot ask for millions of
// mines or copies. The floor varies: damage may be 0, but rows, trail length and copies need at
// least 1.
auto count_from(int least) { return json_rule::between(least, 100000); }

void read_spawner(JsonFields& f, SpawnerTuning& s) {
    const Need o = Need::Optional;
    f.read("name", s.name);
    f.read("isFuel", s.isFuel);
    f.read("objects", s.objects, o, json_rule::atLeast(1));
    f.read("MinimumDistanceLimit", s.MinimumDistanceLimit, o, json_rule::between(0.0f, 1e5f));
    f.read("MaximumDistanceLimit", s.MaximumDistanceLimit, o, json_rule::between(0.0f, 1e5f));
    f.read("homeZ", s.homeZ, o, json_rule::between(-1e5f, 1e5f));
    f.read("centreLane", s.centreLane);
    // Checked after both reads, because either field may be absent or rejected and the pair can
    // clash through a default: a minimum of 300 against a maximum of 200 gives 300 for both. It is
    // reported as a problem, so it adds to the count parsePickupTuning returns.
    if (s.MaximumDistanceLimit < s.MinimumDistanceLimit) {
        f.problems().add(f.pathOf("MaximumDistanceLimit"), "is below MinimumDistanceLimit", "it is raised to it");
        s.MaximumDistanceLimit = s.MinimumDistanceLimit;
    }
}

void read_pickups(JsonFields f, PickupTuning& out, const std::string& name) {
    const Need o = Need::Optional;
    f.read("repairKitHealth", out.repairKitHealth, o, json_rule::between(0.0f, 1e4f));
    f.read("mineDamage", out.mineDamage, o, count_from(0));
    f.read("mineFieldRows", out.mineFieldRows, o, count_from(1));
    f.read("mineFieldRowGap", out.mineFieldRowGap, o, json_rule::above(0.0f, 1000.0f));
    f.read("diamondTrailLength", out.diamondTrailLength, o, count_from(1));
    f.read("diamondTrailGap", out.diamondTrailGap, o, json_rule::above(0.0f, 1000.0f));
    f.read("scriptCopies", out.scriptCopies, o, count_from(1));
    // Without templates a spawner would place nothing: it is left out, the others stay.
    f.readEach("spawners", out.spawners, o, read_spawner, [&name](const SpawnerTuning& s, const std::string& path) {
        // An empty list is refused by read_spawner's rule and a missing one keeps the struct's
        // empty default, so both end up here.
        if (!s.objects.empty()) return true;
        Log::error("tuning %s: %s has no objects; it is left out", name.c_str(), path.c_str());
        return false;
    });
}
} // namespace

int parsePickupTuning(const std::string& text, const std::string& name, PickupTuning& out) {
    Json root;
    JsonProblems problems("tuning " + name);
    // On text that is not a usable object, `out` stays as the caller passed it; the returned count
    // is then that of the parsing problems.
    if (!parseJsonObject(text, root, problems, kTuningLimits)) {
        problems.log("using the defaults");
        return problems.count();
    }
    read_pickups(JsonFields(&root, problems), out, name);
    problems.log(kKeepsDefault);
    return problems.count();
}

PickupTuning loadPickupTuning(const std::filesystem::path& file) {
    // Starts out with the struct's defaults, the fuel, diamond, repair, armour and mine spawners
    // among them, and the file is read over it.
    PickupTuning t;
    Json root;
    JsonProblems problems("tuning " + file.filename().string());
    if (!readJsonObject(file, root, problems, kTuningLimits)) {
        problems.log("using the defaults");
        return t;
    }
    read_pickups(JsonFields(&root, problems), t, file.filename().string());
    problems.log(kKeepsDefault);
    return t;
}

} // namespace hl
