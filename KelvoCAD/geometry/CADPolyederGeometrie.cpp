// Topology, queries, edits and their validity checks, and body conversion of polyhedra.
#include "KelvoCAD/geometry/CADPolyederGeometrie.hpp"

#include "KelvoCAD/basis/CADGeometrie.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <unordered_set>

namespace kelvo::cad::CADPolyederGeometrie {

namespace {

using V = CADPoint3D;
using Facette = CADPolyeder::Facette;
using Kante = CADPolyeder::Kante;
using Fehler = CADPolyeder::CADTopoFehler;

V operator+(const V& a, const V& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
V operator-(const V& a, const V& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
V operator*(const V& a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
double dot(const V& a, const V& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
V cross(const V& a, const V& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double len(const V& a) {
    return std::sqrt(dot(a, a));
}

[[noreturn]] void wirf(Fehler::Kind kind) {
    throw Fehler(kind);
}

// Straight: both neighbours apart and the turn negligible against the two lengths.
bool gestreckt(const V& prev, const V& cur, const V& next) {
    const V a = cur - prev, b = next - cur;
    const double la = len(a), lb = len(b);
    return la > 1e-9 && lb > 1e-9 && len(cross(a, b)) < 1e-7 * la * lb;
}

std::string zahlText(double v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
    // Keep a decimal point so the key reads like a double (1250.0, not 1250).
    if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
    return s;
}

std::vector<CADPoint3D> positionen(const CADPolyeder& p, const Facette& f) {
    std::vector<CADPoint3D> out;
    out.reserve(f.schleife.size());
    for (int i : f.schleife)
        if (i >= 0 && i < static_cast<int>(p.vertices.size())) out.push_back(p.vertices[i]);
    return out;
}

} // namespace

CADPolyeder::Topologie topologie(const CADPolyeder& p) {
    CADPolyeder::Topologie t;
    std::map<std::pair<int, int>, int> nachPaar;
    for (int f = 0; f < static_cast<int>(p.facetten.size()); ++f) {
        const auto& s = p.facetten[f].schleife;
        if (s.size() < 2) continue;
        for (size_t k = 0; k < s.size(); ++k) {
            const int start = s[k], ende = s[(k + 1) % s.size()];
            nachPaar[{start, ende}] = static_cast<int>(t.halbkanten.size());
            t.halbkanten.push_back({start, ende, f});
        }
    }
    t.twins.assign(t.halbkanten.size(), std::nullopt);
    std::vector<bool> erledigt(t.halbkanten.size(), false);
    for (int j = 0; j < static_cast<int>(t.halbkanten.size()); ++j) {
        if (erledigt[j]) continue;
        const auto& h = t.halbkanten[j];
        const int a = std::min(h.start, h.ende), b = std::max(h.start, h.ende);
        auto it = nachPaar.find({h.ende, h.start});
        if (it != nachPaar.end()) {
            const int k = it->second;
            t.twins[j] = k;
            t.twins[k] = j;
            erledigt[j] = erledigt[k] = true;
            t.kanten.push_back({a, b, {std::min(j, k), std::max(j, k)}});
        } else {
            erledigt[j] = true;
            t.kanten.push_back({a, b, {j}});
        }
    }
    return t;
}

std::vector<CADPolyeder::KantenVerletzung> kantenVerletzungen(const CADPolyeder& p) {
    const CADPolyeder::Topologie t = topologie(p);
    std::vector<CADPolyeder::KantenVerletzung> v;
    for (const auto& k : t.kanten) {
        const bool gesund = k.halbkanten.size() == 2 &&
                            t.halbkanten[k.halbkanten[0]].start != t.halbkanten[k.halbkanten[1]].start;
        if (!gesund) v.push_back({k.a, k.b, static_cast<int>(k.halbkanten.size())});
    }
    return v;
}

CADPoint3D newell(const std::vector<CADPoint3D>& p) {
    double nx = 0, ny = 0, nz = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const V& a = p[i];
        const V& q = p[(i + 1) % p.size()];
        nx += (a.y - q.y) * (a.z + q.z);
        ny += (a.z - q.z) * (a.x + q.x);
        nz += (a.x - q.x) * (a.y + q.y);
    }
    const double l = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (l > 1e-12) return {nx / l, ny / l, nz / l};
    return {0, 0, 1};
}

CADPoint3D flaechenNormale(const CADPolyeder& p, int f) {
    if (f < 0 || f >= static_cast<int>(p.facetten.size())) return {0, 0, 1};
    return newell(positionen(p, p.facetten[f]));
}

CADPoint3D flaecheMitte(const CADPolyeder& p, int f) {
    if (f < 0 || f >= static_cast<int>(p.facetten.size())) return p.schwerpunkt();
    const auto q = positionen(p, p.facetten[f]);
    if (q.empty()) return p.schwerpunkt();
    V s;
    for (const auto& v : q)
        s = s + v;
    return s * (1.0 / static_cast<double>(q.size()));
}

double volumen(const CADPolyeder& polyeder) {
    double summe = 0;
    for (const auto& f : polyeder.facetten) {
        const auto p = positionen(polyeder, f);
        if (p.size() < 3) continue;
        for (size_t j = 1; j + 1 < p.size(); ++j)
            summe += dot(p[0], cross(p[j], p[j + 1])) / 6;
    }
    return summe;
}

std::vector<CADPolyeder::Dreieck> dreieckeDerFlaeche(const CADPolyeder& polyeder, int f) {
    if (f < 0 || f >= static_cast<int>(polyeder.facetten.size())) return {};
    const auto& s = polyeder.facetten[f].schleife;
    const auto p = positionen(polyeder, polyeder.facetten[f]);
    if (p.size() != s.size() || s.size() < 3) return {};
    if (s.size() == 3) return {{s[0], s[1], s[2]}};

    const V N = newell(p);
    const V u = p[1] - p[0];
    if (len(u) <= 1e-12) return {};
    const V e1 = u * (1 / len(u));
    const V e2 = cross(N, e1);
    std::vector<CADPoint> eben;
    eben.reserve(p.size());
    for (const auto& q : p)
        eben.push_back({dot(e1, q - p[0]), dot(e2, q - p[0])});

    // Only proper corners take part; points on a straight stretch are left out.
    std::vector<size_t> position;
    std::vector<CADPoint> ecken;
    const size_t n = eben.size();
    for (size_t k = 0; k < n; ++k) {
        const CADPoint& prev = eben[(k + n - 1) % n];
        const CADPoint& cur = eben[k];
        const CADPoint& next = eben[(k + 1) % n];
        const double ax = cur.x - prev.x, ay = cur.y - prev.y, bx = next.x - cur.x, by = next.y - cur.y;
        const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
        if (la > 1e-9 && lb > 1e-9 && std::fabs(ax * by - ay * bx) >= 1e-7 * la * lb) {
            position.push_back(k);
            ecken.push_back(cur);
        }
    }
    if (ecken.size() < 3) return {};
    std::vector<CADPolyeder::Dreieck> ergebnis;
    for (const auto& d : CADGeometrie::trianguliere(ecken))
        ergebnis.push_back({s[position[d.a]], s[position[d.b]], s[position[d.c]]});
    return ergebnis;
}

std::vector<CADPolyeder::Dreieck> dreiecke(const CADPolyeder& p) {
    std::vector<CADPolyeder::Dreieck> alle;
    for (int f = 0; f < static_cast<int>(p.facetten.size()); ++f) {
        auto d = dreieckeDerFlaeche(p, f);
        alle.insert(alle.end(), d.begin(), d.end());
    }
    return alle;
}

std::string dreiecksSchluessel(const CADPoint3D& a, const CADPoint3D& b, const CADPoint3D& c) {
    std::array<std::string, 3> texte;
    const std::array<CADPoint3D, 3> ecken{a, b, c};
    for (size_t i = 0; i < 3; ++i) {
        const V s = CADMeshRaster::schweissPunkt(ecken[i]);
        texte[i] = zahlText(s.x) + ":" + zahlText(s.y) + ":" + zahlText(s.z);
    }
    std::sort(texte.begin(), texte.end());
    return texte[0] + "|" + texte[1] + "|" + texte[2];
}

// --- validity checks ---

namespace {

bool abstandVerletzt(const CADPolyeder& p, int i) {
    for (int k = 0; k < static_cast<int>(p.vertices.size()); ++k) {
        if (k == i) continue;
        const V d = p.vertices[k] - p.vertices[i];
        if (dot(d, d) < 0.1 * 0.1) return true;
    }
    return false;
}

void pruefeEntartung(const CADPolyeder& polyeder) {
    for (const auto& f : polyeder.facetten) {
        const auto& s = f.schleife;
        if (s.size() < 3) wirf(Fehler::Kind::entartung);
        if (std::set<int>(s.begin(), s.end()).size() != s.size()) wirf(Fehler::Kind::entartung);
        const auto p = positionen(polyeder, f);
        for (size_t a = 0; a < p.size(); ++a)
            for (size_t b = a + 1; b < p.size(); ++b) {
                const V d = p[a] - p[b];
                if (dot(d, d) < 1e-6) wirf(Fehler::Kind::entartung);
            }
        double flaeche = 0;
        for (size_t j = 1; j + 1 < p.size(); ++j)
            flaeche += 0.5 * len(cross(p[j] - p[0], p[j + 1] - p[0]));
        if (!(flaeche > 1e-6)) wirf(Fehler::Kind::entartung);
    }
}

void pruefeGestrecktKonsistent(const CADPolyeder& p) {
    const CADPolyeder::Topologie t = topologie(p);
    const auto& vertices = p.vertices;
    std::map<int, std::set<int>> facettenAnKnoten;
    for (size_t j = 0; j < t.halbkanten.size(); ++j) {
        const auto& h = t.halbkanten[j];
        facettenAnKnoten[h.start].insert(h.facette);
        if (t.twins[j])
            facettenAnKnoten[t.halbkanten[*t.twins[j]].start].insert(t.halbkanten[*t.twins[j]].facette);
    }
    for (int F = 0; F < static_cast<int>(p.facetten.size()); ++F) {
        const auto& s = p.facetten[F].schleife;
        const size_t n = s.size();
        if (n < 3) continue;
        for (size_t k = 0; k < n; ++k) {
            const int v = s[k];
            if (!gestreckt(vertices[s[(k + n - 1) % n]], vertices[v], vertices[s[(k + 1) % n]])) continue;
            for (int G : facettenAnKnoten[v]) {
                if (G == F) continue;
                const auto& g = p.facetten[G].schleife;
                const size_t m = g.size();
                if (m < 3) continue;
                auto it = std::find(g.begin(), g.end(), v);
                if (it == g.end()) continue;
                const size_t pos = static_cast<size_t>(it - g.begin());
                const V prev2 = vertices[g[(pos + m - 1) % m]];
                const V next2 = vertices[g[(pos + 1) % m]];
                const V d = vertices[v] - prev2;
                if (len(d) <= 1e-12) continue;
                const V NG = newell(positionen(p, p.facetten[G]));
                const V e1 = d * (1 / len(d));
                const V e2 = cross(NG, e1);
                auto projiziert = [&](const V& q) {
                    return std::pair<double, double>{dot(e1, q - prev2), dot(e2, q - prev2)};
                };
                const auto pv = projiziert(vertices[v]);
                const auto pn = projiziert(next2);
                const double ax = pv.first, ay = pv.second;
                const double bx = pn.first - pv.first, by = pn.second - pv.second;
                const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
                if (la > 1e-9 && lb > 1e-9 && std::fabs(ax * by - ay * bx) >= 1e-7 * la * lb)
                    wirf(Fehler::Kind::entartung);
            }
        }
    }
}

void pruefeDoppelwaende(const CADPolyeder& p) {
    std::unordered_set<std::string> schluessel;
    schluessel.reserve(p.facetten.size() * 2);
    for (int f = 0; f < static_cast<int>(p.facetten.size()); ++f)
        for (const auto& d : dreieckeDerFlaeche(p, f))
            if (!schluessel.insert(dreiecksSchluessel(p.vertices[d.a], p.vertices[d.b], p.vertices[d.c]))
                     .second)
                wirf(Fehler::Kind::entartung);
}

void planarisiereUndPruefe(CADPolyeder& p) {
    const size_t anzahl = p.facetten.size();
    for (size_t i = 0; i < anzahl; ++i) {
        if (p.facetten[i].schleife.size() < 3) continue;
        const V N = flaechenNormale(p, static_cast<int>(i));
        const auto q = positionen(p, p.facetten[i]);
        double abweichung = 0;
        for (const auto& r : q)
            abweichung = std::max(abweichung, std::fabs(dot(r - q[0], N)));
        if (abweichung <= CADPolyeder::planaritaetsToleranz) continue;
        const auto T = dreieckeDerFlaeche(p, static_cast<int>(i));
        if (T.size() < 2) wirf(Fehler::Kind::entartung);
        p.facetten[i].schleife = {T[0].a, T[0].b, T[0].c};
        for (size_t k = 1; k < T.size(); ++k)
            p.facetten.push_back({{T[k].a, T[k].b, T[k].c}});
    }
    pruefeEntartung(p);
    if (!kantenVerletzungen(p).empty()) wirf(Fehler::Kind::entartung);
    pruefeGestrecktKonsistent(p);
    pruefeDoppelwaende(p);
}

std::optional<Kante> findeKante(const CADPolyeder& p, int start, int ende) {
    const CADPolyeder::Topologie t = topologie(p);
    for (const auto& k : t.kanten)
        if ((k.a == start && k.b == ende) || (k.a == ende && k.b == start)) return k;
    return std::nullopt;
}

// Runs an edit on the record and puts the old state back on any failure.
template <typename F> void allesOderNichts(CADPolyeder& p, F&& aenderung) {
    CADPolyeder vorher = p;
    try {
        aenderung();
    } catch (...) {
        p = std::move(vorher);
        throw;
    }
}

void stopfeLoecher(CADPolyeder& p) {
    const CADPolyeder::Topologie t = topologie(p);
    std::vector<int> offen;
    for (int j = 0; j < static_cast<int>(t.halbkanten.size()); ++j)
        if (!t.twins[j]) offen.push_back(j);
    if (offen.empty()) return;

    std::set<int> benutzt;
    std::vector<Facette> neue;
    for (int s : offen) {
        if (benutzt.count(s)) continue;
        std::vector<int> knoten;
        int aktuell = s;
        while (true) {
            benutzt.insert(aktuell);
            knoten.push_back(t.halbkanten[aktuell].start);
            std::optional<int> naechste;
            for (int o : offen)
                if (t.halbkanten[o].start == t.halbkanten[aktuell].ende && (o == s || !benutzt.count(o))) {
                    naechste = o;
                    break;
                }
            if (!naechste) wirf(Fehler::Kind::lochNichtEinfach);
            if (*naechste == s) break;
            aktuell = *naechste;
        }
        if (knoten.size() < 3 || std::set<int>(knoten.begin(), knoten.end()).size() != knoten.size())
            wirf(Fehler::Kind::lochNichtEinfach);
        std::vector<V> q;
        for (int k : knoten)
            q.push_back(p.vertices[k]);
        const V N = newell(q);
        for (const auto& r : q)
            if (std::fabs(dot(r - q[0], N)) > CADPolyeder::planaritaetsToleranz)
                wirf(Fehler::Kind::lochNichtEinfach);
        std::reverse(knoten.begin(), knoten.end());
        neue.push_back({knoten});
    }
    p.facetten.insert(p.facetten.end(), neue.begin(), neue.end());
}

} // namespace

// --- edits ---

void verschiebeKnoten(CADPolyeder& p, int i, const CADPoint3D& um) {
    if (i < 0 || i >= static_cast<int>(p.vertices.size()) || !p.indizesGueltig())
        wirf(Fehler::Kind::elementFehlt);
    allesOderNichts(p, [&] {
        p.vertices[i] = p.vertices[i] + um;
        if (abstandVerletzt(p, i)) wirf(Fehler::Kind::entartung);
        planarisiereUndPruefe(p);
    });
}

void verschiebeKante(CADPolyeder& p, int start, int ende, const CADPoint3D& um) {
    if (!p.indizesGueltig()) wirf(Fehler::Kind::elementFehlt);
    const auto kante = findeKante(p, start, ende);
    if (!kante) wirf(Fehler::Kind::elementFehlt);
    allesOderNichts(p, [&] {
        p.vertices[kante->a] = p.vertices[kante->a] + um;
        p.vertices[kante->b] = p.vertices[kante->b] + um;
        if (abstandVerletzt(p, kante->a) || abstandVerletzt(p, kante->b)) wirf(Fehler::Kind::entartung);
        planarisiereUndPruefe(p);
    });
}

void extrudiereFlaeche(CADPolyeder& p, int f, const CADPoint3D& um) {
    if (f < 0 || f >= static_cast<int>(p.facetten.size()) || !p.indizesGueltig())
        wirf(Fehler::Kind::elementFehlt);
    if (um.x == 0 && um.y == 0 && um.z == 0) return;
    const std::vector<int> L = p.facetten[f].schleife;
    if (L.size() < 3) wirf(Fehler::Kind::elementFehlt);
    allesOderNichts(p, [&] {
        const int basis = static_cast<int>(p.vertices.size());
        const int n = static_cast<int>(L.size());
        std::vector<int> N(n);
        for (int j = 0; j < n; ++j) {
            N[j] = basis + j;
            p.vertices.push_back(p.vertices[L[j]] + um);
        }
        for (int j = 0; j < n; ++j)
            if (abstandVerletzt(p, N[j])) wirf(Fehler::Kind::entartung);
        p.facetten.erase(p.facetten.begin() + f);
        p.facetten.push_back({N});
        for (int j = 0; j < n; ++j) {
            const int k = (j + 1) % n;
            p.facetten.push_back({{L[j], L[k], N[k], N[j]}});
        }
        planarisiereUndPruefe(p);
    });
}

void teileKante(CADPolyeder& p, int start, int ende, double t) {
    if (!(t > 1e-9 && t < 0.999999999)) wirf(Fehler::Kind::entartung);
    const int n = static_cast<int>(p.vertices.size());
    if (start < 0 || start >= n || ende < 0 || ende >= n || !p.indizesGueltig())
        wirf(Fehler::Kind::elementFehlt);
    const auto kante = findeKante(p, start, ende);
    if (!kante) wirf(Fehler::Kind::elementFehlt);
    const V P = p.vertices[kante->a] + (p.vertices[kante->b] - p.vertices[kante->a]) * t;
    for (const auto& v : p.vertices) {
        const V d = v - P;
        if (dot(d, d) < 0.1 * 0.1) wirf(Fehler::Kind::entartung);
    }
    allesOderNichts(p, [&] {
        const int m = static_cast<int>(p.vertices.size());
        p.vertices.push_back(P);
        for (auto& f : p.facetten) {
            auto& s = f.schleife;
            if (s.size() < 2) continue;
            for (size_t j = 0; j < s.size(); ++j) {
                const int von = s[j], nach = s[(j + 1) % s.size()];
                if ((von == kante->a && nach == kante->b) || (von == kante->b && nach == kante->a)) {
                    s.insert(s.begin() + static_cast<std::ptrdiff_t>(j + 1), m);
                    break;
                }
            }
        }
        planarisiereUndPruefe(p);
    });
}

void loescheFlaecheUndStopfe(CADPolyeder& p, int f) {
    if (f < 0 || f >= static_cast<int>(p.facetten.size()) || !p.indizesGueltig())
        wirf(Fehler::Kind::elementFehlt);
    if (p.facetten.size() <= 4) wirf(Fehler::Kind::lochNichtEinfach);
    allesOderNichts(p, [&] {
        p.facetten.erase(p.facetten.begin() + f);
        stopfeLoecher(p);
    });
}

CADPolyeder dupliziert(const CADPolyeder& p, const CADPoint3D& versatz, const UUID& neueId) {
    CADPolyeder kopie = p;
    kopie.id = neueId;
    for (auto& v : kopie.vertices)
        v = v + versatz;
    return kopie;
}

void verschiebeKoerper(CADPolyeder& p, const CADPoint3D& um) {
    for (auto& v : p.vertices)
        v = v + um;
}

void dreheUmZ(CADPolyeder& p, double winkelGrad) {
    if (p.vertices.empty()) return;
    const V mitte = p.schwerpunkt();
    const double a = winkelGrad * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
    for (auto& v : p.vertices) {
        const double dx = v.x - mitte.x, dy = v.y - mitte.y;
        v = {mitte.x + dx * c - dy * s, mitte.y + dx * s + dy * c, v.z};
    }
}

// --- conversion from parametric bodies ---

std::vector<CADPoint> normiertesProfil(const std::vector<CADPoint>& profil) {
    if (profil.size() < 3) return profil;
    if (CADGeometrie::polygonFlaecheVorzeichen(profil) < 0) return {profil.rbegin(), profil.rend()};
    return profil;
}

std::optional<CADPolyeder> ausKoerper(const CADKoerper& k) {
    const double theta = k.drehungGrad * std::numbers::pi / 180;
    const double ct = std::cos(theta), st = std::sin(theta);
    const double px = k.position.x, py = k.position.y, pz = k.position.z;
    auto gedreht = [&](double lx, double ly, double z) {
        return V{px + lx * ct - ly * st, py + lx * st + ly * ct, z};
    };
    auto winkel = [](int m) { return m * 2 * std::numbers::pi / CADPolyeder::umwandlungsSegmente; };
    auto positiv = [](const std::optional<double>& v) { return v && *v > 0; };

    CADPolyeder p(k.id, k.geschossId, k.ebeneId, k.name, {}, {});
    auto& vs = p.vertices;
    auto& fs = p.facetten;

    auto decke = [&](const std::vector<int>& ring, bool umkehren) {
        if (ring.size() < 3) return;
        std::vector<CADPoint> plan;
        for (int i : ring)
            plan.push_back({vs[i].x, vs[i].y});
        for (const auto& d : CADGeometrie::trianguliere(plan)) {
            if (umkehren)
                fs.push_back({{ring[d.a], ring[d.c], ring[d.b]}});
            else
                fs.push_back({{ring[d.a], ring[d.b], ring[d.c]}});
        }
    };
    // Orders a side quad so that its normal does not point against the expected outside.
    auto seite = [&](int A, int B, int C, int D, const V& aussen, std::optional<V> nullNormale) {
        V N = cross(vs[B] - vs[A], vs[C] - vs[A]);
        const double l = len(N);
        if (l < 1e-12) {
            if (!nullNormale) {
                fs.push_back({{A, B, C, D}});
                return;
            }
            N = *nullNormale;
        } else {
            N = N * (1 / l);
        }
        if (dot(N, aussen) >= 0)
            fs.push_back({{A, B, C, D}});
        else
            fs.push_back({{A, D, C, B}});
    };

    switch (k.art) {
    case CADKoerper::Art::quader: {
        if (!positiv(k.breite) || !positiv(k.tiefe) || !positiv(k.hoehe)) return std::nullopt;
        const double hb = *k.breite / 2, ht = *k.tiefe / 2;
        const double lokal[4][2] = {{-hb, -ht}, {hb, -ht}, {hb, ht}, {-hb, ht}};
        for (double z : {pz, pz + *k.hoehe})
            for (const auto& l : lokal)
                vs.push_back(gedreht(l[0], l[1], z));
        fs.push_back({{0, 3, 2, 1}});
        fs.push_back({{4, 5, 6, 7}});
        for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) % 4;
            seite(i, j, j + 4, i + 4, {vs[i].x - px, vs[i].y - py, 0}, std::nullopt);
        }
        break;
    }
    case CADKoerper::Art::zylinder: {
        if (!positiv(k.durchmesser) || !positiv(k.hoehe)) return std::nullopt;
        const double r = *k.durchmesser / 2;
        for (int m = 0; m < CADPolyeder::umwandlungsSegmente; ++m) {
            const double a = winkel(m);
            vs.push_back(gedreht(r * std::cos(a), r * std::sin(a), pz));
            vs.push_back(gedreht(r * std::cos(a), r * std::sin(a), pz + *k.hoehe));
        }
        std::vector<int> unten, oben;
        for (int m = 0; m < CADPolyeder::umwandlungsSegmente; ++m) {
            const int n = (m + 1) % CADPolyeder::umwandlungsSegmente;
            fs.push_back({{2 * m, 2 * n, 2 * n + 1, 2 * m + 1}});
            unten.push_back(2 * m);
            oben.push_back(2 * m + 1);
        }
        decke(oben, false);
        decke(unten, true);
        break;
    }
    case CADKoerper::Art::extrusion: {
        if (!k.profil || k.profil->size() < 3 || !positiv(k.hoehe)) return std::nullopt;
        const auto profil = normiertesProfil(*k.profil);
        const int n = static_cast<int>(profil.size());
        for (double z : {pz, pz + *k.hoehe})
            for (const auto& q : profil)
                vs.push_back(gedreht(q.x, q.y, z));
        std::vector<int> unten, oben;
        for (int m = 0; m < n; ++m) {
            const int kk = (m + 1) % n;
            fs.push_back({{m, kk, n + kk, n + m}});
            unten.push_back(m);
            oben.push_back(n + m);
        }
        decke(oben, false);
        decke(unten, true);
        break;
    }
    case CADKoerper::Art::revolve: {
        if (!k.profil || k.profil->size() < 2) return std::nullopt;
        std::vector<CADPoint> profil = *k.profil;
        double summe = 0;
        for (size_t i = 0; i < profil.size(); ++i) {
            const auto& a = profil[i];
            const auto& b = profil[(i + 1) % profil.size()];
            summe += a.x * b.y - b.x * a.y;
        }
        if (summe < 0) std::reverse(profil.begin(), profil.end());
        const int S = CADPolyeder::umwandlungsSegmente;
        for (const auto& q : profil)
            for (int m = 0; m < S; ++m)
                vs.push_back(gedreht(q.x * std::cos(winkel(m)), q.x * std::sin(winkel(m)), pz + q.y));
        const int n = static_cast<int>(profil.size());
        for (int kk = 0; kk < n; ++kk) {
            const int k2 = (kk + 1) % n;
            // Both radii at most 1e-9, negative ones included: a segment on the line of revolution or
            // beyond it gets no facets.
            if (profil[kk].x <= 1e-9 && profil[k2].x <= 1e-9) continue;
            const double dr = profil[k2].x - profil[kk].x, dh = profil[k2].y - profil[kk].y;
            for (int m = 0; m < S; ++m) {
                const int nn = (m + 1) % S;
                const double a = winkel(m) + theta;
                seite(S * kk + m, S * kk + nn, S * k2 + nn, S * k2 + m,
                      {dh * std::cos(a), dh * std::sin(a), -dr}, V{0, 0, 1});
            }
        }
        break;
    }
    case CADKoerper::Art::sweep: {
        if (!k.profil || k.profil->size() < 3 || !k.pfad || k.pfad->size() < 2) return std::nullopt;
        const auto P = normiertesProfil(*k.profil);
        const int n = static_cast<int>(P.size());
        for (const auto& q : *k.pfad)
            for (const auto& l : P)
                vs.push_back({q.x + l.x, q.y + l.y, q.z});
        for (int kk = 0; kk + 1 < static_cast<int>(k.pfad->size()); ++kk)
            for (int m = 0; m < n; ++m) {
                const int m2 = (m + 1) % n;
                const double ex = P[m2].x - P[m].x, ey = P[m2].y - P[m].y;
                const double el = std::hypot(ex, ey);
                if (el <= 1e-9) continue;
                seite(n * kk + m, n * kk + m2, n * (kk + 1) + m2, n * (kk + 1) + m, {ey / el, -ex / el, 0},
                      std::nullopt);
            }
        std::vector<int> erster, letzter;
        const int letzterRing = static_cast<int>(k.pfad->size()) - 1;
        for (int m = 0; m < n; ++m) {
            erster.push_back(m);
            letzter.push_back(n * letzterRing + m);
        }
        decke(erster, true);
        decke(letzter, false);
        break;
    }
    }
    if (fs.empty()) return std::nullopt;
    return p;
}

} // namespace kelvo::cad::CADPolyederGeometrie
