// HATCH entities: only one boundary of straight edges filled with a built-in pattern is taken over.
#include "KelvoCAD/exchange/CADXFImport.hpp"

#include "KelvoCAD/basis/CADGeometrie.hpp"
#include "KelvoCAD/patterns/CADPatKatalog.hpp"
#include "KelvoFoundation/Leerraum.hpp"

#include <cmath>

namespace kelvo::cad::CADXFImport {

namespace {

// A missing group and an unreadable number both come back empty, so the callers below treat them
// alike.
std::optional<long long> ganzzahlVon(const CADXFGruppen& g, int code) {
    const auto w = g.wert(code);
    return w ? ganzzahl(*w) : std::nullopt;
}

} // namespace

// Every refusal is an empty result; no partly read hatch leaves this function. Fill, pattern and
// boundary count are tested before the coordinate lists are read.
std::optional<CADXFZeichnung::Schraffur> hatchParsen(const CADXFGruppen& g) {
    if (const auto fuellung = ganzzahlVon(g, 70); fuellung && (*fuellung & 1)) return std::nullopt;
    const auto musterText = g.wert(2);
    if (!musterText || musterText->empty()) return std::nullopt;
    // The catalogue decides which names it knows and how they compare.
    auto muster = CADPatKatalog::muster(*musterText);
    if (!muster) return std::nullopt;
    // A missing count is refused too: an empty optional compares unequal to 1.
    if (ganzzahlVon(g, 91) != 1) return std::nullopt;
    const double skalierung = g.wert(41) ? reell(*g.wert(41)).value_or(1.0) : 1.0;
    const double winkel = g.wert(52) ? reell(*g.wert(52)).value_or(0.0) : 0.0;
    const auto typ = ganzzahlVon(g, 92);
    const bool polylinie = typ && (*typ & 2);

    const auto xs = g.folge(10), ys = g.folge(20);
    std::vector<CADPoint> kontur;
    auto leseEcken = [&](std::size_t n) -> bool {
        // DXF puts the elevation point's 10/20 pair ahead of the boundary. With n = 4 and five
        // values the corners come from indices 1 to 4; with exactly four values nothing is
        // skipped.
        const std::size_t s = xs.size() > n && ys.size() > n ? 1 : 0;
        kontur.reserve(n);
        for (std::size_t k = 0; k < n; ++k) {
            const auto x = reell(ohneLeerraum(xs[s + k], asciiHorizontal)),
                       y = reell(ohneLeerraum(ys[s + k], asciiHorizontal));
            if (!x || !y) return false;
            kontur.push_back({*x, *y});
        }
        return true;
    };

    if (polylinie) {
        const long long n = ganzzahlVon(g, 93).value_or(0);
        if (n < 3) return std::nullopt;
        const auto un = static_cast<std::size_t>(n);
        // leseEcken reserves n places and indexes both lists without checks, so a count larger
        // than the lists must be refused first.
        if (xs.size() < un || ys.size() < un) return std::nullopt;
        if (!leseEcken(un)) return std::nullopt;
    } else {
        const auto n = ganzzahlVon(g, 93);
        if (!n || *n <= 2) return std::nullopt;
        const auto un = static_cast<std::size_t>(*n);
        const auto kanten = g.folge(72);
        if (kanten.size() != un) return std::nullopt;
        for (const auto k : kanten)
            if (ohneLeerraum(k, asciiHorizontal) != "1") return std::nullopt;
        const auto xe = g.folge(11), ye = g.folge(21);
        if (xs.size() < un || ys.size() < un || xe.size() < un || ye.size() < un) return std::nullopt;
        if (!leseEcken(un)) return std::nullopt;
        // The corners are the edges' start points, so the last edge's end has to meet the first
        // corner, within 1e-6 in x and in y. That corner is not stored a second time.
        const auto ex = reell(ohneLeerraum(xe[un - 1], asciiHorizontal)),
                   ey = reell(ohneLeerraum(ye[un - 1], asciiHorizontal));
        if (!ex || !ey) return std::nullopt;
        if (!(std::abs(*ex - kontur[0].x) < 1e-6 && std::abs(*ey - kontur[0].y) < 1e-6)) return std::nullopt;
    }
    // The negated comparison also refuses an area that is NaN.
    if (kontur.size() < 3 || !(CADGeometrie::polygonFlaeche(kontur) > 0)) return std::nullopt;

    const auto ebene = g.wert(8);
    return CADXFZeichnung::Schraffur(ebene ? unicodeText(*ebene) : std::string("0"), std::move(muster->name),
                                     std::move(kontur), skalierung > 0 ? skalierung : 1.0, winkel);
}

} // namespace kelvo::cad::CADXFImport
