// Full geometry of a hip roof over a staircase outline (valleys at every inner step): faces, ridge
// lines, sloped area and volume, for 8, 32 and 128 outline points. Once through the members that each
// derive the roof's pieces on their own, once through one shared PolygonGeometrie.
#include "KelvoCAD/model/CADDach.hpp"

#include "KelvoCAD/geometry/CADDachGeometrie.hpp"
#include "KelvoCAD/model/CADDocument.hpp"

#include <benchmark/benchmark.h>

using namespace kelvo::cad;

namespace {

// 2m + 2 points: a staircase of m steps of 1000 mm, every inner step a reflex corner.
std::vector<CADPoint> treppe(int punkte) {
    const int m = (punkte - 2) / 2;
    const double s = 1000;
    std::vector<CADPoint> p{{0, 0}, {s * m, 0}};
    for (int i = m; i >= 1; --i) {
        p.push_back({s * i, s * (m - i + 1)});
        p.push_back({s * (i - 1), s * (m - i + 1)});
    }
    return p;
}

// The roof alone, in a document without storeys.
CADDocument ohneGeschosse() {
    auto d = CADDocument::neu("Bench");
    d.geschosse = {};
    d.ebenen = {};
    return d;
}

CADDach treppenDach(int punkte) {
    CADDach dach(kelvo::UUID(), kelvo::UUID(), kelvo::UUID(), "", CADDach::Form::walmdach, {0, 0}, 0, 0, 0,
                 40, 3000, 0, treppe(punkte), std::nullopt);
    return dach;
}

void BM_PolygonDachGeometrie(benchmark::State& state) {
    const CADDach dach = treppenDach(static_cast<int>(state.range(0)));
    const CADDocument dokument = ohneGeschosse();
    for (auto _ : state) {
        auto flaechen = CADDachGeometrie::polygonFlaechen3D(dach, dokument);
        auto linien = CADDachGeometrie::polygonFirstUndGrate(dach);
        double flaeche = CADDachGeometrie::dachflaecheQuadratmeter(dach);
        double volumen = CADDachGeometrie::volumenKubikmeter(dach);
        benchmark::DoNotOptimize(flaechen);
        benchmark::DoNotOptimize(linien);
        benchmark::DoNotOptimize(flaeche);
        benchmark::DoNotOptimize(volumen);
    }
    state.counters["punkte"] = static_cast<double>(dach.polygonUmriss->size());
    state.SetComplexityN(state.range(0));
}

void BM_PolygonDachGeometrieGeteilt(benchmark::State& state) {
    const CADDach dach = treppenDach(static_cast<int>(state.range(0)));
    const CADDocument dokument = ohneGeschosse();
    for (auto _ : state) {
        const auto geometrie = CADDachGeometrie::polygonGeometrie(dach);
        auto flaechen = CADDachGeometrie::polygonFlaechen3D(dach, *geometrie, dokument);
        auto linien = CADDachGeometrie::polygonFirstUndGrate(dach, *geometrie);
        double flaeche = CADDachGeometrie::polygonDachflaeche(dach, *geometrie);
        double volumen = CADDachGeometrie::grundflaecheQuadratmeter(dach) * dach.traufhoeheMm / 1000 +
                         CADDachGeometrie::polygonVolumenKoerper(dach, *geometrie);
        benchmark::DoNotOptimize(flaechen);
        benchmark::DoNotOptimize(linien);
        benchmark::DoNotOptimize(flaeche);
        benchmark::DoNotOptimize(volumen);
    }
    state.counters["punkte"] = static_cast<double>(dach.polygonUmriss->size());
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_PolygonDachGeometrie)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_PolygonDachGeometrieGeteilt)
    ->Arg(8)
    ->Arg(32)
    ->Arg(128)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

BENCHMARK_MAIN();
