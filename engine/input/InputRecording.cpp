/*
 * Turns a recorded run into one compact byte string and back. encode() writes the mark, the
 * format, the run's header fields, the settings, files and names tables, and last the events;
 * decode() reads the same fields in the same order through a Reader that stops at the first bad
 * value. No field carries a tag, so a change to the order or width on one side has to be made on
 * the other too. Events refer to names by index, which is why the names table comes before them.
 */
#include "engine/input/InputRecording.h"

#include <cmath>
#include <cstring>

namespace hl {
namespace {

constexpr char kMagic[8] = {'H', 'L', 'R', 'E', 'C', 'O', 'R', 'D'};

// Writing: unsigned numbers as LEB128, floats as their four bytes (a replay needs them exact).
void put_varint(std::string& out, uint64_t v) {
    // Seven bits go out per byte, lowest first, with the top bit set while more follow. 300
    // becomes 0xAC 0x02; 0 still takes one byte, written after the loop.
    while (v >= 0x80) {
        out += char(uint8_t(v) | 0x80);
        v >>= 7;
    }
    out += char(uint8_t(v));
}
void put_float(std::string& out, float f) {
    // Shifting the bits out lowest byte first makes the file independent of the machine's byte
    // order: 1.0f is 0x3F800000 and is written 00 00 80 3F.
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    for (int i = 0; i < 4; i++) out += char(uint8_t(bits >> (8 * i)));
}
void put_string(std::string& out, std::string_view s) {
    put_varint(out, s.size());
    out.append(s);
}

// Reading: every read checks what is left; the first failure keeps its reason and position.
struct Reader {
    std::string_view bytes;
    size_t at = 0;
    std::string reason;

    // Returns false so that a read can end with return fail(...). Later calls leave the first
    // reason in place, and the position is where reading had got to, past any bytes already taken.
    bool fail(const std::string& what) {
        if (reason.empty()) reason = what + " at byte " + std::to_string(at);
        return false;
    }
    bool varint(uint64_t& v, uint64_t max, const char* what) {
        // Set before anything can fail, because decode() copies v into an event's value before it
        // looks at whether the read succeeded.
        v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (at >= bytes.size()) return fail(std::string("the file ends inside ") + what);
            const uint8_t b = uint8_t(bytes[at++]);
            // Reverses put_varint: 0xAC 0x02 gives 0x2C, then 2 << 7 is added, making 300. Ten
            // bytes that all have the top bit set run the loop out and are refused.
            v |= uint64_t(b & 0x7F) << shift;
            if (!(b & 0x80)) {
                if (v > max) return fail(std::string(what) + " " + std::to_string(v) + " is over " + std::to_string(max));
                return true;
            }
        }
        return fail(std::string(what) + " is not a number");
    }
    bool byte(uint8_t& b, const char* what) {
        if (at >= bytes.size()) return fail(std::string("the file ends inside ") + what);
        b = uint8_t(bytes[at++]);
        return true;
    }
    bool flag(bool& v, const char* what) {
        uint8_t b;
        if (!byte(b, what)) return false;
        if (b > 1) return fail(std::string(what) + " is neither 0 nor 1");
        v = b == 1;
        return true;
    }
    bool number(float& f, const char* what) {
        // The subtraction cannot wrap, since no read moves `at` past the end.
        if (bytes.size() - at < 4) return fail(std::string("the file ends inside ") + what);
        uint32_t bits = 0;
        for (int i = 0; i < 4; i++) bits |= uint32_t(uint8_t(bytes[at++])) << (8 * i);
        std::memcpy(&f, &bits, 4);
        // Refuses NaN and the infinities, so the range checks and the replay work on ordinary
        // numbers.
        if (!std::isfinite(f)) return fail(std::string(what) + " is not a finite number");
        return true;
    }
    bool string(std::string& s, size_t max, const char* what) {
        uint64_t n;
        if (!varint(n, max, what)) return false;
        // Compared as 64 bits before n is narrowed to size_t and before s is allocated.
        if (n > bytes.size() - at) return fail(std::string("the file ends inside ") + what);
        s.assign(bytes.substr(at, size_t(n)));
        at += size_t(n);
        return true;
    }
    // A count of records that each take at least `minBytes`: more than the file could hold is refused
    // before anything is reserved for them.
    bool count(uint64_t& n, uint64_t max, size_t minBytes, const char* what) {
        if (!varint(n, max, what)) return false;
        // Dividing what is left avoids an overflow that multiplying n could cause. With 10 bytes
        // left and minBytes 2, a count of 5 passes and 6 is refused.
        if (n > (bytes.size() - at) / minBytes) return fail("the file is too short for " + std::string(what) + " it counts");
        return true;
    }
};

bool has_name(InputEvent::Kind k) {
    using K = InputEvent::Kind;
    // Both encode() and decode() ask this whether a name index follows the kind byte, so a new
    // kind that uses a name must be listed here.
    return k == K::Key || k == K::ControllerAxis || k == K::ControllerButton || k == K::Command;
}

} // namespace

const std::string* InputRecording::setting(std::string_view name) const {
    // The first match wins. The pointer refers into `settings` and holds only until that vector
    // changes.
    for (auto& [k, v] : settings)
        if (k == name) return &v;
    return nullptr;
}

uint16_t InputRecording::nameIndex(std::string_view name) {
    for (size_t i = 0; i < names.size(); i++)
        if (names[i] == name) return uint16_t(i);
    // Checked after the search, so a name already in the table is still found when it is full.
    // Valid indexes end at 65534, which leaves kMaxNames free to mean that the name was not added;
    // an overlong name gets the same answer.
    if (names.size() >= kMaxNames || name.size() > kMaxNameBytes) return uint16_t(kMaxNames);
    names.emplace_back(name);
    return uint16_t(names.size() - 1);
}

std::string InputRecording::encode() const {
    std::string out;
    out.reserve(64 + events.size() * 8);
    out.append(kMagic, sizeof kMagic);
    put_varint(out, kFormat);
    put_string(out, version);
    put_string(out, platform);
    put_varint(out, seed);
    put_varint(out, endFrame);
    put_varint(out, settings.size());
    for (auto& [k, v] : settings) put_string(out, k), put_string(out, v);
    put_varint(out, files.size());
    for (auto& [k, v] : files) put_string(out, k), put_string(out, v);
    put_varint(out, names.size());
    for (auto& n : names) put_string(out, n);
    put_varint(out, events.size());
    uint32_t frame = 0;
    using K = InputEvent::Kind;
    for (const InputEvent& e : events) {
        // Frames are stored as the distance from the previous event: 10, 10, 12 are written as 10,
        // 0, 2. Events must be in frame order; 10 followed by 9 would wrap to 4294967295, which
        // decode() refuses as over kMaxFrames.
        put_varint(out, e.frame - frame);
        frame = e.frame;
        out += char(uint8_t(e.kind));
        if (has_name(e.kind)) put_varint(out, e.name);
        // The payload has no stored length, so each case must write exactly what the same case in
        // decode() reads, or everything after it is misread.
        switch (e.kind) {
        case K::Key:
        case K::ControllerButton:
        case K::ControllerConnected: out += char(e.down ? 1 : 0); break;
        case K::MouseButton:
            put_varint(out, uint32_t(e.value));
            out += char(e.down ? 1 : 0);
            break;
        case K::MouseMove:
        case K::Scroll: put_float(out, e.x), put_float(out, e.y); break;
        case K::Touch:
            put_varint(out, uint32_t(e.value));
            out += char(e.phase);
            put_float(out, e.x), put_float(out, e.y);
            break;
        case K::Acceleration: put_float(out, e.x), put_float(out, e.y), put_float(out, e.z); break;
        case K::ControllerAxis:
        case K::FrameTime: put_float(out, e.x); break;
        case K::Command: break;
        }
    }
    return out;
}

bool InputRecording::decode(std::string_view bytes, InputRecording& out, std::string& reason) {
    // Clears what an earlier use left in `out`, so `bytes` must not be a view into the strings of
    // `out` itself.
    out = InputRecording{};
    Reader r{bytes, 0, {}};
    // Hands over the reader's reason and empties `out`, so a caller never sees a half-read
    // recording. The checks that set `reason` themselves return directly, as `out` is still empty
    // at that point.
    auto refuse = [&] {
        reason = r.reason;
        out = InputRecording{};
        return false;
    };
    if (bytes.size() > kMaxBytes) {
        reason = "it is " + std::to_string(bytes.size()) + " bytes, over the limit of " + std::to_string(kMaxBytes);
        return false;
    }
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        reason = "it is not a recording (no HLRECORD mark at its start)";
        return false;
    }
    r.at = sizeof kMagic;
    uint64_t format, n;
    if (!r.varint(format, UINT32_MAX, "the format")) return refuse();
    if (format != kFormat) {
        reason = "its format " + std::to_string(format) + " is not the format " + std::to_string(kFormat) + " this build reads";
        return false;
    }
    uint64_t seed, endFrame;
    if (!r.string(out.version, 256, "the version") || !r.string(out.platform, 64, "the platform") ||
        !r.varint(seed, UINT32_MAX, "the seed") || !r.varint(endFrame, kMaxFrames, "the frame count"))
        return refuse();
    out.seed = uint32_t(seed);
    out.endFrame = uint32_t(endFrame);

    // An entry takes at least two bytes, the zero lengths of an empty name and an empty value.
    if (!r.count(n, kMaxSettings, 2, "the settings")) return refuse();
    out.settings.resize(size_t(n));
    for (auto& [k, v] : out.settings)
        if (!r.string(k, 64, "a setting's name") || !r.string(v, kMaxFileBytes, "a setting's value")) return refuse();
    if (!r.count(n, kMaxFiles, 2, "the data files")) return refuse();
    out.files.resize(size_t(n));
    for (auto& [k, v] : out.files) {
        if (!r.string(k, 255, "a data file's name") || !r.string(v, kMaxFileBytes, "a data file")) return refuse();
        // Only a plain name: a recording never writes outside the folder it is replayed in.
        if (k.empty() || k == "." || k == ".." || k.find('/') != std::string::npos ||
            k.find('\\') != std::string::npos || k.find('\0') != std::string::npos)
            return r.fail("the data file name '" + k + "' is not a plain file name"), refuse();
    }
    if (!r.count(n, kMaxNames, 1, "the names")) return refuse();
    out.names.resize(size_t(n));
    for (auto& s : out.names)
        if (!r.string(s, kMaxNameBytes, "a name")) return refuse();

    // The bytes left are the real limit here: at two bytes an event, a file of kMaxBytes holds
    // fewer than 33554432 of them.
    if (!r.count(n, UINT32_MAX, 2, "the events")) return refuse();
    out.events.resize(size_t(n));
    uint64_t frame = 0;
    using K = InputEvent::Kind;
    for (InputEvent& e : out.events) {
        uint64_t delta, v;
        uint8_t kind;
        if (!r.varint(delta, kMaxFrames, "an event's frame") || !r.byte(kind, "an event's kind")) return refuse();
        // Adds up the distances encode() wrote: 5, 0, 3 give frames 5, 5, 8. The order therefore
        // cannot go backwards, and checking against endFrame each time keeps the sum within 32
        // bits.
        frame += delta;
        // The comma runs fail() to record the reason, then returns the result of refuse(), which
        // copies it out.
        if (frame > out.endFrame) return r.fail("an event comes after the last frame"), refuse();
        if (kind >= InputEvent::kKinds) return r.fail("event kind " + std::to_string(kind) + " is unknown"), refuse();
        e.frame = uint32_t(frame);
        e.kind = K(kind);
        if (has_name(e.kind)) {
            // With an empty table, size() - 1 would wrap to a huge limit, so the limit becomes 0
            // and the next check refuses the one index that still gets through.
            if (!r.varint(v, out.names.size() ? out.names.size() - 1 : 0, "an event's name")) return refuse();
            if (out.names.empty()) return r.fail("an event names a name the file does not hold"), refuse();
            e.name = uint16_t(v);
        }
        bool ok = true;
        switch (e.kind) {
        case K::Key:
        case K::ControllerButton:
        case K::ControllerConnected: ok = r.flag(e.down, "a press"); break;
        case K::MouseButton:
            ok = r.varint(v, 2, "a mouse button") && r.flag(e.down, "a press");
            e.value = int32_t(v);
            break;
        case K::MouseMove:
        case K::Scroll: ok = r.number(e.x, "a position") && r.number(e.y, "a position"); break;
        case K::Touch:
            ok = r.varint(v, 1000000, "a finger") && r.byte(e.phase, "a touch phase") && r.number(e.x, "a position") &&
                 r.number(e.y, "a position");
            e.value = int32_t(v);
            if (ok && e.phase > 4) ok = r.fail("touch phase " + std::to_string(e.phase) + " is unknown");
            break;
        case K::Acceleration:
            ok = r.number(e.x, "a tilt") && r.number(e.y, "a tilt") && r.number(e.z, "a tilt");
            break;
        case K::ControllerAxis: ok = r.number(e.x, "an axis"); break;
        case K::FrameTime:
            ok = r.number(e.x, "a frame time");
            // Both ends are allowed: 0 and 1 second pass, 1.5 is refused.
            if (ok && (e.x < 0 || e.x > 1)) ok = r.fail("a frame time of " + std::to_string(e.x) + " s");
            break;
        case K::Command: break;
        }
        if (!ok) return refuse();
    }
    // The last event must end exactly at the end of the data.
    if (r.at != bytes.size()) return r.fail("bytes follow the last event"), refuse();
    return true;
}

} // namespace hl
