/*
 * Logs each posted text and keeps only the newest, with a count of posts, in one process-wide
 * record.
 */
#include "engine/platform/StorageNotices.h"

#include "engine/core/Log.h"

namespace hl {
namespace {
struct Notices {
    unsigned serial = 0;
    std::string latest;
};
// Built on first use, whatever the order of static initialisation.
Notices& notices() {
    static Notices n;
    return n;
}
} // namespace

void StorageNotices::post(const std::string& text) {
    Log::warning("notice: %s", text.c_str());
    notices().latest = text;
    ++notices().serial;
}

unsigned StorageNotices::serial() { return notices().serial; }
const std::string& StorageNotices::latest() { return notices().latest; }

} // namespace hl
