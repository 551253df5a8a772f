/*
 * A command-line tool that unpacks, packs and checks save files without starting the game.
 * Decoding and checking share loadAsGame, which reads, merges and repairs a record, and differ in
 * what they print. Encoding takes JSON straight to save bytes, with no merge or repair on the way.
 * Each command returns its exit status through runSaveTool.
 */
#include "progression/SaveTool.h"

#include "engine/platform/AtomicFile.h"
#include "progression/Catalogue.h"
#include "progression/PlayerDataJson.h"
#include "progression/PlayerDataMerge.h"
#include "progression/SaveFileCodec.h"

#include <cstdio>
#include <string>

namespace hl {

namespace {

constexpr const char* kUsage = "usage: hoverlane save decode FILE | encode JSON_FILE OUT | check FILE\n";

bool readInput(const char* path, std::string& bytes, std::string& reason, size_t limit = kMaxSaveFileBytes) {
    return readWholeFile(path, bytes, &reason, limit);
}

// The record as the game would adopt it: decoded, merged onto the defaults, repaired. `notes`
// receives what the load changed.
bool loadAsGame(const char* path, PlayerData& record, std::string& how, std::vector<std::string>& notes,
                std::string& reason) {
    std::string bytes;
    PlayerData loaded;
    // The read and the decode run in order and the second is skipped if the first fails, so reason
    // describes the step that stopped.
    if (!readInput(path, bytes, reason) || !decodeSaveFile(bytes, loaded, reason)) return false;
    // Merging needs a record of defaults as its base, whatever the caller passed in.
    record = PlayerData();
    MergeResult r = mergeLoadedRecord(record, loaded, reason);
    if (r == MergeResult::Failed) return false;
    how = r == MergeResult::Merged ? "merged" : "loaded";

    Catalogue catalogue;
    std::string catalogueError;
    // A missing catalogue is not fatal: the record is still repaired, using the upgrades of the
    // catalogue as it stands after the failed load, and a note says so.
    if (!loadCatalogue(defaultCatalogueFile(), catalogue, catalogueError))
        notes.push_back("levels not checked: " + catalogueError);
    for (auto& change : repairRecord(record, catalogue.hoverBikeUpgrades))
        notes.push_back(change);
    return true;
}

int decode(const char* path) {
    PlayerData record;
    std::string how, reason;
    std::vector<std::string> notes;
    if (!loadAsGame(path, record, how, notes, reason)) {
        std::fprintf(stderr, "%s: unreadable: %s\n", path, reason.c_str());
        return 1;
    }
    // Notes go to stderr so that stdout carries only the JSON and can be redirected to a file for
    // encode.
    for (auto& n : notes)
        std::fprintf(stderr, "%s: %s\n", path, n.c_str());
    std::printf("%s\n", playerDataToJson(record).dump(2).c_str());
    return 0;
}

int check(const char* path) {
    PlayerData record;
    std::string how, reason;
    std::vector<std::string> notes;
    if (!loadAsGame(path, record, how, notes, reason)) {
        std::printf("%s: unreadable: %s\n", path, reason.c_str());
        return 1;
    }
    // The report is the result here, so it all goes to stdout. Repairs are listed but do not
    // change the exit status: a save that needed some still returns 0.
    std::printf("%s: %s\n", path, how.c_str());
    for (auto& n : notes)
        std::printf("%s: %s\n", path, n.c_str());
    return 0;
}

int encode(const char* jsonPath, const char* outPath) {
    std::string text, reason;
    // Indented JSON is bulkier than the save made from it, so up to 4 MiB is accepted here instead
    // of the default 1 MiB.
    if (!readInput(jsonPath, text, reason, kMaxRecordJsonBytes)) {
        std::fprintf(stderr, "%s: %s\n", jsonPath, reason.c_str());
        return 1;
    }
    PlayerData record;
    if (!playerDataFromJsonText(text, record, reason)) {
        std::fprintf(stderr, "%s: %s\n", jsonPath, reason.c_str());
        return 1;
    }
    // What `check` and the game would refuse is never written.
    const std::string bytes = encodeSaveFile(record);
    // The input limit does not bound the output: a 3 MiB indented file may pack to under 1 MiB or
    // may not, so the encoded size is checked on its own.
    if (bytes.size() > kMaxSaveFileBytes) {
        std::fprintf(stderr, "%s: the save would take %zu bytes, over the limit of %zu bytes\n", outPath,
                     bytes.size(), kMaxSaveFileBytes);
        return 1;
    }
    if (!writeFileAtomic(outPath, bytes, &reason)) {
        std::fprintf(stderr, "%s: %s\n", outPath, reason.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int runSaveTool(int argc, char** argv) {
    // argv[0] is already "save", so the verb is argv[1] and a command with one file has an argc of
    // 3. A wrong number of arguments falls through to the usage text.
    std::string verb = argc > 1 ? argv[1] : "";
    if (verb == "decode" && argc == 3) return decode(argv[2]);
    if (verb == "check" && argc == 3) return check(argv[2]);
    if (verb == "encode" && argc == 4) return encode(argv[2], argv[3]);
    std::fputs(kUsage, stderr);
    return 2;
}

} // namespace hl
