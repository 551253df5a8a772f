/*
 * Covers the conversion between a player record and its JSON text in both directions. Writing has
 * to be compact, in a fixed key order and exact for every number, so that reading gives back an
 * equal record. Reading is lenient about missing keys, unknown keys and number notation, but a
 * wrong type, an out-of-range value or deep nesting rejects the whole text. The reader reports
 * failure through its return value and a reason, and leaves the target record as it was.
 */
#include "progression/PlayerDataJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace hl {
namespace {

TEST(PlayerDataJson, defaultRecordIsCompactInDeclarationOrder) {
    PlayerData d;
    std::string text = playerDataToJsonText(d);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(text.rfind("{\"hoverBikes\":[1,0,0,0,0],\"Acceleration\":[0,0,0,0,0],\"Speed\":[0,0,0,0,0],"
                         "\"Deacceleration\":[0,0,0,0,0],",
                         0),
              0u)
        << text;
    // These keys are checked across the boundary between lists, numbers and flags, so a field
    // moved in the order breaks the match.
    EXPECT_NE(text.find("\"HeatSink\":[0,0,0,0,0],\"Diamonds\":500,\"isHacktivistUnlocked\":false,"),
              std::string::npos);
    EXPECT_NE(text.find("\"timesPlayed\":0,\"timeSinceLastFreeUpgradeOffer\":0.0,"), std::string::npos)
        << text;
    const std::string tail = "\"freeUpgradeOfferDecision\":\"\",\"freeUpgradeClaimed\":false}";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_EQ(text.find_first_of(" \n\t"), std::string::npos);
    // Adding or removing a field changes this count, so the record and the test have to be updated
    // together.
    EXPECT_EQ(playerDataToJson(d).size(), 39u);
}

TEST(PlayerDataJson, everyFieldReadsBackUnchanged) {
    PlayerData d;
    d.hoverBikes = {1, 1, 0, 1, 0};
    d.Speed = {4, 3, 2, 1, 0};
    // Negative counts are kept as they are; the JSON layer does not clamp them.
    d.Diamonds = -12;
    d.isEmpUnlocked = true;
    d.missile = 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would not
    // give an int constant.
    d.totalEnemiesKilled = -2147483647 - 1;
    d.dailyReward3ClaimedDay = "2021/3/0";
    // Quotes, a backslash and a two-byte UTF-8 letter need correct escaping to survive the trip.
    d.freeUpgradeOfferDecision = "HANDLING \"quoted\" \\ \xC3\xA9";
    d.freeUpgradeClaimed = true;
    for (float hours :
         {0.1f, 1e-7f, 123.456f, 3.4028235e38f, -3.4028235e38f, 1.17549435e-38f, 1e-45f, -2.5f}) {
        for (double minutes : {0.1, 1.0 / 3.0, 1e300, 5e-324}) {
            d.hoursPlayed = hours;
            d.timeSinceLastFreeUpgradeOffer = minutes;
            PlayerData back;
            std::string reason;
            ASSERT_TRUE(playerDataFromJsonText(playerDataToJsonText(d), back, reason)) << reason;
            EXPECT_EQ(back, d) << hours << " " << minutes;
        }
    }
}

TEST(PlayerDataJson, floatsUseTheirOwnShortestDigits) {
    PlayerData d;
    // Widened to double, 0.1f would print as 0.10000000149011612. The float has to be formatted as
    // a float to give 0.1.
    d.hoursPlayed = 0.1f;
    EXPECT_NE(playerDataToJsonText(d).find("\"hoursPlayed\":0.1,"), std::string::npos)
        << playerDataToJsonText(d);
}

TEST(PlayerDataJson, absentKeysKeepDefaultsAndUnknownKeysAreDropped) {
    // An older file without the four newest fields, plus keys we do not know.
    PlayerData d;
    // These values differ from the defaults, so a key that was not really erased would show up in
    // the checks below.
    d.timesPlayed = 9;
    d.timeSinceLastFreeUpgradeOffer = 3;
    d.freeUpgradeOfferDecision = "BRAKE";
    d.freeUpgradeClaimed = true;
    Json j = playerDataToJson(d);
    for (const char* k :
         {"timesPlayed", "timeSinceLastFreeUpgradeOffer", "freeUpgradeOfferDecision", "freeUpgradeClaimed"})
        j.erase(k);
    j["Diamonds"] = 777;
    j["legacyField"] = {{"a", 1}};
    j["zzz"] = "x";

    PlayerData back;
    std::string reason;
    ASSERT_TRUE(playerDataFromJsonText(j.dump(), back, reason)) << reason;
    EXPECT_EQ(back.Diamonds, 777);
    EXPECT_EQ(back.timesPlayed, 0);
    EXPECT_EQ(back.timeSinceLastFreeUpgradeOffer, 0.0);
    EXPECT_EQ(back.freeUpgradeOfferDecision, "");
    EXPECT_FALSE(back.freeUpgradeClaimed);
    // Unknown keys do not travel through the record, so the next save drops them for good.
    std::string saved = playerDataToJsonText(back);
    EXPECT_EQ(saved.find("legacyField"), std::string::npos);
    EXPECT_EQ(saved.find("zzz"), std::string::npos);
}

TEST(PlayerDataJson, acceptsAnyNumberForm) {
    PlayerData back;
    std::string reason;
    // A number with a point or an exponent is fine for an int as long as its value is whole: 7e2
    // is 700 and -0.0 is 0. A plain 25 is likewise accepted for a float.
    ASSERT_TRUE(playerDataFromJsonText(
        R"({"Diamonds":7e2,"hacktivist":3.0,"Speed":[1,2.0,3e0,0,-0.0],"hoursPlayed":25,)"
        R"("timeSinceLastFreeUpgradeOffer":1.5E+1})",
        back, reason))
        << reason;
    EXPECT_EQ(back.Diamonds, 700);
    EXPECT_EQ(back.hacktivist, 3);
    EXPECT_EQ(back.Speed, (std::vector<int>{1, 2, 3, 0, 0}));
    EXPECT_EQ(back.hoursPlayed, 25.0f);
    EXPECT_EQ(back.timeSinceLastFreeUpgradeOffer, 15.0);
}

TEST(PlayerDataJson, rejectsTheWholeTextOnAnyBadField) {
    struct Case {
        const char* what;
        std::string text;
    };
    // The range rows guard against silent narrowing: 4294967296 is 2^32 and would become 0 in 32
    // bits, while 1e39 fits a double but not a float. In the last row 16 arrays inside the outer
    // object make 17 levels, which is already refused.
    const Case cases[] = {
        {"does not parse", R"({"Diamonds":5)"},
        {"trailing garbage", R"({"Diamonds":5} x)"},
        {"not an object", "[1,2,3]"},
        {"string for an int", R"({"Diamonds":"500"})"},
        {"null for an int", R"({"Diamonds":null})"},
        {"fraction for an int", R"({"Diamonds":1.5})"},
        {"number for a bool", R"({"isShieldUnlocked":1})"},
        {"number for a string", R"({"freeUpgradeOfferDecision":0})"},
        {"object for a list", R"({"Speed":{"0":1}})"},
        {"bool in a list", R"({"Speed":[0,true,0,0,0]})"},
        {"string for a float", R"({"hoursPlayed":"1"})"},
        {"just above int32", R"({"Diamonds":2147483648})"},
        {"just below int32", R"({"Diamonds":-2147483649})"},
        {"huge integer", R"({"Diamonds":18446744073709551616})"},
        {"exponent past int32", R"({"Diamonds":1e10})"},
        {"list entry past int32", R"({"Armor":[0,0,0,0,4294967296]})"},
        {"float past float range", R"({"hoursPlayed":1e39})"},
        {"double overflow", R"({"timeSinceLastFreeUpgradeOffer":1e999})"},
        {"deep nesting in an unknown key",
         "{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}"},
        {"just too deep", "{\"x\":" + std::string(16, '[') + std::string(16, ']') + "}"},
    };
    for (const Case& c : cases) {
        PlayerData out;
        // A value other than the default 500 tells an untouched record from one that was reset or
        // partly filled before the error was found.
        out.Diamonds = 42;
        PlayerData before = out;
        std::string reason;
        EXPECT_FALSE(playerDataFromJsonText(c.text, out, reason)) << c.what;
        EXPECT_FALSE(reason.empty()) << c.what;
        EXPECT_EQ(out, before) << c.what;
    }
    // Brackets inside strings are text, not nesting.
    PlayerData out;
    std::string reason;
    EXPECT_TRUE(
        playerDataFromJsonText("{\"x\":\"" + std::string(100, '[') + "\",\"Diamonds\":1}", out, reason))
        << reason;
    EXPECT_EQ(out.Diamonds, 1);
}

TEST(PlayerDataJson, nonFiniteFloatsAreSavedAsZeroNotNull) {
    PlayerData d;
    // JSON numbers cannot express NaN or infinity, so 0 is written in their place and the rest of
    // the save stays readable.
    d.hoursPlayed = std::numeric_limits<float>::quiet_NaN();
    d.timeSinceLastFreeUpgradeOffer = std::numeric_limits<double>::infinity();
    PlayerData back;
    std::string reason;
    ASSERT_TRUE(playerDataFromJsonText(playerDataToJsonText(d), back, reason)) << reason;
    EXPECT_EQ(back.hoursPlayed, 0.0f);
    EXPECT_EQ(back.timeSinceLastFreeUpgradeOffer, 0.0);
}

} // namespace
} // namespace hl
