#include "KelvoFoundation/ParallelTeile.hpp"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace kelvo {

namespace {

std::mutex beobachterMutex;
std::function<void()> anhaltBeobachter;

void angehalten() {
    std::function<void()> beobachter;
    {
        const std::lock_guard lock(beobachterMutex);
        beobachter = anhaltBeobachter;
    }
    if (beobachter) beobachter();
}

} // namespace

std::function<void()> setzeAnhaltBeobachter(std::function<void()> beobachter) {
    const std::lock_guard lock(beobachterMutex);
    std::swap(beobachter, anhaltBeobachter);
    return beobachter;
}

unsigned verfuegbareProzessoren() {
    cpu_set_t menge;
    CPU_ZERO(&menge);
    int kerne = 0;
    if (sched_getaffinity(0, sizeof(menge), &menge) == 0) kerne = CPU_COUNT(&menge);
    if (kerne <= 0) kerne = static_cast<int>(std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::max(kerne, 1));
}

void parallelTeile(std::size_t teile, const std::function<void(std::size_t)>& arbeit, unsigned threads) {
    if (teile == 0) return;
    if (threads == 0) threads = std::min(verfuegbareProzessoren(), maxThreads);
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, teile));
    if (threads <= 1) {
        for (std::size_t teil = 0; teil < teile; ++teil)
            arbeit(teil);
        return;
    }

    std::atomic<std::size_t> naechster{0};
    std::atomic<bool> abbrechen{false};
    std::mutex fehlerMutex;
    std::size_t fehlerTeil = std::numeric_limits<std::size_t>::max();
    std::exception_ptr fehler;
    const auto arbeiten = [&] {
        while (!abbrechen.load(std::memory_order_relaxed)) {
            const std::size_t teil = naechster.fetch_add(1, std::memory_order_relaxed);
            if (teil >= teile) return;
            try {
                arbeit(teil);
            } catch (...) {
                {
                    const std::lock_guard lock(fehlerMutex);
                    if (teil < fehlerTeil) {
                        fehlerTeil = teil;
                        fehler = std::current_exception();
                    }
                    abbrechen.store(true, std::memory_order_relaxed);
                }
                angehalten();
            }
        }
    };

    std::vector<std::thread> helfer;
    helfer.reserve(threads - 1);
    try {
        for (unsigned i = 1; i < threads; ++i)
            helfer.emplace_back(arbeiten);
    } catch (const std::system_error&) {
        // No more threads to be had: the ones started and the caller do the rest.
    }
    arbeiten();
    for (auto& t : helfer)
        t.join();
    if (fehler) std::rethrow_exception(fehler);
}

void parallelInReihe(std::size_t teile, const std::function<void(std::size_t)>& arbeit,
                     const std::function<void(std::size_t)>& weiter, unsigned threads) {
    if (teile == 0) return;
    if (threads == 0) threads = std::min(verfuegbareProzessoren(), maxThreads);
    if (threads <= 1 || teile == 1) {
        for (std::size_t teil = 0; teil < teile; ++teil) {
            arbeit(teil);
            weiter(teil);
        }
        return;
    }

    std::mutex mutex;
    std::condition_variable fertigGeworden;
    std::vector<char> fertig(teile, 0);
    bool alleBeendet = false;
    std::atomic<bool> abbrechen{false};
    std::exception_ptr fehler;
    // Parts run at most this far ahead of the one handed on last, so that a slow `weiter` (a disk)
    // does not gather the results of every part in memory. Parts are handed out in order: the one
    // `weiter` waits for is always below the bound, so it never waits behind a held-back part.
    const std::size_t vorlauf = 4 * std::size_t{threads};
    std::condition_variable weitergekommen;
    std::size_t weitergegeben = 0;
    // Held-back parts are woken once the bound has moved by half, or before the caller waits, not
    // after every part: many small parts would otherwise wake every thread each time. The part the
    // caller waits for wakes it; the others end without a wake.
    std::size_t gemeldet = 0;
    const std::size_t meldeSchritt = std::max<std::size_t>(1, vorlauf / 2);
    constexpr std::size_t keiner = std::numeric_limits<std::size_t>::max();
    std::size_t erwartet = keiner;
    bool gebunden = true;         // not when the parts run before anything is handed on
    std::size_t geworfen = teile; // the lowest part that threw: nothing after it is handed on
    const auto machen = [&] {
        try {
            parallelTeile(
                teile,
                [&](std::size_t teil) {
                    {
                        std::unique_lock lock(mutex);
                        weitergekommen.wait(lock, [&] {
                            return !gebunden || teil < weitergegeben + vorlauf || teil > geworfen ||
                                   abbrechen.load(std::memory_order_relaxed);
                        });
                        if (teil > geworfen) return;
                    }
                    if (abbrechen.load(std::memory_order_relaxed)) return;
                    try {
                        arbeit(teil);
                    } catch (...) {
                        // Nothing after this part is handed on: the held-back parts after it need
                        // not wait.
                        {
                            const std::lock_guard lock(mutex);
                            geworfen = std::min(geworfen, teil);
                        }
                        weitergekommen.notify_all();
                        throw;
                    }
                    bool wecken = false;
                    {
                        const std::lock_guard lock(mutex);
                        fertig[teil] = 1;
                        wecken = teil == erwartet;
                    }
                    if (wecken) fertigGeworden.notify_one();
                },
                threads);
        } catch (...) {
            fehler = std::current_exception();
        }
        {
            const std::lock_guard lock(mutex);
            alleBeendet = true;
        }
        fertigGeworden.notify_one();
    };
    // The parts run on threads of their own while the caller hands the ended ones on.
    std::thread macher;
    try {
        macher = std::thread(machen);
    } catch (const std::system_error&) {
        gebunden = false;
        machen();
    }
    const auto anhalten = [&](bool vorzeitig) {
        {
            const std::lock_guard lock(mutex);
            abbrechen.store(true, std::memory_order_relaxed);
        }
        weitergekommen.notify_all();
        if (vorzeitig) angehalten();
        if (macher.joinable()) macher.join();
    };
    try {
        for (std::size_t teil = 0; teil < teile; ++teil) {
            {
                std::unique_lock lock(mutex);
                if (fertig[teil] == 0 && !alleBeendet && gemeldet != weitergegeben) {
                    gemeldet = weitergegeben;
                    lock.unlock();
                    weitergekommen.notify_all();
                    lock.lock();
                }
                erwartet = teil;
                fertigGeworden.wait(lock, [&] { return fertig[teil] != 0 || alleBeendet; });
                erwartet = keiner;
                if (fertig[teil] == 0) break;
            }
            weiter(teil);
            bool melden = false;
            {
                const std::lock_guard lock(mutex);
                weitergegeben = teil + 1;
                melden = weitergegeben - gemeldet >= meldeSchritt;
                if (melden) gemeldet = weitergegeben;
            }
            if (melden) weitergekommen.notify_all();
        }
    } catch (...) {
        anhalten(true);
        throw;
    }
    anhalten(false);
    if (fehler) std::rethrow_exception(fehler);
}

} // namespace kelvo
