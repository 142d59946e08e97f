// Reads a ZIP archive held in memory or in a file: central directory (ZIP64 included), stored and
// deflated entries.
#pragma once

#include "KelvoArchiveKit/ZIPError.hpp"
#include "KelvoArchiveKit/ZIPPieceTable.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::archive {

using Bytes = std::vector<std::uint8_t>;

class ZIPArchiveReader {
public:
    struct Entry {
        std::string path; // UTF-8; empty when the stored name is not valid UTF-8
        int64_t compressedSize = 0;
        int64_t uncompressedSize = 0;
        uint16_t compressionMethod = 0;
        int64_t localHeaderOffset = 0;
        uint32_t crc32 = 0;
        // From the directory record of a deflated entry written in pieces; empty for any other.
        ZIPPieceTable pieces;
        // Listed only by a reader made with Encrypted::list; such an entry is never extracted.
        bool encrypted = false;
        bool operator==(const Entry&) const = default;
    };

    // What an encrypted entry does: refuse the whole archive, or be listed (marked) and refuse only
    // its own extraction, for a caller that tells the one entry it needs from the others. The layered
    // document's loader is that caller: its rules open the archive and fail only at an encrypted entry
    // it needs (a missing entry, not a broken archive), where this reader's own rule refuses the whole
    // archive; each keeps its rule, so the default is the refusal.
    enum class Encrypted { refuse, list };

    // Throws ZIPError(invalidData) on any structural fault, entries whose data would overlap included
    // (checked from the headers alone, before anything is inflated); no half-parsed reader exists.
    explicit ZIPArchiveReader(Bytes data, Encrypted encrypted = Encrypted::refuse);
    // A failure to open or read the file throws std::filesystem::filesystem_error. A big file is read
    // from its end: the central directory, and an entry's data when it is extracted or asked for as
    // stored; the reader holds the file open meanwhile. Stored data asked for after the file changed in
    // place is handed out only when it still decodes to the entry's size and CRC-32.
    static ZIPArchiveReader fromFile(const std::filesystem::path& path,
                                     Encrypted encrypted = Encrypted::refuse);

    const std::vector<Entry>& entries() const { return entries_; }

    // First entry with this exact path; invalidData when there is none.
    Bytes extract(std::string_view path) const;
    // Decoded bytes; invalidData when the data does not match its declared size and CRC-32.
    Bytes extract(const Entry& entry) const;
    // The entry's data as stored (still compressed), for copying it into another archive unchanged;
    // valid while this reader or a copy lives. invalidData when it does not lie inside the archive.
    std::span<const std::uint8_t> storedData(const Entry& entry) const;

    // Inflating one entry in pieces, for a reader that follows the data as it arrives.
    // Decodes the entry into `out` (exactly entry.uncompressedSize bytes, which the caller allocated)
    // and calls `progress(done)` each time about `piece` more bytes are there, the last time with the
    // whole size. The same checks and errors as extract(entry); on an error `out` holds garbage.
    // Without `checkCRC` the caller compares the CRC-32 of `out` with entry.crc32 itself (on a thread
    // that has time for it).
    void extractInto(const Entry& entry, std::span<std::uint8_t> out,
                     const std::function<void(std::size_t done)>& progress,
                     std::size_t piece = std::size_t{1} << 20, bool checkCRC = true) const;

    // The same for an entry with a piece table, on up to `threads` threads (the caller one of them):
    // `progress(done)` is called, one call at a time, each time the pieces from the first on are there,
    // and the CRC-32 is always checked. Throws invalidData when a piece does not decode on its own to
    // its place as the table says (the bytes would not be those of the whole stream) or the CRC-32
    // does not match; extract(entry) does not use the table and decides then.
    void extractPiecesInto(const Entry& entry, std::span<std::uint8_t> out,
                           const std::function<void(std::size_t done)>& progress, unsigned threads) const;

private:
    // The archive's bytes (or its file), held once; copies of a reader share them.
    struct Storage;
    ZIPArchiveReader(std::shared_ptr<const Storage> storage, Encrypted encrypted);
    ZIPArchiveReader(std::shared_ptr<const Storage> storage, std::vector<Entry> entries);

    std::shared_ptr<const Storage> storage_;
    std::vector<Entry> entries_;
};

} // namespace kelvo::archive
