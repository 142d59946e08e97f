// The document value: copying (undo snapshots) must not grow with the number of walls; encode and
// decode throughput of "document.json" with many walls.
#include "KelvoCAD/model/CADDocument.hpp"

#include <benchmark/benchmark.h>

#include <random>

using namespace kelvo::cad;

namespace {

// The fixed seed gives every benchmark here the same wall coordinates on each run, so timings can
// be compared. The ids come from UUID::generate(), so two calls with the same count still give
// documents that differ.
CADDocument dokumentMitWaenden(std::size_t anzahl) {
    auto d = CADDocument::neu("Bench");
    const auto geschoss = d.geschosse[0].id;
    const auto ebene = d.ebenen[0].id;
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> koordinate(-50000.0, 50000.0);
    std::vector<Wand> waende;
    waende.reserve(anzahl);
    for (std::size_t i = 0; i < anzahl; ++i) {
        // Odd walls are 240 thick and even ones 175.5, so the encoded text holds whole and
        // fractional thicknesses.
        Wand w(kelvo::UUID::generate(), geschoss, ebene, {koordinate(rng), koordinate(rng)},
               {koordinate(rng), koordinate(rng)}, i % 2 ? 240 : 175.5, 2800, WandAusrichtung::mittig,
               "Kalksandstein", "vollwand");
        // Hits i = 0, 5, 10 and so on: 2,000 of 10,000 walls carry a state set here, the others
        // keep what the constructor gave them.
        if (i % 5 == 0) w.zustand = CADBauteilZustand::bestand;
        waende.push_back(std::move(w));
    }
    d.waende = CADListe<Wand>(std::move(waende));
    return d;
}

// The baseline for the 100,000-wall copy below: if copying does not depend on the wall count, both
// take about the same time.
void BM_KopieLeer(benchmark::State& state) {
    const auto d = CADDocument::neu("Unbenannt");
    for (auto _ : state) {
        CADDocument kopie = d;
        benchmark::DoNotOptimize(kopie);
    }
}
BENCHMARK(BM_KopieLeer);

void BM_Kopie100000Waende(benchmark::State& state) {
    const auto d = dokumentMitWaenden(100000);
    for (auto _ : state) {
        // The copy dies at the end of each pass, so the time includes its destruction as well.
        CADDocument kopie = d;
        benchmark::DoNotOptimize(kopie);
    }
}
BENCHMARK(BM_Kopie100000Waende);

// An undo step as the controller takes it: snapshot, then change one wall.
void BM_KopieUndEineAenderung100000Waende(benchmark::State& state) {
    const auto d = dokumentMitWaenden(100000);
    for (auto _ : state) {
        CADDocument kopie = d;
        // The copy is new in every pass, so this is always the first write after a copy. Editing
        // one long-lived copy would leave out the cost that first write may carry.
        kopie.waende.bearbeiten(0).dicke = 300;
        benchmark::DoNotOptimize(kopie);
    }
}
BENCHMARK(BM_KopieUndEineAenderung100000Waende)->Unit(benchmark::kMillisecond);

void BM_Kodieren10000Waende(benchmark::State& state) {
    const auto d = dokumentMitWaenden(10000);
    // Encoded once before the loop just for its length, which turns passes into bytes per second:
    // 100 passes over a 5 MB text count as 500 MB.
    const auto groesse = CADDocumentJSON::text(d).size();
    for (auto _ : state) {
        auto text = CADDocumentJSON::text(d);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * groesse));
}
BENCHMARK(BM_Kodieren10000Waende)->Unit(benchmark::kMillisecond);

void BM_Dekodieren10000Waende(benchmark::State& state) {
    // The text is made outside the timed loop, so only the reading is measured.
    const auto text = CADDocumentJSON::text(dokumentMitWaenden(10000));
    for (auto _ : state) {
        auto d = CADDocumentJSON::lies(text);
        benchmark::DoNotOptimize(d);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Dekodieren10000Waende)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
