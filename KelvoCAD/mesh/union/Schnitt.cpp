#include "KelvoCAD/mesh/union/Phasen.hpp"
#include "KelvoCAD/mesh/union/PlanRaster.hpp"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>

namespace kelvo::cad::CADWandUnion::phasen {

namespace {

std::array<std::vector<P>, 6> flaechen(const Kasten& k) {
    static constexpr int index[6][4] = {{4, 6, 7, 5}, {0, 1, 3, 2}, {2, 3, 7, 6},
                                        {0, 4, 5, 1}, {1, 5, 7, 3}, {0, 2, 6, 4}};
    const auto e = ecken(k);
    std::array<std::vector<P>, 6> f;
    for (int i = 0; i < 6; ++i)
        f[i] = {e[index[i][0]], e[index[i][1]], e[index[i][2]], e[index[i][3]]};
    return f;
}

Schranken polygonSchranken(std::span<const P> poly) {
    Schranken s{poly.front(), poly.front()};
    for (const auto& p : poly) {
        s.min = {std::min(s.min.x, p.x), std::min(s.min.y, p.y), std::min(s.min.z, p.z)};
        s.max = {std::max(s.max.x, p.x), std::max(s.max.y, p.y), std::max(s.max.z, p.z)};
    }
    return s;
}

bool treffen(const Schranken& a, const Schranken& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

std::array<std::pair<P, double>, 3> achsen(const Kasten& k) {
    return {{{k.u, k.hu}, {k.t, k.ht}, {k.z, k.hz}}};
}

bool ebenenSchneidenNicht(std::span<const P> poly, const Kasten& k) {
    if (poly.empty()) return true;
    for (const auto& [A, h] : achsen(k)) {
        const double c = skalar(k.mitte, A);
        double lo = skalar(poly.front(), A), hi = lo;
        for (const auto& p : poly) {
            const double d = skalar(p, A);
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        for (const double Y : {c - h, c + h}) {
            if (lo < Y - rand && hi > Y + rand) return false;
        }
    }
    return true;
}

// Where a box's axes are coordinate axes (each a unit vector along one), the projection of a point
// onto each is that coordinate or its negation, exactly, so a piece's bounds answer
// ebenenSchneidenNicht without its points.
struct Achsenlage {
    std::array<int, 3> koordinate{};
    std::array<bool, 3> negativ{};
    bool gilt = false;
};

Achsenlage achsenlage(const Kasten& k) {
    Achsenlage l;
    const auto achse = achsen(k);
    for (std::size_t i = 0; i < 3; ++i) {
        const P& A = achse[i].first;
        const std::array<double, 3> c{A.x, A.y, A.z};
        int eins = -1, nullen = 0;
        for (int j = 0; j < 3; ++j) {
            if (c[j] == 0)
                ++nullen;
            else if (c[j] == 1 || c[j] == -1)
                eins = j;
        }
        if (nullen != 2 || eins < 0) return {};
        l.koordinate[i] = eins;
        l.negativ[i] = c[eins] < 0;
    }
    l.gilt = true;
    return l;
}

double koordinate(const P& p, int i) {
    return i == 0 ? p.x : i == 1 ? p.y : p.z;
}

// ebenenSchneidenNicht for a piece with bounds b, for a box whose Achsenlage holds.
bool ebenenSchneidenNicht(const Schranken& b, const Kasten& k, const Achsenlage& l) {
    const auto achse = achsen(k);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& [A, h] = achse[i];
        const double c = skalar(k.mitte, A);
        const double a0 = koordinate(b.min, l.koordinate[i]), a1 = koordinate(b.max, l.koordinate[i]);
        const double lo = l.negativ[i] ? -a1 : a0, hi = l.negativ[i] ? -a0 : a1;
        for (const double Y : {c - h, c + h}) {
            if (lo < Y - rand && hi > Y + rand) return false;
        }
    }
    return true;
}

// A piece of a face being cut: its corners in the face's pool, and its area.
struct Teil {
    std::uint32_t von = 0, anzahl = 0;
    double flaeche = 0;
};

// The corners of every piece of the face being cut in one pool, which only grows until the next face:
// a list per piece would be allocated, copied and freed at every cut. Kept for a run of boxes.
struct Schnittpuffer {
    std::vector<P> punkte;
    std::vector<Teil> stuecke, neu; // zerschneide's two lists taking turns
    std::span<const P> ecken(const Teil& t) const { return {punkte.data() + t.von, t.anzahl}; }
    // The pieces' corners moved to the front, in order, once most of the pool is dropped pieces: a
    // face cut many times would otherwise keep every piece it ever had.
    void verdichte(std::vector<Teil>& lebend) {
        std::size_t n = 0;
        for (const auto& t : lebend)
            n += t.anzahl;
        if (punkte.size() < 4096 || punkte.size() < 4 * n) return;
        std::vector<P> neuePunkte;
        neuePunkte.reserve(2 * n);
        for (auto& t : lebend) {
            const auto e = ecken(t);
            t.von = static_cast<std::uint32_t>(neuePunkte.size());
            neuePunkte.insert(neuePunkte.end(), e.begin(), e.end());
        }
        punkte.swap(neuePunkte);
    }
    // Room for n more corners, so that the pool does not move while a piece in it is read.
    void platz(std::size_t n) {
        if (punkte.capacity() - punkte.size() < n)
            punkte.reserve(std::max(punkte.size() + n, 2 * punkte.capacity()));
    }
};

// One side of the plane of a piece in the pool, as a new piece there (its area left unset).
Teil teil(Schnittpuffer& b, const Teil& stueck, const P& A, double Y, bool unten) {
    const std::size_t n = stueck.anzahl;
    // Every corner adds at most itself and one crossing.
    b.platz(2 * n);
    const P* poly = b.punkte.data() + stueck.von;
    const std::size_t anfang = b.punkte.size();
    for (std::size_t i = 0; i < n; ++i) {
        const P& p = poly[i];
        const P& q = poly[(i + 1) % n];
        const double dp = skalar(p, A), dq = skalar(q, A);
        if (unten ? dp <= Y + rand : dp >= Y - rand) b.punkte.push_back(p);
        if ((dp < Y - rand) != (dq < Y - rand) && std::abs(dp - Y) > rand && std::abs(dq - Y) > rand) {
            b.punkte.push_back(plus(p, mal(minus(q, p), (Y - dp) / (dq - dp))));
        }
    }
    return {static_cast<std::uint32_t>(anfang), static_cast<std::uint32_t>(b.punkte.size() - anfang), 0};
}

// The pieces of `stueck` (in b's pool) along k's face planes, appended to `aus`, their corners added to
// the pool. With `lage` (of k, holding) and `grenzen` (of the piece), a plane is first tried against the
// piece's bounds while the piece is still whole: along a coordinate axis they are its extent exactly.
void zerschneide(Schnittpuffer& b, Teil stueck, const Kasten& k, const Achsenlage* lage,
                 const Schranken* grenzen, std::vector<Teil>& aus) {
    bool ganz = lage && grenzen && lage->gilt;
    // Each piece's area beside it, made once: a piece the plane leaves whole keeps its area, and the
    // pieces of a cut have theirs from the cut.
    stueck.flaeche = stueck.anzahl < 3 ? 0 : flaecheVon(b.ecken(stueck));
    auto& stuecke = b.stuecke;
    auto& neu = b.neu;
    stuecke.assign(1, stueck);
    const auto achse = achsen(k);
    for (std::size_t ai = 0; ai < achse.size(); ++ai) {
        const auto& [A, h] = achse[ai];
        for (const double s : {1.0, -1.0}) {
            const double Y = s * h + skalar(k.mitte, A);
            if (ganz) {
                const int c = lage->koordinate[ai];
                const double a0 = koordinate(grenzen->min, c), a1 = koordinate(grenzen->max, c);
                const double unten = lage->negativ[ai] ? -a1 : a0, oben = lage->negativ[ai] ? -a0 : a1;
                // Beyond the margin the piece stays as it is, as the cut below would leave it.
                if ((oben < Y - rand || unten > Y + rand) && stuecke[0].anzahl >= 3 &&
                    stuecke[0].flaeche > kleinsteFlaeche)
                    continue;
            }
            // The piece is still whole after this plane where it is passed on itself.
            const std::uint32_t vorher = ganz ? stuecke[0].von : 0;
            neu.clear();
            for (std::size_t i = 0; i < stuecke.size(); ++i) {
                const Teil piece = stuecke[i];
                if (piece.anzahl < 3) continue;
                // Wholly on one side, beyond the margin: the cut would give the piece back unchanged.
                double unten, oben;
                {
                    const auto ecken = b.ecken(piece);
                    unten = skalar(ecken.front(), A);
                    oben = unten;
                    for (const auto& p : ecken) {
                        const double d = skalar(p, A);
                        unten = std::min(unten, d);
                        oben = std::max(oben, d);
                    }
                }
                if (oben < Y - rand || unten > Y + rand) {
                    if (piece.flaeche > kleinsteFlaeche) neu.push_back(piece);
                    continue;
                }
                const double a = piece.flaeche;
                // A piece no corner of which lies beyond the margin on one side (one touching the plane,
                // or lying in it) is its own part on that side: no corner is dropped there, and no edge
                // crosses. That part is the piece itself, with its area.
                const bool ganzOben = unten >= Y - rand, ganzUnten = oben <= Y + rand;
                Teil lo = ganzUnten ? piece : teil(b, piece, A, Y, true);
                Teil hi = ganzOben ? Teil{} : teil(b, piece, A, Y, false);
                if (ganzOben && !ganzUnten) hi = piece;
                lo.flaeche = ganzUnten ? a : flaecheVon(b.ecken(lo));
                hi.flaeche = ganzOben ? a : flaecheVon(b.ecken(hi));
                if (lo.flaeche > kleinsteFlaeche) {
                    // With both sides the piece itself, the upper part is that piece again (fh == a).
                    neu.push_back(lo);
                    if (hi.flaeche > kleinsteFlaeche && std::abs(hi.flaeche - a) > kleinsteFlaeche)
                        neu.push_back(hi);
                } else if (hi.flaeche > kleinsteFlaeche) {
                    neu.push_back(hi);
                }
            }
            std::swap(stuecke, neu);
            ganz = ganz && stuecke.size() == 1 && stuecke[0].von == vorher;
        }
    }
    aus.insert(aus.end(), stuecke.begin(), stuecke.end());
}

// The piece lies on a face plane of m that faces the same way (within the margin).
bool gleichgerichtetAufFlaeche(const P& mittelpunkt, const P& n, const Kasten& m) {
    for (const auto& [A, h] : achsen(m)) {
        for (const double s : {1.0, -1.0}) {
            if (skalar(mal(A, s), n) < 1 - 1e-9) continue;
            if (std::abs(skalar(mittelpunkt, A) - (skalar(m.mitte, A) + s * h)) <= rand) return true;
        }
    }
    return false;
}

bool innen(const P& q, const Kasten& m, const Schranken& welt) {
    if (q.x < welt.min.x || q.x > welt.max.x || q.y < welt.min.y || q.y > welt.max.y || q.z < welt.min.z ||
        q.z > welt.max.z)
        return false;
    const P e = minus(q, m.mitte);
    return std::abs(skalar(e, m.u)) <= m.hu + innenToleranz &&
           std::abs(skalar(e, m.t)) <= m.ht + innenToleranz &&
           std::abs(skalar(e, m.z)) <= m.hz + innenToleranz;
}

// Whether every piece that cutting `stueck` (of a face with normal n) could leave is dropped for lying
// inside m, so that it need not be cut further: its corners, moved as the test moves a piece's
// midpoint, lie inside m by more than any rounding of a cut or a midpoint, and, where m comes after
// the piece's own box, away from m's face planes that face the same way. These regions are convex, so
// the midpoint of every piece cut from it lies in them too.
bool bedeckt(std::span<const P> stueck, const P& n, const Kasten& m, const Schranken& welt, bool mSpaeter) {
    if (stueck.empty()) return false;
    const double spiel = 1e-6 + 1e-12 * (std::abs(m.mitte.x) + std::abs(m.mitte.y) + std::abs(m.mitte.z) +
                                         std::abs(m.hu) + std::abs(m.ht) + std::abs(m.hz));
    for (const P& c : stueck) {
        const P q = plus(c, mal(n, pruefVersatz));
        if (!(q.x >= welt.min.x + spiel && q.x <= welt.max.x - spiel && q.y >= welt.min.y + spiel &&
              q.y <= welt.max.y - spiel && q.z >= welt.min.z + spiel && q.z <= welt.max.z - spiel))
            return false;
        const P e = minus(q, m.mitte);
        if (!(std::abs(skalar(e, m.u)) <= m.hu + innenToleranz - spiel &&
              std::abs(skalar(e, m.t)) <= m.ht + innenToleranz - spiel &&
              std::abs(skalar(e, m.z)) <= m.hz + innenToleranz - spiel))
            return false;
    }
    if (!mSpaeter) return true;
    for (const auto& [A, h] : achsen(m)) {
        for (const double s : {1.0, -1.0}) {
            if (skalar(mal(A, s), n) < 1 - 1e-9) continue;
            const double ebene = skalar(m.mitte, A) + s * h;
            bool davor = true, dahinter = true;
            for (const P& c : stueck) {
                const double d = skalar(c, A) - ebene;
                davor = davor && d < -(rand + spiel);
                dahinter = dahinter && d > rand + spiel;
            }
            if (!davor && !dahinter) return false;
        }
    }
    return true;
}

// What cutting a face reads: the boxes, their bounds, their plan raster and their axes.
struct Schnittlage {
    const std::vector<Kasten>& kaesten;
    const std::vector<Schranken>& welt;
    const PlanRaster& raster;
    const std::vector<Achsenlage>& lagen;
};

// The lists a face is cut in, kept for a run of boxes.
struct Schnittarbeit {
    std::vector<int> kandidaten;
    Schnittpuffer puffer;
    std::vector<Teil> aktuell, teile;
    std::vector<Schranken> grenzen; // of each piece
};

// A box's planes cut few of the pieces: those are replaced where they stand. A piece
// inside the box is dropped now rather than cut by every box after it: densely
// overlapping walls would cut each face into as many pieces as it has neighbours.
void schneideTeile(Schnittarbeit& a, const Kasten& R, const Achsenlage& lage, const Schranken& weltR,
                   const P& n, bool spaeter) {
    for (std::size_t k = 0; k < a.aktuell.size();) {
        const auto stelle = static_cast<std::ptrdiff_t>(k);
        if (lage.gilt ? ebenenSchneidenNicht(a.grenzen[k], R, lage)
                      : ebenenSchneidenNicht(a.puffer.ecken(a.aktuell[k]), R)) {
            if (bedeckt(a.puffer.ecken(a.aktuell[k]), n, R, weltR, spaeter)) {
                a.aktuell.erase(a.aktuell.begin() + stelle);
                a.grenzen.erase(a.grenzen.begin() + stelle);
            } else {
                ++k;
            }
            continue;
        }
        a.teile.clear();
        zerschneide(a.puffer, a.aktuell[k], R, &lage, &a.grenzen[k], a.teile);
        std::erase_if(a.teile,
                      [&](const Teil& t) { return bedeckt(a.puffer.ecken(t), n, R, weltR, spaeter); });
        a.aktuell.erase(a.aktuell.begin() + stelle);
        a.grenzen.erase(a.grenzen.begin() + stelle);
        a.aktuell.insert(a.aktuell.begin() + stelle, a.teile.begin(), a.teile.end());
        a.grenzen.insert(a.grenzen.begin() + stelle, a.teile.size(), Schranken{});
        for (std::size_t t = 0; t < a.teile.size(); ++t)
            a.grenzen[k + t] = polygonSchranken(a.puffer.ecken(a.teile[t]));
        k += a.teile.size();
    }
    a.puffer.verdichte(a.aktuell);
}

// Face F of box mi cut along the boxes near it: its pieces are left in a.aktuell, their corners in
// a.puffer.
void schneideFlaeche(const Schnittlage& s, std::size_t mi, const std::vector<P>& F, const P& n,
                     Schnittarbeit& a) {
    const Schranken fs = polygonSchranken(F);
    a.puffer.punkte.assign(F.begin(), F.end());
    a.aktuell.assign(1, Teil{0, static_cast<std::uint32_t>(F.size()), 0});
    a.grenzen.assign(1, fs);
    s.raster.kandidaten(fs, a.kandidaten);
    for (const int ri : a.kandidaten) {
        if (static_cast<std::size_t>(ri) == mi) continue;
        const Kasten& R = s.kaesten[ri];
        if (!treffen(fs, s.welt[ri])) continue;
        const bool spaeter = mi < static_cast<std::size_t>(ri);
        if (ebenenSchneidenNicht(F, R)) {
            // A face inside another box (walls side by side) leaves nothing.
            if (bedeckt(F, n, R, s.welt[ri], spaeter)) {
                a.aktuell.clear();
                return;
            }
            continue;
        }
        schneideTeile(a, R, s.lagen[static_cast<std::size_t>(ri)], s.welt[ri], n, spaeter);
    }
}

// The pieces of a.aktuell (of face normal n of box mi) that no other box holds, added to the run.
void behalteAeussere(const Schnittlage& s, std::size_t mi, const P& n, Schnittarbeit& a, SchnittLauf& lauf) {
    for (const Teil& t : a.aktuell) {
        const auto piece = a.puffer.ecken(t);
        if (piece.size() < 3 || !(flaecheVon(piece) > kleinsteFlaeche)) continue;
        P mittelpunkt{};
        for (const auto& p : piece)
            mittelpunkt = plus(mittelpunkt, p);
        mittelpunkt = mal(mittelpunkt, 1.0 / static_cast<double>(piece.size()));
        const P q = plus(mittelpunkt, mal(n, pruefVersatz));
        // A face shared in one plane facing the same way stays on the first of its boxes
        // only, so wall tops and duplicated walls stay closed.
        bool drinnen = false;
        s.raster.kandidaten({q, q}, a.kandidaten);
        for (const int m : a.kandidaten) {
            const auto mu = static_cast<std::size_t>(m);
            if (mu == mi || !innen(q, s.kaesten[mu], s.welt[mu])) continue;
            if (mi < mu && gleichgerichtetAufFlaeche(mittelpunkt, n, s.kaesten[mu])) continue;
            drinnen = true;
            break;
        }
        if (drinnen) continue;
        auto& ecken = lauf.stuecke.ecken;
        ecken.insert(ecken.end(), piece.begin(), piece.end());
        if (ecken.size() >= std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("wall union beyond 2^32 corners in a run of pieces");
        lauf.stuecke.anfang.push_back(static_cast<std::uint32_t>(ecken.size()));
        lauf.normalen.push_back(n);
        lauf.quellen.push_back(s.kaesten[mi].quelle);
    }
}

} // namespace

std::vector<SchnittLauf> geschnitten(const std::vector<Kasten>& kaesten) {
    std::vector<Schranken> welt;
    welt.reserve(kaesten.size());
    for (const auto& k : kaesten)
        welt.push_back(weltSchranken(k));
    std::optional<PlanRaster> raster(std::in_place, welt);
    std::vector<Achsenlage> lagen;
    lagen.reserve(kaesten.size());
    for (const auto& k : kaesten)
        lagen.push_back(achsenlage(k));

    // Each box's faces are cut on their own; the pieces of all boxes then follow in box order.
    std::vector<SchnittLauf> jeLauf(unionLaeufe(kaesten.size()));
    const Schnittlage lage{kaesten, welt, *raster, lagen};
    unionInLaeufen(kaesten.size(), [&](std::size_t von, std::size_t bis) {
        auto& lauf = jeLauf[von / unionLauf];
        Schnittarbeit arbeit;
        for (std::size_t mi = von; mi < bis; ++mi) {
            for (const auto& F : flaechen(kaesten[mi])) {
                const P n = newell(F);
                schneideFlaeche(lage, mi, F, n, arbeit);
                behalteAeussere(lage, mi, n, arbeit, lauf);
            }
        }
        lauf.stuecke.ecken.shrink_to_fit();
    });
    // The boxes are done with: the rest works on the pieces.
    raster.reset();
    freigeben(lagen);
    freigeben(welt);
    return jeLauf;
}

} // namespace kelvo::cad::CADWandUnion::phasen
