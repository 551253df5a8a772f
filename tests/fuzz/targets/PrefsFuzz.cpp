// prefs.json: parsed, clamped, and written out again.
#include "engine/platform/Prefs.h"
#include "tests/fuzz/FuzzTarget.h"

#include <cmath>
#include <cstdlib>

HL_FUZZ_TARGET(prefs) {
    using namespace hl;
    std::string why;
    if (!Prefs::loadText(std::string(fuzz::text(data, size)), why)) return fuzz::Outcome::Refused;
    const nlohmann::ordered_json values = Prefs::snapshot();
    // JSON cannot express NaN or infinity, and the library writes either as null, so a non-finite
    // float left among the accepted values aborts the run.
    for (const auto& value : values)
        if (value.is_number_float() && !std::isfinite(value.get<double>())) std::abort();
    return fuzz::Outcome::Accepted;
}
