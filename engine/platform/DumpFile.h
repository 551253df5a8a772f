#pragma once
#include <string>

namespace hl {

// Writes the state dump (DumpRegistry::collect) to `path` as the atomic writer does: the whole
// dump or the file as it was, through a symlink to its target, and a folder, FIFO or device at the
// path is refused rather than written into. False, with the reason in the log, when it fails.
bool writeDumpFile(const std::string& path);

} // namespace hl
