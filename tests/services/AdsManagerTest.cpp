/*
 * Exercises the path from an ad request to its reward, through callbacks that count revives,
 * declines and daily packages. In the editor the manager rewards without any service; on Android a
 * LocalAdService holds each placement's readiness and result, and the manager acts when a video
 * ends. The phone path needs the service set before start(), and a placement made ready before its
 * video can play. The last test reads a placement config file on its own, without a manager.
 */
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "services/AdsManager.h"
#include "services/LocalAdService.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

struct AdsManagerTest : ::testing::Test {
    void SetUp() override {
        Application::setPersistentDataPath(dir.path());
        ads = &scene.createObject("Ads").addComponent<AdsManager>();
        ads->rewards.revive = [this] { revives++; };
        ads->rewards.reviveDeclined = [this] { declines++; };
        ads->rewards.dailyReward = [this](int n) { daily.push_back(n); };
    }
    void TearDown() override {
        // Emptied here because members are destroyed in reverse order: service and the counters
        // the callbacks write to would otherwise go before the scene.
        scene.clear();
        Application::setPlatform(RuntimePlatform::Editor);
    }
    test::TempDir dir;
    Scene scene;
    AdsManager* ads = nullptr;
    LocalAdService service;
    int revives = 0, declines = 0;
    std::vector<int> daily;
};

// No service is set, so initialised() stays false although every placement reads as ready.
TEST_F(AdsManagerTest, inTheEditorEveryAdIsReadyAndRewardsAtOnce) {
    Application::setPlatform(RuntimePlatform::Editor);
    ads->start();
    for (int t = 0; t <= 8; ++t) EXPECT_TRUE(ads->IsAdReady(AdType(t))) << t;
    ads->ShowAd(AdType::ReviveMe);
    ads->ShowAd(AdType::DailyRewardPackage3);
    EXPECT_EQ(revives, 1);
    // The package's number is what the callback receives, so DailyRewardPackage3 hands over 3.
    EXPECT_EQ(daily, std::vector<int>{3});
    EXPECT_FALSE(ads->initialised());
}

// On a phone: an unready placement asks for a load and reads false; a shown video ends once with
// the service's result; a name outside the list changes nothing.
TEST_F(AdsManagerTest, onAPhoneTheServiceDecidesAndEachResultActsOnce) {
    Application::setPlatform(RuntimePlatform::Android);
    ads->setService(&service);
    std::string ended;
    service.presenter = [&](const std::string& p, float) { ended = p; };
    ads->start();
    EXPECT_TRUE(ads->initialised());
    EXPECT_FALSE(ads->IsAdReady(AdType::ReviveMe));
    EXPECT_FALSE(ads->IsAdReady(AdType::ReviveMe));
    EXPECT_EQ(ads->loadRequests().at("ReviveMe"), 2);
    ads->ShowAd(AdType::ReviveMe); // not ready: fails at once, the fallback runs
    EXPECT_EQ(declines, 1);
    service.setReady("ReviveMe", true);
    EXPECT_TRUE(ads->IsAdReady(AdType::ReviveMe));
    ads->ShowAd(AdType::ReviveMe);
    ads->ShowAd(AdType::ReviveMe); // a second press while it plays
    EXPECT_EQ(ended, "ReviveMe");
    service.videoEnded("ReviveMe", true);
    // The repeated end finds its video already settled, so revives stays at 1.
    service.videoEnded("ReviveMe", true);
    EXPECT_EQ(revives, 1);
    service.setResult("ReviveMe", ShowResult::Skipped);
    ads->ShowAd(AdType::ReviveMe);
    // The same call that earned a revive now declines, because the result set on the service
    // beforehand is Skipped.
    service.videoEnded("ReviveMe", true);
    EXPECT_EQ(declines, 2);
    ads->OnUnityAdsDidFinish("somethingElse", ShowResult::Finished);
    EXPECT_EQ(revives, 1);
    // Four ShowAd calls leave three entries.
    EXPECT_EQ(ads->shown(), (std::vector<std::string>{"ReviveMe", "ReviveMe", "ReviveMe"}));
    // The presenter holds a reference to the local ended, so the service is detached before this
    // body returns.
    ads->setService(nullptr);
}

// A field no placement has is said in one line naming the file and the field; the file still loads.
TEST(LocalAdConfigFile, anUnknownFieldIsSaidOnceAndTheRestLoads) {
    test::TempDir dir;
    const auto file = dir / "ads.json";
    // The misspelt "reslut" is deliberate: it is the unknown field, set between two valid ones to
    // show that both still load.
    test::writeFile(file, R"({"ReviveMe": {"ready": true, "reslut": "Skipped", "duration": 2},
                              "video": {"ready": false}})");
    std::vector<std::string> lines;
    const int sink = Log::addSink([&](LogLevel level, const std::string& line) {
        if (level >= LogLevel::Warning) lines.push_back(line);
    });
    LocalAdConfig config;
    std::string error;
    const bool read = readLocalAdConfig(file, config, error);
    // Removed before the first ASSERT, which returns from the test on failure and would leave a
    // sink pointing at the dead lines vector.
    Log::removeSink(sink);
    ASSERT_TRUE(read) << error;
    EXPECT_TRUE(config.placements.at("ReviveMe").ready);
    EXPECT_FLOAT_EQ(config.placements.at("ReviveMe").duration, 2);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("ReviveMe.reslut"), std::string::npos) << lines[0];
}

} // namespace
} // namespace hl
