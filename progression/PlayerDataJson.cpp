/*
 * Turns a PlayerData record into JSON and back, both directions driven by the kFields table of
 * keys and member pointers. Writing visits each entry and stores its member under its key, with
 * floats shortened and non-finite numbers turned to 0. Reading parses the text under size and
 * depth limits, then looks each key up in the object and lets FieldReader check and convert the
 * value by the member's type. Values land in a fresh record that replaces the caller's only after
 * the whole table has passed, so a failure gives a reason and changes nothing.
 */
#include "progression/PlayerDataJson.h"

#include "engine/core/Log.h"
#include "engine/core/JsonDocument.h"
#include "engine/core/FloatChars.h"
#include "progression/SaveFileCodec.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <variant>

namespace hl {

namespace {

// The record's fields in declaration order, so writer and reader cannot drift apart.
using FieldRef = std::variant<std::vector<int> PlayerData::*, int PlayerData::*, bool PlayerData::*,
                              float PlayerData::*, double PlayerData::*, std::string PlayerData::*>;
// Pairs a JSON key with the member it stands for. The variant's active alternative carries the
// member's type, which is how std::visit picks the conversion; a new member type needs an
// alternative in FieldRef and an overload in FieldReader, or the code does not compile.
struct Field {
    const char* key;
    FieldRef ref;
};

// A key is the name looked up in saved files, so renaming one makes the old value count as absent
// and its member keeps the default, with no error. A PlayerData member without a row here is
// neither saved nor loaded.
const Field kFields[] = {
    {"hoverBikes", &PlayerData::hoverBikes},
    {"Acceleration", &PlayerData::Acceleration},
    {"Speed", &PlayerData::Speed},
    {"Deacceleration", &PlayerData::Deacceleration},
    {"Brake", &PlayerData::Brake},
    {"Handling", &PlayerData::Handling},
    {"FuelTank", &PlayerData::FuelTank},
    {"Health", &PlayerData::Health},
    {"Armor", &PlayerData::Armor},
    {"BulletDamage", &PlayerData::BulletDamage},
    {"BurstTime", &PlayerData::BurstTime},
    {"HeatSink", &PlayerData::HeatSink},
    {"Diamonds", &PlayerData::Diamonds},
    {"isHacktivistUnlocked", &PlayerData::isHacktivistUnlocked},
    {"isShieldUnlocked", &PlayerData::isShieldUnlocked},
    {"isTimeTravelUnlocked", &PlayerData::isTimeTravelUnlocked},
    {"isEmpUnlocked", &PlayerData::isEmpUnlocked},
    {"isMissileUnlocked", &PlayerData::isMissileUnlocked},
    {"levelsUnlocked", &PlayerData::levelsUnlocked},
    {"powerupUnlockDistanceTravelled", &PlayerData::powerupUnlockDistanceTravelled},
    {"hacktivist", &PlayerData::hacktivist},
    {"emp", &PlayerData::emp},
    {"timeTravel", &PlayerData::timeTravel},
    {"shield", &PlayerData::shield},
    {"missile", &PlayerData::missile},
    {"hoursPlayed", &PlayerData::hoursPlayed},
    {"totalVehiclesDestroyed", &PlayerData::totalVehiclesDestroyed},
    {"totalDistanceTravelled", &PlayerData::totalDistanceTravelled},
    {"highestDistanceTravelled", &PlayerData::highestDistanceTravelled},
    {"totalEnemiesKilled", &PlayerData::totalEnemiesKilled},
    {"dailyReward1ClaimedDay", &PlayerData::dailyReward1ClaimedDay},
    {"dailyReward2ClaimedDay", &PlayerData::dailyReward2ClaimedDay},
    {"dailyReward3ClaimedDay", &PlayerData::dailyReward3ClaimedDay},
    {"dailyReward4ClaimedDay", &PlayerData::dailyReward4ClaimedDay},
    {"dailyReward5ClaimedDay", &PlayerData::dailyReward5ClaimedDay},
    {"timesPlayed", &PlayerData::timesPlayed},
    {"timeSinceLastFreeUpgradeOffer", &PlayerData::timeSinceLastFreeUpgradeOffer},
    {"freeUpgradeOfferDecision", &PlayerData::freeUpgradeOfferDecision},
    {"freeUpgradeClaimed", &PlayerData::freeUpgradeClaimed},
};

// The record nests two deep; anything far deeper is hostile or broken.
constexpr int kMaxDepth = 16;

// The double whose shortest printing reads back as `f`: the float's own shortest digits when
// they survive the trip through a double, else the exact double value (always safe).
double floatForJson(float f) {
    char buf[32];
    // strtod needs a terminated string, hence the zero written at the end pointer before it runs.
    auto r = floatToChars(buf, buf + sizeof buf, f);
    *r.ptr = '\0';
    double d = std::strtod(buf, nullptr);
    // 0.1f prints as 0.1, and the double 0.1 narrows back to 0.1f, so the JSON shows 0.1 and not
    // 0.10000000149011612. NaN equals nothing, so it takes the second branch and stays NaN for
    // finiteOrZero to catch.
    return static_cast<float>(d) == f ? d : static_cast<double>(f);
}

// JSON has no NaN or infinity: nlohmann writes them as null, and the reader would then refuse the
// whole record because null is not a number. Saving 0 loses one value and keeps the rest loadable.
double finiteOrZero(double v, const char* key) {
    if (std::isfinite(v)) return v;
    Log::warning("save record: %s is not a finite number; saved as 0", key);
    return 0;
}

// Writes `out` only on success, so a refused value leaves the target as it was.
template <typename J>
bool readInt(const J& v, int& out) {
    if (v.is_number_integer()) {
        // Non-negative integers parsed from text are held as unsigned 64-bit, and reading a huge
        // one as int64_t would wrap it to a negative. 3000000000 is above 2147483647 and is
        // refused here.
        if (v.is_number_unsigned()) {
            auto u = v.template get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
            out = static_cast<int>(u);
            return true;
        }
        auto i = v.template get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return false;
        out = static_cast<int>(i);
        return true;
    }
    if (v.is_number_float()) { // 5.0 or 5e2: any JSON number form, if it names a whole 32-bit value
        double d = v.template get<double>();
        if (!std::isfinite(d) || d != std::trunc(d)) return false;
        // Checked before the cast, since converting a double outside int's range is undefined.
        // 2147483647.0 passes and 2147483648.0 does not. Integers too long for 64 bits are parsed
        // as floats, so they end here too.
        if (d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max()) return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

// Checks one JSON value against the type of the visited member pointer and stores it in `d`. On a
// mismatch the overload returns bad(), which fills `why`. It holds references, so it must not
// outlive the value, record and string passed in.
template <typename J>
struct FieldReader {
    const J& v;
    PlayerData& d;
    std::string& why;

    bool operator()(std::vector<int> PlayerData::*m) {
        if (!v.is_array()) return bad("an array of integers");
        // Gathered aside so the member changes only after the last element has passed. An empty
        // array is valid and empties the list.
        std::vector<int> list;
        list.reserve(v.size());
        for (const auto& e : v) {
            int i;
            if (!readInt(e, i)) return bad("an array of 32-bit integers");
            list.push_back(i);
        }
        d.*m = std::move(list);
        return true;
    }
    bool operator()(int PlayerData::*m) { return readInt(v, d.*m) || bad("a 32-bit integer"); }
    bool operator()(bool PlayerData::*m) {
        if (!v.is_boolean()) return bad("true or false");
        d.*m = v.template get<bool>();
        return true;
    }
    bool operator()(float PlayerData::*m) {
        if (!v.is_number()) return bad("a number");
        // Below halfway past the largest float, a number rounds to a finite float (3.4028235e38
        // is how the largest float prints).
        constexpr double kFloatLimit = 3.4028235677973366e38;
        constexpr double kFloatMax = std::numeric_limits<float>::max();
        double x = v.template get<double>();
        if (!std::isfinite(x) || std::fabs(x) >= kFloatLimit) return bad("a 32-bit float");
        // Casting a double beyond the largest float is undefined, so the narrow band up to the
        // limit is clamped with its sign kept. 3.4028235e38 lies just above kFloatMax and becomes
        // the largest float, while 3.5e38 was refused above.
        d.*m = std::fabs(x) > kFloatMax ? static_cast<float>(std::copysign(kFloatMax, x))
                                        : static_cast<float>(x);
        return true;
    }
    bool operator()(double PlayerData::*m) {
        if (!v.is_number()) return bad("a number");
        double x = v.template get<double>();
        if (!std::isfinite(x)) return bad("a finite number");
        d.*m = x;
        return true;
    }
    bool operator()(std::string PlayerData::*m) {
        if (!v.is_string()) return bad("a string");
        d.*m = v.template get<std::string>();
        return true;
    }
    bool bad(const char* expected) {
        why = std::string("is not ") + expected;
        return false;
    }
};

} // namespace

Json playerDataToJson(const PlayerData& data) {
    Json j = Json::object();
    for (const Field& f : kFields) {
        std::visit(
            [&](auto m) {
                using T = std::remove_cvref_t<decltype(data.*m)>;
                if constexpr (std::is_same_v<T, float>)
                    j[f.key] = finiteOrZero(floatForJson(data.*m), f.key);
                else if constexpr (std::is_same_v<T, double>)
                    j[f.key] = finiteOrZero(data.*m, f.key);
                else
                    j[f.key] = data.*m;
            },
            f.ref);
    }
    return j;
}

std::string playerDataToJsonText(const PlayerData& data) { return playerDataToJson(data).dump(); }

namespace {

// One body for both JSON types of the overloads below, which are distinct C++ types offering the
// same calls.
template <typename J>
bool readRecord(const J& json, PlayerData& out, std::string& reason) {
    if (!json.is_object()) {
        reason = "the record is not a JSON object";
        return false;
    }
    PlayerData read; // built whole before `out` changes, so a bad field leaves it untouched
    for (const Field& f : kFields) {
        auto it = json.find(f.key);
        if (it == json.end()) continue;
        std::string why;
        // The first bad field ends the pass, and `reason` joins its key with the text left by
        // bad().
        if (!std::visit(FieldReader<J>{*it, read, why}, f.ref)) {
            reason = std::string("field ") + f.key + " " + why;
            return false;
        }
    }
    out = std::move(read);
    return true;
}

} // namespace

bool playerDataFromJson(const Json& json, PlayerData& out, std::string& reason) {
    return readRecord(json, out, reason);
}

bool playerDataFromJson(const nlohmann::json& json, PlayerData& out, std::string& reason) {
    return readRecord(json, out, reason);
}

bool playerDataFromJsonText(std::string_view text, PlayerData& out, std::string& reason) {
    // Read unordered: the fields are looked up by name, and thousands of unknown keys stay cheap.
    nlohmann::json json;
    // The size limit comes to 4 * 1048576 = 4194304 bytes.
    if (!parseJsonDocument(text, "the record", JsonLimits{kMaxRecordJsonBytes, kMaxDepth}, json, reason))
        return false;
    return playerDataFromJson(json, out, reason);
}

} // namespace hl
