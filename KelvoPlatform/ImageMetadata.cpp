// Exif date texts through libexiv2: the library's own messages are muted and every failure it
// reports (unknown format, damaged data) becomes "no metadata".
#include "KelvoPlatform/ImageMetadata.hpp"

#include <exiv2/exiv2.hpp>

#include <climits>
#include <fstream>
#include <mutex>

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

std::optional<int64_t> ganzWert(const Exiv2::ExifData& exif, const char* schluessel) {
    const auto it = exif.findKey(Exiv2::ExifKey(schluessel));
    if (it == exif.end() || it->count() < 1) return std::nullopt;
    return static_cast<int64_t>(it->toLong());
}

// The number of components in the first frame header (SOF0 to SOF15 without DHT, JPG and DAC).
std::optional<std::string> jpegFarbmodell(std::ifstream& in) {
    in.seekg(2);
    for (int segmente = 0; segmente < 4096 && in; ++segmente) {
        int marke = in.get();
        if (marke != 0xFF) return std::nullopt;
        while (marke == 0xFF)
            marke = in.get();
        if (marke == EOF || marke == 0xD9 || marke == 0xDA) return std::nullopt;
        if (marke == 0x01 || (marke >= 0xD0 && marke <= 0xD7)) continue;
        const int hoch = in.get(), tief = in.get();
        if (hoch == EOF || tief == EOF) return std::nullopt;
        const int laenge = hoch << 8 | tief;
        if (laenge < 2) return std::nullopt;
        if (marke >= 0xC0 && marke <= 0xCF && marke != 0xC4 && marke != 0xC8 && marke != 0xCC) {
            char kopf[6];
            if (!in.read(kopf, 6)) return std::nullopt;
            switch (static_cast<unsigned char>(kopf[5])) {
            case 1:
                return "Gray";
            case 3:
                return "RGB";
            case 4:
                return "CMYK";
            default:
                return std::nullopt;
            }
        }
        in.seekg(laenge - 2, std::ios::cur);
    }
    return std::nullopt;
}

std::optional<std::string> farbmodell(const std::filesystem::path& file, const Exiv2::ExifData& exif) {
    std::ifstream in(file, std::ios::binary);
    unsigned char kopf[26] = {};
    in.read(reinterpret_cast<char*>(kopf), sizeof kopf);
    const std::streamsize n = in.gcount();
    in.clear();
    if (n >= 3 && kopf[0] == 0xFF && kopf[1] == 0xD8 && kopf[2] == 0xFF) return jpegFarbmodell(in);
    if (n >= 26 && kopf[0] == 0x89 && kopf[1] == 'P' && kopf[2] == 'N' && kopf[3] == 'G') {
        // IHDR colour type: 0 grey, 4 grey with alpha, 2, 3 and 6 colour.
        if (kopf[25] == 0 || kopf[25] == 4) return "Gray";
        return "RGB";
    }
    if (n >= 4 && ((kopf[0] == 'I' && kopf[1] == 'I') || (kopf[0] == 'M' && kopf[1] == 'M'))) {
        const auto foto = ganzWert(exif, "Exif.Image.PhotometricInterpretation");
        if (!foto) return std::nullopt;
        if (*foto == 0 || *foto == 1) return "Gray";
        if (*foto == 5) return "CMYK";
        if (*foto == 2 || *foto == 3 || *foto == 6) return "RGB";
        return std::nullopt;
    }
    if (n >= 6 && kopf[0] == 'G' && kopf[1] == 'I' && kopf[2] == 'F') return "RGB";
    if (n >= 2 && kopf[0] == 'B' && kopf[1] == 'M') return "RGB";
    if (n >= 12 && std::string_view(reinterpret_cast<const char*>(kopf) + 8, 4) == "WEBP") return "RGB";
    return std::nullopt;
}

} // namespace

std::optional<ImageFacts> imageFacts(const std::filesystem::path& file) {
    einmalEinrichten();
    try {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        auto bild = Exiv2::ImageFactory::open(file.string(), false);
#pragma GCC diagnostic pop
        if (!bild.get()) return std::nullopt;
        bild->readMetadata();
        const Exiv2::ExifData& exif = bild->exifData();
        ImageFacts facts;
        if (bild->pixelWidth() > 0) facts.width = static_cast<int64_t>(bild->pixelWidth());
        if (bild->pixelHeight() > 0) facts.height = static_cast<int64_t>(bild->pixelHeight());
        if (const auto o = ganzWert(exif, "Exif.Image.Orientation"); o && *o >= 1 && *o <= 8)
            facts.orientation = static_cast<int>(*o);
        facts.colorModel = farbmodell(file, exif);
        return facts;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<ImageDateTexts> dateTexts(std::string_view bytes) {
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
        const Exiv2::ExifData& exif = bild->exifData();
        ImageDateTexts texte;
        texte.dateTimeOriginal = textWert(exif, "Exif.Photo.DateTimeOriginal");
        texte.dateTimeDigitized = textWert(exif, "Exif.Photo.DateTimeDigitized");
        texte.dateTime = textWert(exif, "Exif.Image.DateTime");
        return texte;
    } catch (const std::exception&) {
        // The library's own errors derive from std::exception (caught by that base alone, so the
        // program needs none of the library's type information); damaged data can also surface as
        // allocation or range errors from the reader.
        return std::nullopt;
    }
}

} // namespace kelvo::platform::ImageMetadata
