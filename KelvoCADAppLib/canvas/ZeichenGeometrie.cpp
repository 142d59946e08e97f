/*
 * Answers the canvas's questions about a document from plain values: which openings show, how much
 * each device row costs to paint, where grid lines fall and how numbers are written. The functions
 * keep no state between calls; what they need arrives as arguments. Visibility has two gates, the
 * set of hidden storeys and the layer switch in ebeneZeigt: the openings are tested here by
 * storey, the cost estimate applies both. That estimate reads the document from several threads on
 * large plans, so the document must not change while it runs.
 */
#include "KelvoCADAppLib/canvas/ZeichenGeometrie.hpp"

#include "KelvoCAD/model/CADElementArten.hpp"
#include "KelvoCAD/plan/CADElementGeometrie.hpp"
#include "KelvoFoundation/ParallelTeile.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <unordered_map>

namespace kelvo::app {

using cad::CADPoint;
using ElementArt = cad::CADAuswahl::Art;

std::vector<cad::Oeffnung> oeffnungenAufSichtbarenGeschossen(const cad::CADWerkzeugController& controller) {
    return ZeichenGeometrie::sichtbareOeffnungen(controller.dokument(), controller.ausgeblendeteGeschosse());
}

namespace ZeichenGeometrie {

std::optional<UUID> oeffnungsGeschoss(const cad::CADDocument& dokument, const cad::Oeffnung& oeffnung,
                                      const cad::Wand* wand) {
    // The roof reference decides first: an opening that has one ignores `wand`, even when a wall
    // is passed.
    if (!oeffnung.dachOeffnung) return wand ? std::optional(wand->geschossId) : std::nullopt;
    const auto* dach = cad::CADElementArt<ElementArt::dach>::finde(dokument, oeffnung.dachOeffnung->dachId);
    return dach ? std::optional(dach->geschossId) : std::nullopt;
}

std::vector<cad::Oeffnung> sichtbareOeffnungen(const cad::CADDocument& dokument,
                                               const std::set<UUID>& ausgeblendet) {
    std::vector<cad::Oeffnung> ergebnis;
    if (cad::CADElementArten::anzahl(dokument, ElementArt::oeffnung) == 0) return ergebnis;
    // One pass over the walls instead of a search per opening: large plans hold thousands of both.
    std::unordered_map<UUID, const cad::Wand*> waende;
    waende.reserve(cad::CADElementArten::anzahl(dokument, ElementArt::wand));
    // try_emplace keeps the first wall when an id occurs twice, which is the wall
    // oeffnungsGeschoss is promised.
    cad::CADElementArt<ElementArt::wand>::fuerJedes(
        dokument, [&](const cad::Wand& wand) { waende.try_emplace(wand.id, &wand); });
    cad::CADElementArt<ElementArt::oeffnung>::fuerJedes(dokument, [&](const cad::Oeffnung& o) {
        const cad::Wand* wand = nullptr;
        if (o.wandId) {
            if (const auto it = waende.find(*o.wandId); it != waende.end()) wand = it->second;
        }
        const auto geschoss = oeffnungsGeschoss(dokument, o, wand);
        // An opening whose host is gone has no storey, so it drops out here instead of counting as
        // visible.
        if (geschoss && !ausgeblendet.contains(*geschoss)) ergebnis.push_back(o);
    });
    return ergebnis;
}

// Works with differences: an element marks where its share starts and where it stops, and one
// running sum at the end turns the marks into costs per row.
std::vector<double> zeilenKosten(const cad::CADDocument& dokument, const std::set<UUID>& ausgeblendet,
                                 const ZeichenTransform& t, int zeilen, double dpr) {
    if (zeilen <= 0) return {};
    // Weights from instruction counts of a large plan: a wall's body and axis, a room's fill, outline and
    // two label lines, a row's clearing.
    constexpr double wandKosten = 1, raumKosten = 4, zeilenGrund = 0.05;
    // Model y up becomes device rows down; elements wholly above or below the view are not looked up.
    const double yMax = (t.offset.y + 4) / t.punkteProMM,
                 yMin = (t.offset.y - zeilen / dpr - 4) / t.punkteProMM;
    // A zero scale makes the limits infinite or not a number, and a negative one swaps them. The
    // early test is then off and addiere alone decides.
    const bool sichtbarerBereich = t.punkteProMM > 0 && std::isfinite(yMax) && std::isfinite(yMin);
    // The limits lie 4 points outside the view, more than the 2 points addiere adds around a wall,
    // so no wall that would still touch a row is dropped here.
    const auto ausserhalb = [&](double minY, double maxY) {
        return sichtbarerBereich && (maxY < yMin || minY > yMax);
    };
    const auto* waende = cad::CADElementArt<ElementArt::wand>::liste(dokument);
    const auto* raeume = cad::CADElementArt<ElementArt::raum>::liste(dokument);
    // A missing list counts as zero elements, so the loops below do not reach the null pointer.
    const std::size_t anzahlWaende = waende ? waende->size() : 0, anzahlRaeume = raeume ? raeume->size() : 0;
    // Runs before any strip paints, so a big plan's walk is split over threads; each part adds its
    // own differences, so that an element costs the same however many rows it spans.
    const std::size_t teile = anzahlWaende + anzahlRaeume < 20000 ? 1 : maxThreads;
    // One slot more than there are rows: an element reaching the last row puts its stop mark at
    // index `zeilen`.
    std::vector<std::vector<double>> diffs(teile,
                                           std::vector<double>(static_cast<std::size_t>(zeilen) + 1, 0.0));
    const auto teil = [&](std::size_t k) {
        auto& diff = diffs[k];
        const auto addiere = [&](double minY, double maxY, double randPt, double kosten) {
            // Model y up becomes device rows down.
            const double oben = (t.offset.y - maxY * t.punkteProMM - randPt) * dpr;
            const double unten = (t.offset.y - minY * t.punkteProMM + randPt) * dpr;
            if (!(unten >= 0) || !(oben < zeilen)) return; // outside, or not a number
            // Both ends are clamped while still doubles, because converting a double outside the
            // range of int is undefined.
            const int von = static_cast<int>(std::max(0.0, std::floor(oben)));
            const int bis = static_cast<int>(std::min(static_cast<double>(zeilen - 1), std::floor(unten)));
            // A room of cost 4 on rows 2 to 5 gets 1 per row: +1 at index 2 and -1 at index 6, so
            // the running sum is 1 on those four rows and 0 after them.
            const double jeZeile = kosten / (bis - von + 1);
            diff[static_cast<std::size_t>(von)] += jeZeile;
            diff[static_cast<std::size_t>(bis) + 1] -= jeZeile;
        };
        // Each part has its own layer cache, so the threads need no lock.
        std::map<UUID, bool> ebenen;
        // Elements of a plan mostly share a layer and a storey: the last answer is kept.
        const UUID* letzteEbene = nullptr;
        const UUID* letztesGeschoss = nullptr;
        bool letzteAntwort = false;
        // Keeps the addresses of the ids, not copies. Callers must pass ids that live on in the
        // document's elements; a temporary would leave the next comparison reading a dead object.
        const auto zeigt = [&](const UUID& ebeneId, const UUID& geschossId) {
            if (letzteEbene && gleicheId(*letzteEbene, ebeneId) && gleicheId(*letztesGeschoss, geschossId))
                return letzteAntwort;
            bool antwort = !ausgeblendet.contains(geschossId);
            if (antwort) {
                auto it = ebenen.find(ebeneId);
                if (it == ebenen.end()) it = ebenen.emplace(ebeneId, ebeneZeigt(dokument, ebeneId)).first;
                antwort = it->second;
            }
            letzteEbene = &ebeneId;
            letztesGeschoss = &geschossId;
            letzteAntwort = antwort;
            return antwort;
        };
        // Integer bounds leave no gap and no overlap: 10 walls in 4 parts give 0-2, 2-5, 5-7 and
        // 7-10, the end excluded.
        for (std::size_t i = anzahlWaende * k / teile, ende = anzahlWaende * (k + 1) / teile; i < ende; ++i) {
            const cad::Wand& w = (*waende)[i];
            // The whole thickness goes on both sides, so the box holds the body even if it lies
            // entirely on one side of the axis; abs keeps a negative thickness from shrinking the
            // box.
            const double d = std::abs(w.dicke);
            const double minY = std::min(w.achseStart.y, w.achseEnde.y) - d,
                         maxY = std::max(w.achseStart.y, w.achseEnde.y) + d;
            if (ausserhalb(minY, maxY) || !zeigt(w.ebeneId, w.geschossId)) continue;
            addiere(minY, maxY, 2, wandKosten);
        }
        for (std::size_t i = anzahlRaeume * k / teile, ende = anzahlRaeume * (k + 1) / teile; i < ende; ++i) {
            const cad::Raum& r = (*raeume)[i];
            if (r.umriss.empty()) continue;
            double minY = r.umriss[0].y, maxY = minY;
            for (const auto& p : r.umriss) {
                minY = std::min(minY, p.y);
                maxY = std::max(maxY, p.y);
            }
            if (ausserhalb(minY, maxY) || !zeigt(r.ebeneId, r.geschossId)) continue;
            addiere(minY, maxY, 0, raumKosten);
        }
    };
    parallelTeile(teile, teil, static_cast<unsigned>(teile));
    // There is at least one part, so the first array exists and can collect the others. The merge
    // relies on all parts being finished when parallelTeile returns.
    auto& diff = diffs[0];
    for (std::size_t k = 1; k < teile; ++k) {
        for (std::size_t i = 0; i < diff.size(); ++i)
            diff[i] += diffs[k][i];
    }
    std::vector<double> kosten(static_cast<std::size_t>(zeilen));
    double laufend = 0;
    for (std::size_t i = 0; i < kosten.size(); ++i) {
        laufend += diff[i];
        // Adding and subtracting fractions such as 1/3 can leave a sum just below zero, which is
        // cut off. The base cost keeps each row above zero, so an empty plan still splits evenly.
        kosten[i] = std::max(0.0, laufend) + zeilenGrund;
    }
    return kosten;
}

bool ebeneZeigt(const cad::CADDocument& dokument, const UUID& ebeneId) {
    const auto* ebene = dokument.ebene(ebeneId);
    return !ebene || ebene->sichtbar;
}

std::vector<double> rasterPositionen(double min, double max, double g) {
    std::vector<double> positionen;
    if (!(g > 0) || !std::isfinite(min) || !std::isfinite(max)) return positionen;
    // Multiplying a whole k by g avoids the error that adding g again and again would build up.
    // From 130 to 420 with step 100 this gives 100, 200, 300, 400: the first line may lie before
    // `min`.
    for (double k = std::floor(min / g);; k += 1) {
        const double x = k * g;
        if (x > max) break;
        positionen.push_back(x);
    }
    return positionen;
}

bool rasterSichtbar(double schrittMm, double punkteProMM) {
    // A 100 mm step at 0.1 points per mm is 10 points long and shows; at 0.05 it is 5 and does
    // not.
    return schrittMm * punkteProMM > 8;
}

std::string flaechenZahl(double quadratmeter) {
    return festeZahl(quadratmeter, 2);
}

std::string festeZahl(double wert, int stellen) {
    char puffer[352]; // room for the largest double in fixed notation
    // to_chars ignores the locale and writes no terminating zero, hence the string is built from
    // the two pointers. If the text does not fit the buffer, the result is a zero with the
    // requested decimals.
    const auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, stellen);
    if (fehler != std::errc{})
        return stellen > 0 ? "0." + std::string(static_cast<std::size_t>(stellen), '0') : "0";
    return std::string(puffer, ende);
}

double bogenSweepGrad(double startGrad, double endGrad) {
    // fmod keeps the sign of the difference: from 350 to 10 it gives -340, which becomes 20. From
    // 0 to 360 it gives 0 although the angles differ, which becomes a full 360; equal angles stay
    // at 0.
    double sweep = std::fmod(endGrad - startGrad, 360.0);
    if (sweep < 0) sweep += 360;
    if (sweep == 0 && endGrad != startGrad) sweep = 360;
    return sweep;
}

std::vector<CADPoint> bemassungsGriffPunkte(const cad::CADBemassungsDarstellung& d) {
    std::vector<CADPoint> punkte{d.textPosition};
    const std::size_t n = d.masslinie.size();
    if (n >= 2) {
        // With four points the middle segment runs from index 1 to 2, with three from 0 to 1, with
        // two it is the whole line.
        const CADPoint& a = d.masslinie[n / 2 - 1];
        const CADPoint& b = d.masslinie[n / 2];
        punkte.push_back({(a.x + b.x) / 2, (a.y + b.y) / 2});
    }
    return punkte;
}

} // namespace ZeichenGeometrie

} // namespace kelvo::app
