#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "progression/RemoteConfigManager.h"
#include "tests/support/LoopbackHttps.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <map>

using namespace hl;

namespace {

// A configuration manager over a list of `levels` fake definitions that records what it applies.
class RemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::setPersistentDataPath(dir.path());
        Time::reset();
    }
    void TearDown() override { scene.clear(); }

    RemoteConfigManager& make(const std::string& source, int levels = 3) {
        GameObject& go = scene.createObject("Remote Config");
        go.setActive(false);
        rc = &go.addComponent<RemoteConfigManager>();
        rc->source = source;
        rc->levelCount = [levels] { return levels; };
        rc->applyLevel = [this](int i, const Json& v, std::string& refused) {
            if (v.contains("bad")) {
                refused = "bad";
                return false;
            }
            applied[i] = v;
            return true;
        };
        go.setActive(true);
        return *rc;
    }
    // Waits on the fetch's own end (answer, failure or its time-out), then lets a frame take it.
    void fetched() {
        rc->waitForFetch();
        engine.frame(1.0f / 60);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60);
    }

    test::TempDir dir;
    Scene scene;
    Engine engine{scene};
    RemoteConfigManager* rc = nullptr;
    std::map<int, Json> applied; // level index -> the object applied to it
};

} // namespace

// A subset of keys, fewer keys than levels, a key past the last level never read, and a value that
// is not a level object stopping the pass at that level.
TEST_F(RemoteConfigTest, appliesTheKeysOfItsLevelsInOrderAndStopsAtABadValue) {
    struct Case {
        const char* doc;
        std::map<int, Json> expected;
    };
    const Case cases[] = {
        {R"({"level2": {"completionReward": 500}})", {{1, Json{{"completionReward", 500}}}}},
        {R"({"level1": {"time": 30}, "level9": {"time": 1}})", {{0, Json{{"time", 30}}}}},
        {R"({"level1": {"time": 30}, "level2": "oops", "level3": {"time": 5}})", {{0, Json{{"time", 30}}}}},
        {R"({"level1": {"bad": 1}, "level3": {"time": 5}})", {{2, Json{{"time", 5}}}}},
        {R"({})", {}},
    };
    for (const Case& c : cases) {
        applied.clear();
        test::writeFile(dir / "config.json", c.doc);
        make((dir / "config.json").string());
        rc->startUp();
        EXPECT_EQ(applied, c.expected) << c.doc;
        EXPECT_EQ(rc->lastOrigin, ConfigOrigin::Cached) << c.doc;
        scene.clear();
    }
}

// Nothing configured, a plain http address, a file that is not JSON: the levels stay as they are.
TEST_F(RemoteConfigTest, badSourcesLeaveTheLevelsAlone) {
    test::writeFile(dir / "broken.json", "{\"level1\": {");
    for (std::string source : {std::string(), std::string("http://127.0.0.1:1/config.json"),
                               (dir / "broken.json").string(), (dir / "missing.json").string()}) {
        applied.clear();
        make(source);
        rc->startUp();
        EXPECT_TRUE(applied.empty()) << source;
        EXPECT_EQ(rc->completions, 0) << source;
        EXPECT_FALSE(rc->fetching()) << source;
        EXPECT_EQ(rc->lastError.empty(), source.empty()) << source;
        scene.clear();
    }
}

// The cache applies first as Cached; a damaged one, or one past the limits any configuration is
// read under, is kept aside and applies nothing.
TEST_F(RemoteConfigTest, theCacheAppliesAtStartUpAndADamagedOneIsKeptAside) {
    test::writeFile(RemoteConfigManager::cachePath(), R"({"level1": {"time": 42}})");
    make("");
    rc->startUp();
    EXPECT_EQ(applied[0], (Json{{"time", 42}}));
    EXPECT_EQ(rc->lastOrigin, ConfigOrigin::Cached);
    scene.clear();

    const size_t cap = RemoteConfigFetchLimits{}.maxBodyBytes;
    const std::string tooLarge = R"({"level1": {"time": 42}, "pad": ")" + std::string(cap, ' ') + "\"}";
    const std::string tooDeep = R"({"level1": {"time": 42}, "deep": )" + std::string(200, '[') + std::string(200, ']') + "}";
    int aside = 0;
    for (const std::string& damaged : {std::string("not json"), tooLarge, tooDeep}) {
        SCOPED_TRACE(damaged.substr(0, 40));
        applied.clear();
        test::writeFile(RemoteConfigManager::cachePath(), damaged);
        make("");
        rc->startUp();
        EXPECT_TRUE(applied.empty());
        EXPECT_FALSE(std::filesystem::exists(RemoteConfigManager::cachePath()));
        EXPECT_EQ(rc->completions, 0);
        scene.clear();
        int now = 0;
        for (auto& e : std::filesystem::directory_iterator(dir.path()))
            now += e.path().filename().string().rfind("remote-config.json.bad-", 0) == 0;
        EXPECT_EQ(now, ++aside);
    }
}

// A fetch over HTTPS from a loopback server whose certificate the test trusts: the cache applies
// first, then the fetched document as Remote, and the cache is replaced for the next start.
TEST_F(RemoteConfigTest, fetchesOverHttpsAppliesAsRemoteAndReplacesTheCache) {
    test::LoopbackHttps server(dir, R"({"level3": {"completionReward": 900}})");
    ASSERT_GT(server.port, 0) << "the test server did not start";
    test::writeFile(RemoteConfigManager::cachePath(), R"({"level1": {"time": 42}})");
    make(server.url("/config.json"));
    rc->caFile = server.cert;
    rc->startUp();
    EXPECT_EQ(rc->lastOrigin, ConfigOrigin::Cached);
    EXPECT_TRUE(rc->fetching());
    fetched();
    EXPECT_FALSE(rc->fetching());
    EXPECT_EQ(rc->lastOrigin, ConfigOrigin::Remote) << rc->lastError;
    EXPECT_EQ(rc->completions, 2);
    EXPECT_EQ(applied[0], (Json{{"time", 42}}));
    EXPECT_EQ(applied[2], (Json{{"completionReward", 900}}));
    EXPECT_EQ(Json::parse(test::readFile(RemoteConfigManager::cachePath())),
              Json::parse(R"({"level3": {"completionReward": 900}})"));
}

// A certificate that nobody vouches for, a dead port and an answer over the size cap: each ends
// the fetch with the levels unchanged.
TEST_F(RemoteConfigTest, untrustedDeadAndOversizedServersChangeNothing) {
    struct Case {
        const char* what;
        std::vector<std::string> options;
        bool trust;
        bool dead;
        size_t cap;
    };
    const Case cases[] = {
        {"untrusted certificate", {}, false, false, 1 << 20},
        {"dead port", {}, true, true, 1 << 20},
        {"too large", {}, true, false, 8},
    };
    for (const Case& c : cases) {
        test::TempDir serverDir;
        test::LoopbackHttps server(serverDir, R"({"level1": {"time": 5}})", c.options);
        ASSERT_GT(server.port, 0) << c.what;
        applied.clear();
        make(c.dead ? "https://127.0.0.1:1/config.json" : server.url("/config.json"));
        if (c.trust) rc->caFile = server.cert;
        rc->limits.maxBodyBytes = c.cap;
        rc->startUp();
        fetched();
        EXPECT_FALSE(rc->fetching()) << c.what;
        EXPECT_TRUE(applied.empty()) << c.what;
        EXPECT_EQ(rc->completions, 0) << c.what;
        EXPECT_FALSE(rc->lastError.empty()) << c.what;
        EXPECT_FALSE(std::filesystem::exists(RemoteConfigManager::cachePath())) << c.what;
        scene.clear();
    }
}

// A server that takes the request and never answers holds up no frame: the frames go on with the
// fetch in flight and nothing applied, and when the server goes away the fetch ends in an error.
TEST_F(RemoteConfigTest, aServerThatNeverAnswersHoldsUpNoFrame) {
    test::LoopbackHttps server(dir, R"({"level1": {"time": 5}})", {"--hang"});
    ASSERT_GT(server.port, 0) << "the test server did not start";
    make(server.url("/config.json"));
    rc->caFile = server.cert;
    rc->startUp();
    frames(30);
    EXPECT_TRUE(rc->fetching()) << rc->lastError;
    EXPECT_TRUE(applied.empty());
    server.stop();
    fetched();
    EXPECT_FALSE(rc->fetching());
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(rc->completions, 0);
    EXPECT_FALSE(rc->lastError.empty());
    EXPECT_FALSE(std::filesystem::exists(RemoteConfigManager::cachePath()));
}
