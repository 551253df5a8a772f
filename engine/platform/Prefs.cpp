#include "engine/platform/Prefs.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Application.h"

#include <cmath>
#include <map>

namespace hl {
namespace {
struct Value {
    bool isFloat = false;
    int i = 0;
    float f = 0;
};
struct Store {
    std::map<std::string, Value, std::less<>> values;
    std::filesystem::path file;
    bool loaded = false;
};
Store& store() {
    static Store s;
    return s;
}
void ensure_loaded() {
    if (!store().loaded) Prefs::load(Application::persistentDataPath());
}
void write_out() {
    auto& s = store();
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (auto& [k, v] : s.values) {
        if (v.isFloat)
            j[k] = {{"float", v.f}};
        else
            j[k] = {{"int", v.i}};
    }
    writeFileAtomic(s.file, j.dump(2) + "\n");
}
} // namespace

void Prefs::load(const std::filesystem::path& folder) {
    auto& s = store();
    s.values.clear();
    s.loaded = true;
    s.file = folder / "prefs.json";
    std::string text, error;
    if (!std::filesystem::exists(s.file)) return;
    if (!readWholeFile(s.file, text, &error)) {
        Log::error("prefs: %s cannot be read (%s); starting from defaults", s.file.c_str(), error.c_str());
        return;
    }
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    bool ok = j.is_object();
    std::map<std::string, Value, std::less<>> parsed;
    if (ok) {
        for (auto& [k, v] : j.items()) {
            Value val;
            if (v.is_object() && v.size() == 1 && v.contains("int") && v["int"].is_number_integer() &&
                v["int"].get<long long>() >= INT32_MIN && v["int"].get<long long>() <= INT32_MAX) {
                val.i = v["int"].get<int>();
            } else if (v.is_object() && v.size() == 1 && v.contains("float") && v["float"].is_number()) {
                val.isFloat = true;
                val.f = v["float"].get<float>();
                if (!std::isfinite(val.f)) ok = false;
            } else {
                ok = false;
            }
            if (!ok) break;
            parsed[k] = val;
        }
    }
    if (!ok) {
        auto aside = keepFileAside(s.file);
        Log::error("prefs: %s does not parse; kept aside as %s and starting from defaults", s.file.c_str(),
                   aside.empty() ? "(failed)" : aside.filename().c_str());
        return;
    }
    s.values = std::move(parsed);
}

int Prefs::getInt(const std::string& key, int fallback) {
    ensure_loaded();
    auto it = store().values.find(key);
    if (it == store().values.end()) return fallback;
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
    store().values[key] = {false, value, 0};
    write_out();
}

void Prefs::setFloat(const std::string& key, float value) {
    ensure_loaded();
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

nlohmann::ordered_json Prefs::snapshot() {
    ensure_loaded();
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (auto& [k, v] : store().values) {
        if (v.isFloat)
            j[k] = v.f;
        else
            j[k] = v.i;
    }
    return j;
}

std::filesystem::path Prefs::filePath() {
    ensure_loaded();
    return store().file;
}

} // namespace hl
