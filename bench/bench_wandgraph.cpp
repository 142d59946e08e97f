// Join graph, wall cycles and rooms from walls on a storey of k × k rooms (2k(k+1) walls): the cost
// must grow close to linearly with the number of walls.
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/WandVerbindung.hpp"
#include "KelvoCAD/model/WandZyklus.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <limits>

using namespace kelvo::cad;

namespace {

CADDocument raster(std::int64_t k) {
    auto d = CADDocument::neu("Bench");
    const auto geschoss = d.geschosse[0].id;
    const auto ebene = d.ebenen[0].id;
    std::vector<Wand> waende;
    const auto wand = [&](CADPoint a, CADPoint b) {
        Wand w(kelvo::UUID::generate(), geschoss, ebene, a, b, 240, 2800, WandAusrichtung::mittig, "",
               "vollwand");
        waende.push_back(std::move(w));
    };
    constexpr double zelle = 3000;
    for (std::int64_t i = 0; i <= k; ++i) {
        for (std::int64_t j = 0; j < k; ++j) {
            const double fi = static_cast<double>(i) * zelle, fj = static_cast<double>(j) * zelle;
            wand({fj, fi}, {fj + zelle, fi});
            wand({fi, fj}, {fi, fj + zelle});
        }
    }
    d.waende = CADListe<Wand>(std::move(waende));
    return d;
}

void argumente(benchmark::internal::Benchmark* b) {
    // About 1k, 10k and 100k walls.
    for (const std::int64_t k : {22, 70, 223})
        b->Arg(k);
    // Several runs also of the largest plan, so that it is not one cold run beside many warm ones.
    b->Unit(benchmark::kMillisecond)->MinTime(2);
}

void setzeZaehler(benchmark::State& state, const CADDocument& d) {
    state.counters["waende"] = static_cast<double>(d.waende.size());
    state.SetComplexityN(static_cast<std::int64_t>(d.waende.size()));
}

void BM_Knoten(benchmark::State& state) {
    const auto d = raster(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(WandVerbindung::knoten(d));
    setzeZaehler(state, d);
}
BENCHMARK(BM_Knoten)->Apply(argumente)->Complexity();

double prozessorSekunden() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double uhrSekunden() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// About 10,000 and 100,000 walls timed alternately in one run; the counters are the larger plan's time
// over the smaller's (linear growth gives about 10), in processor time of this thread and in wall-clock
// time, each from the fastest round of each side, so other work on the machine weighs on neither side.
void BM_KnotenVerhaeltnis(benchmark::State& state) {
    const auto klein = raster(70);
    const auto gross = raster(223);
    constexpr double unendlich = std::numeric_limits<double>::infinity();
    double besteKlein = unendlich, besteGross = unendlich, uhrKlein = unendlich, uhrGross = unendlich;
    for (auto _ : state) {
        double start = prozessorSekunden();
        double uhr = uhrSekunden();
        benchmark::DoNotOptimize(WandVerbindung::knoten(klein));
        besteKlein = std::min(besteKlein, prozessorSekunden() - start);
        uhrKlein = std::min(uhrKlein, uhrSekunden() - uhr);
        start = prozessorSekunden();
        uhr = uhrSekunden();
        benchmark::DoNotOptimize(WandVerbindung::knoten(gross));
        besteGross = std::min(besteGross, prozessorSekunden() - start);
        uhrGross = std::min(uhrGross, uhrSekunden() - uhr);
    }
    state.counters["waende_klein"] = static_cast<double>(klein.waende.size());
    state.counters["waende_gross"] = static_cast<double>(gross.waende.size());
    state.counters["klein_ms"] = besteKlein * 1e3;
    state.counters["gross_ms"] = besteGross * 1e3;
    state.counters["gross_zu_klein"] = besteGross / besteKlein;
    state.counters["uhr_klein_ms"] = uhrKlein * 1e3;
    state.counters["uhr_gross_ms"] = uhrGross * 1e3;
    state.counters["uhr_gross_zu_klein"] = uhrGross / uhrKlein;
}
BENCHMARK(BM_KnotenVerhaeltnis)->Unit(benchmark::kMillisecond)->MinTime(4);

void BM_Zyklen(benchmark::State& state) {
    const auto d = raster(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(WandZyklus::zyklen(d));
    setzeZaehler(state, d);
}
BENCHMARK(BM_Zyklen)->Apply(argumente)->Complexity();

void BM_RaumAusWaenden(benchmark::State& state) {
    const auto d = raster(state.range(0));
    // The last room of the grid: every cycle before it is examined.
    const double rand = static_cast<double>(state.range(0)) * 3000 - 1500;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            WandZyklus::raumAusWaenden(d, CADPoint{rand, rand}, std::nullopt, std::nullopt));
    setzeZaehler(state, d);
}
BENCHMARK(BM_RaumAusWaenden)->Apply(argumente)->Complexity();

} // namespace

BENCHMARK_MAIN();
