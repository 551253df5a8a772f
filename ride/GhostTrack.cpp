/*
 * Looks up a position along a recorded path and turns the track into bytes and back. encode and
 * decode share one layout: the magic, five 4-byte header fields, then five floats per sample, so a
 * change to one must be made in the other. decode checks sizes before it reads, since get_u32 and
 * get_float do no bounds checks.
 */
#include "ride/GhostTrack.h"

#include "engine/math/MathUtil.h"

#include <cmath>
#include <cstring>

namespace hl {
namespace {

constexpr char kMagic[8] = {'H', 'L', 'G', 'H', 'O', 'S', 'T', '1'};

void put_u32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; i++) out += char(uint8_t(v >> (8 * i)));
}
void put_float(std::string& out, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    put_u32(out, bits);
}
uint32_t get_u32(std::string_view b, size_t at) {
    uint32_t v = 0;
    // Through uint8_t first: where char is signed, a byte of 0x80 or more would widen with its
    // upper bits set.
    for (int i = 0; i < 4; i++) v |= uint32_t(uint8_t(b[at + size_t(i)])) << (8 * i);
    return v;
}
float get_float(std::string_view b, size_t at) {
    uint32_t bits = get_u32(b, at);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

constexpr size_t kHeaderBytes = sizeof kMagic + 5 * 4; // format, step, bike, distance, count
constexpr size_t kSampleBytes = 5 * 4;

} // namespace

bool GhostTrack::at(float seconds, Sample& out) const {
    if (samples.empty() || seconds < 0 || !(sampleSeconds > 0)) return false;
    // At 0.1 s a step, 0.25 s gives index 2.5: halfway between samples 2 and 3.
    const float index = seconds / sampleSeconds;
    const size_t i = size_t(index);
    // No later sample to blend with: the last one counts only when hit exactly. Of 10 samples,
    // index 9 returns it and 9.5 is false.
    if (i + 1 >= samples.size()) {
        if (i + 1 > samples.size() || index > float(i)) return false;
        out = samples.back();
        return true;
    }
    const float t = index - float(i);
    const Sample& a = samples[i];
    const Sample& b = samples[i + 1];
    out.x = a.x + (b.x - a.x) * t;
    out.y = a.y + (b.y - a.y) * t;
    out.z = a.z + (b.z - a.z) * t;
    // Angles wrap: 350 and 10 degrees are 20 apart, but the plain blend used for x, y and z would
    // pass through 180.
    out.yaw = lerpAngle(a.yaw, b.yaw, t);
    out.roll = lerpAngle(a.roll, b.roll, t);
    return true;
}

std::string GhostTrack::encode() const {
    std::string out;
    const size_t n = samples.size() < kMaxSamples ? samples.size() : kMaxSamples;
    out.reserve(kHeaderBytes + n * kSampleBytes);
    out.append(kMagic, sizeof kMagic);
    put_u32(out, kFormat);
    put_float(out, sampleSeconds);
    put_u32(out, uint32_t(hoverBikeId));
    put_u32(out, uint32_t(distance));
    put_u32(out, uint32_t(n));
    for (size_t i = 0; i < n; i++) {
        const Sample& s = samples[i];
        for (float f : {s.x, s.y, s.z, s.yaw, s.roll}) put_float(out, f);
    }
    return out;
}

bool GhostTrack::decode(std::string_view b, GhostTrack& out, std::string& reason) {
    auto fail = [&](std::string why) {
        reason = std::move(why);
        return false;
    };
    if (b.size() > kMaxFileBytes) return fail("it is " + std::to_string(b.size()) + " bytes, over " + std::to_string(kMaxFileBytes));
    if (b.size() < kHeaderBytes || std::memcmp(b.data(), kMagic, sizeof kMagic) != 0) return fail("it is not a ghost track");
    size_t at = sizeof kMagic;
    const uint32_t format = get_u32(b, at);
    if (format != kFormat) return fail("its format " + std::to_string(format) + " is not " + std::to_string(kFormat));
    GhostTrack t;
    t.sampleSeconds = get_float(b, at + 4);
    t.hoverBikeId = int(get_u32(b, at + 8));
    t.distance = int(get_u32(b, at + 12));
    const uint32_t n = get_u32(b, at + 16);
    at += 20;
    // Written as a negated range so that NaN fails as well.
    if (!(t.sampleSeconds >= 0.01f && t.sampleSeconds <= 1)) return fail("its sample step is not 0.01 to 1 s");
    if (t.hoverBikeId < 0 || t.hoverBikeId > 4) return fail("bike " + std::to_string(t.hoverBikeId) + " is no bike");
    if (t.distance < 0) return fail("its distance is negative");
    // Checked before the resize, so a damaged count neither allocates nor reads past the end: 3
    // samples need exactly 28 + 60 = 88 bytes.
    if (n > kMaxSamples || b.size() != kHeaderBytes + size_t(n) * kSampleBytes)
        return fail("it holds " + std::to_string(b.size()) + " bytes, not the " + std::to_string(n) + " samples it says");
    t.samples.resize(n);
    for (Sample& s : t.samples) {
        for (float* f : {&s.x, &s.y, &s.z, &s.yaw, &s.roll}) {
            *f = get_float(b, at);
            at += 4;
            if (!std::isfinite(*f) || std::fabs(*f) > 1e9f) return fail("a sample is not a finite position");
        }
    }
    // out is replaced only now; a failed decode leaves it as it was.
    out = std::move(t);
    return true;
}

} // namespace hl
