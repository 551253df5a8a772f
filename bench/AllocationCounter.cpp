#include "bench/AllocationCounter.h"

#include <LinearMath/btAlignedAllocator.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <new>

namespace {
std::atomic<std::size_t> g_allocations{0};

// The opt-in backtraces: how many are left in the current timed loop, and a guard so the
// backtrace machinery's own allocations are not traced.
long g_traceLimit = -1; // -1 until the environment has been read
bool g_tracing = false;
long g_traceLeft = 0;
thread_local bool t_inTrace = false;

void traceAllocation(std::size_t size) {
    if (!g_tracing || g_traceLeft <= 0 || t_inTrace) return;
    t_inTrace = true;
    g_traceLeft--;
    void* frames[48];
    int n = backtrace(frames, 48);
    std::fprintf(stderr, "--- allocation of %zu bytes in a timed loop:\n", size);
    backtrace_symbols_fd(frames, n, 2);
    t_inTrace = false;
}

void* counted(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    traceAllocation(size);
    return std::malloc(size ? size : 1);
}

// Bullet's arrays and pools grow through its own allocator, not operator new.
void* bullet_alloc(std::size_t size) { return counted(size); }
void bullet_free(void* p) { std::free(p); }
const bool g_bulletCounted = (btAlignedAllocSetCustom(bullet_alloc, bullet_free), true);
} // namespace

namespace hl::bench {
std::size_t allocationCount() {
    if (g_traceLimit < 0) {
        const char* env = std::getenv("HL_ALLOC_TRACE");
        g_traceLimit = env ? std::atol(env) : 0;
        if (g_traceLimit > 0) {
            void* warm[1];
            t_inTrace = true;
            backtrace(warm, 1); // loads what backtrace needs before any loop is traced
            t_inTrace = false;
        }
    }
    if (g_traceLimit > 0) {
        g_tracing = !g_tracing; // reads come in pairs around each timed loop
        g_traceLeft = g_traceLimit;
    }
    return g_allocations.load(std::memory_order_relaxed);
}
} // namespace hl::bench

void* operator new(std::size_t size) {
    if (void* p = counted(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counted(size); }
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return operator new(size, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
