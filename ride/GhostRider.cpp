#include "ride/GhostRider.h"

#include "engine/core/Dump.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "progression/SaveSerial.h"
#include "ride/Player.h"
#include "services/RunResult.h"
#include "services/Settings.h"

namespace hl {

void GhostRider::awake() {
    // Room for the longest track up front: sampling a run never allocates.
    current_.samples.reserve(GhostTrack::kMaxSamples);
    best_.samples.reserve(GhostTrack::kMaxSamples);
    loadBest();
    DumpRegistry::add("ghost", [](Json& s) {
        Scene* scene = Scene::active();
        const GhostRider* g = scene ? scene->findObjectOfType<GhostRider>(true) : nullptr;
        if (!g) return;
        s["bestDistance"] = g->best().distance;
        s["bestSamples"] = g->best().samples.size();
        s["bestBike"] = g->best().hoverBikeId;
        s["recording"] = g->recording();
        s["samplesRecorded"] = g->samplesRecorded();
        s["shown"] = g->shown();
        const glm::vec3 p = g->transform().position();
        s["position"] = {p.x, p.y, p.z};
    });
}

Player* GhostRider::bike() {
    if (!bike_) bike_.reset(scene().findObjectOfType<Player>());
    return bike_.get();
}

// A damaged or foreign file is said in the log and left alone; the next best run replaces it.
void GhostRider::loadBest() {
    const auto path = Application::persistentDataPath() / kFileName;
    std::string bytes, error;
    ReadStatus st = readFileLimited(path, GhostTrack::kMaxFileBytes, bytes, error);
    if (st == ReadStatus::Missing) return;
    GhostTrack loaded;
    if (st == ReadStatus::Failed || !GhostTrack::decode(bytes, loaded, error)) {
        Log::warning("ghost: %s is ignored: %s", path.string().c_str(), error.c_str());
        return;
    }
    best_.sampleSeconds = loaded.sampleSeconds;
    best_.hoverBikeId = loaded.hoverBikeId;
    best_.distance = loaded.distance;
    best_.samples.assign(loaded.samples.begin(), loaded.samples.end());
}

void GhostRider::saveBest() {
    const auto path = Application::persistentDataPath() / kFileName;
    std::string error;
    if (!writeFileAtomic(path, best_.encode(), &error)) Log::error("ghost: %s", error.c_str());
}

void GhostRider::runStarting(int level, int hoverBikeId) {
    recording_ = level == 0;
    runTime_ = 0;
    current_.samples.clear();
    current_.sampleSeconds = sampleSeconds;
    current_.hoverBikeId = hoverBikeId;
    current_.distance = 0;
    // The best run's own bike, built once per bike it takes.
    if (recording_ && !best_.samples.empty() && modelBike_ != best_.hoverBikeId && makeModel) {
        if (model_) scene().destroy(*model_);
        model_.reset(makeModel(best_.hoverBikeId, transform()));
        modelBike_ = best_.hoverBikeId;
    }
    showModel(false);
}

void GhostRider::update() {
    if (!recording_) {
        showModel(false);
        return;
    }
    Player* p = bike();
    if (!runRunning(RunOwner::find(run, scene())) || !p || p->immobilized) return; // paused or down: the clock waits too

    // 1. This run's path, one sample per step of its clock.
    // (The clock sums frame times, which fall a hair short of a whole step: the sample is due then.)
    if (runTime_ + 1e-4f >= float(current_.samples.size()) * sampleSeconds &&
        current_.samples.size() < GhostTrack::kMaxSamples) {
        const glm::vec3 pos = p->transform().position();
        const glm::vec3 euler = p->transform().eulerAngles();
        current_.samples.push_back({pos.x, pos.y, pos.z, euler.y, euler.z});
    }
    // 2. The best run where it was at this time, while it lasts and the settings show it.
    GhostTrack::Sample s;
    const bool show = Settings::ghostOn() && best_.at(runTime_, s);
    showModel(show);
    if (show) {
        transform().setPosition({s.x, s.y, s.z});
        transform().setEulerAngles({0, s.yaw, s.roll});
    }
    runTime_ += Time::deltaTime();
}

void GhostRider::runEnded(const RunResult& result) {
    if (!recording_) return;
    recording_ = false;
    showModel(false);
    if (result.level != 0 || result.distanceTravelled <= best_.distance || current_.samples.empty()) return;
    if (SaveSerial::writesHeld()) return; // a demo's run is nobody's best
    current_.distance = result.distanceTravelled;
    std::swap(best_, current_);
    if (modelBike_ != best_.hoverBikeId) modelBike_ = -1;
    saveBest();
    Log::info("ghost: the best run now goes %d m", best_.distance);
}

bool GhostRider::shown() const { return model_ && model_->activeSelf(); }

void GhostRider::showModel(bool on) {
    if (model_ && model_->activeSelf() != on) model_->setActive(on);
}

} // namespace hl
