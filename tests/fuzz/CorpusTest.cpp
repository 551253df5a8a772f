// Every fuzz target over its seed corpus in the repository, so the targets build and run in every
// test run without clang; tools/fuzz explores from the same seeds.
#include "tests/fuzz/FuzzTarget.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace hl::fuzz {

std::vector<Target>& targets() {
    static std::vector<Target> t;
    return t;
}

namespace {

// What each seed must come to: a reader that starts refusing good input, or taking bad input,
// fails here. A new seed needs its line.
const std::map<std::string, Outcome> kSeeds = {
    {"ads_file/misspelt.json", Outcome::Accepted}, // a misspelt field is ignored with a warning
    {"ads_file/refused.json", Outcome::Refused},
    {"ads_file/typical.json", Outcome::Accepted},
    {"catalogue/shipped.json", Outcome::Accepted},
    {"input_recording/scripted-run.rec", Outcome::Accepted},
    {"input_recording/truncated.rec", Outcome::Refused},
    {"input_recording/with-save.rec", Outcome::Accepted},
    {"catalogue/truncated.json", Outcome::Refused},
    {"command_line/headless", Outcome::Accepted},
    {"command_line/out-of-range", Outcome::Refused},
    {"json_document/ads.json", Outcome::Accepted},
    {"json_document/deep.json", Outcome::Refused},
    {"json_document/level.json", Outcome::Accepted},
    {"level_config/edges.json", Outcome::Accepted},
    {"level_config/levels.json", Outcome::Accepted},
    {"level_config/stops.json", Outcome::Accepted},
    {"level_config/typical.json", Outcome::Accepted},
    {"prefs/empty.json", Outcome::Accepted},
    {"prefs/typical.json", Outcome::Accepted},
    {"prefs/wrong.json", Outcome::Refused},
    {"save_file/default.dat", Outcome::Accepted},
    {"save_file/older.dat", Outcome::Accepted},            // four bikes: merged onto ours
    {"save_file/older-short-list.dat", Outcome::Refused}, // four bikes, a list of two
    {"save_file/truncated.dat", Outcome::Refused},
    {"save_json/default.json", Outcome::Accepted},
    {"save_json/short-lists.json", Outcome::Accepted},
    {"save_json/wrong-type.json", Outcome::Refused},
    {"script/bad.txt", Outcome::Refused},
    {"script/menus.txt", Outcome::Accepted},
    {"tuning/abilities.json", Outcome::Accepted},
    {"tuning/ride.json", Outcome::Accepted},
    {"tuning/road.json", Outcome::Accepted},
    {"tuning/tutorial.json", Outcome::Accepted},
};

const char* name(Outcome o) { return o == Outcome::Accepted ? "accepted" : "refused"; }

TEST(FuzzCorpus, everySeedComesToItsOutcome) {
    const std::filesystem::path corpora = std::filesystem::path(HL_TEST_SOURCE_DIR) / "tests" / "fuzz" / "corpus";
    ASSERT_GE(targets().size(), 8u);
    size_t seen = 0;
    for (const Target& t : targets()) {
        SCOPED_TRACE(t.name);
        int seeds = 0;
        for (auto& e : std::filesystem::directory_iterator(corpora / t.name)) {
            const std::string seed = std::string(t.name) + "/" + e.path().filename().string();
            std::ifstream in(e.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const Outcome got = t.entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            auto want = kSeeds.find(seed);
            if (want == kSeeds.end()) {
                ADD_FAILURE() << seed << " has no outcome in the table (it is " << name(got) << ")";
                continue;
            }
            EXPECT_EQ(name(got), std::string(name(want->second))) << seed;
            ++seen;
            ++seeds;
        }
        EXPECT_GT(seeds, 0) << "no seeds for " << t.name;
    }
    EXPECT_EQ(seen, kSeeds.size()) << "a seed of the table is missing from the corpus";
}

} // namespace
} // namespace hl::fuzz
