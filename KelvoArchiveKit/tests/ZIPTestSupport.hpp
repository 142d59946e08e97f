// Helpers for the ZIP tests: hand-built archives with any field set as a hostile file would.
#pragma once

#include "KelvoArchiveKit/ZIPArchiveReader.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::archive::test {

// Appends the low 16 bits of v, lowest byte first as ZIP stores numbers, and drops the rest:
// 0x12345 becomes the bytes 45 23. The wide parameter lets callers pass container sizes without a
// cast.
inline void put16(Bytes& out, uint64_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void put32(Bytes& out, uint64_t v) {
    put16(out, v & 0xFFFF);
    put16(out, (v >> 16) & 0xFFFF);
}
inline void put64(Bytes& out, uint64_t v) {
    put32(out, v & 0xFFFFFFFF);
    put32(out, v >> 32);
}
// Overwrites four bytes already present, lowest first, so a field in a finished archive can be
// changed without moving what follows. at + 4 must not exceed out.size().
inline void set32(Bytes& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
inline uint16_t get16(const Bytes& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
// Each byte is widened before its shift, because a byte of 0x80 or more shifted left by 24 would
// not fit a signed int. at + 4 must not exceed b.size().
inline uint32_t get32(const Bytes& b, size_t at) {
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

inline Bytes bytesOf(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

// An empty b gives 0, the start value, which is the right checksum for an entry without content.
inline uint32_t crcOf(const Bytes& b) {
    return static_cast<uint32_t>(crc32(0, b.data(), static_cast<uInt>(b.size())));
}

inline Bytes rawDeflate(const Bytes& in) {
    z_stream zs{};
    // Negative window bits make zlib leave out its own header and trailer; entries of method 8
    // hold just the bare deflate stream.
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // The bound plus a margin leaves room for the whole result, so a single deflate call with
    // Z_FINISH can end the stream. The buffer is then cut to the bytes really produced.
    Bytes out(deflateBound(&zs, in.size()) + 16);
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// The C++ standard fixes the sequence of mt19937, so the same n and seed give the same bytes on
// every platform and a failing test can be repeated.
inline Bytes randomBytes(size_t n, uint32_t seed) {
    std::mt19937 gen(seed);
    Bytes out(n);
    for (auto& b : out)
        b = static_cast<uint8_t>(gen());
    return out;
}

// One entry as it will be written; sizes and CRC are written exactly as given.
struct RawEntry {
    std::string name;
    // Written as it stands after the name; buildArchive does not compare its length with csize.
    Bytes payload;
    uint16_t method = 0;
    uint16_t flags = 0;
    uint32_t crc = 0;
    uint32_t csize = 0;
    uint32_t usize = 0;
    // Goes into the directory record only; the local header always states an extra length of 0.
    Bytes centralExtra;
    std::optional<uint32_t> offset; // local header offset written in the directory
};

inline RawEntry storedEntry(std::string name, const Bytes& content) {
    RawEntry e;
    e.name = std::move(name);
    e.payload = content;
    e.crc = crcOf(content);
    // Stored content is not transformed, so both sizes are the content's length.
    e.csize = e.usize = static_cast<uint32_t>(content.size());
    return e;
}

inline RawEntry deflatedEntry(std::string name, const Bytes& content) {
    RawEntry e;
    e.name = std::move(name);
    e.payload = rawDeflate(content);
    e.method = 8;
    // The checksum covers the content before compression, not the payload, because a reader checks
    // what it has unpacked.
    e.crc = crcOf(content);
    e.csize = static_cast<uint32_t>(e.payload.size());
    e.usize = static_cast<uint32_t>(content.size());
    return e;
}

// A field left empty takes the archive's true value, so a test sets just the one it wants to be
// wrong. recordOffset ends up in the locator, the other fields in the ZIP64 end record.
struct Zip64Options {
    uint32_t thisDisk = 0;
    uint32_t directoryDisk = 0;
    std::optional<uint64_t> count;
    std::optional<uint64_t> recordOffset;
    std::optional<uint64_t> directoryOffset;
};

struct ArchiveOptions {
    std::string comment;
    // Has no effect when zip64 is set, since the end record then carries the marker 0xFFFF.
    std::optional<uint16_t> count;     // end record's total count
    std::optional<Zip64Options> zip64; // write ZIP64 end record and locator, markers in the end record
};

// Writes local headers with their payloads, then the directory, the optional ZIP64 parts and the
// end record. A stored entry "a" with 3 bytes of content takes 30 + 1 + 3 = 34 bytes, its
// directory record 46 + 1 = 47 and the end record 22, so the archive has 103 bytes and its
// directory starts at 34.
inline Bytes buildArchive(const std::vector<RawEntry>& entries, const ArchiveOptions& options = {}) {
    Bytes out;
    Bytes directory;
    for (const RawEntry& e : entries) {
        // Taken before the header is appended, while out.size() is still the position where this
        // header will start.
        const uint32_t offset = e.offset.value_or(static_cast<uint32_t>(out.size()));
        put32(out, 0x04034b50);
        put16(out, 20);
        put16(out, e.flags);
        put16(out, e.method);
        put32(out, 0);
        put32(out, e.crc);
        put32(out, e.csize);
        put32(out, e.usize);
        put16(out, e.name.size());
        put16(out, 0);
        out.insert(out.end(), e.name.begin(), e.name.end());
        out.insert(out.end(), e.payload.begin(), e.payload.end());

        // The directory grows in its own buffer beside the local part, because it has to follow
        // the last payload. It repeats the entry's values, so both places agree except for an
        // overridden offset and the extra field.
        put32(directory, 0x02014b50);
        put16(directory, 20);
        put16(directory, 20);
        put16(directory, e.flags);
        put16(directory, e.method);
        put32(directory, 0);
        put32(directory, e.crc);
        put32(directory, e.csize);
        put32(directory, e.usize);
        put16(directory, e.name.size());
        put16(directory, e.centralExtra.size());
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, 0);
        put32(directory, offset);
        directory.insert(directory.end(), e.name.begin(), e.name.end());
        directory.insert(directory.end(), e.centralExtra.begin(), e.centralExtra.end());
    }
    const uint64_t directoryOffset = out.size();
    out.insert(out.end(), directory.begin(), directory.end());
    if (options.zip64) {
        const Zip64Options& z = *options.zip64;
        const uint64_t record = out.size();
        put32(out, 0x06064b50);
        // Counts the bytes after this size field: 2 + 2 + 4 + 4 + 4 × 8 = 44. Adding a field to
        // the record means raising it.
        put64(out, 44);
        put16(out, 45);
        put16(out, 45);
        put32(out, z.thisDisk);
        put32(out, z.directoryDisk);
        put64(out, z.count.value_or(entries.size()));
        put64(out, z.count.value_or(entries.size()));
        put64(out, directory.size());
        put64(out, z.directoryOffset.value_or(directoryOffset));
        put32(out, 0x07064b50);
        put32(out, 0);
        put64(out, z.recordOffset.value_or(record));
        put32(out, 1);
    }
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    const uint16_t count =
        options.zip64 ? 0xFFFF : options.count.value_or(static_cast<uint16_t>(entries.size()));
    put16(out, count);
    put16(out, count);
    // All bits set tells a reader to take the real value from the ZIP64 record.
    put32(out, options.zip64 ? 0xFFFFFFFF : directory.size());
    put32(out, options.zip64 ? 0xFFFFFFFF : directoryOffset);
    put16(out, options.comment.size());
    out.insert(out.end(), options.comment.begin(), options.comment.end());
    return out;
}

// ZIP64 extended-information sub-field with the given values in the standard order.
inline Bytes zip64Field(const std::vector<uint64_t>& values, uint16_t id = 0x0001) {
    Bytes out;
    put16(out, id);
    // The size leaves out the 4 bytes of id and size: two values give 16 here and a field of 20
    // bytes.
    put16(out, values.size() * 8);
    for (uint64_t v : values)
        put64(out, v);
    return out;
}

// A folder removed with everything in it when the test ends.
class TempDir {
public:
    // The reference points into ordner_, so it must not outlive this object.
    const std::filesystem::path& path() const { return ordner_.path; }
    std::filesystem::path operator/(const std::string& name) const { return ordner_ / name; }

private:
    kelvo::testwerkzeuge::TempOrdner ordner_{"kelvo-zip"};
};

} // namespace kelvo::archive::test
