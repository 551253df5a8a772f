#pragma once
#include <glm/vec3.hpp>

namespace hl {

class AudioClip;

// What a voice plays with; sent again whenever a source's settings may have changed.
struct VoiceParams {
    float gain = 1;
    float pitch = 1;
    bool loop = false;
    bool spatial = false;
    glm::vec3 position{0};
    float minDistance = 1;   // spatial: full volume up to here, then it falls as min / distance
    float maxDistance = 500; // spatial: no quieter beyond here
};

// The output behind the sources. A voice is one of the device's playing channels, taken from a pool
// made at start-up; a source holds one only while it plays or is paused. Sources keep their own
// time, so a backend only has to make the sound.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    virtual bool isNull() const = 0;

    // -1 when none is free: the source then keeps time in silence and asks again next frame.
    virtual int acquireVoice() = 0;
    virtual void releaseVoice(int voice) = 0;
    virtual void startVoice(int voice, const AudioClip& clip, float offsetSeconds, const VoiceParams& p) = 0;
    virtual void updateVoice(int voice, const VoiceParams& p) = 0;
    virtual void pauseVoice(int voice) = 0;
    virtual void resumeVoice(int voice) = 0;
    virtual void seekVoice(int voice, float seconds) = 0;

    virtual void setMasterGain(float gain) = 0;
    // Changes between these two reach the output together (a new voice and the gain that makes
    // room for it), on devices that can hold them back.
    virtual void beginBatch() {}
    virtual void endBatch() {}
    virtual void setListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) = 0;
    // Device copies of clips: made ahead of the first play, dropped when the clip goes.
    virtual void preload(const AudioClip& clip) = 0;
    virtual void forgetClip(const AudioClip& clip) = 0;
};

// No device: nothing sounds, every call is accepted.
class NullAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    bool isNull() const override { return true; }
    int acquireVoice() override { return -1; }
    void releaseVoice(int) override {}
    void startVoice(int, const AudioClip&, float, const VoiceParams&) override {}
    void updateVoice(int, const VoiceParams&) override {}
    void pauseVoice(int) override {}
    void resumeVoice(int) override {}
    void seekVoice(int, float) override {}
    void setMasterGain(float) override {}
    void setListener(const glm::vec3&, const glm::vec3&, const glm::vec3&) override {}
    void preload(const AudioClip&) override {}
    void forgetClip(const AudioClip&) override {}
};

} // namespace hl
