#include "KelvoPlatform/RegularFile.hpp"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvo::platform::RegularFile {

namespace {

template <typename Content>
std::optional<Content> readInto(const std::filesystem::path& path, std::size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO without a writer would wait for one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return std::nullopt;
    Content content;
    // Files under /proc report no size; their content still comes.
    if (info.st_size > 0) content.reserve(std::min(static_cast<std::size_t>(info.st_size), maxBytes));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) return content;
        if (static_cast<std::size_t>(n) > maxBytes - content.size()) return std::nullopt;
        content.insert(content.end(), buffer, buffer + n);
    }
}

} // namespace

std::optional<std::string> readText(const std::filesystem::path& path, std::size_t maxBytes) {
    return readInto<std::string>(path, maxBytes);
}

std::optional<std::vector<std::uint8_t>> readBytes(const std::filesystem::path& path, std::size_t maxBytes) {
    return readInto<std::vector<std::uint8_t>>(path, maxBytes);
}

} // namespace kelvo::platform::RegularFile
