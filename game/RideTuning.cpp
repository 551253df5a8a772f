#include "game/RideTuning.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/JsonDocument.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace hl {

namespace {
using Json = nlohmann::json;

// Reads the fields of one object of a tuning file, counting and logging what it rejects.
class Fields {
public:
    Fields(const Json* object, std::string path, const std::string& file, int& rejected)
        : object_(object), path_(std::move(path)), file_(file), rejected_(rejected) {}

    Fields sub(const char* key) {
        const Json* v = find(key);
        if (v && !v->is_object()) {
            reject(key, "is not an object");
            v = nullptr;
        }
        return Fields(v, path_ + key + ".", file_, rejected_);
    }
    void read(const char* key, float& out) {
        const Json* v = find(key);
        if (!v) return;
        if (!v->is_number() || !std::isfinite(v->get<double>())) return reject(key, "is not a number");
        out = v->get<float>();
    }
    void read(const char* key, int& out) {
        const Json* v = find(key);
        if (!v) return;
        if (!v->is_number_integer()) return reject(key, "is not an integer");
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
    void read(const char* key, glm::vec3& out) {
        const Json* v = find(key);
        if (!v) return;
        if (!v->is_array() || v->size() != 3) return reject(key, "is not three numbers");
        for (auto& e : *v)
            if (!e.is_number()) return reject(key, "is not three numbers");
        out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
    }
    void read(const char* key, std::vector<float>& out) {
        const Json* v = find(key);
        if (!v) return;
        if (!v->is_array()) return reject(key, "is not a list of numbers");
        std::vector<float> values;
        for (auto& e : *v) {
            if (!e.is_number()) return reject(key, "is not a list of numbers");
            values.push_back(e.get<float>());
        }
        out = std::move(values);
    }
    // A positive number.
    void readPositive(const char* key, float& out) {
        float v = out;
        read(key, v);
        if (v <= 0) return reject(key, "must be greater than 0");
        out = v;
    }
    const Json* find(const char* key) const {
        if (!object_) return nullptr;
        auto it = object_->find(key);
        return it == object_->end() ? nullptr : &*it;
    }
    void reject(const char* key, const char* why) {
        rejected_++;
        Log::error("tuning %s: field %s%s %s; its default stays", file_.c_str(), path_.c_str(), key, why);
    }

private:
    const Json* object_;
    std::string path_;
    const std::string& file_;
    int& rejected_;
};

// Authored files are a few kilobytes; anything far larger or deeper is not ours.
constexpr JsonLimits kTuningLimits{256u << 10, 16};

bool parse_root(const std::string& text, const std::string& name, Json& root) {
    std::string why;
    if (!parseJsonDocument(text, name, kTuningLimits, root, why)) {
        Log::error("tuning %s; using the defaults", why.c_str());
        return false;
    }
    if (!root.is_object()) {
        Log::error("tuning %s: not a JSON object; using the defaults", name.c_str());
        return false;
    }
    return true;
}

bool read_text(const std::filesystem::path& file, std::string& out) {
    std::string why;
    if (!readWholeFile(file, out, &why, kTuningLimits.maxBytes)) {
        Log::error("tuning %s: cannot be read (%s); using the defaults", file.string().c_str(), why.c_str());
        return false;
    }
    return true;
}
} // namespace

std::filesystem::path tuningDir() { return Application::assetPath("tuning"); }

int parseRideTuning(const std::string& text, const std::string& name, RideTuning& out) {
    Json root;
    if (!parse_root(text, name, root)) return 1;
    int rejected = 0;
    Fields top(&root, "", name, rejected);
    Fields b = top.sub("bike");
    BikeTuning& bike = out.bike;
    b.read("minimumSpeed", bike.minimumSpeed);
    b.read("boost", bike.boost);
    b.readPositive("boostTime", bike.boostTime);
    b.readPositive("boostRefill", bike.boostRefill);
    b.read("hoverMotion", bike.hoverMotion);
    b.read("YZeroCrossing", bike.YZeroCrossing);
    b.read("tiltSensitivityMIN", bike.tiltSensitivityMIN);
    b.read("tiltSensitivityMAX", bike.tiltSensitivityMAX);
    b.read("bulletFireRate", bike.bulletFireRate);
    b.read("bulletSpeed", bike.bulletSpeed);
    b.read("gunRotationRange", bike.gunRotationRange);
    b.read("hDuration", bike.hDuration);
    b.readPositive("mass", bike.mass);
    b.read("colliderSize", bike.colliderSize);
    b.read("colliderCenter", bike.colliderCenter);
    Fields c = top.sub("camera");
    CameraTuning& cam = out.camera;
    c.read("targetFieldOfView", cam.targetFieldOfView);
    c.read("tpsFOV", cam.tpsFOV);
    c.read("rotation", cam.rotation);
    c.read("defaultTargetY", cam.defaultTargetY);
    c.read("followDistance", cam.followDistance);
    c.read("gunShakeAmount", cam.gunShakeAmount);
    c.read("boostShakeAmount", cam.boostShakeAmount);
    c.read("boostFieldOfViewGain", cam.boostFieldOfViewGain);
    c.readPositive("farClipPlane", cam.farClipPlane);
    Fields e = top.sub("engineSound");
    e.read("LowPitch", out.engineSound.LowPitch);
    e.read("HighPitch", out.engineSound.HighPitch);
    e.read("SpeedToRevs", out.engineSound.SpeedToRevs);
    e.read("volume", out.engineSound.volume);
    return rejected;
}

int parseRoadTuning(const std::string& text, const std::string& name, RoadTuning& out) {
    Json root;
    if (!parse_root(text, name, root)) return 1;
    int rejected = 0;
    Fields f(&root, "", name, rejected);
    int copies = out.roadAmountInPool;
    f.read("roadAmountInPool", copies);
    if (copies < 1) f.reject("roadAmountInPool", "must be at least 1");
    else out.roadAmountInPool = copies;
    f.read("automaticRoadLength", out.automaticRoadLength);
    f.readPositive("manualRoadLength", out.manualRoadLength);
    f.read("firstRoadZ", out.firstRoadZ);
    f.read("surfaceY", out.surfaceY);
    f.readPositive("roadWidth", out.roadWidth);
    std::vector<float> lanes = out.laneX;
    f.read("laneX", lanes);
    if (lanes.size() < 4) f.reject("laneX", "needs at least four lanes");
    else out.laneX = lanes;
    if (const Json* list = f.find("segments")) {
        std::vector<RoadSegmentTuning> segments;
        bool ok = list->is_array() && !list->empty();
        for (size_t i = 0; ok && i < list->size(); i++) {
            RoadSegmentTuning s;
            std::string path = "segments[" + std::to_string(i) + "].";
            int before = rejected;
            Fields seg((*list)[i].is_object() ? &(*list)[i] : nullptr, path, name, rejected);
            if (!(*list)[i].is_object()) seg.reject("", "is not an object");
            seg.read("kind", s.kind);
            seg.readPositive("length", s.length);
            if (s.kind != "plain" && s.kind != "arch" && s.kind != "towers") seg.reject("kind", "is not plain, arch or towers");
            ok = rejected == before;
            segments.push_back(s);
        }
        if (!list->is_array() || list->empty()) f.reject("segments", "is not a list of road segments");
        else if (ok) out.segments = std::move(segments);
    }
    return rejected;
}

RideTuning loadRideTuning(const std::filesystem::path& file) {
    RideTuning t;
    std::string text;
    if (read_text(file, text)) parseRideTuning(text, file.filename().string(), t);
    return t;
}

RoadTuning loadRoadTuning(const std::filesystem::path& file) {
    RoadTuning t;
    std::string text;
    if (read_text(file, text)) parseRoadTuning(text, file.filename().string(), t);
    return t;
}

} // namespace hl
