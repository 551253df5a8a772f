#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <cmath>

namespace hl {

namespace {
AudioBackend* device() {
    AudioSystem* system = AudioSystem::current();
    return system ? &system->backend() : nullptr;
}
} // namespace

std::vector<AudioSource*>& AudioSource::registry() {
    // Never destroyed: sources in a scene that outlives main() still find it.
    static auto* sources = new std::vector<AudioSource*>();
    return *sources;
}

void AudioSource::enroll() {
    // Remembering the slot lets the destructor remove the source without searching.
    registryIndex_ = registry().size();
    registry().push_back(this);
}

AudioSource::AudioSource() { enroll(); }

AudioSource::AudioSource(const AudioSource& o)
    : Component(), playOnAwake(o.playOnAwake), clip_(o.clip_), volume_(o.volume_), pitch_(o.pitch_),
      spatialBlend_(o.spatialBlend_), minDistance_(o.minDistance_), maxDistance_(o.maxDistance_), loop_(o.loop_),
      muted_(o.muted_) {
    enroll();
}

AudioSource::~AudioSource() {
    releaseVoice();
    auto& r = registry();
    // The last source moves into the freed slot and learns its new index, so registry order isn't
    // stable. When this source is itself the last, the swap changes nothing.
    r[registryIndex_] = r.back();
    r[registryIndex_]->registryIndex_ = registryIndex_;
    r.pop_back();
}

void AudioSource::setClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    // Stopping first gives up the voice while the old clip is still held.
    stop();
    clip_ = std::move(clip);
    // Clips are usually set while objects are built: give the device its copy now, not mid-run.
    if (AudioBackend* out = device(); out && clip_) out->preload(*clip_);
}

void AudioSource::play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    double start = (state_ == State::Stopped || seekPending_) ? time_ : 0.0;
    state_ = State::Playing;
    time_ = start;
    startAt_ = start;
    seekPending_ = false;
    voiceStale_ = false;
    // The device starts it with the frame's other sounds, under the limiter's gain for all of
    // them; a voice still sounding from an earlier play is let go first.
    releaseVoice();
    startPending_ = true;
}

void AudioSource::stop() {
    releaseVoice();
    startPending_ = false;
    state_ = State::Stopped;
    time_ = 0;
    seekPending_ = false;
}

void AudioSource::pause() {
    if (state_ != State::Playing) return;
    state_ = State::Paused;
    if (AudioBackend* out = device(); out && voice_ >= 0) out->pauseVoice(voice_);
}

void AudioSource::unPause() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    if (AudioBackend* out = device(); out && voice_ >= 0) out->resumeVoice(voice_);
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    voiceStale_ = true;
}

void AudioSource::setVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : volume_;
    voiceStale_ = true;
}

void AudioSource::setPitch(float pitch) {
    // A non-finite value leaves the old pitch. At pitch 0 the source counts as playing but its
    // position stands still.
    pitch_ = std::isfinite(pitch) ? std::clamp(pitch, 0.0f, 3.0f) : pitch_;
    voiceStale_ = true;
}

void AudioSource::setMuted(bool muted) {
    muted_ = muted;
    voiceStale_ = true;
}

void AudioSource::setSpatialBlend(float blend) {
    spatialBlend_ = std::isfinite(blend) ? std::clamp(blend, 0.0f, 1.0f) : spatialBlend_;
    voiceStale_ = true;
}

void AudioSource::setDistances(float minDistance, float maxDistance) {
    if (std::isfinite(minDistance) && minDistance > 0) minDistance_ = minDistance;
    if (std::isfinite(maxDistance)) maxDistance_ = std::max(maxDistance, minDistance_);
    voiceStale_ = true;
}

float AudioSource::loudestFrom(const glm::vec3& listener, const glm::vec3& right) const {
    // OpenAL Soft's stereo mix gives a placed sound in front about 0.6 of its level in each
    // channel, rising in the channel it leans to until, 45 degrees or more to a side, it has all
    // of it (measured on its loopback device: 0.72 at 10 degrees, 0.83 at 20, 0.92 at 30). A sound
    // in the middle (2D, or a stereo clip) is counted whole in each channel.
    constexpr float kMiddleShare = 0.6f;
    if (!clip_) return 0;
    const float loudest = clip_->peak() * effectiveGain();
    if (!isSpatial()) return loudest;
    const glm::vec3 offset = transform().position() - listener;
    const float length = glm::length(offset);
    const float side = length > 1e-4f ? std::fabs(glm::dot(offset / length, right)) : 0.0f;
    // OpenAL's clamped inverse distance with a roll-off of 1.
    const float d = std::clamp(length, minDistance_, maxDistance_);
    return loudest * minDistance_ / d * std::min(1.0f, kMiddleShare + 0.8f * side);
}

void AudioSource::setTime(float seconds) {
    float length = clip_ ? clip_->length() : 0.0f;
    time_ = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, length) : 0.0f;
    if (state_ == State::Stopped) {
        seekPending_ = true;
        return;
    }
    if (AudioBackend* out = device(); out && voice_ >= 0) out->seekVoice(voice_, float(time_));
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

void AudioSource::advance(float dt) {
    if (state_ != State::Playing) return;
    const double length = clip_ ? clip_->length() : 0.0;
    time_ += double(dt) * pitch_;
    // In a 2 s clip, a looping source that reaches 2.5 s goes on from 0.5 s; fmod also covers a
    // frame longer than the whole clip. A non-looping source stops and rewinds, and a missing or
    // empty clip stops even when looping.
    if (time_ < length) return;
    if (loop_ && length > 0) {
        time_ = std::fmod(time_, length);
        return;
    }
    stop();
}

VoiceParams AudioSource::voiceParams() const {
    VoiceParams p;
    p.gain = effectiveGain();
    p.pitch = pitch_;
    p.loop = loop_;
    p.spatial = isSpatial();
    if (p.spatial) p.position = transform().position();
    p.minDistance = minDistance_;
    p.maxDistance = maxDistance_;
    return p;
}

void AudioSource::syncVoice(AudioBackend& out) {
    if (state_ == State::Stopped || !clip_) return;
    if (voice_ < 0) {
        if (out.isNull()) return;
        voice_ = out.acquireVoice();
        if (voice_ < 0) return;
        // Started this frame: from where play() put it, not a frame into it.
        out.startVoice(voice_, *clip_, startPending_ ? float(startAt_) : float(time_), voiceParams());
        startPending_ = false;
        if (state_ == State::Paused) out.pauseVoice(voice_);
        voiceStale_ = false;
        return;
    }
    if (voiceStale_ || spatialBlend_ >= 0.5f) out.updateVoice(voice_, voiceParams());
    voiceStale_ = false;
}

void AudioSource::releaseVoice() {
    if (voice_ < 0) return;
    if (AudioBackend* out = device()) out->releaseVoice(voice_);
    voice_ = -1;
}

void AudioSource::dropVoice() { voice_ = -1; }

} // namespace hl
