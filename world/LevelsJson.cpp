#include "world/LevelsJson.h"

#include "engine/core/FileRead.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"

#include <vector>

namespace hl {

namespace {

constexpr int kMaxCount = 10000;     // objectives counted one event at a time
constexpr int kMaxGift = 99;         // free uses of a powerup
constexpr int kMaxReward = 100000;   // diamonds
constexpr float kMaxDistance = 1e6f; // metres
constexpr float kMaxSeconds = 3600;  // an hour is more than any level needs
constexpr int kMaxWantedLevel = 12;
constexpr size_t kMaxInstruction = 400; // characters of a briefing
// A level list is a few kilobytes; a remote configuration no larger than its download cap.
constexpr JsonLimits kLevelListLimits{1u << 20, 16};

// One number of the record: a count from 0 to `max`, or a real from `min` (exclusive when
// `minExclusive`) to `max`.
struct Field {
    const char* name;
    int Levels::*count;
    float Levels::*real;
    float min, max;
    bool minExclusive;
};

Field count(const char* name, int Levels::*m, int max = kMaxCount) { return {name, m, nullptr, 0, float(max), false}; }

// In the record's order.
const std::vector<Field>& fields() {
    static const std::vector<Field> f = {
        count("collectDiamonds", &Levels::collectDiamonds),
        count("destroyTraffic", &Levels::destroyTraffic),
        count("destroyHTV", &Levels::destroyHTV),
        count("destroyLTV", &Levels::destroyLTV),
        {"travelDistance", nullptr, &Levels::travelDistance, 0, kMaxDistance, false},
        {"time", nullptr, &Levels::time, 0, kMaxSeconds, true},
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

// Every field the object holds onto `level`, each checked as the record stores it (a time of
// 1e-50 is the float 0, and refused).
void read_level(JsonFields& f, Levels& level, Need time) {
    const Need o = Need::Optional;
    // An authored level must say how long it lasts; that comes before what its fields hold.
    f.has("time", time);
    f.read("instruction", level.instruction, o, [](const std::string& text) {
        return std::string(text.size() > kMaxInstruction ? "is longer than 400 characters" : "");
    });
    for (const Field& d : fields()) {
        if (d.count)
            f.read(d.name, level.*d.count, o, json_rule::between(0, int(d.max)));
        else if (d.minExclusive)
            f.read(d.name, level.*d.real, o, json_rule::above(d.min, d.max));
        else
            f.read(d.name, level.*d.real, o, json_rule::between(d.min, d.max));
    }
}

} // namespace

bool applyLevelObject(const Json& value, Levels& level, std::string& refused, Need time) {
    if (!value.is_object()) {
        refused = "is not an object of level fields";
        return false;
    }
    // Read over a copy, so that a refused field leaves the whole record as it was.
    JsonProblems problems("level");
    Levels read = level;
    JsonFields fields(&value, problems);
    read_level(fields, read, time);
    if (!problems.empty()) {
        const std::string& line = problems.lines().front();
        refused = line.substr(problems.file().size() + 2); // without "level: "
        return false;
    }
    level = std::move(read);
    return true;
}

Json levelToJson(const Levels& level) {
    Json j = Json::object();
    j["instruction"] = level.instruction;
    for (const Field& d : fields()) {
        if (d.count)
            j[d.name] = level.*d.count;
        else
            j[d.name] = level.*d.real;
    }
    return j;
}

bool parseLevels(const std::string& text, const std::string& name, std::vector<Levels>& out) {
    out.clear();
    Json doc;
    JsonProblems problems(name);
    if (!parseJsonObject(text, doc, problems, kLevelListLimits)) {
        Log::error("levels: %s", problems.lines().front().c_str());
        return false;
    }
    if (!doc.contains("levels") || !doc["levels"].is_array()) {
        Log::error("levels: %s is not an object with a \"levels\" list", name.c_str());
        return false;
    }
    const Json& list = doc["levels"];
    const Json known = levelToJson(Levels{});
    for (size_t i = 0; i < list.size(); ++i) {
        Levels level;
        std::string refused;
        if (!applyLevelObject(list[i], level, refused, Need::Required)) {
            Log::error("levels: %s: level %zu: %s; the levels from here on are left out", name.c_str(), i + 1,
                       refused.c_str());
            break;
        }
        for (auto& [key, v] : list[i].items())
            if (!known.contains(key))
                Log::warning("levels: %s: level %zu: no field named %s", name.c_str(), i + 1, key.c_str());
        out.push_back(std::move(level));
    }
    return !out.empty();
}

bool loadLevels(const std::filesystem::path& file, std::vector<Levels>& out) {
    std::string text, error;
    if (!readWholeFile(file, text, &error, kLevelListLimits.maxBytes)) {
        Log::error("levels: cannot read %s: %s", file.string().c_str(), error.c_str());
        out.clear();
        return false;
    }
    return parseLevels(text, file.filename().string(), out);
}

} // namespace hl
