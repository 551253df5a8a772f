#include "engine/platform/DumpFile.h"

#include "engine/core/Dump.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace hl {

bool writeDumpFile(const std::string& path) {
    // Text from outside (a script's words, a file's name) may not be UTF-8: replaced, never thrown.
    const std::string text =
        DumpRegistry::collect().dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    if (writeFileAtomic(path, text)) return true;
    // The writer has logged why.
    Log::warning("dump: %s was not written", path.c_str());
    return false;
}

} // namespace hl
