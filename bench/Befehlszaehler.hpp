// One piece of work's wall time, the instructions this thread ran in user space and its page faults:
// on a loaded machine the instruction count stays put while the time follows the queue for a core.
#pragma once

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace kelvo::bench {

struct Aufwand {
    double mikrosekunden = 0;
    double befehle = -1; // -1: the kernel gives no counter (perf_event_paranoid, a container)
    double seitenfehler = 0;
};

class Befehlszaehler {
public:
    Befehlszaehler() {
        perf_event_attr a{};
        a.type = PERF_TYPE_HARDWARE;
        a.size = sizeof a;
        a.config = PERF_COUNT_HW_INSTRUCTIONS;
        a.disabled = 1;
        a.exclude_kernel = 1;
        a.exclude_hv = 1;
        fd_ = static_cast<int>(::syscall(SYS_perf_event_open, &a, 0, -1, -1, 0));
    }
    ~Befehlszaehler() {
        if (fd_ >= 0) ::close(fd_);
    }
    Befehlszaehler(const Befehlszaehler&) = delete;
    Befehlszaehler& operator=(const Befehlszaehler&) = delete;

    template <typename F> Aufwand miss(F&& tun) {
        rusage r0{}, r1{};
        ::getrusage(RUSAGE_THREAD, &r0);
        if (fd_ >= 0) {
            ::ioctl(fd_, PERF_EVENT_IOC_RESET, 0);
            ::ioctl(fd_, PERF_EVENT_IOC_ENABLE, 0);
        }
        const auto t0 = jetztNs();
        tun();
        const auto t1 = jetztNs();
        if (fd_ >= 0) ::ioctl(fd_, PERF_EVENT_IOC_DISABLE, 0);
        ::getrusage(RUSAGE_THREAD, &r1);
        Aufwand a;
        a.mikrosekunden = double(t1 - t0) * 1e-3;
        std::uint64_t n = 0;
        if (fd_ >= 0 && ::read(fd_, &n, sizeof n) == sizeof n) a.befehle = double(n);
        a.seitenfehler = double((r1.ru_minflt + r1.ru_majflt) - (r0.ru_minflt + r0.ru_majflt));
        return a;
    }

private:
    static std::int64_t jetztNs() {
        timespec t{};
        ::clock_gettime(CLOCK_MONOTONIC, &t);
        return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
    }
    int fd_ = -1;
};

// The value at fraction q (0…1) of the sorted values, nearest rank; 0 for none.
inline double anteilWert(std::vector<double> werte, double q) {
    if (werte.empty()) return 0;
    std::sort(werte.begin(), werte.end());
    const auto i = static_cast<std::size_t>(std::clamp(q, 0.0, 1.0) * double(werte.size() - 1) + 0.5);
    return werte[i];
}

} // namespace kelvo::bench
