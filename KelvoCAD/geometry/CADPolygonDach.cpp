// Roofs over a plan outline: eave edges, valley cones at reflex corners, the pieces of plan each eave
// carries, and from them ridge lines, 3D faces, sloped area and volume.
// Valleys are cones around their reflex corner (nine rays), not a straight skeleton: the faces, lines
// and measures follow from that model.
#include "geometry/CADDach.hpp"

#include "geometry/CADDachVektor.hpp"
#include "geometry/CADGeometrie.hpp"
#include "model/CADDocument.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace kelvo::cad {

using namespace dachvektor;
using Polygon = CADDach::Polygon;

namespace {
constexpr double minFlaeche = 0.001;

bool behalten(const Polygon& p) {
    return p.size() >= 3 && CADGeometrie::polygonFlaeche(p) > minFlaeche;
}

double richtungRad(const CADDach& d) {
    return d.richtungGrad * std::numbers::pi / 180;
}

// Pitch as the roofs use it: 0.1 … 89.9 degrees.
double neigung(const CADDach& d) {
    return d.wirksameNeigungRad();
}

bool aufRand(const CADPoint& p, const Polygon& poly) {
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const CADPoint& a = poly[i];
        const CADPoint& b = poly[(i + 1) % n];
        const CADPoint ab = vMinus(b, a);
        const double l2 = vSkalar(ab, ab);
        if (l2 <= 0) continue;
        const double t = std::clamp(vSkalar(vMinus(p, a), ab) / l2, 0.0, 1.0);
        const CADPoint d = vMinus(p, vPlus(a, vMal(ab, t)));
        if (vSkalar(d, d) < 1e-6) return true;
    }
    return false;
}

CADPoint mittelpunkt(const Polygon& p) {
    CADPoint m;
    for (const CADPoint& q : p)
        m = vPlus(m, q);
    return vMal(m, 1.0 / static_cast<double>(p.size()));
}
} // namespace

Polygon CADDach::normiert() const {
    Polygon p = bereinige(polygonUmriss.value_or(Polygon{}), 1e-6);
    if (p.size() < 3) return {};
    if (!(CADGeometrie::polygonFlaecheVorzeichen(p) > 0)) std::reverse(p.begin(), p.end());
    return p;
}

std::optional<std::vector<CADDach::PolygonKante>> CADDach::polygonKanten() const {
    if (!polygonUmriss || polygonUmriss->size() < 4) return std::nullopt;
    const Polygon p = normiert();
    if (p.empty()) return std::nullopt;
    const double r = richtungRad(*this);
    const double cr = std::cos(r), sr = std::sin(r);
    std::vector<PolygonKante> kanten;
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        const CADPoint a = p[i], b = p[(i + 1) % n];
        const CADPoint e = vMinus(b, a);
        const double L = vLaenge(e);
        if (L <= 1e-6) return std::nullopt;
        PolygonKante k;
        k.innen = {-e.y / L, e.x / L};
        k.c = vSkalar(k.innen, a);
        const CADPoint m = vMal(vPlus(a, b), 0.5);
        k.wSchnitt = (m.y - mitte.y) * cr - (m.x - mitte.x) * sr;
        k.a = a;
        k.b = b;
        k.geneigt = form == Form::walmdach || std::abs(cr * e.x + sr * e.y) / L > 0.999999999;
        kanten.push_back(k);
    }
    if (std::none_of(kanten.begin(), kanten.end(), [](const PolygonKante& k) { return k.geneigt; }))
        return std::nullopt;
    if (form == Form::pultdach) {
        std::optional<std::size_t> tiefste;
        for (std::size_t i = 0; i < n; ++i)
            if (kanten[i].geneigt && (!tiefste || kanten[i].wSchnitt < kanten[*tiefste].wSchnitt))
                tiefste = i;
        for (std::size_t i = 0; i < n; ++i)
            kanten[i].geneigt = i == *tiefste;
    }
    return kanten;
}

bool CADDach::polygonAchsparallel() const {
    const Polygon p = normiert();
    if (p.size() < 3) return false;
    const double r = richtungRad(*this);
    const double cr = std::cos(r), sr = std::sin(r);
    for (std::size_t i = 0; i < p.size(); ++i) {
        const CADPoint e = vMinus(p[(i + 1) % p.size()], p[i]);
        const double L = vLaenge(e);
        if (!(std::abs(cr * e.x + sr * e.y) / L > 0.999999999 ||
              std::abs(cr * e.y - sr * e.x) / L > 0.999999999))
            return false;
    }
    return true;
}

double CADDach::polygonTraufabstand(const CADPoint& p, const std::vector<PolygonKante>& kanten) const {
    std::optional<double> kleinster;
    for (const PolygonKante& k : kanten) {
        if (!k.geneigt) continue;
        const double d = vSkalar(k.innen, p) - k.c;
        if (!kleinster || d < *kleinster) kleinster = d;
    }
    return kleinster.value_or(0);
}

std::vector<CADDach::ReflexEcke> CADDach::polygonReflexEcken(const std::vector<PolygonKante>& kanten) const {
    const Polygon p = normiert();
    std::vector<ReflexEcke> ecken;
    if (p.empty() || p.size() != kanten.size()) return ecken;
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t v = (i + n - 1) % n, s = (i + 1) % n;
        if (vKreuz(vMinus(p[i], p[v]), vMinus(p[s], p[v])) < -1e-9 && kanten[v].geneigt && kanten[i].geneigt)
            ecken.push_back({p[i], {v, i}, kanten[v].innen, kanten[i].innen});
    }
    return ecken;
}

std::optional<Polygon> CADDach::kehlFacette(const ReflexEcke& ecke,
                                            const std::vector<PolygonKante>& kanten) const {
    const CADPoint P = ecke.punkt;
    Polygon facette{P};
    for (int k = 0; k <= 8; ++k) {
        CADPoint e = vPlus(ecke.von, vMal(vMinus(ecke.bis, ecke.von), k * 0.125));
        e = vMal(e, 1 / std::max(vLaenge(e), 1e-12));
        double t = std::numeric_limits<double>::max();
        for (std::size_t j = 0; j < kanten.size(); ++j) {
            if (!kanten[j].geneigt || j == ecke.kanten.first || j == ecke.kanten.second) continue;
            const double nenner = 1 - vSkalar(e, kanten[j].innen);
            const double d = vSkalar(kanten[j].innen, P) - kanten[j].c;
            if (nenner > 1e-9 && d > 1e-9) t = std::min(t, d / nenner);
        }
        if (!std::isfinite(t) || t <= 1e-6) break;
        facette.push_back(vPlus(P, vMal(e, t)));
    }
    if (facette.size() < 3) return std::nullopt;
    return facette;
}

std::vector<Polygon> CADDach::polygonKehlen() const {
    const auto kanten = polygonKanten();
    if (!kanten) return {};
    std::vector<Polygon> kehlen;
    for (const ReflexEcke& ecke : polygonReflexEcken(*kanten)) {
        auto facette = kehlFacette(ecke, *kanten);
        if (!facette) continue;
        const CADPoint P = ecke.punkt;
        Polygon f = std::move(*facette);
        for (const PolygonKante& k : *kanten) {
            if (!k.geneigt || !(vSkalar(k.innen, P) - k.c > -1e-6)) continue;
            f = halbebene(f, vMal(k.innen, -1), -k.c);
        }
        if (f.size() < 3) continue;
        const auto start =
            std::find_if(f.begin(), f.end(), [&P](const CADPoint& q) { return q.abstand(P) < 1e-6; });
        if (start == f.end()) continue;
        std::rotate(f.begin(), start, f.end());
        kehlen.push_back(std::move(f));
    }
    return kehlen;
}

std::optional<CADDach::PolygonStuecke> CADDach::polygonStuecke() const {
    const auto kanten = polygonKanten();
    if (!kanten) return std::nullopt;
    const Polygon umriss = normiert();
    struct Band {
        CADPoint e;
        double sa = 0, sb = 0;
    };
    std::vector<std::optional<Band>> baender(kanten->size());
    for (std::size_t i = 0; i < kanten->size(); ++i) {
        const PolygonKante& k = (*kanten)[i];
        if (!k.geneigt) continue;
        const CADPoint ab = vMinus(k.b, k.a);
        const CADPoint e = vMal(ab, 1 / vLaenge(ab));
        baender[i] = Band{e, vSkalar(k.a, e), vSkalar(k.b, e)};
    }

    std::vector<Polygon> zellen;
    for (const auto& d : CADGeometrie::trianguliere(umriss))
        zellen.push_back({umriss[d.a], umriss[d.b], umriss[d.c]});
    for (const auto& band : baender) {
        if (!band) continue;
        zellen = teile(zellen, band->e, band->sa);
        zellen = teile(zellen, band->e, band->sb);
    }

    PolygonStuecke ergebnis;
    for (const Polygon& zelle : zellen) {
        const CADPoint m = mittelpunkt(zelle);
        std::vector<std::size_t> kandidaten;
        for (std::size_t i = 0; i < baender.size(); ++i) {
            if (!baender[i]) continue;
            const double s = vSkalar(baender[i]->e, m);
            if (s < baender[i]->sa - 1e-6 || s > baender[i]->sb + 1e-6) continue;
            // An eave whose line runs in front of the cell (the cell lies behind it) cannot carry it;
            // without this, notches hand whole arms to the wrong eave and volumes turn negative.
            if (vSkalar((*kanten)[i].innen, m) - (*kanten)[i].c < -1e-6) continue;
            kandidaten.push_back(i);
        }
        for (const std::size_t k : kandidaten) {
            Polygon stueck = zelle;
            const PolygonKante& kk = (*kanten)[k];
            bool leer = false;
            for (const std::size_t j : kandidaten) {
                if (j == k) continue;
                const PolygonKante& kj = (*kanten)[j];
                const CADPoint dn = vMinus(kk.innen, kj.innen);
                const double dc = kk.c - kj.c;
                if (vSkalar(dn, dn) > 1e-12) {
                    stueck = halbebene(stueck, dn, dc);
                } else if (dc < -1e-9 || (std::abs(dc) <= 1e-9 && j < k)) {
                    stueck.clear();
                }
                if (stueck.size() < 3) {
                    leer = true;
                    break;
                }
            }
            if (!leer && CADGeometrie::polygonFlaeche(stueck) > minFlaeche)
                ergebnis.stuecke.push_back({k, std::move(stueck)});
        }
    }

    ergebnis.kehlen = polygonKehlen();
    for (const Polygon& f : ergebnis.kehlen) {
        if (f.size() < 3) continue;
        for (std::size_t K = 1; K + 1 < f.size(); ++K) {
            const Polygon dreieck{f[0], f[K], f[K + 1]};
            std::vector<Stueck> neu;
            for (const Stueck& s : ergebnis.stuecke)
                for (Polygon& q : abziehen(s.polygon, dreieck))
                    neu.push_back({s.kante, std::move(q)});
            ergebnis.stuecke = std::move(neu);
        }
    }
    return ergebnis;
}

std::optional<std::vector<CADDach::Stueck>> CADDach::polygonRegionen() const {
    const auto kanten = polygonKanten();
    if (!kanten) return std::nullopt;
    const auto stuecke = polygonStuecke();
    if (!stuecke) return std::nullopt;
    std::vector<Stueck> regionen;
    for (std::size_t i = 0; i < kanten->size(); ++i) {
        std::vector<Polygon> eigene;
        for (const Stueck& s : stuecke->stuecke)
            if (s.kante == i) eigene.push_back(s.polygon);
        if (eigene.empty()) continue;
        for (Polygon& p : vereinige(eigene))
            regionen.push_back({i, std::move(p)});
    }
    return regionen;
}

std::vector<Polygon> CADDach::polygonInnenStuecke(double abstand) const {
    const auto kanten = polygonKanten();
    if (!kanten) return {};
    if (!(abstand > 0)) return {normiert()};
    const auto stuecke = polygonStuecke();
    if (!stuecke) return {};
    std::vector<Polygon> out;
    for (const Stueck& s : stuecke->stuecke) {
        const PolygonKante& k = (*kanten)[s.kante];
        Polygon q = halbebene(s.polygon, vMal(k.innen, -1), -(k.c + abstand));
        if (behalten(q)) out.push_back(std::move(q));
    }
    for (const Polygon& f : stuecke->kehlen) {
        if (f.size() < 3) continue;
        const CADPoint P = f[0];
        for (std::size_t e = 1; e + 1 < f.size(); ++e) {
            const CADPoint d1 = vMinus(f[e], P), d2 = vMinus(f[e + 1], P);
            const double det = vKreuz(d1, d2);
            if (std::abs(det) <= 1e-9) continue;
            const double l1 = vLaenge(d1), l2 = vLaenge(d2);
            // Linear height over the fan triangle: g · d1 = |d1| and g · d2 = |d2|.
            const CADPoint g{(l1 * d2.y - l2 * d1.y) / det, (l2 * d1.x - l1 * d2.x) / det};
            Polygon q = halbebene({P, f[e], f[e + 1]}, vMal(g, -1), -(vSkalar(g, P) + abstand));
            if (behalten(q)) out.push_back(std::move(q));
        }
    }
    return out;
}

std::vector<CADDach::Strecke> CADDach::polygonFirstUndGrate() const {
    const auto regionen = polygonRegionen();
    if (!regionen) return {};
    const Polygon umriss = normiert();
    const std::vector<Polygon> kehlen = polygonKehlen();
    std::vector<Strecke> gesammelt;
    for (const Stueck& region : *regionen) {
        const Polygon& p = region.polygon;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const CADPoint g = p[i], h = p[(i + 1) % p.size()];
            const CADPoint o = vMal(vPlus(g, h), 0.5);
            if (!umriss.empty() && aufRand(g, umriss) && aufRand(h, umriss) && aufRand(o, umriss)) continue;
            const bool aufKehle = std::any_of(kehlen.begin(), kehlen.end(), [&](const Polygon& f) {
                return aufRand(g, f) && aufRand(h, f) && aufRand(o, f);
            });
            if (aufKehle) continue;
            gesammelt.push_back({g, h});
        }
    }
    std::vector<Strecke> linien = vereinigeStrecken(gesammelt);
    for (const Polygon& f : kehlen) {
        for (std::size_t k = 1; k < f.size(); ++k)
            linien.push_back({f[k - 1], f[k]});
        linien.push_back({f.back(), f.front()});
    }
    std::stable_sort(linien.begin(), linien.end(), [](const Strecke& a, const Strecke& b) {
        if (a.first.x != b.first.x) return a.first.x < b.first.x;
        return a.first.y < b.first.y;
    });
    return linien;
}

std::optional<std::vector<std::vector<CADPoint3D>>> CADDach::polygonFlaechen3D(const CADDach& dach,
                                                                               const CADDocument& dokument) {
    if (!dach.polygonUmriss) return std::nullopt;
    const auto regionen = dach.polygonRegionen();
    const auto kanten = dach.polygonKanten();
    if (!regionen || !kanten) return std::nullopt;
    const Geschoss* g = dokument.geschoss(dach.geschossId);
    const double z0 = (g ? g->hoehenlage : 0) + dach.traufhoeheMm;
    const double t = std::tan(neigung(dach));
    std::vector<std::vector<CADPoint3D>> flaechen;

    for (const Stueck& region : *regionen) {
        const PolygonKante& k = (*kanten)[region.kante];
        const auto hoch = [&](const CADPoint& p) {
            return CADPoint3D{p.x, p.y, (vSkalar(k.innen, p) - k.c) * t + z0};
        };
        const Polygon& p = region.polygon;
        if (konvex(p)) {
            std::vector<CADPoint3D> f;
            for (const CADPoint& q : p)
                f.push_back(hoch(q));
            flaechen.push_back(std::move(f));
        } else {
            for (const auto& d : CADGeometrie::trianguliere(p))
                flaechen.push_back({hoch(p[d.a]), hoch(p[d.b]), hoch(p[d.c])});
        }
    }
    for (const Polygon& f : dach.polygonKehlen()) {
        if (f.size() < 3) continue;
        const CADPoint P = f[0];
        const auto hoch = [&](const CADPoint& p) { return CADPoint3D{p.x, p.y, p.abstand(P) * t + z0}; };
        for (std::size_t k = 2; k < f.size(); ++k) {
            Polygon dr{P, f[k - 1], f[k]};
            if (CADGeometrie::polygonFlaecheVorzeichen(dr) < 0) std::swap(dr[0], dr[2]);
            flaechen.push_back({hoch(dr[0]), hoch(dr[1]), hoch(dr[2])});
        }
    }
    const Polygon umriss = dach.normiert();
    const std::size_t n = umriss.size();
    for (std::size_t i = 0; i < n && i < kanten->size(); ++i) {
        if ((*kanten)[i].geneigt) continue;
        const CADPoint a = umriss[i], b = umriss[(i + 1) % n];
        const double za = dach.polygonTraufabstand(a, *kanten) * t + z0;
        const double zb = dach.polygonTraufabstand(b, *kanten) * t + z0;
        flaechen.push_back({{a.x, a.y, z0}, {b.x, b.y, z0}, {b.x, b.y, zb}, {a.x, a.y, za}});
    }
    if (n > 2) {
        std::vector<CADPoint3D> boden;
        for (auto it = umriss.rbegin(); it != umriss.rend(); ++it)
            boden.push_back({it->x, it->y, z0});
        flaechen.push_back(std::move(boden));
    }
    return flaechen;
}

double CADDach::polygonDachflaeche() const {
    const double phi = neigung(*this);
    const auto regionen = polygonRegionen();
    if (!regionen) {
        const auto [l, b, r] = wirksam();
        const double plan =
            form == Form::krueppelwalm ? CADGeometrie::polygonFlaeche(krueppelAchteck(0)) : std::abs(l * b);
        return plan / std::cos(phi) / 1e6;
    }
    double summe = 0;
    for (const Stueck& region : *regionen)
        summe += CADGeometrie::polygonFlaeche(region.polygon);
    summe /= std::cos(phi);
    const double t = std::tan(phi);
    for (const Polygon& f : polygonKehlen()) {
        if (f.size() < 3) continue;
        const CADPoint P = f[0];
        for (std::size_t k = 1; k + 1 < f.size(); ++k) {
            const CADPoint3D a{f[k].x - P.x, f[k].y - P.y, f[k].abstand(P) * t};
            const CADPoint3D b{f[k + 1].x - P.x, f[k + 1].y - P.y, f[k + 1].abstand(P) * t};
            summe += vLaenge(vKreuz(a, b)) / 2;
        }
    }
    return summe / 1e6;
}

double CADDach::polygonVolumenKoerper() const {
    const auto regionen = polygonRegionen();
    const auto kanten = polygonKanten();
    if (!regionen || !kanten) return 0;
    const double t = std::tan(neigung(*this));
    double summe = 0;
    for (const Stueck& region : *regionen) {
        const PolygonKante& k = (*kanten)[region.kante];
        const Polygon& p = region.polygon;
        for (const auto& d : CADGeometrie::trianguliere(p)) {
            const CADPoint &f = p[d.a], &g = p[d.b], &h = p[d.c];
            const double A = std::abs(vKreuz(vMinus(g, f), vMinus(h, f))) / 2;
            if (!(A > 0)) continue;
            const CADPoint m{(f.x + g.x + h.x) / 3, (f.y + g.y + h.y) / 3};
            summe += A * (vSkalar(k.innen, m) - k.c) * t;
        }
    }
    for (const Polygon& f : polygonKehlen()) {
        if (f.size() < 3) continue;
        const CADPoint P = f[0];
        for (std::size_t k = 1; k + 1 < f.size(); ++k) {
            const double A = std::abs(vKreuz(vMinus(f[k], P), vMinus(f[k + 1], P))) / 2;
            if (!(A > 0)) continue;
            summe += A * (0 + f[k].abstand(P) * t + f[k + 1].abstand(P) * t) / 3;
        }
    }
    return summe / 1e9;
}

} // namespace kelvo::cad
