// Peak memory of a piece of work, for the benchmarks that state it beside their speed.
#pragma once

#include <charconv>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace kelvo::bench {

// Growth of the resident set in KiB as /proc/self/status reports it, read without the locale.
inline double statusKiB(const char* name) {
    std::ifstream status("/proc/self/status");
    const std::string prefix(name);
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(prefix, 0) != 0) continue;
        std::size_t i = prefix.size();
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        double wert = -1;
        std::from_chars(line.data() + i, line.data() + line.size(), wert);
        return wert;
    }
    return -1.0;
}

// Growth of the resident set up to the moments the work calls its probe, measured in a child process
// whose high-water mark is reset first (the parent's inputs do not count). The kernel updates that
// mark lazily, so the work calls the probe while what it measures is alive. MiB, negative when not
// measurable.
inline double spitzeImKindMiB(const std::function<void(const std::function<void()>& probe)>& arbeit) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return -1;
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        // Free heap pages inherited from the parent would be reused without growing the resident set.
        ::malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5"; // the high-water mark restarts from now
        const double before = statusKiB("VmRSS:");
        double peak = -1;
        arbeit([&] { peak = std::max({peak, statusKiB("VmHWM:"), statusKiB("VmRSS:")}); });
        const double grown = (peak - before) / 1024.0;
        [[maybe_unused]] const auto n = ::write(pipeEnds[1], &grown, sizeof grown);
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    double grown = -1;
    if (::read(pipeEnds[0], &grown, sizeof grown) != sizeof grown) grown = -1;
    ::close(pipeEnds[0]);
    ::waitpid(child, nullptr, 0);
    return grown;
}

} // namespace kelvo::bench
