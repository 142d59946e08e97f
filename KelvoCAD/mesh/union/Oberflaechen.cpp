#include "KelvoCAD/mesh/union/Phasen.hpp"

#include <algorithm>
#include <limits>
#include <numeric>

namespace kelvo::cad::CADWandUnion::phasen {

Oberflaechen verfolgt(Feld<Index> ecke, std::size_t eckenZahl, const std::vector<std::size_t>& platz) {
    const std::size_t stueckZahl = platz.size() - 1, anzahl = platz.back();
    Oberflaechen aus;
    Feld<Index> ort(anzahl);
    {
        Feld<Index> eltern(eckenZahl);
        std::iota(eltern.begin(), eltern.end(), Index{0});
        const auto finde = [&](Index k) {
            Index r = k;
            while (eltern[r] != r)
                r = eltern[r];
            while (eltern[k] != r) {
                const Index weiter = eltern[k];
                eltern[k] = r;
                k = weiter;
            }
            return r;
        };
        for (std::size_t i = 0; i < anzahl; ++i) {
            const Index ra = finde(ecke[3 * i]), rb = finde(ecke[3 * i + 1]), rc = finde(ecke[3 * i + 2]);
            const Index r = std::min({ra, rb, rc});
            eltern[ra] = r;
            eltern[rb] = r;
            eltern[rc] = r;
        }
        // Each triangle's root first: the links' list, no longer needed then, holds each root's
        // surface, so no third list of every corner is made.
        Feld<Index> flaecheVon(anzahl);
        for (std::size_t i = 0; i < anzahl; ++i)
            flaecheVon[i] = finde(ecke[3 * i]);
        constexpr Index keine = std::numeric_limits<Index>::max();
        auto& flaecheDerWurzel = eltern;
        std::fill(flaecheDerWurzel.begin(), flaecheDerWurzel.end(), keine);
        // Each triangle's surface and place in it.
        std::vector<std::size_t> groessen;
        for (std::size_t i = 0; i < anzahl; ++i) {
            Index& f = flaecheDerWurzel[flaecheVon[i]];
            if (f == keine) {
                f = static_cast<Index>(groessen.size());
                groessen.push_back(0);
            }
            flaecheVon[i] = f;
            ort[i] = static_cast<Index>(groessen[f]++);
        }
        aus.anfang.resize(groessen.size() + 1);
        for (std::size_t f = 0; f < groessen.size(); ++f)
            aus.anfang[f + 1] = aus.anfang[f] + groessen[f];
        for (std::size_t i = 0; i < anzahl; ++i)
            ort[i] += static_cast<Index>(aus.anfang[flaecheVon[i]]);
    }
    aus.dreiecke.resize(anzahl);
    unionInLaeufen(stueckZahl, [&](std::size_t von, std::size_t bis) {
        for (std::size_t i = von; i < bis; ++i)
            for (std::size_t t = platz[i]; t < platz[i + 1]; ++t)
                aus.dreiecke[ort[t]] = {ecke[3 * t], ecke[3 * t + 1], ecke[3 * t + 2], static_cast<Index>(i)};
    });
    freigeben(ecke);
    freigeben(ort);
    return aus;
}

} // namespace kelvo::cad::CADWandUnion::phasen
