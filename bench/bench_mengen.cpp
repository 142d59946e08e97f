// Steps on a whole big set, as a user takes them on a grid of 10,000 and 100,000 walls with an
// opening in every wall and a dimension every 50 walls: select all, then delete or duplicate it and
// undo; rooms from walls (the Draw menu) on the bare grid, again once every ring has its room, and on
// parallel walls that close no ring; a wall drawn across a room of a grid with rooms, with the ring
// search it runs. Each step must grow about linearly from 10k to 100k (counters `*_ms`, one run each;
// the growth is the 100k figure over the 10k one).
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "bench/RasterPlan.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

using namespace kelvo::cad;

namespace {

using kelvo::bench::raster;

int zellen(std::int64_t anzahl) {
    return kelvo::bench::rasterZellen(std::size_t(anzahl));
}

// An opening in every wall and a dimension every 50, or the bare grid.
CADDocument rasterPlan(std::int64_t anzahl, bool mitOeffnungen) {
    return kelvo::bench::rasterPlan(std::size_t(anzahl), mitOeffnungen ? 1 : 0, mitOeffnungen ? 50 : 0,
                                    false);
}

template <typename F> double millisekunden(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void zaehleElemente(benchmark::State& state, const CADWerkzeugController& c) {
    state.counters["waende"] = double(c.dokument().waende.size());
    state.counters["oeffnungen"] = double(c.dokument().oeffnungen.size());
}

// Ctrl+A, Delete, Ctrl+Z.
void BM_AllesLoeschen(benchmark::State& state) {
    CADWerkzeugController c(rasterPlan(state.range(0), true));
    zaehleElemente(state, c);
    const CADDocument vorher = c.dokument();
    double loeschen = 0, rueckgaengig = 0;
    for (auto _ : state) {
        c.waehleAlle();
        loeschen = millisekunden([&] { c.loescheAuswahlMenge(); });
        if (!c.dokument().waende.empty() || !c.dokument().oeffnungen.empty())
            state.SkipWithError("nothing deleted");
        rueckgaengig = millisekunden([&] { c.rueckgaengig(); });
        if (!(c.dokument() == vorher)) state.SkipWithError("undo left another document");
    }
    state.counters["loeschen_ms"] = loeschen;
    state.counters["rueckgaengig_ms"] = rueckgaengig;
}
BENCHMARK(BM_AllesLoeschen)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond);

// Ctrl+A, duplicate by an offset, Ctrl+Z.
void BM_AllesDuplizieren(benchmark::State& state) {
    CADWerkzeugController c(rasterPlan(state.range(0), true));
    zaehleElemente(state, c);
    const CADDocument vorher = c.dokument();
    double duplizieren = 0, rueckgaengig = 0;
    for (auto _ : state) {
        c.waehleAlle();
        duplizieren = millisekunden([&] { c.dupliziereAuswahlMenge({500, 500}); });
        if (c.dokument().oeffnungen.size() != 2 * vorher.oeffnungen.size())
            state.SkipWithError("openings not copied");
        rueckgaengig = millisekunden([&] { c.rueckgaengig(); });
        if (!(c.dokument() == vorher)) state.SkipWithError("undo left another document");
    }
    state.counters["duplizieren_ms"] = duplizieren;
    state.counters["rueckgaengig_ms"] = rueckgaengig;
}
BENCHMARK(BM_AllesDuplizieren)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond);

// Rooms from walls on the bare grid (every cell a room), then once more (every ring has its room: the
// explanation).
void BM_RaeumeAusWaenden(benchmark::State& state) {
    CADWerkzeugController c(rasterPlan(state.range(0), false));
    double erste = 0, zweite = 0;
    for (auto _ : state) {
        erste = millisekunden([&] { c.raeumeAusWaendenErzeugenMitMeldung(); });
        const std::size_t raeume = c.dokument().raeume.size();
        if (raeume != std::size_t(zellen(state.range(0))) * std::size_t(zellen(state.range(0))))
            state.SkipWithError("not a room per cell");
        zweite = millisekunden([&] { c.raeumeAusWaendenErzeugenMitMeldung(); });
        if (c.dokument().raeume.size() != raeume) state.SkipWithError("rooms made twice");
    }
    state.counters["waende"] = double(c.dokument().waende.size());
    state.counters["raeume"] = double(c.dokument().raeume.size());
    state.counters["erste_ms"] = erste;
    state.counters["zweite_ms"] = zweite;
}
BENCHMARK(BM_RaeumeAusWaenden)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond);

// Rooms from walls where no ring closes (parallel walls, every end open): the explanation names the
// open ends and the closest two.
void BM_RaeumeAusWaendenOffen(benchmark::State& state) {
    auto d = CADWerkzeugController::standardDokument();
    std::vector<Wand> waende;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        Wand w(kelvo::UUID::generate(), d.geschosse[0].id, d.ebenen[0].id, CADPoint(), CADPoint(), 200, 2800,
               WandAusrichtung::mittig, "", "vollwand");
        const double x = double(i % 300) * 1000, y = double(i / 300) * 5000;
        w.achseStart = {x, y};
        w.achseEnde = {x, y + 4000};
        waende.push_back(w);
    }
    d.waende = CADListe<Wand>(std::move(waende));
    CADWerkzeugController c(std::move(d));
    double ms = 0;
    for (auto _ : state) {
        ms = millisekunden([&] { c.raeumeAusWaendenErzeugenMitMeldung(); });
        if (!c.dokument().raeume.empty() || !c.hinweis()) state.SkipWithError("no explanation");
    }
    state.counters["waende"] = double(c.dokument().waende.size());
    state.counters["erklaerung_ms"] = ms;
}
BENCHMARK(BM_RaeumeAusWaendenOffen)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond);

// A wall drawn across a room of a grid with a room in every cell: the stroke looks for the rings the
// new wall closes and splits the room. Median and max of 20 strokes in different cells.
void BM_StrichMitRaeumen(benchmark::State& state) {
    CADWerkzeugController c(rasterPlan(state.range(0), false));
    c.raeumeAusWaendenErzeugenMitMeldung();
    const int n = zellen(state.range(0));
    const std::size_t raeume = c.dokument().raeume.size();
    std::vector<double> striche;
    for (auto _ : state) {
        for (int s = 0; s < 20; ++s) {
            const int zelle = (s * 7919) % (n * n);
            const double x = (zelle % n) * raster + raster / 2, y = (zelle / n) * raster;
            striche.push_back(millisekunden([&] {
                c.beginneLinie({x, y});
                c.aktualisiereEnde({x, y + raster}, false);
                benchmark::DoNotOptimize(c.beendeWand(200, 2800, false));
            }));
        }
    }
    // Each stroke splits its room in two.
    if (c.dokument().raeume.size() != raeume + striche.size()) state.SkipWithError("rooms not split");
    std::sort(striche.begin(), striche.end());
    state.counters["waende"] = double(c.dokument().waende.size());
    state.counters["strich_median_ms"] = striche[striche.size() / 2];
    state.counters["strich_max_ms"] = striche.back();
}
BENCHMARK(BM_StrichMitRaeumen)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
