#pragma once
#include "engine/core/FileRead.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace hl {

// The steps of an atomic replace, in the order they run.
enum class WriteStep { CreateTemp, Write, Flush, Replace, FlushFolder };
const char* writeStepName(WriteStep step);

// Why a write failed: the step, the system's error number, a message naming the file for the log,
// and the short reason a player reads ("disk full", "read-only", "no permission", ...).
struct WriteFailure {
    WriteStep step = WriteStep::CreateTemp;
    int code = 0;
    std::string message;
    std::string reason;
};

struct WriteOptions {
    bool keepBackup = false; // the file replaced stays beside the new one as "<name>.bak"
};

// Writes `data` to `path` so that the file is either the old one or the new one, never a half-written
// mix: temporary file beside it, write, fsync, rename over the old file, fsync of the folder. A
// symlink is written through to its target; a target that is neither absent nor a regular file
// (a folder, a device, a FIFO) is refused. On failure at any step the old file is byte for byte what
// it was (a rename whose folder cannot be flushed is undone), the temporary is removed and the
// reason goes to the log and to `failure`.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view data, const WriteOptions& options,
                     WriteFailure* failure = nullptr);
bool writeFileAtomic(const std::filesystem::path& path, std::string_view data, std::string* error = nullptr);

// Appends `text` to `path` (created when absent, a regular file only) as one piece: a write that
// fails part way is cut back, so the file is what it was. A file that would pass `maxBytes` is
// first moved to "<name>.1" (replacing an older one) and a fresh one begun.
bool appendFileAtomic(const std::filesystem::path& path, std::string_view text, size_t maxBytes,
                      WriteFailure* failure = nullptr);

// Where the last good copy of `path` is kept: "<name>.bak" beside the file a symlink leads to.
std::filesystem::path backupPathOf(const std::filesystem::path& path);

// Test seam: called before each step of every atomic write; a non-zero errno value makes that step
// fail with it. An empty function removes the seam.
using WriteFaultHook = std::function<int(WriteStep step, const std::filesystem::path& target)>;
void setWriteFaultHook(WriteFaultHook hook);

// The short, player-facing reason for a system error number.
std::string shortReason(int code);

// Moves an unreadable file aside as "<name>.bad-<timestamp>[-n]" beside it (never overwriting another)
// and keeps at most `keep` such files for that name, removing the oldest. Returns the new path or
// empty on failure.
std::filesystem::path keepFileAside(const std::filesystem::path& path, int keep = 3);

} // namespace hl
