#pragma once
#include <cstddef>

namespace hl::bench {

// Heap allocations since start, counted by the replaced global operator new of this binary.
std::size_t allocationCount();

} // namespace hl::bench
