// The CRC-32 of entries against zlib's: every length around the folding steps, every start
// alignment, any earlier value, and a long run continued in pieces.
#include "KelvoArchiveKit/ZIPChecksum.hpp"
#include "KelvoArchiveKit/tests/ZIPTestSupport.hpp"

#include <gtest/gtest.h>

#include <zlib.h>

using namespace kelvo::archive;
using namespace kelvo::archive::test;

namespace {

uint32_t zlibCRC(uint32_t crc, const uint8_t* data, size_t size) {
    return static_cast<uint32_t>(crc32_z(crc, data, static_cast<z_size_t>(size)));
}

} // namespace

TEST(ZIPChecksum, AgreesWithZlib) {
    const Bytes data = randomBytes(5000, 9);
    for (uint32_t start : {0u, 1u, 0xFFFFFFFFu, 0x12345678u})
        for (size_t offset = 0; offset < 16; ++offset)
            for (size_t size = 0; size + offset <= 700; size += (size < 300 ? 1 : 37))
                ASSERT_EQ(kelvo::archive::crc32(start, data.data() + offset, size),
                          zlibCRC(start, data.data() + offset, size))
                    << "start " << start << ", offset " << offset << ", size " << size;

    // Long runs of one byte value, and a run continued in uneven pieces.
    for (uint8_t value : {0x00, 0xFF, 0x5A}) {
        const Bytes same(100'003, value);
        EXPECT_EQ(kelvo::archive::crc32(0, same.data(), same.size()), zlibCRC(0, same.data(), same.size()));
    }
    const Bytes big = randomBytes(1 << 20, 10);
    uint32_t pieces = 0;
    for (size_t at = 0, step = 1; at < big.size(); at += step, step = step * 3 % 70'001 + 5)
        pieces = kelvo::archive::crc32(pieces, big.data() + at, std::min(step, big.size() - at));
    EXPECT_EQ(pieces, zlibCRC(0, big.data(), big.size()));
    EXPECT_EQ(kelvo::archive::crc32(0, bytesOf("123456789").data(), 9), 0xCBF43926u);
}
