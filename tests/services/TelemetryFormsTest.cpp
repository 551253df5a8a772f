#include "services/TelemetryForms.h"
#include "tests/support/LoopbackHttps.h"

#include <gtest/gtest.h>

using namespace hl;

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

RunResult aRun() {
    RunResult r;
    r.hoverBikeName = "Neon Fury";
    r.level = 3;
    r.distanceTravelled = 1234;
    r.diamondsCollected = 12;
    r.timePlayed = 95.9f;
    r.enemiesKilled = 2;
    r.trafficVehicleDestroyed = 5;
    r.rewardedAdDiamondMultiplier = 2;
    r.fuelLeft = 41.5f;
    r.healthLeft = 80;
    r.enemyStage = 4;
    r.powerupHacktivistTimesUsed = 1;
    r.powerupShieldTimesUsed = 2;
    r.powerupTimeTravelTimesUsed = 3;
    r.powerupShockwaveTimesUsed = 4;
    r.powerupMissileTimesUsed = 5;
    return r;
}

std::string field(const Fields& fields, const std::string& name) {
    for (const auto& [n, v] : fields)
        if (n == name) return v;
    return "<absent>";
}

} // namespace

// Every field of the run summary in its place, with the stage reached, the bike's name and whole seconds.
TEST(TelemetryForms, theRunSummaryCarriesItsFieldsInOrder) {
    UrlEncodedForm form;
    TelemetryForms::runSummary("0123abcd", 7, aRun(), 640, form);
    const Fields expected = {{"u", "0123abcd"}, {"action", "1"}, {"ses", "7"},   {"dis", "1234"}, {"h", "80"},
                             {"f", "41.5"},     {"he", "4"},     {"b", "Neon Fury"}, {"di", "12"},  {"tdi", "640"},
                             {"td", "5"},       {"ed", "2"},     {"am", "2"},    {"lvl", "3"},    {"ph", "1"},
                             {"ps", "2"},       {"pt", "3"},     {"psh", "4"},   {"pm", "5"},     {"tp", "95"}};
    EXPECT_EQ(test::formFields(form.body()), expected);
}

// The value rules at their edges: below-zero health and fuel report 0, the play time is truncated to
// whole seconds (after the millisecond rounding the results use, never below 0), a negative
// distance reports 0, a multiplier keeps its fraction.
TEST(TelemetryForms, valueRulesAtTheirEdges) {
    struct Case {
        float health, fuel, time;
        int distance;
        float multiplier;
        const char *h, *f, *tp, *dis, *am;
    };
    const Case cases[] = {
        {-10, -0.5f, 59.999f, 0, 1, "0", "0", "59", "0", "1"},
        {0.25f, 100, 0.4f, -3, 1.5f, "0.25", "100", "0", "0", "1.5"},
        {37, 12.75f, -2, 80, 2, "37", "12.75", "0", "80", "2"},
        {std::nanf(""), 5, 3e9f, 1, 1, "0", "5", "2147483647", "1", "1"},
        {1, 1, 59.9996f, 1, 1, "1", "1", "60", "1", "1"}, // 60.000 s to the millisecond, as the results show
    };
    for (const Case& c : cases) {
        RunResult r = aRun();
        r.healthLeft = c.health;
        r.fuelLeft = c.fuel;
        r.timePlayed = c.time;
        r.distanceTravelled = c.distance;
        r.rewardedAdDiamondMultiplier = c.multiplier;
        UrlEncodedForm form;
        TelemetryForms::runSummary("u", 0, r, 0, form);
        const Fields f = test::formFields(form.body());
        EXPECT_EQ(field(f, "h"), c.h) << c.health;
        EXPECT_EQ(field(f, "f"), c.f) << c.fuel;
        EXPECT_EQ(field(f, "tp"), c.tp) << c.time;
        EXPECT_EQ(field(f, "dis"), c.dis) << c.distance;
        EXPECT_EQ(field(f, "am"), c.am) << c.multiplier;
    }
}

// A bike name with the form's own separators cannot add or split a field.
TEST(TelemetryForms, aNameWithSeparatorsStaysOneField) {
    RunResult r = aRun();
    r.hoverBikeName = "A&b=c+d %";
    UrlEncodedForm form;
    TelemetryForms::runSummary("u", 0, r, 0, form);
    EXPECT_NE(form.body().find("&b=A%26b%3Dc%2Bd+%25&"), std::string::npos) << form.body();
    EXPECT_EQ(test::formFields(form.body()).size(), 20u);
    EXPECT_EQ(field(test::formFields(form.body()), "b"), "A&b=c+d %");
}

// The level event for each status, and the purchase's one-hot flags for each powerup.
TEST(TelemetryForms, levelEventsAndPurchases) {
    UrlEncodedForm form;
    TelemetryForms::levelEvent("id", 3, LevelStatus::Complete, form);
    EXPECT_EQ(form.body(), "u=id&lvl=3&status=2");
    TelemetryForms::levelEvent("id", 1, LevelStatus::Start, form);
    EXPECT_EQ(form.body(), "u=id&lvl=1&status=0");
    TelemetryForms::levelEvent("id", 0, LevelStatus::Fail, form);
    EXPECT_EQ(form.body(), "u=id&lvl=0&status=1");

    TelemetryForms::powerupPurchase("id", 0, 1, 0, 0, 0, form);
    EXPECT_EQ(form.body(), "u=id&action=0&perH=0&perS=1&perT=0&perSh=0&perM=0");
    TelemetryForms::powerupPurchase("id", 0, 0, 0, 0, 1, form);
    EXPECT_EQ(form.body(), "u=id&action=0&perH=0&perS=0&perT=0&perSh=0&perM=1");
}
