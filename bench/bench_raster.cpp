// Freehand painting must keep up with the pointer on large surfaces, and undo snapshots must not copy.
#include "KelvoUI/qt/canvas/RasterSurface.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace kelvo::ui;

// 1,000 dabs of radius 20 (spacing 10): four sides of a 2,490-pixel square, 250 dabs each.
void BM_RasterStroke1000Dabs(benchmark::State& state) {
    RasterSurface surface(4096, 4096);
    const Point2D ecken[] = {{800, 800}, {3290, 800}, {3290, 3290}, {800, 3290}, {800, 800}};
    const double hardness = static_cast<double>(state.range(0)) / 100;
    for (auto _ : state) {
        for (int i = 0; i < 4; ++i)
            surface.stroke(ecken[i], ecken[i + 1], 20, hardness, 0.8, {200, 100, 50, 255},
                           RasterPaintMode::paint);
        benchmark::DoNotOptimize(surface.pixels().data());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RasterStroke1000Dabs)->Arg(0)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

// The same count along a tilted square: every dab centre has its own sub-pixel offset.
void BM_RasterStroke1000DabsTilted(benchmark::State& state) {
    RasterSurface surface(4096, 4096);
    const Point2D ecken[] = {
        {1200.37, 600.81}, {3352.44, 1843.31}, {2109.94, 3995.38}, {-42.13, 2752.88}, {1200.37, 600.81}};
    const double hardness = static_cast<double>(state.range(0)) / 100;
    for (auto _ : state) {
        for (int i = 0; i < 4; ++i)
            surface.stroke(ecken[i], ecken[i + 1], 20, hardness, 0.8, {200, 100, 50, 255},
                           RasterPaintMode::paint);
        benchmark::DoNotOptimize(surface.pixels().data());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RasterStroke1000DabsTilted)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_RasterSnapshot(benchmark::State& state) {
    RasterSurface surface(4096, 4096);
    surface.stroke({0, 0}, {4096, 4096}, 20, 0.5, 1, {1, 2, 3, 255}, RasterPaintMode::paint);
    for (auto _ : state) {
        RasterSurface copy = surface.snapshot();
        if (!copy.sharesPixelsWith(surface)) state.SkipWithError("snapshot copied the pixels");
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_RasterSnapshot);

} // namespace

BENCHMARK_MAIN();
