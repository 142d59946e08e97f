// The 3D scene of a large estate: n × n houses of four walls with a door, a window and a room. The
// model tree alone, the fitted scene, and the whole picture (tree, scene, drawing, PNG) at 1600 × 1200.
#include "KelvoCAD/scene/CADSceneBild.hpp"
#include "KelvoRender/CADSceneBildPNG.hpp"

#include "KelvoCAD/mesh/CADSceneGraph.hpp"
#include "KelvoCAD/model/CADDocument.hpp"

#include <benchmark/benchmark.h>

using namespace kelvo;
using namespace kelvo::cad;

namespace {

// Lays out an estate of n × n identical houses and times what is derived from it: the model tree,
// eckStuempe on its own, the fitted scene and the finished PNG. Each benchmark takes n as its
// argument and builds the document before its timed loop, so the cost of siedlung stays out of the
// result. The documents are const and only read inside the loops, so every iteration works on the
// same input.
CADDocument siedlung(int n) {
    CADDocument d = CADDocument::neu("Siedlung");
    // Everything below refers to the first storey and the first layer, so the new document must
    // come with at least one of each.
    const UUID g = d.geschosse[0].id, e = d.ebenen[0].id;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // Houses of 10000 by 8000 stand on a pitch of 15000 by 12000, so gaps of 5000 and 4000
            // keep neighbours from touching.
            const double x = i * 15000.0, y = j * 12000.0;
            const CADPoint ecken[] = {{x, y}, {x + 10000, y}, {x + 10000, y + 8000}, {x, y + 8000}};
            // The modulo closes the ring: for k = 3 the wall runs from corner 3 back to corner 0.
            // Side 0 gets the door, the other three a window each.
            for (int k = 0; k < 4; ++k) {
                Wand w(UUID::generate(), g, e, ecken[k], ecken[(k + 1) % 4], 240, 2750,
                       WandAusrichtung::mittig, "", "vollwand");
                d.waende.push_back(w);
                Oeffnung o(UUID::generate(), w.id, e, 3000, 1000, k == 0 ? 2000 : 1200, k == 0 ? 0 : 900,
                           k == 0 ? OeffnungsArt::tuer : OeffnungsArt::fenster, AnschlagSeite::links, false,
                           std::nullopt, std::nullopt);
                d.oeffnungen.push_back(o);
            }
            // The outline is the wall axes moved in by 120, half the thickness of 240, so it
            // follows the inner faces: 10000 - 120 = 9880.
            Raum r(UUID::generate(), g, e,
                   {{x + 120, y + 120}, {x + 9880, y + 120}, {x + 9880, y + 7880}, {x + 120, y + 7880}},
                   "Raum", {}, 2500, {}, std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht,
                   {}, {}, {}, 0, std::nullopt, std::nullopt);
            d.raeume.push_back(r);
        }
    return d;
}

void BM_SzenenBaum(benchmark::State& state) {
    const CADDocument d = siedlung(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto baum = CADSceneGraph::knoten(d, {}, {});
        benchmark::DoNotOptimize(baum);
    }
    state.counters["waende"] = static_cast<double>(d.waende.size());
}

void BM_EckStuempe(benchmark::State& state) {
    const CADDocument d = siedlung(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto e = CADSceneGraph::eckStuempe(d);
        benchmark::DoNotOptimize(e);
    }
}

void BM_SzeneEingepasst(benchmark::State& state) {
    const CADDocument d = siedlung(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The ratio 4.0 / 3 equals that of the 1600 by 1200 picture in BM_BildPNG.
        auto s = CADSceneBild::szene(d, {}, CADSceneBild::Kamera::iso, 4.0 / 3, true, {});
        benchmark::DoNotOptimize(s);
    }
    state.counters["waende"] = static_cast<double>(d.waende.size());
}

void BM_BildPNG(benchmark::State& state) {
    const CADDocument d = siedlung(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto png = CADSceneBild::png(d, {}, 1600, 1200, CADSceneBild::Kamera::iso, true);
        if (!png) state.SkipWithError("no picture");
        benchmark::DoNotOptimize(png);
    }
    state.counters["waende"] = static_cast<double>(d.waende.size());
}

} // namespace

// The wall count is 4n², here 100, 1600, 4900 and 10000, so times are to be compared with n², not
// n.
BENCHMARK(BM_SzenenBaum)->Arg(5)->Arg(20)->Arg(35)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EckStuempe)->Arg(20)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SzeneEingepasst)->Arg(5)->Arg(20)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BildPNG)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
