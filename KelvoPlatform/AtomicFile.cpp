// Temporary file beside the target so the final rename never crosses file systems.
#include "KelvoPlatform/AtomicFile.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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
    case AtomicFileError::Kind::notRegularFile:
        what = "not a regular file: ";
        break;
    case AtomicFileError::Kind::readOnly:
        what = "write-protected: ";
        break;
    case AtomicFileError::Kind::replaced:
        what = "another file took the name of ";
        break;
    case AtomicFileError::Kind::renamedAway:
        what = "renamed or moved away since it was opened: ";
        break;
    }
    throw AtomicFileError(kind, std::error_code(error, std::generic_category()), what + path.string(),
                          path.string());
}

std::string randomSuffix() {
    thread_local std::mt19937_64 engine(std::random_device{}());
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string suffix(10, '0');
    for (char& c : suffix)
        c = digits[engine() % 36];
    return suffix;
}

// Closes the descriptor and removes the temporary file unless released. The file is named within
// the folder's descriptor: a folder renamed meanwhile still loses it, not a file of that name elsewhere.
struct Temporary {
    int fd = -1;
    int folderFd = AT_FDCWD;
    std::string name;
    bool keep = false;
    ~Temporary() {
        if (fd >= 0) ::close(fd);
        if (!keep && !name.empty()) ::unlinkat(folderFd, name.c_str(), 0);
    }
};

struct FolderHandle {
    int fd = -1;
    ~FolderHandle() {
        if (fd >= 0) ::close(fd);
    }
};

// The pinned file of this thread's current PinnedWrite, if any.
thread_local AtomicFile::Pinned* guardedFile = nullptr;

bool sameFile(const struct stat& st, std::optional<std::uint64_t> device,
              std::optional<std::uint64_t> inode) {
    return device && inode && static_cast<std::uint64_t>(st.st_dev) == *device &&
           static_cast<std::uint64_t>(st.st_ino) == *inode;
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// The folder the pinned file's name leads to is the one it lay in when pinned (or was never known).
bool sameFolder(const AtomicFile::Pinned& pinned) {
    if (!pinned.folderDevice || !pinned.folderInode) return true;
    struct stat st {};
    return ::stat(folderOf(pinned.file).c_str(), &st) == 0 &&
           sameFile(st, pinned.folderDevice, pinned.folderInode);
}

// Closed with the last copy of the pin that holds it.
std::shared_ptr<const int> holdFile(int fd) {
    if (fd < 0) return nullptr;
    return std::shared_ptr<const int>(new int(fd), [](const int* held) {
        ::close(*held);
        delete held;
    });
}

// The pinned file still has a name somewhere: renamed or moved away, not deleted.
bool stillLinked(const AtomicFile::Pinned& pinned) {
    struct stat st {};
    return pinned.handle && ::fstat(*pinned.handle, &st) == 0 && st.st_nlink > 0;
}

// The guard of a write of `requested`, when a PinnedWrite pins that very name.
AtomicFile::Pinned* guardFor(const std::filesystem::path& requested) {
    return guardedFile && guardedFile->file == requested ? guardedFile : nullptr;
}

// The name still holds the pinned file, or nothing where the file was and the file is deleted; with
// `folderFd`, the folder the name leads to is still the one the temporary file lies in, so a renamed
// folder with a new document at its old path is not written into. True when the name holds the file.
bool checkPinned(const AtomicFile::Pinned& pinned, int folderFd) {
    using Kind = AtomicFileError::Kind;
    const std::filesystem::path& path = pinned.file;
    struct stat st {};
    const bool there = ::lstat(path.c_str(), &st) == 0;
    if (there) {
        if (!sameFile(st, pinned.device, pinned.inode)) fail(Kind::replaced, EEXIST, path);
    } else if (errno != ENOENT) {
        fail(Kind::replaced, errno, path);
    } else if (stillLinked(pinned)) {
        // Written now, the document would live on twice: the old under its new name, this one here.
        fail(Kind::renamedAway, ENOENT, path);
    } else if (!sameFolder(pinned)) {
        fail(Kind::replaced, ENOENT, path);
    }
    if (folderFd >= 0) {
        struct stat held {};
        struct stat named {};
        if (::fstat(folderFd, &held) != 0 || ::stat(folderOf(path).c_str(), &named) != 0 ||
            held.st_dev != named.st_dev || held.st_ino != named.st_ino)
            fail(Kind::replaced, ENOENT, path);
    }
    return there;
}

// Puts the made file, `from` in `fromDir`, at the pinned file's name. The check and the rename are one
// step where the file system can: the new file is exchanged with the one at the name, which must be
// the pinned one (else it goes back), and an empty name is taken only while nothing is there. A
// program renaming the file away and back meanwhile thus never gets the old file back over the new.
// True when `from` holds the old file afterwards; `fromHoldsOther` when it holds a file that could not
// be put back at its name, which must then stay.
bool placePinned(const AtomicFile::Pinned& pinned, int fromDir, const char* from, int folderFd,
                 bool& fromHoldsOther) {
    using Kind = AtomicFileError::Kind;
    const std::filesystem::path& path = pinned.file;
    fromHoldsOther = false;
    for (int attempt = 0; attempt < 5; ++attempt) {
        const bool there = checkPinned(pinned, folderFd);
        const unsigned flags = there ? RENAME_EXCHANGE : RENAME_NOREPLACE;
        if (::renameat2(fromDir, from, AT_FDCWD, path.c_str(), flags) == 0) {
            if (!there) return false;
            struct stat out {};
            if (::fstatat(fromDir, from, &out, AT_SYMLINK_NOFOLLOW) == 0 &&
                sameFile(out, pinned.device, pinned.inode))
                return true;
            // Another file came in between: back to its name, over the one just made.
            if (::renameat(fromDir, from, AT_FDCWD, path.c_str()) != 0) fromHoldsOther = true;
            fail(Kind::replaced, EEXIST, path);
        }
        // The name changed between the check and the rename: decide again.
        if ((there && errno == ENOENT) || (!there && errno == EEXIST)) continue;
        if (errno != EINVAL && errno != ENOSYS) fail(Kind::rename, errno, path);
        // A file system without these renames: the check just made, then a plain rename.
        if (::renameat(fromDir, from, AT_FDCWD, path.c_str()) != 0) fail(Kind::rename, errno, path);
        return false;
    }
    fail(Kind::replaced, EEXIST, path);
}

// Removes the private folder of a file written by name, with whatever was made in it.
struct TemporaryFolder {
    std::filesystem::path path;
    ~TemporaryFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

// Writes in steps and asks the disk to take each step while the next is copied, so the final sync
// waits only for the tail instead of the whole file. Kicking writeback changes no guarantee: the
// sync before the rename stays what makes the data durable.
class Writer {
public:
    explicit Writer(int fd)
        : fd_(fd) {}

    bool put(std::string_view bytes) {
        while (!bytes.empty()) {
            const std::size_t step = std::min(bytes.size(), writebackStep - (written_ - kicked_));
            const ssize_t n = ::write(fd_, bytes.data(), step);
            if (n < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(n));
            written_ += static_cast<std::size_t>(n);
            if (written_ - kicked_ >= writebackStep) kick();
        }
        return true;
    }

private:
    // Big enough for the disk to stream, small enough that the sync finds little left.
    static constexpr std::size_t writebackStep = std::size_t{8} << 20;

    void kick() {
#ifdef __linux__
        // Only a hint; a file system that cannot do it still gets the full sync.
        ::sync_file_range(fd_, static_cast<off_t>(kicked_), static_cast<off_t>(written_ - kicked_),
                          SYNC_FILE_RANGE_WRITE);
#endif
        kicked_ = written_;
    }

    int fd_;
    std::size_t written_ = 0;
    std::size_t kicked_ = 0;
};

// Room a temporary name needs beside the target's name: ".", ".", up to ten digits of a process id,
// ".", ten random characters and ".tmp".
constexpr std::size_t temporaryRoom = 1 + 1 + 10 + 1 + 10 + 4;

// "." + name + "." + pid + "." — the start of every temporary name for `name`, so a later writer can
// tell whose file it is. A long name is shortened so that the temporary name fits.
std::string temporaryPrefix(const std::string& name, long pid) {
    char digits[24];
    const auto r = std::to_chars(digits, digits + sizeof digits, pid);
    return "." + AtomicFile::fittedName(name, temporaryRoom) + "." + std::string(digits, r.ptr) + ".";
}

// Removes temporary files of `name` left by writers that are gone (killed during a save).
void removeOrphans(const std::filesystem::path& folder, const std::string& name) {
    const std::string start = "." + AtomicFile::fittedName(name, temporaryRoom) + ".";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (!file.starts_with(start) || !file.ends_with(".tmp")) continue;
        const std::string_view rest = std::string_view(file).substr(start.size());
        long pid = 0;
        const auto r = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
        // "<pid>.<10 random characters>.tmp" exactly, so another target's temporaries never match.
        if (r.ec != std::errc() || r.ptr == rest.data() || pid <= 0) continue;
        const std::string_view tail = rest.substr(static_cast<std::size_t>(r.ptr - rest.data()));
        if (tail.size() != 15 || tail[0] != '.') continue;
        if (pid == static_cast<long>(::getpid())) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        // A folder is what a write by name leaves: the half-made file is inside.
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            std::error_code ignored;
            std::filesystem::remove_all(it->path(), ignored);
        } else {
            ::unlink(it->path().c_str());
        }
    }
}

// The file a write really replaces: `path` itself, or the file a symbolic link points to.
std::filesystem::path resolveTarget(const std::filesystem::path& path) {
    using Kind = AtomicFileError::Kind;
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0) {
        if (errno == ENOENT) return path;
        fail(Kind::createTemporary, errno, path);
    }
    std::filesystem::path target = path;
    struct stat st = link;
    if (S_ISLNK(link.st_mode)) {
        if (::stat(path.c_str(), &st) != 0) fail(Kind::notRegularFile, errno, path);
        std::error_code ec;
        target = std::filesystem::canonical(path, ec);
        if (ec) fail(Kind::notRegularFile, ec.value(), path);
    }
    if (!S_ISREG(st.st_mode)) fail(Kind::notRegularFile, EINVAL, path);
    // Root could write anyway; a write-protected file stays protected for every writer.
    if ((st.st_mode & S_IWUSR) == 0) fail(Kind::readOnly, EACCES, path);
    return target;
}

// What a write needs of its target: the file without links, its folder and name, and the prefix of
// this process's temporary names there, once leftovers of writers no longer running are gone.
struct Target {
    std::filesystem::path path;
    std::filesystem::path folder;
    std::string name;
    std::string prefix;
};

Target prepareTarget(const std::filesystem::path& requested) {
    Target t;
    t.path = resolveTarget(requested);
    t.folder = t.path.has_parent_path() ? t.path.parent_path() : std::filesystem::path(".");
    t.name = t.path.filename().string();
    removeOrphans(t.folder, t.name);
    t.prefix = temporaryPrefix(t.name, static_cast<long>(::getpid()));
    return t;
}

// The new file takes the mode of the regular file it replaces; a new one keeps what the umask left.
void keepMode(int fd, const std::filesystem::path& path) {
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0)
        fail(AtomicFileError::Kind::write, errno, path);
}

// The rename is durable only once the folder entry is on disk; the data is already in place, so a
// folder that cannot be synced is not worth failing for.
void syncFolder(const std::filesystem::path& folder) {
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

} // namespace

void AtomicFile::write(const std::filesystem::path& path, std::string_view bytes) {
    write(path, [&](int fd) {
        if (!Writer(fd).put(bytes)) fail(AtomicFileError::Kind::write, errno, path);
    });
}

void AtomicFile::write(const std::filesystem::path& path, const std::vector<std::string>& teile) {
    write(path, [&](int fd) {
        Writer writer(fd);
        for (const auto& teil : teile)
            if (!writer.put(teil)) fail(AtomicFileError::Kind::write, errno, path);
    });
}

void AtomicFile::writePieces(const std::filesystem::path& path,
                             const std::function<void(const Put& put)>& fill) {
    write(path, [&](int fd) {
        Writer writer(fd);
        fill([&](std::string_view bytes) {
            if (!writer.put(bytes)) fail(AtomicFileError::Kind::write, errno, path);
        });
    });
}

void AtomicFile::write(const std::filesystem::path& requested, const std::function<void(int fd)>& fill) {
    using Kind = AtomicFileError::Kind;
    Pinned* const pinned = guardFor(requested);
    if (pinned) checkPinned(*pinned, -1);
    const Target t = prepareTarget(requested);
    const std::filesystem::path& path = t.path;
    const std::filesystem::path& folder = t.folder;
    const std::string& prefix = t.prefix;
    FolderHandle dir;
    dir.fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder one may write in but not list still takes the file; it only cannot be synced.
    if (dir.fd < 0 && errno == EACCES) dir.fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir.fd < 0) fail(Kind::createTemporary, errno, path);
    Temporary temp;
    temp.folderFd = dir.fd;
    if (shouldFail(Kind::createTemporary)) fail(Kind::createTemporary, EIO, path);
    for (int attempt = 0; attempt < 100 && temp.fd < 0; ++attempt) {
        std::string candidate = prefix + randomSuffix() + ".tmp";
        // 0666 lets the umask decide a new file's mode, as a plain create would.
        const int fd = ::openat(dir.fd, candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            temp.fd = fd;
            temp.name = std::move(candidate);
        } else if (errno != EEXIST && errno != EINTR) {
            fail(Kind::createTemporary, errno, path);
        }
    }
    if (temp.fd < 0) fail(Kind::createTemporary, EEXIST, path);

    keepMode(temp.fd, path);
    if (shouldFail(Kind::write)) fail(Kind::write, EIO, path);
    fill(temp.fd);
    if (shouldFail(Kind::sync)) fail(Kind::sync, EIO, path);
    if (::fsync(temp.fd) != 0) fail(Kind::sync, errno, path);
    struct stat made {};
    if (::fstat(temp.fd, &made) != 0) fail(Kind::write, errno, path);
    const int fd = temp.fd;
    temp.fd = -1;
    if (::close(fd) != 0) fail(Kind::write, errno, path);
    if (shouldFail(Kind::rename)) fail(Kind::rename, EIO, path);
    if (pinned) {
        // Taken before the rename: afterwards the temporary name may hold the old file.
        auto handle = holdFile(::openat(dir.fd, temp.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        bool holdsOther = false;
        try {
            if (placePinned(*pinned, dir.fd, temp.name.c_str(), dir.fd, holdsOther))
                ::unlinkat(dir.fd, temp.name.c_str(), 0);
        } catch (const AtomicFileError&) {
            temp.keep = holdsOther;
            throw;
        }
        pinned->handle = std::move(handle);
        pinned->device = static_cast<std::uint64_t>(made.st_dev);
        pinned->inode = static_cast<std::uint64_t>(made.st_ino);
    } else if (::renameat(dir.fd, temp.name.c_str(), AT_FDCWD, path.c_str()) != 0) {
        fail(Kind::rename, errno, path);
    }
    temp.keep = true;

    ::fsync(dir.fd);
}

void AtomicFile::writeNamed(const std::filesystem::path& requested,
                            const std::function<void(const std::filesystem::path& file)>& make) {
    using Kind = AtomicFileError::Kind;
    Pinned* const pinned = guardFor(requested);
    if (pinned) checkPinned(*pinned, -1);
    const Target t = prepareTarget(requested);
    const std::filesystem::path& path = t.path;
    const std::filesystem::path& folder = t.folder;
    const std::string& name = t.name;
    const std::string& prefix = t.prefix;
    TemporaryFolder temp;
    if (shouldFail(Kind::createTemporary)) fail(Kind::createTemporary, EIO, path);
    for (int attempt = 0; attempt < 100 && temp.path.empty(); ++attempt) {
        std::filesystem::path candidate = folder / (prefix + randomSuffix() + ".tmp");
        if (::mkdir(candidate.c_str(), 0700) == 0)
            temp.path = std::move(candidate);
        else if (errno != EEXIST && errno != EINTR)
            fail(Kind::createTemporary, errno, path);
    }
    if (temp.path.empty()) fail(Kind::createTemporary, EEXIST, path);

    // The target's name, so that a program that goes by the extension sees the right one.
    const std::filesystem::path file = temp.path / name;
    if (shouldFail(Kind::write)) fail(Kind::write, EIO, path);
    make(file);
    struct stat made {};
    if (::lstat(file.c_str(), &made) != 0) fail(Kind::write, errno, path);
    if (!S_ISREG(made.st_mode)) fail(Kind::write, EINVAL, path);
    Temporary written;
    written.keep = true;
    written.fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (written.fd < 0) fail(Kind::write, errno, path);
    keepMode(written.fd, path);
    if (shouldFail(Kind::sync)) fail(Kind::sync, EIO, path);
    if (::fsync(written.fd) != 0) fail(Kind::sync, errno, path);
    const int fd = written.fd;
    written.fd = -1;
    if (::close(fd) != 0) fail(Kind::write, errno, path);
    if (shouldFail(Kind::rename)) fail(Kind::rename, EIO, path);
    if (pinned) {
        auto handle = holdFile(::open(file.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        bool holdsOther = false;
        try {
            // The old file, when exchanged out, goes with the private folder.
            placePinned(*pinned, AT_FDCWD, file.c_str(), -1, holdsOther);
        } catch (const AtomicFileError&) {
            if (holdsOther) temp.path.clear();
            throw;
        }
        pinned->handle = std::move(handle);
        pinned->device = static_cast<std::uint64_t>(made.st_dev);
        pinned->inode = static_cast<std::uint64_t>(made.st_ino);
    } else if (::rename(file.c_str(), path.c_str()) != 0) {
        fail(Kind::rename, errno, path);
    }

    std::error_code ignored;
    std::filesystem::remove_all(temp.path, ignored);
    temp.path.clear();
    syncFolder(folder);
}

std::filesystem::path AtomicFile::target(const std::filesystem::path& path) {
    std::error_code ec;
    auto absolute = std::filesystem::absolute(path, ec);
    if (ec) absolute = path;
    // Resolves every existing part, the final link included, and keeps the rest as given.
    auto resolved = std::filesystem::weakly_canonical(absolute, ec);
    return ec ? absolute.lexically_normal() : resolved;
}

AtomicFile::Pinned AtomicFile::pin(const std::filesystem::path& path) {
    Pinned pinned{target(path), std::nullopt, std::nullopt, std::nullopt, std::nullopt, nullptr};
    struct stat st {};
    // The device and inode from the descriptor held, so both name the same file.
    auto handle = holdFile(::open(pinned.file.c_str(), O_PATH | O_CLOEXEC));
    if (handle ? ::fstat(*handle, &st) == 0 : ::stat(pinned.file.c_str(), &st) == 0) {
        pinned.device = static_cast<std::uint64_t>(st.st_dev);
        pinned.inode = static_cast<std::uint64_t>(st.st_ino);
        pinned.handle = std::move(handle);
    }
    if (::stat(folderOf(pinned.file).c_str(), &st) == 0) {
        pinned.folderDevice = static_cast<std::uint64_t>(st.st_dev);
        pinned.folderInode = static_cast<std::uint64_t>(st.st_ino);
    }
    return pinned;
}

std::optional<std::filesystem::path> AtomicFile::pinnedTarget(const std::filesystem::path& path,
                                                              const Pinned& pinned) {
    const std::filesystem::path now = target(path);
    struct stat st {};
    if (::stat(now.c_str(), &st) == 0) {
        // By the file, never by the name's text: a file put in its place is another document. A bind
        // mount or another spelling of the folder reaches the same file.
        if (sameFile(st, pinned.device, pinned.inode)) return pinned.file;
        return std::nullopt;
    }
    if (errno == ENOENT && now == pinned.file && sameFolder(pinned) && !stillLinked(pinned))
        return pinned.file;
    return std::nullopt;
}

bool AtomicFile::renamedAway(const Pinned& pinned) {
    struct stat st {};
    return ::lstat(pinned.file.c_str(), &st) != 0 && errno == ENOENT && stillLinked(pinned);
}

AtomicFile::PinnedWrite::PinnedWrite(Pinned& pinned)
    : previous_(std::exchange(guardedFile, &pinned)) {}

AtomicFile::PinnedWrite::~PinnedWrite() {
    guardedFile = previous_;
}

void AtomicFile::removeLeftovers(const std::filesystem::path& path) {
    const std::filesystem::path file = target(path);
    removeOrphans(file.has_parent_path() ? file.parent_path() : std::filesystem::path("."),
                  file.filename().string());
}

std::string AtomicFile::fittedName(std::string_view name, std::size_t room) {
    constexpr std::size_t nameMax = 255;
    constexpr std::size_t hashLength = 1 + 16;
    if (name.size() + room <= nameMax) return std::string(name);
    // FNV-1a: the same text in every process and build, unlike std::hash.
    uint64_t hash = 14695981039346656037ull;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    std::size_t keep = nameMax > room + hashLength ? nameMax - room - hashLength : 0;
    keep = std::min(keep, name.size());
    // Not inside a character: continuation bytes are 10xxxxxx.
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
        --keep;
    static constexpr char hex[] = "0123456789abcdef";
    std::string result(name.substr(0, keep));
    result += '~';
    for (int shift = 60; shift >= 0; shift -= 4)
        result += hex[(hash >> shift) & 0xF];
    return result;
}

void AtomicFile::setFailureForTesting(std::optional<AtomicFileError::Kind> step) {
    injectedFailure.store(step ? static_cast<int>(*step) : -1, std::memory_order_relaxed);
}

} // namespace kelvo::platform
