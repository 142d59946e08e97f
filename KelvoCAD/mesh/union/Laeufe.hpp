// The union's work on the worker threads: runs of equal length whose results join in order, and a
// stable sort side by side. Every result is that of one pass in order.
#pragma once

#include "KelvoCAD/mesh/union/Grundlagen.hpp"
#include "KelvoFoundation/ParallelTeile.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <vector>

namespace kelvo::cad::CADWandUnion::phasen {

// std::stable_sort on the worker threads: runs sorted side by side, then merged pairwise, the earlier
// run first among equals.
template <typename T, typename L> void stabilSortiert(std::vector<T>& werte, L kleiner) {
    constexpr std::size_t teile = 8;
    const std::size_t n = werte.size();
    if (n < 65536) {
        std::stable_sort(werte.begin(), werte.end(), kleiner);
        return;
    }
    std::array<std::size_t, teile + 1> grenze{};
    for (std::size_t k = 0; k <= teile; ++k)
        grenze[k] = n * k / teile;
    parallelTeile(teile, [&](std::size_t k) {
        std::stable_sort(werte.begin() + static_cast<std::ptrdiff_t>(grenze[k]),
                         werte.begin() + static_cast<std::ptrdiff_t>(grenze[k + 1]), kleiner);
    });
    std::vector<T> anderes(n);
    std::vector<T>*von = &werte, *nach = &anderes;
    for (std::size_t breite = 1; breite < teile; breite *= 2) {
        // Each pair of runs merged in `teile` slices side by side, so that the last merges do not
        // fall to one or two threads: a slice of the first run takes the second run's items below
        // its first item, which keeps the first run first among equals.
        const std::size_t paare = teile / (2 * breite);
        parallelTeile(paare * teile, [&](std::size_t jk) {
            const std::size_t j = jk / teile, k = jk % teile;
            const auto a = von->begin() + static_cast<std::ptrdiff_t>(grenze[2 * j * breite]);
            const auto m = von->begin() + static_cast<std::ptrdiff_t>(grenze[(2 * j + 1) * breite]);
            const auto e = von->begin() + static_cast<std::ptrdiff_t>(grenze[(2 * j + 2) * breite]);
            const auto erstes = [&](std::size_t s) {
                return a + (m - a) * static_cast<std::ptrdiff_t>(s) / teile;
            };
            const auto zweites = [&](std::size_t s) {
                return s == 0 ? m : s == teile ? e : std::lower_bound(m, e, *erstes(s), kleiner);
            };
            const auto a0 = erstes(k), a1 = erstes(k + 1), b0 = zweites(k), b1 = zweites(k + 1);
            // Copied, not moved: other slices still read the runs' items to find their bounds.
            std::merge(a0, a1, b0, b1, nach->begin() + (a0 - von->begin()) + (b0 - m), kleiner);
        });
        std::swap(von, nach);
    }
    if (von != &werte) werte.swap(*von);
}

// `arbeit(von, bis)` over [0, n) in runs of equal length on the worker threads. Every run writes only
// its own items, so the result is that of one pass in order; small inputs stay on the caller.
inline constexpr std::size_t unionLauf = 64;

inline std::size_t unionLaeufe(std::size_t n) {
    return (n + unionLauf - 1) / unionLauf;
}

template <typename F> void unionInLaeufen(std::size_t n, F arbeit) {
    parallelTeile(
        unionLaeufe(n), [&](std::size_t t) { arbeit(t * unionLauf, std::min(n, (t + 1) * unionLauf)); },
        n < 512 ? 1 : 0);
}

// What `arbeit(von, bis, aus)` appends for the runs of [0, n), joined in run order.
template <typename T, typename F> std::vector<T> gesammeltInLaeufen(std::size_t n, F arbeit) {
    std::vector<std::vector<T>> jeLauf(unionLaeufe(n));
    unionInLaeufen(n, [&](std::size_t von, std::size_t bis) { arbeit(von, bis, jeLauf[von / unionLauf]); });
    std::size_t gesamt = 0;
    for (const auto& l : jeLauf)
        gesamt += l.size();
    std::vector<T> aus;
    aus.reserve(gesamt);
    for (auto& l : jeLauf)
        aus.insert(aus.end(), std::make_move_iterator(l.begin()), std::make_move_iterator(l.end()));
    return aus;
}

// For the items numbered from anfang[i] to anfang[i + 1] for each i, that i (fewer than 2^32 of them).
inline Feld<std::uint32_t> stueckJeDreieck(const std::vector<std::size_t>& anfang) {
    Feld<std::uint32_t> von(anfang.back());
    unionInLaeufen(anfang.size() - 1, [&](std::size_t a, std::size_t b) {
        for (std::size_t i = a; i < b; ++i)
            std::fill(von.begin() + static_cast<std::ptrdiff_t>(anfang[i]),
                      von.begin() + static_cast<std::ptrdiff_t>(anfang[i + 1]),
                      static_cast<std::uint32_t>(i));
    });
    return von;
}

} // namespace kelvo::cad::CADWandUnion::phasen
