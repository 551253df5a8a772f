#pragma once
#include <cstddef>

namespace hl::bench {

// Heap allocations since start: operator new and Bullet's allocator in this binary.
//
// To find where a steady frame allocates, run with HL_ALLOC_TRACE=N: the benches read this count
// just before and just after their timed loop, so between those two reads the first N
// allocations each print a backtrace to stderr (resolve the offsets with addr2line -Cfip -e).
std::size_t allocationCount();

} // namespace hl::bench
