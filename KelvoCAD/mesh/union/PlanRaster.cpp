/*
 * Files boxes under square plan cells and answers which ones have plan bounds meeting a query. The
 * constructor picks the cell size, lists one pair of cell and box per cell covered, sorts the
 * pairs and hashes where each cell's run lies in werte_. Boxes covering more than 4096 cells go to
 * gross_ instead and are tested on every query. kandidaten walks the query's cells and reports
 * each box from one of them. The bounds are held by reference, so they must outlive the raster
 * unchanged.
 */
#include "KelvoCAD/mesh/union/PlanRaster.hpp"

#include "KelvoCAD/mesh/union/Laeufe.hpp"

#include <algorithm>
#include <atomic>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace kelvo::cad::CADWandUnion::phasen {

PlanRaster::PlanRaster(const std::vector<Schranken>& welt)
    : welt_(welt)
    , groesse_(zellGroesse(welt)) {
    // Every box's cells, listed in box order on the worker threads and sorted stably by cell:
    // each cell's boxes are one run, ascending. The table is read only by key, so where a cell
    // lands among the slots does not matter.
    const std::size_t n = welt.size();
    erste_.resize(n);
    constexpr std::size_t block = std::size_t{1} << 14;
    const std::size_t bloecke = (n + block - 1) / block;
    // Bytes rather than vector<bool>: workers write neighbouring entries at once, and packed bits
    // would share a word.
    std::vector<char> gross(n, 0);
    std::vector<std::size_t> lage(bloecke + 1, 0);
    parallelTeile(bloecke, [&](std::size_t b) {
        std::size_t zahl = 0;
        for (std::size_t i = b * block; i < std::min(n, (b + 1) * block); ++i) {
            const Bereich g = bereich(welt[i]);
            if (g.zahl() > 4096) {
                gross[i] = 1;
                continue;
            }
            erste_[i] = {g.x0, g.y0};
            // Bounds turned inside out count no cells, as the filling loops below then run zero
            // times; count and fill must agree, or blocks would overwrite each other.
            zahl += static_cast<std::size_t>(std::max<std::int64_t>(0, g.x1 - g.x0 + 1) *
                                             std::max<std::int64_t>(0, g.y1 - g.y0 + 1));
        }
        lage[b + 1] = zahl;
    });
    for (std::size_t i = 0; i < n; ++i)
        if (gross[i]) gross_.push_back(static_cast<int>(i));
    // Counts become start offsets: blocks of 3 and 5 entries give 0, 3, 8, so block 1 fills from 3
    // on.
    std::partial_sum(lage.begin(), lage.end(), lage.begin());
    if (lage.back() >= std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("plan grid beyond 2^32 entries");
    std::vector<std::pair<std::uint64_t, int>> eintraege(lage.back());
    parallelTeile(bloecke, [&](std::size_t b) {
        std::size_t k = lage[b];
        for (std::size_t i = b * block; i < std::min(n, (b + 1) * block); ++i) {
            if (gross[i]) continue;
            const Bereich g = bereich(welt[i]);
            for (auto x = g.x0; x <= g.x1; ++x)
                for (auto y = g.y0; y <= g.y1; ++y)
                    eintraege[k++] = {schluessel(x, y), static_cast<int>(i)};
        }
    });
    stabilSortiert(eintraege, [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::size_t m = eintraege.size();
    werte_.resize(m);
    const std::size_t laeufe = (m + block - 1) / block;
    const auto zellAnfang = [&](std::size_t k) {
        return k == 0 || eintraege[k].first != eintraege[k - 1].first;
    };
    std::vector<std::size_t> zellenJeLauf(laeufe, 0);
    parallelTeile(laeufe, [&](std::size_t r) {
        std::size_t z = 0;
        for (std::size_t k = r * block; k < std::min(m, (r + 1) * block); ++k) {
            werte_[k] = eintraege[k].second;
            z += zellAnfang(k) ? 1 : 0;
        }
        zellenJeLauf[r] = z;
    });
    const std::size_t zellen = std::accumulate(zellenJeLauf.begin(), zellenJeLauf.end(), std::size_t{0});
    // A power of two, so that a mask wraps the probe, and at least twice the cells, so that a
    // probe meets a free slot: 9 cells give 32 slots.
    std::size_t groesse = 16;
    while (groesse < 2 * zellen)
        groesse *= 2;
    tafel_.assign(groesse, Platz{});
    // Every cell comes once: a slot is taken by its extent, and the key follows.
    parallelTeile(laeufe, [&](std::size_t r) {
        const std::size_t ende = std::min(m, (r + 1) * block);
        for (std::size_t k = r * block; k < ende; ++k) {
            if (!zellAnfang(k)) continue;
            // A run belongs to the block it starts in and may reach past that block's end, hence
            // the bound m.
            std::size_t j = k + 1;
            while (j < m && eintraege[j].first == eintraege[k].first)
                ++j;
            // j is at least 1, so the packed value is never 0, the mark of a free slot.
            const std::uint64_t ausdehnung = static_cast<std::uint64_t>(k) | static_cast<std::uint64_t>(j)
                                                                                 << 32;
            for (std::size_t at = streuung(eintraege[k].first) & (groesse - 1);;
                 at = (at + 1) & (groesse - 1)) {
                std::uint64_t frei = 0;
                if (std::atomic_ref<std::uint64_t>(tafel_[at].lage)
                        .compare_exchange_strong(frei, ausdehnung, std::memory_order_relaxed)) {
                    tafel_[at].schluessel = eintraege[k].first;
                    break;
                }
            }
        }
    });
}

void PlanRaster::kandidaten(const Schranken& s, std::vector<int>& ergebnis) const {
    ergebnis.clear();
    for (const int i : gross_)
        if (trifft(s, i)) ergebnis.push_back(i);
    const Bereich q = bereich(s);
    if (q.zahl() > 4096) {
        // The full pass meets the boxes of gross_ again, so their hits are dropped first.
        ergebnis.clear();
        for (std::size_t i = 0; i < welt_.size(); ++i)
            if (trifft(s, static_cast<int>(i))) ergebnis.push_back(static_cast<int>(i));
        return;
    }
    // One cell's run is already ascending and holds a box once, so without hits from gross_ it
    // needs neither the first-cell test nor the sort.
    const bool einzeln = ergebnis.empty() && q.zahl() == 1;
    for (auto x = q.x0; x <= q.x1; ++x)
        for (auto y = q.y0; y <= q.y1; ++y) {
            const Platz* p = platz(schluessel(x, y));
            if (!p) continue;
            for (std::uint32_t k = p->von(); k < p->bis(); ++k) {
                const int i = werte_[k];
                if (!trifft(s, i)) continue;
                // A box meeting the query shares a run of its cells; only the first reports it.
                const auto& [bx, by] = erste_[static_cast<std::size_t>(i)];
                // A box in columns 2 to 5 and a query over 4 to 8 share 4 and 5; only column
                // max(2, 4) = 4 reports it, and rows work alike.
                if (!einzeln && (x != std::max(bx, q.x0) || y != std::max(by, q.y0))) continue;
                ergebnis.push_back(i);
            }
        }
    if (!einzeln) std::sort(ergebnis.begin(), ergebnis.end());
}

double PlanRaster::zellGroesse(const std::vector<Schranken>& welt) {
    if (welt.empty()) return 1;
    std::vector<double> dicken;
    dicken.reserve(welt.size());
    double x0 = welt[0].min.x, y0 = welt[0].min.y, x1 = welt[0].max.x, y1 = welt[0].max.y;
    for (const auto& w : welt) {
        dicken.push_back(std::min(w.max.x - w.min.x, w.max.y - w.min.y));
        x0 = std::min(x0, w.min.x);
        y0 = std::min(y0, w.min.y);
        x1 = std::max(x1, w.max.x);
        y1 = std::max(y1, w.max.y);
    }
    std::nth_element(dicken.begin(), dicken.begin() + static_cast<std::ptrdiff_t>(dicken.size() / 2),
                     dicken.end());
    // 100 boxes over a plan of 10000 by 10000 give 1000 here, which wins over a median thickness
    // of 200.
    const double jeKasten = std::sqrt((x1 - x0) * (y1 - y0) / static_cast<double>(welt.size()));
    const double g = std::max(dicken[dicken.size() / 2], jeKasten);
    // The lower limit keeps the divisor in spalte above zero even where the boxes have no extent.
    return std::isfinite(g) ? std::clamp(g, 1.0, 1e7) : 2000.0;
}

} // namespace kelvo::cad::CADWandUnion::phasen
