// A seeded mutation loop over the save reader: whatever the bytes, it must answer without a
// crash, and whatever it accepts must be safe to use and save again.
#include "progression/Catalogue.h"
#include "progression/NrbfStream.h"
#include "progression/PlayerDataJson.h"
#include "progression/PlayerDataMerge.h"
#include "progression/SaveFileCodec.h"

#include <gtest/gtest.h>

#include <random>

namespace hl {
namespace {

constexpr int kIterations = 12000;

const char* const kTokens[] = {
    "{",    "}",    "[",        "]",          ",",    ":",    "\"",        "\\",
    "0",    "-1",   "1e400",    "2147483648", "true", "null", "\"Speed\"", "\"Diamonds\"",
    "[[[[", "\xC0", "\xF4\x90", "1.5"};

std::string mutate(std::string s, std::mt19937& rng) {
    int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        size_t at = s.empty() ? 0 : rng() % s.size();
        switch (rng() % 6) {
        case 0:
            if (!s.empty()) s[at] = static_cast<char>(s[at] ^ (1 << (rng() % 8)));
            break;
        case 1:
            if (!s.empty()) s[at] = static_cast<char>(rng());
            break;
        case 2:
            if (!s.empty()) s.erase(at, 1 + rng() % 8);
            break;
        case 3:
            s.insert(at, 1, static_cast<char>(rng()));
            break;
        case 4:
            s.insert(at, kTokens[rng() % std::size(kTokens)]);
            break;
        case 5:
            if (!s.empty()) s.resize(at);
            break;
        }
    }
    return s;
}

void checkAccepted(const PlayerData& d, const Catalogue& catalogue) {
    PlayerData live;
    std::string reason;
    if (mergeLoadedRecord(live, d, reason) == MergeResult::Failed) return;
    repairRecord(live, catalogue.hoverBikeUpgrades);
    for (const BikeList& l : bikeLists())
        ASSERT_GE((live.*(l.list)).size(), 5u) << l.key;
    // What we accepted saves and reads back to the same record.
    PlayerData back;
    ASSERT_TRUE(decodeSaveFile(encodeSaveFile(live), back, reason)) << reason;
    ASSERT_EQ(back, live);
}

TEST(SaveFileFuzz, mutatedFilesAreRejectedOrSafe) {
    Catalogue catalogue;
    std::string error;
    ASSERT_TRUE(loadCatalogue(defaultCatalogueFile(), catalogue, error)) << error;
    PlayerData seedRecord;
    seedRecord.Speed = {1, 2, 3, 4, 0};
    seedRecord.freeUpgradeOfferDecision = "BRAKE";
    const std::string json = playerDataToJsonText(seedRecord);
    const std::string file = encodeSaveFile(seedRecord);

    std::mt19937 rng(20261223);
    int accepted = 0;
    for (int i = 0; i < kIterations; ++i) {
        // Half the cases mutate the stream, half the JSON inside a valid stream.
        std::string bytes = (i % 2) ? mutate(file, rng) : encodeNrbfString(mutate(json, rng));
        PlayerData d;
        d.Diamonds = -7;
        const PlayerData before = d;
        std::string reason;
        if (decodeSaveFile(bytes, d, reason)) {
            ++accepted;
            checkAccepted(d, catalogue);
            if (HasFatalFailure()) return;
        } else {
            ASSERT_FALSE(reason.empty()) << i;
            ASSERT_EQ(d, before) << i;
        }
    }
    EXPECT_GT(accepted, 0); // the loop did reach the record reader
}

} // namespace
} // namespace hl
