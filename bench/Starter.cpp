// The small process that starts a benchmark's child program and reports its run. A child forked from
// the benchmark itself would carry the benchmark's resident pages until its exec, and `wait4` counts
// that high-water mark as the child's; forked from this process, the child starts from a few pages.
//
//   kelvo-bench-starter PROGRAM [ARGUMENT...]
//
// The child's standard output is dropped; this process writes one line to its own standard output:
// "<status> <nanoseconds> <processor microseconds> <page faults> <peak KiB>", integers all, with
// status the child's exit status, or 128 + the signal that ended it, or 127 when it could not start.
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

long long jetztNs() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: kelvo-bench-starter PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    const long long start = jetztNs();
    const pid_t kind = ::fork();
    if (kind < 0) return 1;
    if (kind == 0) {
        const int leer = ::open("/dev/null", O_WRONLY);
        if (leer >= 0) ::dup2(leer, 1);
        ::execv(argv[1], argv + 1);
        ::_exit(127);
    }
    int status = 0;
    rusage r{};
    while (::wait4(kind, &status, 0, &r) < 0) {
        if (errno != EINTR) return 1;
    }
    const long long ns = jetztNs() - start;
    const int ende = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    const long long prozessorUs =
        (static_cast<long long>(r.ru_utime.tv_sec) + r.ru_stime.tv_sec) * 1'000'000LL + r.ru_utime.tv_usec +
        r.ru_stime.tv_usec;
    std::printf("%d %lld %lld %ld %ld\n", ende, ns, prozessorUs, r.ru_minflt + r.ru_majflt, r.ru_maxrss);
    return 0;
}
