/*
 * Names and parses the quality levels and checks a photogrammetry job. The checks in pruefen run
 * from the photo folder to the target, and the first that fails throws, so one job reports one
 * problem at a time. File extensions are lower-cased before they are compared, which is why the
 * set of photo extensions holds lower-case entries alone.
 */
#include "KelvoCAD/blender/CADFotogrammetrie.hpp"
#include "KelvoFoundation/Kleinschreibung.hpp"

#include <algorithm>

namespace kelvo::cad {

namespace fs = std::filesystem;

namespace {

std::string fehlerText(CADFotogrammetrieFehler::Kind k, const std::string& pfad, int anzahl) {
    switch (k) {
    case CADFotogrammetrieFehler::Kind::bilderOrdnerFehlt:
        return "bilderOrdnerFehlt(" + pfad + ")";
    case CADFotogrammetrieFehler::Kind::keineBilder:
        return "keineBilder(" + pfad + ", " + std::to_string(anzahl) + ")";
    case CADFotogrammetrieFehler::Kind::zielNichtUsdz:
        return "zielNichtUsdz(" + pfad + ")";
    }
    // Reached when k holds a value outside the enum.
    return pfad;
}

} // namespace

std::string_view CADFotogrammetrieAuftrag::rawValue(Qualitaet q) {
    switch (q) {
    case Qualitaet::reduziert:
        return "reduziert";
    case Qualitaet::mittel:
        return "mittel";
    case Qualitaet::voll:
        return "voll";
    }
    return "mittel";
}

std::optional<CADFotogrammetrieAuftrag::Qualitaet>
CADFotogrammetrieAuftrag::qualitaetAus(std::string_view text) {
    // The match is exact: "mittel" is found, "Mittel" gives nullopt.
    for (const auto q : alleQualitaeten)
        if (rawValue(q) == text) return q;
    return std::nullopt;
}

std::string CADFotogrammetrieAuftrag::anzeigeSchluessel(Qualitaet q) {
    return "cad.fotogrammetrie.qualitaet." + std::string(rawValue(q));
}

// The base is initialised before the members, so p still has its text for the base and the message
// when it is moved into pfad.
CADFotogrammetrieFehler::CADFotogrammetrieFehler(Kind k, std::string p, int n)
    : KelvoError("CADFotogrammetrie", k, fehlerText(k, p, n), p)
    , kind(k)
    , pfad(std::move(p))
    , anzahl(n) {}

namespace CADFotogrammetrie {

const std::set<std::string>& bildEndungen() {
    static const std::set<std::string> endungen{"jpg", "jpeg", "heic", "heif", "png", "tif", "tiff"};
    return endungen;
}

void pruefen(const CADFotogrammetrieAuftrag& a) {
    using K = CADFotogrammetrieFehler::Kind;
    std::error_code ec;
    if (!fs::exists(a.bilderOrdner, ec))
        throw CADFotogrammetrieFehler(K::bilderOrdnerFehlt, a.bilderOrdner.string(), 0);
    int fotos = 0;
    // An error while listing ends the loop without throwing. A path that is no folder thus counts
    // 0 photos and is reported as keineBilder.
    for (fs::directory_iterator it(a.bilderOrdner, ec), ende; !ec && it != ende; it.increment(ec))
        fotos += bildEndungen().contains(kleineEndung(it->path()));
    if (fotos < 2) throw CADFotogrammetrieFehler(K::keineBilder, a.bilderOrdner.string(), fotos);
    if (kleineEndung(a.ziel) != "usdz") throw CADFotogrammetrieFehler(K::zielNichtUsdz, a.ziel.string(), 0);
}

} // namespace CADFotogrammetrie

} // namespace kelvo::cad
