// Snap search on a large storey, and the length parser and measure texts in bulk.
#include "KelvoCAD/geometry/CADFang.hpp"
#include "KelvoCAD/geometry/CADMassAnzeige.hpp"
#include "KelvoCAD/geometry/CADMassParser.hpp"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

using namespace kelvo::cad;

namespace {

// A grid of 4000 x 3000 rooms until 10,000 (or 100,000) walls: every horizontal wall carries a door,
// every cell a room.
CADDocument baueGeschoss(std::size_t anzahl) {
    CADDocument d = CADDocument::neu("Bench");
    d.geschosse = {};
    d.ebenen = {};
    const kelvo::UUID geschoss = kelvo::UUID::generate();
    // The grid is slightly larger than asked. 71 x 70 cells give 71 * 71 = 5041 horizontal and 72
    // * 70 = 5040 vertical walls, 10081 together, and 224 x 223 cells give 100351. neueWand cuts
    // the surplus.
    const int spalten = anzahl > 10000 ? 224 : 71, zeilen = anzahl > 10000 ? 223 : 70;
    std::vector<Wand> waende;
    std::vector<Oeffnung> oeffnungen;
    const auto neueWand = [&](CADPoint a, CADPoint b) {
        // Once the count is reached, further walls are dropped silently, so a caller must not
        // assume that a wall was added.
        if (waende.size() >= anzahl) return;
        Wand w(kelvo::UUID::generate(), geschoss, kelvo::UUID(), a, b, 200, 2800, WandAusrichtung::mittig, "",
               "vollwand");
        waende.push_back(w);
    };
    for (int j = 0; j <= zeilen; ++j)
        for (int i = 0; i < spalten; ++i) {
            neueWand({i * 4000.0, j * 3000.0}, {(i + 1) * 4000.0, j * 3000.0});
            // waende.back() is the wall just added only while the cap is not reached. That holds
            // here, since 5041 horizontal walls stay below 10000 and 50176 below 100000.
            Oeffnung o(kelvo::UUID::generate(), waende.back().id, kelvo::UUID(), 1000, 900, 0, 0,
                       OeffnungsArt::tuer, AnschlagSeite::links, false, std::nullopt, std::nullopt);
            oeffnungen.push_back(o);
        }
    // The vertical walls come last, so the cap removes them from the right edge: for 10000 the
    // last 81 are missing, which is all of column 71 and the upper 11 of column 70.
    for (int i = 0; i <= spalten; ++i)
        for (int j = 0; j < zeilen; ++j)
            neueWand({i * 4000.0, j * 3000.0}, {i * 4000.0, (j + 1) * 3000.0});
    std::vector<Raum> raeume;
    for (int j = 0; j < zeilen; ++j)
        for (int i = 0; i < spalten; ++i) {
            Raum r(kelvo::UUID::generate(), geschoss, {}, {}, "Raum", {}, 2500, {}, std::nullopt,
                   std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt,
                   std::nullopt);
            // The outline lies 120 inside the grid lines on each side, which leaves 4000 - 240 =
            // 3760 by 3000 - 240 = 2760.
            const double x = i * 4000.0 + 120, y = j * 3000.0 + 120;
            r.umriss = {{x, y}, {x + 3760, y}, {x + 3760, y + 2760}, {x, y + 2760}};
            raeume.push_back(r);
        }
    std::vector<CADBogen> boegen;
    // The arc centres run along y = 1500 from x = 500 to 279100. That nearly spans the small plan,
    // 284000 wide, but only the left part of the large one.
    for (int k = 0; k < 200; ++k) {
        CADBogen b(kelvo::UUID(), kelvo::UUID(), {k * 1400.0 + 500, 1500}, 400, 0, 180, 0);
        boegen.push_back(b);
    }
    d.waende.setze(std::move(waende));
    d.oeffnungen.setze(std::move(oeffnungen));
    d.raeume.setze(std::move(raeume));
    d.boegen.setze(std::move(boegen));
    return d;
}

const CADDocument& grossesGeschoss(std::int64_t anzahl = 10000) {
    // Both plans are built on the first call, whichever size is asked for. The benchmarks fetch
    // their plan before the timed loop, so this cost is not measured.
    static const CADDocument zehntausend = baueGeschoss(10000);
    static const CADDocument hunderttausend = baueGeschoss(100000);
    return anzahl > 10000 ? hunderttausend : zehntausend;
}

// Cursor inside a room, away from every candidate: every step of the search runs and finds nothing.
void BM_FangOhneTreffer(benchmark::State& state) {
    const CADDocument& d = grossesGeschoss(state.range(0));
    // Cell 35/35, whose corner is at 140000/105000, exists in both plans, so one position serves
    // both sizes. The cursor is 2500/1900 into the 4000 x 3000 cell: the nearest wall axis is 1100
    // away, and the room's middle at 2000/1500 is also well clear.
    const CADFang::Parameter p(CADPoint{140000.0 + 1300, 105000.0 + 1300}, 60, 0, false, std::nullopt,
                               std::nullopt, std::nullopt, {}, 0, CADFang::erweiterteZiele());
    const CADPoint cursor{140000.0 + 2500, 105000.0 + 1900};
    for (auto _ : state)
        benchmark::DoNotOptimize(CADFang::fang(cursor, d, p));
    state.counters["walls"] = static_cast<double>(d.waende.size());
}
BENCHMARK(BM_FangOhneTreffer)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same cursor with the default targets: no parallel, whose search takes every segment.
void BM_FangOhneTrefferStandard(benchmark::State& state) {
    const CADDocument& d = grossesGeschoss(state.range(0));
    // Everything but the target set equals BM_FangOhneTreffer, so the difference between the two
    // times is the cost of the extra targets.
    const CADFang::Parameter p(CADPoint{140000.0 + 1300, 105000.0 + 1300}, 60, 0, false, std::nullopt,
                               std::nullopt, std::nullopt, {}, 0, CADFang::standardZiele());
    const CADPoint cursor{140000.0 + 2500, 105000.0 + 1900};
    for (auto _ : state)
        benchmark::DoNotOptimize(CADFang::fang(cursor, d, p));
}
BENCHMARK(BM_FangOhneTrefferStandard)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Cursor near a wall crossing with the default targets: wall points and intersections decide.
void BM_FangWandecke(benchmark::State& state) {
    const CADDocument& d = grossesGeschoss(state.range(0));
    const CADFang::Parameter p(std::nullopt, 60, 15, false, std::nullopt, std::nullopt, std::nullopt, {}, 0,
                               CADFang::standardZiele());
    // The crossing at 140000/105000 is 25 away, from offsets of 20 and 15.
    const CADPoint cursor{140000.0 + 20, 105000.0 - 15};
    for (auto _ : state)
        benchmark::DoNotOptimize(CADFang::fang(cursor, d, p));
}
BENCHMARK(BM_FangWandecke)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

std::vector<std::string> eingaben() {
    const std::vector<std::string> muster{
        "2500",  "2,5 m", "1 m 20 cm",         "5' 6\"",  "1 1/2 m", "(1200 + 300) * 2",
        "1.500", "3/4\"", "10 \xe2\x88\x92 3", "12,75cm", "5 3",     "abc"};
    std::vector<std::string> out;
    out.reserve(100000);
    // The seed is fixed and the raw generator output is defined by the standard, so every run
    // parses the same list in the same order.
    std::mt19937 rng(1);
    for (int i = 0; i < 100000; ++i)
        out.push_back(muster[rng() % muster.size()]);
    return out;
}

void BM_LaengenParser100k(benchmark::State& state) {
    // The texts are made before the loop, so only the parsing is timed.
    const auto texte = eingaben();
    for (auto _ : state)
        for (const auto& t : texte)
            benchmark::DoNotOptimize(CADMassParser::millimeter(t, CADVorlagenWerte::Einheiten::cm));
    // One iteration parses the whole list, so the item rate is lengths per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texte.size()));
}
BENCHMARK(BM_LaengenParser100k)->Unit(benchmark::kMillisecond);

void BM_Mass100k(benchmark::State& state) {
    std::vector<double> werte;
    std::mt19937 rng(2);
    std::uniform_real_distribution<double> v(0, 20000);
    // The values are drawn ahead of the loop, which keeps the random generator out of the measured
    // time.
    for (int i = 0; i < 100000; ++i)
        werte.push_back(v(rng));
    for (auto _ : state)
        for (const double w : werte)
            benchmark::DoNotOptimize(CADMassAnzeige::mass(w));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(werte.size()));
}
BENCHMARK(BM_Mass100k)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
