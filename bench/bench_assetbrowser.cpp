// The asset browser's filter over 10,000 assets, one search keystroke per iteration (goal: under 10 ms),
// and its duplicate search over 1,000 files of 1 MiB (goal: the first run within 1.2 x sha256sum over the
// same files; a later run reads only the members of groups). The files take 1 GiB of temporary space.
#include "KelvoAssetKit/AssetLibrary/AssetLibraryViewModel.hpp"
#include "KelvoAssetKit/store/AssetStore.hpp"
#include "KelvoReactiveKit/MainExecutor.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

using namespace kelvo;
using namespace kelvo::assets;

namespace {

// Times two parts of the asset library's view model: filtering a large in-memory list as the
// search text changes, and finding files with equal content on disk. The filter benchmark sets the
// asset list directly, while the duplicate benchmark writes real files, saves their records in a
// store and loads them through the view model. Loading and duplicate search report back through
// callbacks, so the code runs the main executor until a flag is set. The duplicate benchmark also
// times sha256sum over the same files as its yardstick.
std::shared_ptr<AssetLibraryViewModel> browserMitAssets() {
    const auto ordner =
        std::filesystem::temp_directory_path() / ("KelvoBrowserBench-" + UUID::generate().uuidString());
    std::filesystem::create_directories(ordner);
    auto vm = AssetLibraryViewModel::erstelle(std::make_shared<AssetStore>(ordner / "KelvoAssetKit.sqlite"),
                                              std::nullopt, std::nullopt, {});
    std::vector<Asset> assets;
    for (int i = 0; i < 10000; ++i) {
        // Every 50th name ends in "Fassade", 200 of the 10,000; no other name contains an f, so
        // even the one-letter search can tell them apart.
        assets.emplace_back(
            UUID::generate(),
            "Grundriss Erdgeschoss Variante " + std::to_string(i) + (i % 50 == 0 ? " Fassade" : ""),
            std::filesystem::path(), i % 3 == 0 ? AssetType::image : AssetType::vector, AssetSource::local,
            std::vector<std::string>(), AssetMetadata(), AssetTime{}, AssetTime{}, AssetSyncStatus::local);
    }
    vm->assets.set(std::move(assets));
    return vm;
}

void BM_FilterPerKeystroke(benchmark::State& state) {
    auto vm = browserMitAssets();
    const std::string suche = "fassade";
    size_t i = 0;
    for (auto _ : state) {
        // The text grows by a letter per iteration and then starts over: i = 0 gives "f", i = 6
        // gives "fassade", i = 7 gives "f" again. It differs from the previous one each time, so
        // the last result cannot simply be reused.
        vm->searchText.set(suche.substr(0, 1 + i++ % suche.size()));
        benchmark::DoNotOptimize(vm->filteredAssets.value().size());
    }
}
BENCHMARK(BM_FilterPerKeystroke)->Unit(benchmark::kMillisecond);

struct DublettenBestand {
    std::filesystem::path ordner =
        std::filesystem::temp_directory_path() / ("KelvoDublettenBench-" + UUID::generate().uuidString());
    std::shared_ptr<AssetStore> store;

    DublettenBestand() {
        // Creates ordner as well, which must exist before the store opens its database there.
        std::filesystem::create_directories(ordner / "dateien");
        store = std::make_shared<AssetStore>(ordner / "KelvoAssetKit.sqlite");
        std::string inhalt(1 << 20, 'x');
        for (int i = 0; i < 1000; ++i) {
            // Every tenth file has a twin, so a hundred groups form.
            const int wert = i % 10 == 0 ? i + 1 : i;
            // Only the first four bytes differ between files: 0 and 1 both get 1, 10 and 11 both
            // get 11. That makes 100 pairs and 800 single files, all of equal size, so size alone
            // rules nothing out.
            std::memcpy(inhalt.data(), &wert, sizeof wert);
            Asset a(UUID::generate(), "Datei " + std::to_string(i),
                    ordner / "dateien" / (std::to_string(i) + ".bin"), AssetType::other, AssetSource::local,
                    {}, {}, AssetTime{}, AssetTime{}, AssetSyncStatus::local);
            // The temporary stream closes at the end of this statement, so the file is complete
            // before its record is saved.
            std::ofstream(a.url, std::ios::binary) << inhalt;
            store->save(a);
        }
    }
    ~DublettenBestand() { std::filesystem::remove_all(ordner); }
};

// Turns the asynchronous search into a blocking call, so that the caller can time it from start to
// callback.
void suche(AssetLibraryViewModel& vm) {
    bool fertig = false;
    vm.findeDubletten([&] { fertig = true; });
    reactive::MainExecutor::main().runUntil([&] { return fertig; }, std::chrono::minutes(10));
}

void BM_DublettenErsterUndZweiterLauf(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        DublettenBestand bestand;
        const auto system = std::chrono::steady_clock::now();
        // Runs before the view model's search, so the files have been read once by then. The
        // measured time includes starting the shell.
        std::system(("sha256sum " + (bestand.ordner / "dateien").string() + "/*.bin > /dev/null").c_str());
        const double sha256sum =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - system).count();
        auto vm = AssetLibraryViewModel::erstelle(bestand.store, std::nullopt, std::nullopt, {});
        bool geladen = false;
        vm->loadAssets([&] { geladen = true; });
        reactive::MainExecutor::main().runUntil([&] { return geladen; }, std::chrono::minutes(1));
        state.ResumeTiming();
        const auto erster = std::chrono::steady_clock::now();
        suche(*vm);
        const double ersterLauf =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - erster).count();
        // Reset first, or runUntil would see the flag from the first load and return at once.
        geladen = false;
        vm->loadAssets([&] { geladen = true; });
        reactive::MainExecutor::main().runUntil([&] { return geladen; }, std::chrono::minutes(1));
        const auto zweiter = std::chrono::steady_clock::now();
        suche(*vm);
        const double zweiterLauf =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - zweiter).count();
        // The benchmark's own time spans both searches and the reload between them; these counters
        // keep them apart. A first run of 2.4 s against 2.0 s for sha256sum gives a verhaeltnis of
        // 1.2, right at the goal.
        state.counters["sha256sum_s"] = sha256sum;
        state.counters["erster_lauf_s"] = ersterLauf;
        state.counters["zweiter_lauf_s"] = zweiterLauf;
        state.counters["verhaeltnis"] = ersterLauf / sha256sum;
    }
}
// One iteration, because each writes the whole set of files anew.
BENCHMARK(BM_DublettenErsterUndZweiterLauf)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
