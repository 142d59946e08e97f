// One update cycle of the 3D pane when only the selection changed, on a scene of 2,000 elements
// (1,500 walls, 500 box bodies): the "no rebuild" decision (a full comparison of the document), the
// glow moved to the new selection, isolation off and the aids of the selected body. The goal is under
// 5 ms per cycle.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/view3d/DreiDViewportKoordinator.hpp"

#include <benchmark/benchmark.h>

using namespace kelvo::app;
using namespace kelvo::cad;

namespace {

CADDocument dokument(std::vector<kelvo::UUID>& koerperIds) {
    CADDocument d = CADWerkzeugController::standardDokument();
    const kelvo::UUID g = d.geschosse[0].id, e = d.ebenen[0].id;
    for (int i = 0; i < 1500; ++i) {
        const double x = (i % 50) * 5000.0, y = (i / 50) * 4000.0;
        Wand w(kelvo::UUID::generate(), g, e, {x, y}, {x + 3000, y}, 200, 2800, WandAusrichtung::mittig, "",
               "vollwand");
        d.waende.push_back(w);
    }
    for (int i = 0; i < 500; ++i) {
        auto k = CADKoerper::vorlage(CADKoerper::Art::quader, g, e, "K",
                                     {(i % 25) * 3000.0, -5000.0 - (i / 25) * 3000.0, 0});
        k.breite = k.tiefe = k.hoehe = 600;
        koerperIds.push_back(k.id);
        d.koerper.push_back(k);
    }
    return d;
}

void BM_AuswahlZyklus(benchmark::State& state) {
    std::vector<kelvo::UUID> ids;
    CADWerkzeugController controller(dokument(ids));
    CADDreiDZugAnzeige anzeige;
    DreiDSzenenAnsicht ansicht;
    DreiDViewportKoordinator k(controller, anzeige);
    k.symbolGeometrien = [](const CADDocument&) { return CADSceneGraph::SymbolGeometrien{}; };
    k.ansichtSetzen(&ansicht);
    k.aktualisiere();
    std::size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        controller.waehle(CADAuswahl::koerper(ids[i++ % ids.size()]));
        state.ResumeTiming();
        k.aktualisiere();
    }
    if (k.neubauten() != 1) state.SkipWithError("the scene was rebuilt");
}
BENCHMARK(BM_AuswahlZyklus)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
