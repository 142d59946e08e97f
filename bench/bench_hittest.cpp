// Hit testing and rubber-band selection on floor plans of 10,000 and 100,000 walls (a grid of 4 m rooms
// with one opening in every fifth wall and a dimension every 50 walls); each query must stay
// interactive, also right after an edit and right after a stroke on a plan with rooms.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADPlanIndex.hpp"
#include "bench/Befehlszaehler.hpp"
#include "bench/RasterPlan.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

using namespace kelvo::cad;

namespace {

// One opening in every fifth wall and a dimension every 50, topped up to the full count.
CADDocument rasterPlan(std::size_t anzahl) {
    return kelvo::bench::rasterPlan(anzahl, 5, 50, true);
}

CADWerkzeugController& controller(std::int64_t anzahl) {
    if (anzahl > 10000) {
        static CADWerkzeugController gross(rasterPlan(100000));
        return gross;
    }
    static CADWerkzeugController c(rasterPlan(10000));
    return c;
}

// The side of the square the plan covers, in mm.
double seite(std::int64_t anzahl) {
    return anzahl > 10000 ? 223 * 4000.0 : 70 * 4000.0;
}

void BM_Treffer(benchmark::State& state) {
    auto& c = controller(state.range(0));
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> k(0, seite(state.range(0)));
    std::size_t getroffen = 0;
    for (auto _ : state) {
        const auto a = c.auswahl(CADPoint{k(rng), k(rng)}, 300.0);
        getroffen += a.has_value();
        benchmark::DoNotOptimize(a);
    }
    state.counters["walls"] = double(c.dokument().waende.size());
    state.counters["hit_ratio"] = double(getroffen) / double(state.iterations());
}
BENCHMARK(BM_Treffer)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A point in the middle of a room: every kind is scanned to the end.
void BM_TrefferLeer(benchmark::State& state) {
    auto& c = controller(state.range(0));
    for (auto _ : state) {
        auto a = c.auswahl(CADPoint{2000 + 4000 * 35, 2000 + 4000 * 35}, 300.0);
        benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(BM_TrefferLeer)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_Aufziehen(benchmark::State& state) {
    auto& c = controller(state.range(0));
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> k(0, seite(state.range(0)) - 10000);
    std::size_t gefunden = 0;
    for (auto _ : state) {
        const CADPoint a{k(rng), k(rng)};
        const auto m = c.auswahl(a, CADPoint{a.x + 10000, a.y + 10000});
        gefunden += m.size();
        benchmark::DoNotOptimize(m);
    }
    state.counters["found_per_query"] = double(gefunden) / double(state.iterations());
}
BENCHMARK(BM_Aufziehen)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// One wall moved on a copy of the plan (an undo step's worth), then one hit test: the index follows
// the changed chunk only.
void BM_TrefferNachAenderung(benchmark::State& state) {
    auto& c = controller(state.range(0));
    CADDocument d = c.dokument();
    const CADPoint p{2000 + 4000 * 35, 4000 * 35};
    std::size_t i = 0;
    for (auto _ : state) {
        CADDocument kopie = d;
        kopie.waende.bearbeiten(i++ % kopie.waende.size()).dicke += 1;
        benchmark::DoNotOptimize(planSuche(kopie, CADPlanRahmen::um(p, 300)));
        d = std::move(kopie);
    }
}
BENCHMARK(BM_TrefferNachAenderung)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same grid with a room in every cell, each made of the cell's four walls as the ring search makes
// it (so a stroke finds those rings covered and adds only the rooms it closes).
CADDocument rasterPlanMitRaeumen(std::size_t anzahl) {
    auto d = rasterPlan(anzahl);
    const int n = anzahl > 10000 ? 223 : 70;
    constexpr double raster = 4000;
    const auto wandId = [&](int i, int j, bool senkrecht) {
        return d.waende[static_cast<std::size_t>(2 * (i * n + j) + (senkrecht ? 1 : 0))].id;
    };
    std::vector<Raum> raeume;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            Raum r(kelvo::UUID::generate(), d.geschosse[0].id, d.ebenen[0].id, {}, "Raum", {}, 2500, {},
                   std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0,
                   std::nullopt, std::nullopt);
            const double x = j * raster, y = i * raster, h = 100; // half the default thickness
            r.umriss = {{x + h, y + h},
                        {x + raster - h, y + h},
                        {x + raster - h, y + raster - h},
                        {x + h, y + raster - h}};
            r.name = "Raum " + std::to_string(raeume.size() + 1);
            // Bottom, right, top, left: rows i and i + 1 of the horizontal walls, columns j and j + 1 of
            // the vertical ones.
            r.quellWandIds = {wandId(i, j, false), wandId(j + 1, i, true), wandId(i + 1, j, false),
                              wandId(j, i, true)};
            raeume.push_back(std::move(r));
        }
    d.raeume = CADListe<Raum>(std::move(raeume));
    return d;
}

// A stroke (a wall drawn across a room), then one hit test at a random point of the
// plan: what the first search after the edit rebuilds is paid here. Counters: the hit test's median,
// p99 and max in µs and the median and p99 of its instructions (user space, steady under load), beside
// the hit test of an unchanged plan; the stroke's median in ms. Goal: p99 ≤ 100 µs at a load of 8.
void BM_TrefferNachStrichMitRaeumen(benchmark::State& state) {
    const auto anzahl = static_cast<std::size_t>(state.range(0));
    const int n = kelvo::bench::rasterZellen(anzahl);
    const int proben = static_cast<int>(state.range(1));
    auto c = std::make_unique<CADWerkzeugController>(rasterPlanMitRaeumen(anzahl));
    // The stroke runs the ring search as a user's does (among the walls near it); its cost is in the
    // stroke's counter, not the hit test's.
    std::mt19937_64 rng(9);
    std::uniform_real_distribution<double> k(0, seite(state.range(0)));
    kelvo::bench::Befehlszaehler zaehler;
    std::vector<double> nach, nachBefehle, ruhig, ruhigBefehle, strich;
    for (auto _ : state) {
        for (int s = 0; s < proben; ++s) {
            // A new cell each time, along the diagonal and then beside it.
            const int zelle = (s * 37) % (n * n);
            const double x = (zelle % n) * 4000.0 + 2000, y = (zelle / n) * 4000.0;
            const auto zug = zaehler.miss([&] {
                c->beginneLinie({x, y});
                c->aktualisiereEnde({x, y + 4000}, false);
                benchmark::DoNotOptimize(c->beendeWand(200, 2800, false));
            });
            strich.push_back(zug.mikrosekunden * 1e-3);
            const CADPoint p{k(rng), k(rng)};
            const auto a = zaehler.miss([&] { benchmark::DoNotOptimize(c->auswahl(p, 300.0)); });
            nach.push_back(a.mikrosekunden);
            nachBefehle.push_back(a.befehle);
            const CADPoint q{k(rng), k(rng)};
            const auto b = zaehler.miss([&] { benchmark::DoNotOptimize(c->auswahl(q, 300.0)); });
            ruhig.push_back(b.mikrosekunden);
            ruhigBefehle.push_back(b.befehle);
        }
    }
    using kelvo::bench::anteilWert;
    state.counters["raeume"] = double(c->dokument().raeume.size());
    state.counters["nach_median_us"] = anteilWert(nach, 0.5);
    state.counters["nach_p99_us"] = anteilWert(nach, 0.99);
    state.counters["nach_max_us"] = anteilWert(nach, 1.0);
    if (anteilWert(nachBefehle, 0.0) >= 0) {
        state.counters["nach_befehle"] = anteilWert(nachBefehle, 0.5);
        state.counters["nach_befehle_p99"] = anteilWert(nachBefehle, 0.99);
        state.counters["ruhig_befehle"] = anteilWert(ruhigBefehle, 0.5);
    }
    state.counters["ruhig_p99_us"] = anteilWert(ruhig, 0.99);
    state.counters["strich_median_ms"] = anteilWert(strich, 0.5);
}
BENCHMARK(BM_TrefferNachStrichMitRaeumen)
    ->Args({10000, 500})
    ->Args({100000, 500})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
