/*
 * Moves the store's live record to the save file and back. SaveData encodes the record and writes
 * it atomically with a backup; LoadGame decodes the file, hands the record to the store, and
 * translates the outcome into the store's file state and an on-screen notice. The two share
 * saveBlocked: a load that could not move an unreadable file aside sets it, and saves then fail
 * until another load clears it. Both need an InGameData instance to exist first.
 */
#include "progression/SaveSerial.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/BackedUpFile.h"
#include "engine/platform/StorageNotices.h"
#include "progression/InGameData.h"
#include "progression/SaveFileCodec.h"

#include <system_error>

namespace hl {

namespace fs = std::filesystem;

namespace {
}

fs::path SaveSerial::savePath() { return Application::persistentDataPath() / kFileName; }

void SaveSerial::awake() {
    registerInstance(this);
    // A development switch: honoured in the editor only, never on a player's device.
    if (resetData && Application::isEditor()) ResetData();
}

void SaveSerial::onDestroy() {
    unregisterInstance(this);
}

bool SaveSerial::SaveData() {
    InGameData* store = InGameData::Instance();
    if (!store) {
        Log::error("SaveSerial: no InGameData; nothing saved");
        return false;
    }
    // Gives each failure below the same ending: the reason kept in the store, a notice posted, and
    // false to return.
    auto failed = [&](const std::string& reason) {
        store->saveFailure = reason;
        StorageNotices::post(std::string(kSaveFailedNotice) + ": " + reason);
        return false;
    };
    // Comes before the failure checks, so a held save answers true without a notice even when
    // saving is blocked.
    if (writesHeld_) return true;
    if (saveBlocked) {
        Log::error("SaveSerial: an unreadable save could not be kept aside; not overwriting it");
        return failed("the old file is in the way");
    }
    // Never write what the next start would refuse to read.
    const std::string bytes = encodeSaveFile(store->playerData);
    // The same limit LoadGame passes on reading, 1 << 20 = 1048576 bytes; a record of exactly that
    // size is still written.
    if (bytes.size() > kMaxSaveFileBytes) {
        Log::error("SaveSerial: the record takes %zu bytes, over the limit of %zu; the previous file stays",
                   bytes.size(), kMaxSaveFileBytes);
        return failed("too large");
    }
    WriteFailure failure;
    if (!writeFileAtomic(savePath(), bytes, WriteOptions{.keepBackup = true}, &failure)) {
        Log::error("SaveSerial: save failed at %s, the previous file stays: %s", writeStepName(failure.step),
                   failure.message.c_str());
        return failed(failure.reason);
    }
    // Reached only after a successful write, so an earlier failure stays visible until a save
    // works.
    store->saveFailure.clear();
    return true;
}

void SaveSerial::LoadGame() {
    InGameData* store = InGameData::Instance();
    if (!store) {
        Log::error("SaveSerial: no InGameData to load into");
        return;
    }
    // Decoded, then adopted or merged by the store; a file it cannot take is unreadable too.
    auto accept = [store](const std::string& bytes, std::string& reason) {
        // A new record for each call, so values from a refused file cannot leak into another
        // attempt.
        PlayerData loaded;
        if (!decodeSaveFile(bytes, loaded, reason)) return false;
        if (store->readData(std::move(loaded))) return true;
        reason = "the store could not take its record";
        return false;
    };
    BackedUpLoadResult r = loadBackedUpFile(savePath(), kMaxSaveFileBytes, accept, "SaveSerial", kKeepUnreadable);
    saveBlocked = r.writeBlocked;
    switch (r.state) {
    case BackedUpLoad::Missing:
        store->saveFile = SaveFileState::Missing;
        break;
    case BackedUpLoad::Loaded:
        break; // the store said whether it adopted or merged
    case BackedUpLoad::Recovered:
        // Set after the load returns, replacing whatever state the store took on while accepting
        // the record.
        store->saveFile = SaveFileState::Recovered;
        StorageNotices::post(kRecoveredNotice);
        break;
    case BackedUpLoad::Reset:
        store->saveFile = SaveFileState::Unreadable;
        StorageNotices::post(kResetNotice);
        break;
    }
}

void SaveSerial::ResetData() {
    // The backup goes too, or the next start would bring the progress back.
    for (const fs::path& p : {backupPathOf(savePath()), savePath()}) {
        std::error_code ec;
        // remove() returns false with no error when the file does not exist, so a missing file
        // passes silently. A failure on one file does not keep the other from being deleted.
        if (fs::remove(p, ec))
            Log::info("SaveSerial: %s deleted", p.filename().c_str());
        else if (ec)
            Log::error("SaveSerial: cannot delete %s: %s", p.string().c_str(), ec.message().c_str());
    }
}

} // namespace hl
