// Where a deflated entry can be inflated in independent pieces: the writer deflates every piece of
// `pieceLength` input bytes (the last one shorter) on its own and notes each piece's compressed size
// in an extra field of the central directory, which other readers skip. A reader that trusts the
// table must still check each piece, so a wrong table never changes what an entry reads as.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kelvo::archive {

struct ZIPPieceTable {
    // The extra field's header ID ("KV"), not one of those the format's note assigns.
    static constexpr std::uint16_t headerID = 0x564B;

    std::uint32_t pieceLength = 0;
    std::vector<std::uint32_t> compressedSizes;

    bool empty() const { return compressedSizes.empty(); }
    bool operator==(const ZIPPieceTable&) const = default;

    // Whether the table describes an entry of these sizes: one piece of `pieceLength` per started
    // `pieceLength` bytes, none empty, adding up to the compressed size.
    bool fits(std::uint64_t compressedSize, std::uint64_t uncompressedSize) const;
    // The whole extra field (ID and length included).
    std::vector<std::uint8_t> extraField() const;
    // The table in the data of a field with `headerID`, when it describes an entry of these sizes;
    // none for anything else, as the table is only a hint.
    static std::optional<ZIPPieceTable> parse(std::span<const std::uint8_t> data,
                                              std::uint64_t compressedSize, std::uint64_t uncompressedSize);
};

} // namespace kelvo::archive
