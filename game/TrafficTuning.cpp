/*
 * Reads the traffic tuning from JSON, given as text or as a file, and checks each number against a
 * range. Both entry points hand the parsed root to read_tuning, which takes the kinds first and
 * the shared engine sound second. One JsonProblems travels through the readers and gathers the
 * rejections, which are logged together at the end. Values are read over structs that already hold
 * their defaults, so a refused field leaves a usable value behind.
 */
#include "game/TrafficTuning.h"

#include "engine/core/JsonFields.h"

namespace hl {

namespace {

// Authored files are a few kilobytes; anything far larger or deeper is not ours.
constexpr JsonLimits kTuningLimits{256u << 10, 16};

// Checked as stored, and the range named in the log.
template <class T> auto in_range(T lo, T hi) { return json_rule::between(lo, hi); }

// The literals choose the type of the rule: in_range(0, 200) checks an int, in_range(0.0f, 200.0f)
// a float, so they have to match the field.
void read_kind(JsonFields& f, TrafficKindTuning& k) {
    const Need o = Need::Optional;
    f.read("frequence", k.frequence, o, in_range(0, 200));
    f.read("maximumSpeed", k.maximumSpeed, o, in_range(0.0f, 200.0f));
    // The lower bound keeps health above zero: a 0 in the file is refused and the default stays.
    f.read("health", k.health, o, in_range(0.001f, 1e6f));
    f.read("hoverMotion", k.hoverMotion, o, in_range(0.0f, 2.0f));
    f.read("YZeroCrossing", k.YZeroCrossing, o, in_range(-10.0f, 10.0f));
    f.read("changeColor", k.changeColor);
}

void read_engine_sound(JsonFields f, EngineSoundTuning& s) {
    const Need o = Need::Optional;
    f.read("LowPitch", s.LowPitch, o, in_range(0.0f, 10.0f));
    f.read("HighPitch", s.HighPitch, o, in_range(0.0f, 10.0f));
    f.read("SpeedToRevs", s.SpeedToRevs, o, in_range(0.0f, 10.0f));
    f.read("volume", s.volume, o, in_range(0.0f, 1.0f));
}

// Each kind on its own: one without a name is left out, the others stay.
void read_kinds(const Json& root, JsonProblems& problems, std::vector<TrafficKindTuning>& out) {
    // A missing list is no problem and logs nothing; out stays as it was.
    auto it = root.find("kinds");
    if (it == root.end()) return;
    if (!it->is_array()) {
        problems.add("kinds", "is not a list");
        return;
    }
    for (size_t i = 0; i < it->size(); i++) {
        const Json& e = (*it)[i];
        const std::string path = "kinds[" + std::to_string(i) + "]";
        if (!e.is_object()) {
            problems.add(path, "is not an object; the kind is left out");
            continue;
        }
        JsonFields f(&e, problems, path);
        TrafficKindTuning kind;
        // The rule answers with the complaint, and an empty answer accepts the name. On failure
        // the loop moves on before push_back, so no half-read kind gets into the list.
        if (!f.read("name", kind.name, Need::Required, [](const std::string& n) {
                return std::string(n.empty() ? "is empty; the kind is left out" : "");
            }))
            continue;
        read_kind(f, kind);
        out.push_back(kind);
    }
}

void read_tuning(const Json& root, JsonProblems& problems, TrafficTuning& out) {
    read_kinds(root, problems, out.kinds);
    read_engine_sound(JsonFields(&root, problems).object("engineSound"), out.engineSound);
}

} // namespace

int parseTrafficTuning(const std::string& text, const std::string& fileName, TrafficTuning& out) {
    JsonProblems problems(fileName);
    Json root;
    // If the text can't be parsed, out is left as the caller passed it.
    if (parseJsonObject(text, root, problems, kTuningLimits)) read_tuning(root, problems, out);
    problems.log("the defaults are kept");
    return problems.count();
}

TrafficTuning loadTrafficTuning(const std::filesystem::path& file) {
    TrafficTuning t;
    JsonProblems problems(file.filename().string());
    Json root;
    if (readJsonObject(file, root, problems, kTuningLimits))
        read_tuning(root, problems, t);
    problems.log(t.kinds.empty() ? "no traffic" : "the defaults are kept");
    return t;
}

} // namespace hl
