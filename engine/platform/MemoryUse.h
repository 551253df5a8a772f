#pragma once
#include <cstddef>

namespace hl {

// How much memory the process holds, for the soak's check that a long session stays flat.
// Resident size from the kernel; heap bytes live in the allocator (ASan's own count in sanitizer
// builds, malloc's otherwise).
size_t residentBytes();
size_t heapBytesInUse();

} // namespace hl
