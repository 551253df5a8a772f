/*
 * Hands out the build's version text, "dev" when none is defined.
 */
#include "app/BuildVersion.h"

#ifndef HL_BUILD_VERSION
#define HL_BUILD_VERSION "dev"
#endif

namespace hl {

const char* buildVersion() { return HL_BUILD_VERSION; }

} // namespace hl
