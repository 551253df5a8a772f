#include "engine/platform/BackedUpFile.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace hl {

namespace fs = std::filesystem;

namespace {

// Reads and offers one file; Missing only when there is no such file at all.
ReadStatus offer(const fs::path& path, size_t maxBytes, const AcceptBytes& accept, const char* what) {
    std::string bytes, reason;
    ReadStatus read = readFileLimited(path, maxBytes, bytes, reason);
    if (read == ReadStatus::Missing) return read;
    if (read == ReadStatus::Ok && accept(bytes, reason)) return ReadStatus::Ok;
    Log::error("%s: %s is unreadable: %s", what, path.string().c_str(), reason.c_str());
    return ReadStatus::Failed;
}

} // namespace

BackedUpLoadResult loadBackedUpFile(const fs::path& path, size_t maxBytes, const AcceptBytes& accept,
                                    const char* what, int keepAside) {
    BackedUpLoadResult result;

    // The file itself.
    ReadStatus main = offer(path, maxBytes, accept, what);
    if (main == ReadStatus::Ok) {
        result.state = BackedUpLoad::Loaded;
        return result;
    }
    // An unreadable one is kept for support and never written over.
    if (main == ReadStatus::Failed && keepFileAside(path, keepAside).empty()) {
        Log::error("%s: %s could not be moved aside; it will not be overwritten", what, path.string().c_str());
        result.writeBlocked = true;
    }

    // Its last good copy. A missing file with a backup is a recovery not yet saved again.
    const fs::path backup = backupPathOf(path);
    ReadStatus bak = offer(backup, maxBytes, accept, what);
    if (bak == ReadStatus::Ok) {
        Log::warning("%s: recovered from %s", what, backup.string().c_str());
        result.state = BackedUpLoad::Recovered;
    } else if (main == ReadStatus::Failed || bak == ReadStatus::Failed) {
        Log::error("%s: no readable copy left; starting from defaults", what);
        result.state = BackedUpLoad::Reset;
    }
    return result;
}

} // namespace hl
