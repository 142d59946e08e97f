// Builds a classic (32-bit) ZIP archive in memory.
#pragma once

#include "ZIPError.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kelvo::archive {

class ZIPArchiveWriter {
public:
    // Deflates when asked and only keeps the result when strictly smaller. Throws compressionFailed
    // (list unchanged) or writingFailed when the entry is beyond the classic format's limits.
    void addFile(std::string path, std::span<const std::uint8_t> data, bool compress);
    void addFile(std::string path, std::string_view data, bool compress);
    // An entry taken as stored from another archive (method 0 or 8 with its CRC-32 and size), so an
    // unchanged entry is neither inflated nor compressed again. writingFailed past the limits.
    void addStoredFile(std::string path, std::span<const std::uint8_t> stored, uint16_t compressionMethod,
                       uint32_t crc32, uint64_t uncompressedSize);
    // The same without a copy: `stored` stays valid while `owner` lives, which the writer holds.
    void addStoredFile(std::string path, std::span<const std::uint8_t> stored, uint16_t compressionMethod,
                       uint32_t crc32, uint64_t uncompressedSize, std::shared_ptr<const void> owner);

    // The whole archive; the entry list is unchanged. Throws writingFailed past the format's limits.
    std::vector<std::uint8_t> finalize() const;
    // Non-atomic write of finalize(); false on any failure.
    bool write(const std::filesystem::path& path) const;

private:
    struct Record {
        std::string path;
        uint32_t crc32 = 0;
        uint64_t uncompressedSize = 0;
        std::vector<std::uint8_t> stored;
        // Data held elsewhere (owner non-null) instead of `stored`.
        std::span<const std::uint8_t> borrowed;
        std::shared_ptr<const void> owner;
        uint16_t compressionMethod = 0;
        std::span<const std::uint8_t> data() const { return owner ? borrowed : std::span(stored); }
    };
    std::vector<Record> entries_;
};

} // namespace kelvo::archive
