// The steps of the wall union, each a function of what it reads, giving what the next one reads: the
// boxes' faces cut along each other (Schnitt), the pieces conformed (Konformieren), triangulated and
// snapped (Triangulieren), triangles met again dropped (Doppelte), their corners welded into one table
// (Schweissen) and the surfaces traced (Oberflaechen). verschmolzenFlach runs them in turn and gives
// freed heap back between them.
#pragma once

#include "KelvoCAD/mesh/union/Grundlagen.hpp"
#include "KelvoCAD/mesh/union/Laeufe.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kelvo::cad::CADWandUnion::phasen {

using Index = std::uint32_t;
using EckNummern = std::array<std::uint32_t, 3>;

// Conformed pieces in runs of unionLauf, each run's corners in one list: one list per piece would cost
// its header, its allocation and its spare room, for millions of pieces.
struct StueckLauf {
    std::vector<P> ecken;
    std::vector<std::uint32_t> anfang{0}; // piece j of the run is ecken[anfang[j], anfang[j + 1])
    std::span<const P> stueck(std::size_t j) const {
        return {ecken.data() + anfang[j], anfang[j + 1] - anfang[j]};
    }
};

// The pieces a run of boxes' faces leave, beside their normals and sources: a list per piece would
// scatter millions of small blocks through the heap, and the pages between them would stay resident
// long after they are freed.
struct SchnittLauf {
    StueckLauf stuecke;
    std::vector<P> normalen;
    std::vector<int> quellen;
};

// The conformed pieces of all boxes in box order, in runs of unionLauf; piece i's normal and source.
struct KonformeStuecke {
    std::vector<StueckLauf> laeufe;
    std::vector<P> normalen;
    std::vector<int> quellen;
};

// Each piece's triangles as numbers into its run's corners: piece i's are nummern[anfang[i],
// anfang[i + 1]).
struct Dreiecke {
    Feld<EckNummern> nummern;
    std::vector<std::size_t> anfang;
};

// The runs' corners counted through one after another (run r's from laufAnfang[r] on), and each one's
// number: that of the first corner of its weld cell. From 2^32 − 1 corners on there are no numbers.
struct Zellnummern {
    std::vector<std::size_t> laufAnfang;
    std::optional<Feld<Index>> nummer;
};

// The triangles kept, in piece order: piece i's are nummern[platz[i], platz[i + 1]).
struct Behalten {
    Feld<EckNummern> nummern;
    std::vector<std::size_t> platz;
};

// The corner table, and every triangle's three corners as numbers there.
struct Geschweisst {
    std::vector<P> ecken;
    Feld<Index> ecke;
};

// The surfaces one after another: surface f is dreiecke[anfang[f], anfang[f + 1]).
struct Oberflaechen {
    Feld<FlaechenDreieck> dreiecke;
    std::vector<std::size_t> anfang{0};
};

// The corners of triangle t of piece i, in its run's list.
inline std::array<const P*, 3> dreiecksEcken(const std::vector<StueckLauf>& konform, std::size_t i,
                                             const EckNummern& t) {
    const auto& e = konform[i / unionLauf].ecken;
    return {&e[t[0]], &e[t[1]], &e[t[2]]};
}

// Each box's faces cut along the other boxes near them; what lies inside or against another box is
// dropped. The pieces of each run of boxes, in box order.
std::vector<SchnittLauf> geschnitten(const std::vector<Kasten>& kaesten);
// The pieces of all runs made conforming; each run's corners are given back once it is read.
KonformeStuecke konformeStuecke(std::vector<SchnittLauf> jeLauf);
// Each piece triangulated, its run's corners snapped in place, and the triangles that snapping left
// without area dropped.
Dreiecke trianguliert(std::vector<StueckLauf>& konform, const std::vector<P>& normalen);
// A box alike to an earlier one left out.
void ohneDoppelteKaesten(std::vector<Kasten>& kaesten);
Zellnummern zellNummern(const std::vector<StueckLauf>& konform);
// A triangle met again (same corners, same facing) kept only where it came first.
Behalten ohneDoppelteDreiecke(const KonformeStuecke& stuecke, const Zellnummern& zellen, Dreiecke dreiecke);
// The first corner of each weld cell in one table; each run's corners are given back once read.
Geschweisst geschweisst(std::vector<StueckLauf>& konform, const Behalten& dreiecke, Zellnummern zellen);
// Triangles linked by shared corners, each surface after its first triangle.
Oberflaechen verfolgt(Feld<Index> ecke, std::size_t eckenZahl, const std::vector<std::size_t>& platz);

} // namespace kelvo::cad::CADWandUnion::phasen
