// Opening and saving a ".qvcad" of 10,000 walls, 2,000 rooms and 20 MB of assets, with the parts an
// open is made of measured alone: ZIP (reading and inflating the entries), JSON (parsing
// "document.json") and model decoding (JSON value to CADDocument); and for a save: model encoding,
// JSON text and the ZIP writing.
#include "JSONValue.hpp"
#include "ZIPArchiveReader.hpp"
#include "store/CADDocumentStore.hpp"

#include "model/CADFotoPunkt.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

using namespace kelvo::cad;
using kelvo::UUID;
using kelvo::interop::Bytes;

namespace {

CADDocument grossesDokument() {
    auto d = CADDocument::neu("Bench");
    const auto geschoss = d.geschosse[0].id;
    const auto ebene = d.ebenen[0].id;
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> k(-50000.0, 50000.0);
    std::vector<Wand> waende;
    for (int i = 0; i < 10000; ++i) {
        Wand w;
        w.id = UUID::generate();
        w.geschossId = geschoss;
        w.ebeneId = ebene;
        w.achseStart = {k(rng), k(rng)};
        w.achseEnde = {k(rng), k(rng)};
        w.dicke = i % 2 ? 240 : 175.5;
        w.material = "Kalksandstein";
        waende.push_back(std::move(w));
    }
    d.waende = CADListe<Wand>(std::move(waende));
    std::vector<Raum> raeume;
    for (int i = 0; i < 2000; ++i) {
        Raum r;
        r.id = UUID::generate();
        r.geschossId = geschoss;
        r.ebeneId = ebene;
        const double x = k(rng), y = k(rng);
        r.umriss = {{x, y}, {x + 4000, y}, {x + 4000, y + 3500}, {x, y + 3500}};
        r.name = "Raum " + std::to_string(i);
        r.nummer = std::to_string(i);
        for (int q = 0; q < 4; ++q)
            r.quellWandIds.push_back(d.waende[static_cast<size_t>((i * 4 + q) % 10000)].id);
        raeume.push_back(std::move(r));
    }
    d.raeume = CADListe<Raum>(std::move(raeume));
    std::vector<CADFotoPunkt> fotos;
    for (int i = 0; i < 10; ++i) {
        CADFotoPunkt f;
        f.id = UUID::generate();
        f.geschossId = geschoss;
        f.assetName = "foto-" + std::to_string(i) + ".jpg";
        fotos.push_back(std::move(f));
    }
    d.fotoPunkte = CADListe<CADFotoPunkt>(std::move(fotos));
    return d;
}

// 20 MB in ten pictures of noise (pictures hardly compress).
std::map<std::string, Bytes> assets() {
    std::mt19937_64 rng(5);
    std::map<std::string, Bytes> out;
    for (int i = 0; i < 10; ++i) {
        Bytes b(2 << 20);
        for (auto& x : b)
            x = static_cast<uint8_t>(rng());
        out["foto-" + std::to_string(i) + ".jpg"] = std::move(b);
    }
    return out;
}

struct Datei {
    std::filesystem::path pfad;
    CADDocument dokument;
    kelvo::interop::KelvoContainer container;
    Datei() {
        pfad = std::filesystem::temp_directory_path() /
               ("kelvo-bench-store-" + UUID::generate().uuidString() + ".qvcad");
        dokument = grossesDokument();
        container = CADDocumentStore::save(dokument, pfad, nullptr, CADVersion::current, assets());
    }
    ~Datei() {
        std::error_code ec;
        std::filesystem::remove(pfad, ec);
    }
    static Datei& shared() {
        static Datei d;
        return d;
    }
};

Bytes lies(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::string dokumentText() {
    kelvo::archive::ZIPArchiveReader zip(lies(Datei::shared().pfad));
    const auto b = zip.extract("document.json");
    return std::string(b.begin(), b.end());
}

void BM_Oeffnen(benchmark::State& state) {
    const auto& datei = Datei::shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(CADDocumentStore::open(datei.pfad));
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(datei.pfad)) / 1e6;
}
BENCHMARK(BM_Oeffnen)->Unit(benchmark::kMillisecond);

void BM_Oeffnen_ZIP(benchmark::State& state) {
    const auto& datei = Datei::shared();
    for (auto _ : state) {
        kelvo::archive::ZIPArchiveReader zip(lies(datei.pfad));
        for (const auto& e : zip.entries())
            benchmark::DoNotOptimize(zip.extract(e));
    }
}
BENCHMARK(BM_Oeffnen_ZIP)->Unit(benchmark::kMillisecond);

void BM_Oeffnen_JSON(benchmark::State& state) {
    const auto text = dokumentText();
    for (auto _ : state)
        benchmark::DoNotOptimize(kelvo::json::JSONValue::parse(text));
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_Oeffnen_JSON)->Unit(benchmark::kMillisecond);

void BM_Oeffnen_Modell(benchmark::State& state) {
    const auto wert = kelvo::json::JSONValue::parse(dokumentText());
    for (auto _ : state) {
        CADDocument d;
        dekodiereJSON(wert, JSONPfad{}, d);
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_Oeffnen_Modell)->Unit(benchmark::kMillisecond);

void BM_Speichern(benchmark::State& state) {
    auto& datei = Datei::shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            CADDocumentStore::save(datei.dokument, datei.pfad, &datei.container, CADVersion::current));
}
BENCHMARK(BM_Speichern)->Unit(benchmark::kMillisecond);

void BM_Speichern_ModellKodieren(benchmark::State& state) {
    const auto& d = Datei::shared().dokument;
    for (auto _ : state)
        benchmark::DoNotOptimize(kodiereJSON(d, JSONPfad{}));
}
BENCHMARK(BM_Speichern_ModellKodieren)->Unit(benchmark::kMillisecond);

void BM_Speichern_JSONText(benchmark::State& state) {
    const auto wert = kodiereJSON(Datei::shared().dokument, JSONPfad{});
    for (auto _ : state)
        benchmark::DoNotOptimize(wert.serialized(true));
}
BENCHMARK(BM_Speichern_JSONText)->Unit(benchmark::kMillisecond);

void BM_Speichern_ZIP(benchmark::State& state) {
    const auto& c = Datei::shared().container;
    for (auto _ : state)
        benchmark::DoNotOptimize(c.serialized());
}
BENCHMARK(BM_Speichern_ZIP)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
