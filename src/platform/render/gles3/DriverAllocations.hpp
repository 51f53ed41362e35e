#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// The window system and the GL driver keep a few allocations until the process ends, some in
// driver modules unloaded by then, so no suppression list can name them. They are theirs, not
// the game's: while one of these lives, the leak checker skips what is allocated.
class [[maybe_unused]] DriverAllocations {
public:
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocations() { __lsan_disable(); }
    ~DriverAllocations() { __lsan_enable(); }
#else
    DriverAllocations() = default;
#endif
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};
