// The loader of assets/tuning/spawners.json.
#include "engine/core/FileRead.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "game/SpawnerSetup.h"

namespace hl {

namespace {
// Authored files are a few kilobytes; anything far larger or deeper is not ours.
constexpr JsonLimits kTuningLimits{256u << 10, 16};

// Reads the fields of one object, counting and logging what it rejects.
struct Reader {
    const Json& object;
    std::string path;
    const std::string& file;
    int& rejected;

    const Json* find(const char* key) const {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }
    void reject(const char* key, const std::string& why) {
        rejected++;
        Log::error("tuning %s: field %s%s %s; its default stays", file.c_str(), path.c_str(), key, why.c_str());
    }
    // A number, checked against `rule` as it is stored.
    template <class T, class Rule> void read(const char* key, T& out, Rule rule) {
        const Json* v = find(key);
        if (!v) return;
        T value{};
        if (const char* wrong = json_detail::convert(*v, value)) return reject(key, wrong);
        if (std::string wrong = rule(value); !wrong.empty()) return reject(key, wrong);
        out = value;
    }
    void read(const char* key, int& out, int least) { read(key, out, json_rule::between(least, 100000)); }
    void read(const char* key, bool& out) {
        const Json* v = find(key);
        if (!v) return;
        if (!v->is_boolean()) return reject(key, "is not true or false");
        out = v->get<bool>();
    }
    void read(const char* key, std::string& out) {
        const Json* v = find(key);
        if (!v) return;
        if (!v->is_string()) return reject(key, "is not a string");
        out = v->get<std::string>();
    }
    void read(const char* key, std::vector<std::string>& out) {
        const Json* v = find(key);
        if (!v) return;
        if (!v->is_array() || v->empty()) return reject(key, "is not a list of names");
        std::vector<std::string> names;
        for (auto& e : *v) {
            if (!e.is_string()) return reject(key, "is not a list of names");
            names.push_back(e.get<std::string>());
        }
        out = std::move(names);
    }
};

void read_spawner(const Json& j, const std::string& path, const std::string& file, int& rejected,
                  SpawnerTuning& s) {
    Reader r{j, path, file, rejected};
    r.read("name", s.name);
    r.read("isFuel", s.isFuel);
    r.read("objects", s.objects);
    r.read("MinimumDistanceLimit", s.MinimumDistanceLimit, json_rule::between(0.0f, 1e5f));
    r.read("MaximumDistanceLimit", s.MaximumDistanceLimit, json_rule::between(0.0f, 1e5f));
    r.read("homeZ", s.homeZ, json_rule::between(-1e5f, 1e5f));
    r.read("centreLane", s.centreLane);
    if (s.MaximumDistanceLimit < s.MinimumDistanceLimit) {
        rejected++;
        Log::error("tuning %s: field %sMaximumDistanceLimit is below MinimumDistanceLimit; it is raised to it",
                   file.c_str(), path.c_str());
        s.MaximumDistanceLimit = s.MinimumDistanceLimit;
    }
}
} // namespace

int parsePickupTuning(const std::string& text, const std::string& name, PickupTuning& out) {
    Json root;
    JsonProblems problems("tuning " + name);
    if (!parseJsonObject(text, root, problems, kTuningLimits)) {
        problems.log("using the defaults");
        return 1;
    }
    int rejected = 0;
    Reader r{root, "", name, rejected};
    r.read("repairKitHealth", out.repairKitHealth, json_rule::between(0.0f, 1e4f));
    r.read("mineDamage", out.mineDamage, 0);
    r.read("mineFieldRows", out.mineFieldRows, 1);
    r.read("mineFieldRowGap", out.mineFieldRowGap, json_rule::above(0.0f, 1000.0f));
    r.read("diamondTrailLength", out.diamondTrailLength, 1);
    r.read("diamondTrailGap", out.diamondTrailGap, json_rule::above(0.0f, 1000.0f));
    r.read("scriptCopies", out.scriptCopies, 1);
    if (const Json* list = r.find("spawners")) {
        if (!list->is_array()) {
            r.reject("spawners", "is not a list");
        } else {
            std::vector<SpawnerTuning> spawners;
            for (size_t i = 0; i < list->size(); i++) {
                const std::string path = "spawners[" + std::to_string(i) + "].";
                if (!(*list)[i].is_object()) {
                    rejected++;
                    Log::error("tuning %s: field %s is not an object; it is left out", name.c_str(), path.c_str());
                    continue;
                }
                SpawnerTuning s;
                read_spawner((*list)[i], path, name, rejected, s);
                // Without templates a spawner would place nothing.
                if (s.objects.empty()) {
                    Log::error("tuning %s: %s has no objects; it is left out", name.c_str(), path.c_str());
                    continue;
                }
                spawners.push_back(std::move(s));
            }
            out.spawners = std::move(spawners);
        }
    }
    return rejected;
}

PickupTuning loadPickupTuning(const std::filesystem::path& file) {
    PickupTuning t;
    std::string text, error;
    if (!readWholeFile(file, text, &error, kTuningLimits.maxBytes)) {
        Log::error("tuning %s; using the defaults", error.c_str());
        return t;
    }
    parsePickupTuning(text, file.filename().string(), t);
    return t;
}

} // namespace hl
