// Temporary file beside the target so the final rename never crosses file systems.
#include "AtomicFile.hpp"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvo::platform {

namespace {

// -1: no injected failure; otherwise the Kind to fail at.
std::atomic<int> injectedFailure{-1};

bool shouldFail(AtomicFileError::Kind step) {
    return injectedFailure.load(std::memory_order_relaxed) == static_cast<int>(step);
}

[[noreturn]] void fail(AtomicFileError::Kind kind, int error, const std::filesystem::path& path) {
    const char* what = "";
    switch (kind) {
    case AtomicFileError::Kind::createTemporary:
        what = "cannot create a temporary file for ";
        break;
    case AtomicFileError::Kind::write:
        what = "cannot write ";
        break;
    case AtomicFileError::Kind::sync:
        what = "cannot sync ";
        break;
    case AtomicFileError::Kind::rename:
        what = "cannot replace ";
        break;
    }
    throw AtomicFileError(kind, std::error_code(error, std::generic_category()), what + path.string());
}

std::string randomSuffix() {
    thread_local std::mt19937_64 engine(std::random_device{}());
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string suffix(10, '0');
    for (char& c : suffix)
        c = digits[engine() % 36];
    return suffix;
}

// Closes the descriptor and removes the temporary file unless released.
struct Temporary {
    int fd = -1;
    std::filesystem::path path;
    bool keep = false;
    ~Temporary() {
        if (fd >= 0) ::close(fd);
        if (!keep && !path.empty()) ::unlink(path.c_str());
    }
};

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

void AtomicFile::write(const std::filesystem::path& path, std::string_view bytes) {
    using Kind = AtomicFileError::Kind;
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const std::string name = path.filename().string();

    Temporary temp;
    if (shouldFail(Kind::createTemporary)) fail(Kind::createTemporary, EIO, path);
    for (int attempt = 0; attempt < 100 && temp.fd < 0; ++attempt) {
        std::filesystem::path candidate = folder / ("." + name + "." + randomSuffix() + ".tmp");
        // 0666 lets the umask decide a new file's mode, as a plain create would.
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            temp.fd = fd;
            temp.path = std::move(candidate);
        } else if (errno != EEXIST && errno != EINTR) {
            fail(Kind::createTemporary, errno, path);
        }
    }
    if (temp.fd < 0) fail(Kind::createTemporary, EEXIST, path);

    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        if (::fchmod(temp.fd, old.st_mode & 07777) != 0) fail(Kind::write, errno, path);
    }
    if (shouldFail(Kind::write)) fail(Kind::write, EIO, path);
    if (!writeAll(temp.fd, bytes)) fail(Kind::write, errno, path);
    if (shouldFail(Kind::sync)) fail(Kind::sync, EIO, path);
    if (::fsync(temp.fd) != 0) fail(Kind::sync, errno, path);
    const int fd = temp.fd;
    temp.fd = -1;
    if (::close(fd) != 0) fail(Kind::write, errno, path);
    if (shouldFail(Kind::rename)) fail(Kind::rename, EIO, path);
    if (::rename(temp.path.c_str(), path.c_str()) != 0) fail(Kind::rename, errno, path);
    temp.keep = true;

    // The rename is durable only once the folder entry is on disk; the data is already in place, so a
    // folder that cannot be synced is not worth failing for.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

void AtomicFile::setFailureForTesting(std::optional<AtomicFileError::Kind> step) {
    injectedFailure.store(step ? static_cast<int>(*step) : -1, std::memory_order_relaxed);
}

} // namespace kelvo::platform
