/*
 * Checks a document against one printer's limits and gives a fit verdict, a shift onto the plate
 * and a list of hints. The extent over all mesh vertices comes first, because the fit, the shift
 * and the plate height derive from it. Thickness is then read from the document's walls and
 * bodies, overhangs from the triangles' normals, and the hints stand in that order. The built-in
 * printer profiles and the text forms of hint kinds and export formats are here too; an unknown
 * text gives none.
 */
#include "KelvoCAD/mesh/CADDruckAnalyse.hpp"

#include "KelvoCAD/mesh/CADModellMeshes.hpp"
#include "KelvoCAD/model/CADDocument.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace kelvo::cad {

const CADDRucker& CADDRucker::Vordefinition::mini() {
    static const CADDRucker d{"mini", {180, 180, 180}, 0.8};
    return d;
}
const CADDRucker& CADDRucker::Vordefinition::standard() {
    static const CADDRucker d{"standard", {220, 220, 250}, 0.8};
    return d;
}
const CADDRucker& CADDRucker::Vordefinition::gross() {
    static const CADDRucker d{"gross", {300, 300, 400}, 1.0};
    return d;
}
const std::vector<CADDRucker>& CADDRucker::Vordefinition::alle() {
    static const std::vector<CADDRucker> a{standard(), mini(), gross()};
    return a;
}

std::string_view CADDRuckHinweis::text(Art art) {
    return art == Art::wandstaerke ? "wandstaerke" : "overhang";
}

std::optional<CADDRuckHinweis::Art> CADDRuckHinweis::ausText(std::string_view text) {
    if (text == "wandstaerke") return Art::wandstaerke;
    if (text == "overhang") return Art::overhang;
    return std::nullopt;
}

namespace {

std::vector<CADDRuckHinweis> nurArt(const std::vector<CADDRuckHinweis>& h, CADDRuckHinweis::Art art) {
    std::vector<CADDRuckHinweis> aus;
    std::copy_if(h.begin(), h.end(), std::back_inserter(aus), [&](const auto& x) { return x.art == art; });
    return aus;
}

// The thickness a body is checked with; none for a body that has nothing to measure.
std::optional<double> koerperDicke(const CADKoerper& k) {
    // A missing side counts as the largest double, so the other side decides; with both missing
    // the result is too large to raise a hint.
    constexpr double gross = std::numeric_limits<double>::max();
    switch (k.art) {
    case CADKoerper::Art::quader:
        return std::min(k.breite.value_or(gross), k.tiefe.value_or(gross));
    case CADKoerper::Art::zylinder:
        return k.durchmesser;
    default:
        // Other kinds are measured by the smaller side of their profile's bounding box: points (0,
        // 0), (10, 0), (10, 0.5) give 0.5.
        if (!k.profil || k.profil->empty()) return std::nullopt;
        double x0 = k.profil->front().x, x1 = x0, y0 = k.profil->front().y, y1 = y0;
        for (const auto& p : *k.profil) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        return std::min(x1 - x0, y1 - y0);
    }
}

} // namespace

std::vector<CADDRuckHinweis> CADDRuckErgebnis::wandstaerkenHinweise() const {
    return nurArt(hinweise, CADDRuckHinweis::Art::wandstaerke);
}

std::vector<CADDRuckHinweis> CADDRuckErgebnis::overhangHinweise() const {
    return nurArt(hinweise, CADDRuckHinweis::Art::overhang);
}

std::string_view rawValue(CADDruckExportFormat format) {
    switch (format) {
    case CADDruckExportFormat::stl:
        return "stl";
    case CADDruckExportFormat::dreimf:
        return "dreimf";
    case CADDruckExportFormat::obj:
        return "obj";
    }
    return "stl";
}

// Compares with rawValue of each listed format, so reading and writing share one set of names. A
// new format has to be added to that switch and to alleDruckExportFormate.
std::optional<CADDruckExportFormat> druckExportFormat(std::string_view text) {
    for (const auto f : alleDruckExportFormate)
        if (rawValue(f) == text) return f;
    return std::nullopt;
}

CADDRuckErgebnis CADDruckAnalyse::analysieren(const CADDocument& dokument, const CADDRucker& drucker,
                                              CADDruckPreset preset) {
    const auto meshes = CADModellMeshes::meshes(dokument, preset, {});
    CADDRuckErgebnis e(true, {}, {}, {});
    constexpr double inf = std::numeric_limits<double>::infinity();
    CADPoint3D lo{inf, inf, inf}, hi{-inf, -inf, -inf};
    bool eineEcke = false;
    for (const auto& m : meshes) {
        for (std::size_t i = 0; i + 3 <= m.positionen.size(); i += 3) {
            const double x = m.positionen[i], y = m.positionen[i + 1], z = m.positionen[i + 2];
            lo = {std::min(lo.x, x), std::min(lo.y, y), std::min(lo.z, z)};
            hi = {std::max(hi.x, x), std::max(hi.y, y), std::max(hi.z, z)};
            eineEcke = true;
        }
    }
    // Without a vertex the corners are still infinite, so excess and shift keep their initial
    // zeros and the model counts as fitting.
    if (eineEcke) {
        // An extent of 230 in a space of 220 gives 10, one of 100 gives exactly 0, which the
        // comparison for passt relies on.
        const auto ueber = [](double umfang, double raum) { return std::max(0.0, umfang - raum); };
        e.ueberschuss = {ueber(hi.x - lo.x, drucker.bauraum.x), ueber(hi.y - lo.y, drucker.bauraum.y),
                         ueber(hi.z - lo.z, drucker.bauraum.z)};
        e.positionierung = {-lo.x, -lo.y, -lo.z};
    }
    e.passt = e.ueberschuss.x == 0 && e.ueberschuss.y == 0 && e.ueberschuss.z == 0;

    for (const auto& w : dokument.waende) {
        // Strict: a wall exactly as thick as the limit raises no hint.
        if (w.dicke < drucker.mindestWand) {
            e.hinweise.push_back({UUID::generate(), CADDRuckHinweis::Art::wandstaerke,
                                  "Wand " + w.id.uuidString().substr(0, 8), w.dicke, drucker.mindestWand});
        }
    }
    for (const auto& k : dokument.koerper) {
        const auto t = koerperDicke(k);
        if (t && drucker.mindestWand > *t) {
            e.hinweise.push_back(
                {UUID::generate(), CADDRuckHinweis::Art::wandstaerke, k.name, *t, drucker.mindestWand});
        }
    }
    // Faces lying on the build plate do not overhang.
    const double platte = lo.z + 0.01;
    for (const auto& m : meshes) {
        if (m.positionen.size() < 9) continue;
        // Smallest vertical part of a unit normal in this mesh: -1 faces straight down, and upward
        // faces cannot lower the 0. Only the steepest face counts, so a mesh yields at most one
        // hint.
        double steilste = 0;
        for (std::size_t i = 0; i + 9 <= m.positionen.size(); i += 9) {
            const double* p = &m.positionen[i];
            if (std::max({p[2], p[5], p[8]}) <= platte) continue;
            // Two edges from the first corner; their cross product points to the side from which
            // the corners run counter-clockwise, so the vertex order decides what faces down.
            const double ux = p[3] - p[0], uy = p[4] - p[1], uz = p[5] - p[2];
            const double vx = p[6] - p[0], vy = p[7] - p[1], vz = p[8] - p[2];
            const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
            const double l = std::sqrt(nx * nx + ny * ny + nz * nz);
            // Triangles of almost no area have no usable direction, and their length could be 0 as
            // a divisor.
            if (l > 1e-12) steilste = std::min(steilste, nz / l);
        }
        // This is -sin 45°, so it has to change together with overhangSchwellwinkelGrad.
        if (!(steilste < -0.7071067811865476)) continue;
        // Tilt from the vertical: -1 gives 90 degrees, -0.866 about 60. The clamp keeps a rounding
        // error beyond 1 from turning asin into NaN.
        const double winkel = std::asin(std::clamp(-steilste, -1.0, 1.0)) * 180 / std::numbers::pi;
        std::string bauteil = m.name;
        // Meshes of bodies are matched by the body's id in their name to get the readable name;
        // without a match the mesh's name stays.
        if (m.ebeneName == "koerper") {
            for (const auto& k : dokument.koerper) {
                if (k.id.uuidString() == m.name) {
                    bauteil = k.name;
                    break;
                }
            }
        }
        e.hinweise.push_back({UUID::generate(), CADDRuckHinweis::Art::overhang, std::move(bauteil), winkel,
                              CADDruckAnalyse::overhangSchwellwinkelGrad});
    }
    return e;
}

} // namespace kelvo::cad
