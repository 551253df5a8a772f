/*
 * Keeps named payloads as files in one folder, each behind a header that lets a later load prove
 * the file is whole and made under the same key. load() returns false whenever it cannot vouch for
 * an entry, and the caller then makes the data again and passes it to store(). Both use the folder
 * given to setFolder(), and while that is empty they do nothing and return false.
 */
#include "engine/core/BakeCache.h"

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"

#include <fstream>
#include <unistd.h>

namespace hl {

namespace fs = std::filesystem;

namespace {

fs::path gFolder;
constexpr char kMagic[8] = {'H', 'L', 'B', 'A', 'K', 'E', '0', '1'};
// 8 + 3 * 8 = 32 bytes. The offsets 8, 16 and 24 in load() must match the order of the header
// array in store().
constexpr size_t kHeader = sizeof kMagic + 3 * sizeof(uint64_t); // magic, key, size, checksum
constexpr size_t kMaxEntryBytes = 64u << 20;

fs::path entryPath(std::string_view name) { return gFolder / (std::string(name) + ".bake"); }

// Eight bytes a step: entries are megabytes and read at every start.
uint64_t checksum(std::string_view bytes) {
    uint64_t h = 0x9E3779B97F4A7C15ull ^ bytes.size();
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, bytes.data() + i, 8);
        // Multiplying carries changes only towards the high bits; the shift below brings them back
        // down.
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
    }
    // The last 0 to 7 bytes go one at a time, seeded with the hash so far: 20 bytes make two steps
    // of 8 and a tail of 4.
    return fnv1a64(bytes.substr(i), h);
}

} // namespace

uint64_t fnv1a64(std::string_view bytes, uint64_t seed) {
    uint64_t h = seed;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

void BakeCache::setFolder(const fs::path& folder) { gFolder = folder; }
const fs::path& BakeCache::folder() { return gFolder; }

bool BakeCache::load(std::string_view name, uint64_t key, std::string& payload) {
    if (gFolder.empty()) return false;
    const fs::path path = entryPath(name);
    std::string bytes, error;
    ReadStatus status = readFileLimited(path, kMaxEntryBytes, bytes, error);
    // No entry yet is normal, so it is not logged.
    if (status == ReadStatus::Missing) return false;
    if (status != ReadStatus::Ok) {
        Log::warning("cache: %s; making it again", error.c_str());
        return false;
    }
    uint64_t storedKey = 0, size = 0, sum = 0;
    // The length is tested first, so the comparison and the copies below stay inside the bytes
    // read.
    bool whole = bytes.size() >= kHeader && std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0;
    if (whole) {
        std::memcpy(&storedKey, bytes.data() + 8, 8);
        std::memcpy(&size, bytes.data() + 16, 8);
        std::memcpy(&sum, bytes.data() + 24, 8);
        whole = size == bytes.size() - kHeader;
    }
    std::string_view body = whole ? std::string_view(bytes).substr(kHeader) : std::string_view();
    if (!whole || checksum(body) != sum) {
        Log::warning("cache: %s is damaged; making it again", path.c_str());
        return false;
    }
    // The checksum covers the payload only, not the key. An intact entry with another key is
    // merely out of date, hence info and not a warning.
    if (storedKey != key) {
        Log::info("cache: %s was made by another recipe; making it again", path.c_str());
        return false;
    }
    // The caller's string is changed only on success.
    payload.assign(body);
    return true;
}

bool BakeCache::store(std::string_view name, uint64_t key, std::string_view payload) {
    if (gFolder.empty()) return false;
    std::error_code ec;
    fs::create_directories(gFolder, ec);
    const fs::path path = entryPath(name);
    fs::path temp = path;
    // The process id keeps two running copies from writing the same temporary file.
    temp += ".tmp-" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        const uint64_t header[3] = {key, uint64_t(payload.size()), checksum(payload)};
        out.write(kMagic, sizeof kMagic);
        out.write(reinterpret_cast<const char*>(header), sizeof header);
        out.write(payload.data(), std::streamsize(payload.size()));
        // Closing flushes the buffer, so a late write error shows in the test below.
        out.close();
        if (!out) {
            fs::remove(temp, ec);
            Log::warning("cache: cannot write %s; it is made again next time", temp.c_str());
            return false;
        }
    }
    // Renaming within one folder swaps the finished file in at once, so a reader never meets a
    // half-written entry under the final name.
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        Log::warning("cache: cannot replace %s; it is made again next time", path.c_str());
        return false;
    }
    return true;
}

} // namespace hl
