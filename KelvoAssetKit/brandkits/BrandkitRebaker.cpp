/*
 * Hands a brand kit's current colours to the registered sinks that use it and carries word of
 * saved kits between programs over the session bus. A received signal goes to the main thread,
 * reloads the library and pushes the kit's colours through the shared rebaker. Content being
 * opened takes a shorter path: it asks the library directly and needs no registration. A mutex
 * guards the sink list, while library and observation are main-thread state, so calls from other
 * threads are posted there.
 */
#include "KelvoAssetKit/brandkits/BrandkitRebaker.hpp"

#include "KelvoAssetKit/brandkits/BrandkitLibrary.hpp"
#include "KelvoDiagnosticsKit/KelvoLog.hpp"
#include "KelvoPlatform/DistributedNotifications.hpp"
#include "KelvoReactiveKit/MainExecutor.hpp"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <future>

namespace kelvo::assets {

namespace {

// The observation token; changed on the main thread only, read by registrations on any thread.
std::atomic<std::uint64_t> beobachter{0};
std::atomic<bool> busHinweisGegeben{false};

// On Linux only the main thread has a thread id equal to the process id.
bool aufHauptthread() {
    return ::gettid() == ::getpid();
}

// The exchange lets exactly one caller see false, so threads arriving together still log one line.
void hinweisOhneBus() {
    if (!busHinweisGegeben.exchange(true))
        diagnostics::KelvoLog::shared().info(
            "Kein Sitzungsbus: Brandkit-Änderungen anderer Programme werden nicht gemeldet");
}

} // namespace

BrandkitRebaker& BrandkitRebaker::shared() {
    static BrandkitRebaker rebaker;
    return rebaker;
}

bool BrandkitRebaker::istShared() const {
    return this == &shared();
}

// Without a bus the token stays 0, so each later registration on the shared rebaker tries again to
// observe.
void BrandkitRebaker::registerSink(const std::shared_ptr<BrandkitColorSink>& sink) {
    if (istShared() && beobachter == 0) {
        if (aufHauptthread())
            fremdeAenderungBeobachten();
        else // the observation is main-thread state: it starts there, once
            reactive::MainExecutor::main().post([] {
                // Several threads may have posted this before the first job ran; the second look
                // at the token keeps later jobs from restarting the observation.
                if (beobachter == 0) fremdeAenderungBeobachten();
            });
    }
    std::lock_guard lock(schranke_);
    // Expired entries go too, so the list does not grow with sinks that died without
    // unregistering.
    std::erase_if(eintraege_, [&sink](const auto& e) {
        const auto s = e.lock();
        return !s || s == sink;
    });
    eintraege_.push_back(sink);
}

void BrandkitRebaker::unregisterSink(const BrandkitColorSink* sink) {
    std::lock_guard lock(schranke_);
    std::erase_if(eintraege_, [sink](const auto& e) {
        const auto s = e.lock();
        return s && s.get() == sink;
    });
}

std::size_t BrandkitRebaker::eintragAnzahl() const {
    std::lock_guard lock(schranke_);
    return eintraege_.size();
}

void BrandkitRebaker::rebake(const UUID& brandkitID, const std::vector<BrandkitColor>& colors) {
    // The strong pointers keep each sink alive through its call. Calling after the lock is
    // released lets a sink register or unregister from inside the call; the mutex is not
    // recursive, so it would otherwise block on itself. A sink unregistered after this copy still
    // gets the colours.
    std::vector<std::shared_ptr<BrandkitColorSink>> lebende;
    {
        std::lock_guard lock(schranke_);
        for (const auto& e : eintraege_)
            if (auto s = e.lock()) lebende.push_back(std::move(s));
        eintraege_.assign(lebende.begin(), lebende.end());
    }
    for (const auto& sink : lebende) {
        const auto ids = sink->verwendeteBrandkitIDs();
        if (std::find(ids.begin(), ids.end(), brandkitID) != ids.end())
            sink->brandkitFarbenUebernehmen(brandkitID, colors);
    }
}

bool BrandkitRebaker::rebakeBeimOeffnen(BrandkitColorSink& sink, BrandkitLibrary* bibliothek) {
    const auto ids = sink.verwendeteBrandkitIDs();
    if (ids.empty()) return false;
    // Ids the library does not know are skipped; they leave the sink as it is.
    const auto schritt = [&sink, &ids, bibliothek] {
        BrandkitLibrary& b = bibliothek ? *bibliothek : BrandkitLibrary::shared();
        b.neuLaden();
        bool geaendert = false;
        for (const auto& id : ids)
            if (auto kit = b.brandkit(id))
                geaendert = sink.brandkitFarbenUebernehmen(id, kit->colors) || geaendert;
        return geaendert;
    };
    if (aufHauptthread()) return schritt();
    // The task can be captured by reference because this frame waits in get() until it has run;
    // get() also rethrows what the step threw. The main thread must not be waiting for the calling
    // thread, or neither gets on.
    std::packaged_task<bool()> aufgabe(schritt);
    auto ergebnis = aufgabe.get_future();
    reactive::MainExecutor::main().post([&aufgabe] { aufgabe(); });
    return ergebnis.get();
}

void BrandkitRebaker::busHinweisFuerTestsZuruecksetzen() {
    busHinweisGegeben = false;
}

void BrandkitRebaker::fremdeAenderungBeobachten(BibliothekQuelle bibliothek) {
    // The default source fetches the shared library only when a signal arrives, not when observing
    // starts.
    if (!bibliothek) bibliothek = []() -> BrandkitLibrary& { return BrandkitLibrary::shared(); };
    auto& zentrale = platform::DistributedNotifications::standard();
    // The old observer goes first, so a restart never leaves two handling the same signal.
    if (beobachter != 0) zentrale.removeObserver(beobachter);
    beobachter = 0;
    if (!zentrale.available()) {
        hinweisOhneBus();
        return;
    }
    beobachter = zentrale.addObserver(
        std::string(geaendertName),
        [bibliothek](const platform::DistributedNotification& n) {
            signalBehandeln(n.arguments, bibliothek);
        },
        [](std::function<void()> job) { reactive::MainExecutor::main().post(std::move(job)); });
}

void BrandkitRebaker::signalBehandeln(const std::vector<std::variant<std::int32_t, std::string>>& arguments,
                                      const BibliothekQuelle& bibliothek) {
    // A program also receives its own signal: with pid 4711 in both sender and receiver it stops
    // here, while process 4712 goes on and reloads.
    if (!arguments.empty())
        if (const auto* pid = std::get_if<std::int32_t>(&arguments[0]); pid && *pid == ::getpid()) return;
    if (arguments.size() < 2) return;
    const auto* text = std::get_if<std::string>(&arguments[1]);
    if (!text) return;
    const auto id = UUID::parse(*text);
    if (!id) return;
    BrandkitLibrary& b = bibliothek ? bibliothek() : BrandkitLibrary::shared();
    b.neuLaden();
    // A kit missing after the reload, for instance one removed meanwhile, changes no sink.
    if (auto kit = b.brandkit(*id)) shared().rebake(*id, kit->colors);
}

bool BrandkitRebaker::aenderungMelden(const UUID& brandkitID) {
    auto& zentrale = platform::DistributedNotifications::standard();
    if (!zentrale.available()) {
        hinweisOhneBus();
        return false;
    }
    // The order pid, then id is the one signalBehandeln reads by index.
    return zentrale.post(
        {std::string(geaendertName), {static_cast<std::int32_t>(::getpid()), brandkitID.uuidString()}});
}

} // namespace kelvo::assets
