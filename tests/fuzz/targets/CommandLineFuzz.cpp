// The command line: NUL-separated arguments.
#include "app/CommandLine.h"
#include "tests/fuzz/FuzzTarget.h"

// Splits the input at each NUL and parses the pieces. Starting with one empty argument keeps
// args.back() valid even for empty input.
HL_FUZZ_TARGET(command_line) {
    std::vector<std::string> args(1);
    for (char c : hl::fuzz::text(data, size)) {
        if (c == '\0')
            args.emplace_back();
        else
            args.back() += c;
    }
    hl::CommandLine cl;
    std::string error;
    hl::CommandLine::parse(args, cl, error);
    return 0;
}
