// Builds a classic (32-bit) ZIP archive in memory. There is no ZIP64 form, so anything that would
// not fit its fields, or would read back as a ZIP64 marker, is refused instead of written.
#include "ZIPArchiveWriter.hpp"

#include <zlib.h>

#include <cstdio>

namespace kelvo::archive {

namespace {

constexpr uint64_t kMaxNameLength = 0xFFFF;
// 0xFFFFFFFF and 0xFFFF are the ZIP64 markers: a classic archive must stay below them.
constexpr uint64_t kMax32 = 0xFFFFFFFE;
constexpr uint64_t kMaxEntries = 0xFFFE;
constexpr size_t kDeflateChunk = 65536;

[[noreturn]] void fail(ZIPError::Kind kind, const char* detail) {
    throw ZIPError(kind, detail);
}

void put16(std::vector<uint8_t>& out, uint64_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void put32(std::vector<uint8_t>& out, uint64_t value) {
    put16(out, value & 0xFFFF);
    put16(out, (value >> 16) & 0xFFFF);
}

std::vector<uint8_t> deflateRaw(std::span<const uint8_t> data) {
    z_stream zs{};
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        fail(ZIPError::Kind::compressionFailed, "deflate could not start");
    }
    // The caller keeps the input below 4 GiB, so one uInt covers it.
    zs.next_in = const_cast<Bytef*>(data.data());
    zs.avail_in = static_cast<uInt>(data.size());
    std::vector<uint8_t> out;
    for (;;) {
        const size_t used = out.size();
        out.resize(used + kDeflateChunk);
        zs.next_out = out.data() + used;
        zs.avail_out = static_cast<uInt>(kDeflateChunk);
        const int rc = deflate(&zs, Z_FINISH);
        out.resize(used + kDeflateChunk - zs.avail_out);
        if (rc == Z_STREAM_END) break;
        if (rc != Z_OK) {
            deflateEnd(&zs);
            fail(ZIPError::Kind::compressionFailed, "deflate failed");
        }
    }
    deflateEnd(&zs);
    return out;
}

} // namespace

void ZIPArchiveWriter::addFile(std::string path, std::span<const std::uint8_t> data, bool compress) {
    if (path.size() > kMaxNameLength)
        fail(ZIPError::Kind::writingFailed, "entry name longer than 65,535 bytes");
    if (data.size() > kMax32) fail(ZIPError::Kind::writingFailed, "entry larger than the ZIP format allows");

    Record record;
    record.path = std::move(path);
    record.uncompressedSize = data.size();
    record.crc32 = static_cast<uint32_t>(crc32_z(0, data.data(), data.size()));
    if (compress && !data.empty()) {
        std::vector<uint8_t> deflated = deflateRaw(data);
        if (deflated.size() < data.size()) {
            record.stored = std::move(deflated);
            record.compressionMethod = 8;
        }
    }
    if (record.compressionMethod == 0) record.stored.assign(data.begin(), data.end());
    entries_.push_back(std::move(record));
}

void ZIPArchiveWriter::addStoredFile(std::string path, std::span<const std::uint8_t> stored,
                                     uint16_t compressionMethod, uint32_t crc32, uint64_t uncompressedSize) {
    addStoredFile(std::move(path), stored, compressionMethod, crc32, uncompressedSize, nullptr);
}

void ZIPArchiveWriter::addStoredFile(std::string path, std::span<const std::uint8_t> stored,
                                     uint16_t compressionMethod, uint32_t crc32, uint64_t uncompressedSize,
                                     std::shared_ptr<const void> owner) {
    if (path.size() > kMaxNameLength)
        fail(ZIPError::Kind::writingFailed, "entry name longer than 65,535 bytes");
    if (stored.size() > kMax32 || uncompressedSize > kMax32)
        fail(ZIPError::Kind::writingFailed, "entry larger than the ZIP format allows");
    if (compressionMethod != 0 && compressionMethod != 8)
        fail(ZIPError::Kind::writingFailed, "unsupported compression method");
    Record record;
    record.path = std::move(path);
    record.uncompressedSize = uncompressedSize;
    record.crc32 = crc32;
    record.compressionMethod = compressionMethod;
    if (owner) {
        record.borrowed = stored;
        record.owner = std::move(owner);
    } else {
        record.stored.assign(stored.begin(), stored.end());
    }
    entries_.push_back(std::move(record));
}

void ZIPArchiveWriter::addFile(std::string path, std::string_view data, bool compress) {
    addFile(std::move(path), std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size()), compress);
}

std::vector<std::uint8_t> ZIPArchiveWriter::finalize() const {
    if (entries_.size() > kMaxEntries) fail(ZIPError::Kind::writingFailed, "more than 65,534 entries");

    // Lay out first so every offset is checked before a byte is written.
    uint64_t offset = 0;
    uint64_t directorySize = 0;
    for (const Record& r : entries_) {
        if (offset > kMax32) fail(ZIPError::Kind::writingFailed, "archive larger than the ZIP format allows");
        offset += 30 + r.path.size() + r.data().size();
        directorySize += 46 + r.path.size();
    }
    if (offset > kMax32 || directorySize > kMax32) {
        fail(ZIPError::Kind::writingFailed, "archive larger than the ZIP format allows");
    }

    std::vector<uint8_t> out;
    out.reserve(offset + directorySize + 22);
    std::vector<uint8_t> directory;
    directory.reserve(directorySize);
    for (const Record& r : entries_) {
        const uint64_t headerOffset = out.size();

        put32(out, 0x04034b50);
        put16(out, 20); // version needed
        put16(out, 0);  // flags
        put16(out, r.compressionMethod);
        put16(out, 0); // time
        put16(out, 0); // date
        put32(out, r.crc32);
        put32(out, r.data().size());
        put32(out, r.uncompressedSize);
        put16(out, r.path.size());
        put16(out, 0); // extra length
        out.insert(out.end(), r.path.begin(), r.path.end());
        out.insert(out.end(), r.data().begin(), r.data().end());

        put32(directory, 0x02014b50);
        put16(directory, 3);  // version made by
        put16(directory, 20); // version needed
        put16(directory, 0);  // flags
        put16(directory, r.compressionMethod);
        put16(directory, 0); // time
        put16(directory, 0); // date
        put32(directory, r.crc32);
        put32(directory, r.data().size());
        put32(directory, r.uncompressedSize);
        put16(directory, r.path.size());
        put16(directory, 0); // extra length
        put16(directory, 0); // comment length
        put16(directory, 0); // disk number start
        put16(directory, 0); // internal attributes
        put32(directory, 0); // external attributes
        put32(directory, headerOffset);
        directory.insert(directory.end(), r.path.begin(), r.path.end());
    }
    const uint64_t directoryOffset = out.size();
    out.insert(out.end(), directory.begin(), directory.end());

    put32(out, 0x06054b50);
    put16(out, 0); // this disk
    put16(out, 0); // disk with the directory
    put16(out, entries_.size());
    put16(out, entries_.size());
    put32(out, directory.size());
    put32(out, directoryOffset);
    put16(out, 0); // comment length
    return out;
}

bool ZIPArchiveWriter::write(const std::filesystem::path& path) const {
    try {
        const std::vector<uint8_t> bytes = finalize();
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) return false;
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        const bool closed = std::fclose(file) == 0;
        return written && closed;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace kelvo::archive
