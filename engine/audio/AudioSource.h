#pragma once
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <vector>

namespace hl {

// Plays a clip on its object. The source keeps its own play position, advanced once per frame by
// the AudioSystem (frame time × pitch), so the game behaves the same with or without a sound device:
// a non-looping clip stops at its end, a looping one wraps.
class AudioSource : public Component {
public:
    // Authored: starts playing whenever the object is enabled.
    bool playOnAwake = false;

    AudioSource();
    // A copy (template instance) takes the clip and settings, not the play state.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;
    AudioSource& operator=(const AudioSource&) = delete;

    // Changing the clip stops the source.
    void setClip(AudioClipPtr clip);
    const AudioClipPtr& clip() const { return clip_; }

    // From the start, or from a position set with setTime while stopped. Ignored without a clip or
    // while the object is inactive.
    void play();
    void stop();    // and rewinds
    void pause();   // holds the position
    void unPause(); // goes on from where pause held it
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }

    void setLoop(bool loop);
    bool loop() const { return loop_; }
    void setVolume(float volume); // 0..1
    float volume() const { return volume_; }
    void setPitch(float pitch); // playback rate, 0..3
    float pitch() const { return pitch_; }
    void setMuted(bool muted); // keeps time, makes no sound
    bool isMuted() const { return muted_; }
    void setSpatialBlend(float blend); // 0 = 2D, 1 = placed at the object; 2D by default
    float spatialBlend() const { return spatialBlend_; }
    // A placed sound is at full volume up to `minDistance` from the listener, then falls as
    // minDistance / distance, and no further past `maxDistance`.
    void setDistances(float minDistance, float maxDistance);
    float minDistance() const { return minDistance_; }
    float maxDistance() const { return maxDistance_; }
    bool isSpatial() const { return spatialBlend_ >= 0.5f && clip_ && clip_->channels() == 1; }
    // The loudest this source can reach either output channel from where it is now, before the
    // master volume: its clip's peak times its gain, its fall-off from `listener` when placed,
    // and its share of the channel it leans to (`right` is the listener's right).
    float loudestFrom(const glm::vec3& listener, const glm::vec3& right) const;

    // Play position in seconds, within [0, clip length].
    float time() const { return float(time_); }
    void setTime(float seconds);

    // The gain this source is heard with, before the master volume.
    float effectiveGain() const { return muted_ ? 0.0f : volume_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Every live source, for the AudioSystem.
    static const std::vector<AudioSource*>& all() { return registry(); }

private:
    friend class AudioSystem;
    enum class State { Stopped, Playing, Paused };

    // Advances the position by `dt` seconds of real time; called by the AudioSystem.
    void advance(float dt);
    // Keeps the device voice in step with the settings; gets a voice for a playing source without one.
    void syncVoice(AudioBackend& backend);
    void dropVoice(); // the device went away: forget the voice without touching it
    void releaseVoice();
    VoiceParams voiceParams() const;
    static std::vector<AudioSource*>& registry();
    void enroll();

    AudioClipPtr clip_;
    float volume_ = 1;
    float pitch_ = 1;
    float spatialBlend_ = 0;
    float minDistance_ = 1;
    float maxDistance_ = 500;
    bool loop_ = false;
    bool muted_ = false;
    // Run state.
    State state_ = State::Stopped;
    double time_ = 0;
    bool seekPending_ = false; // setTime while stopped: play starts there
    bool voiceStale_ = false;  // settings changed since the voice was last told
    bool startPending_ = false; // played since the last sync: the voice starts at `startAt_`
    double startAt_ = 0;
    int voice_ = -1;
    size_t registryIndex_ = 0;
};

} // namespace hl
