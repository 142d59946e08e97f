#pragma once
// A memory cap for a forked probe: RLIMIT_AS counts the address space already held, and under
// AddressSanitizer that is terabytes of reserved shadow, so a cap is always the space held now plus
// what the probe may take.
#include <cstddef>
#include <fstream>
#include <string>

#include <sys/resource.h>

namespace kelvo::testwerkzeuge {

// The address space the process holds now, from /proc; 0 when unknown.
inline std::size_t adressraum() {
    std::ifstream status("/proc/self/status");
    std::string zeile;
    while (std::getline(status, zeile))
        if (zeile.starts_with("VmSize:")) return std::stoull(zeile.substr(7)) * 1024;
    return 0;
}

// Lets the calling process grow by `zuwachs` bytes of address space at most; false when the space held
// is unknown or the limit cannot be set.
inline bool begrenzeZuwachs(std::size_t zuwachs) {
    const std::size_t jetzt = adressraum();
    if (jetzt == 0) return false;
    const rlimit grenze{jetzt + zuwachs, jetzt + zuwachs};
    return ::setrlimit(RLIMIT_AS, &grenze) == 0;
}

} // namespace kelvo::testwerkzeuge
