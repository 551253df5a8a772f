/*
 * Pins down the byte layout that wraps one string for saving: a fixed header, a string record with
 * a length prefix, the UTF-8 text and a single end byte. Expected streams are built by hand from
 * constants and compared with the encoder's output, then damaged in many ways to show that the
 * decoder accepts that one shape only. A refusal has to come with a non-empty reason.
 */
#include "progression/NrbfStream.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// The explicit length is needed because the text contains zero bytes, at which a plain C string
// would end. The 17 bytes are the record type, then four little-endian 32-bit numbers: root id 1,
// header id -1, version 1 and 0.
const std::string kHeader("\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00", 17);
const std::string kStringRecord("\x06\x01\x00\x00\x00", 5);

std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

// A stream with our header and string record, then whatever prefix and tail the case needs.
std::string stream(const std::string& prefix, const std::string& tail) {
    return kHeader + kStringRecord + prefix + tail;
}

TEST(NrbfStream, writesHeaderStringRecordAndEnd) {
    std::string out = encodeNrbfString("{}");
    EXPECT_EQ(out, kHeader + kStringRecord + bytes({2}) + "{}" + bytes({0x0B}));
}

TEST(NrbfStream, lengthPrefixGrowsSevenBitsAtATime) {
    struct Case {
        size_t length;
        std::string prefix;
    };
    // The lowest seven bits go first, and the high bit says that another byte follows. For 300 the
    // low part is 44, stored as 0x2C with 0x80 set, giving 0xAC; the remaining 300 / 128 = 2 ends
    // the prefix.
    for (const Case& c : {Case{0, bytes({0x00})}, Case{127, bytes({0x7F})}, Case{128, bytes({0x80, 0x01})},
                          Case{300, bytes({0xAC, 0x02})}, Case{16383, bytes({0xFF, 0x7F})},
                          Case{16384, bytes({0x80, 0x80, 0x01})}}) {
        std::string text(c.length, 'x');
        std::string out = encodeNrbfString(text);
        // The prefix starts after 17 header bytes and 5 bytes of string record, at offset 22.
        EXPECT_EQ(out.substr(22, c.prefix.size()), c.prefix) << c.length;
        std::string back, reason;
        ASSERT_TRUE(decodeNrbfString(out, back, reason)) << c.length << ": " << reason;
        EXPECT_EQ(back, text);
    }
}

TEST(NrbfStream, everyTruncationIsRejected) {
    // A length of 200 needs a two-byte prefix, so the cuts also fall inside the prefix, besides
    // the header, the text and just before the end byte.
    std::string full = encodeNrbfString(std::string(200, 'a'));
    for (size_t n = 0; n < full.size(); ++n) {
        std::string text, reason;
        EXPECT_FALSE(decodeNrbfString(full.substr(0, n), text, reason)) << n;
        EXPECT_FALSE(reason.empty()) << n;
    }
}

TEST(NrbfStream, rejectsAnyOtherShape) {
    std::string good = encodeNrbfString("ab");
    // Gives a copy of the valid stream with one byte changed, so each such case has a single cause
    // of failure.
    auto with = [&](size_t at, int v) {
        std::string s = good;
        s[at] = static_cast<char>(v);
        return s;
    };
    struct Case {
        const char* what;
        std::string data;
    };
    // The prefix rows need different checks. A length of 3 for "ab" swallows the end byte, so the
    // end must be looked for after the text. The bytes 0x82 0x00 also mean 2, but only the
    // shortest form is accepted. A fifth byte above 7 would push the length past 31 bits.
    const Case cases[] = {
        {"header record type", with(0, 0x01)},
        {"root id", with(1, 2)},
        {"header id", with(5, 0)},
        {"major version", with(9, 2)},
        {"minor version", with(13, 1)},
        {"string record type", with(17, 0x07)},
        {"object id", with(18, 2)},
        {"end record type", with(good.size() - 1, 0x0C)},
        {"bytes after the end", good + bytes({0x0B})},
        {"length past the end", stream(bytes({0x10}), "ab" + bytes({0x0B}))},
        {"length eats the end record", stream(bytes({0x03}), "ab" + bytes({0x0B}))},
        {"huge length, small file", stream(bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07}), "ab" + bytes({0x0B}))},
        {"fifth prefix byte above 7", stream(bytes({0x80, 0x80, 0x80, 0x80, 0x08}), bytes({0x0B}))},
        {"six-byte prefix", stream(bytes({0x82, 0x80, 0x80, 0x80, 0x80, 0x00}), "ab" + bytes({0x0B}))},
        {"non-minimal prefix", stream(bytes({0x82, 0x00}), "ab" + bytes({0x0B}))},
        {"prefix never ends", stream(bytes({0x80, 0x80}), "")},
    };
    for (const Case& c : cases) {
        std::string text, reason;
        EXPECT_FALSE(decodeNrbfString(c.data, text, reason)) << c.what;
        EXPECT_FALSE(reason.empty()) << c.what;
    }
}

TEST(NrbfStream, rejectsInvalidUtf8) {
    struct Case {
        const char* what;
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"ascii", "plain", true},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\x80", true},
        {"lone continuation", "\x80", false},
        {"overlong slash", "\xC0\xAF", false},
        {"overlong three-byte", "\xE0\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"cut short at the end", "ok\xE2\x82", false},
        {"bad continuation", "\xE2\x28\xA1", false},
        {"0xFF", "\xFF", false},
    };
    // The validator alone and a full round trip must agree, so bad bytes given to the encoder
    // never come back as accepted text.
    for (const Case& c : cases) {
        EXPECT_EQ(isValidUtf8(c.text), c.valid) << c.what;
        std::string text, reason;
        EXPECT_EQ(decodeNrbfString(encodeNrbfString(c.text), text, reason), c.valid) << c.what;
    }
}

} // namespace
} // namespace hl
