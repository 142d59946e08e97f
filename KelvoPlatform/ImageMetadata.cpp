// Exif date texts and the orientation through libexiv2: the library's own messages are muted and every
// failure it reports (unknown format, damaged data) becomes "no metadata".
#include "KelvoPlatform/ImageMetadata.hpp"

#include <exiv2/exiv2.hpp>

#include <climits>
#include <mutex>
#include <utility>

namespace kelvo::platform::ImageMetadata {

namespace {

void einmalEinrichten() {
    static std::once_flag einmal;
    std::call_once(einmal, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        // The XMP toolkit is not thread-safe to set up lazily; do it once here.
        Exiv2::XmpParser::initialize();
    });
}

std::optional<std::string> textWert(const Exiv2::ExifData& exif, const char* schluessel) {
    const auto it = exif.findKey(Exiv2::ExifKey(schluessel));
    if (it == exif.end() || it->typeId() != Exiv2::asciiString) return std::nullopt;
    // Exif ASCII values may carry their terminating NUL; the text ends there.
    std::string t = it->toString();
    if (const auto nul = t.find('\0'); nul != std::string::npos) t.resize(nul);
    return t;
}

// Calls `lesen` with the primary image's Exif data; none when the bytes hold no readable picture.
template <class Lesen>
auto mitExif(std::string_view bytes, Lesen lesen) -> decltype(lesen(std::declval<const Exiv2::ExifData&>())) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(LONG_MAX)) return std::nullopt;
    einmalEinrichten();
    try {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        auto bild = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(bytes.data()),
                                              static_cast<long>(bytes.size()));
#pragma GCC diagnostic pop
        if (!bild.get()) return std::nullopt;
        bild->readMetadata();
        return lesen(bild->exifData());
    } catch (const std::exception&) {
        // The library's own errors derive from std::exception (caught by that base alone, so the
        // program needs none of the library's type information); damaged data can also surface as
        // allocation or range errors from the reader.
        return std::nullopt;
    }
}

} // namespace

std::optional<ImageDateTexts> dateTexts(std::string_view bytes) {
    return mitExif(bytes, [](const Exiv2::ExifData& exif) -> std::optional<ImageDateTexts> {
        ImageDateTexts texte;
        texte.dateTimeOriginal = textWert(exif, "Exif.Photo.DateTimeOriginal");
        texte.dateTimeDigitized = textWert(exif, "Exif.Photo.DateTimeDigitized");
        texte.dateTime = textWert(exif, "Exif.Image.DateTime");
        return texte;
    });
}

std::optional<int> orientation(std::string_view bytes) {
    return mitExif(bytes, [](const Exiv2::ExifData& exif) -> std::optional<int> {
        const auto it = exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
        if (it == exif.end() || it->count() < 1 ||
            (it->typeId() != Exiv2::unsignedShort && it->typeId() != Exiv2::unsignedLong))
            return std::nullopt;
        const long wert = it->toLong(0);
        if (wert < 1 || wert > 8) return std::nullopt;
        return static_cast<int>(wert);
    });
}

} // namespace kelvo::platform::ImageMetadata
