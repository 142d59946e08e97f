// Wall union and the model meshes for exporters on a storey of k × k rooms (2k(k+1) walls, each
// with a window): about 100, 1,000 and 5,000 walls. The union looks only at nearby boxes, so the
// cost should grow close to linearly with the number of walls.
#include "KelvoCAD/exchange/CADSTLExport.hpp"
#include "KelvoCAD/mesh/CADModellMeshes.hpp"
#include "KelvoCAD/mesh/CADSceneGraph.hpp"
#include "KelvoCAD/model/CADDocument.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

using namespace kelvo::cad;

namespace {

// `winkel` turns the plan about the origin (degrees).
CADDocument raster(std::int64_t k, double winkel = 0) {
    auto d = CADDocument::neu("Bench");
    const auto geschoss = d.geschosse[0].id;
    const auto ebene = d.ebenen[0].id;
    std::vector<Wand> waende;
    std::vector<Oeffnung> oeffnungen;
    const double c = std::cos(winkel * std::numbers::pi / 180), s = std::sin(winkel * std::numbers::pi / 180);
    const auto dreh = [&](CADPoint p) {
        // At angle 0 the point passes through untouched, so the straight grid keeps its exact
        // multiples of 3000. At 30 degrees (3000, 0) becomes about (2598, 1500).
        return winkel == 0 ? p : CADPoint{c * p.x - s * p.y, s * p.x + c * p.y};
    };
    const auto wand = [&](CADPoint a, CADPoint b) {
        a = dreh(a);
        b = dreh(b);
        Wand w(kelvo::UUID::generate(), geschoss, ebene, a, b, 240, 2750, WandAusrichtung::mittig, "",
               "vollwand");
        // The opening takes the wall's id, so it has to be built before w is moved into the list
        // below.
        Oeffnung o(kelvo::UUID::generate(), w.id, ebene, 1500, 1000, 1300, 900, OeffnungsArt::fenster,
                   AnschlagSeite::links, false, std::nullopt, std::nullopt);
        waende.push_back(std::move(w));
        oeffnungen.push_back(std::move(o));
    };
    constexpr double zelle = 3000;
    // The outer loop runs to k inclusive because k rooms in a row need k + 1 wall lines. Each pass
    // adds one wall along x and one along y, which gives 2k(k + 1) in total; k = 7 makes 112.
    for (std::int64_t i = 0; i <= k; ++i) {
        for (std::int64_t j = 0; j < k; ++j) {
            const double fi = static_cast<double>(i) * zelle, fj = static_cast<double>(j) * zelle;
            wand({fj, fi}, {fj + zelle, fi});
            wand({fi, fj}, {fi, fj + zelle});
        }
    }
    d.waende = CADListe<Wand>(std::move(waende));
    d.oeffnungen = CADListe<Oeffnung>(std::move(oeffnungen));
    return d;
}

void argumente(benchmark::internal::Benchmark* b) {
    // These give 112, 1012 and 5100 walls.
    for (const std::int64_t k : {7, 22, 50})
        b->Arg(k);
    b->Unit(benchmark::kMillisecond);
    // Fits the times to a straight line instead of letting the library choose a curve, so a large
    // RMS error hints at growth that is not linear.
    b->Complexity(benchmark::oN);
}

void setzeZaehler(benchmark::State& state, const CADDocument& d) {
    state.counters["waende"] = static_cast<double>(d.waende.size());
    // The fit runs over the number of walls, not over k; against k even linear work would look
    // quadratic.
    state.SetComplexityN(static_cast<std::int64_t>(d.waende.size()));
}

void BM_WandUnion(benchmark::State& state) {
    const auto d = raster(state.range(0));
    // The entries below store pointers to nodes inside this tree, so it has to outlive them. For
    // the same reason both loops bind by reference: a copied node would be gone after its pass and
    // leave the pointer dangling.
    const auto wurzel = CADSceneGraph::knoten(d, {});
    std::vector<CADModellMeshes::WandEintrag> eintraege;
    for (const auto& g : wurzel.kinder)
        for (const auto& k : g.kinder)
            eintraege.push_back({&k, k.name});
    const auto kaesten = CADModellMeshes::wandKaesten(eintraege);
    // Tree, entries and boxes are ready by now, so only the union itself is timed.
    for (auto _ : state)
        benchmark::DoNotOptimize(CADWandUnion::verschmolzen(kaesten));
    setzeZaehler(state, d);
    state.counters["kaesten"] = static_cast<double>(kaesten.size());
}
BENCHMARK(BM_WandUnion)->Apply(argumente);

// The same grid turned by 30°: no corner lies on the weld grid, many lie near its borders.
void BM_WandUnionGedreht(benchmark::State& state) {
    // Same wall count as the straight grid for the same k, so the two union benchmarks can be
    // compared row by row.
    const auto d = raster(state.range(0), 30);
    const auto wurzel = CADSceneGraph::knoten(d, {});
    std::vector<CADModellMeshes::WandEintrag> eintraege;
    for (const auto& g : wurzel.kinder)
        for (const auto& k : g.kinder)
            eintraege.push_back({&k, k.name});
    const auto kaesten = CADModellMeshes::wandKaesten(eintraege);
    for (auto _ : state)
        benchmark::DoNotOptimize(CADWandUnion::verschmolzen(kaesten));
    setzeZaehler(state, d);
}
BENCHMARK(BM_WandUnionGedreht)->Apply(argumente);

void BM_ExportMeshes(benchmark::State& state) {
    const auto d = raster(state.range(0));
    // Unlike the union benchmarks, this starts from the document in every iteration, so all work
    // that meshes does to get from walls to meshes is included.
    for (auto _ : state)
        benchmark::DoNotOptimize(CADModellMeshes::meshes(d, CADDruckPreset::standard, {}));
    setzeZaehler(state, d);
}
BENCHMARK(BM_ExportMeshes)->Apply(argumente);

void BM_STLDesModells(benchmark::State& state) {
    const auto d = raster(state.range(0));
    // Uses the same plan, preset and arguments as BM_ExportMeshes, so the two times can be set
    // side by side.
    for (auto _ : state)
        benchmark::DoNotOptimize(CADSTLExport::stl(d, CADDruckPreset::standard, {}));
    setzeZaehler(state, d);
}
BENCHMARK(BM_STLDesModells)->Apply(argumente);

} // namespace

BENCHMARK_MAIN();
