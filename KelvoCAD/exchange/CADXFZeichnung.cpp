// From a read DXF drawing to a new document; ellipses, splines and the arcs of bulged polyline
// segments become polyline points.
#include "KelvoCAD/exchange/CADXFZeichnung.hpp"

#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace kelvo::cad {

namespace {

constexpr double vollerKreis = 6.283185307179586;
constexpr double vollerKreisAb = 6.283185306179586; // a sweep this large counts as a full turn

// Uses the same wrap and threshold as ellipsePunkte, so the closed flag set from it matches the
// end point dropped there. From 3π/2 to π/2 the difference is -π, wrapped to π: an open arc.
bool istVolleDrehung(const CADXFZeichnung::Ellipse& e) {
    double sweep = e.endeParam - e.anfangParam;
    if (sweep < 0) sweep += vollerKreis;
    return sweep >= vollerKreisAb;
}

// The fill-area record in the JSON form the document keeps for it.
CADRohElement patFuellung(const UUID& ebeneId, const CADXFZeichnung::Schraffur& s) {
    const JSONPfad pfad;
    json::JSONArray kontur;
    kontur.reserve(s.kontur.size());
    for (const auto& p : s.kontur)
        kontur.push_back(kodiereJSON(p, pfad));
    json::JSONObject o;
    o.set("id", json::JSONValue(UUID::generate().uuidString()));
    o.set("ebeneId", json::JSONValue(ebeneId.uuidString()));
    o.set("kontur", json::JSONValue(std::move(kontur)));
    o.set("musterName", json::JSONValue(s.musterName));
    o.set("skalierung", json::JSONValue::number(s.skalierung > 0 ? s.skalierung : 1.0));
    o.set("winkelZusatzGrad", json::JSONValue::number(s.winkelGrad));
    return CADRohElement{json::JSONValue(std::move(o))};
}

// Huge but finite input can overflow while tessellating; such a curve has no usable shape.
bool endlich(const std::vector<CADPoint>& punkte) {
    // An empty list passes, which is why the curve callers test the point count as well.
    return std::all_of(punkte.begin(), punkte.end(),
                       [](const CADPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

} // namespace

namespace CADXFKurven {

std::vector<CADPoint> woelbungsPunkte(const CADXFZeichnung::Polylinie& pl, int stuetzstellen) {
    const auto& P = pl.punkte;
    const std::size_t n = P.size();
    if (pl.woelbungen.empty() || n < 2) return P;
    std::vector<CADPoint> aus;
    aus.reserve(n);
    // A closed polyline has one more segment, from the last point back to the first; the modulo
    // below wraps only for that one.
    const std::size_t segmente = pl.geschlossen ? n : n - 1;
    aus.push_back(P[0]);
    for (std::size_t i = 0; i < segmente; ++i) {
        const CADPoint a = P[i], b = P[(i + 1) % n];
        // A bulge list shorter than the points is allowed: the remaining segments count as
        // straight.
        const double w = i < pl.woelbungen.size() ? pl.woelbungen[i] : 0;
        const double dx = b.x - a.x, dy = b.y - a.y, sehne = std::hypot(dx, dy);
        // A straight, degenerate or unreadable segment stays a line.
        if (std::isfinite(w) && std::abs(w) > 1e-12 && sehne > 0 && std::isfinite(sehne)) {
            const double winkel = 4 * std::atan(w); // signed, below one full turn
            // The centre lies on the chord's perpendicular bisector, to the left for a positive angle
            // under half a turn.
            const double abstand = sehne / 2 * std::cos(winkel / 2) / std::sin(winkel / 2);
            // From (0,0) to (2,0), bulge 1 gives the angle π, a distance of about 0, the centre
            // (1,0) and radius 1; the arc runs counter-clockwise through (1,-1). Bulge 0.4142
            // gives π/2, distance 1 and the centre (1,1).
            const CADPoint mitte{(a.x + b.x) / 2 - dy / sehne * abstand,
                                 (a.y + b.y) / 2 + dx / sehne * abstand};
            const double radius = std::hypot(a.x - mitte.x, a.y - mitte.y);
            const double start = std::atan2(a.y - mitte.y, a.x - mitte.x);
            // With 72 per turn, a quarter arc gets 18 segments and a half circle 36; anything
            // rounding below 5 gets 4.
            const double gerundet = std::round(stuetzstellen * std::abs(winkel) / vollerKreis);
            const int k = gerundet >= 5 ? static_cast<int>(gerundet) : 4;
            // Only the inner points are computed. The start is already in the list and the end is
            // appended below, so neighbouring segments meet in exactly the same vertex.
            for (int j = 1; j < k; ++j) {
                const double t = start + winkel * j / k;
                aus.push_back({mitte.x + radius * std::cos(t), mitte.y + radius * std::sin(t)});
            }
        }
        // The end point exactly as read; a closed polyline does not repeat its first point.
        if (i + 1 < n) aus.push_back(b);
    }
    return aus;
}

// Degree 3 with three control points becomes 2, and degree 0 becomes 1. The minimum is applied
// last, so the result is 1 even without control points.
int splineGrad(const CADXFZeichnung::Spline& s) {
    const auto n = static_cast<long long>(s.kontrollpunkte.size());
    return static_cast<int>(std::max(1LL, std::min<long long>(s.grad, n - 1)));
}

} // namespace CADXFKurven

namespace {

// Ellipse or elliptical arc; `stuetzstellen` segments per full turn (at least 4 per curve). A full
// turn gives no repeated end point; empty for a zero major axis.
std::vector<CADPoint> ellipsePunkte(const CADXFZeichnung::Ellipse& e, int stuetzstellen) {
    const CADPoint h = e.hauptachsenEndpunkt;
    const double q = h.x * h.x + h.y * h.y;
    // Written as a negation so that a NaN axis is refused along with a zero one.
    if (!(q > 0)) return {};
    const double a = std::sqrt(q);
    const double b = a * e.verhaeltnis;
    const double phi = std::atan2(h.y, h.x);
    // An end before the start means the arc passes through parameter 0, so one turn is added to
    // keep the sweep positive.
    const double ende = e.endeParam < e.anfangParam ? e.endeParam + vollerKreis : e.endeParam;
    const double sweep = ende - e.anfangParam;
    const bool voll = sweep >= vollerKreisAb;
    const double spanne = voll ? vollerKreis : sweep;
    const double start = voll ? 0.0 : e.anfangParam;
    // Rounded in floating point first: a far negative or non-numeric sweep must not reach an integer.
    const double gerundet = std::round(stuetzstellen * spanne / vollerKreis);
    // The cap keeps a huge sweep from demanding endless points and from overflowing the cast. NaN
    // fails the comparison and gets 4 segments. Half a turn at 72 gives 36 segments and 37 points.
    const int n = gerundet >= 5 ? static_cast<int>(std::min(gerundet, 1.0e6)) : 4;
    std::vector<CADPoint> punkte;
    punkte.reserve(static_cast<std::size_t>(n) + 1);
    const double c = std::cos(phi), s = std::sin(phi);
    for (int i = 0; i <= n; ++i) {
        const double t = start + i * spanne / n;
        const double ct = std::cos(t), st = std::sin(t);
        // The point on the axis-aligned ellipse, turned by phi and moved to the centre. With the
        // axis end (0,2) and ratio 0.5, t = 0 gives (0,2) and t = π/2 gives (-1,0), relative to
        // the centre.
        punkte.push_back({e.zentrum.x + a * ct * c - b * st * s, e.zentrum.y + a * ct * s + b * st * c});
    }
    if (voll) punkte.pop_back();
    return punkte;
}

// The B-spline point at t (de Boor); zero-length knot intervals use α = 0.
CADPoint deBoor(const std::vector<CADPoint>& P, const std::vector<double>& U, int p, double t) {
    const int n = static_cast<int>(P.size());
    if (n == 0) return {};
    if (p < 1) return P.front();
    const int u = static_cast<int>(U.size());
    // Finds the knot interval holding t, stopping at n - 1 so that t at the end of the range still
    // uses the last control points. With five points, degree 3 and knots 0,0,0,0,0.5,1,1,1,1, t =
    // 0.5 moves k from 3 to 4.
    int k = p;
    while (k < n - 1 && k + 1 < u && t >= U[k + 1])
        ++k;
    std::vector<CADPoint> d;
    d.reserve(static_cast<std::size_t>(p) + 1);
    for (int j = 0; j <= p; ++j) {
        const int i = k - p + j;
        if (i >= 0 && i < n) d.push_back(P[i]);
    }
    // Reached when there are too few control points for the degree; the blend below needs all p +
    // 1 entries of d.
    if (static_cast<int>(d.size()) < p + 1) return P[std::min(std::max(k - p, 0), n - 1)];
    auto knoten = [&](int i) { return i >= 0 && i < u ? U[i] : 0.0; };
    for (int r = 1; r <= p; ++r) {
        // j runs downwards because d is overwritten in place: d[j - 1] must still hold the
        // previous round's value when d[j] is computed.
        for (int j = p; j >= r; --j) {
            const double links = knoten(k - p + j), rechts = knoten(k + j - r + 1);
            const double alpha = links < rechts ? (t - links) / (rechts - links) : 0.0;
            d[j] = {alpha * d[j].x + (1 - alpha) * d[j - 1].x, alpha * d[j].y + (1 - alpha) * d[j - 1].y};
        }
    }
    return d[p];
}

// Uniform Catmull-Rom curve through the points.
std::vector<CADPoint> hermitePunkte(const std::vector<CADPoint>& Q, bool geschlossen, int stuetzstellen) {
    std::vector<CADPoint> q = Q;
    // Repeating the first point adds the segment that leads back to the start.
    if (geschlossen && !Q.empty()) q.push_back(Q.front());
    if (q.size() < 2) return Q;
    const int m = static_cast<int>(q.size()) - 1;
    // The samples are shared among the segments, with at least 2 each: 48 over 4 segments gives
    // 12, over 100 segments still 2, so long lists yield more than 48 points.
    const int c = std::max(2, stuetzstellen / m);
    std::vector<CADPoint> punkte;
    punkte.reserve(static_cast<std::size_t>(m) * c + 1);
    for (int s = 0; s < m; ++s) {
        // At both ends the missing neighbour is replaced by the end point itself.
        const CADPoint& p0 = q[std::max(s - 1, 0)];
        const CADPoint& p1 = q[s];
        const CADPoint& p2 = q[s + 1];
        const CADPoint& p3 = q[std::min(s + 2, m)];
        for (int j = 0; j < c; ++j) {
            const double u = static_cast<double>(j) / c, u2 = u * u, u3 = u2 * u;
            // At u = 0 this is exactly a1, so the curve passes through each given point; at u =
            // 0.5 it is (-a0 + 9·a1 + 9·a2 - a3) / 16. u = 1 is not sampled, as the next segment
            // starts there.
            auto f = [&](double a0, double a1, double a2, double a3) {
                return 0.5 * (2 * a1 + (a2 - a0) * u + (2 * a0 - 5 * a1 + 4 * a2 - a3) * u2 +
                              (-a0 + 3 * a1 - 3 * a2 + a3) * u3);
            };
            punkte.push_back({f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    if (!geschlossen) punkte.push_back(q[m]);
    return punkte;
}

std::vector<CADPoint> splinePunkte(const CADXFZeichnung::Spline& s) {
    const auto& P = s.kontrollpunkte;
    const auto& U = s.knoten;
    const int n = static_cast<int>(P.size());
    const int p = CADXFKurven::splineGrad(s);
    const std::size_t m = U.size();
    // A B-spline needs control points + degree + 1 knots, so 4 points of degree 3 need 8. With
    // another count, or an empty parameter range, the curve is drawn through the control points
    // instead. The count is tested first because it makes the two knot accesses valid.
    if (m == static_cast<std::size_t>(n + p + 1) && U[p] < U[m - 1 - p]) {
        // The empty result makes alsDokument leave the spline out.
        if (p > CADXFKurven::maxSplineGrad) return {};
        const double a = U[p], b = U[m - 1 - p];
        std::vector<CADPoint> punkte;
        punkte.reserve(49);
        for (int i = 0; i <= 48; ++i)
            punkte.push_back(deBoor(P, U, p, a + i * (b - a) / 48));
        return punkte;
    }
    return hermitePunkte(P, s.geschlossen, 48);
}

} // namespace

CADDocument CADXFZeichnung::alsDokument(const std::string& titel) const {
    CADDocument d = CADDocument::neu(titel);
    const UUID geschossId = d.geschosse[0].id;
    // Maps layer names to ids, seeded with the new document's own layers, so a DXF layer of the
    // same name reuses the existing one.
    std::unordered_map<std::string, UUID> tabelle;
    for (const auto& e : d.ebenen)
        tabelle.emplace(e.name, e.id);

    // Finds or creates the layer when an element needs it. The loops below call it only after
    // their skip tests, so a skipped element creates no layer. New layers start without pen
    // values, which are filled in at the end.
    auto ebeneId = [&](const std::string& roh) -> UUID {
        const std::string name = roh.empty() ? std::string("ebene") : roh;
        if (auto it = tabelle.find(name); it != tabelle.end()) return it->second;
        Ebene neu(UUID::generate(), name, true, false, std::nullopt, std::nullopt, std::nullopt);
        d.ebenen.push_back(neu);
        tabelle.emplace(name, neu.id);
        return neu.id;
    };

    for (const auto& l : linien)
        CADDokumentOperationen::uebernimmGelesen(
            d, CADLinie{UUID::generate(), ebeneId(l.ebene), l.start, l.ende, 0});
    for (const auto& p : polylinien) {
        if (p.punkte.size() < 2) continue;
        auto punkte = CADXFKurven::woelbungsPunkte(p, 72);
        // A bulge that overflows costs only the arcs: the polyline falls back to its straight
        // vertices, whereas an ellipse or spline is dropped.
        if (!endlich(punkte)) punkte = p.punkte;
        CADDokumentOperationen::uebernimmGelesen(
            d, CADPolylinie{UUID::generate(), ebeneId(p.ebene), std::move(punkte), 0, p.geschlossen});
    }
    for (const auto& b : boegen) {
        // Refuses zero, negative and NaN radii alike.
        if (!(b.radius > 0)) continue;
        CADDokumentOperationen::uebernimmGelesen(d,
                                                 CADBogen{UUID::generate(), ebeneId(b.ebene), b.mittelpunkt,
                                                          b.radius, b.startWinkelGrad, b.endWinkelGrad, 0});
    }
    for (const auto& e : ellipsen) {
        if (!(e.verhaeltnis > 0)) continue;
        auto punkte = ellipsePunkte(e, 72);
        if (punkte.size() < 2 || !endlich(punkte)) continue;
        CADDokumentOperationen::uebernimmGelesen(
            d, CADPolylinie{UUID::generate(), ebeneId(e.ebene), std::move(punkte), 0, istVolleDrehung(e)});
    }
    for (const auto& s : splines) {
        if (s.kontrollpunkte.size() < 2) continue;
        auto punkte = splinePunkte(s);
        if (punkte.size() < 2 || !endlich(punkte)) continue;
        CADDokumentOperationen::uebernimmGelesen(
            d, CADPolylinie{UUID::generate(), ebeneId(s.ebene), std::move(punkte), 0, s.geschlossen});
    }
    // The layer and the two definition points carry over; the points serve both as geometry and as
    // anchors.
    for (const auto& m : dimensionen) {
        CADDokumentOperationen::uebernimmGelesen(
            d, Bemassung(UUID::generate(), ebeneId(m.ebene), BemassungsArt::linear,
                         {m.defpunkt1, m.defpunkt2}, 0,
                         std::vector<BemassungsAnker>{BemassungsAnker::punkt(m.defpunkt1),
                                                      BemassungsAnker::punkt(m.defpunkt2)},
                         CADVorlagenWerte::Bemassungsstil::modern, std::nullopt, std::nullopt, std::nullopt,
                         std::nullopt));
    }
    // A height that is zero, negative or NaN is replaced by 250.
    for (const auto& t : texte) {
        d.beschriftungen.push_back(CADBeschriftung{UUID::generate(), ebeneId(t.ebene), t.position, 0,
                                                   t.inhalt, t.schrifthoehe > 0 ? t.schrifthoehe : 250.0});
    }
    for (const auto& e : einfuegungen) {
        CADSymbol s(UUID::generate(), e.block, geschossId, ebeneId(e.ebene), {e.position.x, e.position.y, 0},
                    e.drehungGrad, 1, std::nullopt, std::nullopt, std::nullopt);
        CADDokumentOperationen::uebernimmGelesen(d, std::move(s));
    }
    for (const auto& s : schraffuren) {
        if (s.kontur.size() < 3) continue;
        // The list is optional and is created with the first hatch, so a drawing without usable
        // hatches leaves it absent.
        if (!d.patFuellungen) d.patFuellungen.emplace();
        d.patFuellungen->push_back(patFuellung(ebeneId(s.ebene), s));
    }

    // Pens are assigned last because layers are created while the elements are added; an earlier
    // pass would miss those. The match is by name, so a standard layer can receive a pen too, and
    // absent pen values overwrite what it had.
    if (!ebenenStifte.empty()) {
        for (std::size_t i = 0; i < d.ebenen.size(); ++i) {
            const auto it = ebenenStifte.find(d.ebenen[i].name);
            if (it == ebenenStifte.end()) continue;
            Ebene& e = d.ebenen.bearbeiten(i);
            e.farbeHex = it->second.farbeHex;
            e.linientyp = it->second.linientyp;
            e.strichstaerkeMm = it->second.strichstaerkeMm;
        }
    }
    return d;
}

} // namespace kelvo::cad
