#pragma once
#include <cstddef>
#include <string_view>

namespace hl {

// Limits on a JSON document that comes from outside (a file, a download, a cache). Too big or too
// deep is refused before it is parsed, with the document's name and the limit in the message.
struct JsonLimits {
    size_t maxBytes = 1u << 20;
    int maxDepth = 32;
    // Keeping key order costs a search per key, so documents read in order also cap an object's keys.
    size_t maxOrderedKeys = 4096;
};

// The deepest nesting of [ and { outside strings, counted no further than `stopAbove`.
int jsonNestingDepth(std::string_view text, int stopAbove);

} // namespace hl
