// Move, rotate, mirror and copy of one element: the point transforms, the undo step and the
// follow-up of an element's own angle, on top of the element transform routine.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/geometry/CADPolyederGeometrie.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvo::cad {

namespace lz = listenzugriff;
using Art = CADAuswahl::Art;

namespace {

bool endlich(const CADPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Signed volume of the polyhedron with that id; none when there is none.
std::optional<double> polyederVolumen(const CADDocument& d, const UUID& id) {
    if (auto p = lz::finde<CADPolyeder>(d.polyeder, id)) return CADPolyederGeometrie::volumen(*p);
    return std::nullopt;
}

} // namespace

void CADWerkzeugController::transformiere(const CADAuswahl& a, const PunktTransform& transform) {
    transformiereEinzeln(a, transform, "cad.schritt.verschieben");
}

std::optional<CADAuswahl> CADWerkzeugController::kopiere(const CADAuswahl& a,
                                                         const PunktTransform& transform) {
    return kopiereEinzeln(a, transform, "cad.schritt.duplizieren");
}

void CADWerkzeugController::verschiebe(const CADAuswahl& a, const CADPoint& um) {
    if (!endlich(um)) return;
    transformiereEinzeln(
        a,
        [um](const CADPoint& p) {
            return CADPoint{p.x + um.x, p.y + um.y};
        },
        "cad.schritt.verschieben");
}

CADWerkzeugController::PunktTransform CADWerkzeugController::drehTransform(double winkelGrad,
                                                                           const CADPoint& um) {
    const double phi = std::numbers::pi * winkelGrad / 180.0;
    const double c = std::cos(phi), s = std::sin(phi);
    return [=](const CADPoint& p) {
        const double dx = p.x - um.x, dy = p.y - um.y;
        return CADPoint{um.x + c * dx - s * dy, um.y + s * dx + c * dy};
    };
}

CADWerkzeugController::TransformFolge CADWerkzeugController::drehFolge(double winkelGrad) {
    return [=](CADDocument& d, const CADAuswahl& e) { dreheRichtung(d, e, winkelGrad); };
}

std::optional<CADWerkzeugController::Spiegelung>
CADWerkzeugController::spiegelung(const CADAuswahl& a, const CADPoint& von, const CADPoint& bis) const {
    if (!endlich(von) || !endlich(bis)) return std::nullopt;
    const double dx = bis.x - von.x, dy = bis.y - von.y;
    const double q = dx * dx + dy * dy;
    if (!(q > 0)) return std::nullopt;
    const double l = std::sqrt(q);
    const double ux = dx / l, uy = dy / l;
    const PunktTransform t = [=](const CADPoint& p) {
        const double s = (p.x - von.x) * ux + (p.y - von.y) * uy;
        const double fx = von.x + s * ux, fy = von.y + s * uy;
        return CADPoint{2 * fx - p.x, 2 * fy - p.y};
    };
    // The axis's direction in [0, 180): both directions of one line mirror alike.
    double beta = std::atan2(uy, ux) * 180.0 / std::numbers::pi;
    beta = std::fmod(beta, 180.0);
    if (beta < 0) beta += 180.0;

    const std::optional<double> volumenVorher =
        a.art == Art::polyeder ? polyederVolumen(dokument(), a.id) : std::nullopt;
    const TransformFolge folge = [=](CADDocument& d, const CADAuswahl& ziel) {
        spiegleRichtung(d, ziel, beta);
        if (ziel.art != Art::polyeder || !volumenVorher) return;
        // A mirror turns the solid inside out; its loops are reversed once the volume's sign flipped.
        const auto i = lz::index(d.polyeder, ziel.id);
        if (!i) return;
        if (auto p = lz::typisiert<CADPolyeder>(d.polyeder[*i]);
            p && CADPolyederGeometrie::volumen(*p) * *volumenVorher < 0) {
            for (auto& f : p->facetten)
                std::reverse(f.schleife.begin(), f.schleife.end());
            CADDokumentOperationen::ersetzeAn<CADPolyeder>(d, *i, *p, CADDokumentOperationen::ungeprueft);
        }
    };
    return Spiegelung{t, folge};
}

void CADWerkzeugController::drehe(const CADAuswahl& a, double winkelGrad, const CADPoint& um, bool kopie) {
    if (!std::isfinite(winkelGrad) || !endlich(um)) return;
    const PunktTransform t = drehTransform(winkelGrad, um);
    if (kopie) {
        kopiereEinzeln(a, t, "cad.schritt.drehen", drehFolge(winkelGrad));
        return;
    }
    transformiereEinzeln(a, t, "cad.schritt.drehen", drehFolge(winkelGrad));
}

void CADWerkzeugController::spiegle(const CADAuswahl& a, const CADPoint& von, const CADPoint& bis,
                                    bool kopie) {
    const auto s = spiegelung(a, von, bis);
    if (!s) return;
    if (kopie) {
        kopiereEinzeln(a, s->transform, "cad.schritt.spiegeln", s->folge);
        return;
    }
    transformiereEinzeln(a, s->transform, "cad.schritt.spiegeln", s->folge);
}

} // namespace kelvo::cad
