/*
 * Plays the game by itself, riding when a run is on the road and working the menus otherwise.
 * update() chooses between the two each frame; both act through the same hands_, whose feed()
 * follows each round of presses. Signals from the bike count starts, falls, revives and pickups,
 * while rideFrame() samples time, speed, kills and ability uses into current_. When a run ends,
 * runEnded() turns current_ into a finished record, and dump() reports the records with the
 * totals.
 */
#include "bot/Autopilot.h"

#include "engine/core/FindKept.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "ride/BikePickups.h"
#include "ride/Player.h"
#include "run/RunOwner.h"
#include "services/RunResult.h"
#include "ui/GameScreen.h"
#include "ui/UIManager.h"
#include "world/LevelManager.h"

#include <algorithm>
#include <cstring>

namespace hl {

namespace {
const char* reason_of(const RunResult& r) {
    // Completion is tested first, so it wins over any game-over reason the result also carries.
    if (r.levelCompleted) return "complete";
    if (r.gameOverReason == Player::kBikeDestroyed) return "destroyed";
    if (r.gameOverReason == Player::kOutOfFuel) return "fuel";
    if (r.gameOverReason == LevelManager::kRanOutOfTime) return "time";
    return "other";
}

MenuPilot::Plan plan_of(const Autopilot::Options& o) {
    MenuPilot::Plan p;
    p.level = o.level;
    p.errands = o.errands;
    return p;
}

// A negative sentientSeenAt, firstKillAt or downAt means that it has not happened in this run.
Json record_json(const Autopilot::RunRecord& r) {
    return {{"level", r.level},
            {"bike", r.bike},
            {"completed", r.completed},
            {"reason", r.reason},
            {"seconds", r.seconds},
            {"topSpeed", r.topSpeed},
            {"distance", r.distance},
            {"diamonds", r.diamonds},
            {"kills", r.kills},
            {"trafficDestroyed", r.trafficDestroyed},
            {"sentientSeenAt", r.sentientSeenAt},
            {"firstKillAt", r.firstKillAt},
            {"downAt", r.downAt},
            {"revives", r.revives},
            {"abilitiesUsed", r.abilitiesUsed}};
}
} // namespace

Autopilot::Autopilot(Scene& scene, const Options& options)
    : scene_(scene), options_(options), ride_(options.style, tuning_, options.seed ^ 0x9e3779b9u),
      menus_(plan_of(options)) {
    tuning_.load(Application::assetPath("tuning") / "autopilot.json");
    // runEnded() never lets the list grow past kRunsKept, so this one reservation is enough.
    runs_.reserve(kRunsKept);
    Log::info("autopilot: %s, %s, %s", autopilotStyleName(options.style),
              options.level > 0 ? ("level " + std::to_string(options.level)).c_str() : "endless",
              options.runs > 0 ? (std::to_string(options.runs) + " runs").c_str() : "no run limit");
}

// Whatever it held is let go, so that a demo ended by a player's touch leaves no key down.
Autopilot::~Autopilot() {
    ride_.letGo(hands_);
    hands_.feed();
    // The handlers capture this, so they must be off the bike's signals before this object is
    // gone.
    unwatch();
}

// Gives the watched bike while it lives; otherwise finds one in the scene and connects to it, so
// callers need not care when the bike is replaced. Null when the scene has none.
Player* Autopilot::bike() {
    if (Player* p = bike_.get()) return p;
    unwatch();
    Player* p = scene_.findObjectOfType<Player>(true);
    if (p) watch(*p);
    return p;
}

// Each connection's id is kept for unwatch(), so a handler added here needs its disconnect there.
void Autopilot::watch(Player& bike) {
    bike_.reset(&bike);
    endedId_ = bike.events.ended.connect([this](const RunResult& r) { runEnded(r); });
    startingId_ = bike.events.starting.connect([this] {
        runsStarted_++;
        // A run left from the pause panel starts afresh: what was kept of it goes.
        if (current_.seconds > 0 && !endedSinceStart_) current_ = RunRecord{};
        endedSinceStart_ = false;
        // The bike's counters are compared with these, so they go back to zero with the new run; a
        // stale 5 would hide its first five kills.
        killsSeen_ = 0;
        usesSeen_.fill(0);
    });
    revivedId_ = bike.events.revived.connect([this] {
        revives_++;
        current_.revives++;
    });
    offeredId_ = bike.events.reviveOffered.connect([this](const std::string&) {
        downs_++;
        // Only the first fall is kept; a later one in the same run leaves downAt alone.
        if (current_.downAt < 0) current_.downAt = current_.seconds;
    });
    if (BikePickups* pickups = bike.pickups()) {
        refuelId_ = pickups->pickupEvents.refuelled.connect([this] { refuels_++; });
        repairId_ = pickups->pickupEvents.healthRestored.connect([this](float) { repairs_++; });
        diamondId_ = pickups->pickupEvents.diamondCollected.connect([this](int) { diamonds_++; });
    }
}

void Autopilot::unwatch() {
    Player* bike = bike_.get();
    // A bike that is already gone took its signals with it, so there is nothing to disconnect.
    if (!bike) return;
    bike->events.ended.disconnect(endedId_);
    bike->events.starting.disconnect(startingId_);
    bike->events.revived.disconnect(revivedId_);
    bike->events.reviveOffered.disconnect(offeredId_);
    if (BikePickups* pickups = bike->pickups()) {
        pickups->pickupEvents.refuelled.disconnect(refuelId_);
        pickups->pickupEvents.healthRestored.disconnect(repairId_);
        pickups->pickupEvents.diamondCollected.disconnect(diamondId_);
    }
    bike_.reset(nullptr);
}

void Autopilot::runEnded(const RunResult& r) {
    // Time, top speed, first sightings and revives come from what was sampled along the way; the
    // fields set below come from the game's own result.
    RunRecord rec = current_;
    rec.level = r.level;
    rec.bike = r.hoverBikeId;
    rec.completed = r.levelCompleted;
    rec.reason = reason_of(r);
    rec.distance = r.distanceTravelled;
    rec.diamonds = r.diamondsCollected;
    rec.kills = r.enemiesKilled;
    rec.trafficDestroyed = r.trafficVehicleDestroyed;
    rec.abilitiesUsed = {r.powerupHacktivistTimesUsed, r.powerupShockwaveTimesUsed, r.powerupTimeTravelTimesUsed,
                         r.powerupShieldTimesUsed, r.powerupMissileTimesUsed};
    // This fills in the copy only, so the test of current_.downAt below can still tell whether a
    // revive offer has already counted this fall.
    if (!rec.completed && rec.downAt < 0) rec.downAt = rec.seconds;
    if (rec.completed) completed_++;
    else if (current_.downAt < 0) downs_++; // down without a revive offer
    // Once full, the list becomes a ring: nextRun_ stays 0 until then and afterwards points at the
    // oldest record, the next to be overwritten.
    if (runs_.size() < kRunsKept) runs_.push_back(rec);
    else runs_[nextRun_++ % kRunsKept] = rec;
    runsEnded_++;
    endedSinceStart_ = true;
    current_ = RunRecord{};
    killsSeen_ = 0;
}

// On errands the runs take turns: careful, paused and resumed, then ridden recklessly to its end;
// twice careful, then given up from the pause panel and restarted; reckless from the start.
bool Autopilot::errandsFrame() {
    // Turns go by runs started: the third run has turn 3 and is given up after errandRideSeconds,
    // the fourth is reckless from the start, and the fifth has turn 0 and is paused once.
    const long turn = runsStarted_ % 5;
    if (current_.seconds == 0 || !current_.styled) {
        current_.styled = true;
        ride_.setStyle(turn == 4 ? AutopilotStyle::Reckless : options_.style);
    }
    // Given up as well: a revived run some seconds after the revive.
    const bool giveUp = !current_.givenUp &&
                        ((turn >= 1 && turn <= 3 && current_.seconds > tuning_.errandRideSeconds) ||
                         (current_.revives > 0 && current_.seconds > current_.downAt + tuning_.errandRideSeconds));
    // current_.seconds grows only in rideFrame(), so these limits measure time on the road and not
    // time spent in menus.
    const bool pause = !current_.paused && turn == 0 && current_.seconds > tuning_.errandPauseAt;
    if ((giveUp || pause) && !hands_.holdingPointer()) {
        hands_.releaseKeys();
        // The flags are set only when the press is accepted; otherwise the same errand is tried
        // again next frame. True is returned either way, so the caller does not steer in this
        // frame.
        if (menus_.press(scene_, hands_, "buttonPause")) {
            current_.paused = true;
            if (giveUp) {
                current_.givenUp = true;
                menus_.restartAtNextPause();
                abandoned_++;
            }
        }
        hands_.feed();
        return true;
    }
    if (turn == 0 && current_.seconds > tuning_.errandRideSeconds) ride_.setStyle(AutopilotStyle::Reckless);
    return false;
}

void Autopilot::rideFrame(Player& bike, float dt) {
    if (!riding_) {
        riding_ = true;
        // The view is from before a menu or another run, so it is dropped before looking again.
        view_.forget();
        if (bike.counted().enemiesKilled == 0) killsSeen_ = 0;
    }
    current_.seconds += dt;
    current_.topSpeed = std::max(current_.topSpeed, bike.currentSpeed);
    if (options_.errands && errandsFrame()) return;
    view_.look(scene_, bike, dt);
    if (view_.enemy && current_.sentientSeenAt < 0) current_.sentientSeenAt = current_.seconds;
    // Kills and ability uses are counted as they happen: a run given up keeps them too.
    const RunCounters counted = bike.counted();
    if (counted.enemiesKilled > killsSeen_) {
        // The bike counts per run and kills_ over all runs, so only the difference is added: a
        // count going from 2 to 5 adds 3.
        kills_ += counted.enemiesKilled - killsSeen_;
        killsSeen_ = counted.enemiesKilled;
        if (current_.firstKillAt < 0) current_.firstKillAt = current_.seconds;
    }
    const std::array<int, kAbilityCount>& uses = counted.timesUsed.values;
    for (size_t i = 0; i < 5; i++)
        if (uses[i] > usesSeen_[i]) {
            abilitiesUsed_[i] += uses[i] - usesSeen_[i];
            usesSeen_[i] = uses[i];
        }
    // hands_ counts menu presses too, so the ride's share is taken as the difference across this
    // call.
    const long before = hands_.presses();
    ride_.ride(view_, bike, findKept(scene_, levels_), hands_, dt);
    hands_.feed();
    ridePresses_ += hands_.presses() - before;
}

void Autopilot::update() {
    Player* p = bike();
    UIManager* ui = findKept(scene_, ui_);
    const bool onRoad = p && ui && runRunning(RunOwner::find(run_, scene_)) && ui->currentScreen() == GameScreen::Gameplay;
    // A menu click still under way is finished before riding takes over, even if the run is
    // already on screen.
    if (onRoad && !menus_.clicking()) {
        rideFrame(*p, Time::deltaTime());
        return;
    }
    // The first frame off the road only lets go of the ride's controls; the menus get their turn
    // from the next frame on.
    if (riding_) {
        riding_ = false;
        ride_.letGo(hands_);
        hands_.feed();
        return;
    }
    if (options_.runs > 0 && runsEnded_ >= options_.runs && !quitting_) {
        // With the run limit reached, quitting waits until the Gameplay screen has gone, and the
        // menus are left alone meanwhile.
        if (!ui || ui->currentScreen() != GameScreen::Gameplay) {
            quitting_ = true;
            Log::info("autopilot: %ld runs ended; quitting", runsEnded_);
            Application::quit();
        }
        return;
    }
    menus_.update(scene_, hands_, int(runsEnded_));
    hands_.feed();
}

void Autopilot::dump(Json& s) const {
    s["style"] = autopilotStyleName(options_.style);
    s["level"] = options_.level;
    s["presses"] = hands_.presses();
    s["ridePresses"] = ridePresses_;
    const MenuPilot::Counts& m = menus_.counts();
    s["menus"] = {{"clicks", m.clicks},         {"purchaseClicks", m.purchaseClicks}, {"settingsClicks", m.settingsClicks},
                  {"revivesTaken", m.revivesTaken}, {"revivesSkipped", m.revivesSkipped}, {"restarts", m.restarts}, {"pauses", m.pauses},
                  {"toMenus", m.toMenus},       {"stuck", m.stuck}};
    s["runsStarted"] = runsStarted_;
    s["runsEnded"] = runsEnded_;
    s["runsGivenUp"] = abandoned_;
    s["completed"] = completed_;
    s["downs"] = downs_;
    s["revives"] = revives_;
    s["kills"] = kills_;
    s["pickups"] = {{"fuel", refuels_}, {"repair", repairs_}, {"diamonds", diamonds_}};
    s["abilityTaps"] = ride_.abilityTaps();
    s["abilitiesUsed"] = abilitiesUsed_;
    s["targetLane"] = ride_.targetLane();
    Json list = Json::array();
    // Oldest first, also once the list has wrapped.
    const size_t n = runs_.size();
    // With room for three and four runs ended, nextRun_ is 1 and the slots are read 1, 2, 0.
    // Before the list fills, nextRun_ is 0 and they are read in plain order.
    for (size_t i = 0; i < n; i++) list.push_back(record_json(runs_[(nextRun_ + i) % n]));
    s["runs"] = std::move(list);
    // The run on the road now, so far.
    if (current_.seconds > 0) s["current"] = record_json(current_);
}

} // namespace hl
