/*
 * Translates font formats to raw and display names and back, and settles a file's format from its
 * extension first and fontconfig's format name second. The reverse lookup compares against
 * rawValue, so the raw names are spelled in one place.
 */
#include "KelvoAssetKit/fonts/FontFormat.hpp"

#include "KelvoAssetKit/fonts/FontNameText.hpp"
#include "KelvoFoundation/Kleinschreibung.hpp"

namespace kelvo::assets {

std::string_view rawValue(FontFormat format) {
    switch (format) {
    case FontFormat::ttf:
        return "ttf";
    case FontFormat::otf:
        return "otf";
    case FontFormat::ttc:
        return "ttc";
    case FontFormat::woff:
        return "woff";
    case FontFormat::woff2:
        return "woff2";
    case FontFormat::dfont:
        return "dfont";
    case FontFormat::type1:
        return "type1";
    }
    // Reached only by a value outside the enum; without a default case, a compiler can warn when a
    // new format is missing here.
    return "ttf";
}

std::string_view displayName(FontFormat format) {
    switch (format) {
    case FontFormat::ttf:
        return "TTF";
    case FontFormat::otf:
        return "OTF";
    case FontFormat::ttc:
        return "TTC";
    case FontFormat::woff:
        return "WOFF";
    case FontFormat::woff2:
        return "WOFF2";
    case FontFormat::dfont:
        return "dfont";
    case FontFormat::type1:
        return "Type 1";
    }
    return "TTF";
}

std::optional<FontFormat> fontFormatFromRaw(std::string_view raw) {
    for (const FontFormat f : allFontFormats)
        if (rawValue(f) == raw) return f;
    return std::nullopt;
}

std::optional<FontFormat> fontFormatOf(std::string_view fileName, std::string_view fontconfigFormat) {
    const std::string endung = kleineEndung(fileName);
    // None of these extensions is a raw name, so they are mapped by hand.
    if (endung == "pfb" || endung == "pfm" || endung == "pfam") return FontFormat::type1;
    // "type1" is a raw name but does not count as an extension: "a.type1" with "CFF" falls through
    // and gives otf.
    if (endung != "type1")
        if (const auto f = fontFormatFromRaw(endung)) return f;
    if (fontconfigFormat == "CFF") return FontFormat::otf;
    if (fontconfigFormat == "TrueType") return FontFormat::ttf;
    if (fontconfigFormat == "Type 1") return FontFormat::type1;
    return std::nullopt;
}

} // namespace kelvo::assets
