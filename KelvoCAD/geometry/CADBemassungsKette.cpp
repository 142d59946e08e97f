// Side choice, jamb break points and the chain and overall dimensions of a room.
#include "KelvoCAD/geometry/CADBemassungsKette.hpp"

#include "KelvoCAD/basis/CADPunktRahmen.hpp"

#include <algorithm>
#include <cmath>

namespace kelvo::cad::CADBemassungsKette {

namespace {

struct Bereich {
    double unten;
    double oben;
};

// Another room of the storey whose bounding box overlaps the rectangle with positive area.
bool belegt(const Raum& raum, const CADDocument& in, Bereich x, Bereich y) {
    for (const Raum& r : in.raeume) {
        if (r.id == raum.id || !(r.geschossId == raum.geschossId) || r.umriss.empty()) continue;
        const auto b = CADPunktRahmen::von(r.umriss);
        if (x.oben > b.minX && b.maxX > x.unten && y.oben > b.minY && b.maxY > y.unten) return true;
    }
    return false;
}

// Jambs of the openings in walls along the chosen axis that lie on the chain's side line.
std::vector<double> teilpunkte(const Raum& raum, const CADDocument& in, bool entlangX, double seitenLinie,
                               double min, double max) {
    std::vector<double> werte;
    for (const Oeffnung& o : in.oeffnungen) {
        if (!o.wandId) continue;
        const Wand* w = in.wand(*o.wandId);
        if (!w || !(w->geschossId == raum.geschossId)) continue;
        const CADPoint S = w->achseStart, E = w->achseEnde;
        const double quer = entlangX ? std::abs(S.y - E.y) : std::abs(S.x - E.x);
        if (!(quer < 1e-6)) continue;
        const double lage = entlangX ? S.y : S.x;
        if (!(std::abs(lage - seitenLinie) <= std::max(300.0, w->dicke))) continue;
        const double L = S.abstand(E);
        const double s = entlangX ? S.x : S.y;
        const double spanne = entlangX ? E.x - S.x : E.y - S.y;
        const double h = o.breite / 2;
        for (const double c : {o.abstandAufAchse - h, o.abstandAufAchse + h}) {
            const double v = L == 0 ? s : s + spanne * c / L;
            if (min + 1 < v && v < max - 1) werte.push_back(v);
        }
    }
    std::sort(werte.begin(), werte.end());
    std::vector<double> zusammen;
    for (const double v : werte)
        if (zusammen.empty() || v - zusammen.back() > 1) zusammen.push_back(v);
    std::vector<double> out{min};
    out.insert(out.end(), zusammen.begin(), zusammen.end());
    out.push_back(max);
    return out;
}

void bemasse(std::vector<Bemassung>& out, std::vector<CADPoint> punkte, const UUID& ebene) {
    const auto neu = [&ebene](BemassungsArt art, std::vector<CADPoint> p, double versatz) {
        return Bemassung(UUID::generate(), ebene, art, std::move(p), versatz,
                         CADVorlagenWerte::Bemassungsstil::modern, std::nullopt, std::nullopt, std::nullopt,
                         std::nullopt);
    };
    if (punkte.size() == 2) {
        out.push_back(neu(BemassungsArt::linear, std::move(punkte), kettenAbstand));
        return;
    }
    std::vector<CADPoint> gesamt{punkte.front(), punkte.back()};
    out.push_back(neu(BemassungsArt::kette, std::move(punkte), kettenAbstand));
    out.push_back(neu(BemassungsArt::linear, std::move(gesamt), gesamtAbstand));
}

} // namespace

// A room narrower than 2 mm has an empty probe range along it; it is dimensioned all the same,
// without break points.
std::vector<Bemassung> fuerRaum(const Raum& raum, const CADDocument& in, const std::optional<UUID>& ebeneId) {
    if (raum.umriss.size() < 3) return {};
    const auto r = CADPunktRahmen::von(raum.umriss);
    if (!(r.maxX - r.minX > 1e-6) || !(r.maxY - r.minY > 1e-6)) return {};
    const UUID ebene = ebeneId.value_or(raum.ebeneId);

    const Bereich xInnen{r.minX + 1, r.maxX - 1};
    const bool unten = !belegt(raum, in, xInnen, {r.minY - 1600, r.minY - 1}) ||
                       belegt(raum, in, xInnen, {r.maxY + 1, r.maxY + 1600});
    const double y0 = unten ? r.minY : r.maxY;

    const Bereich yInnen{r.minY + 1, r.maxY - 1};
    const bool rechts = !belegt(raum, in, {r.maxX + 1, r.maxX + 1600}, yInnen) ||
                        belegt(raum, in, {r.minX - 1600, r.minX - 1}, yInnen);
    const double x0 = rechts ? r.maxX : r.minX;

    // Below and right run against the axis, so the dimension line's left side faces away from the room.
    std::vector<double> xs = teilpunkte(raum, in, true, y0, r.minX, r.maxX);
    if (unten) std::reverse(xs.begin(), xs.end());
    std::vector<double> ys = teilpunkte(raum, in, false, x0, r.minY, r.maxY);
    if (rechts) std::reverse(ys.begin(), ys.end());

    std::vector<Bemassung> out;
    std::vector<CADPoint> px, py;
    for (const double v : xs)
        px.push_back({v, y0});
    for (const double v : ys)
        py.push_back({x0, v});
    bemasse(out, std::move(px), ebene);
    bemasse(out, std::move(py), ebene);
    return out;
}

} // namespace kelvo::cad::CADBemassungsKette
