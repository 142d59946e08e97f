// The previews of the eight built-in start-screen templates: each builds its starter document and draws
// it at 480 × 288. The goal is all eight within 2 s together.
#include "KelvoCADAppLib/state/CADStartVorlagen.hpp"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

struct Umgebung {
    std::unique_ptr<QApplication> app;

    Umgebung() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "bench_startvorlagen";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
    }
};

void BM_AchtVorschauen(benchmark::State& state) {
    static Umgebung u;
    const auto vorlagen = kelvo::app::CADStartVorlagen::alle();
    for (auto _ : state)
        for (const auto& v : vorlagen)
            benchmark::DoNotOptimize(kelvo::app::CADStartVorlagen::vorschau(v));
}
BENCHMARK(BM_AchtVorschauen)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
