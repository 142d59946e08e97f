// What the first bytes of an image file say: its kind and size, and whether its data reach their
// end, without decoding a pixel. foto-setzen stores images unchanged, so it checks them here first.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kelvo::cli::Bildkopf {

// More pixels than any camera makes; a decoder would need gigabytes for such an image.
inline constexpr std::uint64_t hoechstensPixel = std::uint64_t{1} << 28;

struct Kopf {
    std::string art; // "PNG", "JPEG", "GIF", "WebP"
    std::uint32_t breite = 0;
    std::uint32_t hoehe = 0;
};

// The kind and size from the header; none for bytes of no known image kind.
std::optional<Kopf> lies(std::span<const std::uint8_t> bytes);

// Why the bytes are no image a document may keep (German, for the answer): no known kind, cut off
// before their end, no pixels or too many. None for a usable image.
std::optional<std::string> ablehnung(std::span<const std::uint8_t> bytes);

} // namespace kelvo::cli::Bildkopf
