#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace hl {

class OpenALBackend;

// Records what a loopback device mixes, frame by frame of the game, and writes it out as a 16-bit
// stereo WAV file: the game's sound as a player would hear it, without a sound card.
class AudioCapture {
public:
    static constexpr int kRate = 44100;
    static constexpr int kMaxSeconds = 600; // longer captures keep their first ten minutes

    explicit AudioCapture(OpenALBackend& device);

    // Mixes `seconds` more of the output (fractions carry over to the next call).
    void render(float seconds);
    // The capture so far, interleaved left/right.
    const std::vector<int16_t>& samples() const { return samples_; }
    // Writes the capture; false with the reason in `error`.
    bool writeWav(const std::filesystem::path& file, std::string& error) const;

private:
    OpenALBackend& device_;
    double owed_ = 0; // frames due but not yet mixed
    std::vector<float> block_;
    std::vector<int16_t> samples_;
    bool full_ = false;
};

} // namespace hl
