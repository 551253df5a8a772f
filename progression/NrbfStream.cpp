/*
 * Wraps one string in a small binary serialization stream and unwraps it again. The stream is a
 * 17-byte header record, a string record with a variable-length byte count, and a one-byte end
 * record. Encoder and decoder share the same constants, so a change to one of them alters what is
 * written and what is accepted together. The decoder walks the bytes in order, checking that they
 * exist before reading them, and accepts just this one layout. It hands the text over after the
 * last check has passed.
 */
#include "progression/NrbfStream.h"

#include <array>
#include <cstdint>

namespace hl {

namespace {

constexpr uint8_t kSerializationHeader = 0x00;
constexpr uint8_t kBinaryObjectString = 0x06;
constexpr uint8_t kMessageEnd = 0x0B;
constexpr int32_t kRootId = 1;
constexpr int32_t kHeaderId = -1;
constexpr int32_t kMajorVersion = 1;
constexpr int32_t kMinorVersion = 0;
constexpr int32_t kObjectId = 1;
// One type byte plus four 4-byte integers.
constexpr size_t kHeaderSize = 17;
// Five groups of 7 bits hold 35 bits, enough for lengths up to 2^31-1.
constexpr size_t kMaxPrefixBytes = 5;

// Low byte first whatever the host's byte order; going through unsigned keeps the shifts well
// defined for -1, written as four 0xFF bytes.
void putInt32(std::string& out, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

// The caller must have checked that at + 4 bytes exist. Each char becomes uint8_t before widening,
// or a byte of 0x80 and up could sign-extend and spoil the higher bits.
int32_t getInt32(std::string_view b, size_t at) {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
    return static_cast<int32_t>(u);
}

uint8_t byteAt(std::string_view b, size_t at) { return static_cast<uint8_t>(b[at]); }

} // namespace

std::string encodeNrbfString(std::string_view text) {
    std::string out;
    out.reserve(kHeaderSize + 5 + kMaxPrefixBytes + text.size() + 1);
    out.push_back(static_cast<char>(kSerializationHeader));
    putInt32(out, kRootId);
    putInt32(out, kHeaderId);
    putInt32(out, kMajorVersion);
    putInt32(out, kMinorVersion);
    out.push_back(static_cast<char>(kBinaryObjectString));
    putInt32(out, kObjectId);
    // Byte count, 7 bits per byte, low group first, high bit on every byte but the last.
    uint64_t n = text.size();
    // A length of 300 is written as 0xAC 0x02: the low group 44 with the high bit set, then 2. The
    // test comes last so that an empty text still gets its single 0x00 byte.
    do {
        uint8_t group = n & 0x7F;
        n >>= 7;
        out.push_back(static_cast<char>(n ? (group | 0x80) : group));
    } while (n);
    out.append(text);
    out.push_back(static_cast<char>(kMessageEnd));
    return out;
}

// On failure, returns false with reason set and text left as it was; on success reason is not
// touched.
bool decodeNrbfString(std::string_view b, std::string& text, std::string& reason) {
    // Header record: type, root id, header id, version 1.0.
    if (b.size() < kHeaderSize) {
        reason = "stream ends inside the header record";
        return false;
    }
    if (byteAt(b, 0) != kSerializationHeader) {
        reason = "first record is not a serialization header";
        return false;
    }
    if (getInt32(b, 1) != kRootId || getInt32(b, 5) != kHeaderId) {
        reason = "header record has unexpected root or header id";
        return false;
    }
    if (getInt32(b, 9) != kMajorVersion || getInt32(b, 13) != kMinorVersion) {
        reason = "header record has unexpected version";
        return false;
    }

    // String record: type and object id.
    size_t at = kHeaderSize;
    if (b.size() < at + 5) {
        reason = "stream ends inside the string record";
        return false;
    }
    if (byteAt(b, at) != kBinaryObjectString) {
        reason = "second record is not a string record";
        return false;
    }
    if (getInt32(b, at + 1) != kObjectId) {
        reason = "string record has unexpected object id";
        return false;
    }
    at += 5;

    // Length prefix: at most 5 bytes, the fifth at most 0x07, no redundant trailing zero group.
    uint64_t length = 0;
    size_t prefixBytes = 0;
    for (;;) {
        if (at >= b.size()) {
            reason = "stream ends inside the string length";
            return false;
        }
        uint8_t v = byteAt(b, at++);
        // Four groups give 28 bits, so the fifth may add 3 more. The test also refuses a fifth
        // byte with its high bit set, which ends the loop by then at the latest.
        if (prefixBytes == kMaxPrefixBytes - 1 && v > 0x07) {
            reason = "string length prefix is longer than 5 bytes or above 2^31-1";
            return false;
        }
        length |= static_cast<uint64_t>(v & 0x7F) << (7 * prefixBytes);
        ++prefixBytes;
        if (!(v & 0x80)) {
            // 0x85 0x00 would mean 5, which 0x05 already says; a lone 0x00 is the valid empty
            // string.
            if (prefixBytes > 1 && v == 0) {
                reason = "string length prefix is overlong";
                return false;
            }
            break;
        }
    }

    // The text, checked against what is really left before it is touched.
    size_t remaining = b.size() - at;
    // The sum is 64-bit and length is below 2^31, so it cannot wrap. Passing this also guarantees
    // that the end record's byte can be read below.
    if (length + 1 > remaining) { // + 1: the end record
        reason = "string length " + std::to_string(length) + " runs past the end of the stream";
        return false;
    }
    std::string_view body = b.substr(at, static_cast<size_t>(length));
    at += static_cast<size_t>(length);
    if (!isValidUtf8(body)) {
        reason = "string is not valid UTF-8";
        return false;
    }

    // End record, and nothing after it.
    if (byteAt(b, at) != kMessageEnd) {
        reason = "string record is not followed by the end record";
        return false;
    }
    if (at + 1 != b.size()) {
        reason = "bytes follow the end record";
        return false;
    }
    text.assign(body);
    return true;
}

bool isValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        uint8_t c = static_cast<uint8_t>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t extra;
        uint32_t cp;
        // 0xC0 and 0xC1 are left out because they could only encode values under 0x80, which take
        // one byte.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The last continuation byte sits at i + extra, so that index must exist.
        if (i + extra >= s.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            uint8_t cc = static_cast<uint8_t>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr std::array<uint32_t, 4> kMinimum{0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms, values past the Unicode range and surrogates. 0xE2 0x82 0xAC
        // gives 0x20AC and passes; 0xE0 0x80 0x80 gives 0, below the three-byte minimum 0x800.
        if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

} // namespace hl
