#pragma once
#include <string>
#include <vector>

namespace hl {

struct CommandLine;

// One option of the command line: what --help prints for it and how its value is taken. A new
// option is one entry of the table in app/CommandLineOptions.cpp (and its field in CommandLine).
struct CommandLineOption {
    const char* name;  // "--frames"
    const char* value; // what follows it in the help ("N"), or nullptr for a flag
    const char* help;
    // Takes the value (empty for a flag) into `out`; false with what is wrong in `error`.
    bool (*take)(const std::string& value, CommandLine& out, std::string& error);
};

// Every option, in the order --help lists them.
const std::vector<CommandLineOption>& commandLineOptions();

} // namespace hl
