// The file formats a font family can come in, as the font pickers show them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::assets {

enum class FontFormat { ttf, otf, ttc, woff, woff2, dfont, type1 };

inline constexpr std::array<FontFormat, 7> allFontFormats = {
    FontFormat::ttf,   FontFormat::otf,   FontFormat::ttc,  FontFormat::woff,
    FontFormat::woff2, FontFormat::dfont, FontFormat::type1};

std::string_view rawValue(FontFormat format);
std::string_view displayName(FontFormat format);
// Exact and case-sensitive.
std::optional<FontFormat> fontFormatFromRaw(std::string_view raw);

// The format of one font file: its extension (any case) decides when it is a known one; otherwise
// fontconfig's format name ("CFF", "TrueType", "Type 1") does; anything else has no format.
std::optional<FontFormat> fontFormatOf(std::string_view fileName, std::string_view fontconfigFormat);

} // namespace kelvo::assets
