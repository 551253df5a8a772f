/*
 * Makes clips from raw samples and reads them back at fractional positions. The factories all go
 * through the constructor, which checks the format and cleans the samples, so sampleMono() can
 * rely on whole frames and one or two channels.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace hl {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), samples_(std::move(samples)) {
    if (channels_ < 1 || channels_ > 2 || sampleRate_ < 1 || sampleRate_ > kMaxSampleRate) {
        Log::error("AudioClip '%s': unsupported format (%d channels, %d Hz); the clip is empty",
                   name_.c_str(), channels, sampleRate);
        channels_ = 1;
        sampleRate_ = 44100;
        samples_.clear();
        return;
    }
    // Needs the channel check above, since zero channels would divide by zero. Seven stereo
    // samples become six.
    samples_.resize(samples_.size() - samples_.size() % size_t(channels_)); // whole frames only
    for (float& v : samples_) {
        v = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
        peak_ = std::max(peak_, std::fabs(v));
    }
}

AudioClipPtr AudioClip::fromFloat(std::string name, int channels, int sampleRate,
                                  std::vector<float> samples) {
    return std::make_shared<const AudioClip>(std::move(name), channels, sampleRate, std::move(samples));
}

AudioClipPtr AudioClip::fromInt16(std::string name, int channels, int sampleRate,
                                  const std::vector<int16_t>& samples) {
    std::vector<float> f(samples.size());
    // Dividing by 32768 maps -32768 to exactly -1, and 32767 to just under 1.
    for (size_t i = 0; i < samples.size(); ++i)
        f[i] = float(samples[i]) / 32768.0f;
    return fromFloat(std::move(name), channels, sampleRate, std::move(f));
}

AudioClipPtr AudioClip::placeholder(const std::string& name) {
    // Built as a non-const clip so the flag can still be set; callers get it as const.
    auto clip = std::make_shared<AudioClip>(name, 1, 44100, std::vector<float>(4410, 0.0f));
    clip->placeholder_ = true;
    return clip;
}

AudioClip::~AudioClip() { AudioSystem::forgetClip(*this); }

float AudioClip::sampleMono(double frame, bool loop) const {
    const int n = frames();
    if (n == 0) return 0;
    if (loop) {
        // fmod keeps the sign, so a negative frame needs n added: with n = 100, -0.5 becomes 99.5.
        frame = std::fmod(frame, double(n));
        if (frame < 0) frame += n;
    } else if (frame < 0 || frame >= n) {
        return 0;
    }
    int i0 = int(frame);
    // Adding n to a tiny negative frame can round to n itself, which would index past the end.
    if (i0 >= n) i0 = n - 1; // rounding at the very end
    int i1 = i0 + 1;
    // Past the last frame a loop blends into the first, while a single play holds the last value.
    // With n = 4, frame 3.25 looped is three quarters of frame 3 and one quarter of frame 0.
    if (i1 >= n) i1 = loop ? 0 : i0;
    float t = float(frame - i0);
    if (channels_ == 1) return samples_[size_t(i0)] + (samples_[size_t(i1)] - samples_[size_t(i0)]) * t;
    // Stereo is averaged to mono first, then interpolated; frame i sits at samples 2i and 2i + 1.
    float a = 0.5f * (samples_[size_t(i0) * 2] + samples_[size_t(i0) * 2 + 1]);
    float b = 0.5f * (samples_[size_t(i1) * 2] + samples_[size_t(i1) * 2 + 1]);
    return a + (b - a) * t;
}

} // namespace hl
