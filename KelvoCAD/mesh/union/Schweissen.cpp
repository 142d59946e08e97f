#include "KelvoCAD/mesh/union/ErsteGleiche.hpp"
#include "KelvoCAD/mesh/union/Phasen.hpp"

#include <algorithm>
#include <atomic>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace kelvo::cad::CADWandUnion::phasen {

namespace {

// Each triangle corner's number: that of the first triangle corner in its weld cell.
Feld<Index> ersteInDerZelle(const std::vector<StueckLauf>& konform, const Behalten& d, Zellnummern zellen) {
    const auto& dreiecke = d.nummern;
    const auto& platz = d.platz;
    const std::size_t stueckZahl = platz.size() - 1, anzahl = platz.back();
    Feld<Index> ecke;
    if (zellen.nummer) {
        // Each triangle corner takes the first triangle corner whose run corner has its cell's number.
        ecke.resize(3 * anzahl);
        unionInLaeufen(stueckZahl, [&](std::size_t von, std::size_t bis) {
            const std::size_t basis = zellen.laufAnfang[von / unionLauf];
            for (std::size_t k = 3 * platz[von]; k < 3 * platz[bis]; ++k)
                ecke[k] = (*zellen.nummer)[basis + dreiecke[k / 3][k % 3]];
        });
        // From here on by a cell's number: the first triangle corner that names it.
        auto& ersteDreiecksEcke = *zellen.nummer;
        unionInLaeufen(ersteDreiecksEcke.size(), [&](std::size_t von, std::size_t bis) {
            std::fill(ersteDreiecksEcke.begin() + static_cast<std::ptrdiff_t>(von),
                      ersteDreiecksEcke.begin() + static_cast<std::ptrdiff_t>(bis),
                      std::numeric_limits<Index>::max());
        });
        unionInLaeufen(stueckZahl, [&](std::size_t von, std::size_t bis) {
            for (std::size_t k = 3 * platz[von]; k < 3 * platz[bis]; ++k) {
                std::atomic_ref<Index> e(ersteDreiecksEcke[ecke[k]]);
                Index bisher = e.load(std::memory_order_relaxed);
                while (k < bisher &&
                       !e.compare_exchange_weak(bisher, static_cast<Index>(k), std::memory_order_relaxed)) {
                }
            }
        });
        unionInLaeufen(3 * anzahl, [&](std::size_t von, std::size_t bis) {
            for (std::size_t k = von; k < bis; ++k)
                ecke[k] = ersteDreiecksEcke[ecke[k]];
        });
        zellen.nummer.reset();
    } else {
        const auto stueckVon = stueckJeDreieck(platz);
        const auto eckZelle = [&](std::size_t k) {
            const std::size_t t = k / 3, i = stueckVon[t];
            return zelleOderNull(*dreiecksEcken(konform, i, dreiecke[t])[k % 3]);
        };
        ecke = ersteGleicheMit<GleichEintrag<Index>, Index>(
            Berechnet<decltype(eckZelle)>{3 * anzahl, eckZelle}, ZellHash{});
    }
    freigeben(zellen.laufAnfang);
    return ecke;
}

// The first corners numbered in order side by side, each later corner given its first corner's
// number; a corner that snapped elsewhere than its first corner keeps an entry of its own.
Geschweisst eckTabelle(std::vector<StueckLauf>& konform, const Behalten& d, Feld<Index> ecke) {
    const auto& dreiecke = d.nummern;
    const auto& platz = d.platz;
    const std::size_t stueckZahl = platz.size() - 1, anzahl = platz.back();
    std::vector<P> ecken;
    {
        const auto punkt = [&](std::size_t i, std::size_t k) -> const P& {
            return *dreiecksEcken(konform, i, dreiecke[k / 3])[k % 3];
        };
        std::vector<std::size_t> erstePlatz(unionLaeufe(stueckZahl) + 1, 0);
        unionInLaeufen(stueckZahl, [&](std::size_t von, std::size_t bis) {
            std::size_t n = 0;
            for (std::size_t k = 3 * platz[von]; k < 3 * platz[bis]; ++k)
                n += ecke[k] == k ? 1 : 0;
            erstePlatz[von / unionLauf + 1] = n;
        });
        std::partial_sum(erstePlatz.begin(), erstePlatz.end(), erstePlatz.begin());
        ecken.resize(erstePlatz.back());
        Feld<std::uint8_t> erste(3 * anzahl);
        unionInLaeufen(stueckZahl, [&](std::size_t von, std::size_t bis) {
            std::size_t nummer = erstePlatz[von / unionLauf];
            for (std::size_t i = von; i < bis; ++i)
                for (std::size_t k = 3 * platz[i]; k < 3 * platz[i + 1]; ++k) {
                    erste[k] = ecke[k] == k ? 1 : 0;
                    if (!erste[k]) continue;
                    ecken[nummer] = punkt(i, k);
                    ecke[k] = static_cast<Index>(nummer++);
                }
        });
        // Only later corners change now, and only first ones are read.
        const auto abweichend = gesammeltInLaeufen<std::pair<std::size_t, P>>(
            stueckZahl, [&](std::size_t von, std::size_t bis, auto& eigene) {
                for (std::size_t i = von; i < bis; ++i) {
                    for (std::size_t k = 3 * platz[i]; k < 3 * platz[i + 1]; ++k) {
                        if (erste[k]) continue;
                        const Index nummer = ecke[ecke[k]];
                        ecke[k] = nummer;
                        if (genau(ecken[nummer]) != genau(punkt(i, k))) eigene.push_back({k, punkt(i, k)});
                    }
                }
                // Given back here, side by side: the list's destructor would free them one by one.
                freigeben(konform[von / unionLauf].ecken);
                freigeben(konform[von / unionLauf].anfang);
            });
        for (const auto& [k, p] : abweichend) {
            ecke[k] = static_cast<Index>(ecken.size());
            ecken.push_back(p);
        }
    }
    return {std::move(ecken), std::move(ecke)};
}

} // namespace

// The corner table: the first corner of each weld cell; every triangle's corners become their
// numbers there, as 32-bit numbers. The first corners are numbered in order side by side, then
// every later corner takes its first corner's number, and the runs' corner lists go back run by
// run as they are done with. Corners of one weld cell snap to one point; one that did not would
// keep an entry of its own.
Geschweisst geschweisst(std::vector<StueckLauf>& konform, const Behalten& dreiecke, Zellnummern zellen) {
    const std::size_t anzahl = dreiecke.platz.back();
    if (3 * anzahl >= std::numeric_limits<Index>::max())
        throw std::length_error("wall union beyond 2^32 corners");
    auto ecke = ersteInDerZelle(konform, dreiecke, std::move(zellen));
    return eckTabelle(konform, dreiecke, std::move(ecke));
}

} // namespace kelvo::cad::CADWandUnion::phasen
