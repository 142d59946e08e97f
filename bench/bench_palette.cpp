// The command palette searches the whole catalogue on every keystroke; this keeps that cheap.
#include "KelvoCAD/commands/CADBefehlsPalette.hpp"

#include "KelvoUI/localisation/L10n.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace kelvo::cad;

void BM_PaletteSuche(benchmark::State& state, const char* anfrage) {
    // Set before the catalogue is fetched, so that the German query below does not depend on the
    // language of the machine.
    kelvo::ui::L10n::setOverrideLanguage(kelvo::ui::AppLanguage::de);
    // Fetched once outside the loop: the timing covers the search alone, not building the list.
    const auto liste = CADBefehlsPalette::befehle();
    for (auto _ : state)
        benchmark::DoNotOptimize(CADBefehlsPalette::suche(anfrage, liste));
}
// The three queries differ in length and in how much they are meant to match.
BENCHMARK_CAPTURE(BM_PaletteSuche, einBuchstabe, "l");
BENCHMARK_CAPTURE(BM_PaletteSuche, wort, "Flächenberechnung");
BENCHMARK_CAPTURE(BM_PaletteSuche, keinTreffer, "qqq");

void BM_PaletteFalte(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(CADBefehlsPalette::falte("Verknüpfungen aktualisieren"));
}
BENCHMARK(BM_PaletteFalte);

} // namespace

BENCHMARK_MAIN();
