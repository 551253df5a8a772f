#pragma once

namespace hl {

// `hoverlane save decode FILE | encode JSON_FILE OUT | check FILE`, for players and support.
// argv[0] is "save". Returns the exit status: 0 done, 1 the file cannot be read or written,
// 2 wrong usage.
int runSaveTool(int argc, char** argv);

} // namespace hl
