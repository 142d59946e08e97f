// One published edit in the plan work area: the sample house with 8 sheets listed, each thumbnail
// rendered again at 36 dpi, and the page preview drawn again at 800 × 600. The goal is under 300 ms.
#include "KelvoCAD/controller/CADAenderung.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/plan/CADPlan.hpp"
#include "KelvoCAD/plan/CADPlanBearbeitung.hpp"
#include "KelvoCAD/templates/CADVorlagenBau.hpp"
#include "KelvoCADAppLib/plan/PlanBereichView.hpp"
#include "KelvoCADAppLib/plan/PlanDruckvorschau.hpp"
#include "KelvoCADAppLib/plan/PlanSeitenleiste.hpp"
#include "KelvoCADAppLib/plan/PlanThumbnailCache.hpp"
#include "KelvoCADAppLib/plan/PlanVorschauBereich.hpp"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>

using namespace kelvo::app;
using namespace kelvo::cad;

namespace {

// Members are destroyed in reverse order: the view first, then this reference to the controller,
// and the application last. Keep that order, as Qt widgets must not outlive their QApplication.
struct PbUmgebung {
    std::unique_ptr<QApplication> app;
    std::shared_ptr<CADWerkzeugController> controller;
    std::unique_ptr<PlanBereichView> view;

    PbUmgebung() {
        // Must come before the QApplication is constructed, because Qt picks its platform plugin
        // there. With "offscreen" the benchmark needs no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps a reference to argc and uses argv for as long as it lives, so these
        // are static; plain locals would dangle once the constructor returns.
        static int argc = 1;
        static char name[] = "bench_planbereich";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        const CADVorlagenBau::Ausstattung ausstattung(false, false, true, false);
        const CADVorlagenBau::Masse masse(std::nullopt, std::nullopt, 2, std::nullopt, std::nullopt,
                                          std::nullopt);
        auto d = CADVorlagenBau::erzeuge(CADVorlagenBau::Art::einfamilienhaus, masse, ausstattung);
        // Sheets 1 to 8 alternate between A4 (i = 0, 2, 4, 6) and A3. They are added before the
        // controller exists, so they are part of its starting document and not edits made through
        // it.
        for (int i = 0; i < 8; ++i)
            CADPlanBearbeitung::anhaengen(
                d, CADPlan::neuerVorlagenPlan(i + 1, i % 2 ? Blattformat::a3 : Blattformat::a4,
                                              Ausrichtung::quer, std::nullopt, nullptr, std::nullopt));
        controller = std::make_shared<CADWerkzeugController>(d);
        view = std::make_unique<PlanBereichView>(controller);
        view->show();
        // The page area at 800 × 600 inside the 6 px margin.
        view->resize(1200, 1000);
        // 800 + 2 × 6 = 812 and 600 + 2 × 6 = 612. The fixed size keeps the layout from stretching
        // the area with the window.
        view->vorschauBereich()->vorschau()->flaeche()->setFixedSize(812, 612);
        // Gets the first layout and painting done before anything is timed; the second call picks
        // up events posted while the first one ran.
        QApplication::processEvents();
        QApplication::processEvents();
    }
};

void BM_PlanBereichEineAenderung(benchmark::State& state) {
    // Static, because the library may call this function several times to settle on an iteration
    // count, while only one QApplication may exist at a time. Later calls therefore go on with the
    // already edited document.
    static PbUmgebung u;
    auto* flaeche = u.view->vorschauBereich()->vorschau()->flaeche();
    double x = 0;
    for (auto _ : state) {
        // A new value in each pass of a run (10, 20, 30 and so on), so that an edit does not
        // repeat the one before it.
        x += 10;
        kelvo::cad::aendere(*u.controller, "cad.schritt.eigenschaft",
                            [&](CADDocument& d) { d.waende.bearbeiten(0).achseStart.x = x; });
        // Lets work that the edit queued in the event loop run inside the timed pass.
        QApplication::processEvents();
        // Unlike update(), repaint() draws at once, so the preview's drawing counts in this pass
        // and is not put off to a later one.
        flaeche->repaint();
    }
    state.counters["thumbnails"] = static_cast<double>(u.view->thumbnails().anzahl());
    state.counters["renderungen"] = static_cast<double>(u.view->thumbnails().renderungen());
}
BENCHMARK(BM_PlanBereichEineAenderung)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
