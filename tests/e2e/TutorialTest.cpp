// The in-run lessons in the real game on the phone platform: the controls in order for a fresh
// player, with the pause panel, focus loss and the resume count over an open step; the pickup steps
// and the missile step for a player who has passed the controls.
#include "tests/e2e/GameProcess.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

using namespace hl;
using nlohmann::json;

namespace {

// A script of timed lines whose `dump NAME` lines write NAME.json beside it.
struct Play {
    test::TempDir dir;
    std::string lines;
    void at(double t, const std::string& line) { lines += std::to_string(t) + " " + line + "\n"; }
    void dump(double t, const std::string& name) { at(t, "dump " + (dir / (name + ".json")).string()); }
    test::GameRun run(const std::string& extra) {
        test::writeFile(dir / "s.txt", lines);
        return test::runGame("--headless --platform android --seed 4 --data-dir " + (dir / "data").string() +
                                 " --script " + (dir / "s.txt").string() + " " + extra,
                             test::Lessons::Fresh);
    }
    json operator[](const std::string& name) const { return json::parse(test::readFile(dir / (name + ".json"))); }
    void prefs(const std::string& text) {
        std::filesystem::create_directories(dir / "data");
        test::writeFile(dir / "data" / "prefs.json", text);
    }
};

std::string state(const json& d) { return d["tutorial"]["currentState"]; }
bool stored(const json& d, const char* step) { return d["prefs"].value(std::string("Tutorial") + step, 0) == 1; }

} // namespace

// A fresh player steering by touch: each control step opens after the delay with the game paused and
// is passed by its own action; over the open boost step, focus loss, the pause panel's resume with
// its count and the pause key all leave it open and the clock stopped. A restart shows none again.
TEST(TutorialE2E, aFreshPlayerLearnsTheControlsInOrderAndThePauseKeepsAnOpenStep) {
    Play p;
    p.prefs(R"({"CONTROL": {"int": 1}})");
    p.at(1, "click buttonPlay");
    p.dump(7, "early");
    p.dump(8, "touch");
    p.at(8.2, "touch down 1 900 300");
    p.at(8.4, "touch up 1 900 300");
    p.dump(8.6, "touched");
    p.dump(14, "boost");
    p.at(14.1, "focus lost");
    p.dump(14.6, "focusLost");
    p.at(14.7, "focus gained");
    p.at(14.8, "click buttonResume");
    p.dump(15.6, "counting");
    p.dump(19, "counted");
    p.at(19.1, "key down Escape");
    p.at(19.2, "key up Escape");
    p.dump(19.8, "escaped");
    p.at(19.9, "click buttonResume");
    p.dump(23.5, "stillOpen");
    p.at(23.6, "click buttonBoost");
    p.dump(24, "boosted");
    p.dump(29.5, "brake");
    p.at(29.6, "click buttonBrake");
    p.dump(30, "braked");
    p.dump(35.5, "shoot");
    p.at(35.6, "click GunStick");
    p.dump(36, "shot");
    p.dump(41.5, "aim");
    p.at(41.6, "drag GunStick 150 0 0.4");
    p.dump(42.5, "aimed");
    p.dump(48.5, "wanted");
    p.dump(53, "wantedPassed");
    p.at(53.1, "quit");
    test::GameRun run = p.run("--disable spawners,enemies");
    ASSERT_EQ(run.status, 0) << run.output;

    EXPECT_EQ(state(p["early"]), "None");
    const json touch = p["touch"];
    ASSERT_EQ(state(touch), "Touch") << touch["tutorial"];
    EXPECT_EQ(touch["timeScale"], 0);
    EXPECT_EQ(touch["ui"]["visible"]["touch"], true);
    EXPECT_EQ(touch["ui"]["texts"]["onScreenInstruction"], "TOUCH the left or right side of the screen to steer");
    const json touched = p["touched"];
    EXPECT_EQ(state(touched), "None");
    EXPECT_TRUE(stored(touched, "Touch"));
    EXPECT_EQ(touched["timeScale"], 1);

    const json boost = p["boost"];
    ASSERT_EQ(state(boost), "Boost") << boost["tutorial"];
    EXPECT_EQ(boost["tutorial"]["lifted"], "buttonBoost");
    EXPECT_EQ(boost["ui"]["visible"]["blinkingHand"], true);
    for (const char* name : {"focusLost", "counting", "counted", "escaped", "stillOpen"}) {
        SCOPED_TRACE(name);
        const json d = p[name];
        EXPECT_EQ(state(d), "Boost");
        EXPECT_EQ(d["timeScale"], 0);
        EXPECT_FALSE(stored(d, "Boost"));
    }
    EXPECT_EQ(p["focusLost"]["screen"], "Pause");
    EXPECT_EQ(p["focusLost"]["ui"]["visible"]["tutorialScreen"], false); // under the pause panel
    EXPECT_GT(p["counting"]["hud"]["countdown"].get<double>(), 0);
    EXPECT_EQ(p["counted"]["screen"], "Gameplay");
    EXPECT_EQ(p["counted"]["ui"]["visible"]["tutorialScreen"], true);
    EXPECT_EQ(p["escaped"]["screen"], "Pause");

    struct Passed {
        const char *open, *done, *step, *lifted;
    };
    for (auto s : {Passed{"stillOpen", "boosted", "Boost", "buttonBoost"}, Passed{"brake", "braked", "Brake", "buttonBrake"},
                   Passed{"shoot", "shot", "Shoot", "GunStick"}, Passed{"aim", "aimed", "Aim", "GunStick"},
                   Passed{"wanted", "wantedPassed", "WantedLevel", "Wanted"}}) {
        SCOPED_TRACE(s.step);
        const json open = p[s.open], done = p[s.done];
        ASSERT_EQ(state(open), s.step) << open["tutorial"];
        EXPECT_EQ(open["tutorial"]["lifted"], s.lifted);
        EXPECT_EQ(open["timeScale"], 0);
        EXPECT_EQ(state(done), "None");
        EXPECT_TRUE(stored(done, s.step));
        EXPECT_EQ(done["timeScale"], 1);
    }
    EXPECT_EQ(p["aim"]["ui"]["visible"]["movingHand"], true);
    EXPECT_EQ(p["wanted"]["ui"]["visible"]["pointingHand"], true);

    // The game started again on the same folder shows none of them.
    Play again;
    std::filesystem::copy(p.dir / "data", again.dir / "data");
    again.at(1, "click buttonPlay");
    again.dump(16, "later");
    again.at(16.1, "quit");
    run = again.run("--disable spawners,enemies");
    ASSERT_EQ(run.status, 0) << run.output;
    const json later = again["later"];
    EXPECT_EQ(later["screen"], "Gameplay");
    EXPECT_EQ(state(later), "None");
    EXPECT_LT(later["tutorial"]["currentDelayBeforeNextTutorial"].get<double>(), 0);
}

// Controls passed, the missile unlocked with one in stock: a fuel can laid within the range opens
// its step with the hand on the fuel bar, then lets the run go on with the hand on the can until it
// is 10 units ahead; the repair kit (skipped in its paused part) and the armour alike; a sentient
// far enough ahead opens the missile step, which firing passes.
TEST(TutorialE2E, pickupStepsPointThenFollowAndTheMissileStepPassesByFiring) {
    Play p;
    std::string prefs = R"({"CONTROL": {"int": 1})";
    for (const char* s : {"Tilt", "Touch", "Boost", "Brake", "Shoot", "Aim", "WantedLevel"})
        prefs += std::string(", \"Tutorial") + s + R"(": {"int": 1})";
    p.prefs(prefs + "}");
    test::writeFile(p.dir / "record.json", R"({"isMissileUnlocked": true, "missile": 1})");
    ASSERT_EQ(test::runGame("save encode " + (p.dir / "record.json").string() + " " +
                                (p.dir / "data" / "MySaveData.dat").string(), test::Lessons::Fresh)
                  .status,
              0);
    p.at(1, "click buttonPlay");
    p.at(8, "spawn FuelTank 1 90");
    p.dump(8.5, "fuel");
    p.dump(11.5, "following");
    p.dump(12, "following2");
    p.dump(15, "fueled");
    p.at(19.5, "spawn RepairKit 1 90");
    p.dump(19.8, "repair");
    p.at(20, "click buttonSkipTutorial");
    p.dump(20.3, "repairFollowing");
    p.dump(24, "repaired");
    p.at(28.5, "spawn Armor 1 90");
    p.dump(29, "armor");
    p.dump(35, "armored");
    p.at(39.6, "spawn Enemy1 1 60");
    p.dump(40.5, "missile");
    p.at(41, "click missile");
    p.dump(41.5, "fired");
    p.at(41.6, "quit");
    const test::GameRun run = p.run("--disable spawners,enemies,traffic");
    ASSERT_EQ(run.status, 0) << run.output;

    const json fuel = p["fuel"];
    ASSERT_EQ(state(fuel), "Fuel") << fuel["tutorial"];
    EXPECT_EQ(fuel["timeScale"], 0);
    EXPECT_EQ(fuel["tutorial"]["lifted"], "fuelBar");
    EXPECT_EQ(fuel["tutorial"]["pointerTarget"], nullptr);
    EXPECT_EQ(fuel["ui"]["visible"]["pointingHand"], true);
    EXPECT_EQ(fuel["ui"]["visible"]["buttonSkipTutorial"], true);
    const json following = p["following"], following2 = p["following2"];
    ASSERT_EQ(state(following), "Fuel");
    EXPECT_EQ(following["tutorial"]["following"], true);
    EXPECT_EQ(following["timeScale"], 1);
    EXPECT_NE(following["tutorial"]["pointerTarget"], nullptr);
    EXPECT_EQ(following["ui"]["visible"]["buttonSkipTutorial"], false);
    // The hand moves with the can on the screen.
    auto hand_at = [](const json& d) {
        for (const json& m : d["motion"])
            if (m["name"] == "pointingHand") return m["anchoredPosition"];
        return json();
    };
    EXPECT_NE(hand_at(following), hand_at(following2));
    EXPECT_EQ(state(p["fueled"]), "None");
    EXPECT_TRUE(stored(p["fueled"], "Fuel"));

    EXPECT_EQ(state(p["repair"]), "RepairKit");
    EXPECT_EQ(p["repair"]["timeScale"], 0);
    EXPECT_EQ(p["repairFollowing"]["tutorial"]["following"], true);
    EXPECT_EQ(p["repairFollowing"]["timeScale"], 1);
    EXPECT_FALSE(stored(p["repairFollowing"], "RepairKit"));
    EXPECT_TRUE(stored(p["repaired"], "RepairKit"));
    EXPECT_EQ(state(p["armor"]), "Armor");
    EXPECT_EQ(p["armor"]["tutorial"]["lifted"], "armorBar");
    EXPECT_TRUE(stored(p["armored"], "Armor"));

    const json missile = p["missile"];
    ASSERT_EQ(state(missile), "Missile") << missile["tutorial"];
    EXPECT_EQ(missile["tutorial"]["lifted"], "missile");
    EXPECT_EQ(missile["timeScale"], 0);
    EXPECT_EQ(state(p["fired"]), "None");
    EXPECT_TRUE(stored(p["fired"], "Missile"));
    EXPECT_EQ(p["fired"]["abilities"]["missile"]["timesUsed"], 1);
    EXPECT_EQ(p["fired"]["errors"], 0) << run.output;
}
