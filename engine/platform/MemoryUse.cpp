/*
 * Reports the process's memory from two sources, the kernel's page count and the allocator's own
 * bookkeeping.
 */
#include "engine/platform/MemoryUse.h"

#include <cstdio>
#include <malloc.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define HL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HL_ASAN 1
#endif
#endif
#ifdef HL_ASAN
// From the sanitizer runtime (its header does not ship with every compiler package).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace hl {

size_t residentBytes() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long pages = 0, resident = 0;
    int read = std::fscanf(f, "%lu %lu", &pages, &resident);
    std::fclose(f);
    // The second field of statm is the resident size in pages: 2560 pages of 4096 bytes make
    // 10485760 bytes. An unreadable or malformed file gives 0.
    return read == 2 ? resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE)) : 0;
}

size_t heapBytesInUse() {
#ifdef HL_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

} // namespace hl
