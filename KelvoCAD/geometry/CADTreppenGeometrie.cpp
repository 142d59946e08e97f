// Stair rise and step rule, comfort warnings and the flight in plan.
#include "KelvoCAD/geometry/CADTreppenGeometrie.hpp"

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/Geschoss.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace kelvo::cad::CADTreppenGeometrie {

namespace {
// Derives a stair's measures as a chain: hoehe finds the rise, steigung divides it by the riser
// count, auftritt takes the tread from the riser unless one is set, and lauflaenge multiplies the
// treads by that depth. The warnings, opening area, cut position and plan outline read from this
// chain, so a new rise can move them too. Nothing is cached; each call computes afresh from its
// arguments. Lengths are in millimetres, and plan points go through punkt.
std::int64_t treppenTeiler(std::int64_t steigungen) {
    return steigungen < 2 ? 1 : steigungen;
}
} // namespace

const Geschoss* oberesGeschoss(const CADTreppe& t, const CADDocument& in) {
    const Geschoss* eigen = in.geschoss(t.geschossId);
    if (!eigen) return nullptr;
    const Geschoss* bester = nullptr;
    for (const auto& g : in.geschosse) {
        // The 1 mm margin also drops the own storey; the negated form skips a NaN level as well.
        if (!(g.hoehenlage > eigen->hoehenlage + 1)) continue;
        if (!bester || g.hoehenlage < bester->hoehenlage) bester = &g;
    }
    return bester;
}

double hoehe(const CADTreppe& t, const CADDocument& in) {
    if (t.hoeheMm) return *t.hoeheMm;
    const Geschoss* eigen = in.geschoss(t.geschossId);
    if (!eigen) return 2800;
    // Storeys at 0, 2750 and 5500 give a stair on the lowest one a rise of 2750. The difference is
    // positive because oberesGeschoss accepts only higher levels.
    if (const Geschoss* oben = oberesGeschoss(t, in)) return oben->hoehenlage - eigen->hoehenlage;
    return eigen->geschosshoehe;
}

double steigung(const CADTreppe& t, const CADDocument& in) {
    return hoehe(t, in) / static_cast<double>(treppenTeiler(t.steigungen));
}

double auftritt(const CADTreppe& t, const CADDocument& in) {
    if (t.auftrittMm) return *t.auftrittMm;
    // A riser of 175 gives 630 - 350 = 280; one of 320 would give -10 and ends as 0.
    const double a = CADTreppe::schrittmassRegel - 2 * steigung(t, in);
    return a > 0 ? a : 0;
}

std::int64_t auftritte(const CADTreppe& t) {
    // The last riser lands on the upper floor and has no tread: 16 risers make 15 treads, at 280 a
    // run of 4200.
    return t.steigungen < 2 ? 0 : t.steigungen - 1;
}

double lauflaenge(const CADTreppe& t, const CADDocument& in) {
    return static_cast<double>(auftritte(t)) * auftritt(t, in);
}

double schrittmass(const CADTreppe& t, const CADDocument& in) {
    return 2 * steigung(t, in) + auftritt(t, in);
}

double oeffnungsflaecheQuadratmeter(const CADTreppe& t, const CADDocument& in) {
    return t.laufbreite * lauflaenge(t, in) / 1'000'000;
}

double kopfhoehe(const CADTreppe& t, const CADDocument& in) {
    const Geschoss* eigen = in.geschoss(t.geschossId);
    return eigen ? eigen->geschosshoehe : 2800;
}

std::vector<CADTreppe::Din18065Warnung> din18065Warnungen(const CADTreppe& t, const CADDocument& in) {
    using Warnung = CADTreppe::Din18065Warnung;
    std::vector<Warnung> w;
    const double r = steigung(t, in), a = auftritt(t, in), h = kopfhoehe(t, in);
    // The limits themselves pass: exactly 140 or 200 gives no warning.
    if (r < 140 || r > 200) w.push_back({Warnung::Art::steigung, r});
    if (a < 230 || a > 370) w.push_back({Warnung::Art::auftritt, a});
    if (h < 2000) w.push_back({Warnung::Art::kopfhoehe, h});
    return w;
}

double schnittLaufposition(const CADTreppe& t, const CADDocument& in) {
    const double r = steigung(t, in);
    if (!(r > 0)) return 0;
    // Riser 175 and tread 280 put the cut at 1000 / 175 × 280 = 1600. A flight lower than the cut
    // is capped at its own length.
    return std::min(lauflaenge(t, in), 1000 / r * auftritt(t, in));
}

CADPoint punkt(const CADTreppe& t, double lauf, double quer) {
    const double a = t.richtungGrad * std::numbers::pi / 180;
    const double c = std::cos(a), s = std::sin(a);
    // (c, s) points along the run and (-s, c) to its left; at 0° lauf adds to x and quer to y.
    return {t.antritt.x + lauf * c - quer * s, t.antritt.y + lauf * s + quer * c};
}

CADPoint lauflinienPunkt(const CADTreppe& t, double s) {
    return punkt(t, s, 0);
}

std::vector<CADPoint> laufUmriss(const CADTreppe& t, const CADDocument& in) {
    const double l = lauflaenge(t, in), b = t.laufbreite / 2;
    return {punkt(t, 0, -b), punkt(t, l, -b), punkt(t, l, b), punkt(t, 0, b)};
}

std::vector<std::pair<CADPoint, CADPoint>> stufenKanten(const CADTreppe& t, const CADDocument& in) {
    // The cap bounds both the reservation and the loop, however large the stored count is.
    const std::int64_t m = std::min(treppenTeiler(t.steigungen), CADTreppe::maxSteigungen);
    const double a = auftritt(t, in), b = t.laufbreite / 2;
    std::vector<std::pair<CADPoint, CADPoint>> linien;
    linien.reserve(static_cast<std::size_t>(m));
    for (std::int64_t i = 0; i < m; ++i) {
        const double lauf = static_cast<double>(i) * a;
        linien.emplace_back(punkt(t, lauf, -b), punkt(t, lauf, b));
    }
    return linien;
}

std::optional<std::int64_t> vorschlagSteigungen(double hoeheMm) {
    const double q = std::round(hoeheMm / CADTreppe::wunschSteigung); // halves away from zero
    // The upper bound is 2^63, which must be excluded: it is the first double beyond the 64-bit
    // range, and casting it would be undefined.
    if (!std::isfinite(q) || q < -9223372036854775808.0 || q >= 9223372036854775808.0) return std::nullopt;
    return std::max<std::int64_t>(2, static_cast<std::int64_t>(q));
}

} // namespace kelvo::cad::CADTreppenGeometrie
