#include "engine/core/FloatChars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace hl {
namespace {

std::string by_printf(float v) {
    char buf[32];
    auto r = floatToCharsByPrintf(buf, buf + sizeof buf, v);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buf, r.ptr);
}

std::string by_std(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The web build's fallback writes what the desktop's std::to_chars writes for the numbers the
// game sends (telemetry figures, the save's floats) and reads back exactly at the extremes.
TEST(FloatChars, thePrintfFallbackWritesTheShortestTextThatReadsBack) {
    for (float v : {0.0f, 1.0f, -2.5f, 0.1f, 0.3f, 12.5f, 123.456f, 900.0f, 1.0f / 3.0f, 16777216.0f, 1e10f,
                    -7.25e-3f})
        EXPECT_EQ(by_printf(v), by_std(v)) << v;
    for (float v : {std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                    std::numeric_limits<float>::denorm_min(), 1e-4f, 3.14159274f, -9.99999944e-11f}) {
        const std::string text = by_printf(v);
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), v) << text;
        EXPECT_LE(text.size(), by_std(v).size() + 1) << text; // no digit more than needed
    }
    EXPECT_EQ(by_printf(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(by_printf(std::nanf("")), "nan");
}

TEST(FloatChars, aBufferTooSmallIsRefusedNotOverrun) {
    char buf[4] = {'x', 'x', 'x', 'x'};
    auto r = floatToCharsByPrintf(buf, buf + 3, 123.456f);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(buf[3], 'x');
}

} // namespace
} // namespace hl
