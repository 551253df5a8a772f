/*
 * Builds WAV files byte by byte in memory and checks what AudioClip makes of them: samples,
 * format, placeholder state and log lines. A payload from pcm16 or float32, or a raw string, goes
 * through wav, which wraps it in headers, and the result goes to parseWav, or through a temporary
 * file to loadWav. Tests that check the log create a LogCapture before parsing, since it hears
 * only what is logged during its lifetime.
 */
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "tests/support/TestSupport.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

using namespace hl;

namespace {

// Low byte first, as RIFF stores numbers: 22050 is 0x5622 and goes out as 0x22, 0x56.
void put16(std::string& b, uint16_t v) {
    b += char(v & 0xFF);
    b += char(v >> 8);
}
void put32(std::string& b, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b += char((v >> (8 * i)) & 0xFF);
}

// The tests fill this by position, so the order is tag, channels, bits, rate, although the file
// itself stores rate before bits. Tag 1 is PCM, 3 is float and 7 is mu-law; {} gives mono 16-bit
// PCM.
struct Format {
    uint16_t tag = 1, channels = 1, bits = 16;
    uint32_t rate = 22050;
};

// A WAV file as a writer other than ours would lay it out: RIFF header, an optional extra chunk,
// "fmt ", "data" with `payload`.
std::string wav(const Format& f, const std::string& payload, bool extraChunk = false) {
    std::string b = "RIFF";
    put32(b, 0); // size patched below
    b += "WAVE";
    if (extraChunk) { // odd-sized, so the pad byte must be skipped
        b += "LIST";
        put32(b, 3);
        b += "abc";
        // Added as a char, because the literal "\0" would append nothing.
        b += '\0';
    }
    b += "fmt ";
    put32(b, 16);
    put16(b, f.tag);
    put16(b, f.channels);
    put32(b, f.rate);
    // Bytes per frame: stereo 32-bit float gives 2 * 32 / 8 = 8, so at 48000 Hz the byte rate is
    // 384000.
    uint16_t block = uint16_t(f.channels * f.bits / 8);
    put32(b, f.rate * block);
    put16(b, block);
    put16(b, f.bits);
    b += "data";
    put32(b, uint32_t(payload.size()));
    b += payload;
    // The RIFF size leaves out its own tag and size field, so it can be filled in only once
    // everything is appended: four mono 16-bit samples make 52 bytes and a size of 44.
    uint32_t riff = uint32_t(b.size() - 8);
    std::memcpy(&b[4], &riff, 4);
    return b;
}

std::string pcm16(std::initializer_list<int16_t> v) {
    std::string s;
    for (int16_t x : v)
        put16(s, uint16_t(x));
    return s;
}
std::string float32(std::initializer_list<float> v) {
    // Sized before the copy so memcpy has room; the raw bits pass unchanged, NaN and infinity
    // included.
    std::string s(v.size() * 4, '\0');
    std::memcpy(s.data(), std::data(v), s.size());
    return s;
}

// Collects what the log says while a test runs.
class LogCapture {
public:
    // The sink holds this object's address, so the destructor must remove it or later log lines
    // would reach a dead object.
    LogCapture() {
        id_ = Log::addSink([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Error) errors += line + "\n";
            if (level == LogLevel::Warning) warnings += line + "\n";
        });
    }
    ~LogCapture() { Log::removeSink(id_); }
    std::string errors, warnings;

private:
    int id_;
};

} // namespace

TEST(WavLoader, readsPcm16AndFloatInMonoAndStereo) {
    LogCapture log;
    auto mono = AudioClip::parseWav(wav({}, pcm16({0, 16384, -32768, 32767})), "mono.wav");
    EXPECT_EQ(mono->channels(), 1);
    EXPECT_EQ(mono->sampleRate(), 22050);
    EXPECT_EQ(mono->frames(), 4);
    EXPECT_FLOAT_EQ(mono->length(), 4.0f / 22050);
    EXPECT_FLOAT_EQ(mono->samples()[1], 0.5f);
    EXPECT_FLOAT_EQ(mono->samples()[2], -1.0f);
    // 32767 / 32768 is just short of 1, hence the tolerance.
    EXPECT_NEAR(mono->samples()[3], 1.0f, 1e-4);

    auto stereo =
        AudioClip::parseWav(wav({3, 2, 32, 48000}, float32({0.25f, -0.5f, 0.75f, 1.0f}), true), "stereo.wav");
    EXPECT_EQ(stereo->channels(), 2);
    EXPECT_EQ(stereo->sampleRate(), 48000);
    EXPECT_EQ(stereo->frames(), 2);
    EXPECT_EQ(stereo->samples(), (std::vector<float>{0.25f, -0.5f, 0.75f, 1.0f}));
    EXPECT_FALSE(stereo->isPlaceholder());
    EXPECT_EQ(log.errors, "");
}

// G.711 mu-law as sox writes it (`-e u-law`): 0xFF and 0x7F are silence, 0x80 and 0x00 the loudest,
// and the steps grow with the level.
TEST(WavLoader, readsMuLawAsLinearSamples) {
    LogCapture log;
    // The braces build the string from separate chars, so the 0x00 code stays a byte of data
    // instead of ending the text.
    const std::string codes = {char(0xFF), char(0x7F), char(0x80), char(0x00), char(0xFE), char(0x7E), char(0xEF)};
    auto clip = AudioClip::parseWav(wav({7, 1, 8, 11025}, codes), "voice.wav");
    ASSERT_FALSE(clip->isPlaceholder());
    EXPECT_EQ(clip->frames(), 7);
    EXPECT_EQ(clip->sampleRate(), 11025);
    const std::vector<float>& s = clip->samples();
    EXPECT_FLOAT_EQ(s[0], 0.0f);
    EXPECT_FLOAT_EQ(s[1], 0.0f);
    EXPECT_FLOAT_EQ(s[2], 32124.0f / 32768);
    EXPECT_FLOAT_EQ(s[3], -32124.0f / 32768);
    // What sox decodes these codes to: the first step either side of silence, then the next segment.
    EXPECT_FLOAT_EQ(s[4], 8.0f / 32768);
    EXPECT_FLOAT_EQ(s[5], -8.0f / 32768);
    EXPECT_FLOAT_EQ(s[6], 132.0f / 32768);
    EXPECT_EQ(log.errors, "");
}

TEST(WavLoader, loadsAFileFromDisk) {
    test::TempDir dir;
    test::writeFile(dir / "beep.wav", wav({}, pcm16({100, -100, 200})));
    auto clip = AudioClip::loadWav(dir / "beep.wav");
    EXPECT_FALSE(clip->isPlaceholder());
    EXPECT_EQ(clip->frames(), 3);
}

TEST(WavLoader, badFilesGiveASilentPlaceholderAndNameTheFile) {
    const std::string good = wav({}, pcm16({1, 2, 3, 4}));
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The cuts of the good file follow its layout: 12 bytes of RIFF header, 8 of chunk header, 16
    // of format. "half a frame" has 2 bytes where a stereo frame needs 4.
    const Case cases[] = {
        {"empty", ""},
        {"not riff", "RIFX" + good.substr(4)},
        {"not wave", good.substr(0, 8) + "AVI " + good.substr(12)},
        {"header only", good.substr(0, 12)},
        {"format cut short", good.substr(0, 12 + 8 + 10)},
        {"no data chunk", good.substr(0, 12 + 8 + 16)},
        {"8-bit", wav({1, 1, 8, 22050}, "abcd")},
        {"24-bit", wav({1, 1, 24, 22050}, "abcdef")},
        {"6 channels", wav({1, 6, 16, 22050}, pcm16({1, 2, 3, 4, 5, 6}))},
        {"zero rate", wav({1, 1, 16, 0}, pcm16({1}))},
        {"mu-law", wav({7, 1, 16, 22050}, pcm16({1}))},
        {"no samples", wav({}, "")},
        {"half a frame", wav({1, 2, 16, 22050}, pcm16({1}))},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so an earlier case's error cannot satisfy this one.
        LogCapture log;
        std::string name = std::string(c.what) + ".wav";
        auto clip = AudioClip::parseWav(c.bytes, name);
        ASSERT_TRUE(clip) << c.what;
        EXPECT_TRUE(clip->isPlaceholder()) << c.what;
        EXPECT_GT(clip->length(), 0.0f) << c.what;
        EXPECT_EQ(clip->peak(), 0.0f) << c.what;
        EXPECT_NE(log.errors.find(name), std::string::npos) << c.what << ": " << log.errors;
    }
}

TEST(WavLoader, missingFileIsAnErrorNamingThePath) {
    LogCapture log;
    auto clip = AudioClip::loadWav("/nonexistent/dir/engine.wav");
    EXPECT_TRUE(clip->isPlaceholder());
    EXPECT_NE(log.errors.find("/nonexistent/dir/engine.wav"), std::string::npos) << log.errors;
}

TEST(WavLoader, truncatedDataKeepsTheWholeFramesThatArrived) {
    LogCapture log;
    // Stereo 16-bit: 3 full frames written, the file stops 2 bytes into the fourth.
    std::string full = wav({1, 2, 16, 22050}, pcm16({1, 2, 3, 4, 5, 6, 7, 8}));
    auto clip = AudioClip::parseWav(full.substr(0, full.size() - 2), "cut.wav");
    EXPECT_FALSE(clip->isPlaceholder());
    ASSERT_EQ(clip->frames(), 3);
    // The last sample kept: the header still promises 16 bytes, 14 arrived, and 14 / 4 leaves
    // three whole frames, or six samples.
    EXPECT_FLOAT_EQ(clip->samples()[5], 6.0f / 32768);
    EXPECT_NE(log.warnings.find("cut.wav"), std::string::npos);
    EXPECT_EQ(log.errors, "");
}

TEST(WavLoader, floatSamplesOutOfRangeAreMadeSafe) {
    auto clip = AudioClip::parseWav(wav({3, 1, 32, 8000}, float32({2.0f, -3.0f, NAN, INFINITY})), "hot.wav");
    // Finite values clamp to the range, while infinity becomes 0, not 1. A surviving NaN would
    // fail the comparison, as it equals nothing.
    EXPECT_EQ(clip->samples(), (std::vector<float>{1.0f, -1.0f, 0.0f, 0.0f}));
}
