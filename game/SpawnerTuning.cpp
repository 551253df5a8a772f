// The loader of assets/tuning/spawners.json.
#include "engine/core/Log.h"
#include "game/SpawnerSetup.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace hl {

namespace {
using Json = nlohmann::json;

// Reads the fields of one object, counting and logging what it rejects.
struct Reader {
    const Json& object;
    // The prefix for field names in the log: empty at the root, "spawners[2]." inside the third
    // entry, which makes the log say spawners[2].homeZ.
    std::string path;
    const std::string& file;
    // Shared by the readers of one parse, so fields rejected inside the spawners add to the same
    // total as those at the root.
    int& rejected;

    // Null means the key is absent, which the read methods take as leaving the default without
    // counting it. A key that is present with a JSON null is found, and is then rejected for its
    // type.
    const Json* find(const char* key) const {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }
    void reject(const char* key, const char* why) {
        rejected++;
        Log::error("tuning %s: field %s%s %s; its default stays", file.c_str(), path.c_str(), key, why);
    }
    void read(const char* key, float& out) {
        const Json* v = find(key);
        if (!v) return;
        // Whole numbers pass too, so 35 is as good as 35.0 for a float field.
        if (!v->is_number() || !std::isfinite(v->get<double>())) return reject(key, "is not a number");
        out = v->get<float>();
    }
    void read(const char* key, int& out, int least) {
        const Json* v = find(key);
        if (!v) return;
        // Goes by how the number is written: 2 passes, 2.0 does not.
        if (!v->is_number_integer()) return reject(key, "is not an integer");
        // Compared as long long before narrowing, so a large value is refused here instead of
        // being cut down to some other int.
        if (v->get<long long>() < least || v->get<long long>() > 100000) return reject(key, "is out of range");
        out = v->get<int>();
    }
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
        // An empty list is refused as well, so it cannot wipe out names that are already there.
        if (!v->is_array() || v->empty()) return reject(key, "is not a list of names");
        // Gathered apart from the target: in ["Mine", 3] the second entry is rejected and the
        // target keeps its old names, not half of the new ones.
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
    r.read("MinimumDistanceLimit", s.MinimumDistanceLimit);
    r.read("MaximumDistanceLimit", s.MaximumDistanceLimit);
    r.read("homeZ", s.homeZ);
    r.read("centreLane", s.centreLane);
    // Runs after both limits are read, since giving one alone can cross them: a minimum of 300
    // with the default maximum of 200 ends as 300 to 300, and counts as one rejected field.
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
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        Log::error("tuning %s: not JSON (%s); using the defaults", name.c_str(), e.what());
        // A text that cannot be used as a whole counts as one rejection, and out is left
        // untouched.
        return 1;
    }
    if (!root.is_object()) {
        Log::error("tuning %s: not a JSON object; using the defaults", name.c_str());
        return 1;
    }
    int rejected = 0;
    Reader r{root, "", name, rejected};
    r.read("repairKitHealth", out.repairKitHealth);
    r.read("mineDamage", out.mineDamage, 0);
    r.read("mineFieldRows", out.mineFieldRows, 1);
    r.read("mineFieldRowGap", out.mineFieldRowGap);
    r.read("diamondTrailLength", out.diamondTrailLength, 1);
    r.read("diamondTrailGap", out.diamondTrailGap);
    r.read("scriptCopies", out.scriptCopies, 1);
    if (const Json* list = r.find("spawners")) {
        if (!list->is_array()) {
            r.reject("spawners", "is not a list");
        } else {
            // A list in the file replaces the built-in spawners as a whole: one entry leaves one
            // spawner and an empty list leaves none. Without the key the five defaults stay.
            std::vector<SpawnerTuning> spawners;
            for (size_t i = 0; i < list->size(); i++) {
                const std::string path = "spawners[" + std::to_string(i) + "].";
                if (!(*list)[i].is_object()) {
                    rejected++;
                    Log::error("tuning %s: field %s is not an object; it is left out", name.c_str(), path.c_str());
                    continue;
                }
                // Starts from the plain defaults of the struct, not from the built-in spawner of
                // that name or place. An entry for the Mine Spawner that leaves out centreLane
                // therefore gets false.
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
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::error("tuning %s: cannot be read; using the defaults", file.string().c_str());
        return t;
    }
    std::ostringstream s;
    s << in.rdbuf();
    // The count is dropped because each rejection has been logged by now. The log lines from here
    // carry the bare file name, while the unreadable case above gives the whole path.
    parsePickupTuning(s.str(), file.filename().string(), t);
    return t;
}

} // namespace hl
