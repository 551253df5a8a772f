/*
 * Holds the one condition that decides when a missing global instance counts as an error, and logs
 * such a miss.
 */
#include "engine/core/GlobalInstance.h"

#include "engine/core/Log.h"

namespace hl {

namespace {
GlobalInstances::Condition g_required;
}

void GlobalInstances::requireWhile(Condition condition) { g_required = std::move(condition); }

// Calling an empty std::function throws, hence the first test.
bool GlobalInstances::required() { return g_required && g_required(); }

void GlobalInstances::reportMissing(const char* name, bool& reported) {
    if (reported) return;
    reported = true;
    Log::error("%s is missing during a run: whatever asked for it is skipped", name);
}

} // namespace hl
