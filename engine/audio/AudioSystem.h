#pragma once
#include "engine/audio/AudioBackend.h"
#include "engine/audio/SpectrumAnalyzer.h"

#include <memory>
#include <vector>

namespace hl {

class AudioClip;

// The sound device and the mix. One per game, made before the first frame: init opens OpenAL
// Soft, or, headless or without a device, a null backend that takes the same calls. Sources keep
// time the same way on both, so nothing else changes.
class AudioSystem {
public:
    // The rate of the software mix used for analysis.
    static constexpr int kMixRate = 44100;
    static constexpr int kSpectrumBins = 256;
    // The loudest the mix may reach, a little under full scale (about -1 dBFS), and how fast the
    // limiter gives the gain back once the loud moment has passed (per second).
    static constexpr float kHeadroom = 0.89f;
    static constexpr float kLimiterRelease = 0.8f;

    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Returns whether sound reaches a device; false means the null backend, which works the same
    // and is no error. Headless never opens a device.
    bool init(bool headless);
    // Runs on the given backend instead (a loopback device in tests).
    void init(std::unique_ptr<AudioBackend> backend);
    void shutdown();
    // The system in use (the last one initialised), or nullptr.
    static AudioSystem* current();

    // Once per frame with the real (unscaled) frame time: advances every playing source, then
    // brings the device's voices and listener in step.
    void update(float unscaledDt);
    void update();

    AudioBackend& backend() { return *backend_; }
    bool hasDevice() const { return !backend_->isNull(); }

    // Master volume (0..1) and mute, applied over every source.
    void setMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }
    void setMuted(bool muted);
    bool isMuted() const { return muted_; }
    // The limiter's gain now (1 when nothing is loud). Every playing source could peak at the same
    // instant, so the sum of their peaks, as each output channel hears them, is kept under
    // kHeadroom: the output cannot clip however the sounds line up.
    float limiterGain() const { return limiterGain_; }
    // The loudest the playing sources could sum to at the listener now, before the master volume.
    float loudestSum() const;

    // The last `frames` samples of the output, mono at kMixRate, oldest first: every playing source
    // mixed in software from its clip at its play position, volume, mute and master applied.
    void getOutputData(float* out, int frames) const;
    // 256 magnitudes of the output spectrum (Blackman-Harris window over the last 512 samples);
    // bin k is k × kMixRate / 512 Hz, and a sine of amplitude A on a bin reads A / 2 there.
    void getSpectrumData(float* out256);

    // Makes the device copy of a clip now rather than at its first play.
    void preload(const AudioClip& clip);
    // Called by a clip as it goes, so the device lets go of its copy.
    static void forgetClip(const AudioClip& clip);

private:
    void applyMaster();
    void limit(float unscaledDt);

    std::unique_ptr<AudioBackend> backend_;
    bool initialised_ = false;
    float masterVolume_ = 1;
    float limiterGain_ = 1;
    bool muted_ = false;
    SpectrumAnalyzer analyzer_{kSpectrumBins};
    std::vector<float> mixBlock_;
};

} // namespace hl
