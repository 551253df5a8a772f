#include "services/AnalyticsUserId.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace hl;

// Made once and kept: a second game reads the same id back, and another folder gets another id.
TEST(AnalyticsUserId, isMadeOnceAndKeptInTheDataFolder) {
    test::TempDir dir, other;
    AnalyticsUserId first;
    const std::string id = first.get(dir.path());
    EXPECT_TRUE(AnalyticsUserId::wellFormed(id)) << id;
    EXPECT_EQ(test::readFile(dir / AnalyticsUserId::kFileName), id + "\n");
    AnalyticsUserId second;
    EXPECT_EQ(second.get(dir.path()), id);
    AnalyticsUserId elsewhere;
    EXPECT_NE(elsewhere.get(other.path()), id);
}

// A damaged file, or a folder where the file should be, gives a fresh well-formed id.
TEST(AnalyticsUserId, aDamagedFileGivesANewId) {
    for (const std::string content : {"", "not an id", "0123456789ABCDEF0123456789ABCDEF",
                                      "0123456789abcdef0123456789abcdef0", "0123456789abcdef\n0123456789abcde"}) {
        test::TempDir dir;
        test::writeFile(dir / AnalyticsUserId::kFileName, content);
        AnalyticsUserId id;
        const std::string made = id.get(dir.path());
        EXPECT_TRUE(AnalyticsUserId::wellFormed(made)) << content;
        EXPECT_EQ(test::readFile(dir / AnalyticsUserId::kFileName), made + "\n") << content;
    }
    test::TempDir dir;
    std::filesystem::create_directory(dir / AnalyticsUserId::kFileName);
    AnalyticsUserId id;
    EXPECT_TRUE(AnalyticsUserId::wellFormed(id.get(dir.path())));
}
