// The makers' telemetry from the real binary to a loopback HTTPS collector.
#include "tests/e2e/GameProcess.h"
#include "tests/support/LoopbackHttps.h"
#include "tests/support/TestSupport.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

using namespace hl;
using nlohmann::json;

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// One game on its own data folder, posting to a collector started with `serverOptions`.
struct TelemetryGame {
    test::TempDir dir, serverDir;
    test::LoopbackHttps server;
    explicit TelemetryGame(std::vector<std::string> serverOptions = {})
        : server(serverDir, "{}", std::move(serverOptions)) {
        std::filesystem::create_directories(dir / "data");
        test::markLessonsPassed(dir / "data"); // no lesson pauses the scripted runs
    }
    // A save with diamonds to spend and every powerup unlocked.
    void richSave() {
        test::writeFile(dir / "record.json", R"({"Diamonds": 100000, "isHacktivistUnlocked": true,
            "isShieldUnlocked": true, "isTimeTravelUnlocked": true, "isEmpUnlocked": true, "isMissileUnlocked": true})");
        const std::string encode = std::string(HL_BINARY) + " save encode " + (dir / "record.json").string() + " " +
                                   (dir / "data" / "MySaveData.dat").string();
        ASSERT_EQ(std::system(encode.c_str()), 0);
    }
    // The game under a watchdog that kills it after 240 s: a game that does not end by itself
    // shows as status 137, not as a hung test.
    test::GameRun run(const std::string& options, std::string script, const std::string& levels = "{}",
                      const std::string& base = "") {
        size_t at;
        while ((at = script.find("$DIR")) != std::string::npos) script.replace(at, 4, dir.path().string());
        test::writeFile(dir / "script.txt", script);
        test::writeFile(dir / "levels.json", levels);
        const std::string cmd = "timeout -s KILL 240 " + std::string(HL_BINARY) + " --headless --seed 5 --data-dir " +
                                (dir / "data").string() + " --remote-config " + (dir / "levels.json").string() +
                                " --telemetry-url " + (base.empty() ? server.url("/t/") : base) + " --ca-file " +
                                server.cert + " " + options + " --script " + (dir / "script.txt").string() + " 2>&1";
        test::GameRun r;
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return r;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
        const int st = pclose(p);
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        return r;
    }
    json dump(const std::string& name) const { return json::parse(test::readFile(dir / name)); }
    std::string userId() const { return test::readFile(dir / "data" / "analytics-user-id").substr(0, 32); }
};

std::string field(const Fields& fields, const std::string& name) {
    for (const auto& [n, v] : fields)
        if (n == name) return v;
    return "<absent>";
}

std::vector<std::string> names(const Fields& fields) {
    std::vector<std::string> out;
    for (const auto& f : fields) out.push_back(f.first);
    return out;
}

int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

const std::vector<std::string> kRunSummaryFields = {"u",  "action", "ses", "dis", "h",  "f",  "he",
                                                    "b",  "di",     "tdi", "td",  "ed", "am", "lvl",
                                                    "ph", "ps",     "pt",  "psh", "pm", "tp"};

} // namespace

// On the phone: level 1 is started and completed, the run summary follows, then each powerup is
// bought once; turned off in the settings, a sixth purchase posts nothing.
TEST(TelemetryE2E, aLevelItsSummaryAndEachPowerupReachTheCollector) {
    TelemetryGame game;
    ASSERT_GT(game.server.port, 0) << "the collector did not start";
    game.richSave();
    test::GameRun r = game.run(
        "--platform android --disable traffic,enemies --level 1",
        "0.5 click buttonPlay\n14 settle\n14 dump $DIR/over.json\n14.5 click GameOver/Body/buttonToScreen0\n"
        "16 click buttonToScreen3\n17 click buttonPurchasePowerup0\n17.1 settle\n17.5 click buttonPurchasePowerup1\n"
        "17.6 settle\n18 click buttonPurchasePowerup2\n18.1 settle\n18.5 click buttonPurchasePowerup3\n18.6 settle\n"
        "19 click buttonPurchasePowerup4\n20 settle\n20 dump $DIR/bought.json\n20.5 click buttonSettings\n21 click buttonTelemetry\n21.5 click buttonOk9\n"
        "22 click buttonPurchasePowerup1\n23 dump $DIR/end.json\n23.1 quit\n",
        R"({"level1": {"travelDistance": 150, "time": 80, "startingWantedLevel": 3}})");
    ASSERT_EQ(r.status, 0) << r.output;
    const json over = game.dump("over.json");
    ASSERT_EQ(over["screen"], "GameOver") << r.output;
    const std::string u = game.userId();
    ASSERT_EQ(u.size(), 32u);

    const auto seen = game.server.requests();
    ASSERT_EQ(seen.size(), 8u) << r.output;
    for (const json& q : seen) {
        EXPECT_EQ(q["method"], "POST");
        EXPECT_EQ(q["headers"]["content-type"], "application/x-www-form-urlencoded");
    }
    EXPECT_EQ(seen[0]["path"], "/t/lvlData/");
    EXPECT_EQ(seen[0]["body"], "u=" + u + "&lvl=1&status=0");
    EXPECT_EQ(seen[1]["path"], "/t/lvlData/");
    EXPECT_EQ(seen[1]["body"], "u=" + u + "&lvl=1&status=2");

    EXPECT_EQ(seen[2]["path"], "/t/");
    const Fields run = test::formFields(seen[2]["body"]);
    EXPECT_EQ(names(run), kRunSummaryFields);
    EXPECT_EQ(field(run, "u"), u);
    EXPECT_EQ(field(run, "action"), "1");
    EXPECT_EQ(field(run, "ses"), std::to_string(over["prefs"]["Session"].get<int>()));
    EXPECT_EQ(field(run, "he"), "3");
    const int bike = over["garage"]["HBID"].get<int>();
    EXPECT_EQ(field(run, "b"), over["catalogue"]["hoverBikeUpgrades"][size_t(bike)]["name"]);
    EXPECT_EQ(field(run, "lvl"), "1");
    EXPECT_EQ(field(run, "tdi"), over["ui"]["texts"]["totalDiamonds"]);
    EXPECT_EQ(field(run, "dis"), over["ui"]["texts"]["distanceTravelled"]);
    EXPECT_EQ(field(run, "tp").find_first_not_of("0123456789"), std::string::npos) << field(run, "tp");

    const char* oneHot[] = {"1&perS=0&perT=0&perSh=0&perM=0", "0&perS=1&perT=0&perSh=0&perM=0",
                            "0&perS=0&perT=1&perSh=0&perM=0", "0&perS=0&perT=0&perSh=1&perM=0",
                            "0&perS=0&perT=0&perSh=0&perM=1"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(seen[size_t(3 + i)]["path"], "/t/") << i;
        EXPECT_EQ(seen[size_t(3 + i)]["body"], "u=" + u + "&action=0&perH=" + oneHot[i]) << i;
    }

    const json bought = game.dump("bought.json")["telemetry"];
    EXPECT_EQ(bought["enabled"], true);
    EXPECT_EQ(bought["posted"], 8);
    EXPECT_EQ(bought["failed"], 0);
    ASSERT_EQ(bought["requests"].size(), 8u);
    EXPECT_EQ(bought["requests"][0]["path"], "/t/lvlData/");
    EXPECT_EQ(bought["requests"][7]["status"], 200);
    const json end = game.dump("end.json");
    // The sixth purchase was made, and nothing of it was posted.
    EXPECT_EQ(end["data"]["playerData"]["shield"], game.dump("bought.json")["data"]["playerData"]["shield"].get<int>() + 1);
    EXPECT_EQ(end["telemetry"]["enabled"], false);
    EXPECT_EQ(end["telemetry"]["requests"].size(), 8u);
    EXPECT_EQ(end["prefs"]["isTelemetry"], 1);
}

// A fight in level 1 that the bike loses, posted to an endpoint that answers 500: the level's fail
// and a summary with the wanted level reached and health never below 0 arrive; the three failures
// are counted, said once in the log, and the game plays on and ends normally.
TEST(TelemetryE2E, aLostFightIsPostedToAFailingEndpointAndPlayGoesOn) {
    TelemetryGame game({"--status", "500"});
    ASSERT_GT(game.server.port, 0) << "the collector did not start";
    std::string script = "1 click buttonPlay\n5 spawn Enemy1 1 -8\n";
    for (int t = 6; t < 27; t += 3)
        script += std::to_string(t) + " mouse down 612 430\n" + std::to_string(t + 2) + " mouse up 612 430\n";
    script += "30 dump $DIR/over.json\n30.1 quit\n";
    test::GameRun r = game.run("--platform android --disable traffic,enemies --level 1", script,
                               R"({"level1": {"destroySentient": 1, "time": 80, "startingWantedLevel": 3}})");
    ASSERT_EQ(r.status, 0) << r.output;
    const json over = game.dump("over.json");
    ASSERT_EQ(over["screen"], "GameOver");
    ASSERT_LE(over["player"]["currentHealth"].get<float>(), 0) << "the bike was meant to lose this fight";

    const auto seen = game.server.requests();
    ASSERT_EQ(seen.size(), 3u) << r.output;
    EXPECT_EQ(seen[1]["path"], "/t/lvlData/");
    EXPECT_EQ(seen[1]["body"], "u=" + game.userId() + "&lvl=1&status=1");
    const Fields run = test::formFields(seen[2]["body"]);
    EXPECT_EQ(names(run), kRunSummaryFields);
    EXPECT_EQ(field(run, "h"), "0");
    EXPECT_EQ(field(run, "he"), std::to_string(over["wanted"]["stage"].get<int>()));
    EXPECT_EQ(field(run, "he"), "3");
    EXPECT_EQ(field(run, "ed"), std::to_string(over["player"]["enemiesKilled"].get<int>()));
    EXPECT_EQ(field(run, "lvl"), "1");

    const json& t = over["telemetry"];
    EXPECT_EQ(t["posted"], 0);
    EXPECT_EQ(t["failed"], 3);
    EXPECT_EQ(t["inFlight"], 0);
    EXPECT_EQ(t["requests"][2]["status"], 500);
    EXPECT_EQ(countOf(r.output, "telemetry: a post to"), 1) << r.output;
}

// The desktop editor posts only the hacktivist's purchase. Its endpoint never answers; the game
// quits when the script says, with that post still in flight, by itself and with status 0.
TEST(TelemetryE2E, theEditorPostsOnlyTheHacktivistAndQuitsWithAPostHanging) {
    TelemetryGame game({"--hang"});
    ASSERT_GT(game.server.port, 0) << "the collector did not start";
    game.richSave();
    // Level 1 to its end (a completed level offers no revive), then the purchases, just before quitting.
    test::GameRun r = game.run("--platform editor --disable traffic,enemies --level 1",
                               "0.5 click buttonPlay\n13 dump $DIR/over.json\n13.5 click GameOver/Body/buttonToScreen0\n"
                               "15 click buttonToScreen3\n16 click buttonPurchasePowerup0\n16.5 click buttonPurchasePowerup1\n"
                               "17 dump $DIR/end.json\n17.1 quit\n",
                               R"({"level1": {"travelDistance": 150, "time": 80}})");
    EXPECT_EQ(r.status, 0) << r.output; // 137: the watchdog had to end it
    const json end = game.dump("end.json");
    EXPECT_EQ(end["data"]["playerData"]["shield"], 5) << "the shield was bought"; // 4 to begin with
    EXPECT_EQ(game.dump("over.json")["screen"], "GameOver") << "the level was meant to end";
    const auto seen = game.server.requests();
    ASSERT_EQ(seen.size(), 1u) << r.output;
    EXPECT_EQ(seen[0]["body"], "u=" + game.userId() + "&action=0&perH=1&perS=0&perT=0&perSh=0&perM=0");
    // Unanswered: still in flight at the quit, or given up at the request's own deadline.
    EXPECT_EQ(end["telemetry"]["inFlight"].get<int>() + end["telemetry"]["failed"].get<int>(), 1);
    EXPECT_EQ(end["telemetry"]["posted"], 0);
}

// Nobody listens at the address: each post fails at once and the run ends as it would anyway.
TEST(TelemetryE2E, aDeadEndpointChangesNothingForThePlayer) {
    TelemetryGame game;
    test::GameRun r = game.run("--platform android --disable traffic,enemies",
                               "0.5 click buttonPlay\n4 endrun distanceTravelled=300\n6 dump $DIR/end.json\n6.1 quit\n",
                               "{}", "https://127.0.0.1:1/t/");
    ASSERT_EQ(r.status, 0) << r.output;
    const json end = game.dump("end.json");
    EXPECT_EQ(end["screen"], "GameOver");
    EXPECT_EQ(end["ui"]["texts"]["distanceTravelled"], "300");
    EXPECT_EQ(end["telemetry"]["failed"], 3);
    EXPECT_EQ(end["telemetry"]["posted"], 0);
    EXPECT_EQ(end["telemetry"]["requests"][0]["status"], 0);
    EXPECT_EQ(countOf(r.output, "telemetry: a post to"), 1) << r.output;
}

// A plain http:// address is refused before anything loads, with the reason.
TEST(TelemetryE2E, aPlainHttpAddressIsRefusedAtStart) {
    test::GameRun r = test::runGame("--headless --frames 1 --telemetry-url http://127.0.0.1:8080/t/");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("--telemetry-url"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("https://"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("assets:"), std::string::npos) << r.output;
}
