#pragma once
#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace hl {

// Sound through OpenAL Soft: one device and context, a fixed pool of sources, one buffer per clip.
class OpenALBackend final : public AudioBackend {
public:
    static constexpr int kMaxVoices = 64;

    // Opens the default device; nullptr (with the reason logged at info level) when there is none.
    static std::unique_ptr<OpenALBackend> open();
    // A device that mixes into memory instead of a sound card (ALC_SOFT_loopback), read back with
    // renderSamples: for tests and offline renders. nullptr where the extension is missing.
    static std::unique_ptr<OpenALBackend> openLoopback(int sampleRate);
    // Loopback only: the next `frames` frames of the mix, stereo float interleaved.
    void renderSamples(float* out, int frames);
    int voiceCount() const { return int(sources_.size()); }
    ~OpenALBackend() override;

    const char* name() const override { return "openal"; }
    bool isNull() const override { return false; }
    int acquireVoice() override;
    void releaseVoice(int voice) override;
    void startVoice(int voice, const AudioClip& clip, float offsetSeconds, const VoiceParams& p) override;
    void updateVoice(int voice, const VoiceParams& p) override;
    void pauseVoice(int voice) override;
    void resumeVoice(int voice) override;
    void seekVoice(int voice, float seconds) override;
    void setMasterGain(float gain) override;
    void beginBatch() override;
    void endBatch() override;
    void setListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) override;
    void preload(const AudioClip& clip) override;
    void forgetClip(const AudioClip& clip) override;

private:
    OpenALBackend(ALCdevice_struct* device, ALCcontext_struct* context, bool loopback);
    static std::unique_ptr<OpenALBackend> makeCurrent(ALCdevice_struct* device, const int* attributes,
                                                      bool loopback);
    uint32_t bufferFor(const AudioClip& clip);
    bool validVoice(int voice) const { return voice >= 0 && voice < int(sources_.size()); }

    ALCdevice_struct* device_;
    ALCcontext_struct* context_;
    bool loopback_;
    bool floatFormat_ = false;
    // AL_SOFT_deferred_updates, where the library has it.
    void (*deferUpdates_)() = nullptr;
    void (*processUpdates_)() = nullptr;
    std::vector<uint32_t> sources_;
    std::vector<int> freeVoices_;
    std::unordered_map<const AudioClip*, uint32_t> buffers_;
    std::vector<int16_t> convert_; // reused when the device takes no float samples
    bool warnedFull_ = false;
};

} // namespace hl
