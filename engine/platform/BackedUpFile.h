#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace hl {

// What start-up made of a file that is written with a last good copy ("<name>.bak").
enum class BackedUpLoad {
    Missing,   // neither the file nor a backup: a fresh start
    Loaded,    // the file itself
    Recovered, // the file was unreadable (kept aside) or gone; its backup was loaded
    Reset,     // the file and its backup were both unreadable: defaults
};

struct BackedUpLoadResult {
    BackedUpLoad state = BackedUpLoad::Missing;
    // An unreadable file could not be moved aside: writing over it would destroy it.
    bool writeBlocked = false;
};

// Hands the bytes of `path` to `accept` (which adopts them and says whether it could). A file that
// cannot be read or is not accepted is logged and kept aside; then the backup gets its turn.
// `what` names the file in the log ("save", "prefs").
using AcceptBytes = std::function<bool(const std::string& bytes, std::string& reason)>;
BackedUpLoadResult loadBackedUpFile(const std::filesystem::path& path, size_t maxBytes, const AcceptBytes& accept,
                                    const char* what, int keepAside = 3);

} // namespace hl
