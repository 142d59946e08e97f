// Terrain triangulation cost as the number of support points grows.
#include "KelvoCAD/basis/CADGelaendeDelaunay.hpp"

#include <benchmark/benchmark.h>

#include <random>

using namespace kelvo::cad;

// Times the triangulation of random points in a square of side 100000, drawn before the timed loop
// from a fixed seed so that repeated runs get the same points.
static void BM_TerrainTriangulation(benchmark::State& state) {
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> u(0, 100000);
    std::vector<CADGelaendeDelaunay::Punkt> punkte(static_cast<size_t>(state.range(0)));
    for (auto& p : punkte)
        p = {u(rng), u(rng)};
    for (auto _ : state)
        benchmark::DoNotOptimize(CADGelaendeDelaunay::triangulieren(punkte));
    // Complexity() fits its growth curve against this point count.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TerrainTriangulation)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK_MAIN();
