// tools/balance on a handful of runs, with the test's own binary and folder: every kind of run is
// played and lands in the table, the run list and the plot.
#include "tests/support/TestSupport.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

using namespace hl;

namespace {

std::vector<std::vector<std::string>> read_csv(const std::filesystem::path& file) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(test::readFile(file));
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::stringstream cells_in(line);
        for (std::string cell; std::getline(cells_in, cell, ',');) cells.push_back(cell);
        if (!line.empty() && line.back() == ',') cells.push_back(""); // getline drops a last empty cell
        rows.push_back(cells);
    }
    return rows;
}

} // namespace

TEST(BalanceToolE2E, aFewRunsFillTheTableTheRunListAndThePlot) {
    test::TempDir dir;
    const std::string cmd = "BALANCE_QUICK=1 BALANCE_JOBS=3 BALANCE_GAME=" + std::string(HL_BINARY) + " BALANCE_OUT='" +
                            dir.path().string() + "' ASAN_OPTIONS=detect_leaks=0 " + HL_TEST_SOURCE_DIR +
                            "/tools/balance 3 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string output;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) output.append(buf, n);
    const int status = pclose(p);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;

    // One endless ride, one level and one duel, none failed.
    auto runs = read_csv(dir / "runs.csv");
    ASSERT_EQ(runs.size(), 4u) << output;
    std::map<std::string, std::vector<std::string>> byKind;
    for (size_t i = 1; i < runs.size(); i++) {
        ASSERT_EQ(runs[i].size(), runs[0].size()) << "run row " << i << " has the header's cells";
        byKind[runs[i][0]] = runs[i];
    }
    ASSERT_EQ(byKind.size(), 3u);
    ASSERT_GT(runs[0].size(), 12u) << "the run list has its columns";
    EXPECT_EQ(byKind["level"][7], "complete") << "the careful rider finishes level 1";
    EXPECT_NE(byKind["duel"][12], "") << "the careful rider destroys the class 1 sentient";

    // The table: a figure for each of them; the cells no run reached stay empty.
    std::map<std::string, std::string> figure;
    for (const auto& r : read_csv(dir / "report.csv"))
        if (r.size() == 6) figure[r[0] + "/" + r[1] + "/" + r[2] + "/" + r[4]] = r[5];
    EXPECT_EQ(figure["level/level 1/careful/completion rate"], "1.0");
    EXPECT_GT(std::stod(figure["endless/bike 0/careful/distance per minute"]), 0);
    EXPECT_GT(std::stod(figure["duel/class 1/careful/seconds for the rider to destroy it"]), 0);
    EXPECT_EQ(figure["level/level 2/careful/completion rate"], "");

    EXPECT_EQ(test::readFile(dir / "report.png").substr(1, 3), "PNG");
}
