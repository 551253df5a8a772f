// tools/soak for five simulated minutes under the sanitizers, on the test's own binary and folder:
// it passes, and its report gives every count and a memory row for each minute.
#include "tests/support/TestSupport.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <sys/wait.h>

using namespace hl;

TEST(SoakToolE2E, fiveMinutesOfPlayPassAndReportEachCount) {
    test::TempDir dir;
    const std::string cmd = "SOAK_KEEP='" + (dir / "soak").string() + "' " + HL_TEST_SOURCE_DIR + "/tools/soak 5 " +
                            HL_BINARY + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    const int status = pclose(p);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;

    const std::string n = R"(\d+)";
    for (const std::string& line :
         {"soak: runs started " + n + ", ended through the results " + n + ", given up from the pause panel " + n,
          "soak: completed " + n + ", downs " + n + ", revives " + n + ", restarts " + n + ", back to the menus " + n +
              ", pauses " + n,
          "soak: sentients destroyed " + n + "; pickups: fuel " + n + ", repair " + n + ", diamonds " + n,
          "soak: abilities used: hack " + n + ", EMP " + n + ", time travel " + n + ", shield " + n + ", missile " + n,
          "soak: clicks " + n + ", purchases pressed " + n + ", settings toggled " + n + ", screens given up " + n,
          std::string("soak: passed")})
        EXPECT_TRUE(std::regex_search(out, std::regex("(^|\n)" + line + "\n"))) << line << "\n" << out;
    // The memory series: one row a minute, resident and heap sizes in KiB.
    for (int m = 1; m <= 5; m++)
        EXPECT_TRUE(std::regex_search(out, std::regex("\nsoak:   " + std::to_string(m) + " [1-9]\\d* [1-9]\\d*\n")))
            << "minute " << m << "\n" << out;
}
