#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace hl {

class AudioClip;
// Clips are shared: every source playing one keeps it alive.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A sound held in memory: interleaved float PCM in [-1, 1], mono or stereo, at its own sample rate.
// Loaded from a WAV file or synthesized in code; never changes once made.
class AudioClip {
public:
    static constexpr int kMaxSampleRate = 192000;

    // Samples are interleaved when stereo; non-finite values become 0 and the rest are clamped to
    // [-1, 1]. A bad channel count or rate leaves an empty clip and logs an error.
    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);
    static AudioClipPtr fromFloat(std::string name, int channels, int sampleRate, std::vector<float> samples);
    static AudioClipPtr fromInt16(std::string name, int channels, int sampleRate,
                                  const std::vector<int16_t>& samples);

    // A WAV file (16-bit PCM or 32-bit float, mono or stereo). A missing or malformed file is
    // logged with its name and the reason, and gives a short silent placeholder instead.
    static AudioClipPtr loadWav(const std::filesystem::path& file);
    // The same for WAV bytes already in memory; `name` is what the log and the clip are called.
    static AudioClipPtr parseWav(const std::string& bytes, const std::string& name);
    // 0.1 s of mono silence, named after what it stands in for.
    static AudioClipPtr placeholder(const std::string& name);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    int frames() const { return channels_ > 0 ? int(samples_.size()) / channels_ : 0; }
    // Length in seconds.
    float length() const { return sampleRate_ > 0 ? float(frames()) / float(sampleRate_) : 0.0f; }
    const std::vector<float>& samples() const { return samples_; }
    bool isPlaceholder() const { return placeholder_; }
    // The largest sample magnitude, measured once when the clip is made.
    float peak() const { return peak_; }

    // The mono value at a fractional frame (linear interpolation); `loop` wraps past the end,
    // otherwise frames outside the clip are silent.
    float sampleMono(double frame, bool loop) const;

private:
    std::string name_;
    int channels_ = 1;
    int sampleRate_ = 44100;
    std::vector<float> samples_;
    float peak_ = 0;
    bool placeholder_ = false;
};

} // namespace hl
