/*
 * Checks that the event log keeps whole lines when a write fails and when it reaches its size
 * limit. Both tests compare real files in a temporary folder.
 */
#include "services/CustomAnalytics.h"

#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>

namespace hl {
namespace {

// Counts the lines and fails the running test on one that isn't JSON; the false argument makes a
// bad line come back as discarded instead of throwing.
int lineCount(const std::string& text) {
    std::istringstream in(text);
    int n = 0;
    for (std::string line; std::getline(in, line); ++n)
        EXPECT_FALSE(Json::parse(line, nullptr, false).is_discarded()) << line;
    return n;
}

TEST(CustomAnalytics, anEventThatCannotBeWrittenWaitsAndTheLogNeverHoldsHalfALine) {
    test::TempDir dir;
    Application::setPersistentDataPath(dir.path());
    const auto log = dir / CustomAnalytics::kFileName;
    CustomAnalytics::screenVisitEvent("Menu");
    const std::string before = test::readFile(log);

    setWriteFaultHook([](WriteStep s, const std::filesystem::path&) { return s == WriteStep::Write ? ENOSPC : 0; });
    CustomAnalytics::screenVisitEvent("Garage");
    setWriteFaultHook({});
    EXPECT_EQ(test::readFile(log), before);

    CustomAnalytics::screenVisitEvent("Upgrades");
    std::string after = test::readFile(log);
    // Menu, the held back Garage and Upgrades make three: the next event that can be written takes
    // the waiting one along.
    EXPECT_EQ(lineCount(after), 3);
    EXPECT_NE(after.find("Garage"), std::string::npos);
}

TEST(CustomAnalytics, aFullLogRollsOverWhole) {
    test::TempDir dir;
    const auto log = dir / "events.jsonl";
    // Each line is 8 bytes, so two fill the limit of 16 exactly and the third moves them to the .1
    // file.
    ASSERT_TRUE(appendFileAtomic(log, "{\"a\":1}\n", 16));
    ASSERT_TRUE(appendFileAtomic(log, "{\"b\":2}\n", 16));
    ASSERT_TRUE(appendFileAtomic(log, "{\"c\":3}\n", 16));
    EXPECT_EQ(test::readFile(dir / "events.jsonl.1"), "{\"a\":1}\n{\"b\":2}\n");
    EXPECT_EQ(test::readFile(log), "{\"c\":3}\n");
}

} // namespace
} // namespace hl
