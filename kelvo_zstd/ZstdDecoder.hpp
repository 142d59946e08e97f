// Decodes the first Zstandard frame of a buffer under fixed limits: the frame header is read first,
// and a window above 100 MiB (for a single-segment frame: its content size) or a dictionary refuses
// the frame before any block is decoded; the output may reach 256 MiB and no more.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace kelvo_zstd {

inline constexpr std::array<std::uint8_t, 4> kFrameMagic{0x28, 0xB5, 0x2F, 0xFD};
inline constexpr std::uint64_t kMaxWindowBytes = 104'857'600;
inline constexpr std::size_t kMaxDecodedBytes = 268'435'456;
inline constexpr std::size_t kReadPiece = 65'536;

bool traegt_magie(std::span<const std::uint8_t> data);

// Hands the decoded bytes on in pieces of at most 64 KiB, in order. Bytes after the first frame are
// not looked at. Throws ZstdFehler; a piece that would pass the output limit is not handed on.
void entpacke_stueckweise(std::span<const std::uint8_t> data,
                          const std::function<void(std::span<const std::uint8_t>)>& piece);
std::vector<std::uint8_t> entpacke(std::span<const std::uint8_t> data);

} // namespace kelvo_zstd
