// glb, OBJ and STL export as a whole `kelvocad-cli` process, for three wall layouts: a storey of k × k
// rooms (2k(k+1) walls, each with a window), a row of separate 1 m walls 400 mm apart, and a row of 1 m
// walls 3 mm apart (each overlapping its neighbours within its thickness); about 10,000 and 100,000
// walls each. Goal: 1.5 s at 10,000 walls for the grid and the separate walls, 5 s for the
// overlapping row, and 100,000 walls within 12 times that; the 100k grid within 6 s and 1.2 GiB
// (1,258,291 KiB) for each format, at most 10.5 times its 10k time (`wachstum`). Beside
// them 10,000 walls drawn over each other at one place, and one wall 1,000 km long (the model's
// reach): each within 5 s and 1 GB. 500,000 walls 10 mm apart (each penetrating 38 others): within
// 10 s for each format and a peak of 1 GB (1e9 bytes, 976,562 KiB) in every run, not only in most;
// the same for 3MF there.
// The wall clock of the process counts; its processor time (all threads) and peak resident set
// show beside it.
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "bench/Prozess.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

using namespace kelvo::cad;
using kelvo::UUID;

namespace {

CADDocument rasterMitFenstern(std::int64_t k) {
    auto d = CADDocument::neu("Bench");
    const auto geschoss = d.geschosse[0].id;
    const auto ebene = d.ebenen[0].id;
    std::vector<Wand> waende;
    std::vector<Oeffnung> oeffnungen;
    const auto wand = [&](CADPoint a, CADPoint b) {
        Wand w(UUID::generate(), geschoss, ebene, a, b, 240, 2750, WandAusrichtung::mittig, "", "vollwand");
        Oeffnung o(UUID::generate(), w.id, ebene, 1500, 1000, 1300, 900, OeffnungsArt::fenster,
                   AnschlagSeite::links, false, std::nullopt, std::nullopt);
        waende.push_back(std::move(w));
        oeffnungen.push_back(std::move(o));
    };
    constexpr double zelle = 3000;
    for (std::int64_t i = 0; i <= k; ++i) {
        for (std::int64_t j = 0; j < k; ++j) {
            const double fi = static_cast<double>(i) * zelle, fj = static_cast<double>(j) * zelle;
            wand({fj, fi}, {fj + zelle, fi});
            wand({fi, fj}, {fi, fj + zelle});
        }
    }
    d.waende = CADListe<Wand>(std::move(waende));
    d.oeffnungen = CADListe<Oeffnung>(std::move(oeffnungen));
    return d;
}

// n walls of 1 m across the row, `abstand` apart, in the default thickness.
CADDocument reihe(std::int64_t n, double abstand) {
    auto d = CADDocument::neu("Bench");
    std::vector<Wand> waende;
    for (std::int64_t i = 0; i < n; ++i) {
        Wand w(UUID::generate(), d.geschosse[0].id, d.ebenen[0].id, CADPoint(), CADPoint(), 200, 2800,
               WandAusrichtung::mittig, "", "vollwand");
        const double x = static_cast<double>(i) * abstand;
        w.achseStart = {x, 0};
        w.achseEnde = {x, 1000};
        waende.push_back(std::move(w));
    }
    d.waende = CADListe<Wand>(std::move(waende));
    return d;
}

// n walls of 8 m, all in the same place.
CADDocument deckungsgleich(std::int64_t n) {
    auto d = reihe(n, 0);
    for (std::size_t i = 0; i < d.waende.size(); ++i)
        d.waende.bearbeiten(i).achseEnde = {8000, 0};
    return d;
}

// One wall of `km` kilometres along x.
CADDocument lang(std::int64_t km) {
    auto d = reihe(1, 0);
    d.waende.bearbeiten(0).achseEnde = {static_cast<double>(km) * 1e6, 0};
    return d;
}

enum Anordnung : std::int64_t {
    raster = 0,
    getrennt = 1,
    ueberlappend = 2,
    gestapelt = 3,
    weit = 4,
    dicht = 5
};

std::int64_t wandZahl(std::int64_t anordnung, std::int64_t k) {
    return anordnung == raster ? 2 * k * (k + 1) : anordnung == weit ? 1 : k;
}

// The saved layout, made once per layout and size for the whole run; k is the grid's rooms per side
// or the row's walls.
const std::filesystem::path& datei(std::int64_t anordnung, std::int64_t k) {
    struct Ablage {
        std::map<std::pair<std::int64_t, std::int64_t>, std::filesystem::path> pfade;
        ~Ablage() {
            for (const auto& [k, p] : pfade) {
                std::error_code ec;
                std::filesystem::remove(p, ec);
            }
        }
    };
    static Ablage ablage;
    auto& p = ablage.pfade[{anordnung, k}];
    if (p.empty()) {
        p = std::filesystem::temp_directory_path() /
            ("kelvo-bench-meshexport-" + UUID::generate().uuidString() + ".qvcad");
        const auto d = anordnung == raster         ? rasterMitFenstern(k)
                       : anordnung == getrennt     ? reihe(k, 400)
                       : anordnung == ueberlappend ? reihe(k, 3)
                       : anordnung == dicht        ? reihe(k, 10)
                       : anordnung == gestapelt    ? deckungsgleich(k)
                                                   : lang(k);
        CADDocumentStore::save(d, p, nullptr, CADVersion::current);
    }
    return p;
}

// range(0): 0 glb, 1 OBJ, 2 STL, 3 the PNG picture, 4 3MF; range(1): the layout; range(2): k (the walls, the
// grid's rooms per side, or the long wall's kilometres).
void BM_MeshExportProzess(benchmark::State& state) {
    const auto cli = kelvo::bench::cliPfad();
    if (!std::filesystem::exists(cli)) {
        state.SkipWithError("kelvocad-cli not built beside the benchmarks");
        return;
    }
    static const char* const befehle[] = {"glb-exportieren", "obj-exportieren", "stl-exportieren",
                                          "bild-export", "3mf-exportieren"};
    static const char* const endungen[] = {".glb", ".obj", ".stl", ".png", ".3mf"};
    const auto art = static_cast<std::size_t>(state.range(0));
    const auto& quelle = datei(state.range(1), state.range(2));
    const auto ziel = std::filesystem::path(quelle).replace_extension(endungen[art]);
    double prozessor = 0, spitze = 0;
    std::vector<double> zeiten;
    for (auto _ : state) {
        const auto lauf =
            kelvo::bench::prozessLauf({cli.string(), befehle[art], quelle.string(), "--ziel", ziel.string()});
        state.SetIterationTime(lauf.sekunden);
        spitze = std::max(spitze, lauf.spitzeMiB);
        prozessor += lauf.prozessor;
        zeiten.push_back(lauf.sekunden);
    }
    // The grid's growth: the 100k grid's time over the 10k grid's median, of the same format.
    static std::map<std::size_t, double> kleinesRaster;
    std::sort(zeiten.begin(), zeiten.end());
    if (state.range(1) == raster && !zeiten.empty()) {
        if (state.range(2) == 70) kleinesRaster[art] = zeiten[zeiten.size() / 2];
        if (state.range(2) == 223 && kleinesRaster.contains(art))
            state.counters["wachstum"] = zeiten[zeiten.size() / 2] / kleinesRaster[art];
    }
    std::error_code ec;
    std::filesystem::remove(ziel, ec);
    state.counters["waende"] = static_cast<double>(wandZahl(state.range(1), state.range(2)));
    state.counters["cpu_s"] = prozessor / static_cast<double>(state.iterations());
    state.counters["spitze_MiB"] = spitze;
}
BENCHMARK(BM_MeshExportProzess)
    ->ArgNames({"art", "anordnung", "k"})
    ->ArgsProduct({{0, 1, 2}, {raster}, {70}})
    ->ArgsProduct({{0, 1, 2}, {getrennt, ueberlappend}, {10000}})
    ->ArgsProduct({{0, 1, 2, 3}, {gestapelt}, {10000}})
    ->ArgsProduct({{0, 1, 2, 3}, {weit}, {1000}})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeshExportProzess)
    ->ArgNames({"art", "anordnung", "k"})
    ->ArgsProduct({{0, 1, 2}, {raster}, {223}})
    ->ArgsProduct({{0, 1, 2}, {getrennt, ueberlappend}, {100000}})
    ->ArgsProduct({{0, 1, 2, 4}, {dicht}, {500000}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
