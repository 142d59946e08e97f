// Work split into parts that run on several threads, for big inputs whose parts do not depend on each
// other (the lists of a big document). Small inputs should not come here: a thread costs tens of µs.
#pragma once

#include <cstddef>
#include <functional>

namespace kelvo {

// The processors this process may run on (a pinned run or a container's share, not the machine's);
// at least 1.
unsigned verfuegbareProzessoren();

// Runs `arbeit(teil)` for every part in [0, teile) on up to `threads` threads, the caller being one
// of them (0: the processors available, at most `maxThreads`), and returns when every part has
// ended. Parts are handed out in order, one at a time, so a part may be of any size. When parts throw,
// the exception of the lowest part that threw is rethrown and the others are dropped; parts not yet
// started then do not start. One part, or one thread, runs on the caller alone.
void parallelTeile(std::size_t teile, const std::function<void(std::size_t teil)>& arbeit,
                   unsigned threads = 0);

// The same, and `weiter(teil)` called on the caller for every part in order, each as soon as its
// part and all before it have ended, while later parts still run (to hand results on in order, as
// into a file). A part that throws stops the rest: `weiter` is not called for it or any after it, and
// the exception is rethrown once the threads have stopped. What `weiter` throws stops the parts not
// yet started and is rethrown once the threads have stopped.
void parallelInReihe(std::size_t teile, const std::function<void(std::size_t teil)>& arbeit,
                     const std::function<void(std::size_t teil)>& weiter, unsigned threads = 0);

inline constexpr unsigned maxThreads = 16;

// For tests: called on the thread that stops the parts, once the stop is set and before it waits
// for the running ones, so parts that block on it end and no later part starts. It must not throw.
// Empty: none. Returns the one before.
std::function<void()> setzeAnhaltBeobachter(std::function<void()> beobachter);

} // namespace kelvo
