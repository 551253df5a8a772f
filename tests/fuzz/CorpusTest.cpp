// Every fuzz target over its seed corpus in the repository, so the targets build and run in every
// test run without clang; tools/fuzz explores from the same seeds.
#include "tests/fuzz/FuzzTarget.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace hl::fuzz {

std::vector<Target>& targets() {
    static std::vector<Target> t;
    return t;
}

namespace {

TEST(FuzzCorpus, everyTargetRunsOverItsSeeds) {
    const std::filesystem::path corpora = std::filesystem::path(HL_TEST_SOURCE_DIR) / "tests" / "fuzz" / "corpus";
    ASSERT_GE(targets().size(), 8u);
    for (const Target& t : targets()) {
        SCOPED_TRACE(t.name);
        int seeds = 0;
        for (auto& e : std::filesystem::directory_iterator(corpora / t.name)) {
            std::ifstream in(e.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(t.entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0) << e.path();
            ++seeds;
        }
        EXPECT_GT(seeds, 0) << "no seeds for " << t.name;
    }
}

} // namespace
} // namespace hl::fuzz
