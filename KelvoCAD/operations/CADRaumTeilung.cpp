/*
 * Puts freshly made rooms into a document and lets an old room of the storey hand its identity to
 * the largest new room lying in it. setzeEin works in three stages: it boxes the new rooms and
 * collects the indices of old rooms near them, then goes through these candidates and replaces
 * those whose walls no longer form a ring, and last appends the new rooms that are left. The cheap
 * box tests come before the ring and area tests. The lists neu and boxen run in parallel and
 * shrink together.
 */
#include "KelvoCAD/operations/CADRaumTeilung.hpp"

#include "KelvoCAD/basis/CADGeometrie.hpp"
#include "KelvoCAD/model/CADPlanIndex.hpp"
#include "KelvoCAD/model/WandZyklus.hpp"
#include "KelvoCAD/operations/CADControllerTexte.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <set>

namespace kelvo::cad::CADRaumTeilung {

namespace {

// A new room lies in an old one when most of its area does.
bool liegtIn(const Raum& neu, const Raum& alt) {
    // The share is measured against the new room, so one large old room can hold several new ones.
    // With a new area of 10, an overlap of 5 is not enough and 5.1 is.
    const double flaeche = CADGeometrie::polygonFlaeche(neu.umriss);
    return flaeche > 0 && CADGeometrie::schnittFlaeche(neu.umriss, alt.umriss) > 0.5 * flaeche;
}

// The box of an outline grown by 1 mm (an overlap below that holds no half of a room); none when a
// point is not finite, which the exact test must then judge.
std::optional<CADPlanRahmen> umrissBox(const std::vector<CADPoint>& umriss) {
    if (umriss.empty()) return CADPlanRahmen{1, 1, 0, 0};
    CADPlanRahmen r{umriss[0].x, umriss[0].y, umriss[0].x, umriss[0].y};
    for (const auto& p : umriss) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
        r.x0 = std::min(r.x0, p.x);
        r.y0 = std::min(r.y0, p.y);
        r.x1 = std::max(r.x1, p.x);
        r.y1 = std::max(r.y1, p.y);
    }
    return CADPlanRahmen{r.x0 - 1, r.y0 - 1, r.x1 + 1, r.y1 + 1};
}

bool treffen(const std::optional<CADPlanRahmen>& a, const std::optional<CADPlanRahmen>& b) {
    // An unknown box counts as meeting, which leaves the decision to the area test.
    if (!a || !b) return true;
    return a->x0 <= b->x1 && b->x0 <= a->x1 && a->y0 <= b->y1 && b->y0 <= a->y1;
}

} // namespace

std::vector<Raum> setzeEin(CADDocument& d, std::vector<Raum> neu, const std::optional<UUID>& geschossId) {
    std::vector<Raum> gemacht;
    if (neu.empty()) return gemacht;
    // Only a room that overlaps a new one can give way: those the plan index finds at the new rooms.
    // Whether its walls still form a ring is asked of the walls near them, for a few rooms; for many,
    // the whole plan's rings are found once.
    std::vector<std::optional<CADPlanRahmen>> boxen;
    boxen.reserve(neu.size());
    std::vector<std::uint32_t> nahe;
    bool alle = false;
    for (const auto& r : neu) {
        boxen.push_back(umrissBox(r.umriss));
        if (!geschossId || alle) continue;
        if (!boxen.back()) {
            // Without a finite box the index cannot be asked, so all rooms of the document become
            // candidates.
            alle = true;
            continue;
        }
        const auto t = planSuche(d, *boxen.back());
        nahe.insert(nahe.end(), t.raeume.begin(), t.raeume.end());
    }
    if (alle) {
        nahe.resize(d.raeume.size());
        std::iota(nahe.begin(), nahe.end(), std::uint32_t{0});
    }
    // Two new rooms can find the same old one; sorting brings the duplicates together for unique
    // and fixes the order in which old rooms are asked.
    std::sort(nahe.begin(), nahe.end());
    nahe.erase(std::unique(nahe.begin(), nahe.end()), nahe.end());
    std::optional<std::set<std::set<UUID>>> ringe;
    int einzeln = 0;
    const auto istRing = [&](const std::set<UUID>& waende) {
        if (!ringe && einzeln < 16) {
            ++einzeln;
            return WandZyklus::istRing(d, waende);
        }
        if (!ringe) {
            ringe.emplace();
            for (const auto& ring : WandZyklus::zyklen(d)) {
                // As a set, a ring compares equal whichever wall it starts with and whichever way
                // it runs.
                std::set<UUID> w;
                for (const auto& k : ring)
                    w.insert(k.wand.id);
                ringe->insert(std::move(w));
            }
        }
        return ringe->contains(waende);
    };
    bool ersetzt = false;
    for (std::size_t n = 0; geschossId && n < nahe.size() && !neu.empty(); ++n) {
        const std::size_t i = nahe[n];
        if (i >= d.raeume.size()) continue;
        const Raum& altRef = d.raeume[i];
        if (altRef.geschossId != *geschossId || altRef.quellWandIds.empty()) continue;
        const auto altBox = umrissBox(altRef.umriss);
        if (std::none_of(boxen.begin(), boxen.end(), [&](const auto& b) { return treffen(b, altBox); }))
            continue;
        const Raum alt = altRef;
        const std::set<UUID> altWaende(alt.quellWandIds.begin(), alt.quellWandIds.end());
        if (istRing(altWaende)) continue;
        std::vector<std::size_t> teile;
        for (std::size_t k = 0; k < neu.size(); ++k) {
            if (treffen(boxen[k], altBox) && liegtIn(neu[k], alt)) teile.push_back(k);
        }
        if (teile.empty()) continue;
        const auto groesster =
            *std::max_element(teile.begin(), teile.end(), [&](std::size_t a, std::size_t b) {
                return CADGeometrie::polygonFlaeche(neu[a].umriss) <
                       CADGeometrie::polygonFlaeche(neu[b].umriss);
            });
        Raum erbe = alt;
        erbe.umriss = neu[groesster].umriss;
        erbe.quellWandIds = neu[groesster].quellWandIds;
        erbe.massHinweis = neu[groesster].massHinweis;
        erbe.loecher.clear();
        for (const auto& loch : alt.loecher) {
            // A cut-out that is empty, or whose first point lies in none of the parts, stays with
            // the heir.
            auto ziel = groesster;
            for (const auto k : teile) {
                if (!loch.empty() && CADGeometrie::punktInPolygon(loch.front(), neu[k].umriss)) ziel = k;
            }
            (ziel == groesster ? erbe : neu[ziel]).loecher.push_back(loch);
        }
        CADDokumentOperationen::ersetze(d, erbe, CADDokumentOperationen::geprueft);
        gemacht.push_back(std::move(erbe));
        // Taken out of both lists, so that boxen[k] still belongs to neu[k] and the next old room
        // cannot claim the same new one.
        neu.erase(neu.begin() + static_cast<std::ptrdiff_t>(groesster));
        boxen.erase(boxen.begin() + static_cast<std::ptrdiff_t>(groesster));
        ersetzt = true;
    }
    for (std::size_t k = 0; k < neu.size(); ++k) {
        // One new room took an old place, so the names given in advance would leave a gap. With 5
        // old rooms and new ones named 6 and 7, the one left over becomes 6; the list grows with
        // each append, so the next would be 7.
        if (ersetzt && neu[k].nummer.empty()) {
            neu[k].name = CADControllerTexte::text("cad.raum.standardName",
                                                   {static_cast<std::int64_t>(d.raeume.size() + 1)});
        }
        CADElementArten::haengeAn(d, neu[k]);
        gemacht.push_back(std::move(neu[k]));
    }
    return gemacht;
}

} // namespace kelvo::cad::CADRaumTeilung
