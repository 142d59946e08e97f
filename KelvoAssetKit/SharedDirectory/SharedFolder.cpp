#include "KelvoAssetKit/SharedDirectory/SharedFolder.hpp"

#include "KelvoAssetKit/SharedDirectory/SharedFolderError.hpp"
#include "KelvoAssetKit/SharedDirectory/SharedFolderPaths.hpp"
#include "KelvoAssetKit/sync/SharedDirectoryError.hpp"

#include <openssl/evp.h>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvo::assets {

namespace shared_folder {

constexpr int directoryFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
constexpr size_t chunkSize = 1 << 20;

int openFolder(int parent, const std::string& name) {
    int fd;
    do {
        fd = ::openat(parent, name.c_str(), directoryFlags);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// A regular file opened for reading without following a link; -1 with errno otherwise.
int openFile(int parent, const std::string& name) {
    int fd;
    do {
        fd = ::openat(parent, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), std::min(bytes.size(), chunkSize));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

int64_t millisecondsOf(const struct timespec& t) {
    constexpr int64_t most = std::numeric_limits<int64_t>::max() / 1000 - 1;
    const int64_t seconds = std::clamp<int64_t>(t.tv_sec, -most, most);
    return seconds * 1000 + t.tv_nsec / 1000000;
}

struct timespec timespecOf(int64_t milliseconds) {
    int64_t seconds = milliseconds / 1000;
    int64_t rest = milliseconds % 1000;
    if (rest < 0) {
        rest += 1000;
        --seconds;
    }
    struct timespec t {};
    t.tv_sec = static_cast<time_t>(seconds);
    t.tv_nsec = static_cast<long>(rest * 1000000);
    return t;
}

struct ListingCloser {
    void operator()(DIR* listing) const { ::closedir(listing); }
};

} // namespace shared_folder

SharedFolder::Descriptor::~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
}

SharedFolder::Descriptor& SharedFolder::Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

SharedFolder::SharedFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    path_ = std::filesystem::canonical(folder, ec);
    if (!ec) root_ = Descriptor(::open(path_.c_str(), shared_folder::directoryFlags));
    if (ec || !root_) throw SharedDirectoryError::invalidPath(folder.string());
}

SharedFolder::Place SharedFolder::reach(std::string_view relativePath, bool createFolders) const {
    Place place;
    const auto pieces = SharedFolderPaths::pieces(relativePath);
    if (pieces.empty()) {
        place.error = EINVAL;
        return place;
    }
    // ".." would climb out of the folder the descriptors hold, whoever gave the path.
    if (auto reason = SharedFolderPaths::rejectionReason(relativePath)) {
        place.outside = true;
        place.rejection = std::move(*reason);
        return place;
    }
    Descriptor current(::dup(root_.get()));
    if (!current) {
        place.error = errno;
        return place;
    }
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        const std::string name(pieces[i]);
        int fd = shared_folder::openFolder(current.get(), name);
        if (fd < 0 && errno == ENOENT && createFolders) {
            if (::mkdirat(current.get(), name.c_str(), 0777) != 0 && errno != EEXIST) {
                place.error = errno;
                return place;
            }
            fd = shared_folder::openFolder(current.get(), name);
        }
        if (fd < 0) {
            // ELOOP: a link; ENOTDIR: a file or other non-folder.
            if (errno == ELOOP || errno == ENOTDIR)
                place.outside = true;
            else if (errno == ENOENT)
                place.missing = true;
            else
                place.error = errno;
            return place;
        }
        current = Descriptor(fd);
    }
    place.parent = std::move(current);
    place.name = std::string(pieces.back());
    return place;
}

SharedFolder::Item SharedFolder::inspect(const Place& place) {
    Item item;
    struct stat info {};
    if (::fstatat(place.parent.get(), place.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        // Anything but a plain absence counts as something there that cannot be read.
        item.kind = errno == ENOENT ? ItemKind::missing : ItemKind::other;
        return item;
    }
    if (S_ISLNK(info.st_mode))
        item.kind = ItemKind::link;
    else if (S_ISDIR(info.st_mode))
        item.kind = ItemKind::folder;
    else if (!S_ISREG(info.st_mode))
        item.kind = ItemKind::other;
    else {
        item.kind = ItemKind::file;
        const Descriptor fd(shared_folder::openFile(place.parent.get(), place.name));
        if (fd) item.hash = hashStream(fd.get());
    }
    return item;
}

std::optional<std::string> SharedFolder::hashStream(int fd) {
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) return std::nullopt;
    std::unique_ptr<char[]> buffer(new char[shared_folder::chunkSize]);
    while (true) {
        const ssize_t n = ::read(fd, buffer.get(), shared_folder::chunkSize);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        EVP_DigestUpdate(context.get(), buffer.get(), static_cast<size_t>(n));
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1) return std::nullopt;
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        out += digits[digest[i] >> 4];
        out += digits[digest[i] & 0x0F];
    }
    return out;
}

std::optional<std::string> SharedFolder::read(const Place& place) {
    const Descriptor fd(shared_folder::openFile(place.parent.get(), place.name));
    if (!fd) return std::nullopt;
    std::string out;
    struct stat info {};
    if (::fstat(fd.get(), &info) == 0 && info.st_size > 0) out.reserve(static_cast<size_t>(info.st_size));
    std::unique_ptr<char[]> buffer(new char[shared_folder::chunkSize]);
    while (true) {
        const ssize_t n = ::read(fd.get(), buffer.get(), shared_folder::chunkSize);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        out.append(buffer.get(), static_cast<size_t>(n));
    }
    return out;
}

int SharedFolder::writeAtomically(const Place& place, std::string_view bytes, int64_t modifiedAt) {
    const int parent = place.parent.get();
    const std::string temporary =
        "." + place.name.substr(0, 64) + "." + UUID::generate().uuidString() + ".tmp";
    Descriptor fd(
        ::openat(parent, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!fd) return errno;
    const auto times = shared_folder::timespecOf(modifiedAt);
    const struct timespec both[2] = {times, times};
    int error = 0;
    if (!shared_folder::writeAll(fd.get(), bytes))
        error = errno ? errno : EIO;
    else if (::futimens(fd.get(), both) != 0 || ::fsync(fd.get()) != 0)
        error = errno;
    fd = Descriptor();
    if (!error && ::renameat(parent, temporary.c_str(), parent, place.name.c_str()) != 0) error = errno;
    if (error) {
        ::unlinkat(parent, temporary.c_str(), 0);
        return error;
    }
    ::fsync(parent);
    return 0;
}

int SharedFolder::remove(const Place& place) {
    struct stat info {};
    if (::fstatat(place.parent.get(), place.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? 0 : errno;
    if (S_ISDIR(info.st_mode)) return 0;
    if (::unlinkat(place.parent.get(), place.name.c_str(), 0) != 0 && errno != ENOENT) return errno;
    return 0;
}

int SharedFolder::moveAside(const Place& place, const std::string& newName) {
    const int parent = place.parent.get();
    // A hard link never replaces; folders without hard links may still rename without replacing.
    if (::linkat(parent, place.name.c_str(), parent, newName.c_str(), 0) == 0) {
        if (::unlinkat(parent, place.name.c_str(), 0) != 0) return errno;
        return 0;
    }
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != ENOSYS && errno != EMLINK)
        return errno;
    if (::renameat2(parent, place.name.c_str(), parent, newName.c_str(), RENAME_NOREPLACE) != 0) return errno;
    return 0;
}

std::vector<SharedDirectoryEntry> SharedFolder::scan(const std::filesystem::path& folder) {
    return SharedFolder(folder).scan();
}

std::vector<SharedDirectoryEntry> SharedFolder::scan(std::vector<std::string>* refused) const {
    std::vector<SharedDirectoryEntry> out;
    scanInto(root_.get(), "", out, refused);
    std::sort(out.begin(), out.end(),
              [](const auto& a, const auto& b) { return a.relativePath < b.relativePath; });
    return out;
}

void SharedFolder::scanInto(int folder, const std::string& prefix, std::vector<SharedDirectoryEntry>& out,
                            std::vector<std::string>* refused) const {
    const int listed = ::dup(folder);
    DIR* const listing = listed < 0 ? nullptr : ::fdopendir(listed);
    if (!listing) {
        const int error = errno;
        if (listed >= 0) ::close(listed);
        if (prefix.empty()) throw SharedDirectoryError::invalidPath(path_.string());
        // A subfolder that cannot be listed fails the scan as well: skipped, its files would be missing
        // from the scan and their deletion pushed to the shared directory.
        throw SharedFolderError(SharedFolderError::Kind::unreadable, prefix, error);
    }
    const std::unique_ptr<DIR, shared_folder::ListingCloser> owner(listing);
    ::rewinddir(listing);
    std::vector<std::string> names;
    std::vector<std::string> backslashed;
    errno = 0;
    while (const dirent* item = ::readdir(listing)) {
        const std::string_view name(item->d_name);
        if (name.front() == '.') continue;
        // Listed with "/" in place of "\", it would come back from the service as a file in a subfolder:
        // a second local file for one path, or, beside a real folder of that name, two pushed entries
        // under one path. So it stays unlisted, and the sync says so instead of skipping it silently.
        if (name.find('\\') != std::string_view::npos)
            backslashed.emplace_back(name);
        else
            names.emplace_back(name);
    }
    if (errno) throw SharedFolderError(SharedFolderError::Kind::unreadable, prefix, errno);
    if (refused) {
        std::sort(backslashed.begin(), backslashed.end());
        for (const auto& name : backslashed)
            refused->push_back((prefix.empty() ? name : prefix + "/" + name) +
                               ": abgelehnt (BACKSLASH_IN_PATH)");
    }
    for (const auto& name : names) {
        const std::string relative = prefix.empty() ? name : prefix + "/" + name;
        if (SharedFolderPaths::isExcludedPath(relative) || SharedFolderPaths::rejectionReason(relative))
            continue;
        struct stat info {};
        // Any failure to read a listed item's values fails the scan, a file removed since it was listed
        // too: the next sync sees the folder as it then is.
        if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            throw SharedFolderError(SharedFolderError::Kind::unreadable, relative, errno);
        if (S_ISDIR(info.st_mode)) {
            const Descriptor sub(shared_folder::openFolder(folder, name));
            if (!sub) {
                // Replaced meanwhile (gone, now a link, now a file): there is no folder to descend into,
                // as the platform's directory enumerator also finds; the next scan lists what is there.
                if (errno == ENOENT || errno == ELOOP || errno == ENOTDIR) continue;
                // Any other failure to open it fails the scan: skipped, its files would be missing from
                // the scan and their deletion pushed.
                throw SharedFolderError(SharedFolderError::Kind::unreadable, relative, errno);
            }
            scanInto(sub.get(), relative, out, refused);
            continue;
        }
        if (!S_ISREG(info.st_mode)) continue;
        const Descriptor fd(shared_folder::openFile(folder, name));
        // Whatever keeps the content from being read fails the scan, a file removed or replaced since it
        // was listed too: the next sync sees the folder as it then is.
        if (!fd) throw SharedFolderError(SharedFolderError::Kind::unreadable, relative, errno);
        struct stat opened {};
        ::fstat(fd.get(), &opened);
        auto hash = hashStream(fd.get());
        if (!hash)
            throw SharedFolderError(SharedFolderError::Kind::unreadable, relative, errno ? errno : EIO);
        out.emplace_back(relative, std::move(hash), static_cast<int64_t>(opened.st_size),
                         std::max<int64_t>(1, shared_folder::millisecondsOf(opened.st_mtim)), false);
    }
}

} // namespace kelvo::assets
