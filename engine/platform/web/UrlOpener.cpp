// A link opens in a new tab that cannot reach back into the game's page. With "noopener" the
// browser gives no handle back, so a blocked pop-up cannot be told from an opened one.
#include "engine/platform/UrlOpener.h"

#include <emscripten.h>

namespace hl {

bool systemUrlOpener(const std::string& url) {
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, url.c_str());
    return true;
}

} // namespace hl
