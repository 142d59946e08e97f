#include "KelvoCAD/exchange/CADOBJImport.hpp"

#include "KelvoCAD/basis/CADModellGrenze.hpp"
#include "KelvoCAD/exchange/CADFremdText.hpp"
#include "KelvoCAD/exchange/CADSTLExport.hpp"
#include "KelvoCAD/model/CADModellTexte.hpp"

#include <optional>
#include <string_view>

namespace kelvo::cad::CADOBJImport {

Fehler::Fehler(Kind kind)
    : KelvoError("objImport", kind, kind == Kind::keinOBJ ? "keine OBJ-Datei" : "keine Flächen")
    , kind(kind) {}

std::string Fehler::userText() const {
    return CADModellTexte::text(kind == Kind::keinOBJ ? "cad.obj.fehler.keinOBJ"
                                                      : "cad.obj.fehler.keineFlaechen");
}

namespace {

// The 0-based vertex of a face word (7, 7/3, 7//2; negative counts back from n), or none.
std::optional<std::size_t> index(std::string_view wort, std::size_t n) {
    std::string_view teil;
    std::size_t i = 0;
    while (i < wort.size() && teil.empty()) {
        const std::size_t ende = std::min(wort.find('/', i), wort.size());
        teil = wort.substr(i, ende - i);
        i = ende + 1;
    }
    if (teil.empty()) teil = wort;
    const auto wert = CADFremdText::ganzzahl(teil);
    if (!wert || *wert == 0) return std::nullopt;
    const std::int64_t anzahl = static_cast<std::int64_t>(n);
    // Beyond ±n both sides fail, so the sum cannot overflow.
    if (*wert < -anzahl || *wert > anzahl) return std::nullopt;
    const std::int64_t v = *wert < 0 ? *wert + anzahl + 1 : *wert;
    if (v <= 0) return std::nullopt;
    return static_cast<std::size_t>(v - 1);
}

} // namespace

CADMeshReferenz lesen(const std::vector<std::uint8_t>& daten, const std::string& name,
                      const std::string& quelle) {
    if (!CADFremdText::istUTF8(daten)) throw Fehler(Fehler::Kind::keinOBJ);
    const std::string_view text(reinterpret_cast<const char*>(daten.data()), daten.size());
    if (text.find("v ") == std::string_view::npos) throw Fehler(Fehler::Kind::keinOBJ);

    std::vector<CADPoint3D> punkte;
    // Per vertex: whether the model holds it. One it does not keeps its number, so the later vertices
    // stay where the faces expect them, and a face naming it is left out whole.
    std::vector<bool> gehalten;
    std::vector<std::size_t> dreiecke;
    std::vector<std::size_t> ecken;
    for (const auto zeile : CADFremdText::zeilen(text)) {
        const auto w = CADFremdText::woerter(zeile);
        if (w.empty()) continue;
        if (w[0] == "v") {
            if (w.size() < 4 || !CADFremdText::istZahlwort(w[1]) || !CADFremdText::istZahlwort(w[2]) ||
                !CADFremdText::istZahlwort(w[3]))
                continue;
            const auto x = CADFremdText::zahl(w[1]), y = CADFremdText::zahl(w[2]),
                       z = CADFremdText::zahl(w[3]);
            const bool drin = x && y && z && CADModellGrenze::imModell({*x, *y, *z});
            punkte.push_back(drin ? CADPoint3D{*x, -*z, *y} : CADPoint3D{});
            gehalten.push_back(drin);
        } else if (w[0] == "f") {
            ecken.clear();
            bool ganz = true;
            for (std::size_t k = 1; k < w.size(); ++k) {
                if (auto i = index(w[k], punkte.size())) {
                    ecken.push_back(*i);
                    ganz = ganz && gehalten[*i];
                }
            }
            if (!ganz) continue;
            for (std::size_t k = 2; k < ecken.size(); ++k)
                dreiecke.insert(dreiecke.end(), {ecken[0], ecken[k - 1], ecken[k]});
        }
    }
    if (dreiecke.empty()) throw Fehler(Fehler::Kind::keineFlaechen);

    CADMeshReferenz ref(UUID::generate(), name, quelle, {}, {}, std::nullopt, std::nullopt, std::nullopt,
                        std::nullopt);
    ref.positionen.reserve(3 * dreiecke.size());
    ref.normalen.reserve(3 * dreiecke.size());
    for (std::size_t k = 0; k < dreiecke.size(); k += 3) {
        const auto& a = punkte[dreiecke[k]];
        const auto& b = punkte[dreiecke[k + 1]];
        const auto& c = punkte[dreiecke[k + 2]];
        const auto n = CADSTLExport::flaechenNormale(a, b, c);
        for (const auto* p : {&a, &b, &c}) {
            ref.positionen.insert(ref.positionen.end(), {p->x, p->y, p->z});
            ref.normalen.insert(ref.normalen.end(), {n.x, n.y, n.z});
        }
    }
    ref.fremddatei = daten;
    return ref;
}

} // namespace kelvo::cad::CADOBJImport
