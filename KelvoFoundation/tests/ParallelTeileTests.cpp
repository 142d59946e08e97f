#include "KelvoFoundation/ParallelTeile.hpp"

#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

// Set once; waiting returns as soon as it is.
class Signal {
public:
    void geben() {
        {
            const std::lock_guard lock(m_);
            gegeben_ = true;
        }
        cv_.notify_all();
    }
    void warten() {
        std::unique_lock lock(m_);
        cv_.wait(lock, [&] { return gegeben_; });
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool gegeben_ = false;
};

TEST(ParallelTeile, JederTeilLaeuftGenauEinmal) {
    for (const std::size_t teile : {0u, 1u, 2u, 7u, 1000u}) {
        for (const unsigned threads : {0u, 1u, 3u, 8u, 64u}) {
            std::vector<std::atomic<int>> gelaufen(teile);
            parallelTeile(
                teile, [&](std::size_t teil) { gelaufen[teil].fetch_add(1); }, threads);
            for (std::size_t i = 0; i < teile; ++i)
                ASSERT_EQ(gelaufen[i].load(), 1) << teile << " parts, " << threads << " threads, part " << i;
        }
    }
}

TEST(ParallelTeile, VerteiltAufMehrereThreadsUndDenAufrufer) {
    std::mutex m;
    std::condition_variable angekommen;
    std::set<std::thread::id> ids;
    const auto aufrufer = std::this_thread::get_id();
    // Each part waits until the caller and one other thread have come, so no thread can take them all.
    parallelTeile(
        64,
        [&](std::size_t) {
            std::unique_lock lock(m);
            ids.insert(std::this_thread::get_id());
            angekommen.notify_all();
            angekommen.wait(lock, [&] { return ids.size() >= 2 && ids.contains(aufrufer); });
        },
        4);
    EXPECT_TRUE(ids.contains(aufrufer));
    EXPECT_GT(ids.size(), 1u);
    EXPECT_LE(ids.size(), 4u);
}

TEST(ParallelTeile, EinThreadLaeuftDerReiheNachAufDemAufrufer) {
    std::vector<std::size_t> reihe;
    const auto aufrufer = std::this_thread::get_id();
    parallelTeile(
        5,
        [&](std::size_t teil) {
            EXPECT_EQ(std::this_thread::get_id(), aufrufer);
            reihe.push_back(teil);
        },
        1);
    EXPECT_EQ(reihe, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
}

// Whatever thread reaches which part first, the error is the one of the lowest failing part, as a
// serial loop would report it.
TEST(ParallelTeile, FehlerDesNiedrigstenTeils) {
    for (int runde = 0; runde < 50; ++runde) {
        try {
            parallelTeile(
                10000,
                [&](std::size_t teil) {
                    if (teil == 4321 || teil == 4322 || teil == 9000)
                        throw std::runtime_error("teil " + std::to_string(teil));
                },
                8);
            FAIL() << "no exception";
        } catch (const std::runtime_error& e) {
            ASSERT_STREQ(e.what(), "teil 4321");
        }
    }
}

// Gives the signal when parts are stopped, for the time the test runs.
class SignalBeimAnhalten {
public:
    explicit SignalBeimAnhalten(Signal& signal)
        : vorher_(setzeAnhaltBeobachter([&signal] { signal.geben(); })) {}
    ~SignalBeimAnhalten() { setzeAnhaltBeobachter(std::move(vorher_)); }
    SignalBeimAnhalten(const SignalBeimAnhalten&) = delete;
    SignalBeimAnhalten& operator=(const SignalBeimAnhalten&) = delete;

private:
    std::function<void()> vorher_;
};

// Parts wait until the failure has stopped the rest, so each thread starts at most one part
// besides the failing one; any part after those would start only if the stop did not hold.
TEST(ParallelTeile, NachEinemFehlerStartenKeineWeiterenTeile) {
    for (const unsigned threads : {2u, 4u}) {
        constexpr std::size_t teile = 10'000;
        Signal angehalten;
        const SignalBeimAnhalten beobachter(angehalten);
        std::atomic<std::size_t> gestartet{0};
        EXPECT_THROW(parallelTeile(
                         teile,
                         [&](std::size_t teil) {
                             gestartet.fetch_add(1);
                             if (teil == 0) throw std::runtime_error("erster");
                             angehalten.warten();
                         },
                         threads),
                     std::runtime_error);
        EXPECT_LE(gestartet.load(), threads) << threads << " threads";
    }
}

// Pinning to one of the processors this process has, then to two, whatever their numbers.
TEST(ParallelTeile, VerfuegbareProzessorenFolgenDerAffinitaet) {
    EXPECT_GE(verfuegbareProzessoren(), 1u);
    cpu_set_t eigene;
    CPU_ZERO(&eigene);
    ASSERT_EQ(sched_getaffinity(0, sizeof(eigene), &eigene), 0);
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE && cpus.size() < 2; ++cpu)
        if (CPU_ISSET(cpu, &eigene)) cpus.push_back(cpu);
    for (std::size_t anzahl = 1; anzahl <= cpus.size(); ++anzahl) {
        unsigned gepinnt = 0;
        std::thread([&] {
            cpu_set_t menge;
            CPU_ZERO(&menge);
            for (std::size_t i = 0; i < anzahl; ++i)
                CPU_SET(cpus[i], &menge);
            if (sched_setaffinity(0, sizeof(menge), &menge) == 0) gepinnt = verfuegbareProzessoren();
        }).join();
        EXPECT_EQ(gepinnt, anzahl);
    }
}

TEST(ParallelInReihe, ReichtDerReiheNachWeiter) {
    const auto aufrufer = std::this_thread::get_id();
    for (const std::size_t teile : {0u, 1u, 2u, 7u, 500u}) {
        for (const unsigned threads : {0u, 1u, 3u, 8u}) {
            std::vector<std::atomic<int>> gemacht(teile);
            std::vector<std::size_t> reihe;
            parallelInReihe(
                teile,
                [&](std::size_t teil) {
                    // Uneven parts, so later ones often end first.
                    if (teil % 5 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
                    gemacht[teil].fetch_add(1);
                },
                [&](std::size_t teil) {
                    EXPECT_EQ(std::this_thread::get_id(), aufrufer);
                    EXPECT_EQ(gemacht[teil].load(), 1);
                    reihe.push_back(teil);
                },
                threads);
            ASSERT_EQ(reihe.size(), teile) << threads << " threads";
            for (std::size_t i = 0; i < teile; ++i)
                ASSERT_EQ(reihe[i], i);
        }
    }
}

// A slow `weiter` (a disk) holds the parts back: only a few run ahead of the one handed on, so their
// results never pile up.
TEST(ParallelInReihe, TeileLaufenNurWenigVoraus) {
    constexpr unsigned threads = 3;
    std::atomic<std::size_t> weitergegeben{0}, weitesterVorlauf{0};
    parallelInReihe(
        200,
        [&](std::size_t teil) {
            const std::size_t vorlauf = teil - std::min(teil, weitergegeben.load());
            for (auto w = weitesterVorlauf.load();
                 vorlauf > w && !weitesterVorlauf.compare_exchange_weak(w, vorlauf);) {
            }
        },
        [&](std::size_t teil) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            weitergegeben = teil + 1;
        },
        threads);
    EXPECT_EQ(weitergegeben.load(), 200u);
    EXPECT_LE(weitesterVorlauf.load(), 4u * threads);
}

// A part that throws ends the handing on before it; a failing `weiter` stops the parts and returns.
TEST(ParallelInReihe, FehlerHaltenAn) {
    for (const unsigned threads : {1u, 2u, 4u}) {
        std::size_t weitergereicht = 0;
        EXPECT_THROW(parallelInReihe(
                         200,
                         [](std::size_t teil) {
                             if (teil == 37) throw std::runtime_error("teil");
                         },
                         [&](std::size_t teil) {
                             EXPECT_LT(teil, 37u);
                             ++weitergereicht;
                         },
                         threads),
                     std::runtime_error);
        EXPECT_EQ(weitergereicht, 37u) << threads << " threads";

        // The parts after the hand-on's failure wait until it has stopped them, so besides parts 0 to 3
        // each thread does at most the one it had begun.
        constexpr std::size_t teile = 10'000;
        Signal angehalten;
        const SignalBeimAnhalten beobachter(angehalten);
        std::atomic<std::size_t> gemacht{0};
        EXPECT_THROW(parallelInReihe(
                         teile,
                         [&](std::size_t teil) {
                             if (teil > 3) angehalten.warten();
                             gemacht.fetch_add(1);
                         },
                         [&](std::size_t teil) {
                             if (teil == 3) throw std::logic_error("voll");
                         },
                         threads),
                     std::logic_error);
        EXPECT_LE(gemacht.load(), 4 + threads) << threads << " threads";
    }
}

} // namespace
} // namespace kelvo
