// Window moves as the tracker reports them: 200 in a row, each recorded into the window memory and
// written to the defaults at once; the goal is under 1 ms per move on average.
#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/qt/windows/KelvoFensterKennung.hpp"
#include "KelvoUI/qt/windows/KelvoFensterSatz.hpp"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

using namespace kelvo::ui;

namespace {

// A lazily built environment holds an offscreen Qt application, a defaults store under a temporary
// directory and one visible window. The timed loop shifts that window and reports each shift
// through bewegt, while the setup stays outside the timing.
constexpr int bewegungen = 200;

// Members are destroyed in reverse order, so the widgets go before the QApplication they need, and
// satz goes before the store it was built on.
struct Umgebung {
    std::filesystem::path wurzel = std::filesystem::temp_directory_path() / "kelvo-bench-fenster";
    std::unique_ptr<QApplication> app;
    std::unique_ptr<kelvo::platform::UserDefaults> ablage;
    std::unique_ptr<KelvoFensterSatz> satz;
    std::unique_ptr<QWidget> fenster;
    KelvoFensterAnsicht ansicht{"dokument", "/plaene/Haus.qvcad", kelvo::UUID::generate(), std::nullopt};

    Umgebung() {
        // Qt reads this variable while QApplication is constructed, so it has to be set first.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps referring to argc and argv for its whole life, hence the static
        // storage.
        static int argc = 1;
        static char name[] = "bench_fenster";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        std::filesystem::remove_all(wurzel);
        kelvo::platform::PlatformFolders::setOverrideRoot(wurzel);
        ablage = std::make_unique<kelvo::platform::UserDefaults>("bench-fenster");
        satz = std::make_unique<KelvoFensterSatz>(*ablage);
        // A memory of realistic size: twenty windows already remembered.
        for (int i = 0; i < 20; ++i) {
            QWidget w;
            w.setGeometry(20 * i, 10 * i, 500, 400);
            satz->melde(&w, {"dokument", "/plaene/" + std::to_string(i) + ".qvcad", kelvo::UUID::generate(),
                             std::nullopt});
        }
        fenster = std::make_unique<QWidget>();
        fenster->setGeometry(100, 100, 600, 400);
        fenster->show();
        satz->melde(fenster.get(), ansicht);
    }
};

Umgebung& umgebung() {
    static Umgebung u;
    return u;
}

void BM_Bewegungen(benchmark::State& state) {
    auto& u = umgebung();
    int x = 0;
    for (auto _ : state) {
        for (int i = 0; i < bewegungen; ++i) {
            // Within a run x goes 101, 102, up to 399, then 100, so no two successive positions
            // are equal.
            u.fenster->move(100 + (++x % 300), 100);
            u.satz->bewegt(u.fenster.get(), u.ansicht);
        }
    }
    // Items are single moves, but the reported time covers 200 of them: 1 ms per move reads as 200
    // ms.
    state.SetItemsProcessed(state.iterations() * bewegungen);
}
BENCHMARK(BM_Bewegungen)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
