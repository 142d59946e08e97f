// For every item of a list, the first item equal to it: how the union finds repeated boxes, corners of
// one weld cell and triangles met again, side by side and in input order.
#pragma once

#include "KelvoCAD/mesh/union/Laeufe.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

namespace kelvo::cad::CADWandUnion::phasen {

// For every item, the position of the first item equal to it (its own when none comes before). The
// items are split by hash into parts that run side by side, each in input order.
// Below 2^32 items a slot holds 32 bits of the hash and the position in half the room; which bits
// of the hash it keeps only decides how often items are compared, not the result.
template <typename Stelle> struct GleichEintrag {
    using Streu = std::conditional_t<sizeof(Stelle) == 4, std::uint32_t, std::uint64_t>;
    Streu streu = 0;
    Stelle stelle = 0; // position + 1 in the tables, 0 is free
};

template <typename Eintrag, typename Ergebnis, typename W, typename H>
Feld<Ergebnis> ersteGleicheMit(const W& werte, H hash) {
    // Many parts, so that a pass over a few of them still has one for every worker thread.
    constexpr std::size_t teile = 256;
    using Zaehler = std::array<std::size_t, teile>;
    const std::size_t n = werte.size();
    // The input in runs that count their items per part, so that they scatter side by side and every
    // part still holds its items in input order.
    const std::size_t laeufe = std::clamp<std::size_t>(n / 16384, 1, 64);
    const std::size_t laenge = (n + laeufe - 1) / laeufe;
    const auto lauf = [&](std::size_t r) { return std::pair{r * laenge, std::min(n, (r + 1) * laenge)}; };
    // Hashed again where scattered rather than held: the list would be as long as the input.
    const auto streu = [&](std::size_t i) {
        return static_cast<std::uint64_t>(hash(werte[i])) * 0x9e3779b97f4a7c15ull;
    };
    Feld<Ergebnis> erste(n);
    // Each item's part, found once: a big input goes through in passes over a few parts each, so that
    // only those parts' items are scattered at once, and the other passes pass it over by its part.
    const auto teilVon = [&](std::uint64_t h) { return static_cast<std::size_t>(h >> 56); };
    Feld<std::uint8_t> teilDes(n);
    std::vector<Zaehler> gezaehlt(laeufe, Zaehler{});
    parallelTeile(
        laeufe,
        [&](std::size_t r) {
            const auto [von, bis] = lauf(r);
            for (std::size_t i = von; i < bis; ++i) {
                const std::size_t t = teilVon(streu(i));
                teilDes[i] = static_cast<std::uint8_t>(t);
                ++gezaehlt[r][t];
            }
        },
        laeufe < 2 ? 1 : 0);
    std::size_t durchgaenge = 1;
    while (durchgaenge < 8 && n > durchgaenge * (std::size_t{1} << 22))
        durchgaenge *= 2;
    const std::size_t jeDurchgang = teile / durchgaenge;
    for (std::size_t durchgang = 0; durchgang < durchgaenge; ++durchgang) {
        const std::size_t erster = durchgang * jeDurchgang, letzter = erster + jeDurchgang;
        const auto dabei = [&](std::size_t t) { return t >= erster && t < letzter; };
        std::vector<Zaehler> platz = gezaehlt;
        std::vector<std::size_t> anfang(teile + 1, 0);
        for (std::size_t t = erster, summe = 0; t < letzter; ++t) {
            anfang[t] = summe;
            for (auto& z : platz) {
                const std::size_t anzahl = z[t];
                z[t] = summe;
                summe += anzahl;
            }
            anfang[t + 1] = summe;
        }
        Feld<Eintrag> jeTeil(anfang[letzter]);
        parallelTeile(
            laeufe,
            [&](std::size_t r) {
                const auto [von, bis] = lauf(r);
                auto& frei = platz[r];
                for (std::size_t i = von; i < bis; ++i) {
                    if (!dabei(teilDes[i])) continue;
                    const std::uint64_t h = streu(i);
                    jeTeil[frei[teilDes[i]]++] = {static_cast<typename Eintrag::Streu>(h ^ (h >> 31)),
                                                  static_cast<decltype(Eintrag::stelle)>(i + 1)};
                }
            },
            laeufe < 2 ? 1 : 0);
        // Open addressing per part; a slot keeps the hash beside the position, so that only equal
        // hashes need the items compared.
        parallelTeile(
            jeDurchgang,
            [&](std::size_t tt) {
                const std::size_t t = erster + tt;
                const std::size_t von = anfang[t], bis = anfang[t + 1];
                std::size_t groesse = 16;
                while (groesse < 2 * (bis - von))
                    groesse *= 2;
                const std::size_t maske = groesse - 1;
                std::vector<Eintrag> tafel(groesse);
                for (std::size_t k = von; k < bis; ++k) {
                    const auto [h, stelle] = jeTeil[k];
                    const std::size_t i = stelle - 1;
                    for (std::size_t at = static_cast<std::size_t>(h) & maske;; at = (at + 1) & maske) {
                        const Eintrag& belegt = tafel[at];
                        if (belegt.stelle == 0) {
                            tafel[at] = {h, stelle};
                            erste[i] = static_cast<Ergebnis>(i);
                            break;
                        }
                        if (belegt.streu == h && werte[belegt.stelle - 1] == werte[i]) {
                            erste[i] = belegt.stelle - 1;
                            break;
                        }
                    }
                }
            },
            n < 4096 ? 1 : 0);
    }
    return erste;
}

template <typename W, typename H> Feld<std::size_t> ersteGleiche(const W& werte, H hash) {
    if (werte.size() < std::numeric_limits<std::uint32_t>::max())
        return ersteGleicheMit<GleichEintrag<std::uint32_t>, std::size_t>(werte, hash);
    return ersteGleicheMit<GleichEintrag<std::size_t>, std::size_t>(werte, hash);
}

// Items made when asked, for ersteGleiche over values that need not be held: they are made again
// for each comparison.
template <typename F> struct Berechnet {
    std::size_t anzahl;
    F wert;
    std::size_t size() const { return anzahl; }
    auto operator[](std::size_t i) const { return wert(i); }
};

} // namespace kelvo::cad::CADWandUnion::phasen
