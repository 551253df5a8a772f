// Reading RIFF/WAVE files into clips: 16-bit PCM, 8-bit G.711 mu-law (the web build's voice clips,
// half the bytes) and 32-bit float, mono or stereo.
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace hl {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatMuLaw = 7;
// With this tag the real format sits in the sub-format field; parseWav swaps it in, so the later
// checks see a plain tag.
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Each byte goes through uint8_t because plain char may be signed, and 0x80 would otherwise smear
// ones over the high bits. The caller makes sure that at + 1 is inside b.
uint16_t read_u16(const std::string& b, size_t at) {
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}
uint32_t read_u32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}

struct WavFormat {
    uint16_t tag = 0, channels = 0, blockAlign = 0, bits = 0;
    uint32_t sampleRate = 0;
};

// Why a file was refused, or nullptr when the format is one we play.
const char* check_format(const WavFormat& f) {
    if (f.channels < 1 || f.channels > 2) return "only mono and stereo are supported";
    if (f.sampleRate < 1 || f.sampleRate > uint32_t(AudioClip::kMaxSampleRate)) return "bad sample rate";
    bool pcm16 = f.tag == kFormatPcm && f.bits == 16;
    bool float32 = f.tag == kFormatFloat && f.bits == 32;
    bool muLaw8 = f.tag == kFormatMuLaw && f.bits == 8;
    if (!pcm16 && !float32 && !muLaw8) return "only 16-bit PCM, 8-bit mu-law and 32-bit float samples are supported";
    // Stereo 16-bit gives 2 * 16 / 8 = 4. Passing this also proves blockAlign is not zero, which
    // the division into frames in parseWav needs, and that a frame holds exactly the bytes the
    // sample loops read.
    if (f.blockAlign != f.channels * f.bits / 8) return "block size does not match the format";
    return nullptr;
}

// G.711: sign, a 3-bit exponent and a 4-bit mantissa, stored inverted.
int mu_law_to_linear(uint8_t code) {
    code = uint8_t(~code);
    // 0x84 is a bias added before the shift and taken off after it. Code 0xFF inverts to 0 and
    // gives 132 - 132 = 0; code 0x00 inverts to 0xFF and gives (120 + 132) << 7 = 32256, then 132
    // - 32256 = -32124.
    int magnitude = (((code & 0x0F) << 3) + 0x84) << ((code & 0x70) >> 4);
    return (code & 0x80) ? 0x84 - magnitude : magnitude - 0x84;
}

// Each refusal is logged and answered with a placeholder clip, so a caller learns of a bad file
// from the log and not from a failure result.
AudioClipPtr refuse(const std::string& name, const char* why) {
    Log::error("Sound file '%s': %s; using a silent placeholder", name.c_str(), why);
    return AudioClip::placeholder(name);
}

} // namespace

AudioClipPtr AudioClip::loadWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return refuse(file.string(), "cannot be opened");
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return refuse(file.string(), "read error");
    return parseWav(bytes, file.string());
}

AudioClipPtr AudioClip::parseWav(const std::string& b, const std::string& name) {
    // 1. The RIFF header.
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        return refuse(name, "not a RIFF/WAVE file");

    // 2. Walk the chunks for "fmt " and "data"; others (LIST, fact, ...) are skipped.
    WavFormat fmt;
    bool haveFormat = false;
    size_t dataAt = 0, dataSize = 0;
    bool haveData = false, truncated = false;
    size_t at = 12;
    // The condition keeps the 8-byte chunk header inside the file, so the reads below and the
    // subtraction for available cannot run past the end. The walk stops at the first data chunk.
    while (at + 8 <= b.size() && !haveData) {
        uint32_t size = read_u32(b, at + 4);
        size_t body = at + 8;
        size_t available = b.size() - body;
        if (b.compare(at, 4, "fmt ") == 0) {
            // Both the declared size and the bytes really there are checked, since a cut-off file
            // may promise more than it holds.
            if (size < 16 || available < 16) return refuse(name, "format chunk is too short");
            fmt.tag = read_u16(b, body);
            fmt.channels = read_u16(b, body + 2);
            fmt.sampleRate = read_u32(b, body + 4);
            fmt.blockAlign = read_u16(b, body + 12);
            fmt.bits = read_u16(b, body + 14);
            if (fmt.tag == kFormatExtensible) {
                if (size < 40 || available < 40) return refuse(name, "extensible format chunk is too short");
                fmt.tag = read_u16(b, body + 24); // first two bytes of the sub-format GUID
            }
            haveFormat = true;
        } else if (b.compare(at, 4, "data") == 0) {
            if (!haveFormat) return refuse(name, "data comes before the format chunk");
            dataAt = body;
            dataSize = size;
            // A data chunk that claims more than the file holds is shortened to what is there, and
            // the clip still plays if at least one whole frame is left.
            if (dataSize > available) {
                dataSize = available;
                truncated = true;
            }
            haveData = true;
        }
        // The next header would lie beyond the end of the file, so there is nothing more to walk.
        if (size > available) break;
        at = body + size + (size & 1); // chunks are padded to even sizes
    }
    if (!haveFormat) return refuse(name, "no format chunk");
    // This must come before the division by blockAlign below.
    if (const char* why = check_format(fmt)) return refuse(name, why);
    if (!haveData) return refuse(name, "no data chunk");

    // 3. The samples, whole frames only.
    size_t frames = dataSize / fmt.blockAlign;
    // Division drops a partial last frame: 10 bytes of stereo 16-bit make 10 / 4 = 2 frames, and 2
    // bytes are ignored.
    if (frames == 0) return refuse(name, truncated ? "data is cut off" : "no samples");
    if (truncated)
        Log::warning("Sound file '%s': data is cut off; playing the %zu frames that are there", name.c_str(),
                     frames);
    size_t count = frames * fmt.channels;
    std::vector<float> samples(count);
    const char* p = b.data() + dataAt;
    if (fmt.tag == kFormatPcm) {
        for (size_t i = 0; i < count; ++i) {
            int16_t v;
            // Copied rather than read through a pointer, because the sample's address need not be
            // aligned for int16_t.
            std::memcpy(&v, p + i * 2, 2); // little-endian host
            // Maps -32768 to -1 exactly and 32767 to just under 1.
            samples[i] = float(v) / 32768.0f;
        }
    } else if (fmt.tag == kFormatMuLaw) {
        for (size_t i = 0; i < count; ++i)
            samples[i] = float(mu_law_to_linear(uint8_t(p[i]))) / 32768.0f;
    } else {
        // Only 32-bit float gets this far, so count * 4 equals frames * blockAlign and stays
        // within the chunk.
        std::memcpy(samples.data(), p, count * 4);
    }
    return fromFloat(name, fmt.channels, int(fmt.sampleRate), std::move(samples));
}

} // namespace hl
