// A local folder kept in step with a shared directory, opened once by its canonical path. Every item is
// reached from that folder piece by piece without following links, so neither a link nor a folder
// swapped for one mid-sync leads outside. Writes go to a temporary file beside the target (its name
// begins with ".", so scans skip it), are synced, then renamed over the target; a conflict copy never
// replaces an existing file. Operations report the errno rather than throw, except the scan.
#pragma once

#include "KelvoAssetKit/sync/SharedDirectory.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo::assets {

class SharedFolder {
public:
    // An owned file descriptor.
    class Descriptor {
    public:
        explicit Descriptor(int fd = -1)
            : fd_(fd) {}
        ~Descriptor();
        Descriptor(Descriptor&& other) noexcept
            : fd_(std::exchange(other.fd_, -1)) {}
        Descriptor& operator=(Descriptor&& other) noexcept;
        int get() const { return fd_; }
        explicit operator bool() const { return fd_ >= 0; }

    private:
        int fd_;
    };

    // The folder holding a path's last piece, and that piece.
    struct Place {
        Descriptor parent;
        std::string name;
        int error = 0;         // errno when the folder could not be reached
        bool outside = false;  // a link or a non-folder stood on the way, or the path is refused
        std::string rejection; // the SharedFolderPaths::rejectionReason that refused the path
        bool missing = false;  // a folder on the way does not exist (only when not creating)
        bool reached() const { return static_cast<bool>(parent); }
    };

    enum class ItemKind { missing, file, link, folder, other };
    struct Item {
        ItemKind kind = ItemKind::missing;
        std::optional<std::string> hash; // a file that could be read
    };

    // Throws SharedDirectoryError invalidPath with the folder's path when it cannot be opened.
    explicit SharedFolder(const std::filesystem::path& folder);

    const std::filesystem::path& path() const { return path_; }

    // Path of non-empty "/"-separated pieces; with `createFolders` missing folders on the way are made.
    Place reach(std::string_view relativePath, bool createFolders) const;
    static Item inspect(const Place& place);
    // Whole content of a regular file (links are not followed), or none.
    static std::optional<std::string> read(const Place& place);
    // Replaces the item at the place by a file holding `bytes`, modified at `modifiedAt` ms since 1970.
    static int writeAtomically(const Place& place, std::string_view bytes, int64_t modifiedAt);
    // Removes a file or a link itself; folders are never removed.
    static int remove(const Place& place);
    // Moves the item to `newName` in the same folder, never replacing what is there (EEXIST then).
    static int moveAside(const Place& place, const std::string& newName);

    // Regular files below the folder, by relative path in byte order, each with its SHA-256, size and
    // modification time (ms since 1970, at least 1). Links, hidden items (names beginning with "."),
    // names holding "\" and paths the rules refuse are not listed. A name holding "\" would come back
    // from the service as a file in a subfolder, so it is skipped, and told in `refused` as
    // "<path>: abgelehnt (BACKSLASH_IN_PATH)". Throws SharedDirectoryError invalidPath when the folder
    // cannot be opened, SharedFolderError when an item cannot be read.
    static std::vector<SharedDirectoryEntry> scan(const std::filesystem::path& folder);
    std::vector<SharedDirectoryEntry> scan(std::vector<std::string>* refused = nullptr) const;

    // SHA-256 of everything the descriptor still reads, or none on a read error.
    static std::optional<std::string> hashStream(int fd);

private:
    void scanInto(int folder, const std::string& prefix, std::vector<SharedDirectoryEntry>& out,
                  std::vector<std::string>* refused) const;

    std::filesystem::path path_;
    Descriptor root_;
};

} // namespace kelvo::assets
