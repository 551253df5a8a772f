// The save record's JSON (the inside of the save file, and what `save encode` reads).
#include "progression/PlayerDataJson.h"
#include "tests/fuzz/FuzzTarget.h"

#include <cstdlib>

HL_FUZZ_TARGET(save_json) {
    using namespace hl;
    PlayerData record;
    std::string reason;
    if (!playerDataFromJsonText(fuzz::text(data, size), record, reason)) return fuzz::Outcome::Refused;
    PlayerData back;
    if (!playerDataFromJsonText(playerDataToJsonText(record), back, reason) || !(back == record)) std::abort();
    return fuzz::Outcome::Accepted;
}
