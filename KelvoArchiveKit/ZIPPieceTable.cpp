#include "KelvoArchiveKit/ZIPPieceTable.hpp"

#include "KelvoArchiveKit/ZIPLittleEndian.hpp"

namespace kelvo::archive {

std::vector<std::uint8_t> ZIPPieceTable::extraField() const {
    std::vector<std::uint8_t> out;
    const std::size_t length = 4 + 4 * compressedSizes.size();
    out.reserve(4 + length);
    le::put16(out, headerID);
    le::put16(out, length);
    le::put32(out, pieceLength);
    for (const auto size : compressedSizes)
        le::put32(out, size);
    return out;
}

bool ZIPPieceTable::fits(std::uint64_t compressedSize, std::uint64_t uncompressedSize) const {
    if (pieceLength == 0 || uncompressedSize == 0 ||
        (uncompressedSize - 1) / pieceLength + 1 != compressedSizes.size())
        return false;
    std::uint64_t sum = 0;
    for (const auto size : compressedSizes) {
        if (size == 0) return false;
        sum += size;
    }
    return sum == compressedSize;
}

std::optional<ZIPPieceTable> ZIPPieceTable::parse(std::span<const std::uint8_t> data,
                                                  std::uint64_t compressedSize,
                                                  std::uint64_t uncompressedSize) {
    if (data.size() < 8 || data.size() % 4 != 0) return std::nullopt;
    ZIPPieceTable table;
    table.pieceLength = le::get32(data.data());
    const std::size_t count = data.size() / 4 - 1;
    // A count that cannot fit is refused before anything is reserved for it.
    if (table.pieceLength == 0 || uncompressedSize == 0 ||
        (uncompressedSize - 1) / table.pieceLength + 1 != count)
        return std::nullopt;
    table.compressedSizes.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        table.compressedSizes.push_back(le::get32(data.data() + 4 + 4 * i));
    if (!table.fits(compressedSize, uncompressedSize)) return std::nullopt;
    return table;
}

} // namespace kelvo::archive
