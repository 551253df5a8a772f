// The capped reader every downloaded or cached document goes through (level and remote
// configuration documents, the ads file): limits hold and what parses dumps and parses again.
#include "engine/core/JsonDocument.h"
#include "tests/fuzz/FuzzTarget.h"

#include <cstdlib>

HL_FUZZ_TARGET(json_document) {
    using namespace hl;
    const JsonLimits limits{64u << 10, 16, 256};
    nlohmann::ordered_json doc;
    std::string error;
    if (!parseJsonDocument(fuzz::text(data, size), "document", limits, doc, error)) return fuzz::Outcome::Refused;
    if (size > limits.maxBytes) std::abort();
    nlohmann::json again;
    if (!parseJsonDocument(doc.dump(), "document", JsonLimits{1u << 22, 16, 256}, again, error)) std::abort();
    return fuzz::Outcome::Accepted;
}
