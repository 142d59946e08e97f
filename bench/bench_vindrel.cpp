// vindrel-light import of a storey of k × k rooms drawn as separate wall shapes (one wall per room
// side, a door in every other wall, a label per room), in process: about 100,000 and 200,000 walls.
// Goal: 200k within 2.2 times 100k (linear work and sorts). And one row of n touching walls on one
// line (each 10 units long): goal 100,000 within 10 times 10,000. Writing the input is not timed.
#include "KelvoCAD/exchange/CADVindrelImport.hpp"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

using namespace kelvo::cad;

namespace {

void zahl(std::string& s, double v) {
    char b[32];
    const auto r = std::to_chars(b, b + sizeof b, v);
    s.append(b, r.ptr);
}

std::string form(std::size_t n, const char* typ, double x, double y, double w, double h) {
    std::string s = "\"k";
    s += std::to_string(100000000 + n);
    s += "\":{\"typeName\":\"shape\",\"type\":\"";
    s += typ;
    s += "\",\"x\":";
    zahl(s, x);
    s += ",\"y\":";
    zahl(s, y);
    s += ",\"rotation\":0,\"props\":{\"w\":";
    zahl(s, w);
    s += ",\"h\":";
    zahl(s, h);
    s += "}}";
    return s;
}

std::vector<std::uint8_t> datei(const std::string& store) {
    std::string snapshot = "{\"document\":{\"store\":" + store + "}}";
    std::string text = "{\"format\":\"vindrel-light\",\"formatVersion\":1,\"drawing\":{\"title\":\"B\"},"
                       "\"versions\":[{\"createdAt\":\"2024\",\"snapshot\":\"";
    for (const char c : snapshot) {
        if (c == '"' || c == '\\') text += '\\';
        text += c;
    }
    text += "\"}]}";
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> raster(std::int64_t k) {
    constexpr double z = 300, d = 24; // format units of 10 mm
    std::string store = "{";
    std::size_t n = 0;
    const auto dazu = [&](std::string f) {
        if (n++) store += ',';
        store += f;
    };
    for (std::int64_t i = 0; i <= k; ++i)
        for (std::int64_t j = 0; j < k; ++j) {
            const double fi = double(i) * z, fj = double(j) * z;
            dazu(form(n, "wand", fj, fi - d / 2, z, d));
            dazu(form(n, "wand", fi - d / 2, fj, d, z));
            if ((i + j) % 2 == 0) dazu(form(n, "tuer", fj + 100, fi - d / 2, 90, d));
        }
    for (std::int64_t i = 0; i < k; ++i)
        for (std::int64_t j = 0; j < k; ++j)
            dazu(form(n, "raumlabel", double(j) * z + 120, double(i) * z + 120, 60, 30));
    store += '}';
    return datei(store);
}

// n walls at x = 0, 10, 20, …, y = 0, each 10 long: every end touches the next wall's start.
std::vector<std::uint8_t> reihe(std::int64_t n) {
    std::string store = "{";
    for (std::int64_t i = 0; i < n; ++i) {
        if (i) store += ',';
        store += form(static_cast<std::size_t>(i), "wand", double(i) * 10, 0, 10, 2);
    }
    store += '}';
    return datei(store);
}

// range(0): k (rooms per side); 2k(k+1) walls.
void BM_VindrelImportieren(benchmark::State& state) {
    const auto k = state.range(0);
    const auto daten = raster(k);
    for (auto _ : state)
        benchmark::DoNotOptimize(CADVindrelImport::importieren(daten));
    state.counters["waende"] = double(2 * k * (k + 1));
    state.counters["MB"] = double(daten.size()) / 1e6;
}
BENCHMARK(BM_VindrelImportieren)->Arg(223)->Arg(316)->Iterations(1)->Unit(benchmark::kMillisecond);

// range(0): walls in the row.
void BM_VindrelReihe(benchmark::State& state) {
    const auto daten = reihe(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(CADVindrelImport::importieren(daten));
    state.counters["waende"] = double(state.range(0));
}
BENCHMARK(BM_VindrelReihe)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
