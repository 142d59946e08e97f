// Exif date texts come from the platform's metadata reader; the conversion is our own.
#include "KelvoCAD/records/CADFotoMetadaten.hpp"

#include "KelvoCAD/records/CADAktenVerzeichnis.hpp"

#include "KelvoPlatform/ImageMetadata.hpp"
#include "KelvoPlatform/UnicodeText.hpp"

#include <charconv>

namespace kelvo::cad::CADFotoMetadaten {

namespace {
// An optional sign followed by at least one decimal digit, and nothing else.
std::optional<long long> ganzzahl(std::string_view t) {
    std::size_t start = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
    if (start == t.size()) return std::nullopt;
    for (std::size_t i = start; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return std::nullopt;
    }
    long long wert = 0;
    const auto* anfang = t.data() + start;
    const auto r = std::from_chars(anfang, t.data() + t.size(), wert);
    if (r.ec != std::errc{}) return std::nullopt;
    return t[0] == '-' ? -wert : wert;
}
} // namespace

std::optional<std::string> isoDatum(std::string_view exifText) {
    std::size_t a = exifText.find_first_not_of(' ');
    if (a == std::string_view::npos) return std::nullopt;
    std::size_t e = exifText.find(' ', a);
    const std::string_view stueck =
        exifText.substr(a, e == std::string_view::npos ? std::string_view::npos : e - a);
    // Counted in user-perceived characters: one that is not a single ASCII byte can be neither a digit,
    // a sign nor ":", so the ten must be the first ten bytes.
    if (platform::UnicodeText::graphemeCount(stueck) < 10) return std::nullopt;
    std::string datum = platform::UnicodeText::prefixGraphemes(stueck, 10);
    if (datum.size() != 10) return std::nullopt;
    if (datum[4] != ':' || datum[7] != ':') return std::nullopt;
    const auto jahr = ganzzahl(std::string_view(datum).substr(0, 4));
    const auto monat = ganzzahl(std::string_view(datum).substr(5, 2));
    const auto tag = ganzzahl(std::string_view(datum).substr(8, 2));
    if (!jahr || !monat || !tag) return std::nullopt;
    if (*monat < 1 || *monat > 12 || *tag < 1 || *tag > 31) return std::nullopt;
    datum[4] = '-';
    datum[7] = '-';
    // A ":" in the year field (e.g. "20:4") cannot pass the integer check, so only these two change.
    return datum;
}

std::optional<std::string> aufnahmeDatum(std::string_view bild) {
    const auto texte = platform::ImageMetadata::dateTexts(bild);
    if (!texte) return std::nullopt;
    const std::optional<std::string>& gefunden =
        texte->dateTimeOriginal ? texte->dateTimeOriginal
                                : (texte->dateTimeDigitized ? texte->dateTimeDigitized : texte->dateTime);
    if (!gefunden) return std::nullopt;
    return isoDatum(*gefunden);
}

std::string heute() {
    return CADAktenVerzeichnis::heute();
}

} // namespace kelvo::cad::CADFotoMetadaten
