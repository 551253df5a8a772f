#pragma once
#include <string>

namespace hl {

// Hands an already checked http(s) link to the platform: the desktop's opener, or a new browser
// tab. False when it could not be handed over.
bool systemUrlOpener(const std::string& url);

} // namespace hl
