#include "KelvoCAD/mesh/union/ErsteGleiche.hpp"
#include "KelvoCAD/mesh/union/KastenLage.hpp"
#include "KelvoCAD/mesh/union/Phasen.hpp"

#include <algorithm>
#include <limits>
#include <type_traits>

namespace kelvo::cad::CADWandUnion::phasen {

namespace {

struct DreiecksSchluessel {
    Zelle a, b, c;
    std::int64_t nx = 0, ny = 0, nz = 0;
    bool operator==(const DreiecksSchluessel&) const = default;
};

struct DreiecksHash {
    std::size_t operator()(const DreiecksSchluessel& k) const noexcept {
        const ZellHash h;
        std::size_t s = h(k.a);
        for (const std::size_t v : {h(k.b), h(k.c), h({k.nx, k.ny, k.nz})})
            s = s * 0x100000001b3ull ^ v;
        return s;
    }
};

// A triangle by the numbers of its corners' weld cells, sorted, and its rounded normal.
struct NummernSchluessel {
    std::array<std::uint32_t, 3> ecken;
    Zelle normale;
    bool operator==(const NummernSchluessel&) const = default;
};

struct NummernHash {
    std::size_t operator()(const NummernSchluessel& k) const noexcept {
        std::uint64_t s = (std::uint64_t{k.ecken[0]} << 32 | k.ecken[1]) * 0x9e3779b97f4a7c15ull;
        s = (s ^ k.ecken[2]) * 0x100000001b3ull;
        const ZellHash h;
        return s ^ h(k.normale);
    }
};

} // namespace

// A box alike to an earlier one adds nothing to the union and cuts no other face: each of its face
// pieces lies inside the earlier box, and its planes are the earlier one's. Kept, the two would drop
// each other's every face, and a wall drawn twice in one place would vanish from the export.
// The first of each place is found side by side, the places made again where compared.
void ohneDoppelteKaesten(std::vector<Kasten>& kaesten) {
    const auto lage = [&](std::size_t i) { return lageDes(kaesten[i]); };
    const auto erste = ersteGleiche(Berechnet<decltype(lage)>{kaesten.size(), lage}, KastenLagenHash{});
    std::size_t behalten = 0;
    for (std::size_t i = 0; i < kaesten.size(); ++i)
        if (erste[i] == i) kaesten[behalten++] = kaesten[i];
    kaesten.erase(kaesten.begin() + static_cast<std::ptrdiff_t>(behalten), kaesten.end());
}

Zellnummern zellNummern(const std::vector<StueckLauf>& konform) {
    // The runs' snapped corners by weld cell: each corner's number is that of the first corner of its
    // cell, over all runs in order. Triangles and their corners are then compared by these numbers,
    // which are equal exactly where the cells are: a run's corner serves about one and a half triangle
    // corners, and is read straight from its run's list.
    std::vector<std::size_t> laufAnfang(konform.size() + 1, 0);
    for (std::size_t r = 0; r < konform.size(); ++r)
        laufAnfang[r + 1] = laufAnfang[r] + konform[r].ecken.size();
    std::optional<Feld<Index>> zellNummer;
    if (const std::size_t laufEcken = laufAnfang.back(); laufEcken < std::numeric_limits<Index>::max()) {
        // The run of every 1024th corner, so that any corner's run is a few steps from it.
        constexpr unsigned blockBits = 10;
        std::vector<std::uint32_t> blockLauf((laufEcken >> blockBits) + 1);
        for (std::size_t b = 0, r = 0; b < blockLauf.size(); ++b) {
            while (r + 1 < konform.size() && laufAnfang[r + 1] <= (b << blockBits))
                ++r;
            blockLauf[b] = static_cast<std::uint32_t>(r);
        }
        const auto laufZelle = [&](std::size_t c) {
            std::size_t r = blockLauf[c >> blockBits];
            while (laufAnfang[r + 1] <= c)
                ++r;
            return zelleOderNull(konform[r].ecken[c - laufAnfang[r]]);
        };
        zellNummer = ersteGleicheMit<GleichEintrag<Index>, Index>(
            Berechnet<decltype(laufZelle)>{laufEcken, laufZelle}, ZellHash{});
    }
    return {std::move(laufAnfang), std::move(zellNummer)};
}

Behalten ohneDoppelteDreiecke(const KonformeStuecke& stuecke, const Zellnummern& zellen, Dreiecke d) {
    const auto& konform = stuecke.laeufe;
    const auto& normalen = stuecke.normalen;
    const auto& zellNummer = zellen.nummer;
    const auto& laufAnfang = zellen.laufAnfang;
    auto& dreiecke = d.nummern;
    auto& anfang = d.anfang;
    const std::size_t stueckZahl = normalen.size();
    // A triangle met again (same corners, same facing) stays only where it came first.
    std::vector<std::size_t> platz(stueckZahl + 1, 0);
    {
        const auto stueckVon = stueckJeDreieck(anfang);
        const auto behalte = [&](const auto& ersterDreieck) {
            // The kept triangles: numbered in piece order, each piece's from platz[i] on.
            std::size_t behalten = 0;
            for (std::size_t i = 0; i < stueckZahl; ++i) {
                for (std::size_t t = anfang[i]; t < anfang[i + 1]; ++t)
                    if (ersterDreieck[t] == t) dreiecke[behalten++] = dreiecke[t];
                platz[i + 1] = behalten;
            }
        };
        const auto vergleiche = [&](const auto& schluessel, auto hash) {
            const Berechnet<std::remove_cvref_t<decltype(schluessel)>> schluessel_{stueckVon.size(),
                                                                                   schluessel};
            if (stueckVon.size() < std::numeric_limits<std::uint32_t>::max())
                behalte(ersteGleicheMit<GleichEintrag<std::uint32_t>, std::uint32_t>(schluessel_, hash));
            else
                behalte(ersteGleiche(schluessel_, hash));
        };
        if (zellNummer) {
            vergleiche(
                [&](std::size_t t) {
                    const std::size_t i = stueckVon[t], basis = laufAnfang[i / unionLauf];
                    const P& n = normalen[i];
                    const auto& d = dreiecke[t];
                    std::array<Index, 3> z{(*zellNummer)[basis + d[0]], (*zellNummer)[basis + d[1]],
                                           (*zellNummer)[basis + d[2]]};
                    std::sort(z.begin(), z.end());
                    return NummernSchluessel{
                        z, {gerundet(n.x * 1000), gerundet(n.y * 1000), gerundet(n.z * 1000)}};
                },
                NummernHash{});
        } else {
            vergleiche(
                [&](std::size_t t) {
                    const std::size_t i = stueckVon[t];
                    const P& n = normalen[i];
                    const auto e = dreiecksEcken(konform, i, dreiecke[t]);
                    std::array<Zelle, 3> z{zelleOderNull(*e[0]), zelleOderNull(*e[1]), zelleOderNull(*e[2])};
                    std::sort(z.begin(), z.end());
                    return DreiecksSchluessel{
                        z[0], z[1], z[2], gerundet(n.x * 1000), gerundet(n.y * 1000), gerundet(n.z * 1000)};
                },
                DreiecksHash{});
        }
    }
    freigeben(anfang);
    const std::size_t anzahl = platz.back();
    dreiecke.resize(anzahl);
    return {std::move(dreiecke), std::move(platz)};
}

} // namespace kelvo::cad::CADWandUnion::phasen
