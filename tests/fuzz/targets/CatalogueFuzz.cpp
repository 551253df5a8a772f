// The bike catalogue file.
#include "progression/Catalogue.h"
#include "tests/fuzz/FuzzTarget.h"

// Parses the input as catalogue text into a fresh catalogue; parsed or rejected, the run returns
// 0.
HL_FUZZ_TARGET(catalogue) {
    hl::Catalogue catalogue;
    std::string error;
    hl::parseCatalogue(hl::fuzz::text(data, size), "catalogue.json", catalogue, error);
    return 0;
}
