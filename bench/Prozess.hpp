// Programs run whole from a benchmark: the command-line program built beside it, and one run's
// wall-clock and processor seconds, page faults and peak resident set.
#pragma once

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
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

// Runs argumente[0] with its standard output dropped; aborts when it cannot start or does not end
// with status 0 (a benchmark of a failing run would time the failure).
inline ProzessLauf prozessLauf(const std::vector<std::string>& argumente) {
    std::vector<char*> argv;
    for (const auto& a : argumente)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_addopen(&aktionen, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &aktionen, nullptr, argv.data(), environ) != 0) std::abort();
    int status = 0;
    rusage r{};
    wait4(pid, &status, 0, &r);
    const std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
    posix_spawn_file_actions_destroy(&aktionen);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
    return {d.count(),
            static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
                static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) * 1e-6,
            static_cast<double>(r.ru_minflt + r.ru_majflt), static_cast<double>(r.ru_maxrss) / 1024.0};
}

// `kelvocad-cli` of this build, beside the benchmarks' folder; it may not be built.
inline std::filesystem::path cliPfad() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "kelvocad-cli" /
           "kelvocad-cli";
}

} // namespace kelvo::bench
