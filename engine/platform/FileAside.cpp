/*
 * Moves a file that could not be read out of the way, into a time-stamped name in the same folder,
 * and thins out older ones. The folder is scanned first, because the names found there decide both
 * the serial of the new file and which files go. The rename comes before the pruning, so a failed
 * move deletes nothing and leaves the original in place.
 */
#include "engine/platform/AtomicFile.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

namespace hl {

namespace fs = std::filesystem;

namespace {

fs::path folderOf(const fs::path& path) {
    fs::path dir = path.parent_path();
    // A bare name such as "prefs.json" has an empty parent, which cannot be listed as a folder, so
    // it becomes ".".
    return dir.empty() ? fs::path(".") : dir;
}

} // namespace

namespace {

struct AsideName {
    fs::path path;
    std::string stamp; // YYYYMMDD-HHMMSS
    long serial = 0;   // the -n of a second file within one second
};

// Parses "<name>.bad-YYYYMMDD-HHMMSS[-n]"; false for anything else.
bool parseAsideName(const fs::path& p, const std::string& prefix, AsideName& out) {
    std::string name = p.filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    std::string rest = name.substr(prefix.size());
    // The stamp takes 15 characters: eight for the date, a hyphen and six for the time.
    if (rest.size() < 15) return false;
    out.path = p;
    out.stamp = rest.substr(0, 15);
    out.serial = 0;
    if (rest.size() > 15) {
        if (rest[15] != '-' || rest.size() == 16) return false;
        char* end = nullptr;
        out.serial = std::strtol(rest.c_str() + 16, &end, 10);
        // The number must run to the end of the name, so a suffix of "-2x" is not taken for serial
        // 2.
        if (*end != '\0') return false;
    }
    return true;
}

} // namespace

fs::path keepFileAside(const fs::path& path, int keep) {
    std::error_code ec;
    const fs::path dir = folderOf(path);
    const std::string prefix = path.filename().string() + ".bad-";

    // The stamp is in UTC, so a daylight-saving change does not upset the order of the names.
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::gmtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);

    // 1. The files already kept; a new one within the same second takes the next serial, so it
    //    always sorts as the newest.
    std::vector<AsideName> kept;
    // Starting at -1 gives the first file of a second serial 0, which is written without a suffix.
    // With the plain name and "-1" present, the highest is 1 and the new file ends in "-2".
    long serial = -1;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        AsideName a;
        if (!parseAsideName(entry.path(), prefix, a)) continue;
        kept.push_back(a);
        if (a.stamp == stamp) serial = std::max(serial, a.serial);
    }

    // 2. A name no other file has.
    AsideName fresh{{}, stamp, serial + 1};
    for (int tries = 0;; ++tries, ++fresh.serial) {
        fresh.path = dir / (prefix + stamp + (fresh.serial ? "-" + std::to_string(fresh.serial) : ""));
        // rename() would silently replace an existing file, so a name is used only once it is
        // known to be free; a failed check counts as taken.
        if (!fs::exists(fresh.path, ec) && !ec) break;
        if (tries > 1000) {
            Log::error("cannot find a free name to keep %s aside", path.string().c_str());
            return {};
        }
    }
    if (::rename(path.c_str(), fresh.path.c_str()) != 0) {
        Log::error("cannot keep %s aside: %s", path.c_str(), std::strerror(errno));
        return {};
    }
    Log::warning("kept unreadable %s aside as %s", path.string().c_str(),
                 fresh.path.filename().string().c_str());

    // 3. Only the newest `keep` of them stay.
    kept.push_back(fresh);
    // Stamps of equal width compare as text in time order. Serials compare as numbers, since as
    // text "-10" would come before "-9".
    std::sort(kept.begin(), kept.end(), [](const AsideName& a, const AsideName& b) {
        return a.stamp != b.stamp ? a.stamp < b.stamp : a.serial < b.serial;
    });
    const size_t limit = static_cast<size_t>(std::max(keep, 1));
    // With four files and a limit of 3, only index 0 satisfies i + 3 < 4 and goes. Adding on the
    // left avoids the unsigned wrap that size minus limit would give for a short list. The file
    // just moved is spared even if the clock was set back and it sorts first.
    for (size_t i = 0; i + limit < kept.size(); ++i)
        if (kept[i].path != fresh.path) fs::remove(kept[i].path, ec);
    return fresh.path;
}

} // namespace hl
