// The boxes of a union by plan cells: what the cut and the pair search ask for the boxes near a face.
#pragma once

#include "KelvoCAD/mesh/union/Grundlagen.hpp"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace kelvo::cad::CADWandUnion::phasen {

// Boxes by plan cells, so a face meets only the boxes near it. The cell follows the boxes: the
// thickness of a typical box, but no less than the plan's area per box, so that densely overlapping
// walls crowd few entries into a cell and a sparse plan needs few cells. Every query answers in input
// order with the boxes whose plan bounds meet it, so the result is that of testing every box.
class PlanRaster {
public:
    explicit PlanRaster(const std::vector<Schranken>& welt);
    // Ascending, into `ergebnis` (the caller's, so that threads may ask side by side).
    void kandidaten(const Schranken& s, std::vector<int>& ergebnis) const;

private:
    struct Bereich {
        std::int64_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        // In doubles: a far box would overflow the product.
        double zahl() const { return (double(x1 - x0) + 1) * (double(y1 - y0) + 1); }
    };
    struct Platz {
        std::uint64_t schluessel = 0;
        std::uint64_t lage = 0; // von | bis << 32; bis == 0: free
        std::uint32_t von() const { return static_cast<std::uint32_t>(lage); }
        std::uint32_t bis() const { return static_cast<std::uint32_t>(lage >> 32); }
    };

    static double zellGroesse(const std::vector<Schranken>& welt);
    bool trifft(const Schranken& s, int i) const {
        const Schranken& b = welt_[static_cast<std::size_t>(i)];
        return s.min.x <= b.max.x && b.min.x <= s.max.x && s.min.y <= b.max.y && b.min.y <= s.max.y;
    }
    std::int64_t spalte(double v) const { return static_cast<std::int64_t>(std::floor(v / groesse_)); }
    Bereich bereich(const Schranken& s) const {
        return {spalte(s.min.x), spalte(s.min.y), spalte(s.max.x), spalte(s.max.y)};
    }
    static std::uint64_t schluessel(std::int64_t x, std::int64_t y) {
        return (static_cast<std::uint64_t>(x) << 32) ^ static_cast<std::uint64_t>(y & 0xffffffff);
    }
    static std::size_t streuung(std::uint64_t k) {
        k *= 0x9e3779b97f4a7c15ull;
        return static_cast<std::size_t>(k ^ (k >> 29));
    }
    const Platz* platz(std::uint64_t k) const {
        if (tafel_.empty()) return nullptr;
        const std::size_t maske = tafel_.size() - 1;
        for (std::size_t at = streuung(k) & maske;; at = (at + 1) & maske) {
            if (tafel_[at].bis() == 0) return nullptr;
            if (tafel_[at].schluessel == k) return &tafel_[at];
        }
    }

    const std::vector<Schranken>& welt_;
    double groesse_ = 2000;
    std::vector<Platz> tafel_;                                 // open addressing over the cells in use
    std::vector<int> werte_;                                   // each cell's boxes, one run per cell
    std::vector<std::pair<std::int64_t, std::int64_t>> erste_; // each box's first cell
    std::vector<int> gross_;
};

} // namespace kelvo::cad::CADWandUnion::phasen
