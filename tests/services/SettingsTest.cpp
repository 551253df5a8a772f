/*
 * Checks the mapping between Settings and the raw preference store from both sides: one test
 * writes through Settings and inspects the stored keys, the other plants raw values and reads them
 * back through Settings. Both share the static Prefs state, so the fixture loads it from a fresh
 * folder before each test.
 */
#include "services/Settings.h"

#include "engine/platform/Prefs.h"
#include "tests/support/TestSupport.h"

#include <climits>
#include <gtest/gtest.h>

using namespace hl;

namespace {
struct SettingsTest : ::testing::Test {
    test::TempDir dir;
    void SetUp() override { Prefs::load(dir.path()); }
};
} // namespace

// The sound, music and telemetry switches are stored inverted, 0 for on and 1 for off, while
// left-handedness is stored directly.
TEST_F(SettingsTest, writesTheGamesOwnKeysAndValues) {
    Settings::setSoundOn(false);
    Settings::setMusicOn(true);
    Settings::setControl(ControlMode::Touch);
    Settings::setLeftHanded(true);
    Settings::setTelemetryOn(false);
    Settings::setTiltSensitivity(0.25f);
    Settings::setRantLanguage(3);
    Settings::setLastSelectedBike(2);
    Settings::countSession();
    auto stored = Prefs::snapshot();
    EXPECT_EQ(stored["isSound"], 1);
    EXPECT_EQ(stored["isMusic"], 0);
    EXPECT_EQ(stored["CONTROL"], 1);
    EXPECT_EQ(stored["isPlayerLeftHanded"], 1);
    EXPECT_EQ(stored["isTelemetry"], 1);
    EXPECT_FLOAT_EQ(stored["TiltSensitivity"].get<float>(), 0.25f);
    EXPECT_EQ(stored["ENEMYDIALOGUE"], 3);
    EXPECT_EQ(stored["lastAvailableSelectedHoverBike"], 2);
    EXPECT_EQ(stored["Session"], 1);
}

TEST_F(SettingsTest, valuesNoControlCanSetReadAsTheNearestOneItCan) {
    EXPECT_TRUE(Settings::soundOn()); // absent keys are the defaults
    EXPECT_EQ(Settings::control(), ControlMode::Tilt);
    EXPECT_FALSE(Settings::hasTiltSensitivity());
    EXPECT_FALSE(Settings::hasRantLanguage());
    struct Case { float tilt, expected; };
    // Tilt is clamped to 0 through 1: 1e37 reads as 1, -4 as 0, and 0.6 passes unchanged.
    for (auto c : {Case{1e37f, 1}, Case{-4, 0}, Case{0.6f, 0.6f}}) {
        Prefs::setFloat("TiltSensitivity", c.tilt);
        EXPECT_FLOAT_EQ(Settings::tiltSensitivity(), c.expected) << c.tilt;
    }
    Prefs::setInt("ENEMYDIALOGUE", 9);
    // An out-of-range language falls back to 0 rather than to the highest valid one, unlike
    // CONTROL below, where 7 reads as Touch, stored as 1.
    EXPECT_EQ(Settings::rantLanguage(), 0);
    Prefs::setInt("CONTROL", 7);
    EXPECT_EQ(Settings::control(), ControlMode::Touch);
    EXPECT_TRUE(Settings::telemetryOn());
    Prefs::setInt("isTelemetry", 7); // a damaged switch posts nothing
    EXPECT_FALSE(Settings::telemetryOn());
    Prefs::setInt("Session", INT_MAX);
    Settings::countSession(); // saturates instead of wrapping
    EXPECT_EQ(Settings::session(), INT_MAX);
}
