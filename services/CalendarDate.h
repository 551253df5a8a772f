#pragma once
#include "engine/platform/Application.h"

#include <string>

namespace hl {

// "YYYY-MM-DD" as a real calendar day (years 1970-9999), at noon; false for anything else.
bool parseCalendarDate(const std::string& text, LocalDateTime& out);

} // namespace hl
