/*
 * Formats each message once into a shared buffer, then copies it to a ring of recent lines, to
 * stderr if echo is on, and to the attached sinks. The level functions come from one macro and
 * pass their arguments on to write. Settings, counters, sinks and buffers share a single LogState.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace hl {
namespace {
struct LogState {
    LogLevel minimum = LogLevel::Info;
    bool echo = true;
    int errors = 0;
    int nextSink = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
    char buffer[2048];
    char recent[Log::kRecentLines][256] = {};
    // Counts lines ever kept, not lines held; modulo kRecentLines it gives the next slot to
    // overwrite.
    long written = 0;
};
LogState& state() {
    // Built on first use, so static initializers elsewhere can already log.
    static LogState s;
    return s;
}
const char* level_name(LogLevel l) {
    switch (l) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}
} // namespace

void Log::write(LogLevel level, const char* fmt, va_list args) {
    auto& s = state();
    if (level == LogLevel::Error) s.errors++;
    if (level < s.minimum) return;
    vsnprintf(s.buffer, sizeof s.buffer, fmt, args);
    // Long lines are cut in the recent list; the full line still goes to stderr and the sinks.
    char* slot = s.recent[s.written % Log::kRecentLines];
    std::strncpy(slot, s.buffer, sizeof s.recent[0] - 1);
    // strncpy adds no terminator when the line fills the space it is given.
    slot[sizeof s.recent[0] - 1] = '\0';
    s.written++;
    if (s.echo) std::fprintf(stderr, "[%s] %s\n", level_name(level), s.buffer);
    if (!s.sinks.empty()) {
        std::string line(s.buffer);
        // This walks the live list, so a sink must not add or remove sinks while it is being
        // called.
        for (auto& [id, sink] : s.sinks)
            sink(level, line);
    }
}

#define HL_LOG_FN(name, level)                                                                               \
    void Log::name(const char* fmt, ...) {                                                                   \
        va_list a;                                                                                           \
        va_start(a, fmt);                                                                                    \
        write(level, fmt, a);                                                                                \
        va_end(a);                                                                                           \
    }
HL_LOG_FN(debug, LogLevel::Debug)
HL_LOG_FN(info, LogLevel::Info)
HL_LOG_FN(warning, LogLevel::Warning)
HL_LOG_FN(error, LogLevel::Error)
#undef HL_LOG_FN

int Log::errorCount() { return state().errors; }
void Log::setMinimumLevel(LogLevel level) { state().minimum = level; }
void Log::setEchoToStderr(bool echo) { state().echo = echo; }
int Log::addSink(Sink sink) {
    auto& s = state();
    s.sinks.emplace_back(s.nextSink, std::move(sink));
    return s.nextSink++;
}
void Log::removeSink(int id) {
    auto& v = state().sinks;
    // An id that is not in the list removes nothing.
    std::erase_if(v, [id](auto& p) { return p.first == id; });
}
void Log::resetCounters() { state().errors = 0; }

int Log::recentCount() { return int(std::min<long>(state().written, kRecentLines)); }

// After 70 lines the ring holds 64 and first is 6: index 0 reads slot 6, and index 63 reads slot
// 69 % 64 = 5. The pointer leads into the ring, so its text changes once that slot is written
// again.
const char* Log::recentLine(int index) {
    auto& s = state();
    if (index < 0 || index >= recentCount()) return "";
    long first = s.written - recentCount();
    return s.recent[(first + index) % kRecentLines];
}

} // namespace hl
