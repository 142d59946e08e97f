/*
 * Turns straight RGBA rows into a premultiplied texture, and gives each kind of export error one
 * text key that serves both the base error and the message for the user.
 */
#include "KelvoCAD/mesh/CADMesh.hpp"

#include "KelvoCAD/model/CADModellTexte.hpp"

#include <algorithm>
#include <tuple>

namespace kelvo::cad {

std::optional<CADDruckTextur> CADDruckTextur::ausBild(int breite, int hoehe,
                                                      const std::vector<std::uint8_t>& rgbaGerade) {
    // Tested before the casts below, where a negative size would become huge.
    if (hoehe < 0 || breite < 0) return std::nullopt;
    const int quellBreite = breite;
    // A 0 × 3 picture becomes 1 × 3: it needs no source bytes, the column loop never runs, and the
    // 12 zero bytes stay.
    const int w = std::max(1, breite);
    const auto quellBytes = static_cast<std::size_t>(quellBreite) * static_cast<std::size_t>(hoehe) * 4;
    if (rgbaGerade.size() < quellBytes) return std::nullopt;
    CADDruckTextur t(w, hoehe, {});
    t.rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(hoehe) * 4, 0);
    for (int zeile = 0; zeile < hoehe; ++zeile) {
        for (int spalte = 0; spalte < quellBreite; ++spalte) {
            const auto q = (static_cast<std::size_t>(zeile) * quellBreite + spalte) * 4;
            const auto z = (static_cast<std::size_t>(zeile) * w + spalte) * 4;
            const unsigned a = rgbaGerade[q + 3];
            // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100. Alpha 255
            // leaves the colour unchanged.
            for (int k = 0; k < 3; ++k)
                t.rgba[z + k] = static_cast<std::uint8_t>((rgbaGerade[q + k] * a + 127) / 255);
            t.rgba[z + 3] = static_cast<std::uint8_t>(a);
        }
    }
    return t;
}

namespace {

const char* schluessel(CAD3DExportFehler::Kind kind) {
    return kind == CAD3DExportFehler::Kind::nichtEndlich ? "cad.export.fehler.nichtEndlich"
                                                         : "cad.export.fehler.keinInhalt";
}

} // namespace

CAD3DExportFehler::CAD3DExportFehler(Kind kind)
    : KelvoError("export3D", kind, schluessel(kind))
    , kind(kind) {}

// Looked up from `kind` at each call, not stored when the error is thrown.
std::string CAD3DExportFehler::beschreibung() const {
    return CADModellTexte::meldung(schluessel(kind));
}

} // namespace kelvo::cad
