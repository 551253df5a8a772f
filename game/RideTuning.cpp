/*
 * Turns JSON tuning text or files into the ride and road tuning structs. Each group of settings
 * has a reader that maps JSON keys to struct fields, and two templates run a reader over parsed
 * input. The parse functions write over a struct the caller supplies and return the number of
 * problems, while the load functions start from a default-constructed struct and return it
 * whatever the file holds. Both routes use the same readers and limits, so a key means the same in
 * either.
 */
#include "game/RideTuning.h"

#include "engine/platform/Application.h"
#include "engine/core/JsonFields.h"

namespace hl {

namespace {
constexpr const char* kKeepsDefault = "its default stays";
// Authored files are a few kilobytes; anything far larger or deeper is not ours.
constexpr JsonLimits kTuningLimits{256u << 10, 16};

// A new bike setting needs a line here as well as its field in PlayerTuning, since the key is
// matched by the string given. Fields read with json_rule::positive must be above zero.
void read_bike(JsonFields f, PlayerTuning& t) {
    const Need o = Need::Optional;
    f.read("minimumSpeed", t.minimumSpeed);
    f.read("boost", t.boost);
    f.read("boostTime", t.boostTime, o, json_rule::positive);
    f.read("boostRefill", t.boostRefill, o, json_rule::positive);
    f.read("hoverMotion", t.hoverMotion);
    f.read("YZeroCrossing", t.YZeroCrossing);
    f.read("tiltSensitivityMIN", t.tiltSensitivityMIN);
    f.read("tiltSensitivityMAX", t.tiltSensitivityMAX);
    f.read("bulletFireRate", t.bulletFireRate);
    f.read("bulletSpeed", t.bulletSpeed);
    f.read("gunRotationRange", t.gunRotationRange);
    f.read("hDuration", t.hDuration);
    f.read("mass", t.mass, o, json_rule::positive);
    f.read("colliderSize", t.colliderSize);
    f.read("colliderCenter", t.colliderCenter);
    f.read("brakeDeceleration", t.brakeDeceleration);
    f.read("velocityEasing", t.velocityEasing);
    f.read("spinDamping", t.spinDamping);
    f.read("hoverFrequency", t.hoverFrequency);
    f.read("boostShakeDivisor", t.boostShakeDivisor, o, json_rule::positive);
    f.read("shadowY", t.shadowY);
    f.read("lowFuelPitchRise", t.lowFuelPitchRise);
}

void read_camera(JsonFields f, CameraTuning& t) {
    f.read("targetFieldOfView", t.targetFieldOfView);
    f.read("tpsFOV", t.tpsFOV);
    f.read("rotation", t.rotation);
    f.read("defaultTargetY", t.defaultTargetY);
    f.read("followDistance", t.followDistance);
    f.read("gunShakeAmount", t.gunShakeAmount);
    f.read("boostShakeAmount", t.boostShakeAmount);
    f.read("boostShakeScale", t.boostShakeScale);
    f.read("boostFieldOfViewGain", t.boostFieldOfViewGain);
    f.read("fieldOfViewEasing", t.fieldOfViewEasing);
    f.read("pitchEasing", t.pitchEasing);
    f.read("farClipPlane", t.farClipPlane, Need::Optional, json_rule::positive);
    f.read("startPosition", t.startPosition);
    f.read("startEuler", t.startEuler);
}

void read_engine_sound(JsonFields f, EngineSoundTuning& t) {
    f.read("LowPitch", t.LowPitch);
    f.read("HighPitch", t.HighPitch);
    f.read("SpeedToRevs", t.SpeedToRevs);
    f.read("volume", t.volume);
}

void read_road(JsonFields f, RoadTuning& t) {
    // A rule answers with an empty string to accept a value and with a message to refuse it: a
    // roadAmountInPool of 1 gives "", 0 gives "must be at least 1".
    const Need o = Need::Optional;
    // The pool's fields sit at the top of the file.
    f.read("roadAmountInPool", t.pool.roadAmountInPool, o,
           [](int n) { return std::string(n >= 1 ? "" : "must be at least 1"); });
    f.read("automaticRoadLength", t.pool.automaticRoadLength);
    f.read("manualRoadLength", t.pool.manualRoadLength, o, json_rule::positive);
    f.read("firstRoadZ", t.firstRoadZ);
    f.read("surfaceY", t.surfaceY);
    f.read("roadWidth", t.roadWidth, o, json_rule::positive);
    f.read("laneX", t.laneX, o, json_rule::atLeast(4));
    // The list must hold at least one segment, and the inner reader runs on a segment's own
    // fields, with kind limited to the three names below.
    f.readList(
        "segments", t.segments, o,
        [](JsonFields& s, RoadSegmentTuning& out) {
            s.read("kind", out.kind, Need::Optional, json_rule::oneOf({"plain", "arch", "towers"}));
            s.read("length", out.length, Need::Optional, json_rule::positive);
        },
        json_rule::sizeAtLeast(1));
}

// Reads `text` with `readAll` over `out`, logging every problem; returns how many there were.
template <class T, class ReadAll> int parse_over(const std::string& text, const std::string& name, T& out, ReadAll readAll) {
    // The name only labels the log: "ride.json" is reported under "tuning ride.json".
    JsonProblems problems("tuning " + name);
    Json root;
    // If the text does not parse to an object within the limits, the reader is skipped and `out`
    // keeps what the caller put in it; the problems are still logged and counted.
    if (parseJsonObject(text, root, problems, kTuningLimits)) readAll(JsonFields(&root, problems), out);
    problems.log(kKeepsDefault);
    return problems.count();
}

// T appears in no parameter, so callers must name it, as in load_over<RideTuning>.
template <class T, class ReadAll> T load_over(const std::filesystem::path& file, ReadAll readAll) {
    T t;
    // Only the last part of the path goes in the label, so tuning/ride.json is logged as "tuning
    // ride.json".
    JsonProblems problems("tuning " + file.filename().string());
    Json root;
    // When this fails, `t` is returned with its defaults untouched, and the caller learns of it
    // only from the log.
    if (readJsonObject(file, root, problems, kTuningLimits)) readAll(JsonFields(&root, problems), t);
    problems.log(kKeepsDefault);
    return t;
}

// The ride file nests its settings under three objects, unlike the road file, whose keys are read
// straight from the top level.
void read_ride(JsonFields f, RideTuning& t) {
    read_bike(f.object("bike"), t.bike);
    read_camera(f.object("camera"), t.camera);
    read_engine_sound(f.object("engineSound"), t.engineSound);
}
} // namespace

std::filesystem::path tuningDir() { return Application::assetPath("tuning"); }

// Returns 0 when no problem was found. Values already in `out` act as the defaults, so pass a
// fresh struct unless layering over earlier settings is wanted.
int parseRideTuning(const std::string& text, const std::string& name, RideTuning& out) {
    return parse_over(text, name, out, read_ride);
}

int parseRoadTuning(const std::string& text, const std::string& name, RoadTuning& out) {
    return parse_over(text, name, out, read_road);
}

RideTuning loadRideTuning(const std::filesystem::path& file) { return load_over<RideTuning>(file, read_ride); }

RoadTuning loadRoadTuning(const std::filesystem::path& file) { return load_over<RoadTuning>(file, read_road); }

} // namespace hl
