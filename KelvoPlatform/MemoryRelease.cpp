/*
 * Asks glibc's malloc_trim to release free heap memory, keeping no padding.
 */
#include "KelvoPlatform/MemoryRelease.hpp"

#include <malloc.h>

namespace kelvo::platform::MemoryRelease {

void returnFreedHeap() {
    ::malloc_trim(0);
}

} // namespace kelvo::platform::MemoryRelease
