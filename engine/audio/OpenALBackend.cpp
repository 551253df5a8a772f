/*
 * Plays clips through one OpenAL device and context, which makeCurrent either turns into a backend
 * or closes again on failure. Callers hold voices as indexes into sources_, and the idle ones wait
 * on a stack; a voice is acquired, started, updated and finally released. A clip's samples are
 * uploaded once, on preload or first start, into a buffer found by the clip's address and shared
 * by the voices that play it. These calls act on the current context, so it must stay current for
 * the backend's whole life.
 */
#include "engine/audio/OpenALBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#else
#include "engine/audio/OpenALExtensions.h"
#endif
#include <algorithm>
#include <cmath>

namespace hl {

namespace {
// OpenAL Soft's own output limiter as well, in case the mix is ever louder than ours reckons.
constexpr ALCint kLimiterOn[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
} // namespace

std::unique_ptr<OpenALBackend> OpenALBackend::open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log::info("Audio: no sound device; running silent");
        return nullptr;
    }
    return makeCurrent(device, kLimiterOn, false);
}

std::unique_ptr<OpenALBackend> OpenALBackend::openLoopback(int sampleRate) {
    // Loopback belongs to the library and not to an opened device, hence the null device here and
    // in the lookup below.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (!open) return nullptr;
    ALCdevice* device = open(nullptr);
    if (!device) return nullptr;
    // A loopback context must be told its output format: stereo float at the caller's rate, the
    // layout renderSamples fills.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_TRUE,
                                 0};
    return makeCurrent(device, attributes, true);
}

std::unique_ptr<OpenALBackend> OpenALBackend::makeCurrent(ALCdevice* device, const int* attributes,
                                                          bool loopback) {
    ALCcontext* context = alcCreateContext(device, attributes);
    // An OpenAL without OpenAL Soft's attributes (the browser's) refuses them: its own defaults then.
    if (!context && !loopback) context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        Log::info("Audio: the sound device gave no context; running silent");
        // The context goes first: a device that still has one cannot be closed.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    // The constructor is private, out of reach of make_unique. From here the backend owns both
    // device and context.
    return std::unique_ptr<OpenALBackend>(new OpenALBackend(device, context, loopback));
}

void OpenALBackend::renderSamples(float* out, int frames) {
    // On an ordinary device `out` is left untouched.
    if (!loopback_) return;
    auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device_, "alcRenderSamplesSOFT"));
    if (render) render(device_, out, frames);
}

OpenALBackend::OpenALBackend(ALCdevice* device, ALCcontext* context, bool loopback)
    : device_(device), context_(context), loopback_(loopback) {
    // Extension queries ask the current context, so construction has to come after makeCurrent has
    // set it.
    floatFormat_ = alIsExtensionPresent("AL_EXT_FLOAT32");
    if (alIsExtensionPresent("AL_SOFT_deferred_updates")) {
        deferUpdates_ = reinterpret_cast<LPALDEFERUPDATESSOFT>(alGetProcAddress("alDeferUpdatesSOFT"));
        processUpdates_ = reinterpret_cast<LPALPROCESSUPDATESSOFT>(alGetProcAddress("alProcessUpdatesSOFT"));
        // Both or neither: deferring without a way to process would hold the changes back.
        if (!deferUpdates_ || !processUpdates_) deferUpdates_ = processUpdates_ = nullptr;
    }
    // With the default roll-off the gain is reference / distance: a reference of 1 heard from 4
    // away gives 0.25, and the distance is clamped between reference and maximum.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // The pool: as many sources as the device gives, up to the cap.
    sources_.reserve(kMaxVoices);
    freeVoices_.reserve(kMaxVoices);
    // Clears an older error, which would otherwise end the pool at its first source.
    alGetError();
    for (int i = 0; i < kMaxVoices; ++i) {
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) break;
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0, 0, 0);
        sources_.push_back(s);
    }
    // Pushed in reverse, so voice 0 is on top of the stack and handed out first.
    for (int i = int(sources_.size()) - 1; i >= 0; --i)
        freeVoices_.push_back(i);
    buffers_.reserve(64);
    const char* deviceName = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    Log::info("Audio: OpenAL on '%s', %zu voices", deviceName ? deviceName : "?", sources_.size());
}

OpenALBackend::~OpenALBackend() {
    // Order matters: sources let go of their buffers before those are deleted, and the context is
    // released before it is destroyed and the device closed.
    for (ALuint s : sources_) {
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, 0);
    }
    if (!sources_.empty()) alDeleteSources(ALsizei(sources_.size()), sources_.data());
    for (auto& [clip, buffer] : buffers_)
        alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

int OpenALBackend::acquireVoice() {
    if (freeVoices_.empty()) {
        // Warned once per backend; the flag is not reset when voices come free.
        if (!warnedFull_)
            Log::warning("Audio: all %zu voices are busy; extra sounds stay silent", sources_.size());
        warnedFull_ = true;
        // The other voice calls ignore -1, as validVoice rejects it.
        return -1;
    }
    int v = freeVoices_.back();
    freeVoices_.pop_back();
    return v;
}

void OpenALBackend::releaseVoice(int voice) {
    if (!validVoice(voice)) return;
    alSourceStop(sources_[size_t(voice)]);
    alSourcei(sources_[size_t(voice)], AL_BUFFER, 0);
    // Each acquire allows one release: a second would stack the index twice and give one source to
    // two callers.
    freeVoices_.push_back(voice);
}

uint32_t OpenALBackend::bufferFor(const AudioClip& clip) {
    // A stored 0 counts as found, which is how a refused clip stays refused.
    if (auto it = buffers_.find(&clip); it != buffers_.end()) return it->second;
    if (clip.frames() == 0) return 0;
    // Clears older errors so the check after the upload speaks for this clip alone.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const auto& s = clip.samples();
    if (floatFormat_) {
        ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32;
        alBufferData(buffer, format, s.data(), ALsizei(s.size() * sizeof(float)), clip.sampleRate());
    } else {
        convert_.resize(s.size());
        // Full scale maps evenly: 1.0 becomes 32767 and -1.0 becomes -32767.
        for (size_t i = 0; i < s.size(); ++i)
            convert_[i] = int16_t(std::lround(s[i] * 32767.0f));
        ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(buffer, format, convert_.data(), ALsizei(convert_.size() * 2), clip.sampleRate());
    }
    if (ALenum e = alGetError(); e != AL_NO_ERROR) {
        Log::error("Audio: the device refused clip '%s' (AL error 0x%x)", clip.name().c_str(), unsigned(e));
        alDeleteBuffers(1, &buffer);
        buffer = 0;
    }
    buffers_[&clip] = buffer; // a refused clip is not retried every play
    return buffer;
}

void OpenALBackend::preload(const AudioClip& clip) { bufferFor(clip); }

void OpenALBackend::forgetClip(const AudioClip& clip) {
    auto it = buffers_.find(&clip);
    if (it == buffers_.end()) return;
    if (it->second) alDeleteBuffers(1, &it->second);
    // The entry must go with the clip, because a later clip at the same address would otherwise
    // find this one's buffer.
    buffers_.erase(it);
}

void OpenALBackend::startVoice(int voice, const AudioClip& clip, float offsetSeconds, const VoiceParams& p) {
    if (!validVoice(voice)) return;
    ALuint s = sources_[size_t(voice)];
    ALuint buffer = bufferFor(clip);
    // OpenAL refuses to change the buffer of a playing or paused source, so it is stopped first.
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, ALint(buffer));
    // An empty or refused clip leaves the voice stopped and without a buffer.
    if (!buffer) return;
    // Settings and offset go in before play, so the first sample heard already has the right gain,
    // pitch and position.
    updateVoice(voice, p);
    alSourcef(s, AL_SEC_OFFSET, offsetSeconds);
    alSourcePlay(s);
}

void OpenALBackend::updateVoice(int voice, const VoiceParams& p) {
    if (!validVoice(voice)) return;
    ALuint s = sources_[size_t(voice)];
    alSourcef(s, AL_GAIN, p.gain);
    alSourcef(s, AL_PITCH, std::max(p.pitch, 1e-3f)); // OpenAL takes no zero pitch
    alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    alSourcei(s, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
    if (p.spatial) {
        alSource3f(s, AL_POSITION, p.position.x, p.position.y, -p.position.z);
        alSourcef(s, AL_REFERENCE_DISTANCE, std::max(p.minDistance, 1e-3f));
        // Keeps the maximum from falling below the minimum: 10 and 5 are sent as 10 and 10, which
        // holds the sound at full volume.
        alSourcef(s, AL_MAX_DISTANCE, std::max(p.maxDistance, p.minDistance));
    } else {
        // At the origin relative to the listener the sound follows the head. Without the reset, a
        // voice that was placed before would keep its old offset.
        alSource3f(s, AL_POSITION, 0, 0, 0);
    }
}

void OpenALBackend::pauseVoice(int voice) {
    if (validVoice(voice)) alSourcePause(sources_[size_t(voice)]);
}

void OpenALBackend::resumeVoice(int voice) {
    // Play continues a paused source from where it was held, but restarts one that is already
    // playing, so this is for paused voices.
    if (validVoice(voice)) alSourcePlay(sources_[size_t(voice)]);
}

void OpenALBackend::seekVoice(int voice, float seconds) {
    if (validVoice(voice)) alSourcef(sources_[size_t(voice)], AL_SEC_OFFSET, seconds);
}

// The listener's gain scales the whole mix, leaving each voice's own gain alone.
void OpenALBackend::setMasterGain(float gain) { alListenerf(AL_GAIN, gain); }

void OpenALBackend::beginBatch() {
    // Without the extension both batch calls do nothing and each change takes effect as it is
    // made.
    if (deferUpdates_) deferUpdates_();
}

void OpenALBackend::endBatch() {
    if (processUpdates_) processUpdates_();
}

void OpenALBackend::setListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) {
    // OpenAL is right-handed and the game's world left-handed: z is flipped on the way in, so the
    // game's forward is OpenAL's default forward and left stays left.
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    // Forward comes first, then up. The z flip must match the one updateVoice gives source
    // positions, or front and back would swap.
    ALfloat orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

} // namespace hl
