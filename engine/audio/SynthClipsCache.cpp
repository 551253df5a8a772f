/*
 * Fetches the whole set of synthesized clips from one cache entry, or builds them and writes that
 * entry. Reading and writing both walk the clips through fields(), so its order is the layout of
 * the payload. A failed load or decode falls through to build().
 */
#include "engine/audio/SynthClips.h"
#include "engine/core/BakeCache.h"
#include "engine/core/Log.h"

#include <array>
#include <utility>

#ifndef HL_SYNTH_RECIPE
#define HL_SYNTH_RECIPE "unhashed"
#endif

namespace hl {

namespace {

constexpr std::string_view kEntry = "synth-clips";
constexpr uint64_t kMaxSamples = 16u << 20;

// Stored clips are matched to fields by position alone, so a new order under an unchanged key
// would put old sounds in the wrong fields.
std::array<AudioClipPtr*, 11> fields(SynthClips& c) {
    return {&c.engineHum, &c.boostWhoosh, &c.shot,  &c.hit,      &c.explosion, &c.pickupDiamond,
            &c.pickupFuel, &c.click,      &c.alarm, &c.purchase, &c.music};
}

// The build hashes the recipes' sources (CMake sets HL_SYNTH_RECIPE), so a changed recipe makes
// the clips afresh.
uint64_t recipeKey() { return fnv1a64(HL_SYNTH_RECIPE); }

// On false, out may be partly filled; loadOrBuild then overwrites it with build().
bool decode(const std::string& bytes, SynthClips& out) {
    BakeReader in(bytes);
    for (AudioClipPtr* clip : fields(out)) {
        std::string name;
        int32_t channels = 0, rate = 0;
        std::vector<float> samples;
        if (!in.getString(name, 64) || !in.get(channels) || !in.get(rate) || !in.getArray(samples, kMaxSamples))
            return false;
        if (channels < 1 || channels > 2 || rate < 1 || rate > AudioClip::kMaxSampleRate) return false;
        *clip = AudioClip::fromFloat(std::move(name), channels, rate, std::move(samples));
    }
    // Bytes left over mean the payload has another layout, so it is rejected too.
    return in.atEnd();
}

} // namespace

SynthClips SynthClips::loadOrBuild() {
    const uint64_t key = recipeKey();
    std::string bytes;
    SynthClips c;
    if (BakeCache::load(kEntry, key, bytes)) {
        if (decode(bytes, c)) return c;
        Log::warning("cache: the synthesized clips did not read back; making them again");
    }
    c = build();
    BakeWriter out;
    for (AudioClipPtr* clip : fields(c)) {
        const AudioClip& a = **clip;
        out.putString(a.name());
        out.put(int32_t(a.channels()));
        out.put(int32_t(a.sampleRate()));
        out.putArray(a.samples());
    }
    BakeCache::store(kEntry, key, out.bytes);
    return c;
}

} // namespace hl
