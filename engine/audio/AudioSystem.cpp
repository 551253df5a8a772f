/*
 * Keeps game sound in time and drives the backend: play positions move by real time first, and a
 * real device is then told about gain, voices and listener. Volume, mute and the limiter's gain
 * meet in one product, which is sent to the backend and also scales the software mix used for
 * analysis. At most one system is current, and initialising another shuts the former down. A null
 * backend stands in before init and after shutdown, so backend_ can be called without a check.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenALBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {
AudioSystem* g_current = nullptr;
}

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {
    // Sized once to the analyser's block, 2 × 256 = 512 samples, so reading the spectrum need not
    // allocate it.
    mixBlock_.resize(size_t(analyzer_.blockSize()));
}

AudioSystem::~AudioSystem() { shutdown(); }

AudioSystem* AudioSystem::current() { return g_current; }

bool AudioSystem::init(bool headless) {
    // Also clears g_current if it was this system, so the next line can only find another one.
    shutdown();
    if (g_current) g_current->shutdown(); // one device at a time
    if (headless) {
        Log::info("Audio: headless; sound is kept in time but not played");
    } else if (auto al = OpenALBackend::open()) {
        backend_ = std::move(al);
    }
    initialised_ = true;
    g_current = this;
    // Volume and mute may have been set while the null backend took the calls; the new device
    // learns them here.
    applyMaster();
    return hasDevice();
}

void AudioSystem::init(std::unique_ptr<AudioBackend> backend) {
    shutdown();
    if (g_current) g_current->shutdown();
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    initialised_ = true;
    g_current = this;
    applyMaster();
}

void AudioSystem::shutdown() {
    // A system that is not running must leave the sources alone: their voices may belong to the
    // one that is.
    if (!initialised_) return;
    // Voices belong to the device that is going away.
    for (AudioSource* s : AudioSource::all())
        s->dropVoice();
    backend_ = std::make_unique<NullAudioBackend>();
    initialised_ = false;
    if (g_current == this) g_current = nullptr;
}

void AudioSystem::update() { update(Time::unscaledDeltaTime()); }

void AudioSystem::update(float unscaledDt) {
    if (!std::isfinite(unscaledDt) || unscaledDt < 0) unscaledDt = 0;
    // 1. Time: identical with or without a device.
    for (AudioSource* s : AudioSource::all())
        s->advance(unscaledDt);
    if (backend_->isNull()) return;
    // 2. The device follows, all at once: the limiter's gain for what plays now, voices for
    // sources that lack one, settings and positions.
    backend_->beginBatch();
    // Runs before the voices start, so a loud source played this frame is already counted when it
    // begins to sound.
    limit(unscaledDt);
    for (AudioSource* s : AudioSource::all())
        s->syncVoice(*backend_);
    if (AudioListener* l = AudioListener::current()) {
        const Transform& t = l->transform();
        backend_->setListener(t.position(), t.forward(), t.up());
    }
    backend_->endBatch();
}

float AudioSystem::loudestSum() const {
    // Without a listener the sum is taken at the origin, with +x as right.
    const AudioListener* l = AudioListener::current();
    const glm::vec3 at = l ? l->transform().position() : glm::vec3(0);
    const glm::vec3 right = l ? l->transform().right() : glm::vec3(1, 0, 0);
    float sum = 0;
    for (const AudioSource* s : AudioSource::all())
        if (s->isPlaying()) sum += s->loudestFrom(at, right);
    return sum;
}

// Down at once when the sum would pass the headroom, back up slowly after.
void AudioSystem::limit(float unscaledDt) {
    const float loudest = loudestSum() * masterVolume_;
    // A sum of 1.78 at full master volume allows 0.89 / 1.78 = 0.5; a silent mix skips the
    // division and allows 1.
    const float allowed = loudest > kHeadroom ? kHeadroom / loudest : 1.0f;
    // The smaller value wins, so a drop is immediate while a rise is 0.8 per second: from 0.5 back
    // to 1 takes 0.625 s.
    limiterGain_ = std::min(allowed, limiterGain_ + kLimiterRelease * unscaledDt);
    applyMaster();
}

void AudioSystem::setMasterVolume(float volume) {
    // Clamp would let a NaN through, so a non-finite volume keeps the old one.
    masterVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : masterVolume_;
    applyMaster();
}

void AudioSystem::setMuted(bool muted) {
    muted_ = muted;
    applyMaster();
}

void AudioSystem::applyMaster() { backend_->setMasterGain(muted_ ? 0.0f : masterVolume_ * limiterGain_); }

void AudioSystem::getOutputData(float* out, int frames) const {
    std::fill(out, out + frames, 0.0f);
    const float master = muted_ ? 0.0f : masterVolume_ * limiterGain_;
    if (master <= 0) return;
    for (const AudioSource* s : AudioSource::all()) {
        if (!s->isPlaying() || !s->clip()) continue;
        const float gain = s->effectiveGain() * master;
        if (gain <= 0) continue;
        const AudioClip& clip = *s->clip();
        // Walk back from the play position: each output sample is pitch × clip rate / mix rate
        // clip frames before the next.
        const double step = double(s->pitch()) * clip.sampleRate() / kMixRate;
        const double end = double(s->time()) * clip.sampleRate();
        for (int i = 0; i < frames; ++i) {
            // The last sample lands on the play position. A 22050 Hz clip at pitch 1 has step 0.5,
            // so with end at 1000 and 512 samples the first reads frame 744.5. Soon after a start
            // the early frames are negative; those are left to sampleMono, with the loop flag.
            double frame = end - step * (frames - 1 - i);
            out[i] += gain * clip.sampleMono(frame, s->loop());
        }
    }
}

void AudioSystem::getSpectrumData(float* out256) {
    getOutputData(mixBlock_.data(), analyzer_.blockSize());
    analyzer_.analyse(mixBlock_.data(), out256);
}

void AudioSystem::preload(const AudioClip& clip) { backend_->preload(clip); }

void AudioSystem::forgetClip(const AudioClip& clip) {
    // With no current system there is no device copy left to drop.
    if (g_current) g_current->backend_->forgetClip(clip);
}

} // namespace hl
