// How a new roof is made, for every caller.
#include "KelvoCAD/operations/CADDachAnlage.hpp"

#include "KelvoCAD/basis/CADPunktRahmen.hpp"

#include "KelvoCAD/geometry/CADDachGeometrie.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoCAD/operations/CADStandardName.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kelvo::cad::CADDokumentOperationen {

namespace {

// Below this a drawn rectangle is refused, whereas mindestSeite raises a side instead of refusing
// it.
constexpr double mindestSeiteRechteck = 100; // a drawn rectangle's side must be longer
constexpr double mindestSeite = 500;         // limited length and width
constexpr double mindestNeigung = 5;
constexpr double hoechstNeigung = 80;
// Largest half-hip inset per mm of effective width: (2 − √2) / 2.
constexpr double einzugFaktor = 0.5 * 0.5857864376269049;

// "at least" written so that a NaN becomes the limit.
double mindestens(double wert, double grenze) {
    return wert >= grenze ? wert : grenze;
}
// NaN gives 0 too, because the comparison is false for it.
double positivOderNull(double wert) {
    return wert > 0 ? wert : 0;
}

// Half each before adding: corners far apart must not overflow to an infinite centre.
double mittelwert(double a, double b) {
    return a / 2 + b / 2;
}

// Sets centre, sides and direction from the ground shape; a refusal leaves the roof half-made.
std::optional<CADDachAblehnung> legeGrundrissFest(CADDach& dach, const CADDachGrundriss& grundriss) {
    if (const auto* r = std::get_if<CADDachRechteck>(&grundriss)) {
        // Absolute differences let the two corners come in any order.
        const double dx = std::abs(r->gegenEcke.x - r->ecke.x);
        const double dy = std::abs(r->gegenEcke.y - r->ecke.y);
        // Must come before the size test, which would report a NaN side as too small.
        if (!std::isfinite(dx) || !std::isfinite(dy)) return CADDachAblehnung::unendlich;
        // Strictly longer, so a side of exactly 100 mm is refused.
        if (!(dx > mindestSeiteRechteck && dy > mindestSeiteRechteck)) return CADDachAblehnung::zuKlein;
        dach.mitte = {mittelwert(r->ecke.x, r->gegenEcke.x), mittelwert(r->ecke.y, r->gegenEcke.y)};
        dach.laenge = std::max(dx, dy);
        dach.breite = std::min(dx, dy);
        // Corners (0, 0) and (4000, 6000) give centre (2000, 3000), length 6000, width 4000 and
        // direction 90. A square stays at 0.
        dach.richtungGrad = dy > dx ? 90 : 0;
        return std::nullopt;
    }
    // Taken over without a check here; legeDachAn tests the numbers for being finite afterwards.
    if (const auto* m = std::get_if<CADDachMass>(&grundriss)) {
        dach.mitte = m->mitte;
        dach.laenge = m->laenge;
        dach.breite = m->breite;
        dach.richtungGrad = 0;
        return std::nullopt;
    }
    const auto& u = std::get<CADDachUmriss>(grundriss);
    // Without points the mean below would divide by zero.
    if (u.punkte.empty()) return CADDachAblehnung::zuKlein;
    if (u.rahmen == CADUmrissRahmen::punktmittel) {
        CADPoint summe{0, 0};
        for (const auto& p : u.punkte) {
            summe.x += p.x;
            summe.y += p.y;
        }
        const auto n = static_cast<double>(u.punkte.size());
        // The mean of the corner points, not the centre of the area: extra points along one edge
        // pull it towards that edge.
        dach.mitte = {summe.x / n, summe.y / n};
        dach.laenge = dach.breite = 1000;
    } else {
        const auto r = CADPunktRahmen::von(u.punkte);
        dach.mitte = {mittelwert(r.minX, r.maxX), mittelwert(r.minY, r.maxY)};
        // Length is the extent along x even when it is the shorter one, because the direction
        // stays 0. An outline 4000 wide in x and 9000 in y gets length 4000 and width 9000.
        dach.laenge = r.maxX - r.minX;
        dach.breite = r.maxY - r.minY;
    }
    dach.richtungGrad = 0;
    dach.polygonUmriss = u.punkte;
    return std::nullopt;
}

} // namespace

// Changes the roof in place. A pitch of 3 becomes 5, 85 becomes 80 and NaN becomes 5. The sides
// have a lower limit only, so an infinite one stays infinite.
void begrenzeDach(CADDach& dach) {
    dach.neigungGrad = std::min(mindestens(dach.neigungGrad, mindestNeigung), hoechstNeigung);
    dach.laenge = mindestens(dach.laenge, mindestSeite);
    dach.breite = mindestens(dach.breite, mindestSeite);
    dach.traufhoeheMm = positivOderNull(dach.traufhoeheMm);
    dach.ueberstandMm = positivOderNull(dach.ueberstandMm);
    // Comes last because the largest inset follows from the effective width of the roof as limited
    // so far. An effective width of 8000 allows about 2343 mm. A roof without an inset stays
    // without one.
    if (dach.krueppelEinzugMm) {
        const double e = positivOderNull(*dach.krueppelEinzugMm);
        dach.krueppelEinzugMm = std::min(e, CADDachGeometrie::wirksam(dach).b * einzugFaktor);
    }
}

// Runs the geometry's own polygon tests on a throwaway roof with direction 0, so edges are judged
// against a ridge along x. No document is touched.
bool dachUmrissTauglich(const std::vector<CADPoint>& punkte, CADDach::Form form) {
    // front() must not be called on an empty list, so the origin stands in as the centre.
    const CADDach probe(UUID(), UUID(), UUID(), "Dach", form,
                        punkte.empty() ? CADPoint{0, 0} : punkte.front(), 1000, 1000, 0, 0, 0, 0, punkte,
                        std::nullopt);
    return CADDachGeometrie::polygonKanten(probe) && CADDachGeometrie::polygonAchsparallel(probe);
}

// Works on a local roof in a fixed order: ground shape, limits if asked for, finite check, then
// the document. The refusals before legeAn therefore have nothing to undo.
std::variant<CADDach, CADDachAblehnung> legeDachAn(CADDocument& d, const CADDachAnlage& anlage,
                                                   const CADDachGrundriss& grundriss, CADDachMasse masse) {
    // The plan measures come from the outline below.
    CADDach dach(UUID(), anlage.geschossId, anlage.ebeneId,
                 CADStandardName::text("cad.dach.standardName",
                                       static_cast<std::int64_t>(listenzugriff::anzahl(d.daecher)) + 1),
                 anlage.form, {0, 0}, 0, 0, 0, anlage.neigungGrad, anlage.traufhoeheMm, anlage.ueberstandMm,
                 std::nullopt,
                 anlage.form == CADDach::Form::krueppelwalm ? anlage.krueppelEinzugMm : std::nullopt);
    if (const auto ablehnung = legeGrundrissFest(dach, grundriss)) return *ablehnung;
    // Needs the sides from the ground shape, so it cannot run earlier. A drawn rectangle of 400 by
    // 300 passes the 100 mm test and is then raised to 500 by 500.
    if (masse == CADDachMasse::begrenzen) begrenzeDach(dach);
    // After limiting, a NaN side has already become 500, but infinite sides and a centre that is
    // not finite still end here. With wieGegeben a NaN side is caught as well.
    if (!std::isfinite(dach.mitte.x) || !std::isfinite(dach.mitte.y) || !std::isfinite(dach.laenge) ||
        !std::isfinite(dach.breite))
        return CADDachAblehnung::unendlich;
    // The outline was checked above; the creation door adds the model's limit on its centre.
    auto neu = legeAn<CADDach>(d, dach);
    // A refusal by the creation step is reported as unendlich too, so callers cannot tell it from
    // a number that is not finite.
    if (!neu) return CADDachAblehnung::unendlich;
    // Hands back the element that legeAn made, not the local record, which was built with a
    // default UUID.
    return std::move(*neu.element);
}

} // namespace kelvo::cad::CADDokumentOperationen
