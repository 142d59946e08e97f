// Giving the heap's free pages back to the system.
#pragma once

namespace kelvo::platform::MemoryRelease {

// Hands the free pages of every heap arena back to the system. Called after a big transient build (a
// parse, a union of many walls) has freed its many small blocks: the allocator keeps those pages resident
// in the threads' arenas, where the next step, which takes as much again, does not reuse them, so the
// process would hold both at its peak.
void returnFreedHeap();

} // namespace kelvo::platform::MemoryRelease
