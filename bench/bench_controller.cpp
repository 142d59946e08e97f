// The editing controller: an undo snapshot must cost the same for an empty and a 100,000-wall
// document; wall commits with their snapshots into a growing document (time and memory per commit).
#include "KelvoCAD/controller/CADWerkzeugController.hpp"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>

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
        Wand w;
        w.id = kelvo::UUID::generate();
        w.geschossId = geschoss;
        w.ebeneId = ebene;
        w.achseStart = {koordinate(rng), koordinate(rng)};
        w.achseEnde = {koordinate(rng), koordinate(rng)};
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

} // namespace

BENCHMARK_MAIN();
