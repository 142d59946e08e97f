#include "KelvoPlatform/MemoryPressureSource.hpp"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace kelvo::platform {

namespace {

// The file opened with one trigger written to it, or -1.
int trigger(const std::filesystem::path& file, const char* rule) {
    const int fd = ::open(file.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    const std::size_t length = std::strlen(rule) + 1; // the kernel reads the rule up to its NUL
    if (::write(fd, rule, length) != static_cast<ssize_t>(length)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

std::unique_ptr<MemoryPressureSource> MemoryPressureSource::start(Handler handler,
                                                                  const std::filesystem::path& file) {
    // Windows of 2 s: the shortest the kernel lets a process without privileges ask for.
    const int warning = trigger(file, "some 150000 2000000");
    const int critical = warning < 0 ? -1 : trigger(file, "full 100000 2000000");
    const int stop = critical < 0 ? -1 : ::eventfd(0, EFD_CLOEXEC);
    if (stop < 0) {
        for (const int fd : {warning, critical})
            if (fd >= 0) ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<MemoryPressureSource>(
        new MemoryPressureSource(warning, critical, stop, std::move(handler)));
}

MemoryPressureSource::MemoryPressureSource(int warning, int critical, int stop, Handler handler)
    : warning_(warning)
    , critical_(critical)
    , stop_(stop)
    , handler_(std::move(handler))
    , thread_([this] { watch(); }) {}

MemoryPressureSource::~MemoryPressureSource() {
    const std::uint64_t one = 1;
    while (::write(stop_, &one, sizeof one) < 0 && errno == EINTR) {
    }
    thread_.join();
    for (const int fd : {warning_, critical_, stop_})
        ::close(fd);
}

void MemoryPressureSource::watch() {
    pollfd fds[3] = {{warning_, POLLPRI, 0}, {critical_, POLLPRI, 0}, {stop_, POLLIN, 0}};
    while (true) {
        if (::poll(fds, 3, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[2].revents != 0) return;
        // A trigger whose file went away reports an error once and then for ever: stop listening.
        if ((fds[0].revents | fds[1].revents) & (POLLERR | POLLNVAL)) return;
        if (fds[1].revents & POLLPRI)
            handler_(Level::critical);
        else if (fds[0].revents & POLLPRI)
            handler_(Level::warning);
    }
}

} // namespace kelvo::platform
