// Dimension geometry for the four terminator forms and the six dimension kinds.
#include "KelvoCAD/geometry/CADBemassungsFabrik.hpp"

#include <cmath>
#include <numbers>

namespace kelvo::cad::CADBemassungsFabrik {

namespace {

CADPoint plus(const CADPoint& a, const CADPoint& b) {
    return {a.x + b.x, a.y + b.y};
}
CADPoint minus(const CADPoint& a, const CADPoint& b) {
    return {a.x - b.x, a.y - b.y};
}
CADPoint mal(const CADPoint& a, double f) {
    return {a.x * f, a.y * f};
}
CADPoint mitte(const CADPoint& a, const CADPoint& b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}
CADPoint mitVersatz(const CADPoint& p, const std::optional<CADPoint>& v) {
    return v ? plus(p, *v) : p;
}

CADVorlagenWerte::Einheiten einheitenDer(const CADDocument& d) {
    return CADZeichnungsAssistent::werte(d.vorlage()).einheiten;
}

// The length along all points, not the straight distance from first to last; 0 below two points.
double summeAbstaende(const std::vector<CADPoint>& p) {
    double s = 0;
    for (std::size_t i = 1; i < p.size(); ++i)
        s += p[i - 1].abstand(p[i]);
    return s;
}

// Unit direction first -> last point; none when they coincide.
std::optional<CADPoint> richtung(const std::vector<CADPoint>& punkte) {
    if (punkte.size() < 2) return std::nullopt;
    const CADPoint m = minus(punkte.back(), punkte.front());
    const double lm = std::hypot(m.x, m.y);
    // Only the two ends count, so a chain that returns to its start has no direction, however long
    // it is. The negated test catches NaN too.
    if (!(lm > 1e-9)) return std::nullopt;
    return mal(m, 1 / lm);
}

} // namespace

std::vector<CADPoint> masslinie(const std::vector<CADPoint>& punkte, double versatz) {
    const auto u = richtung(punkte);
    if (!u) return {};
    // The direction turned a quarter to the left. From (0,0) to (1000,0) it is (0,1), so a versatz
    // of 400 puts the line at y = 400 and -400 at y = -400.
    const CADPoint n{-u->y, u->x};
    std::vector<CADPoint> linie;
    linie.reserve(punkte.size());
    // Points are shifted, not projected onto a straight line: an inner point off the direction
    // keeps its deviation and bends the dimension line.
    for (const CADPoint& p : punkte)
        linie.push_back(plus(p, mal(n, versatz)));
    return linie;
}

double wirksamerVersatz(const Bemassung& b, double standard) {
    return std::isfinite(b.versatz) && b.versatz != 0 ? b.versatz : standard;
}

std::optional<CADBemassungsDarstellung>
erzeuge(const std::vector<CADPoint>& punkte, double versatz, CADVorlagenWerte::Bemassungsstil stil,
        std::string massText, const std::optional<CADPoint>& textVersatz, std::optional<Pfeilform> pfeilform,
        std::optional<double> symbolLaenge, const std::optional<std::vector<std::string>>& teilmasse) {
    // The check also guarantees two or more points, and with them a filled masslinie, which
    // front() and back() below rely on.
    const auto richtungU = richtung(punkte);
    if (!richtungU) return std::nullopt;
    // Length and width of an arrow and half the length of an oblique stroke. A symbolLaenge of 250
    // gives 250, 100 and 125; without one they are 300, 120 and 125.
    const double L = symbolLaenge ? *symbolLaenge : pfeilLaenge;
    const double W = symbolLaenge ? 0.4 * *symbolLaenge : pfeilBreite;
    const double H = symbolLaenge ? 0.5 * *symbolLaenge : anschlagLaenge / 2;

    const CADPoint u = *richtungU;
    const CADPoint n{-u.y, u.x};
    // A form of the dimension's own wins over the one its style implies.
    const Pfeilform form =
        pfeilform ? *pfeilform
                  : (stil == CADVorlagenWerte::Bemassungsstil::modern ? Pfeilform::anschlag
                                                                      : Pfeilform::pfeilGeschlossen);

    CADBemassungsDarstellung d({}, {}, {}, {}, std::move(massText), {}, stil);
    d.masslinie = masslinie(punkte, versatz);
    for (std::size_t i = 0; i < punkte.size(); ++i)
        d.hilfslinien.push_back({punkte[i], d.masslinie[i]});
    const CADPoint A = d.masslinie.front();
    const CADPoint B = d.masslinie.back();
    const CADPoint fluegel = mal(n, W / 2);
    switch (form) {
    case Pfeilform::anschlag: {
        // n - u and n + u have length √2, so the division makes each half stroke exactly H long.
        // The strokes at the two ends lean in opposite directions, mirrored about the middle of
        // the line.
        const CADPoint k1 = mal(minus(n, u), H / std::numbers::sqrt2);
        const CADPoint k2 = mal(plus(n, u), H / std::numbers::sqrt2);
        d.anschlaege = {{minus(A, k1), plus(A, k1)}, {minus(B, k2), plus(B, k2)}};
        break;
    }
    case Pfeilform::pfeilGeschlossen: {
        // The arrow bases lie beyond the ends, so the arrows stand outside the line and their tips
        // point inwards. With A = (0,400), B = (1000,400) and the default sizes, the bases are at
        // x = -300 and x = 1300, each with corners at y = 460 and y = 340.
        const CADPoint basisA = minus(A, mal(u, L));
        const CADPoint basisB = plus(B, mal(u, L));
        d.pfeile = {{A, plus(basisA, fluegel), minus(basisA, fluegel)},
                    {B, plus(basisB, fluegel), minus(basisB, fluegel)}};
        break;
    }
    case Pfeilform::pfeilOffen: {
        const CADPoint basisA = minus(A, mal(u, L));
        const CADPoint basisB = plus(B, mal(u, L));
        // The two wings of A come first: darstellung removes the leading two strokes when a radius
        // loses its terminator at the centre.
        d.anschlaege = {{A, plus(basisA, fluegel)},
                        {A, minus(basisA, fluegel)},
                        {B, plus(basisB, fluegel)},
                        {B, minus(basisB, fluegel)}};
        break;
    }
    case Pfeilform::punkt: {
        // A dot is a filled octagon with a third of the arrow length as diameter: L = 300 gives a
        // radius of 50.
        const auto achteck = [r = L / 6](const CADPoint& c) {
            std::vector<CADPoint> o;
            for (int k = 0; k < 8; ++k) {
                const double w = k * std::numbers::pi / 4;
                o.push_back({c.x + r * std::cos(w), c.y + r * std::sin(w)});
            }
            return o;
        };
        d.pfeile = {achteck(A), achteck(B)};
        break;
    }
    }

    const std::size_t k = d.masslinie.size();
    // The middle is counted in points, not in length: three points put the text on the second one,
    // four put it halfway between the second and the third, even when the segments differ in
    // length.
    const CADPoint text =
        k % 2 == 1 ? d.masslinie[(k - 1) / 2] : mitte(d.masslinie[k / 2 - 1], d.masslinie[k / 2]);
    d.textPosition = mitVersatz(text, textVersatz);
    // Partial texts need exactly one entry per segment and at least two segments; any other count
    // leaves them out without failing the whole dimension.
    if (teilmasse && teilmasse->size() == k - 1 && teilmasse->size() >= 2) {
        for (std::size_t i = 0; i + 1 < k; ++i)
            d.teiltexte.push_back(
                {(*teilmasse)[i], mitVersatz(mitte(d.masslinie[i], d.masslinie[i + 1]), textVersatz)});
    }
    return d;
}

std::string massText(const Bemassung& fuer, const CADDocument& in) {
    if (fuer.art == BemassungsArt::kote) return CADMassAnzeige::kote(fuer.koteM.value_or(0));
    const auto p = fuer.aktuellePunkte(in);
    if (fuer.art == BemassungsArt::durchmesser && p.size() >= 2)
        return CADMassAnzeige::durchmesser(p[0].abstand(p[1]));
    if (fuer.art == BemassungsArt::radius && p.size() >= 2) return CADMassAnzeige::radius(p[0].abstand(p[1]));
    // The remaining kinds show the summed length, and so does a radius or diameter with fewer than
    // two points, where the sum is 0.
    return CADMassAnzeige::mass(summeAbstaende(p), einheitenDer(in));
}

std::optional<CADBemassungsDarstellung> darstellung(const Bemassung& fuer, const CADDocument& in,
                                                    std::optional<double> versatz,
                                                    const std::optional<std::optional<CADPoint>>& textVersatz,
                                                    std::optional<double> papierMassstab) {
    const auto punkte = fuer.aktuellePunkte(in);
    // An offset that is passed in is used as it is, 0 included; the fallback to 400 applies to the
    // stored one only.
    const double abstand = versatz ? *versatz : wirksamerVersatz(fuer, 400);
    const std::optional<CADPoint> tv = textVersatz ? *textVersatz : fuer.textVersatz;
    std::string text = massText(fuer, in);
    // 2.5 mm on paper is 250 in the plan at 1:100. Without an own terminator form or a scale, the
    // fixed default sizes apply.
    const std::optional<double> symbol =
        fuer.pfeilform && papierMassstab ? std::optional<double>(2.5 * *papierMassstab) : std::nullopt;

    switch (fuer.art) {
    case BemassungsArt::linear:
    case BemassungsArt::winkel:
        return erzeuge(punkte, abstand, fuer.stil, std::move(text), tv, fuer.pfeilform, symbol, std::nullopt);
    case BemassungsArt::kette: {
        std::optional<std::vector<std::string>> teile;
        // With two points the only partial text would repeat the main text.
        if (punkte.size() >= 3) {
            const auto einheiten = einheitenDer(in);
            teile.emplace();
            for (std::size_t i = 0; i + 1 < punkte.size(); ++i)
                teile->push_back(CADMassAnzeige::mass(punkte[i].abstand(punkte[i + 1]), einheiten));
        }
        return erzeuge(punkte, abstand, fuer.stil, std::move(text), tv, fuer.pfeilform, symbol, teile);
    }
    case BemassungsArt::radius:
    case BemassungsArt::durchmesser: {
        // erzeuge compares the first point with the last, while the measure shown is the distance
        // between the first two, so that is tested here.
        if (punkte.size() < 2 || !(punkte[0].abstand(punkte[1]) > 1e-9)) return std::nullopt;
        // With offset 0 the line runs through the measured points themselves, whatever offset is
        // stored or passed; the extension lines then have no length and are cleared.
        auto d = erzeuge(punkte, 0, fuer.stil, std::move(text), tv, fuer.pfeilform, symbol, std::nullopt);
        if (!d) return std::nullopt;
        d->hilfslinien.clear();
        if (fuer.art == BemassungsArt::radius) {
            // The centre carries no terminator.
            auto& a = d->anschlaege;
            // The number of strokes tells the form: two are one oblique stroke per end, four are
            // two open wings per end, none means filled figures. The min keeps the empty case
            // within the list.
            const std::size_t weg = a.size() < 3 ? 1 : 2;
            a.erase(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(std::min(weg, a.size())));
            // For arrows and dots the first of the two figures belongs to the centre, since
            // erzeuge puts the first point's figure in front.
            if (d->pfeile.size() >= 2) d->pfeile.erase(d->pfeile.begin());
        }
        return d;
    }
    case BemassungsArt::kote: {
        if (punkte.empty()) return std::nullopt;
        const CADPoint P = punkte.front();
        // A level mark hangs on its first point alone and ignores the offset. With B = 300 the
        // triangle stands on its tip at P, 300 wide and 300 high, the line runs 900 to the right
        // and the text sits at +450, +90.
        const double B = symbol ? *symbol : pfeilLaenge;
        return CADBemassungsDarstellung(
            {P, {P.x + 3 * B, P.y}}, {}, {}, {{P, {P.x - B / 2, P.y + B}, {P.x + B / 2, P.y + B}}},
            std::move(text), mitVersatz({P.x + 1.5 * B, P.y + 0.3 * B}, tv), fuer.stil);
    }
    }
    return std::nullopt;
}

} // namespace kelvo::cad::CADBemassungsFabrik

namespace kelvo::cad {

// Declared with the record; defined here beside the measure texts it formats.
std::string Bemassung::massText(const CADDocument& in) const {
    // The choice of text matches CADBemassungsFabrik::massText, which sums the resolved points
    // itself instead of calling gesamtlaengeAufgeloest; a changed text rule has to go into both.
    if (art == BemassungsArt::kote) return CADMassAnzeige::kote(koteM.value_or(0));
    const auto p = aktuellePunkte(in);
    if ((art == BemassungsArt::durchmesser || art == BemassungsArt::radius) && p.size() >= 2) {
        const double abstand = p[0].abstand(p[1]);
        return art == BemassungsArt::radius ? CADMassAnzeige::radius(abstand)
                                            : CADMassAnzeige::durchmesser(abstand);
    }
    return CADMassAnzeige::mass(gesamtlaengeAufgeloest(in),
                                CADZeichnungsAssistent::werte(in.vorlage()).einheiten);
}

} // namespace kelvo::cad
