#pragma once
#include "progression/Catalogue.h"
#include "progression/PlayerData.h"

#include <string>
#include <vector>

namespace hl {

enum class MergeResult { Adopted, Merged, Failed };

// How a record read from the save file becomes the live one. A record with at least as many bikes
// as `live` replaces it whole; one with fewer (an older file) has its bikes and progress copied
// onto `live`, the newer bikes keeping their defaults. All or nothing: when a loaded list is
// shorter than its bike count the merge fails, `live` is untouched and `reason` says why.
MergeResult mergeLoadedRecord(PlayerData& live, const PlayerData& loaded, std::string& reason);

// Makes a record safe to index for every bike: per-bike lists shorter than the bike count are
// padded with the default entries, upgrade levels are clamped into [0, max - 1] of the bike's
// stat. Returns one line per change (empty when nothing was wrong). Without a bike catalogue the
// levels are left as they are.
std::vector<std::string> repairRecord(PlayerData& record, const std::vector<HoverBikeUpgrades>& bikes);

// The twelve per-bike lists with their saved names, in record order.
struct BikeList {
    const char* key;
    std::vector<int> PlayerData::*list;
};
const std::vector<BikeList>& bikeLists();

} // namespace hl
