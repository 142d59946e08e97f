// Big structures given back beside the caller: freeing a hundred thousand nodes or entries takes long
// enough to hold input when it falls on the main thread.
#pragma once

#include <system_error>
#include <thread>
#include <utility>

namespace kelvo {

// Destroys `wert` on a thread of its own, or here when no thread can be started. It must own all it
// frees: nothing the caller goes on using.
template <typename T> void freigebenNebenher(T wert) {
    try {
        std::thread([w = std::move(wert)]() mutable { T weg = std::move(w); }).detach();
    } catch (const std::system_error&) {
        // The lambda and what it held are gone with the failed start.
    }
}

} // namespace kelvo
