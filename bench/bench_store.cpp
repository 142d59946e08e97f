// Opening and saving a ".qvcad" of 10,000 walls, 2,000 rooms and 20 MB of assets, with the parts an
// open is made of measured alone: ZIP (reading and inflating the entries), JSON (parsing
// "document.json") and model decoding (JSON value to CADDocument); and for a save: model encoding,
// JSON text and the ZIP writing.
#include "KelvoArchiveKit/ZIPArchiveReader.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoInteropKit/json/JSONValue.hpp"

#include "KelvoCAD/model/CADFotoPunkt.hpp"
#include "bench/Prozess.hpp"
#include "bench/SpeicherSpitze.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <map>
#include <optional>
#include <random>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace kelvo::cad;
using kelvo::UUID;
using kelvo::interop::Bytes;

namespace {

CADDocument grossesDokument(int anzahlWaende = 10000) {
    auto d = CADDocument::neu("Bench");
    const auto geschoss = d.geschosse[0].id;
    const auto ebene = d.ebenen[0].id;
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> k(-50000.0, 50000.0);
    std::vector<Wand> waende;
    for (int i = 0; i < anzahlWaende; ++i) {
        Wand w(UUID::generate(), geschoss, ebene, {k(rng), k(rng)}, {k(rng), k(rng)}, i % 2 ? 240 : 175.5,
               2800, WandAusrichtung::mittig, "Kalksandstein", "vollwand");
        waende.push_back(std::move(w));
    }
    d.waende = CADListe<Wand>(std::move(waende));
    std::vector<Raum> raeume;
    for (int i = 0; i < anzahlWaende / 5; ++i) {
        Raum r(UUID::generate(), geschoss, ebene, {}, "Raum", {}, 2500, {}, std::nullopt, std::nullopt,
               std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt, std::nullopt);
        const double x = k(rng), y = k(rng);
        r.umriss = {{x, y}, {x + 4000, y}, {x + 4000, y + 3500}, {x, y + 3500}};
        r.name = "Raum " + std::to_string(i);
        r.nummer = std::to_string(i);
        for (int q = 0; q < 4; ++q)
            r.quellWandIds.push_back(d.waende[static_cast<size_t>((i * 4 + q) % anzahlWaende)].id);
        raeume.push_back(std::move(r));
    }
    d.raeume = CADListe<Raum>(std::move(raeume));
    std::vector<CADFotoPunkt> fotos;
    for (int i = 0; i < 10; ++i) {
        fotos.emplace_back(UUID::generate(), geschoss, std::nullopt, CADPoint{}, 0, "", "",
                           "foto-" + std::to_string(i) + ".jpg");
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
    CADDocument dokument = CADDocument::neu("Unbenannt");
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
        CADDocument d = dekodiereJSON(wert, JSONPfad{}, std::type_identity<CADDocument>{});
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

// A save over the file as just opened, as each command-line change and an editor's first save make it:
// the open left the old model's members and bad entries in the container. Without them ("OhneStand",
// the container as read, its whole tree) the save decodes the old tree to find its bad entries.
void speichernNachOeffnen(benchmark::State& state, bool mitStand) {
    auto& datei = Datei::shared();
    auto basis = mitStand
                     ? CADDocumentStore::open(datei.pfad).container
                     : kelvo::interop::KelvoContainer::read(datei.pfad, CADFormat::make(),
                                                            kelvo::interop::DocumentFormatMigrator::shared());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            CADDocumentStore::save(datei.dokument, datei.pfad, &basis, CADVersion::current));
}
void BM_Speichern_NachOeffnen(benchmark::State& state) {
    speichernNachOeffnen(state, true);
}
BENCHMARK(BM_Speichern_NachOeffnen)->Unit(benchmark::kMillisecond);
void BM_Speichern_NachOeffnen_OhneStand(benchmark::State& state) {
    speichernNachOeffnen(state, false);
}
BENCHMARK(BM_Speichern_NachOeffnen_OhneStand)->Unit(benchmark::kMillisecond);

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

double sekunden(const auto& tun) {
    const auto start = std::chrono::steady_clock::now();
    tun();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Processor time of this process and of the children it waited for (user plus system), and their
// page faults. On a busy machine the wall clock measures the queue for a core; processor time
// measures the work, of which a fault on fresh memory is a large part there.
struct Verbrauch {
    double prozessor = 0, seitenfehler = 0;
};
Verbrauch verbrauch() {
    const auto summe = [](const rusage& r) {
        return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
               double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) * 1e-6;
    };
    rusage selbst{}, kinder{};
    getrusage(RUSAGE_SELF, &selbst);
    getrusage(RUSAGE_CHILDREN, &kinder);
    return {summe(selbst) + summe(kinder), double(selbst.ru_minflt + kinder.ru_minflt)};
}

// Wall-clock and processor seconds and the page faults of one piece of work.
struct Dauer {
    double wand = 0, prozessor = 0, seitenfehler = 0;
    Dauer& operator+=(const Dauer& o) {
        wand += o.wand;
        prozessor += o.prozessor;
        seitenfehler += o.seitenfehler;
        return *this;
    }
};
Dauer dauer(const auto& tun) {
    const auto vorher = verbrauch();
    const double w = sekunden(tun);
    const auto nachher = verbrauch();
    return {w, nachher.prozessor - vorher.prozessor, nachher.seitenfehler - vorher.seitenfehler};
}

// A temporary ".qvcad" removed when the benchmark ends.
struct TempDatei {
    std::filesystem::path pfad = std::filesystem::temp_directory_path() /
                                 ("kelvo-bench-store-" + UUID::generate().uuidString() + ".qvcad");
    ~TempDatei() {
        std::error_code ec;
        std::filesystem::remove(pfad, ec);
    }
};

// A save after moving one wall, as the program saves: over the file, with the container the last
// save returned, no plan renderer. Timed: the document with 20 MB of pictures; beside it in the same
// run the same document without pictures, i.e. writing its "document.json" alone.
void BM_SpeichernNachWandZug(benchmark::State& state) {
    TempDatei mit, ohne;
    auto dokument = grossesDokument();
    auto cMit = CADDocumentStore::save(dokument, mit.pfad, nullptr, CADVersion::current, assets());
    auto cOhne = CADDocumentStore::save(dokument, ohne.pfad, nullptr, CADVersion::current);
    Dauer mitBildern, nurDokument;
    std::size_t n = 0;
    for (auto _ : state) {
        auto& w = dokument.waende.bearbeiten(n++ % dokument.waende.size());
        w.achseStart.x += 10;
        w.achseEnde.x += 10;
        // Taking turns at going first, so neither save always meets the heap the other one left.
        const auto ohneBilder = [&] {
            nurDokument += dauer(
                [&] { cOhne = CADDocumentStore::save(dokument, ohne.pfad, &cOhne, CADVersion::current); });
        };
        if (n % 2 == 0) ohneBilder();
        const auto t =
            dauer([&] { cMit = CADDocumentStore::save(dokument, mit.pfad, &cMit, CADVersion::current); });
        mitBildern += t;
        state.SetIterationTime(t.wand);
        if (n % 2 == 1) ohneBilder();
    }
    state.counters["nurDokument_ms"] = nurDokument.wand / double(state.iterations()) * 1e3;
    state.counters["mitBildern_vs_nurDokument"] = mitBildern.wand / nurDokument.wand;
    state.counters["cpu_mitBildern_vs_nurDokument"] = mitBildern.prozessor / nurDokument.prozessor;
    state.counters["seitenfehler_mitBildern"] = mitBildern.seitenfehler / double(state.iterations());
    state.counters["seitenfehler_nurDokument"] = nurDokument.seitenfehler / double(state.iterations());
}
// A few seconds of saves: the first one meets a cold heap and alone would decide the figure.
BENCHMARK(BM_SpeichernNachWandZug)->UseManualTime()->MinTime(4)->Unit(benchmark::kMillisecond);

// Open of a 100,000-wall document against a 10,000-wall one and against Python's zipfile + json
// reading the same file (interpreter start-up measured apart and taken off), all in one run.
void BM_OeffnenSkalierung(benchmark::State& state) {
    TempDatei klein, gross;
    CADDocumentStore::save(grossesDokument(10000), klein.pfad, nullptr, CADVersion::current);
    CADDocumentStore::save(grossesDokument(100000), gross.pfad, nullptr, CADVersion::current);
    const auto python = [](const std::string& code) {
        return dauer([&] {
            if (std::system(("/usr/bin/python3 -c '" + code + "' > /dev/null").c_str()) != 0) std::abort();
        });
    };
    const std::string lesen = "import zipfile, json, sys; "
                              "z = zipfile.ZipFile(\"" +
                              gross.pfad.string() +
                              "\"); "
                              "json.loads(z.read(\"meta.json\")); json.loads(z.read(\"document.json\"))";
    // The opened document is freed outside the timing: that is its closing, and it is measured apart.
    Dauer klein_, gross_, python_, schliessen;
    for (auto _ : state) {
        std::optional<CADGeoeffnetesDokument> offen;
        klein_ += dauer([&] { offen.emplace(CADDocumentStore::open(klein.pfad)); });
        offen.reset();
        const auto t = dauer([&] { offen.emplace(CADDocumentStore::open(gross.pfad)); });
        gross_ += t;
        state.SetIterationTime(t.wand);
        schliessen += dauer([&] { offen.reset(); });
        const auto mitLesen = python(lesen);
        const auto ohneLesen = python("import zipfile, json, sys");
        python_ += {std::max(0.0, mitLesen.wand - ohneLesen.wand),
                    std::max(0.0, mitLesen.prozessor - ohneLesen.prozessor), 0};
    }
    state.counters["gross_vs_klein"] = gross_.wand / klein_.wand;
    state.counters["gross_schliessen_ms"] = schliessen.wand / double(state.iterations()) * 1e3;
    state.counters["gross_vs_python"] = gross_.wand / python_.wand;
    state.counters["python_ms"] = python_.wand / double(state.iterations()) * 1e3;
    state.counters["cpu_gross_vs_klein"] = gross_.prozessor / klein_.prozessor;
    state.counters["cpu_gross_vs_python"] = gross_.prozessor / python_.prozessor;
    state.counters["cpu_klein_ms"] = klein_.prozessor / double(state.iterations()) * 1e3;
    state.counters["seitenfehler_klein"] = klein_.seitenfehler / double(state.iterations());
    state.counters["seitenfehler_gross"] = gross_.seitenfehler / double(state.iterations());
}
BENCHMARK(BM_OeffnenSkalierung)->UseManualTime()->Unit(benchmark::kMillisecond);

// The container read alone (bytes to the tree of "document.json"; no decoding into a document) of the
// 100,000-wall document, timed, beside the 10,000-wall one and, in the same run, its two steps done
// one after the other on one thread: inflating "document.json" and parsing it. Freeing the trees is
// measured apart (the open of a document frees its tree too).
void BM_ContainerLesenSkalierung(benchmark::State& state) {
    TempDatei klein, gross;
    CADDocumentStore::save(grossesDokument(10000), klein.pfad, nullptr, CADVersion::current);
    CADDocumentStore::save(grossesDokument(100000), gross.pfad, nullptr, CADVersion::current);
    using kelvo::interop::KelvoContainer;
    const auto lesen = [](const std::filesystem::path& pfad, std::optional<KelvoContainer>& in) {
        return dauer([&] {
            in.emplace(KelvoContainer::read(pfad, CADFormat::make(),
                                            kelvo::interop::DocumentFormatMigrator::shared()));
        });
    };
    Dauer klein_, gross_, freigeben, entpacken, parsen;
    for (auto _ : state) {
        std::optional<KelvoContainer> c;
        klein_ += lesen(klein.pfad, c);
        c.reset();
        const auto t = lesen(gross.pfad, c);
        gross_ += t;
        state.SetIterationTime(t.wand);
        freigeben += dauer([&] { c.reset(); });
        Bytes text;
        entpacken += dauer(
            [&] { text = kelvo::archive::ZIPArchiveReader::fromFile(gross.pfad).extract("document.json"); });
        std::optional<kelvo::json::JSONValue> baum;
        parsen += dauer([&] {
            baum = kelvo::json::JSONValue::parse(
                std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
        });
    }
    const auto n = double(state.iterations());
    state.counters["klein_ms"] = klein_.wand / n * 1e3;
    state.counters["gross_vs_klein"] = gross_.wand / klein_.wand;
    state.counters["cpu_gross_ms"] = gross_.prozessor / n * 1e3;
    state.counters["cpu_gross_vs_klein"] = gross_.prozessor / klein_.prozessor;
    state.counters["gross_freigeben_ms"] = freigeben.wand / n * 1e3;
    state.counters["seriell_entpacken_ms"] = entpacken.wand / n * 1e3;
    state.counters["seriell_parsen_ms"] = parsen.wand / n * 1e3;
    state.counters["seriell_vs_gross"] = (entpacken.wand + parsen.wand) / gross_.wand;
    state.counters["seitenfehler_gross"] = gross_.seitenfehler / n;
}
BENCHMARK(BM_ContainerLesenSkalierung)->UseManualTime()->Unit(benchmark::kMillisecond);

// Resident memory in KiB: "VmRSS" now or "VmHWM", the peak since the last reset.
double residentKiB(const std::string& schluessel) {
    std::ifstream status("/proc/self/status");
    std::string zeile;
    while (std::getline(status, zeile))
        if (zeile.starts_with(schluessel + ":"))
            return std::strtod(zeile.c_str() + schluessel.size() + 1, nullptr);
    return 0;
}

// Peak memory of reading the 100,000-wall container, above what the process held before: with the whole
// text inflated and then parsed, and parsed while it is inflated. Freed memory
// is given back first, so each read starts from the same heap.
void BM_ContainerLesenSpitze(benchmark::State& state) {
    TempDatei gross;
    CADDocumentStore::save(grossesDokument(100000), gross.pfad, nullptr, CADVersion::current);
    const auto spitze = [](const auto& tun) {
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        const double vorher = residentKiB("VmRSS");
        tun();
        return (residentKiB("VmHWM") - vorher) / 1024;
    };
    const auto daten = lies(gross.pfad);
    const auto lesen = [&](const kelvo::interop::ContainerReadLimits& limits) {
        benchmark::DoNotOptimize(kelvo::interop::KelvoContainer::read(
            daten, "x.qvcad", CADFormat::make(), kelvo::interop::DocumentFormatMigrator::shared(),
            std::nullopt, limits));
    };
    kelvo::interop::ContainerReadLimits ganz;
    ganz.parallelParse.minTextSize = SIZE_MAX;
    double seriell = 0, parallel = 0;
    for (auto _ : state) {
        seriell = spitze([&] { lesen(ganz); });
        parallel = spitze([&] { lesen({}); });
    }
    state.counters["spitze_seriell_mib"] = seriell;
    state.counters["spitze_parallel_mib"] = parallel;
}
BENCHMARK(BM_ContainerLesenSpitze)->Iterations(1)->Unit(benchmark::kMillisecond);
// n walls of 1 m across a row, 400 mm apart, as a batch of "wand-anlegen" lines makes them.
CADDocument wandReihe(int n) {
    auto d = CADDocument::neu("Bench");
    std::vector<Wand> waende;
    for (int i = 0; i < n; ++i) {
        Wand w(UUID::generate(), d.geschosse[0].id, d.ebenen[0].id, CADPoint(), CADPoint(), 200, 2800,
               WandAusrichtung::mittig, "", "vollwand");
        const double x = static_cast<double>(i) * 400;
        w.achseStart = {x, 0};
        w.achseEnde = {x, 1000};
        waende.push_back(std::move(w));
    }
    d.waende = CADListe<Wand>(std::move(waende));
    return d;
}

// Peak memory of opening and saving the row of 100,000 walls against the size of its "document.json"
// (goal: at most 4 times): in this process (open, then save over the file with the opened container)
// and as `kelvocad-cli stapel` with one added wall (the whole process, plan PDF included).
void BM_OeffnenSpeichernSpitze(benchmark::State& state) {
    TempDatei datei;
    CADDocumentStore::save(wandReihe(100000), datei.pfad, nullptr, CADVersion::current);
    const double textMiB = [&] {
        kelvo::archive::ZIPArchiveReader zip(lies(datei.pfad));
        return static_cast<double>(zip.extract("document.json").size()) / (1024.0 * 1024.0);
    }();
    const auto cli = kelvo::bench::cliPfad();
    const auto zeilen = std::filesystem::path(datei.pfad).replace_extension(".jsonl");
    std::ofstream(zeilen) << R"({"befehl":"wand-anlegen","von":[400,0],"bis":[400,1000]})" << '\n';
    double imProzess = 0, stapel = -1;
    for (auto _ : state) {
        imProzess = kelvo::bench::spitzeImKindMiB([&](const auto& probe) {
            auto offen = CADDocumentStore::open(datei.pfad);
            probe();
            CADDocumentStore::save(offen.dokument, datei.pfad, &offen.container, CADVersion::current);
            probe();
        });
        if (!std::filesystem::exists(cli)) continue;
        stapel = kelvo::bench::prozessLauf(
                     {cli.string(), "stapel", datei.pfad.string(), "--eingabe", zeilen.string()})
                     .spitzeMiB;
    }
    std::error_code ec;
    std::filesystem::remove(zeilen, ec);
    state.counters["text_MiB"] = textMiB;
    state.counters["spitze_MiB"] = imProzess;
    state.counters["spitze_vs_text"] = imProzess / textMiB;
    if (stapel >= 0) {
        state.counters["stapel_spitze_MiB"] = stapel;
        state.counters["stapel_vs_text"] = stapel / textMiB;
    }
}
BENCHMARK(BM_OeffnenSpeichernSpitze)->Iterations(1)->Unit(benchmark::kMillisecond);
// The 100,000-wall document of BM_OeffnenSkalierung, saved once.
struct GrosseDatei {
    TempDatei datei;
    GrosseDatei() {
        CADDocumentStore::save(grossesDokument(100000), datei.pfad, nullptr, CADVersion::current);
    }
    static const std::filesystem::path& pfad() {
        static GrosseDatei d;
        return d.datei.pfad;
    }
};

// The open of the 100,000-wall document alone (for profiles of where its time goes).
void BM_Oeffnen100k(benchmark::State& state) {
    const auto& pfad = GrosseDatei::pfad();
    for (auto _ : state)
        benchmark::DoNotOptimize(CADDocumentStore::open(pfad));
}
BENCHMARK(BM_Oeffnen100k)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// What the open of the 100,000-wall document does after the parse: the model decoded from the tree
// and the decoded document freed again (the tree stays).
void BM_Oeffnen100k_Dekodieren(benchmark::State& state) {
    const auto wert = kelvo::json::JSONValue::parse([] {
        kelvo::archive::ZIPArchiveReader zip(lies(GrosseDatei::pfad()));
        const auto b = zip.extract("document.json");
        return std::string(b.begin(), b.end());
    }());
    for (auto _ : state) {
        CADDocument d = dekodiereJSON(wert, JSONPfad{}, std::type_identity<CADDocument>{});
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_Oeffnen100k_Dekodieren)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The model decode of a document of range(0) walls (and a fifth as many rooms), freed again; with
// range(1) = 0 every list decodes in order on the calling thread, else on that many threads (-1: as
// many as the decode chooses) whatever their size, range(2) chunks a range. For choosing the threshold: where
// the threads start to pay, in wall clock and in processor time.
void BM_Dekodieren(benchmark::State& state) {
    const auto wert = kodiereJSON(grossesDokument(static_cast<int>(state.range(0))), JSONPfad{});
    auto aufteilung = cadjson::aufteilung();
    aufteilung.abEintraegen = state.range(1) ? 0 : SIZE_MAX;
    aufteilung.threads = state.range(1) > 0 ? static_cast<unsigned>(state.range(1)) : 0;
    aufteilung.stueckeJeTeil = static_cast<std::size_t>(state.range(2));
    const auto vorher = cadjson::setzeAufteilung(aufteilung);
    const auto anfang = verbrauch();
    for (auto _ : state) {
        CADDocument d = dekodiereJSON(wert, JSONPfad{}, std::type_identity<CADDocument>{});
        benchmark::DoNotOptimize(d);
    }
    const auto ende = verbrauch();
    cadjson::setzeAufteilung(vorher);
    state.counters["seitenfehler"] = (ende.seitenfehler - anfang.seitenfehler) / double(state.iterations());
}
BENCHMARK(BM_Dekodieren)
    ->ArgsProduct({{500, 1000, 2000, 5000, 10000, 100000}, {0, -1, 4, 8}, {1, 2, 8}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// `kelvocad-cli lesen` of the 10,000-wall document as a whole process, beside `/bin/true`.
Dauer prozess(const std::vector<std::string>& argumente) {
    const auto l = kelvo::bench::prozessLauf(argumente);
    return {l.sekunden, l.prozessor, l.seitenfehler};
}

void BM_LesenProzess(benchmark::State& state) {
    const auto cli = kelvo::bench::cliPfad();
    if (!std::filesystem::exists(cli)) {
        state.SkipWithError("kelvocad-cli not built beside the benchmarks");
        return;
    }
    const auto& datei = Datei::shared();
    Dauer lesen, wahr;
    for (auto _ : state) {
        const auto t = prozess({cli.string(), "lesen", datei.pfad.string()});
        lesen += t;
        state.SetIterationTime(t.wand);
        wahr += prozess({"/bin/true"});
    }
    state.counters["lesen_vs_true"] = lesen.wand / wahr.wand;
    state.counters["cpu_lesen_ms"] = lesen.prozessor / double(state.iterations()) * 1e3;
    state.counters["cpu_true_ms"] = wahr.prozessor / double(state.iterations()) * 1e3;
    state.counters["seitenfehler_lesen"] = lesen.seitenfehler / double(state.iterations());
}
BENCHMARK(BM_LesenProzess)->UseManualTime()->Unit(benchmark::kMillisecond);

// Where parsing "document.json" while it is inflated starts to pay, and what it gains at 100,000 walls:
// the container read of a document of range(0) walls with the whole text parsed after inflating and,
// taking turns in the same run, parsed in pieces as it arrives (threshold lowered to 0). Trees are
// freed outside the timing.
void BM_ContainerLesenSchwelle(benchmark::State& state) {
    TempDatei datei;
    CADDocumentStore::save(grossesDokument(static_cast<int>(state.range(0))), datei.pfad, nullptr,
                           CADVersion::current);
    const auto daten = lies(datei.pfad);
    kelvo::interop::ContainerReadLimits seriell, parallel;
    seriell.parallelParse.minTextSize = SIZE_MAX;
    parallel.parallelParse.minTextSize = 0;
    using kelvo::interop::KelvoContainer;
    const auto lesen = [&](const kelvo::interop::ContainerReadLimits& limits,
                           std::optional<KelvoContainer>& in) {
        return dauer([&] {
            in.emplace(KelvoContainer::read(daten, "x.qvcad", CADFormat::make(),
                                            kelvo::interop::DocumentFormatMigrator::shared(), std::nullopt,
                                            limits));
        });
    };
    Dauer s, p;
    for (auto _ : state) {
        std::optional<KelvoContainer> c;
        s += lesen(seriell, c);
        c.reset();
        const auto t = lesen(parallel, c);
        p += t;
        state.SetIterationTime(t.wand);
        c.reset();
    }
    state.counters["seriell_ms"] = s.wand / double(state.iterations()) * 1e3;
    state.counters["parallel_vs_seriell"] = p.wand / s.wand;
    state.counters["cpu_parallel_vs_seriell"] = p.prozessor / s.prozessor;
}
BENCHMARK(BM_ContainerLesenSchwelle)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// `kelvocad-cli stapel` into an empty document: k walls 4 m long in a row, alone (range(1) 0) or each
// followed by a door in it named by its ref (1), as a script that draws a building does. Goal: with
// the doors at most twice the time of the walls alone (`vs_waende`, against the median of the same k
// without doors), at 100,000 walls as at 10,000.
void BM_StapelWaendeMitOeffnungen(benchmark::State& state) {
    const auto cli = kelvo::bench::cliPfad();
    if (!std::filesystem::exists(cli)) {
        state.SkipWithError("kelvocad-cli not built beside the benchmarks");
        return;
    }
    const auto k = state.range(0);
    const bool mitTueren = state.range(1) != 0;
    TempDatei leer, ziel;
    CADDocumentStore::save(CADDocument::neu("Bench"), leer.pfad, nullptr, CADVersion::current);
    const auto zeilen = std::filesystem::path(ziel.pfad).replace_extension(".jsonl");
    {
        std::ofstream aus(zeilen);
        for (std::int64_t i = 0; i < k; ++i) {
            aus << R"({"befehl":"wand-anlegen","von":[)" << i * 5000 << R"(,0],"bis":[)" << i * 5000 + 4000
                << R"(,0],"ref":"w)" << i << R"("})" << '\n';
            if (mitTueren)
                aus << R"({"befehl":"oeffnung-anlegen","wand":"@w)" << i
                    << R"(","abstand":2000,"breite":900})" << '\n';
        }
    }
    std::vector<double> zeiten;
    for (auto _ : state) {
        std::filesystem::copy_file(leer.pfad, ziel.pfad, std::filesystem::copy_options::overwrite_existing);
        const auto lauf = kelvo::bench::prozessLauf(
            {cli.string(), "stapel", ziel.pfad.string(), "--eingabe", zeilen.string()});
        state.SetIterationTime(lauf.sekunden);
        zeiten.push_back(lauf.sekunden);
    }
    std::error_code ec;
    std::filesystem::remove(zeilen, ec);
    std::sort(zeiten.begin(), zeiten.end());
    static std::map<std::int64_t, double> ohneTueren;
    if (!zeiten.empty()) {
        const double median = zeiten[zeiten.size() / 2];
        if (!mitTueren) ohneTueren[k] = median;
        if (mitTueren && ohneTueren.contains(k)) state.counters["vs_waende"] = median / ohneTueren[k];
    }
    state.counters["waende"] = static_cast<double>(k);
}
BENCHMARK(BM_StapelWaendeMitOeffnungen)
    ->ArgNames({"k", "tueren"})
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
