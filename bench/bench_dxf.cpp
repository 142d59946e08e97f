// Reading a ~50 MB DXF drawing: our reader beside ezdxf's readfile (Debian's python3) in the same run;
// and `kelvocad-cli dxf-importieren` of a drawing of about 70,000 entities as a whole process beside a
// whole python3 process reading it with ezdxf, taking turns (goal: 10 times faster).
#include "KelvoCAD/exchange/CADXFExport.hpp"
#include "KelvoCAD/exchange/CADXFImport.hpp"
#include "bench/Prozess.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

using namespace kelvo;
using namespace kelvo::cad;

namespace {

// A plan-like drawing: walls, rooms, free lines, arcs, polylines, labels and symbols on a few layers.
CADDocument grosseZeichnung(std::size_t zielBytes) {
    CADDocument d = CADDocument::neu("Bench");
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> k(-50000.0, 50000.0);
    const UUID g = d.geschosse[0].id;
    std::vector<UUID> ebenen;
    for (int i = 0; i < 12; ++i) {
        Ebene e{UUID::generate(), "Ebene " + std::to_string(i), true, false, "#3366CC", std::nullopt, 0.25};
        d.ebenen.push_back(e);
        ebenen.push_back(e.id);
    }
    std::size_t bytes = 0;
    for (std::size_t i = 0; bytes < zielBytes; ++i) {
        const UUID e = ebenen[i % ebenen.size()];
        Wand w(UUID::generate(), g, e, {k(rng), k(rng)}, {k(rng), k(rng)}, 240, 2800, WandAusrichtung::mittig,
               "", "vollwand");
        d.waende.push_back(w);
        d.linien.push_back(CADLinie{UUID::generate(), e, {k(rng), k(rng)}, {k(rng), k(rng)}, 0});
        d.boegen.push_back(CADBogen{UUID::generate(), e, {k(rng), k(rng)}, 500, 10, 200, 0});
        d.polylinien.push_back(
            CADPolylinie{UUID::generate(),
                         e,
                         {{k(rng), k(rng)}, {k(rng), k(rng)}, {k(rng), k(rng)}, {k(rng), k(rng)}},
                         0,
                         i % 2 == 0});
        d.beschriftungen.push_back(
            CADBeschriftung{UUID::generate(), e, {k(rng), k(rng)}, 0, "Küche 12,5 m²", 250});
        CADSymbol s(UUID::generate(), "sym" + std::to_string(i % 40), g, e, {k(rng), k(rng), 0}, 30, 1,
                    std::nullopt, std::nullopt, std::nullopt);
        d.symbole.push_back(s);
        bytes += 850; // about what one round writes
    }
    return d;
}

// Written once, removed when the program ends.
struct Datei {
    std::filesystem::path pfad;
    explicit Datei(std::size_t zielBytes, const std::string& name = "")
        : pfad(std::filesystem::temp_directory_path() /
               ("kelvo-bench-dxf-" + name + std::to_string(::getpid()) + ".dxf")) {
        const std::string text = CADXFExport::dxf(grosseZeichnung(zielBytes), CADXFVersion::acad2000);
        std::ofstream(pfad, std::ios::binary) << text;
    }
    ~Datei() {
        std::error_code ec;
        std::filesystem::remove(pfad, ec);
    }
};

const std::filesystem::path& datei() {
    static const Datei d(50u << 20);
    return d.pfad;
}

void BM_DXFLesenKelvo(benchmark::State& state) {
    const auto& p = datei();
    for (auto _ : state) {
        auto z = CADXFImport::lesen(p);
        benchmark::DoNotOptimize(z);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(p)));
}
BENCHMARK(BM_DXFLesenKelvo)->Unit(benchmark::kMillisecond)->Iterations(3);

// ezdxf times its own readfile, so interpreter start and import are not counted against it.
void BM_DXFLesenEzdxf(benchmark::State& state) {
    const auto& p = datei();
    const std::string befehl = "/usr/bin/python3 -c 'import sys, time, ezdxf; t = time.perf_counter(); "
                               "ezdxf.readfile(sys.argv[1]); print(time.perf_counter() - t)' " +
                               p.string();
    for (auto _ : state) {
        FILE* f = popen(befehl.c_str(), "r");
        char zeile[64] = {};
        const bool gelesen = f && std::fgets(zeile, sizeof zeile, f);
        if (f) pclose(f);
        if (!gelesen) {
            state.SkipWithError("ezdxf did not run");
            return;
        }
        state.SetIterationTime(std::stod(zeile));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(p)));
}
BENCHMARK(BM_DXFLesenEzdxf)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// About 70,000 entities (one round of the drawing writes about six).
void BM_DXFImportierenProzess(benchmark::State& state) {
    const auto cli = kelvo::bench::cliPfad();
    if (!std::filesystem::exists(cli)) {
        state.SkipWithError("kelvocad-cli not built beside the benchmarks");
        return;
    }
    static const Datei quelle(10u << 20, "import-");
    const auto ziel = std::filesystem::path(quelle.pfad).replace_extension(".qvcad");
    const std::vector<std::string> importieren = {cli.string(), "dxf-importieren", quelle.pfad.string(),
                                                  "--ziel", ziel.string()};
    const std::vector<std::string> ezdxf = {
        "/usr/bin/python3", "-c", "import sys, ezdxf; ezdxf.readfile(sys.argv[1])", quelle.pfad.string()};
    double wir = 0, python = 0;
    for (auto _ : state) {
        const double t = kelvo::bench::prozessLauf(importieren).sekunden;
        wir += t;
        state.SetIterationTime(t);
        python += kelvo::bench::prozessLauf(ezdxf).sekunden;
    }
    std::error_code ec;
    std::filesystem::remove(ziel, ec);
    state.counters["ezdxf_ms"] = python / static_cast<double>(state.iterations()) * 1e3;
    state.counters["ezdxf_durch_import"] = python / wir;
}
BENCHMARK(BM_DXFImportierenProzess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

BENCHMARK_MAIN();
