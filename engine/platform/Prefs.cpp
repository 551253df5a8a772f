/*
 * Keeps int and float settings in one process-wide map, backed by a JSON file. The first access
 * through a getter or setter loads that file, and every change that goes through goes on to
 * write_out(), which decides whether the whole map may be written. Text from the file or from
 * loadText() passes parse_values(), which checks types and ranges and applies the registered
 * limits. A hold lets the map change while the file stays as it is, until the hold is dropped or a
 * new load ends it.
 */
#include "engine/platform/Prefs.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/BackedUpFile.h"
#include "engine/core/JsonDocument.h"
#include "engine/platform/StorageNotices.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace hl {
namespace {
// isFloat says which of the two numbers counts; the other stays 0.
struct Value {
    bool isFloat = false;
    int i = 0;
    float f = 0;
};
// Both bounds are inclusive, and lo must not be above hi, as std::clamp requires.
struct Limit {
    std::string key;
    bool prefix = false;
    double lo = 0, hi = 0;
};
struct Store {
    std::map<std::string, Value, std::less<>> values;
    std::vector<Limit> limits;
    std::filesystem::path file;
    bool loaded = false;
    // Set from the loader's result; while true, write_out() leaves the file alone.
    bool writeBlocked = false;
    bool held = false;
    std::map<std::string, Value, std::less<>> heldValues; // the values when the hold began
};
Store& store() {
    static Store s;
    return s;
}
// load() sets the flag whatever the outcome, so a file that failed to load is not read again at
// each access.
void ensure_loaded() {
    if (!store().loaded) Prefs::load(Application::persistentDataPath());
}

// A key shorter than the prefix does not match: "vol." covers "vol.music" but not "vol".
bool limit_applies(const Limit& l, const std::string& key) {
    return l.prefix ? key.compare(0, l.key.size(), l.key) == 0 : key == l.key;
}

// A value read from the file goes back into the range its control can set.
void clamp_to_limits(const std::string& key, Value& v) {
    // Every matching limit applies in the order of registration: with 0 to 10 and then 5 to 20, -3
    // becomes 0 and then 5.
    for (const Limit& l : store().limits) {
        if (!limit_applies(l, key)) continue;
        if (v.isFloat)
            v.f = static_cast<float>(std::clamp(static_cast<double>(v.f), l.lo, l.hi));
        else
            v.i = static_cast<int>(std::clamp(static_cast<double>(v.i), l.lo, l.hi));
    }
}

// Keys come out of the map sorted and unique, so the plain (sorted) JSON object keeps the order
// the file always had without the ordered object's search per key.
std::string file_text() {
    nlohmann::json j = nlohmann::json::object();
    auto& object = j.get_ref<nlohmann::json::object_t&>();
    // The member name carries the type, so a float 2 is stored as {"float":2.0} and comes back as
    // a float, not an int.
    for (auto& [k, v] : store().values)
        object.emplace_hint(object.end(), k, v.isFloat ? nlohmann::json{{"float", v.f}} : nlohmann::json{{"int", v.i}});
    // Compact: the file must stay within what the loader reads back (kMaxFileBytes).
    return j.dump() + "\n";
}

void write_out() {
    auto& s = store();
    // Tested first, so changes during a hold neither log nor post a notice.
    if (s.held) return;
    if (s.writeBlocked) {
        Log::error("prefs: %s could not be moved aside; settings are kept in memory only", s.file.c_str());
        StorageNotices::post(std::string(Prefs::kSaveFailedNotice) + ": the old file is in the way");
        return;
    }
    const std::string text = file_text();
    // The final newline counts: a text of exactly 262144 bytes is still written.
    if (text.size() > Prefs::kMaxFileBytes) {
        // Written, it would be refused at the next start, and its backup with it.
        Log::error("prefs: %s would be %zu bytes, over the limit of %zu bytes it is read with; the file is kept "
                   "as it was and the settings are kept in memory only",
                   s.file.c_str(), text.size(), Prefs::kMaxFileBytes);
        StorageNotices::post(std::string(Prefs::kSaveFailedNotice) + ": too many settings");
        return;
    }
    // The map keeps the change when the write fails, and since each write holds the whole map, a
    // later success includes it.
    WriteFailure failure;
    if (!writeFileAtomic(s.file, text, WriteOptions{.keepBackup = true}, &failure))
        StorageNotices::post(std::string(Prefs::kSaveFailedNotice) + ": " + failure.reason);
}

// The file's object onto `out`: each key an object holding one "int" or one finite "float".
bool parse_values(const std::string& text, std::map<std::string, Value, std::less<>>& out, std::string& why) {
    nlohmann::json j;
    if (!parseJsonDocument(text, "prefs.json", JsonLimits{Prefs::kMaxFileBytes, 8}, j, why)) return false;
    if (!j.is_object()) {
        why = "not a JSON object";
        return false;
    }
    // Filled aside and moved to `out` at the end, so one bad key refuses the whole text and leaves
    // `out` untouched.
    std::map<std::string, Value, std::less<>> parsed;
    for (auto& [k, v] : j.items()) {
        Value val;
        const bool one = v.is_object() && v.size() == 1;
        // The type is tested before get(), which throws on a wrong one, and the range before
        // narrowing: 2147483648 is refused, not wrapped.
        if (one && v.contains("int") && v["int"].is_number_integer() && v["int"].get<long long>() >= INT32_MIN &&
            v["int"].get<long long>() <= INT32_MAX) {
            val.i = v["int"].get<int>();
        } else if (one && v.contains("float") && v["float"].is_number() &&
                   std::isfinite(v["float"].get<double>()) && std::fabs(v["float"].get<double>()) <= 3.4e38) {
            // A whole number is accepted here too: {"float": 2} gives 2.0. The bound lies just
            // below the largest float, so the conversion cannot overflow.
            val.isFloat = true;
            val.f = v["float"].get<float>();
        } else {
            why = "key " + k + " is not {\"int\": N} or {\"float\": X}";
            return false;
        }
        clamp_to_limits(k, val);
        parsed.emplace_hint(parsed.end(), k, val);
    }
    out = std::move(parsed);
    return true;
}
} // namespace

// Starts from an empty map and ends a hold without restoring its values; the registered limits
// stay, since parsing needs them.
void Prefs::load(const std::filesystem::path& folder) {
    auto& s = store();
    s.values.clear();
    s.loaded = true;
    s.writeBlocked = false;
    s.held = false;
    s.heldValues.clear();
    s.file = folder / "prefs.json";
    auto accept = [&s](const std::string& text, std::string& why) { return parse_values(text, s.values, why); };
    BackedUpLoadResult r = loadBackedUpFile(s.file, kMaxFileBytes, accept, "prefs");
    s.writeBlocked = r.writeBlocked;
    if (r.state == BackedUpLoad::Recovered) StorageNotices::post(kRecoveredNotice);
    if (r.state == BackedUpLoad::Reset) StorageNotices::post(kResetNotice);
}

// Replaces the whole map rather than merging into it, and writes nothing to the file.
bool Prefs::loadText(const std::string& text, std::string& why) {
    auto& s = store();
    s.loaded = true;
    return parse_values(text, s.values, why);
}

// Values already in memory are clamped at once, so a limit works whether it is registered before
// or after the load. Later setter calls are not clamped.
void Prefs::limit(const std::string& key, double lo, double hi) {
    store().limits.push_back({key, false, lo, hi});
    for (auto& [k, v] : store().values) clamp_to_limits(k, v);
}

void Prefs::limitPrefix(const std::string& prefix, double lo, double hi) {
    store().limits.push_back({prefix, true, lo, hi});
    for (auto& [k, v] : store().values) clamp_to_limits(k, v);
}

// Values that were already clamped keep their clamped number.
void Prefs::clearLimits() { store().limits.clear(); }

int Prefs::getInt(const std::string& key, int fallback) {
    ensure_loaded();
    auto it = store().values.find(key);
    if (it == store().values.end()) return fallback;
    // Types are not converted: a key stored as float 2.0 read with fallback 5 gives 5.
    return it->second.isFloat ? fallback : it->second.i;
}

float Prefs::getFloat(const std::string& key, float fallback) {
    ensure_loaded();
    auto it = store().values.find(key);
    if (it == store().values.end()) return fallback;
    return it->second.isFloat ? it->second.f : fallback;
}

void Prefs::setInt(const std::string& key, int value) {
    ensure_loaded();
    // Replaces the type as well, so a key that held a float is an int from here on.
    store().values[key] = {false, value, 0};
    write_out();
}

void Prefs::setFloat(const std::string& key, float value) {
    ensure_loaded();
    // Refused before it reaches the map: JSON has no such number, and the library would write
    // null, which makes parse_values() refuse the whole file.
    if (!std::isfinite(value)) {
        Log::error("prefs: refused a non-finite value for %s", key.c_str());
        return;
    }
    store().values[key] = {true, 0, value};
    write_out();
}

bool Prefs::hasKey(const std::string& key) {
    ensure_loaded();
    return store().values.count(key) > 0;
}

void Prefs::deleteKey(const std::string& key) {
    ensure_loaded();
    // Deleting an absent key costs no write.
    if (store().values.erase(key)) write_out();
}

void Prefs::deleteAll() {
    ensure_loaded();
    store().values.clear();
    write_out();
}

void Prefs::save() {
    ensure_loaded();
    write_out();
}

void Prefs::holdChanges() {
    ensure_loaded();
    auto& s = store();
    // A second call keeps the first copy, so dropping the hold returns to where it first began.
    if (s.held) return;
    s.heldValues = s.values;
    s.held = true;
}

// Needs no write, because write_out() left the file alone during the hold.
void Prefs::dropHeldChanges() {
    auto& s = store();
    if (!s.held) return;
    s.values = std::move(s.heldValues);
    s.heldValues.clear();
    s.held = false;
}

bool Prefs::changesHeld() { return store().held; }

// Gives plain numbers by key, without the "int" or "float" wrapper the file uses.
nlohmann::ordered_json Prefs::snapshot() {
    ensure_loaded();
    // Sorted and unique already: appended without the ordered object's search per key.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    // The ordered object is built on std::vector; going through that base reaches an emplace_back
    // that does not look for duplicates.
    auto& members = static_cast<nlohmann::ordered_json::object_t::Container&>(
        j.get_ref<nlohmann::ordered_json::object_t&>());
    members.reserve(store().values.size());
    for (auto& [k, v] : store().values)
        members.emplace_back(k, v.isFloat ? nlohmann::ordered_json(v.f) : nlohmann::ordered_json(v.i));
    return j;
}

std::filesystem::path Prefs::filePath() {
    // The path is set by load(), so it has to run first.
    ensure_loaded();
    return store().file;
}

} // namespace hl
