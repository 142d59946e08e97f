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
    const auto machen = [&] {
        try {
            parallelTeile(
                teile,
                [&](std::size_t teil) {
                    if (abbrechen.load(std::memory_order_relaxed)) return;
                    arbeit(teil);
                    {
                        const std::lock_guard lock(mutex);
                        fertig[teil] = 1;
                    }
                    fertigGeworden.notify_one();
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
        machen();
    }
    const auto anhalten = [&](bool vorzeitig) {
        abbrechen.store(true, std::memory_order_relaxed);
        if (vorzeitig) angehalten();
        if (macher.joinable()) macher.join();
    };
    try {
        for (std::size_t teil = 0; teil < teile; ++teil) {
            {
                std::unique_lock lock(mutex);
                fertigGeworden.wait(lock, [&] { return fertig[teil] != 0 || alleBeendet; });
                if (fertig[teil] == 0) break;
            }
            weiter(teil);
        }
    } catch (...) {
        anhalten(true);
        throw;
    }
    anhalten(false);
    if (fehler) std::rethrow_exception(fehler);
}

} // namespace kelvo
