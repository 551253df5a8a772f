// A recording as --replay reads it: whatever the bytes, an answer without a crash, and what is
// accepted writes out again to a recording that reads the same.
#include "engine/input/InputRecording.h"
#include "tests/fuzz/FuzzTarget.h"

#include <cstdlib>

HL_FUZZ_TARGET(input_recording) {
    using namespace hl;
    InputRecording r;
    std::string reason;
    if (!InputRecording::decode(fuzz::text(data, size), r, reason)) {
        if (reason.empty()) std::abort();
        return fuzz::Outcome::Refused;
    }
    InputRecording back;
    if (!InputRecording::decode(r.encode(), back, reason) || back.events.size() != r.events.size() ||
        back.names != r.names || back.files != r.files || back.endFrame != r.endFrame)
        std::abort();
    return fuzz::Outcome::Accepted;
}
