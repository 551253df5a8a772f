#pragma once
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace hl {

// SDL's offscreen driver and Mesa keep a few small blocks of the window, the context and the first
// compiled shader variants in places the leak checker cannot trace, and free them only partly on
// teardown; under the checker that would fail every run that opens a window. While one of these
// lives, what the libraries allocate is not counted as a leak.
struct DriverAllocationsNotCounted {
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocationsNotCounted() { __lsan_disable(); }
    ~DriverAllocationsNotCounted() { __lsan_enable(); }
    DriverAllocationsNotCounted(const DriverAllocationsNotCounted&) = delete;
    DriverAllocationsNotCounted& operator=(const DriverAllocationsNotCounted&) = delete;
#endif
};

} // namespace hl
