// In a page the browser holds the certificates: there is no store of ours to read.
#include "engine/platform/HttpsTrust.h"

namespace hl {

void* HttpsTrust::store(const std::string&, std::string* error) {
    if (error) *error = "the browser checks the certificates itself";
    return nullptr;
}

} // namespace hl
