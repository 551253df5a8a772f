/*
 * Converts level records to and from JSON, driven by one table of fields. The table gives each
 * field's key, kind, member and limits, and checking, assigning and writing all walk it, so they
 * agree on names and ranges. applyLevelObject changes a record only when all its fields pass.
 * parseLevels uses it for each entry of a file and stops at the first bad one, and loadLevels adds
 * the reading from disk.
 */
#include "world/LevelsJson.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

#include <cmath>
#include <cstdio>

namespace hl {

namespace {

// Decides which member pointer of a Field is in use and how its value is checked, stored and
// written.
enum class Kind { Text, Count, Real };

// One field of the record: its name, how it is read and the largest value a level may ask for.
struct Field {
    const char* name;
    Kind kind;
    // A Count field sets this pointer and a Real field the next one; the other stays null and must
    // not be followed. Text uses neither and goes to `instruction`.
    int Levels::*count;
    float Levels::*real;
    double min, max; // for Real, min is exclusive when minExclusive
    bool minExclusive;
};

constexpr int kMaxCount = 10000;      // objectives counted one event at a time
constexpr int kMaxGift = 99;          // free uses of a powerup
constexpr int kMaxReward = 100000;    // diamonds
constexpr double kMaxDistance = 1e6;  // metres
constexpr double kMaxSeconds = 3600;  // an hour is more than any level needs
constexpr int kMaxWantedLevel = 12;
constexpr size_t kMaxInstruction = 400; // characters of a briefing

// Whole-number fields start at 0 inclusive, so a negative count is refused for each of them.
Field count(const char* name, int Levels::*m, int max = kMaxCount) {
    return {name, Kind::Count, m, nullptr, 0, double(max), false};
}

// Built on the first call and kept for the life of the program. A member of Levels without a row
// here is neither read nor written, and its key is reported as unknown by parseLevels.
const std::vector<Field>& fields() {
    static const std::vector<Field> f = {
        {"instruction", Kind::Text, nullptr, nullptr, 0, 0, false},
        count("collectDiamonds", &Levels::collectDiamonds),
        count("destroyTraffic", &Levels::destroyTraffic),
        count("destroyHTV", &Levels::destroyHTV),
        count("destroyLTV", &Levels::destroyLTV),
        {"travelDistance", Kind::Real, nullptr, &Levels::travelDistance, 0, kMaxDistance, false},
        {"time", Kind::Real, nullptr, &Levels::time, 0, kMaxSeconds, true},
        count("maintainTopSpeedTime", &Levels::maintainTopSpeedTime, int(kMaxSeconds)),
        count("collectFuelCan", &Levels::collectFuelCan),
        count("collectHealthPack", &Levels::collectHealthPack),
        count("destroySentient", &Levels::destroySentient),
        count("hackOnSentient", &Levels::hackOnSentient),
        count("hackOnMine", &Levels::hackOnMine),
        count("shield", &Levels::shield),
        count("travelTime", &Levels::travelTime),
        count("destroyTrafficByShockwave", &Levels::destroyTrafficByShockwave),
        count("destroySentientByShockwave", &Levels::destroySentientByShockwave),
        count("destroySentientByMissile", &Levels::destroySentientByMissile),
        count("startingWantedLevel", &Levels::startingWantedLevel, kMaxWantedLevel),
        count("giveHacktivist", &Levels::giveHacktivist, kMaxGift),
        count("giveShield", &Levels::giveShield, kMaxGift),
        count("giveTimeTravel", &Levels::giveTimeTravel, kMaxGift),
        count("giveShockwave", &Levels::giveShockwave, kMaxGift),
        count("giveMissile", &Levels::giveMissile, kMaxGift),
        count("completionReward", &Levels::completionReward, kMaxReward),
    };
    return f;
}

// For `time` this gives "a number above 0 and at most 3600", for `travelDistance` "a number from 0
// and at most 1e+06".
std::string range_text(const Field& f) {
    char buf[96];
    if (f.kind == Kind::Count)
        std::snprintf(buf, sizeof buf, "a whole number from %d to %d", int(f.min), int(f.max));
    else
        std::snprintf(buf, sizeof buf, "a number %s %g and at most %g", f.minExclusive ? "above" : "from",
                      f.min, f.max);
    return buf;
}

// Empty when `v` may go into the field, else why not.
std::string check(const Field& f, const Json& v) {
    switch (f.kind) {
    case Kind::Text:
        if (!v.is_string()) return "wants a text";
        if (v.get_ref<const std::string&>().size() > kMaxInstruction) return "is longer than 400 characters";
        return "";
    case Kind::Count: {
        // A value written as 3.0 is a floating-point number in JSON and is refused here, even
        // though it is whole.
        if (!v.is_number_integer()) return "wants " + range_text(f);
        // Unsigned values above the signed range read as huge, never as negative.
        const double d = v.is_number_unsigned() ? double(v.get<uint64_t>()) : double(v.get<int64_t>());
        if (d < f.min || d > f.max) return "wants " + range_text(f);
        return "";
    }
    case Kind::Real: {
        if (!v.is_number()) return "wants " + range_text(f);
        const double d = v.get<double>();
        // The lower limit itself passes unless it is exclusive: a travelDistance of 0 is fine, a
        // time of 0 is not.
        if (!std::isfinite(d) || d > f.max || d < f.min || (f.minExclusive && d <= f.min))
            return "wants " + range_text(f);
        return "";
    }
    }
    return "";
}

// Expects a value that check() has accepted. The narrowing to int cannot overflow then, since the
// largest count limit is 100000.
void assign(const Field& f, const Json& v, Levels& level) {
    switch (f.kind) {
    case Kind::Text:
        level.instruction = v.get<std::string>();
        break;
    case Kind::Count:
        level.*f.count = int(v.get<int64_t>());
        break;
    case Kind::Real:
        level.*f.real = v.get<float>();
        break;
    }
}

} // namespace

bool applyLevelObject(const Json& value, Levels& level, std::string& refused) {
    if (!value.is_object()) {
        refused = "is not an object of level fields";
        return false;
    }
    // Every field first, so that a refused one leaves the whole record as it was.
    for (const Field& f : fields()) {
        auto it = value.find(f.name);
        // An absent field is no error and keeps what the record already holds, so a partial object
        // can be laid over a full level.
        if (it == value.end()) continue;
        std::string why = check(f, *it);
        if (!why.empty()) {
            refused = std::string(f.name) + " " + why;
            return false;
        }
    }
    for (const Field& f : fields()) {
        auto it = value.find(f.name);
        if (it != value.end()) assign(f, *it, level);
    }
    return true;
}

// Writes each field of the table, zeros included. parseLevels relies on this to get the full set
// of known keys from a default record.
Json levelToJson(const Levels& level) {
    Json j = Json::object();
    for (const Field& f : fields()) {
        switch (f.kind) {
        case Kind::Text:
            j[f.name] = level.instruction;
            break;
        case Kind::Count:
            j[f.name] = level.*f.count;
            break;
        case Kind::Real:
            j[f.name] = level.*f.real;
            break;
        }
    }
    return j;
}

bool parseLevels(const std::string& text, const std::string& name, std::vector<Levels>& out) {
    out.clear();
    // With exceptions switched off, broken text gives a discarded value, which the next line tests
    // first.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) {
        Log::error("levels: %s is not an object with a \"levels\" list", name.c_str());
        return false;
    }
    const Json& list = doc["levels"];
    const Json known = levelToJson(Levels{});
    for (size_t i = 0; i < list.size(); ++i) {
        Levels level;
        std::string refused;
        // An authored level must say how long it lasts.
        if (list[i].is_object() && !list[i].contains("time")) refused = "time is missing";
        // A missing time already has its reason, and the short circuit keeps applyLevelObject from
        // running on that entry.
        if (!refused.empty() || !applyLevelObject(list[i], level, refused)) {
            Log::error("levels: %s: level %zu: %s; the levels from here on are left out", name.c_str(), i + 1,
                       refused.c_str());
            // Stops instead of skipping, because a level's number is its place in the list. If
            // level 3 of 5 is bad, 1 and 2 remain; skipping it would turn level 4 into level 3.
            break;
        }
        // An unknown key, such as a misspelt one, only gives a warning and the level is still
        // kept.
        for (auto& [key, v] : list[i].items())
            if (!known.contains(key))
                Log::warning("levels: %s: level %zu: no field named %s", name.c_str(), i + 1, key.c_str());
        out.push_back(std::move(level));
    }
    // True as soon as one level was accepted, even if later ones were left out; an empty list
    // counts as failure.
    return !out.empty();
}

bool loadLevels(const std::filesystem::path& file, std::vector<Levels>& out) {
    std::string text, error;
    if (!readWholeFile(file, text, &error)) {
        Log::error("levels: cannot read %s: %s", file.string().c_str(), error.c_str());
        // parseLevels is not reached on this path, so the old levels are cleared here to give both
        // failures the same result.
        out.clear();
        return false;
    }
    return parseLevels(text, file.filename().string(), out);
}

} // namespace hl
