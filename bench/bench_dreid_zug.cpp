// One pointer move of a gizmo drag in the 3D pane on a scene of 2,000 elements (1,500 walls, 500 box
// bodies): the drag line, the projection of two points, the grid snap, the preview move of the node,
// the published value and read-out, and the pane's update cycle that the published value runs (no
// rebuild). The goal is under 2 ms per move.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/scene/CADSzenenSuche.hpp"
#include "KelvoCADAppLib/view3d/DreiDViewportKoordinator.hpp"
#include "KelvoCADAppLib/view3d/DreiDZugFuehrung.hpp"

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

void BM_ZugBewegung(benchmark::State& state) {
    std::vector<kelvo::UUID> ids;
    CADWerkzeugController controller(dokument(ids));
    controller.rasterSchrittSetzen(10);
    CADDreiDZugAnzeige anzeige;
    DreiDSzenenAnsicht ansicht;
    DreiDViewportKoordinator k(controller, anzeige);
    k.symbolGeometrien = [](const CADDocument&) { return CADSceneGraph::SymbolGeometrien{}; };
    k.ansichtSetzen(&ansicht);
    const kelvo::UUID id = ids[ids.size() / 2];
    controller.waehle(CADAuswahl::koerper(id));
    k.aktualisiere();
    ansicht.einpassen(1200, 800);
    DreiDZugFuehrung zug(k);
    zug.beginne(CADDreiDZugZiel::verschieben(id, CADDreiDAchse::x));
    const auto mitte = *k.knotenMitte(CADAuswahl::koerper(id));
    int i = 0;
    for (auto _ : state) {
        const auto p = CADSzenenSuche::projiziere(*ansicht.blickKamera(),
                                                  {mitte.x + (i++ % 200) * 7.0, mitte.y, mitte.z}, 1200, 800);
        zug.aktualisiere({p->x, p->y}, 1200, 800);
        k.aktualisiere();
    }
    zug.abbruch();
    if (k.neubauten() != 1) state.SkipWithError("the scene was rebuilt");
}
BENCHMARK(BM_ZugBewegung)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
