/*
 * Pulls sound out of the device in step with game time and keeps it as 16-bit stereo until it is
 * written as a WAV file. render() turns seconds into whole frames, mixes them block by block
 * through one reused buffer and appends the result; writeWav() can then save what has gathered so
 * far.
 */
#include "engine/audio/AudioCapture.h"

#include "engine/audio/OpenALBackend.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace hl {

namespace {
constexpr int kMaxBlock = 4096; // frames mixed at a time

// Shifting the bytes out lowest first gives the little-endian order WAV needs, whatever the
// machine's own order.
void put_u32(std::ofstream& f, uint32_t v) {
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    f.write(b, 4);
}
void put_u16(std::ofstream& f, uint16_t v) {
    const char b[2] = {char(v), char(v >> 8)};
    f.write(b, 2);
}
} // namespace

AudioCapture::AudioCapture(OpenALBackend& device) : device_(device) {
    block_.resize(size_t(2 * kMaxBlock));
    samples_.reserve(size_t(2 * kRate * 120));
}

void AudioCapture::render(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return;
    // A call of 0.0167 s owes about 736.47 frames: 736 are mixed now and 0.47 waits for the next
    // call.
    owed_ += double(seconds) * kRate;
    while (owed_ >= 1) {
        const int frames = int(std::min(owed_, double(kMaxBlock)));
        owed_ -= frames;
        device_.renderSamples(block_.data(), frames);
        // Tested after mixing, so the device keeps advancing even when nothing more is stored.
        if (samples_.size() >= size_t(2) * kRate * kMaxSeconds) {
            if (!full_) Log::warning("audio capture: past %d s; the rest is not recorded", kMaxSeconds);
            full_ = true;
            continue;
        }
        // The device's own float mix, rounded to 16 bits the way a sound card would take it.
        for (int i = 0; i < 2 * frames; ++i)
            samples_.push_back(int16_t(std::lround(std::clamp(block_[size_t(i)], -1.0f, 1.0f) * 32767.0f)));
    }
}

bool AudioCapture::writeWav(const std::filesystem::path& file, std::string& error) const {
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    if (!f) {
        error = "cannot be written";
        return false;
    }
    const uint32_t bytes = uint32_t(samples_.size() * 2);
    f.write("RIFF", 4);
    // 36 is what follows this field before the samples: 4 for WAVE, 24 for the format chunk and 8
    // for the data header.
    put_u32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    put_u32(f, 16);
    put_u16(f, 1); // PCM
    put_u16(f, 2);
    put_u32(f, kRate);
    put_u32(f, kRate * 4);
    put_u16(f, 4);
    put_u16(f, 16);
    f.write("data", 4);
    put_u32(f, bytes);
    for (int16_t s : samples_)
        put_u16(f, uint16_t(s));
    if (!f) {
        error = "could not be written completely";
        return false;
    }
    return true;
}

} // namespace hl
