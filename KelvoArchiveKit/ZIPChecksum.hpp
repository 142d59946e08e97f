// CRC-32 of ZIP entries (the polynomial of zlib and gzip), continued from an earlier value like
// zlib's crc32_z: crc32(crc32(0, a), b) is the CRC of a followed by b.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kelvo::archive {

std::uint32_t crc32(std::uint32_t crc, const std::uint8_t* data, std::size_t size);

} // namespace kelvo::archive
