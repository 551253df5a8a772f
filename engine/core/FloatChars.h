#pragma once
// The shortest text that reads back as the same float, as std::to_chars(float) writes it. Older
// libc++ (emscripten's) has no floating-point to_chars: there the digits come from printf at
// the fewest significant digits that survive the trip back.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace hl {

// The printf way, on every platform so that it can be checked against std::to_chars: the fewest
// significant digits that read back, written plain or with an exponent, whichever is shorter
// (plain on a tie), as to_chars chooses.
inline std::to_chars_result floatToCharsByPrintf(char* first, char* last, float value) {
    char sci[32], plain[64];
    int n = 0;
    for (int digits = 1; digits <= 9; ++digits) {
        n = std::snprintf(sci, sizeof sci, "%.*e", digits - 1, double(value));
        if (std::strtof(sci, nullptr) == value || value != value) break;
    }
    if (value != value || value - value != 0) n = std::snprintf(sci, sizeof sci, "%g", double(value)); // nan, inf
    const char* text = sci;
    for (int decimals = 0; decimals <= 50 && value == value && value - value == 0; ++decimals) {
        const int m = std::snprintf(plain, sizeof plain, "%.*f", decimals, double(value));
        if (m > n) break; // longer than the exponent form already
        if (std::strtof(plain, nullptr) == value) {
            text = plain;
            n = m;
            break;
        }
    }
    if (n <= 0 || n > last - first) return {last, std::errc::value_too_large};
    for (int i = 0; i < n; ++i)
        first[i] = text[i];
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
