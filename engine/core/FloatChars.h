#pragma once
// The shortest text that reads back as the same float, as std::to_chars(float) writes it. Older
// libc++ (emscripten's) has no floating-point to_chars: there the digits come from printf at
// the fewest significant digits that survive the trip back.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace hl {

// The printf way, on every platform so that it can be checked against std::to_chars.
inline std::to_chars_result floatToCharsByPrintf(char* first, char* last, float value) {
    char buf[32];
    int n = 0;
    for (int digits = 1; digits <= 9; ++digits) {
        n = std::snprintf(buf, sizeof buf, "%.*g", digits, double(value));
        if (std::strtof(buf, nullptr) == value || value != value) break;
    }
    if (n <= 0 || n > last - first) return {last, std::errc::value_too_large};
    for (int i = 0; i < n; ++i)
        first[i] = buf[i];
    return {first + n, std::errc()};
}

inline std::to_chars_result floatToChars(char* first, char* last, float value) {
#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)
    return std::to_chars(first, last, value);
#else
    return floatToCharsByPrintf(first, last, value);
#endif
}

} // namespace hl
