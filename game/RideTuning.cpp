/*
 * Turns authored JSON into the ride, road and ability tuning structs, overwriting field by field
 * the values those structs already hold. A public load or parse call picks one reader, a shared
 * template parses the text into a root object, and the reader pulls named fields from it through
 * JsonFields. One JsonProblems collector goes along that whole path, so a syntax error and a
 * number out of range land in the same log. The load calls hand back a new struct; the parse calls
 * write into the caller's struct and return the problem count.
 */
#include "game/RideTuning.h"

#include "engine/platform/Application.h"
#include "engine/core/JsonFields.h"

namespace hl {

namespace {
constexpr const char* kKeepsDefault = "its default stays";
// Authored files are a few kilobytes; anything far larger or deeper is not ours.
constexpr JsonLimits kTuningLimits{256u << 10, 16};

using json_rule::above;
using json_rule::between;
using json_rule::eachBetween;

// Every number has a range a designer may use; what breaks the ride (a negative speed, a zero
// rate the ride divides by or eases with) is outside it and keeps the default.
void read_bike(JsonFields f, PlayerTuning& t) {
    // Optional lets a file name just the fields it changes.
    const Need o = Need::Optional;
    // `above` leaves its lower bound out and `between` lets it in: a minimumSpeed of 0 is refused,
    // while a boost of 0 is accepted.
    f.read("minimumSpeed", t.minimumSpeed, o, above(0.0f, 500.0f));
    f.read("boost", t.boost, o, between(0.0f, 1000.0f));
    f.read("boostTime", t.boostTime, o, above(0.0f, 600.0f));
    f.read("boostRefill", t.boostRefill, o, above(0.0f, 600.0f));
    f.read("hoverMotion", t.hoverMotion, o, between(0.0f, 2.0f));
    f.read("YZeroCrossing", t.YZeroCrossing, o, between(-10.0f, 10.0f));
    f.read("tiltSensitivityMIN", t.tiltSensitivityMIN, o, above(0.0f, 1000.0f));
    f.read("tiltSensitivityMAX", t.tiltSensitivityMAX, o, above(0.0f, 1000.0f));
    f.read("bulletFireRate", t.bulletFireRate, o, above(0.0f, 60.0f));
    f.read("bulletSpeed", t.bulletSpeed, o, above(0.0f, 100.0f));
    f.read("gunRotationRange", t.gunRotationRange, o, between(0.0f, 90.0f));
    f.read("hDuration", t.hDuration, o, between(0.0f, 600.0f));
    f.read("mass", t.mass, o, above(0.0f, 1e4f));
    // The floor of 0.01 on each axis keeps the box from going flat; the centre below is an offset,
    // so it may be negative.
    f.read("colliderSize", t.colliderSize, o, eachBetween(0.01f, 100.0f));
    f.read("colliderCenter", t.colliderCenter, o, eachBetween(-10.0f, 10.0f));
    f.read("brakeDeceleration", t.brakeDeceleration, o, between(0.0f, 1000.0f));
    f.read("velocityEasing", t.velocityEasing, o, above(0.0f, 1000.0f));
    f.read("spinDamping", t.spinDamping, o, between(0.0f, 1000.0f));
    f.read("hoverFrequency", t.hoverFrequency, o, between(0.0f, 100.0f));
    f.read("boostShakeDivisor", t.boostShakeDivisor, o, above(0.0f, 1e4f));
    f.read("shadowY", t.shadowY, o, between(-10.0f, 10.0f));
    f.read("lowFuelPitchRise", t.lowFuelPitchRise, o, between(0.0f, 10.0f));
}

void read_camera(JsonFields f, CameraTuning& t) {
    const Need o = Need::Optional;
    // The upper bound stays well short of 180 degrees, where a perspective projection breaks down.
    f.read("targetFieldOfView", t.targetFieldOfView, o, between(1.0f, 170.0f));
    f.read("tpsFOV", t.tpsFOV, o, between(1.0f, 170.0f));
    f.read("rotation", t.rotation, o, between(-360.0f, 360.0f));
    f.read("defaultTargetY", t.defaultTargetY, o, between(-100.0f, 100.0f));
    // Must be positive: the ride setup negates it for the camera anchor's local z, so 6 puts the
    // anchor at -6, behind the bike.
    f.read("followDistance", t.followDistance, o, above(0.0f, 1000.0f));
    f.read("gunShakeAmount", t.gunShakeAmount, o, between(0.0f, 10.0f));
    f.read("boostShakeAmount", t.boostShakeAmount, o, between(0.0f, 10.0f));
    f.read("boostShakeScale", t.boostShakeScale, o, between(0.0f, 100.0f));
    f.read("boostFieldOfViewGain", t.boostFieldOfViewGain, o, between(0.0f, 90.0f));
    f.read("fieldOfViewEasing", t.fieldOfViewEasing, o, above(0.0f, 1000.0f));
    f.read("pitchEasing", t.pitchEasing, o, above(0.0f, 1000.0f));
    f.read("farClipPlane", t.farClipPlane, o, between(10.0f, 1e5f));
    f.read("startPosition", t.startPosition, o, eachBetween(-1000.0f, 1000.0f));
    f.read("startEuler", t.startEuler, o, eachBetween(-360.0f, 360.0f));
}

void read_engine_sound(JsonFields f, EngineSoundTuning& t) {
    const Need o = Need::Optional;
    f.read("LowPitch", t.LowPitch, o, above(0.0f, 10.0f));
    f.read("HighPitch", t.HighPitch, o, above(0.0f, 10.0f));
    f.read("SpeedToRevs", t.SpeedToRevs, o, between(0.0f, 10.0f));
    f.read("volume", t.volume, o, between(0.0f, 1.0f));
}

void read_road(JsonFields f, RoadTuning& t) {
    const Need o = Need::Optional;
    // The pool's fields sit at the top of the file.
    f.read("roadAmountInPool", t.pool.roadAmountInPool, o, between(1, 64));
    // No rule is passed here, so no range is checked.
    f.read("automaticRoadLength", t.pool.automaticRoadLength);
    f.read("manualRoadLength", t.pool.manualRoadLength, o, above(0.0f, 1e4f));
    f.read("firstRoadZ", t.firstRoadZ, o, between(-1e4f, 1e4f));
    f.read("surfaceY", t.surfaceY, o, between(-100.0f, 100.0f));
    f.read("roadWidth", t.roadWidth, o, above(0.0f, 1000.0f));
    // Chains two rules into one. A rule accepts by returning an empty string, so the first
    // complaint is handed back as it is, and the range check runs only once the first rule has
    // passed.
    f.read("laneX", t.laneX, o, [](const std::vector<float>& lanes) {
        if (std::string wrong = json_rule::atLeast(4)(lanes); !wrong.empty()) return wrong;
        return eachBetween(-1000.0f, 1000.0f)(lanes);
    });
    // The inner reader fills one entry at a time, and both its fields are optional: an entry with
    // just a "kind" keeps the default length. An empty list is refused.
    f.readList(
        "segments", t.segments, o,
        [](JsonFields& s, RoadSegmentTuning& out) {
            s.read("kind", out.kind, Need::Optional, json_rule::oneOf({"plain", "arch", "towers"}));
            s.read("length", out.length, Need::Optional, above(0.0f, 1e4f));
        },
        json_rule::sizeAtLeast(1));
}

// Reads `text` with `readAll` over `out`, logging every problem; returns how many there were.
template <class T, class ReadAll> int parse_over(const std::string& text, const std::string& name, T& out, ReadAll readAll) {
    JsonProblems problems("tuning " + name);
    Json root;
    // When the text doesn't parse to an object within the limits, the reader is skipped and `out`
    // stays as it came in. JsonFields is given the addresses of these locals, so a reader must not
    // keep it beyond the call.
    if (parseJsonObject(text, root, problems, kTuningLimits)) readAll(JsonFields(&root, problems), out);
    problems.log(kKeepsDefault);
    return problems.count();
}

template <class T, class ReadAll> T load_over(const std::filesystem::path& file, ReadAll readAll) {
    // Starts from the struct's own defaults, so an unreadable file still yields a complete tuning;
    // the caller learns of the trouble only from the log.
    T t;
    JsonProblems problems("tuning " + file.filename().string());
    Json root;
    if (readJsonObject(file, root, problems, kTuningLimits)) readAll(JsonFields(&root, problems), t);
    problems.log(kKeepsDefault);
    return t;
}

void read_abilities(JsonFields f, AbilityTuning& t) {
    const Need o = Need::Optional;
    // Each ability has its own nested object: "activationTime" counts inside "shield", not at the
    // top of the file.
    JsonFields shield = f.object("shield");
    shield.read("activationTime", t.shield.activationTime, o, above(0.0f, 600.0f));
    shield.read("ahead", t.shield.ahead, o, between(0.0f, 100.0f));
    JsonFields missile = f.object("missile");
    missile.read("Speed", t.missile.Speed, o, above(0.0f, 1000.0f));
    missile.read("firingDistance", t.missile.firingDistance, o, between(0.0f, 1000.0f));
    missile.read("blastRange", t.missile.blastRange, o, between(0.0f, 1000.0f));
    missile.read("explosionForce", t.missile.explosionForce, o, between(0, 10000));
    JsonFields wave = f.object("shockwave");
    wave.read("lifetime", t.shockwave.lifetime, o, above(0.0f, 60.0f));
    wave.read("stretchRate", t.shockwave.stretchRate, o, above(0.0f, 1000.0f));
    wave.read("explosionForce", t.shockwave.explosionForce, o, between(0, 10000));
}

void read_ride(JsonFields f, RideTuning& t) {
    read_bike(f.object("bike"), t.bike);
    read_camera(f.object("camera"), t.camera);
    read_engine_sound(f.object("engineSound"), t.engineSound);
}
} // namespace

std::filesystem::path tuningDir() { return Application::assetPath("tuning"); }

// Good fields are applied even when others fail: one bad number among three gives a return of 1
// with the other two written.
int parseRideTuning(const std::string& text, const std::string& name, RideTuning& out) {
    return parse_over(text, name, out, read_ride);
}

int parseRoadTuning(const std::string& text, const std::string& name, RoadTuning& out) {
    return parse_over(text, name, out, read_road);
}

int parseAbilityTuning(const std::string& text, const std::string& name, AbilityTuning& out) {
    return parse_over(text, name, out, read_abilities);
}

RideTuning loadRideTuning(const std::filesystem::path& file) { return load_over<RideTuning>(file, read_ride); }

RoadTuning loadRoadTuning(const std::filesystem::path& file) { return load_over<RoadTuning>(file, read_road); }

AbilityTuning loadAbilityTuning(const std::filesystem::path& file) {
    return load_over<AbilityTuning>(file, read_abilities);
}

} // namespace hl
