#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "services/CustomAnalytics.h"
#include "services/Settings.h"
#include "tests/support/LoopbackHttps.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace hl;

namespace {

// The analytics service in a scene of its own, with a data folder and settings of its own, its
// posts going to a loopback collector.
class TelemetryPosts : public ::testing::Test {
protected:
    void SetUp() override {
        Application::setPersistentDataPath(data.path());
        Prefs::load(data.path());
        Time::reset();
        analytics = &scene.createObject("Services").addComponent<CustomAnalytics>();
    }
    void TearDown() override {
        scene.clear();
        Log::removeSink(sink);
    }
    void useCollector(const test::LoopbackHttps& server) {
        analytics->telemetry.baseUrl = server.url("/t/");
        analytics->telemetry.caFile = server.cert;
        analytics->telemetry.limits.totalTimeoutMs = 1500;
    }
    // Frames, each after a little real time, until nothing is in flight (or about 30 s).
    void settle() {
        for (int i = 0; i < 3000; ++i) {
            engine.frame(1.0f / 60);
            if (analytics->telemetry.inFlight() == 0) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    Json dumped() {
        Json s;
        analytics->telemetry.dump(s);
        return s;
    }
    void countWarnings() {
        sink = Log::addSink([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Warning && line.find("telemetry") != std::string::npos) ++warnings;
        });
    }

    test::TempDir data, serverDir;
    Scene scene;
    Engine engine{scene};
    CustomAnalytics* analytics = nullptr;
    int sink = -1;
    int warnings = 0;
};

} // namespace

// A level event goes to lvlData/ and a purchase to the base, both with the id kept in the data
// folder; the dump counts them and lists their paths and statuses; the routines end with the posts.
TEST_F(TelemetryPosts, postsToTheBaseAndToLvlDataWithTheKeptUserId) {
    test::LoopbackHttps server(serverDir, "{}");
    ASSERT_GT(server.port, 0);
    useCollector(server);
    analytics->startRoutine(analytics->LevelEvent(2, LevelStatus::Start));
    analytics->startRoutine(analytics->PowerupPurchaseEvent(0, 0, 1, 0, 0));
    EXPECT_EQ(analytics->telemetry.inFlight(), 2u);
    settle();

    const std::string id = test::readFile(data / AnalyticsUserId::kFileName).substr(0, 32);
    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    std::map<std::string, std::string> bodies;
    for (const auto& r : seen) bodies[r["path"]] = r["body"];
    EXPECT_EQ(bodies["/t/lvlData/"], "u=" + id + "&lvl=2&status=0");
    EXPECT_EQ(bodies["/t/"], "u=" + id + "&action=0&perH=0&perS=0&perT=1&perSh=0&perM=0");

    const Json s = dumped();
    EXPECT_EQ(s["posted"], 2);
    EXPECT_EQ(s["failed"], 0);
    EXPECT_EQ(s["inFlight"], 0);
    ASSERT_EQ(s["requests"].size(), 2u);
    EXPECT_EQ(s["requests"][0]["path"], "/t/lvlData/");
    EXPECT_EQ(s["requests"][0]["status"], 200);
    EXPECT_EQ(s["requests"][1]["path"], "/t/");
    EXPECT_EQ(s["requests"][1]["status"], 200);
    // The local record has the form too, without the id.
    const std::string events = test::readFile(data / CustomAnalytics::kFileName);
    EXPECT_NE(events.find("\"form\":\"lvl=2&status=0\""), std::string::npos) << events;
    EXPECT_EQ(events.find(id), std::string::npos);
}

// Switched off, or with no address, nothing connects and no id is made; the local record goes on.
TEST_F(TelemetryPosts, offOrWithoutAnAddressNothingLeaves) {
    test::LoopbackHttps server(serverDir, "{}");
    ASSERT_GT(server.port, 0);
    for (bool withAddress : {false, true}) {
        if (withAddress) {
            useCollector(server);
            Settings::setTelemetryOn(false);
        }
        analytics->startRoutine(analytics->LevelEvent(1, LevelStatus::Fail));
        analytics->startRoutine(analytics->PowerupPurchaseEvent(1, 0, 0, 0, 0));
        EXPECT_EQ(analytics->telemetry.inFlight(), 0u);
        settle();
    }
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(std::filesystem::exists(data / AnalyticsUserId::kFileName));
    EXPECT_EQ(dumped()["enabled"], false);
    EXPECT_TRUE(dumped()["requests"].empty());
    EXPECT_NE(test::readFile(data / CustomAnalytics::kFileName).find("telemetry_powerup"), std::string::npos);
}

// Turned off while a post hangs, the post ends on the next frame without an answer.
TEST_F(TelemetryPosts, turningItOffEndsThePostsInFlight) {
    test::LoopbackHttps server(serverDir, "{}", {"--hang"});
    ASSERT_GT(server.port, 0);
    useCollector(server);
    analytics->telemetry.limits.totalTimeoutMs = 60000;
    analytics->startRoutine(analytics->LevelEvent(1, LevelStatus::Start));
    engine.frame(1.0f / 60);
    ASSERT_EQ(analytics->telemetry.inFlight(), 1u);
    Settings::toggleTelemetry();
    engine.frame(1.0f / 60);
    EXPECT_EQ(analytics->telemetry.inFlight(), 0u);
    EXPECT_EQ(dumped()["requests"][0]["error"], "cancelled");
    EXPECT_EQ(dumped()["posted"], 0);
}

// An endpoint answering 500 or not there at all: every post is counted as failed, not retried, and
// the log has one line about it however many fail.
TEST_F(TelemetryPosts, failuresAreCountedNotRetriedAndLoggedOnce) {
    struct Case {
        const char* what;
        std::vector<std::string> options;
        bool dead;
        long status;
    };
    for (const Case& c : {Case{"answers 500", {"--status", "500"}, false, 500}, Case{"dead", {}, true, 0}}) {
        test::TempDir dir;
        test::LoopbackHttps server(dir, "{}", c.options);
        ASSERT_GT(server.port, 0) << c.what;
        scene.clear();
        analytics = &scene.createObject("Services").addComponent<CustomAnalytics>();
        useCollector(server);
        if (c.dead) analytics->telemetry.baseUrl = "https://127.0.0.1:1/t/";
        warnings = 0;
        countWarnings();
        for (int i = 0; i < 3; ++i) analytics->startRoutine(analytics->LevelEvent(i, LevelStatus::Start));
        settle();
        for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60);
        const Json s = dumped();
        EXPECT_EQ(s["failed"], 3) << c.what;
        EXPECT_EQ(s["posted"], 0) << c.what;
        EXPECT_EQ(s["requests"].size(), 3u) << c.what;
        EXPECT_EQ(s["requests"][2]["status"], c.status) << c.what;
        EXPECT_FALSE(s["requests"][2]["error"].get<std::string>().empty()) << c.what;
        EXPECT_EQ(server.requests().size(), c.dead ? 0u : 3u) << c.what;
        EXPECT_EQ(warnings, 1) << c.what;
        Log::removeSink(sink);
        sink = -1;
    }
}

// Base addresses that cannot be one: not https, no host, no closing slash, a query, a password.
TEST(TelemetryPoster, refusesBaseAddressesItCannotPostTo) {
    for (const char* url : {"http://127.0.0.1/t/", "https://127.0.0.1/t", "https:///t/", "https://h/t/?x=1",
                            "https://h/t/#top", "https://me:pw@h/t/", "ftp://h/t/", "//h/t/"})
        EXPECT_FALSE(TelemetryPoster::refuseBaseUrl(url).empty()) << url;
    for (const char* url : {"https://127.0.0.1:8443/", "https://collect.example.com/telemetry/"})
        EXPECT_EQ(TelemetryPoster::refuseBaseUrl(url), "") << url;
}
