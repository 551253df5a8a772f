/*
 * Keeps one random id in a small file and hands it out for as long as the object lives. The first
 * call of get reads the file and checks its text with wellFormed; if that fails, random_id makes a
 * new id and the file is written again. Later calls answer from memory without touching the disk.
 */
#include "services/AnalyticsUserId.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

#include <random>

namespace hl {

namespace {

std::string random_id() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device source; // the system's random source, never the game's seeded generator
    std::string id;
    id.reserve(AnalyticsUserId::kDigits);
    while (id.size() < AnalyticsUserId::kDigits) {
        unsigned bits = source();
        // Each draw gives eight digits, four bits at a time from the low end, so 32 digits take
        // four draws.
        for (int i = 0; i < 8 && id.size() < AnalyticsUserId::kDigits; ++i, bits >>= 4) id += kHex[bits & 15];
    }
    return id;
}

} // namespace

bool AnalyticsUserId::wellFormed(const std::string& id) {
    if (id.size() != kDigits) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

const std::string& AnalyticsUserId::get(const std::filesystem::path& folder) {
    if (!id_.empty()) return id_;
    const std::filesystem::path path = folder / kFileName;
    std::string text, error;
    const ReadStatus read = readFileLimited(path, 4096, text, error);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // The newline that get itself writes is already cut off here; wellFormed wants exactly 32
    // characters and would refuse it.
    if (read == ReadStatus::Ok && wellFormed(text)) {
        id_ = text;
        return id_;
    }
    if (read == ReadStatus::Failed)
        Log::warning("telemetry: cannot read %s (%s); a new anonymous id is made", path.string().c_str(), error.c_str());
    else if (read == ReadStatus::Ok)
        Log::warning("telemetry: %s holds no anonymous id; a new one is made", path.string().c_str());
    id_ = random_id();
    std::string why;
    if (!writeFileAtomic(path, id_ + "\n", &why))
        Log::warning("telemetry: the anonymous id is not kept (%s); this run uses it all the same", why.c_str());
    return id_;
}

} // namespace hl
