// Programs run whole from a benchmark: the command-line program built beside it, and one run's
// wall-clock and processor seconds, page faults and peak resident set.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kelvo::bench {

struct ProzessLauf {
    double sekunden = 0;
    double prozessor = 0; // user and system seconds of the process
    double seitenfehler = 0;
    double spitzeMiB = 0;
};

// `kelvo-bench-starter` of this build, beside the benchmarks.
inline std::filesystem::path starterPfad() {
    return std::filesystem::canonical("/proc/self/exe").parent_path() / "kelvo-bench-starter";
}

// Runs argumente[0] directly and returns its standard output; aborts when it cannot start or does not
// end with status 0. For children that measure themselves (a fresh process per sample).
inline std::string ausgabeVon(const std::vector<std::string>& argumente) {
    std::vector<char*> argv;
    for (const auto& a : argumente)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int rohr[2];
    if (::pipe(rohr) != 0) std::abort();
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, rohr[1], 1);
    posix_spawn_file_actions_addclose(&aktionen, rohr[0]);
    pid_t pid = 0;
    const int gestartet = posix_spawn(&pid, argv[0], &aktionen, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&aktionen);
    ::close(rohr[1]);
    if (gestartet != 0) std::abort();
    std::string text;
    char puffer[4096];
    for (ssize_t n; (n = ::read(rohr[0], puffer, sizeof puffer)) != 0;) {
        if (n > 0)
            text.append(puffer, static_cast<size_t>(n));
        else if (errno != EINTR)
            break;
    }
    ::close(rohr[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
    return text;
}

// Runs argumente[0] with its standard output dropped, through the starter: a child forked from this
// process would count this process's resident pages in its peak. Aborts when it cannot start or does
// not end with status 0 (a benchmark of a failing run would time the failure).
inline ProzessLauf prozessLauf(const std::vector<std::string>& argumente) {
    std::vector<std::string> mitStarter{starterPfad().string()};
    mitStarter.insert(mitStarter.end(), argumente.begin(), argumente.end());
    const std::string zeile = ausgabeVon(mitStarter);
    long long werte[5] = {-1, 0, 0, 0, 0};
    const char* p = zeile.data();
    const char* ende = zeile.data() + zeile.size();
    for (auto& w : werte) {
        while (p < ende && *p == ' ')
            ++p;
        p = std::from_chars(p, ende, w).ptr;
    }
    if (werte[0] != 0) std::abort();
    return {static_cast<double>(werte[1]) * 1e-9, static_cast<double>(werte[2]) * 1e-6,
            static_cast<double>(werte[3]), static_cast<double>(werte[4]) / 1024.0};
}

// `kelvocad-cli` of this build, beside the benchmarks' folder; it may not be built.
inline std::filesystem::path cliPfad() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "kelvocad-cli" /
           "kelvocad-cli";
}

} // namespace kelvo::bench
