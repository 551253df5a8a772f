#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <string>

using namespace hl;

TEST(LogTest, keepsTheLastLinesOldestFirstAndCutsLongOnes) {
    Log::setEchoToStderr(false);
    for (int i = 0; i < Log::kRecentLines + 5; i++)
        Log::info("line %d", i);
    ASSERT_EQ(Log::recentCount(), Log::kRecentLines);
    EXPECT_STREQ(Log::recentLine(0), "line 5");
    EXPECT_STREQ(Log::recentLine(Log::kRecentLines - 1),
                 ("line " + std::to_string(Log::kRecentLines + 4)).c_str());
    EXPECT_STREQ(Log::recentLine(Log::kRecentLines), ""); // out of range reads as empty

    std::string longLine(1000, 'x');
    Log::warning("%s", longLine.c_str());
    // The warning takes the last index as the newest line, with 255 of its 1000 characters kept.
    EXPECT_EQ(std::string(Log::recentLine(Log::kRecentLines - 1)), longLine.substr(0, 255));
    Log::setEchoToStderr(true);
}
