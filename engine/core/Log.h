#pragma once
#include <cstdarg>
#include <functional>
#include <string>

namespace hl {

enum class LogLevel { Debug, Info, Warning, Error };

// The one log of the game: printf-style, to stderr and to any attached sinks (overlay, tests).
class Log {
public:
    static void debug(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void info(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void warning(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void write(LogLevel level, const char* fmt, va_list args);

    static int errorCount();
    static void setMinimumLevel(LogLevel level);
    static void setEchoToStderr(bool echo);
    // A sink sees every line at or above the minimum level; returns an id for removeSink.
    using Sink = std::function<void(LogLevel, const std::string&)>;
    static int addSink(Sink sink);
    static void removeSink(int id);
    static void resetCounters();
    // The last lines written (at or above the minimum level), oldest first; kept in fixed buffers.
    static constexpr int kRecentLines = 64;
    static int recentCount();
    static const char* recentLine(int index); // 0 is the oldest kept
};

} // namespace hl
