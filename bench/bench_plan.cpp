// The plan PDF of one storey of 500 rooms (a 25 × 20 grid of 4 × 5 m rooms with their walls),
// fitted to an A3 sheet and at 1:100 on A1. Goal: under one second per PDF. Also the preview
// picture of the same storey at the documentation size, which a live preview redraws often.
#include "KelvoCAD/plan/CADGrundrissBild.hpp"
#include "KelvoCAD/plan/CADPlanExport.hpp"

#include <benchmark/benchmark.h>

#include <string>

using namespace kelvo;
using namespace kelvo::cad;

namespace {

// Walls run the full length of the grid and cross each other, so 500 rooms need only 26 + 21 = 47
// walls. Room outlines lie on the wall axes, not on the wall faces.
CADDocument storeyOf500Rooms() {
    CADDocument d = CADDocument::neu("Bench");
    const UUID g = d.geschosse[0].id;
    const UUID e = d.ebenen[0].id;
    const auto wand = [&](CADPoint a, CADPoint b) {
        Wand w(UUID::generate(), g, e, a, b, 240, 2800, WandAusrichtung::mittig, "", "vollwand");
        d.waende.push_back(w);
    };
    // In millimetres, the storey is 25 × 4,000 by 20 × 5,000, a square of 100,000 × 100,000.
    constexpr int spalten = 25, zeilen = 20;
    constexpr double b = 4000, t = 5000;
    // Runs up to and including the last index, since 25 columns need 26 lines to close the outer
    // edge; the rows below likewise need 21.
    for (int i = 0; i <= spalten; ++i)
        wand({i * b, 0}, {i * b, zeilen * t});
    for (int j = 0; j <= zeilen; ++j)
        wand({0, j * t}, {spalten * b, j * t});
    for (int i = 0; i < spalten; ++i)
        for (int j = 0; j < zeilen; ++j) {
            // Corners go round the cell in order, starting at (i, j). Names count down each column
            // first: i = 0, j = 0 is "Raum 1", i = 1, j = 0 is "Raum 21" and i = 24, j = 19 is
            // "Raum 500".
            Raum r(UUID::generate(), g, e,
                   {{i * b, j * t}, {(i + 1) * b, j * t}, {(i + 1) * b, (j + 1) * t}, {i * b, (j + 1) * t}},
                   "Raum " + std::to_string(i * zeilen + j + 1), {}, 2500, {}, std::nullopt, std::nullopt,
                   std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt, std::nullopt);
            d.raeume.push_back(r);
        }
    return d;
}

void pdfEingepasst(benchmark::State& state) {
    const CADDocument d = storeyOf500Rooms();
    // The `true` after the scale sets this run apart from the A1 one. At 1:50 the storey would
    // measure 2,000 mm on paper, far beyond the 420 mm of a landscape A3 sheet. The settings, date
    // included, are made once, so every pass draws the same plan.
    const PlanEinstellungen e(Blattformat::a3, Ausrichtung::quer, Massstab::m1_50, true, d.geschosse[0].id,
                              "", "", "", PlanEinstellungen::heutigesDatum(), true, 0, std::nullopt,
                              PlanInhaltArt::grundriss, Himmelsrichtung::n, std::nullopt, std::nullopt);
    for (auto _ : state)
        benchmark::DoNotOptimize(CADPlanExport::pdf(d, e));
}
BENCHMARK(pdfEingepasst)->Unit(benchmark::kMillisecond);

void pdfA1Massstab100(benchmark::State& state) {
    const CADDocument d = storeyOf500Rooms();
    // Here the scale stands: 100,000 mm at 1:100 is 1,000 mm each way, more than the 841 × 594 mm
    // of a landscape A1 sheet, so the storey is larger than the page.
    const PlanEinstellungen e(Blattformat::a1, Ausrichtung::quer, Massstab::m1_100, false, d.geschosse[0].id,
                              "", "", "", PlanEinstellungen::heutigesDatum(), true, 0, std::nullopt,
                              PlanInhaltArt::grundriss, Himmelsrichtung::n, std::nullopt, std::nullopt);
    for (auto _ : state)
        benchmark::DoNotOptimize(CADPlanExport::pdf(d, e));
}
BENCHMARK(pdfA1Massstab100)->Unit(benchmark::kMillisecond);

void vorschauBild920x620(benchmark::State& state) {
    const CADDocument d = storeyOf500Rooms();
    for (auto _ : state)
        benchmark::DoNotOptimize(CADGrundrissBild::png(d, {}, 920, 620));
}
BENCHMARK(vorschauBild920x620)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
