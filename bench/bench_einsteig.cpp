// One preview update of the start assistant for the default flat, as it runs on every keystroke:
// the starter document built, the plan picture at 210 × 150 and the 3D picture at 140 × 105 drawn
// and decoded. The goal is under 150 ms per update.
#include "KelvoCADAppLib/sheets/CADEinsteigAuswahl.hpp"
#include "KelvoCADAppLib/sheets/CADEinsteigVorschau.hpp"

#include <benchmark/benchmark.h>

#include <string>

using namespace kelvo::app;

namespace {

void BM_EinsteigVorschau(benchmark::State& state) {
    CADEinsteigVorschau vorschau;
    CADEinsteigAuswahl auswahl;
    // The 3D context is made once per assistant; keep it out of the timed updates.
    if (!vorschau.erstelle(auswahl).dreiD) state.SkipWithError("no offscreen 3D context");
    int n = 0;
    for (auto _ : state) {
        // A new text each time, as a keystroke gives.
        auswahl.feldText[CADEinsteigFeld::flaeche] = std::to_string(70 + (n++ % 10));
        auto bilder = vorschau.erstelle(auswahl);
        benchmark::DoNotOptimize(bilder);
    }
}
BENCHMARK(BM_EinsteigVorschau)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
