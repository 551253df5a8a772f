#pragma once

namespace hl {

// The game's entry point: command line, start-up, the frame loop, exit. Returns the exit status
// (2 for a bad command line or script).
int runApp(int argc, char** argv);

} // namespace hl
