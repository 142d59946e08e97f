/*
 * Reads STL bytes into a mesh reference, trying the binary layout first and text second. Both
 * readers return a flat list of nine numbers per triangle and leave out triangles the model cannot
 * hold. `lesen` chooses between them, refuses an empty result and computes one normal per triangle
 * from its corners. The length test must come first, because a binary header may itself contain
 * the word "solid".
 */
#include "KelvoCAD/exchange/CADSTLImport.hpp"

#include "KelvoCAD/basis/CADModellGrenze.hpp"
#include "KelvoCAD/exchange/CADFremdText.hpp"
#include "KelvoCAD/exchange/CADSTLExport.hpp"
#include "KelvoCAD/model/CADModellTexte.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <string_view>

namespace kelvo::cad::CADSTLImport {

Fehler::Fehler(Kind kind)
    : KelvoError("stlImport", kind, "keine STL-Datei")
    , kind(kind) {}

std::string Fehler::userText() const {
    return CADModellTexte::text("cad.stl.fehler.keinSTL");
}

namespace {

// Assembles the value from its lowest byte up, so 00 00 80 3F reads as 1.0. The top byte is
// widened before the shift because as a plain int a value of 128 or more would reach the sign bit.
float leseFloat(const std::uint8_t* p) {
    const std::uint32_t bits = p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    return std::bit_cast<float>(bits);
}

// None when the bytes are not a binary STL by the length rule.
std::optional<std::vector<double>> binaerLesen(const std::vector<std::uint8_t>& daten) {
    if (daten.size() < 84) return std::nullopt;
    const std::uint64_t anzahl =
        daten[80] | daten[81] << 8 | daten[82] << 16 | static_cast<std::uint64_t>(daten[83]) << 24;
    // With a count of 12 the file must have exactly 84 + 600 = 684 bytes. This also ties the
    // reserve and the reads below to the data really present.
    if (anzahl == 0 || daten.size() != 84 + 50 * anzahl) return std::nullopt;
    std::vector<double> werte;
    werte.reserve(9 * anzahl);
    for (std::uint64_t i = 0; i < anzahl; ++i) {
        // 84 bytes of header and 12 of facet normal come before the first corner. The nine floats
        // take 36 bytes, and the last two of each record are not read.
        const std::uint8_t* p = daten.data() + 96 + 50 * i;
        double dreieck[9];
        bool endlich = true;
        for (int k = 0; k < 9; ++k) {
            dreieck[k] = leseFloat(p + 4 * k);
            endlich = endlich && CADModellGrenze::imModell(dreieck[k]);
        }
        if (endlich) werte.insert(werte.end(), dreieck, dreieck + 9);
    }
    // May be empty when every triangle was left out. That still counts as binary, so `lesen`
    // refuses the file and does not go on to read it as text.
    return werte;
}

std::vector<double> asciiLesen(std::string_view text) {
    std::vector<double> werte;
    // Per vertex: whether the model holds it. One it does not still takes its place among the three
    // of its triangle, which is left out whole; the later triangles keep their corners.
    std::vector<bool> gehalten;
    for (const auto zeile : CADFremdText::zeilen(text)) {
        const auto w = CADFremdText::woerter(zeile);
        // The keyword, three coordinates and possibly more words, which are ignored. The length
        // test saves building a string for lines that cannot start with "vertex", which is
        // compared without regard to case.
        if (w.size() < 4 || w[0].size() != 6) continue;
        std::string erstes(w[0]);
        for (auto& c : erstes)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        if (erstes != "vertex") continue;
        if (!CADFremdText::istZahlwort(w[1]) || !CADFremdText::istZahlwort(w[2]) ||
            !CADFremdText::istZahlwort(w[3]))
            continue;
        const auto x = CADFremdText::zahl(w[1]), y = CADFremdText::zahl(w[2]), z = CADFremdText::zahl(w[3]);
        const bool drin = x && y && z && CADModellGrenze::imModell({*x, *y, *z});
        // The zeros merely fill the place of a number that could not be held, keeping three values
        // per entry of `gehalten`; the triangle they belong to is dropped below.
        werte.insert(werte.end(), {x.value_or(0), y.value_or(0), z.value_or(0)});
        gehalten.push_back(drin);
    }
    std::size_t behalten = 0;
    // Corners left over after the last whole triangle are ignored.
    for (std::size_t d = 0; d + 3 <= gehalten.size(); d += 3) {
        if (!gehalten[d] || !gehalten[d + 1] || !gehalten[d + 2]) continue;
        // Kept triangles move forward within the same vector. If the second of three is dropped,
        // the third moves from index 18 to 9 and the final size is 18. The target is never beyond
        // the source, so nothing still unread is overwritten.
        std::copy_n(werte.begin() + static_cast<std::ptrdiff_t>(3 * d), 9,
                    werte.begin() + static_cast<std::ptrdiff_t>(behalten));
        behalten += 9;
    }
    werte.resize(behalten);
    return werte;
}

} // namespace

CADMeshReferenz lesen(const std::vector<std::uint8_t>& daten, const std::string& name,
                      const std::string& quelle) {
    auto werte = binaerLesen(daten);
    if (!werte) {
        if (!CADFremdText::istUTF8(daten)) throw Fehler(Fehler::Kind::keinSTL);
        const std::string_view text(reinterpret_cast<const char*>(daten.data()), daten.size());
        if (text.find("solid") == std::string_view::npos) throw Fehler(Fehler::Kind::keinSTL);
        werte = asciiLesen(text);
    }
    if (werte->empty()) throw Fehler(Fehler::Kind::keinSTL);

    CADMeshReferenz ref(UUID::generate(), name, quelle, {}, {}, std::nullopt, std::nullopt, std::nullopt,
                        std::nullopt);
    // One normal for each corner, so `normalen` ends up as long as `positionen`.
    ref.normalen.reserve(werte->size());
    for (std::size_t k = 0; k + 9 <= werte->size(); k += 9) {
        const double* p = werte->data() + k;
        const auto n =
            CADSTLExport::flaechenNormale({p[0], p[1], p[2]}, {p[3], p[4], p[5]}, {p[6], p[7], p[8]});
        for (int e = 0; e < 3; ++e)
            ref.normalen.insert(ref.normalen.end(), {n.x, n.y, n.z});
    }
    // Has to follow the loop, which reads the corners from `werte`.
    ref.positionen = std::move(*werte);
    return ref;
}

} // namespace kelvo::cad::CADSTLImport
