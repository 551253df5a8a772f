#include "game/TrafficTuning.h"

#include "engine/core/Log.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace hl {

namespace {
using Json = nlohmann::json;

struct Reader {
    const std::string& file;
    int rejected = 0;

    void reject(const std::string& where, const char* why) {
        Log::error("%s: %s %s; its default is kept", file.c_str(), where.c_str(), why);
        rejected++;
    }
    void number(const Json& o, const std::string& at, const char* key, float& out, float lo, float hi) {
        auto it = o.find(key);
        if (it == o.end()) return;
        if (!it->is_number() || !std::isfinite(it->get<double>())) return reject(at + key, "is not a number");
        float v = it->get<float>();
        if (v < lo || v > hi) return reject(at + key, "is out of range");
        out = v;
    }
    void integer(const Json& o, const std::string& at, const char* key, int& out, int lo, int hi) {
        auto it = o.find(key);
        if (it == o.end()) return;
        if (!it->is_number_integer()) return reject(at + key, "is not an integer");
        int v = it->get<int>();
        if (v < lo || v > hi) return reject(at + key, "is out of range");
        out = v;
    }
    void flag(const Json& o, const std::string& at, const char* key, bool& out) {
        auto it = o.find(key);
        if (it == o.end()) return;
        if (!it->is_boolean()) return reject(at + key, "is not true or false");
        out = it->get<bool>();
    }
};
} // namespace

int parseTrafficTuning(const std::string& text, const std::string& fileName, TrafficTuning& out) {
    Json root = Json::parse(text, nullptr, false);
    Reader r{fileName};
    if (root.is_discarded() || !root.is_object()) {
        Log::error("%s: not a JSON object; no traffic", fileName.c_str());
        return 1;
    }
    if (auto it = root.find("kinds"); it != root.end()) {
        if (!it->is_array()) {
            r.reject("kinds", "is not a list");
        } else {
            for (size_t i = 0; i < it->size(); i++) {
                const Json& k = (*it)[i];
                const std::string at = "kinds[" + std::to_string(i) + "].";
                if (!k.is_object() || !k.contains("name") || !k["name"].is_string() || k["name"].get<std::string>().empty()) {
                    r.reject(at + "name", "is missing; the kind is left out");
                    continue;
                }
                TrafficKindTuning kind;
                kind.name = k["name"].get<std::string>();
                r.integer(k, at, "frequence", kind.frequence, 0, 200);
                r.number(k, at, "maximumSpeed", kind.maximumSpeed, 0, 200);
                r.number(k, at, "health", kind.health, 0.001f, 1e6f);
                r.number(k, at, "hoverMotion", kind.hoverMotion, 0, 2);
                r.number(k, at, "YZeroCrossing", kind.YZeroCrossing, -10, 10);
                r.flag(k, at, "changeColor", kind.changeColor);
                out.kinds.push_back(kind);
            }
        }
    }
    if (auto it = root.find("engineSound"); it != root.end() && it->is_object()) {
        TrafficEngineSoundTuning& s = out.engineSound;
        r.number(*it, "engineSound.", "LowPitch", s.LowPitch, 0, 10);
        r.number(*it, "engineSound.", "HighPitch", s.HighPitch, 0, 10);
        r.number(*it, "engineSound.", "SpeedToRevs", s.SpeedToRevs, 0, 10);
        r.number(*it, "engineSound.", "volume", s.volume, 0, 1);
    }
    return r.rejected;
}

TrafficTuning loadTrafficTuning(const std::filesystem::path& file) {
    TrafficTuning t;
    std::ifstream in(file);
    if (!in) {
        Log::error("%s: cannot be read; no traffic", file.string().c_str());
        return t;
    }
    std::stringstream text;
    text << in.rdbuf();
    parseTrafficTuning(text.str(), file.filename().string(), t);
    return t;
}

} // namespace hl
