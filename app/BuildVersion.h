#pragma once

namespace hl {

// The version of this build: the project's version and the commit it was configured at. A recording
// is played back only by the build that made it.
const char* buildVersion();

} // namespace hl
