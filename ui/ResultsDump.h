#pragma once

namespace hl {

// The dump's "results" section: the last run the results pop-up reckoned and what it paid.
void registerResultsDump();

} // namespace hl
