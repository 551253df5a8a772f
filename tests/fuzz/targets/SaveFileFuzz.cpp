// The save file as the game reads it: whatever the bytes, an answer without a crash, and what is
// accepted merges, repairs and saves again to the same record.
#include "progression/PlayerDataMerge.h"
#include "progression/SaveFileCodec.h"
#include "tests/fuzz/FuzzTarget.h"

#include <cstdlib>

HL_FUZZ_TARGET(save_file) {
    using namespace hl;
    PlayerData loaded;
    std::string reason;
    if (!decodeSaveFile(fuzz::text(data, size), loaded, reason)) return fuzz::Outcome::Refused;
    PlayerData live;
    if (mergeLoadedRecord(live, loaded, reason) == MergeResult::Failed) return fuzz::Outcome::Refused;
    repairRecord(live, {});
    PlayerData back;
    if (!decodeSaveFile(encodeSaveFile(live), back, reason) || !(back == live)) std::abort();
    return fuzz::Outcome::Accepted;
}
