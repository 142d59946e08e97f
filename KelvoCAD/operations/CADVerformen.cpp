// The 2D modify operations: checks first, then changes, so that a refusal changes nothing.
#include "KelvoCAD/operations/CADVerformen.hpp"

#include "KelvoCAD/basis/CADModellGrenze.hpp"
#include "KelvoCAD/basis/CADPunktRahmen.hpp"
#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>
#include <unordered_set>

namespace kelvo::cad::CADVerformen {

namespace {

using Fall = CADVerformenFehler::Fall;
using Art = CADAuswahl::Art;
using CADDokumentOperationen::CADAnlageGrund;

CADPoint operator+(CADPoint a, CADPoint b) {
    return {a.x + b.x, a.y + b.y};
}
CADPoint operator-(CADPoint a, CADPoint b) {
    return {a.x - b.x, a.y - b.y};
}
CADPoint operator*(CADPoint a, double f) {
    return {a.x * f, a.y * f};
}
// Positive when b points counterclockwise from a, zero when they are parallel: (1,0) and (0,1)
// give 1. With a unit vector a it is the signed distance of b from the line along a.
double kreuz(CADPoint a, CADPoint b) {
    return a.x * b.y - a.y * b.x;
}
double punkt(CADPoint a, CADPoint b) {
    return a.x * b.x + a.y * b.y;
}
double laenge(CADPoint a) {
    return std::hypot(a.x, a.y);
}
bool endlich(CADPoint p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Marked noreturn, so callers can test, refuse and go on to use the value without an else branch.
[[noreturn]] void wirf(Fall f) {
    throw CADVerformenFehler(f);
}

using WandArt = CADElementArt<Art::wand>;
using LinienArt = CADElementArt<Art::linie>;

// The operation's own writes go through the change door unchecked: what comes out is checked as a
// whole (pruefeErgebnis), so a step on the way may pass through what the end result must not be.
template <typename K, typename F> void aendere(CADDocument& d, std::size_t i, F&& f) {
    CADDokumentOperationen::aendereAn<typename K::Record>(d, i, std::forward<F>(f),
                                                          CADDokumentOperationen::ungeprueft);
}

// The kind's list; the 2D kinds' lists are always present.
template <typename K> const auto& liste(const CADDocument& d, K) {
    return *K::liste(d);
}

// A new element made of the template through its kind's creation door, so that it obeys the kind's
// rules and the model's limit like one drawn; a refusal is thrown as `abgelehnt` names it.
template <typename T> CADAuswahl legeAn(CADDocument& d, const T& vorlage, Fall (*abgelehnt)(CADAnlageGrund)) {
    // The kind follows from the record type, and the id is read from the element that was created,
    // not from the template.
    constexpr Art A = artDesRecords<T>;
    const auto neu = CADDokumentOperationen::legeAn<T>(d, vorlage);
    if (!neu) wirf(abgelehnt(neu.grund));
    return {A, neu->id};
}

// An offset arc is the case in which the radius can be used up, so that reason is reported as an
// offset that is too large.
Fall versatzAbgelehnt(CADAnlageGrund g) {
    return g == CADAnlageGrund::radiusNichtPositiv ? Fall::versatzZuGross : Fall::ungueltigerWert;
}

// Serves both the arc and the chamfer line of ecke: apart from a place outside the model, a
// refusal means that the corner piece does not fit.
Fall eckeAbgelehnt(CADAnlageGrund g) {
    return g == CADAnlageGrund::ausserhalbModell ? Fall::ungueltigerWert : Fall::radiusZuGross;
}

// Turns v by 90 degrees counterclockwise and scales it to length 1: (3,4) gives (-0.8,0.6). It
// divides by the length, so callers must rule out a zero vector first.
CADPoint linksNormale(CADPoint v) {
    const double l = laenge(v);
    return {-v.y / l, v.x / l};
}

// How each kind takes scaling, stretching and offsetting; a kind without a row does not compile. The
// kinds not modified here are refused before anything changes.
template <Art A> struct VerformArt;

struct NichtVerformbar {
    static constexpr bool verformbar = false;
};

// Walls change their axis through setzeWandAchse instead of a plain write, because the openings
// are placed by their distance along that axis. Scaling changes the axis only; the thickness and
// height stay.
template <> struct VerformArt<Art::wand> {
    static constexpr bool verformbar = true;
    template <typename Abb> static void skaliere(CADDocument& d, std::size_t i, const Abb& abb, double) {
        const Wand& w = (*WandArt::liste(d))[i];
        setzeWandAchse(d, i, abb(w.achseStart), abb(w.achseEnde));
    }
    template <typename Schiebe> static void strecke(CADDocument& d, std::size_t i, Schiebe& schiebe) {
        // The points are moved as copies: setzeWandAchse needs the old axis still in the document
        // to measure how far the start went.
        CADPoint s = (*WandArt::liste(d))[i].achseStart, e = (*WandArt::liste(d))[i].achseEnde;
        schiebe(s);
        schiebe(e);
        setzeWandAchse(d, i, s, e);
    }
    // A plain parallel wall of the same build.
    static Wand versetzt(const Wand& w, double s) {
        const CADPoint v = w.achseEnde - w.achseStart;
        if (laenge(v) <= 1e-9) wirf(Fall::ungueltigerWert);
        const CADPoint off = linksNormale(v) * s;
        // Only what is passed here reaches the parallel wall, so a further wall property has to be
        // added to this call to be carried over.
        Wand n(UUID(), w.geschossId, w.ebeneId, w.achseStart + off, w.achseEnde + off, w.dicke, w.hoehe,
               w.ausrichtung, w.material, w.schnittstil, w.schnittMusterId, w.materialId, w.wandtypId);
        return n;
    }
};

template <> struct VerformArt<Art::linie> {
    static constexpr bool verformbar = true;
    template <typename Abb> static void skaliere(CADDocument& d, std::size_t i, const Abb& abb, double) {
        aendere<LinienArt>(d, i, [&](CADLinie& l) {
            l.start = abb(l.start);
            l.ende = abb(l.ende);
        });
    }
    template <typename Schiebe> static void strecke(CADDocument& d, std::size_t i, Schiebe& schiebe) {
        aendere<LinienArt>(d, i, [&](CADLinie& l) {
            schiebe(l.start);
            schiebe(l.ende);
        });
    }
    static CADLinie versetzt(const CADLinie& l, double s) {
        const CADPoint v = l.ende - l.start;
        if (laenge(v) <= 1e-9) wirf(Fall::ungueltigerWert);
        // A positive s lies to the left seen from start to end: the line (0,0) to (10,0) with s =
        // 5 runs at y = 5, with s = -5 at y = -5.
        const CADPoint off = linksNormale(v) * s;
        return {UUID(), l.ebeneId, l.start + off, l.ende + off, l.z};
    }
};

template <> struct VerformArt<Art::bogen> {
    using Boegen = CADElementArt<Art::bogen>;
    static constexpr bool verformbar = true;
    template <typename Abb>
    static void skaliere(CADDocument& d, std::size_t i, const Abb& abb, double faktor) {
        // The point mapping cannot express a length, which is why the factor is passed along as
        // well. Scaling is uniform and never mirrors, so the angles stay as they are.
        aendere<Boegen>(d, i, [&](CADBogen& bg) {
            bg.mittelpunkt = abb(bg.mittelpunkt);
            bg.radius *= faktor;
        });
    }
    // The centre moves; the radius stays.
    template <typename Schiebe> static void strecke(CADDocument& d, std::size_t i, Schiebe& schiebe) {
        // Only the centre is tested against the window: an arc whose curve crosses the window
        // stays put when its centre is outside.
        aendere<Boegen>(d, i, [&](CADBogen& bg) { schiebe(bg.mittelpunkt); });
    }
    // A concentric arc; the offset to the left shrinks it.
    static CADBogen versetzt(const CADBogen& b, double s) {
        CADBogen n = b;
        // A radius of 100 with s = 30 gives 70 and with s = -30 gives 130; with s = 100 nothing is
        // left and the offset is refused. The negated comparison below also catches a radius that
        // is not a number.
        n.radius = n.radius - s;
        if (!(n.radius > 1e-9)) wirf(Fall::versatzZuGross);
        return n;
    }
};

template <> struct VerformArt<Art::polylinie> {
    using Polylinien = CADElementArt<Art::polylinie>;
    static constexpr bool verformbar = true;
    template <typename Abb> static void skaliere(CADDocument& d, std::size_t i, const Abb& abb, double) {
        aendere<Polylinien>(d, i, [&](CADPolylinie& pl) {
            for (auto& p : pl.punkte)
                p = abb(p);
        });
    }
    template <typename Schiebe> static void strecke(CADDocument& d, std::size_t i, Schiebe& schiebe) {
        aendere<Polylinien>(d, i, [&](CADPolylinie& pl) {
            for (auto& p : pl.punkte)
                schiebe(p);
        });
    }
    static CADPolylinie versetzt(const CADPolylinie& pl, double s) {
        auto punkte = versetztePolylinie(pl.punkte, pl.geschlossen, s);
        if (!punkte) wirf(Fall::ungueltigerWert);
        return {UUID(), pl.ebeneId, std::move(*punkte), pl.z, pl.geschlossen};
    }
};

// These kinds are listed one by one, so that a new kind has to be decided on here before the code
// builds.
template <> struct VerformArt<Art::oeffnung> : NichtVerformbar {};
template <> struct VerformArt<Art::raum> : NichtVerformbar {};
template <> struct VerformArt<Art::symbol> : NichtVerformbar {};
template <> struct VerformArt<Art::koerper> : NichtVerformbar {};
template <> struct VerformArt<Art::polyeder> : NichtVerformbar {};
template <> struct VerformArt<Art::treppe> : NichtVerformbar {};
template <> struct VerformArt<Art::dach> : NichtVerformbar {};
template <> struct VerformArt<Art::schnitt> : NichtVerformbar {};
template <> struct VerformArt<Art::bemassung> : NichtVerformbar {};
template <> struct VerformArt<Art::referenz> : NichtVerformbar {};

// Turns the kind known at run time into the compile-time flag of its row, so the rows above are
// the one place that decides what can be modified.
bool verformbar(Art art) {
    return mitElementArt(art, [](auto k) { return VerformArt<decltype(k)::art>::verformbar; });
}

// Translates the reason of a refused creation into the reason this module reports. The kind
// matters only for missing length or too few points, where lines and polylines have their own
// wording; nullopt means that no rule was broken.
std::optional<Fall> alsFall(Art art, std::optional<CADAnlageGrund> g) {
    if (!g) return std::nullopt;
    switch (*g) {
    case CADAnlageGrund::achseIstPunkt:
        return Fall::achseIstPunkt;
    case CADAnlageGrund::achseZuKurz:
        return Fall::achseZuKurz;
    case CADAnlageGrund::ausserhalbModell:
        return Fall::ausserhalbModell;
    case CADAnlageGrund::radiusNichtPositiv:
        return Fall::bogenOhneRadius;
    case CADAnlageGrund::ohneLaenge:
    case CADAnlageGrund::zuWenigPunkte:
        if (art == Art::linie) return Fall::linieOhneLaenge;
        if (art == Art::polylinie) return Fall::polylinieOhneLaenge;
        return Fall::ungueltigerWert;
    default:
        return Fall::ungueltigerWert;
    }
}

// The same translation for a changed wall or opening. Only the two axis reasons keep their own
// case; the others become an invalid value.
std::optional<Fall> alsFall(std::optional<CADDokumentOperationen::CADAenderGrund> g) {
    using G = CADDokumentOperationen::CADAenderGrund;
    if (!g) return std::nullopt;
    if (*g == G::achseIstPunkt) return Fall::achseIstPunkt;
    if (*g == G::achseZuKurz) return Fall::achseZuKurz;
    return Fall::ungueltigerWert;
}

// The rule an element obeys after an operation made or changed it: inside the model, then its kind's
// creation rule. A changed wall or opening is asked only what the change moved (as a changed field
// is), so one that came in broken elsewhere can still be modified.
template <Art A>
std::optional<Fall> ergebnisVerstoss(const CADDocument& d, const typename CADElementArt<A>::Record* alt,
                                     const typename CADElementArt<A>::Record& neu) {
    namespace ops = CADDokumentOperationen;
    // Asked before the kind's rules, so an element that breaks both is reported as outside the
    // model.
    if (ops::anlage::ausserhalb<A>(d, neu)) return Fall::ausserhalbModell;
    if constexpr (A == Art::wand) {
        // Returns even when nothing is broken, so a changed wall never reaches the creation rule
        // at the end. A newly made wall has no old state and does.
        if (alt) return alsFall(ops::aenderungsVerstoss(d, *alt, neu, ops::CADWandKanten::frei));
    } else if constexpr (A == Art::oeffnung) {
        if (alt) return alsFall(ops::aenderungsVerstoss(d, *alt, neu, ops::CADWandKanten::frei));
    } else if constexpr (A == Art::bogen) {
        // A radius beyond the model is no radius either.
        if (!(CADModellGrenze::positiv(neu.radius) && CADModellGrenze::imModell(neu.radius)))
            return Fall::bogenOhneRadius;
    }
    return alsFall(A, ops::anlageVerstoss(neu));
}

// Every element of the result or the selection that the operation made or changed, and the openings
// of a changed wall, checked in that order; the first broken one is refused.
void pruefeErgebnis(const CADDocument& vorher, const CADDocument& nachher, const Auswahl& auswahl,
                    const Auswahl& ergebnis) {
    // The order of this list decides which refusal is reported when several elements are broken.
    // The operation's result comes first, then the selection, then the openings of the walls among
    // them.
    Auswahl kandidaten;
    std::unordered_set<UUID> genommen, waende;
    auto nimm = [&](const CADAuswahl& a) {
        // Operations such as scaling return the selection itself, so the same element arrives
        // twice; the id lets it in once.
        if (!genommen.insert(a.id).second) return;
        kandidaten.push_back(a);
        if (a.art == Art::wand) waende.insert(a.id);
    };
    for (const auto& a : ergebnis)
        nimm(a);
    for (const auto& a : auswahl)
        nimm(a);
    if (!waende.empty())
        for (const auto& o : nachher.oeffnungen)
            if (o.wandId && waende.contains(*o.wandId)) nimm(CADAuswahl{Art::oeffnung, o.id});
    for (const auto& a : kandidaten) {
        mitElementArt(a.art, [&](auto art) {
            using K = decltype(art);
            const auto* neu = K::finde(nachher, a.id);
            // An element that is not in the new document has nothing to be checked.
            if (!neu) return;
            // Stays null for an element the operation made, which then has to obey the whole
            // creation rule.
            const auto* alt = K::finde(vorher, a.id);
            if (alt && *alt == *neu) return;
            if (const auto f = ergebnisVerstoss<K::art>(nachher, alt, *neu)) wirf(*f);
        });
    }
}

} // namespace

// The names of the modifiable kinds, collected once from the VerformArt rows. They use the same
// text as typName, since pruefeTypen compares the two.
const std::set<std::string>& alle2D() {
    static const std::set<std::string> s = [] {
        std::set<std::string> namen;
        fuerJedeElementArt([&](auto k) {
            if (verformbar(k.art)) namen.insert(std::string(text(k.art)));
        });
        return namen;
    }();
    return s;
}

std::string typName(const CADAuswahl& a) {
    return std::string(text(a.art));
}

// Has to run before an operation touches the document: the visitors in skalieren, strecken and
// versatz pass over a kind that cannot be modified without a word, so this is where it gets
// refused.
void pruefeTypen(const Auswahl& auswahl, const std::set<std::string>& erlaubt) {
    for (const auto& a : auswahl) {
        auto name = typName(a);
        if (!erlaubt.contains(name)) throw CADVerformenFehler::typNichtUnterstuetzt(std::move(name));
    }
}

// Openings, rooms and symbols are found as well, although no operation here modifies them;
// pruefeTypen then refuses them by name. An id of a kind not listed, such as a roof, gives none.
std::optional<CADAuswahl> auswahl(const UUID& id, const CADDocument& in) {
    return CADElementArten::finde(
        in, id, {Art::linie, Art::bogen, Art::polylinie, Art::wand, Art::oeffnung, Art::raum, Art::symbol});
}

std::vector<CADPoint> stuetzpunkte(const CADDocument& d, const CADAuswahl& a) {
    // Only the 2D kinds are modified here.
    if (!verformbar(a.art)) return {};
    return CADElementArten::schluesselPunkte(d, a).value_or(std::vector<CADPoint>{});
}

// The straight pieces that can cut another element in kante. An arc, a missing element or a
// polyline with fewer than two points gives an empty list, which kante ends up reporting as no
// intersection.
std::vector<Segment> segmente(const CADDocument& d, const CADAuswahl& a) {
    if (a.art == Art::wand || a.art == Art::linie) {
        const auto p = stuetzpunkte(d, a);
        if (p.size() == 2) return {{p[0], p[1]}};
        return {};
    }
    if (a.art != Art::polylinie) return {};
    const auto* pl = CADElementArt<Art::polylinie>::finde(d, a.id);
    if (!pl) return {};
    const auto& p = pl->punkte;
    if (p.size() < 2) return {};
    std::vector<Segment> s;
    // Four points give three segments when open and four when closed. Writing k + 1 < size keeps
    // the unsigned count from wrapping.
    for (std::size_t k = 0; k + 1 < p.size(); ++k)
        s.emplace_back(p[k], p[k + 1]);
    if (pl->geschlossen) s.emplace_back(p.back(), p.front());
    return s;
}

// The centre of the bounding box, not the average of the points: x values of 0, 0 and 10 give 5.
// Several points close together therefore do not pull the centre towards them.
CADPoint mitte(const std::vector<CADPoint>& punkte) {
    const auto r = CADPunktRahmen::von(punkte);
    return {(r.minX + r.maxX) / 2, (r.minY + r.maxY) / 2};
}

// Gives a wall a new axis and keeps its openings in place in the plan when the start slides along
// the old axis. The index must be a valid one; it is not checked here.
void setzeWandAchse(CADDocument& d, std::size_t wandIndex, CADPoint start, CADPoint ende) {
    // A copy taken before the write, because the shift of the start is measured against the old
    // axis.
    const Wand alt = (*WandArt::liste(d))[wandIndex];
    aendere<WandArt>(d, wandIndex, [&](Wand& w) {
        w.achseStart = start;
        w.achseEnde = ende;
    });
    const CADPoint achse = alt.achseEnde - alt.achseStart;
    const double l = laenge(achse);
    const CADPoint startVerschub = start - alt.achseStart;
    // With the start unmoved, distances counted from it still hold, however far the end went. An
    // old axis without length has no direction to measure along.
    if (l <= 1e-9 || laenge(startVerschub) == 0) return;
    // A wall moved as a whole carries its openings along.
    if (startVerschub == ende - alt.achseEnde) return;
    const CADPoint u = achse * (1 / l);
    // Off the line of the old axis by more than 1e-6, the wall was turned or moved sideways. There
    // is no shift along the axis to make up for then, and the openings keep their distance from
    // the start.
    if (std::abs(kreuz(u, startVerschub)) > 1e-6) return;
    const double s = punkt(u, startVerschub);
    for (std::size_t i = 0; i < d.oeffnungen.size(); ++i) {
        if (d.oeffnungen[i].wandId != alt.id) continue;
        // The shift has a sign: a start moved forward by 500 turns a distance of 2000 into 1500,
        // one moved back by 500 turns it into 2500. Either way the opening stays where it was.
        aendere<CADElementArt<Art::oeffnung>>(d, i, [&](Oeffnung& o) { o.abstandAufAchse -= s; });
    }
}

// Shifts each segment sideways by d, to the left of the running direction when d is positive, and
// joins neighbours where their lines cross. Points that coincide are merged first, so the result
// can have fewer points than the input; none is returned when fewer than two remain.
std::optional<std::vector<CADPoint>> versetztePolylinie(const std::vector<CADPoint>& punkte, bool geschlossen,
                                                        double d) {
    std::vector<CADPoint> p;
    // A segment between coinciding points has no direction and so no normal.
    for (const auto& q : punkte) {
        if (p.empty() || laenge(q - p.back()) > 1e-9) p.push_back(q);
    }
    if (p.size() < 2) return std::nullopt;
    if (geschlossen) {
        // A closed outline may repeat its first point at the end; kept, it would make the closing
        // segment empty.
        if (laenge(p.back() - p.front()) <= 1e-9) p.pop_back();
        if (p.size() < 2) return std::nullopt;
    }
    const std::size_t n = p.size();
    // An open line has one segment fewer than points. A closed one has as many, the last running
    // back to the first point through the modulo below.
    const std::size_t m = geschlossen ? n : n - 1;
    std::vector<Segment> verschoben;
    for (std::size_t i = 0; i < m; ++i) {
        const CADPoint a = p[i];
        const CADPoint b = p[(i + 1) % n];
        const CADPoint v = b - a;
        if (laenge(v) <= 1e-9) return std::nullopt;
        const CADPoint off = linksNormale(v) * d;
        verschoben.emplace_back(a + off, b + off);
    }
    std::vector<CADPoint> ergebnis(n);
    for (std::size_t j = 0; j < n; ++j) {
        // The two ends of an open line have only one neighbouring segment, so they simply take its
        // shifted end.
        if (!geschlossen && j == 0) {
            ergebnis[j] = verschoben.front().first;
            continue;
        }
        if (!geschlossen && j == n - 1) {
            ergebnis[j] = verschoben.back().second;
            continue;
        }
        // Point j lies between segments j - 1 and j. Adding m first keeps the unsigned index from
        // going below zero at j = 0, where a closed outline needs its last segment.
        const auto& vorher = verschoben[(j + m - 1) % m];
        const auto& nachher = verschoben[j % m];
        const CADPoint D = vorher.first, w = vorher.second - vorher.first;
        const CADPoint C = nachher.first, v = nachher.second - nachher.first;
        const double c = kreuz(w, v);
        // For (0,0), (10,0), (10,10) and d = 2 the shifted segments start at D = (0,2) and C =
        // (8,0). With c = 100 the factor is 80 / 100, which gives the corner (8,2). Segments in
        // one line have no single crossing, and there the start of the next one is the joint.
        ergebnis[j] = std::abs(c) > 1e-12 ? D + w * (kreuz(C - D, v) / c) : C;
    }
    return ergebnis;
}

Auswahl skalieren(const Auswahl& auswahl, CADDocument& d, double faktor, std::optional<CADPoint> bezug) {
    // Zero would collapse the elements into a point and a negative factor would mirror them.
    if (!std::isfinite(faktor) || faktor <= 0) wirf(Fall::ungueltigerWert);
    if (bezug && !endlich(*bezug)) wirf(Fall::ungueltigerWert);
    pruefeTypen(auswahl, alle2D());
    CADPoint b;
    if (bezug) {
        b = *bezug;
    } else {
        // The centre is taken over all elements together and before the first one changes, so they
        // keep their places relative to each other.
        std::vector<CADPoint> alle;
        for (const auto& a : auswahl) {
            const auto p = stuetzpunkte(d, a);
            alle.insert(alle.end(), p.begin(), p.end());
        }
        b = mitte(alle);
    }
    // The reference point stays fixed: with b at x = 100 and a factor of 2, a point at 110 goes to
    // 120.
    auto abb = [&](CADPoint p) { return b + (p - b) * faktor; };
    for (const auto& a : auswahl) {
        mitElementArt(a.art, [&](auto art) {
            using V = VerformArt<decltype(art)::art>;
            if constexpr (V::verformbar) {
                if (auto i = art.index(d, a.id)) V::skaliere(d, *i, abb, faktor);
            }
        });
    }
    return auswahl;
}

Auswahl strecken(const Auswahl& auswahl, CADDocument& d, CADPoint fensterA, CADPoint fensterB,
                 CADPoint delta) {
    if (!endlich(fensterA) || !endlich(fensterB) || !endlich(delta)) wirf(Fall::ungueltigerWert);
    pruefeTypen(auswahl, alle2D());
    // The corners may come in any order, and the tolerance lets a point exactly on the edge count
    // as inside.
    const CADPoint lo{std::min(fensterA.x, fensterB.x) - 1e-9, std::min(fensterA.y, fensterB.y) - 1e-9};
    const CADPoint hi{std::max(fensterA.x, fensterB.x) + 1e-9, std::max(fensterA.y, fensterB.y) + 1e-9};
    auto innen = [&](CADPoint p) { return lo.x <= p.x && p.x <= hi.x && lo.y <= p.y && p.y <= hi.y; };
    // Works on a copy: nothing moved means nothing may have changed.
    CADDocument neu = d;
    int bewegt = 0;
    // Decides point by point: a line from x = 0 to 100 with a window from 50 to 150 and a shift of
    // 20 ends up from 0 to 120. With both ends inside it moves as a whole. The counter counts
    // points, not elements.
    auto schiebe = [&](CADPoint& p) {
        if (!innen(p)) return;
        p = p + delta;
        ++bewegt;
    };
    for (const auto& a : auswahl) {
        mitElementArt(a.art, [&](auto art) {
            using V = VerformArt<decltype(art)::art>;
            if constexpr (V::verformbar) {
                if (auto i = art.index(neu, a.id)) V::strecke(neu, *i, schiebe);
            }
        });
    }
    if (bewegt == 0) wirf(Fall::nichtsImFenster);
    d = std::move(neu);
    return auswahl;
}

Auswahl versatz(const Auswahl& auswahl, CADDocument& d, double abstand, bool links) {
    if (!std::isfinite(abstand) || abstand <= 0) wirf(Fall::ungueltigerWert);
    pruefeTypen(auswahl, alle2D());
    // The distance itself must be positive; the side is carried by the sign from here on.
    const double s = links ? abstand : -abstand;
    // New elements are answered lines first, walls last.
    std::tuple<std::vector<CADLinie>, std::vector<CADBogen>, std::vector<CADPolylinie>, std::vector<Wand>>
        neue;
    for (const auto& a : auswahl) {
        mitElementArt(a.art, [&](auto art) {
            using K = decltype(art);
            using V = VerformArt<K::art>;
            if constexpr (V::verformbar) {
                const auto* e = art.finde(d, a.id);
                if (!e) return;
                // Picks the list by record type, so a further modifiable kind needs its own vector
                // in the tuple above.
                std::get<std::vector<typename K::Record>>(neue).push_back(V::versetzt(*e, s));
            }
        });
    }
    // Made on a copy: a refused one leaves the document as it was.
    CADDocument mitNeuen = d;
    Auswahl ergebnis;
    const auto lege = [&](const auto& vorlagen) {
        for (const auto& vorlage : vorlagen)
            ergebnis.push_back(legeAn(mitNeuen, vorlage, versatzAbgelehnt));
    };
    // The comma fold runs from left to right, which turns the order of the tuple into the order of
    // creation and of the answer.
    std::apply([&](const auto&... listen) { (lege(listen), ...); }, neue);
    d = std::move(mitNeuen);
    return ergebnis;
}

// Joins two lines at a corner with an arc (rund) or a straight chamfer. It finds the crossing P of
// the two lines, keeps the far end of each, moves the near ends to T1 and T2 and puts the new
// piece between them. The answer is the two lines followed by the new piece, if there is one.
Auswahl ecke(const Auswahl& auswahl, CADDocument& d, double abstand, bool rund) {
    pruefeTypen(auswahl, {"linie"});
    // A rounding radius of 0 is allowed and makes the lines meet in a sharp corner; a chamfer of 0
    // is refused.
    if (!std::isfinite(abstand) || abstand < 0 || (!rund && abstand == 0)) wirf(Fall::ungueltigerWert);
    if (auswahl.size() != 2 || auswahl[0].id == auswahl[1].id) wirf(Fall::zweiElementeNoetig);
    const auto i1 = LinienArt::index(d, auswahl[0].id);
    const auto i2 = LinienArt::index(d, auswahl[1].id);
    if (!i1 || !i2) wirf(Fall::zweiElementeNoetig);
    const CADLinie l1 = liste(d, LinienArt{})[*i1];
    const CADLinie l2 = liste(d, LinienArt{})[*i2];
    const CADPoint d1 = l1.ende - l1.start, d2 = l2.ende - l2.start;
    const double c = kreuz(d1, d2);
    if (std::abs(c) <= 1e-12) wirf(Fall::parallel);
    // The lines count as endless here, so P may lie beyond both: (0,0) to (80,0) and (100,20) to
    // (100,100) give c = 6400 and a factor of 8000 / 6400 = 1.25, hence P = (100,0).
    const CADPoint P = l1.start + d1 * (kreuz(l2.start - l1.start, d2) / c);

    // One arm of the corner: the end that stays, its distance from P and the unit direction from P
    // towards it.
    struct Seite {
        CADPoint fern;
        double len;
        CADPoint u;
    };
    auto seite = [&](const CADLinie& l) {
        // The nearer end moves to the corner; on a tie the end.
        const bool endeNah = laenge(l.ende - P) <= laenge(l.start - P);
        const CADPoint fern = endeNah ? l.start : l.ende;
        const double len = laenge(fern - P);
        if (len <= 1e-9) wirf(Fall::parallel);
        return Seite{fern, len, (fern - P) * (1 / len)};
    };
    const Seite s1 = seite(l1);
    const Seite s2 = seite(l2);
    // Rounding can push the product of two unit vectors just past 1, for which acos has no value.
    // The result is the angle between the arms that stay.
    const double phi = std::acos(std::clamp(punkt(s1.u, s2.u), -1.0, 1.0));
    if (phi <= 1e-6 || phi >= std::numbers::pi - 1e-6) wirf(Fall::parallel);
    // Distance from P to the touching points: a radius of 10 gives 10 in a right angle and 17.32
    // at 60 degrees. For a chamfer it is the given distance on both lines.
    const double t = rund ? abstand / std::tan(phi / 2) : abstand;
    // Measured against the far end only, since the near end may be cut back or extended to reach
    // the point.
    if (t > s1.len + 1e-9 || t > s2.len + 1e-9) wirf(Fall::radiusZuGross);

    const CADPoint T1 = P + s1.u * t;
    const CADPoint T2 = P + s2.u * t;
    // The far end is recognised by exact comparison, which works because it was copied from this
    // line and the line has not changed since.
    auto setzeNah = [](CADLinie& l, const Seite& s, CADPoint T) {
        if (l.start == s.fern)
            l.ende = T;
        else
            l.start = T;
    };
    // The new element first: when it is refused the lines stay as they were. Appending leaves the
    // lines' indices valid.
    Auswahl ergebnis = auswahl;
    if (rund && abstand > 1e-9) {
        const CADPoint summe = s1.u + s2.u;
        // The centre lies on the bisector at radius / sin(phi / 2). In the example above with a
        // radius of 10 that is 14.14 from P, so M = (90,10), T1 = (90,0) and T2 = (100,10).
        const CADPoint M = P + summe * ((abstand / std::sin(phi / 2)) / laenge(summe));
        auto winkel = [&](CADPoint T) {
            double a = std::atan2(T.y - M.y, T.x - M.x) * 180.0 / std::numbers::pi;
            if (a < 0) a += 360;
            return a;
        };
        const double a1 = winkel(T1), a2 = winkel(T2);
        // The angles are ordered so that the arc runs counterclockwise from the first to the
        // second. In the example T1 is at 270 and T2 at 0 degrees, and the product is positive, so
        // it goes from 270 to 0.
        const bool gegenUhr = kreuz(T1 - M, T2 - M) > 0;
        const CADBogen b{UUID(), l1.ebeneId, M, abstand, gegenUhr ? a1 : a2, gegenUhr ? a2 : a1, l1.z};
        ergebnis.push_back(legeAn(d, b, eckeAbgelehnt));
    } else if (!rund) {
        ergebnis.push_back(legeAn(d, CADLinie{UUID(), l1.ebeneId, T1, T2, l1.z}, eckeAbgelehnt));
    }
    aendere<LinienArt>(d, *i1, [&](CADLinie& l) { setzeNah(l, s1, T1); });
    aendere<LinienArt>(d, *i2, [&](CADLinie& l) { setzeNah(l, s2, T2); });
    return ergebnis;
}

// The first element cuts, the second is trimmed or extended up to it; only the second changes and
// is returned. The order of the selection therefore matters, and a polyline can cut but cannot be
// the target.
Auswahl kante(const Auswahl& auswahl, CADDocument& d, bool trimmen, std::optional<WandAnkerEnde> entferne) {
    if (auswahl.size() != 2) wirf(Fall::zweiElementeNoetig);
    pruefeTypen({auswahl[0]}, {"linie", "wand", "polylinie"});
    pruefeTypen({auswahl[1]}, {"linie", "wand"});
    const auto schnitte = segmente(d, auswahl[0]);
    const CADAuswahl& ziel = auswahl[1];
    CADPoint E, D;
    std::optional<std::size_t> zi;
    if (ziel.art == Art::linie) {
        zi = LinienArt::index(d, ziel.id);
        if (zi) E = liste(d, LinienArt{})[*zi].start, D = liste(d, LinienArt{})[*zi].ende;
    } else {
        zi = WandArt::index(d, ziel.id);
        if (zi) E = liste(d, WandArt{})[*zi].achseStart, D = liste(d, WandArt{})[*zi].achseEnde;
    }
    if (!zi) wirf(Fall::zweiElementeNoetig);
    const CADPoint F = D - E;
    if (laenge(F) <= 1e-9) wirf(Fall::ungueltigerWert);

    std::vector<std::pair<double, CADPoint>> kandidaten;
    for (const auto& [G, G2] : schnitte) {
        const CADPoint H = G2 - G;
        const double c = kreuz(F, H);
        if (std::abs(c) <= 1e-12) continue;
        // Solves E + F * t = G + H * u. For a target from (0,0) to (100,0) and a cutter from
        // (30,-10) to (30,10), u is 0.5 and t is 0.3. The hit must lie on the cutting segment,
        // while t may fall outside 0 to 1, which is what extending needs.
        const double u = kreuz(G - E, F) / c;
        if (!(u >= -1e-9 && u <= 1.000000001)) continue;
        const double t = kreuz(G - E, H) / c;
        kandidaten.emplace_back(t, E + F * t);
    }

    std::optional<std::pair<double, CADPoint>> wahl;
    if (trimmen) {
        for (const auto& k : kandidaten) {
            // A hit at an end of the target would cut nothing off, so only those strictly between
            // count. Of several, the one nearest the start wins.
            if (!(k.first > 1e-9 && k.first < 0.999999999)) continue;
            if (!wahl || k.first < wahl->first) wahl = k;
        }
        if (!wahl) wirf(Fall::keinSchnittpunkt);
        // Without a wish the shorter part goes: a hit at 0.3 removes the start, one at 0.5 or
        // later the end.
        const bool endeWeg = entferne ? *entferne == WandAnkerEnde::ende : wahl->first >= 0.5;
        (endeWeg ? D : E) = wahl->second;
    } else {
        // The overhang is measured in lengths of the target: hits at t = -0.2 and t = 1.1 give 0.2
        // and 0.1, so the end is extended to the second. On a tie the first one found stays.
        double besterUeberhang = 0;
        for (const auto& k : kandidaten) {
            double ueberhang;
            if (k.first < -1e-9)
                ueberhang = -k.first;
            else if (k.first > 1.000000001)
                ueberhang = k.first - 1;
            else
                continue;
            if (!wahl || ueberhang < besterUeberhang) {
                wahl = k;
                besterUeberhang = ueberhang;
            }
        }
        if (!wahl) wirf(Fall::keinSchnittpunkt);
        (wahl->first < 0 ? E : D) = wahl->second;
    }

    if (ziel.art == Art::linie) {
        aendere<LinienArt>(d, *zi, [&](CADLinie& l) {
            l.start = E;
            l.ende = D;
        });
    } else {
        // Trimming or extending at the start shifts the origin of the openings' distances, which
        // setzeWandAchse makes up for.
        setzeWandAchse(d, *zi, E, D);
    }
    return {ziel};
}

namespace {

Auswahl fuehreAus(CADVerformenArt art, CADDocument& d, const Auswahl& auswahl, const CADAenderParameter& p) {
    switch (art) {
    case CADVerformenArt::skalieren:
        return skalieren(auswahl, d, p.faktor, p.bezug);
    case CADVerformenArt::strecken:
        // The window has no default, so it is checked before its corners are read.
        if (!p.fensterA || !p.fensterB) wirf(Fall::fensterFehlt);
        return strecken(auswahl, d, *p.fensterA, *p.fensterB, {p.dx, p.dy});
    case CADVerformenArt::versatz:
        return versatz(auswahl, d, p.abstand, p.links);
    case CADVerformenArt::abrunden:
        return ecke(auswahl, d, p.radius, true);
    case CADVerformenArt::fase:
        return ecke(auswahl, d, p.abstand, false);
    case CADVerformenArt::trimmen:
        return kante(auswahl, d, true, p.entferneEnde);
    case CADVerformenArt::verlaengern:
        return kante(auswahl, d, false, std::nullopt);
    }
    // Reached only by a value outside the enumeration; as wirf does not return, no result is
    // needed here.
    wirf(Fall::ungueltigerWert);
}

} // namespace

Auswahl anwenden(CADVerformenArt art, CADDocument& d, const Auswahl& auswahl, const CADAenderParameter& p) {
    if (auswahl.empty()) wirf(Fall::nichtsGewaehlt);
    // On a copy, so that a result its kind would refuse leaves the document as it was.
    CADDocument arbeit = d;
    Auswahl ergebnis = fuehreAus(art, arbeit, auswahl, p);
    // Needs both states side by side: the old one tells which elements changed, the new one is
    // judged. The document is replaced only after this has passed.
    pruefeErgebnis(d, arbeit, auswahl, ergebnis);
    d = std::move(arbeit);
    return ergebnis;
}

} // namespace kelvo::cad::CADVerformen
