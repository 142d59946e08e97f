// The framework's command catalogue is searched on every keystroke of the palette's field; each
// keystroke of a five-letter query over 2,000 commands has to stay well under 2 ms.
#include "KelvoUI/qt/palettes/KelvoBefehlsKatalog.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace kelvo::ui;

KelvoBefehlsKatalog katalog() {
    // Mixed titles, a share with accents and umlauts, every command with keywords.
    const char* stamm[] = {"Wand zeichnen",    "Fläche berechnen", "Tür einfügen",  "Größe ändern",
                           "Ebene ausblenden", "Café-Möbel",       "Dach erzeugen", "Treppe drehen"};
    std::vector<KelvoBefehl> befehle;
    for (int i = 0; i < 2000; ++i) {
        const std::string titel = std::string(stamm[i % 8]) + " " + std::to_string(i);
        befehle.emplace_back(
            "b" + std::to_string(i), std::nullopt, titel, std::nullopt, KelvoBefehlKategorie::werkzeug,
            "bauteil,objekt, modell", [] { return true; }, [] {});
    }
    return KelvoBefehlsKatalog(std::move(befehle));
}

void BM_KatalogTastendruck(benchmark::State& state) {
    const auto k = katalog();
    const std::string anfrage = "flaec";
    const std::size_t laenge = static_cast<std::size_t>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(k.suche(anfrage.substr(0, laenge)));
}
BENCHMARK(BM_KatalogTastendruck)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

void BM_KatalogOhneTreffer(benchmark::State& state) {
    const auto k = katalog();
    for (auto _ : state)
        benchmark::DoNotOptimize(k.suche("qxzjv"));
}
BENCHMARK(BM_KatalogOhneTreffer)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
