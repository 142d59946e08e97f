// Hit testing and rubber-band selection on floor plans of 10,000 and 100,000 walls (a grid of 4 m rooms
// with one opening in every fifth wall and a dimension every 50 walls); each query must stay
// interactive, also right after an edit.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADPlanIndex.hpp"

#include <benchmark/benchmark.h>

#include <random>

using namespace kelvo::cad;

namespace {

CADDocument rasterPlan(std::size_t anzahl) {
    auto d = CADWerkzeugController::standardDokument();
    const auto geschoss = d.geschosse[0].id;
    const auto ebene = d.ebenen[0].id;
    // 2 × 70 × 71 = 9,940 walls, 2 × 223 × 224 = 99,904, topped up below
    const int n = anzahl > 10000 ? 223 : 70;
    constexpr double raster = 4000;
    std::vector<Wand> waende;
    std::vector<Oeffnung> oeffnungen;
    std::vector<Bemassung> bemassungen;
    const auto wand = [&](CADPoint a, CADPoint b) {
        Wand w;
        w.id = kelvo::UUID::generate();
        w.geschossId = geschoss;
        w.ebeneId = ebene;
        w.achseStart = a;
        w.achseEnde = b;
        waende.push_back(w);
        if (waende.size() % 5 == 0) {
            Oeffnung o;
            o.id = kelvo::UUID::generate();
            o.wandId = w.id;
            o.ebeneId = ebene;
            o.abstandAufAchse = raster / 2;
            o.breite = 900;
            o.hoehe = 2100;
            oeffnungen.push_back(o);
        }
        if (waende.size() % 50 == 0) {
            // Anchored to the wall's ends, as a placed dimension is.
            bemassungen.push_back(Bemassung::erstelle(
                kelvo::UUID::generate(), ebene, BemassungsArt::linear, {a, b}, 500,
                std::vector<BemassungsAnker>{BemassungsAnker::wandEndpunkt(w.id, WandAnkerEnde::start),
                                             BemassungsAnker::wandEndpunkt(w.id, WandAnkerEnde::ende)}));
        }
    };
    for (int i = 0; i <= n; ++i) {
        for (int j = 0; j < n; ++j) {
            wand({j * raster, i * raster}, {(j + 1) * raster, i * raster});
            wand({i * raster, j * raster}, {i * raster, (j + 1) * raster});
        }
    }
    for (int k = 0; waende.size() < anzahl; ++k)
        wand({k * raster, -raster}, {(k + 1) * raster, -raster});
    d.waende = CADListe<Wand>(std::move(waende));
    d.oeffnungen = CADListe<Oeffnung>(std::move(oeffnungen));
    d.bemassungen = CADListe<Bemassung>(std::move(bemassungen));
    return d;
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

} // namespace

BENCHMARK_MAIN();
