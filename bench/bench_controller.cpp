// The editing controller: an undo snapshot must cost the same for an empty and a 100,000-wall
// document; wall commits with their snapshots into a growing document (time and memory per commit);
// the first wall edit after an open, in a fresh process per sample.
#include "KelvoCAD/controller/CADAppAblage.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoReactiveKit/BackgroundWorker.hpp"
#include "KelvoReactiveKit/MainExecutor.hpp"
#include "bench/Befehlszaehler.hpp"
#include "bench/Prozess.hpp"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace kelvo::cad;

namespace {

CADDocument dokumentMitWaenden(std::size_t anzahl) {
    auto d = CADWerkzeugController::standardDokument();
    const auto geschoss = d.geschosse[0].id;
    const auto ebene = d.ebenen[0].id;
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> koordinate(-50000.0, 50000.0);
    std::vector<Wand> waende;
    waende.reserve(anzahl);
    for (std::size_t i = 0; i < anzahl; ++i) {
        Wand w(kelvo::UUID::generate(), geschoss, ebene, {koordinate(rng), koordinate(rng)},
               {koordinate(rng), koordinate(rng)}, 200, 2800, WandAusrichtung::mittig, "", "vollwand");
        waende.push_back(std::move(w));
    }
    d.waende = CADListe<Wand>(std::move(waende));
    return d;
}

// One undo step through the change object, as every edit of the controller takes it.
template <typename F> void aendereDokument(CADWerkzeugController& c, F&& aenderung) {
    CADAenderung schritt(c);
    aenderung(schritt.dokument());
    schritt.pushWennGeaendert("cad.schritt.eigenschaft");
}

std::size_t belegt() {
    return mallinfo2().uordblks;
}

// One undoable edit that touches no element list: snapshot plus publication.
void BM_UndoSchnappschuss(benchmark::State& state) {
    CADWerkzeugController c(dokumentMitWaenden(static_cast<std::size_t>(state.range(0))));
    std::uint64_t n = 0;
    for (auto _ : state) {
        aendereDokument(c, [&](CADDocument& d) { d.titel = std::to_string(++n); });
    }
    state.counters["undoSchritte"] = c.anzahlUndoSchritte();
}
BENCHMARK(BM_UndoSchnappschuss)->Arg(0)->Arg(100000);

void BM_RueckgaengigWiederholen(benchmark::State& state) {
    CADWerkzeugController c(dokumentMitWaenden(static_cast<std::size_t>(state.range(0))));
    aendereDokument(c, [](CADDocument& d) { d.titel = "x"; });
    for (auto _ : state) {
        c.rueckgaengig();
        c.wiederholen();
    }
}
BENCHMARK(BM_RueckgaengigWiederholen)->Arg(0)->Arg(100000);

// 1,000 wall commits (each with its undo snapshot) into a document of `range(0)` walls; rooms off,
// so the cost is the commit and its snapshot. Memory per commit is what the history keeps.
void BM_WandCommits(benchmark::State& state) {
    const auto basis = dokumentMitWaenden(static_cast<std::size_t>(state.range(0)));
    double bytesProCommit = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CADWerkzeugController c(basis);
        c.wandringErzeugtRaum = false;
        const std::size_t vorher = belegt();
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) {
            c.beginneLinie({double(i) * 10, 60000});
            c.aktualisiereEnde({double(i) * 10, 61000}, false);
            benchmark::DoNotOptimize(c.beendeWand(200, 2800, false));
        }
        state.PauseTiming();
        bytesProCommit = double(belegt() - vorher) / 1000.0;
        state.ResumeTiming();
    }
    state.counters["commitZeit"] = benchmark::Counter(
        double(state.iterations()) * 1000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["bytesProCommit"] = bytesProCommit;
}
BENCHMARK(BM_WandCommits)->Arg(0)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The first 500 edits by id on a 100,000-wall document just read (no lookup made yet): the id index
// comes with the document, so the first edit costs about what later ones do. Counters: the first
// edit and the median of the 500, in µs; reading the document is not timed.
void BM_ErsteAenderungenPerId(benchmark::State& state) {
    constexpr std::size_t anzahl = 100000;
    const auto text = CADDocumentJSON::text(dokumentMitWaenden(anzahl));
    std::vector<double> erste, mediane;
    for (auto _ : state) {
        state.PauseTiming();
        auto c = std::make_unique<CADWerkzeugController>(CADDocumentJSON::lies(text));
        std::vector<kelvo::UUID> ids;
        for (std::size_t k = 1; k <= 500; ++k)
            ids.push_back(c->dokument().waende[(k * 7919) % anzahl].id);
        std::vector<double> zeiten;
        state.ResumeTiming();
        for (std::size_t k = 0; k < ids.size(); ++k) {
            const auto t0 = std::chrono::steady_clock::now();
            c->aktualisiereWand(ids[k], [&](Wand& w) { w.dicke = 100.0 + double(k); });
            zeiten.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        }
        state.PauseTiming();
        erste.push_back(zeiten.front());
        std::nth_element(zeiten.begin(), zeiten.begin() + 250, zeiten.end());
        mediane.push_back(zeiten[250]);
        c.reset();
        state.ResumeTiming();
    }
    std::sort(erste.begin(), erste.end());
    std::sort(mediane.begin(), mediane.end());
    state.counters["erste_us"] = erste[erste.size() / 2];
    state.counters["median500_us"] = mediane[mediane.size() / 2];
}
BENCHMARK(BM_ErsteAenderungenPerId)->Iterations(5)->Unit(benchmark::kMillisecond);

// One wall edit with its undo snapshot in a 100,000-wall document, the wall found by its index (the
// edit and snapshot alone) and by its id through the inspector setter. After the timing, 500 edits
// on a fresh controller give the memory each undo step keeps, against 64 KiB and against one more
// copy of the wall list (what every step kept before the lists were chunked).
void BM_WandAendernGross(benchmark::State& state) {
    constexpr std::size_t anzahl = 100000;
    const auto basis = dokumentMitWaenden(anzahl);
    const bool perId = state.range(0) != 0;
    CADWerkzeugController c(basis);
    std::size_t n = 0;
    for (auto _ : state) {
        ++n;
        const std::size_t i = (n * 7919) % anzahl;
        const double dicke = 100.0 + double(n % 1000);
        if (perId) {
            c.aktualisiereWand(basis.waende[i].id, [&](Wand& w) { w.dicke = dicke; });
        } else {
            aendereDokument(c, [&](CADDocument& d) { d.waende.bearbeiten(i).dicke = dicke; });
        }
    }
    // Past the loop the timer has stopped: the memory probe is not timed.
    CADWerkzeugController m(basis);
    const std::size_t vorher = belegt();
    for (std::size_t k = 1; k <= 500; ++k)
        aendereDokument(
            m, [&](CADDocument& d) { d.waende.bearbeiten((k * 7919) % anzahl).dicke = 1.0 + double(k); });
    const double fuenfhundert = double(belegt() - vorher);
    const std::size_t vorKopie = belegt();
    const CADListe<Wand> kopie(basis.waende.flach());
    const double eineKopie = double(belegt() - vorKopie);
    benchmark::DoNotOptimize(kopie);
    state.counters["bytesProSchritt"] = fuenfhundert / 500;
    state.counters["proSchritt_vs_64KiB"] = fuenfhundert / 500 / 65536.0;
    state.counters["500Schritte_vs_Kopie"] = fuenfhundert / eineKopie;
}
BENCHMARK(BM_WandAendernGross)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same 1,000 commits with rooms on (ring search after each commit) on an empty document.
void BM_WandCommitsMitRaeumen(benchmark::State& state) {
    for (auto _ : state) {
        CADWerkzeugController c;
        for (int i = 0; i < 1000; ++i) {
            c.beginneLinie({double(i) * 10, 0});
            c.aktualisiereEnde({double(i) * 10, 1000}, false);
            benchmark::DoNotOptimize(c.beendeWand(200, 2800, false));
        }
        c.rueckgaengig();
    }
}
BENCHMARK(BM_WandCommitsMitRaeumen)->Unit(benchmark::kMillisecond);

// The child of BM_ErsteWandAenderungNachOeffnen: opens the file as the desktop program does (store
// and controller on a worker, the controller installed in a session holder on the main queue), then
// changes the thickness of wall k and, after it, of another wall, each through the inspector's setter.
// Writes "<ns> <instructions> <page faults>" of the first and then of the second edit, integers all.
int ersteAenderungImKind(const char* pfad, std::size_t k) {
    CADAppAblage ablage([](bool) { return true; });
    bool angekommen = false;
    {
        kelvo::reactive::BackgroundWorker leser;
        leser.submit(
            [datei = std::string(pfad)] { return CADAppAblage::vorbereiten(CADDocumentStore::open(datei)); },
            [&](CADAppAblage::Vorbereitet v) {
                ablage.setzeGelesen(std::move(v));
                angekommen = true;
            });
        if (!kelvo::reactive::MainExecutor::main().runUntil([&] { return angekommen; },
                                                            std::chrono::minutes(10)))
            return 1;
    }
    auto& c = *ablage.controller();
    const auto& waende = c.dokument().waende;
    const auto erste = waende[(k * 7919) % waende.size()].id;
    const auto zweite = waende[(k * 7919 + waende.size() / 2) % waende.size()].id;
    kelvo::bench::Befehlszaehler zaehler;
    const auto aendere = [&](const kelvo::UUID& id) {
        return zaehler.miss([&] { c.aktualisiereWand(id, [](Wand& w) { w.dicke += 10; }); });
    };
    const auto a = aendere(erste);
    const auto b = aendere(zweite);
    if (c.anzahlUndoSchritte() != 2) return 1;
    std::string zeile;
    for (const auto& m : {a, b})
        for (const double v : {m.mikrosekunden * 1e3, m.befehle, m.seitenfehler}) {
            char puffer[32];
            const auto ende = std::to_chars(puffer, puffer + sizeof puffer, static_cast<long long>(v)).ptr;
            zeile.append(puffer, ende).push_back(' ');
        }
    zeile.back() = '\n';
    std::fwrite(zeile.data(), 1, zeile.size(), stdout);
    std::fflush(stdout);
    // The teardown of the document is no part of the sample.
    kelvo::reactive::BackgroundWorker::stopAll(std::chrono::seconds(5));
    std::_Exit(0);
}

// The first wall edit after opening a 100,000-wall ".qvcad", one fresh process per sample (51): the
// open as the program does it, then one thickness change by id and a second one beside it. A process
// that edited before has its caches, heap and code pages warm, which a user's first edit does not.
// Counters: median and max of the first edit in µs, the median of the second; the medians of their
// instructions (this thread, user space; steady under load; absent where the machine counts none,
// where `valgrind --tool=callgrind` on one child gives them) and page faults. Goal: first edit ≤ 50 µs.
void BM_ErsteWandAenderungNachOeffnen(benchmark::State& state) {
    const auto pfad = std::filesystem::temp_directory_path() /
                      ("kelvo-bench-erste-aenderung-" + kelvo::UUID::generate().uuidString() + ".qvcad");
    CADDocumentStore::save(dokumentMitWaenden(100000), pfad, nullptr, CADVersion::current);
    const std::string selbst = std::filesystem::canonical("/proc/self/exe").string();
    std::vector<double> erste, zweite, befehle1, befehle2, fehler1, fehler2;
    for (auto _ : state) {
        for (std::size_t k = 0; k < 51; ++k) {
            const auto text =
                kelvo::bench::ausgabeVon({selbst, "--erste-aenderung", pfad.string(), std::to_string(k)});
            long long w[6] = {};
            const char* p = text.data();
            const char* ende = text.data() + text.size();
            for (auto& x : w) {
                while (p < ende && *p == ' ')
                    ++p;
                p = std::from_chars(p, ende, x).ptr;
            }
            erste.push_back(double(w[0]) * 1e-3);
            befehle1.push_back(double(w[1]));
            fehler1.push_back(double(w[2]));
            zweite.push_back(double(w[3]) * 1e-3);
            befehle2.push_back(double(w[4]));
            fehler2.push_back(double(w[5]));
        }
    }
    std::error_code ec;
    std::filesystem::remove(pfad, ec);
    using kelvo::bench::anteilWert;
    state.counters["erste_median_us"] = anteilWert(erste, 0.5);
    state.counters["erste_max_us"] = anteilWert(erste, 1.0);
    state.counters["zweite_median_us"] = anteilWert(zweite, 0.5);
    // Without a hardware counter (a virtual machine) the children write -1: no instruction figures then.
    if (anteilWert(befehle1, 0.0) >= 0) {
        state.counters["erste_befehle"] = anteilWert(befehle1, 0.5);
        state.counters["zweite_befehle"] = anteilWert(befehle2, 0.5);
    }
    state.counters["erste_seitenfehler"] = anteilWert(fehler1, 0.5);
    state.counters["zweite_seitenfehler"] = anteilWert(fehler2, 0.5);
}
BENCHMARK(BM_ErsteWandAenderungNachOeffnen)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--erste-aenderung") == 0) {
        std::size_t k = 0;
        std::from_chars(argv[3], argv[3] + std::strlen(argv[3]), k);
        return ersteAenderungImKind(argv[2], k);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
