// The autosave copy of a changed document of 10,000 walls and 2,000 rooms, as the window's tick writes
// it: the whole ".qvcad" into the recovery folder, without the plan picture (goal: under 0.5 s).
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/state/CADAppState.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "KelvoPreferences/RecoveryStore.hpp"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

using namespace kelvo;
using namespace kelvo::cad;

namespace {

CADDocument zehntausendWaende() {
    auto d = CADDocument::neu("Bench");
    const auto geschoss = d.geschosse[0].id;
    const auto ebene = d.ebenen[0].id;
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> k(-50000.0, 50000.0);
    std::vector<Wand> waende;
    for (int i = 0; i < 10000; ++i) {
        Wand w(UUID::generate(), geschoss, ebene, {k(rng), k(rng)}, {k(rng), k(rng)}, i % 2 ? 240 : 175.5,
               2800, WandAusrichtung::mittig, "", "vollwand");
        waende.push_back(std::move(w));
    }
    d.waende = CADListe<Wand>(std::move(waende));
    std::vector<Raum> raeume;
    for (int i = 0; i < 2000; ++i) {
        Raum r(UUID::generate(), geschoss, ebene, {}, "Raum", {}, 2500, {}, std::nullopt, std::nullopt,
               std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt, std::nullopt);
        const double x = k(rng), y = k(rng);
        r.umriss = {{x, y}, {x + 4000, y}, {x + 4000, y + 3500}, {x, y + 3500}};
        r.name = "Raum " + std::to_string(i);
        raeume.push_back(std::move(r));
    }
    d.raeume = CADListe<Raum>(std::move(raeume));
    return d;
}

void BM_Sicherungskopie(benchmark::State& state) {
    int argc = 1;
    char name[] = "bench_autosave";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    const auto ordner = std::filesystem::temp_directory_path() /
                        ("kelvo-bench-autosave-" + UUID::generate().lowercaseString());
    {
        preferences::RecoveryStore recovery("KelvoCAD", ordner);
        recovery.beginSession();
        app::CADAppState fenster({[] { return true; }, [] {}}, &recovery, nullptr, false);
        fenster.ersetzeDurchImport(zehntausendWaende(), false);
        for (auto _ : state)
            fenster.schreibeSicherungskopie(true);
    }
    std::filesystem::remove_all(ordner);
}
BENCHMARK(BM_Sicherungskopie)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
