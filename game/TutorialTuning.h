#pragma once
#include "world/TutorialTuning.h"

#include <filesystem>
#include <string>

namespace hl {

// Loads assets/tuning/tutorial.json over the defaults: the delay, the pickup range, the dimming and
// one instruction per step by the step's name. A field of the wrong type or out of its range, or a
// step without its instruction, is logged with the file and the field; the default stands for it.
TutorialTuning loadTutorialTuning(const std::filesystem::path& file);
// The same from JSON text; `name` is the file name the log gives. Returns how many problems were logged.
int parseTutorialTuning(const std::string& text, const std::string& name, TutorialTuning& out);

} // namespace hl
