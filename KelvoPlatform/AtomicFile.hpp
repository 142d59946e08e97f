// Whole-file replacement that readers and crashes see as all-or-nothing.
#pragma once

#include "KelvoFoundation/KelvoError.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace kelvo::platform {

class AtomicFileError : public KelvoError {
public:
    // replaced: the name of a pinned file holds another file by the time of the write (PinnedWrite);
    // renamedAway: the name is empty but the pinned file lives on under another name (moved, trashed).
    enum class Kind { createTemporary, write, sync, rename, notRegularFile, readOnly, replaced, renamedAway };
    // `path`: the file the write was for (the error's context), when known.
    AtomicFileError(Kind kind, std::error_code code, const std::string& message, std::string path = {})
        : KelvoError("atomicFile", kind, message, std::move(path))
        , kind(kind)
        , code(code) {}
    Kind kind;
    std::error_code code;
};

namespace AtomicFile {

// Writes `bytes` to a temporary file in the target's folder, syncs it, gives it the mode of the file it
// replaces (a new file gets 0666 less the umask), renames it over `path` and syncs the folder.
// A symbolic link is followed: the file it points to is replaced and the link stays. A target that
// exists and is no regular file (folder, device, FIFO, dangling link) throws notRegularFile; a file
// without write permission for its owner throws readOnly, also for root. Temporary files of earlier
// writers of the same target that are no longer running are removed.
// Throws AtomicFileError; then the old file is byte-identical and no temporary file remains.
void write(const std::filesystem::path& path, std::string_view bytes);
// The same with the pieces written one after another, for a text made in parts that need no joining.
void write(const std::filesystem::path& path, const std::vector<std::string>& teile);
// The same with the bytes written by `fill` into the temporary file's descriptor, so a big file is
// never held whole. Whatever `fill` throws propagates unchanged, after the temporary file is removed.
void write(const std::filesystem::path& path, const std::function<void(int fd)>& fill);
// The same with the bytes handed to `put` piece by piece, for a file made while it is written: the
// disk starts on the beginning while the rest is still being made.
using Put = std::function<void(std::string_view bytes)>;
void writePieces(const std::filesystem::path& path, const std::function<void(const Put& put)>& fill);
// The same for a file that another program writes and that therefore needs a name, not a descriptor:
// `make` gets a path with the target's file name in a fresh private folder beside the target and
// writes the file there. Once `make` returns it is synced, given the mode of the file it replaces and
// renamed over `path`; no regular file at that path then throws write. The private folder goes in any
// case, with whatever `make` left in it; whatever `make` throws propagates unchanged.
void writeNamed(const std::filesystem::path& path,
                const std::function<void(const std::filesystem::path& file)>& make);

// The file a write of `path` replaces, named without links: the final target of a symbolic link, in
// its folder with links and "." or ".." resolved as the system resolves them. Whoever keys something by
// the file a save writes (a lock) uses this, so a link, "sub/../x" and the plain name meet. Parts that
// do not exist yet are kept as given, made absolute.
std::filesystem::path target(const std::filesystem::path& path);

// The file a document's saves replace, fixed when it is opened: target() of its path then, with the
// device and inode of the file found there. A link that names another file by the time of a save must
// not redirect the save into that file.
struct Pinned {
    std::filesystem::path file;
    // None when nothing was there yet (a document still to be written).
    std::optional<std::uint64_t> device;
    std::optional<std::uint64_t> inode;
    // The folder it lies in: where the file is gone, only the same folder may take it again.
    std::optional<std::uint64_t> folderDevice;
    std::optional<std::uint64_t> folderInode;
    // A descriptor of the file itself (O_PATH), shared by copies: once its name is empty, its link
    // count tells a file renamed away (still linked somewhere) from one deleted. None when nothing was
    // there or it could not be opened; then an empty name counts as deleted.
    std::shared_ptr<const int> handle;
    // The same file: the descriptor is only a way to reach it.
    bool operator==(const Pinned& o) const {
        return file == o.file && device == o.device && inode == o.inode && folderDevice == o.folderDevice &&
               folderInode == o.folderInode;
    }
};
Pinned pin(const std::filesystem::path& path);
// What a save of `path`, pinned as `pinned`, writes: `pinned.file` while `path` still names that very
// file (its device and inode, by whatever spelling of the name) or names nothing in the very folder
// the file lay in while the file is deleted (writing it loses nothing); none once `path` names another
// file, a link that named it is gone, a file appeared where there was none, or the file was renamed
// away (renamedAway). Writing the returned name never goes through `path`'s link, so a link moved
// during the save cannot redirect it either.
std::optional<std::filesystem::path> pinnedTarget(const std::filesystem::path& path, const Pinned& pinned);
// The pinned file's name holds nothing, yet the file still has a name elsewhere: renamed, moved to
// another folder or to the trash. A save under the old name would split the document in two.
bool renamedAway(const Pinned& pinned);

// While it lives, this thread's writes of `pinned.file` replace only the pinned file: just before the
// rename, the name must still hold it (or nothing, as pinnedTarget) in the folder the temporary file
// was made in, else the write throws AtomicFileError(replaced, or renamedAway) and leaves every file
// as it was. The new file is exchanged with the one at the name in one step, and the one taken out
// must be the pinned file; into an empty name it goes only where nothing has appeared meanwhile
// (file systems without these renames get a plain rename after the check). A write that succeeds
// pins the file it made, since a save replaces the inode.
class PinnedWrite {
public:
    explicit PinnedWrite(Pinned& pinned);
    ~PinnedWrite();
    PinnedWrite(const PinnedWrite&) = delete;
    PinnedWrite& operator=(const PinnedWrite&) = delete;

private:
    Pinned* previous_;
};

// Removes what writers of `path`'s file that are no longer running left beside it (temporary files of
// a killed save), by the rule every write applies first; for a document being opened.
void removeLeftovers(const std::filesystem::path& path);

// `name` when it and `room` more bytes still fit into one file name (255 bytes); otherwise its first
// bytes, cut at a whole UTF-8 character, then "~" and a hash of all of it, so that the result and `room`
// fit and different names stay apart. For names of helper files built from a document's name.
std::string fittedName(std::string_view name, std::size_t room);

// Test seam: the next writes fail at the given step until cleared with std::nullopt.
void setFailureForTesting(std::optional<AtomicFileError::Kind> step);

} // namespace AtomicFile

} // namespace kelvo::platform
