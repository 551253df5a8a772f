/*
 * Checks how a missing global component is reported: one error line per absence while a run
 * requires it, silence otherwise. Manager registers itself in awake and withdraws in onDestroy, so
 * adding and destroying it in a scene drives the lookup. The fixture supplies the run condition
 * through g_runOn and collects error lines through a log sink.
 */
#include "engine/core/GlobalInstance.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace hl;

namespace {
struct Manager : Component, GlobalInstance<Manager, "Manager"> {
    void awake() override { registerInstance(this); }
    void onDestroy() override { unregisterInstance(this); }
};

bool g_runOn = false;

// A run on or off, the lines logged meanwhile, and the requirement put back afterwards.
class GlobalInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalInstances::requireWhile([] { return g_runOn; });
        sink_ = Log::addSink([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Error) errors.push_back(line);
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to go before the fixture does.
        Log::removeSink(sink_);
        GlobalInstances::requireWhile(nullptr);
        g_runOn = false;
    }
    std::vector<std::string> errors;

private:
    int sink_ = 0;
};
} // namespace

TEST_F(GlobalInstanceTest, missingDuringARunIsLoggedOnceAndCountedUntilRegisteredAgain) {
    g_runOn = true;
    // The count is static and may already hold errors of earlier tests, so only its growth is
    // compared.
    const int before = Log::errorCount();
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(Manager::Instance(), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Manager is missing"), std::string::npos) << errors[0];
    EXPECT_EQ(Log::errorCount(), before + 1);

    // Found while it lives; gone again, it is a new fault worth one more line.
    {
        Scene scene;
        Manager& m = scene.createObject("m").addComponent<Manager>();
        EXPECT_EQ(Manager::Instance(), &m);
        scene.destroy(m.gameObject());
        // destroy defers the work; onDestroy, and with it the unregistering, has run once this
        // returns.
        scene.flushDestroyed();
    }
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(Log::errorCount(), before + 2);
}

TEST_F(GlobalInstanceTest, absenceIsQuietOutsideARunAndWhereTheCallerExpectsIt) {
    g_runOn = false;
    EXPECT_EQ(Manager::Instance(), nullptr);
    g_runOn = true;
    EXPECT_EQ(Manager::MaybeInstance(), nullptr);
    EXPECT_TRUE(errors.empty());
}

TEST_F(GlobalInstanceTest, anOlderInstanceGoingDoesNotUnregisterTheNewOne) {
    Scene scene;
    Manager& old = scene.createObject("old").addComponent<Manager>();
    Manager& fresh = scene.createObject("fresh").addComponent<Manager>();
    scene.destroy(old.gameObject());
    // The old manager's onDestroy calls unregisterInstance after the new one has taken its place,
    // so that call may clear the entry only if it still holds its own argument.
    scene.flushDestroyed();
    EXPECT_EQ(Manager::MaybeInstance(), &fresh);
}
