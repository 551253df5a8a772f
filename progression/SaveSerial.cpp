#include "progression/SaveSerial.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "progression/InGameData.h"
#include "progression/SaveFileCodec.h"

#include <system_error>

namespace hl {

namespace fs = std::filesystem;

namespace {
SaveSerial* instance = nullptr;
}

SaveSerial* SaveSerial::Instance() { return instance; }

fs::path SaveSerial::savePath() { return Application::persistentDataPath() / kFileName; }

void SaveSerial::awake() {
    instance = this;
    // A development switch: honoured in the editor only, never on a player's device.
    if (resetData && Application::isEditor()) ResetData();
}

void SaveSerial::onDestroy() {
    if (instance == this) instance = nullptr;
}

bool SaveSerial::SaveData() {
    InGameData* store = InGameData::Instance();
    if (!store) {
        Log::error("SaveSerial: no InGameData; nothing saved");
        return false;
    }
    if (saveBlocked) {
        Log::error("SaveSerial: an unreadable save could not be kept aside; not overwriting it");
        return false;
    }
    std::string error;
    if (!writeFileAtomic(savePath(), encodeSaveFile(store->playerData), &error)) {
        Log::error("SaveSerial: save failed, the previous file stays: %s", error.c_str());
        return false;
    }
    return true;
}

void SaveSerial::LoadGame() {
    InGameData* store = InGameData::Instance();
    if (!store) {
        Log::error("SaveSerial: no InGameData to load into");
        return;
    }
    const fs::path path = savePath();
    std::error_code ec;

    // 1. No file: the store keeps its defaults until the first save.
    if (!fs::exists(path, ec)) {
        store->saveFile = SaveFileState::Missing;
        return;
    }

    // 2. Read and decode; a file too big to be ours is refused before reading it.
    std::string bytes, reason;
    PlayerData loaded;
    auto size = fs::file_size(path, ec);
    bool ok = false;
    if (ec)
        reason = "cannot read its size: " + ec.message();
    else if (size > kMaxSaveFileBytes)
        reason = "file is " + std::to_string(size) + " bytes, larger than any save";
    else if (readWholeFile(path, bytes, &reason))
        ok = decodeSaveFile(bytes, loaded, reason);

    // 3. Adopt or merge.
    if (ok && store->readData(std::move(loaded))) return;

    // 4. Unreadable: keep it for support, run on defaults, and let the next save start afresh.
    if (!ok) Log::error("SaveSerial: %s is unreadable: %s", path.string().c_str(), reason.c_str());
    store->saveFile = SaveFileState::Unreadable;
    if (keepFileAside(path, kKeepUnreadable).empty()) saveBlocked = true;
}

void SaveSerial::ResetData() {
    std::error_code ec;
    if (fs::remove(savePath(), ec))
        Log::info("SaveSerial: save file deleted");
    else if (ec)
        Log::error("SaveSerial: cannot delete %s: %s", savePath().string().c_str(), ec.message().c_str());
}

} // namespace hl
