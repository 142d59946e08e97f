// The asset browser's filter over 10,000 assets, one search keystroke per iteration (goal: under 10 ms).
#include "KelvoAssetKit/AssetLibrary/AssetLibraryViewModel.hpp"
#include "KelvoAssetKit/store/AssetStore.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace kelvo;
using namespace kelvo::assets;

namespace {

std::shared_ptr<AssetLibraryViewModel> browserMitAssets() {
    const auto ordner =
        std::filesystem::temp_directory_path() / ("KelvoBrowserBench-" + UUID::generate().uuidString());
    std::filesystem::create_directories(ordner);
    auto vm = AssetLibraryViewModel::erstelle(std::make_shared<AssetStore>(ordner / "KelvoAssetKit.sqlite"),
                                              std::nullopt, std::nullopt, {});
    std::vector<Asset> assets;
    for (int i = 0; i < 10000; ++i) {
        Asset a;
        a.id = UUID::generate();
        a.name = "Grundriss Erdgeschoss Variante " + std::to_string(i) + (i % 50 == 0 ? " Fassade" : "");
        a.type = i % 3 == 0 ? AssetType::image : AssetType::vector;
        assets.push_back(std::move(a));
    }
    vm->assets.set(std::move(assets));
    return vm;
}

void BM_FilterPerKeystroke(benchmark::State& state) {
    auto vm = browserMitAssets();
    const std::string suche = "fassade";
    size_t i = 0;
    for (auto _ : state) {
        vm->searchText.set(suche.substr(0, 1 + i++ % suche.size()));
        benchmark::DoNotOptimize(vm->filteredAssets.value().size());
    }
}
BENCHMARK(BM_FilterPerKeystroke)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
