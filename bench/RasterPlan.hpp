// The benches' floor plan: k × k cells of 4 m, 2k(k + 1) walls (k = 70: 9,940 walls; k = 223: 99,904),
// an opening in every `oeffnungJe`-th wall and a dimension anchored to the ends of every
// `bemassungJe`-th (0: none), topped up with walls in a row below the grid when `auffuellen`.
#pragma once

#include "KelvoCAD/controller/CADWerkzeugController.hpp"

#include <cstddef>
#include <vector>

namespace kelvo::bench {

inline constexpr double raster = 4000;

// The cells per side for a plan of about `anzahl` walls.
inline int rasterZellen(std::size_t anzahl) {
    return anzahl > 10000 ? 223 : 70;
}

inline cad::CADDocument rasterPlan(std::size_t anzahl, int oeffnungJe, int bemassungJe, bool auffuellen) {
    using namespace kelvo::cad;
    auto d = CADWerkzeugController::standardDokument();
    const auto geschoss = d.geschosse[0].id;
    const auto ebene = d.ebenen[0].id;
    const int n = rasterZellen(anzahl);
    std::vector<Wand> waende;
    std::vector<Oeffnung> oeffnungen;
    std::vector<Bemassung> bemassungen;
    const auto wand = [&](CADPoint a, CADPoint b) {
        Wand w(kelvo::UUID::generate(), geschoss, ebene, a, b, 200, 2800, WandAusrichtung::mittig, "",
               "vollwand");
        waende.push_back(w);
        if (oeffnungJe > 0 && waende.size() % std::size_t(oeffnungJe) == 0) {
            Oeffnung o(kelvo::UUID::generate(), w.id, ebene, raster / 2, 900, 2100, 0, OeffnungsArt::tuer,
                       AnschlagSeite::links, false, std::nullopt, std::nullopt);
            oeffnungen.push_back(o);
        }
        if (bemassungJe > 0 && waende.size() % std::size_t(bemassungJe) == 0) {
            bemassungen.push_back(Bemassung(
                kelvo::UUID::generate(), ebene, BemassungsArt::linear, {a, b}, 500,
                std::vector<BemassungsAnker>{BemassungsAnker::wandEndpunkt(w.id, WandAnkerEnde::start),
                                             BemassungsAnker::wandEndpunkt(w.id, WandAnkerEnde::ende)},
                CADVorlagenWerte::Bemassungsstil::modern, std::nullopt, std::nullopt, std::nullopt,
                std::nullopt));
        }
    };
    for (int i = 0; i <= n; ++i) {
        for (int j = 0; j < n; ++j) {
            wand({j * raster, i * raster}, {(j + 1) * raster, i * raster});
            wand({i * raster, j * raster}, {i * raster, (j + 1) * raster});
        }
    }
    for (int k = 0; auffuellen && waende.size() < anzahl; ++k)
        wand({k * raster, -raster}, {(k + 1) * raster, -raster});
    d.waende = CADListe<Wand>(std::move(waende));
    d.oeffnungen = CADListe<Oeffnung>(std::move(oeffnungen));
    d.bemassungen = CADListe<Bemassung>(std::move(bemassungen));
    return d;
}

} // namespace kelvo::bench
