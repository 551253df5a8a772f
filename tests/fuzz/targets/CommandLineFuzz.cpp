// The command line, NUL-separated arguments: what is accepted keeps every value in its range and
// reads the same again; what is refused says why.
#include "app/CommandLine.h"
#include "tests/fuzz/FuzzTarget.h"

#include <cmath>
#include <cstdlib>

HL_FUZZ_TARGET(command_line) {
    using namespace hl;
    // Starts with one empty argument, and each NUL opens another: "a", NUL, "b" gives two, and a
    // trailing NUL leaves an empty last one. Empty input is thus a single empty argument.
    std::vector<std::string> args(1);
    for (char c : fuzz::text(data, size)) {
        if (c == '\0')
            args.emplace_back();
        else
            args.back() += c;
    }
    CommandLine cl;
    std::string error;
    if (!CommandLine::parse(args, cl, error)) {
        if (error.empty()) std::abort();
        return fuzz::Outcome::Refused;
    }
    if (!error.empty()) std::abort();
    // Frames and seconds are optional, so their limits apply only when given. Width, height and
    // platform always hold a value and must be valid even when left at their defaults.
    if (cl.frames && (*cl.frames < 0 || *cl.frames > CommandLine::kMaxFrames)) std::abort();
    if (cl.seconds && !(std::isfinite(*cl.seconds) && *cl.seconds >= 0 && *cl.seconds <= CommandLine::kMaxSeconds))
        std::abort();
    if (cl.width < 16 || cl.width > 8192 || cl.height < 16 || cl.height > 8192) std::abort();
    if (cl.platform != "editor" && cl.platform != "android" && cl.platform != "ios") std::abort();
    // Parses the same arguments into a new object, so a result that depended on earlier state
    // would show up as a difference.
    CommandLine again;
    if (!CommandLine::parse(args, again, error) || again.frames != cl.frames || again.seconds != cl.seconds ||
        again.script != cl.script || again.seed != cl.seed || again.level != cl.level)
        std::abort();
    return fuzz::Outcome::Accepted;
}
