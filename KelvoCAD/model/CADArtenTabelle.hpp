// Where each element kind stands on the surfaces that walk the kinds in an order of their own: one row
// per kind, one column per surface. A column holds the kind's place in that surface's order (1 comes
// first) or `fehlt` for a kind the surface leaves out; places a column skips belong to the surface's own
// steps (labels, photo points, gables …). The surfaces derive their walks from here, and the compiler
// checks that every kind has its row and every row fills every column.
#pragma once

#include "KelvoCAD/model/CADAuswahl.hpp"

#include <array>
#include <cstddef>
#include <optional>

namespace kelvo::cad {

// A kind's place in one surface's order. No default: a row that leaves a column out does not compile.
struct CADArtPlatz {
    int wert;
    constexpr CADArtPlatz(int w)
        : wert(w) {}
};
inline constexpr int fehlt = 0;

// A yes or no of a kind. No default either.
struct CADArtMerkmal {
    bool wert;
    constexpr CADArtMerkmal(bool w)
        : wert(w) {}
};

struct CADArtZeile {
    CADAuswahl::Art art;
    CADArtPlatz treffer;        // the hit test: the first hit wins
    CADArtPlatz alleWaehlen;    // select all; the last one selected is the primary selection
    CADArtPlatz einfuegen;      // paste: hosts before what they host
    CADArtPlatz planBlatt;      // the sheet's floor-plan steps, bottom to top
    CADArtPlatz planAbschnitt;  // the sheet's overflow scan, in the order of its labels
    CADArtPlatz grundrissBild;  // the plan picture, bottom to top
    CADArtPlatz dxf;            // the DXF entities section
    CADArtPlatz blattGrenzen;   // the sheet's content bounds of a floor plan
    CADArtPlatz meshNamen;      // the exchange meshes' readable names; a later kind wins an id
    CADArtPlatz meshEbene;      // the layer of a 3D component; the first match wins
    CADArtPlatz meshGeschoss;   // the storey of an exchange mesh; the first match wins
    CADArtMerkmal ausPlanIndex; // canvas views take its candidates from the plan's spatial index
    CADArtMerkmal mitGeschoss;  // the canvas hides it with its hidden storey
    CADArtMerkmal schnittLeert; // a section or elevation sheet draws no floor plan of it
};

namespace CADArtenTabelle {

using Art = CADAuswahl::Art;

// Rows in the order of CADAuswahl::Art.
inline constexpr std::array<CADArtZeile, 14> zeilen{{
    // clang-format off
    //  kind          hit  all    paste  sheet  cut    picture dxf    bounds names  layer  storey  index  storey cleared
    {Art::wand,       3,   1,     5,     1,     1,     3,      1,     1,     1,     1,     1,      true,  true,  true},
    {Art::oeffnung,   1,   2,     8,     2,     11,    4,      2,     fehlt, 3,     fehlt, 3,      true,  false, true},
    {Art::raum,       14,  3,     9,     4,     2,     2,      3,     2,     2,     2,     2,      true,  true,  true},
    {Art::linie,      4,   4,     10,    14,    4,     7,      5,     4,     fehlt, fehlt, fehlt,  false, false, true},
    {Art::bogen,      5,   5,     11,    15,    5,     9,      6,     5,     fehlt, fehlt, fehlt,  false, false, true},
    {Art::polylinie,  6,   6,     12,    16,    6,     8,      7,     6,     fehlt, fehlt, fehlt,  false, false, true},
    {Art::symbol,     7,   7,     13,    13,    3,     5,      9,     3,     4,     3,     4,      false, true,  true},
    {Art::koerper,    8,   9,     15,    fehlt, fehlt, fehlt,  fehlt, fehlt, 5,     fehlt, fehlt,  false, false, false},
    {Art::polyeder,   12,  10,    18,    fehlt, fehlt, fehlt,  fehlt, fehlt, 6,     fehlt, fehlt,  false, false, false},
    {Art::treppe,     11,  11,    16,    12,    7,     fehlt,  fehlt, fehlt, 7,     fehlt, 5,      false, false, true},
    {Art::dach,       10,  12,    6,     11,    8,     fehlt,  fehlt, fehlt, 8,     fehlt, 6,      false, true,  true},
    {Art::schnitt,    9,   13,    17,    10,    14,    fehlt,  fehlt, fehlt, fehlt, fehlt, fehlt,  false, false, true},
    {Art::bemassung,  2,   8,     14,    18,    10,    11,     4,     8,     fehlt, fehlt, fehlt,  false, false, true},
    {Art::referenz,   13,  fehlt, fehlt, fehlt, fehlt, fehlt,  fehlt, fehlt, fehlt, fehlt, fehlt,  false, false, false},
    // clang-format on
}};

constexpr const CADArtZeile& zeile(Art a) {
    return zeilen[static_cast<std::size_t>(a)];
}

// The kinds of a column by their places, each once; kinds the column leaves out are not among them.
struct Folge {
    std::array<Art, 14> arten{};
    std::size_t anzahl = 0;
    constexpr const Art* begin() const { return arten.data(); }
    constexpr const Art* end() const { return arten.data() + anzahl; }
};

template <CADArtPlatz CADArtZeile::*Spalte> constexpr Folge folge() {
    Folge f;
    for (int platz = 1; platz <= 64; ++platz)
        for (const auto& z : zeilen)
            if ((z.*Spalte).wert == platz) f.arten[f.anzahl++] = z.art;
    return f;
}

// The kind at a place of the column; none where the column leaves the place to the surface's own steps.
template <CADArtPlatz CADArtZeile::*Spalte> constexpr std::optional<Art> artAuf(int platz) {
    for (const auto& z : zeilen)
        if ((z.*Spalte).wert == platz) return z.art;
    return std::nullopt;
}

// The highest place any kind holds in the column.
template <CADArtPlatz CADArtZeile::*Spalte> constexpr int letzterPlatz() {
    int l = 0;
    for (const auto& z : zeilen)
        if ((z.*Spalte).wert > l) l = (z.*Spalte).wert;
    return l;
}

// Walks places 1 to the column's last: a kind's place calls art(kind), any other place eigen(place), the
// surface's own step there or none.
template <CADArtPlatz CADArtZeile::*Spalte, typename FA, typename FE> void durchlaufe(FA&& art, FE&& eigen) {
    for (int platz = 1; platz <= letzterPlatz<Spalte>(); ++platz) {
        if (const auto a = artAuf<Spalte>(platz)) {
            art(*a);
        } else {
            eigen(platz);
        }
    }
}

namespace pruefung {

constexpr bool zeilenInArtFolge() {
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        if (static_cast<std::size_t>(zeilen[i].art) != i) return false;
    return zeilen.size() == CADEnumTexte<Art>::faelle.size();
}

// No two kinds share a place, and no place is negative.
template <CADArtPlatz CADArtZeile::*Spalte> constexpr bool eindeutig() {
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const int w = (zeilen[i].*Spalte).wert;
        if (w < 0 || w > 64) return false;
        for (std::size_t j = i + 1; j < zeilen.size() && w != fehlt; ++j)
            if ((zeilen[j].*Spalte).wert == w) return false;
    }
    return true;
}

} // namespace pruefung

static_assert(pruefung::zeilenInArtFolge(), "one row per kind, in the order of CADAuswahl::Art");
static_assert(
    pruefung::eindeutig<&CADArtZeile::treffer>() && pruefung::eindeutig<&CADArtZeile::alleWaehlen>() &&
        pruefung::eindeutig<&CADArtZeile::einfuegen>() && pruefung::eindeutig<&CADArtZeile::planBlatt>() &&
        pruefung::eindeutig<&CADArtZeile::planAbschnitt>() &&
        pruefung::eindeutig<&CADArtZeile::grundrissBild>() && pruefung::eindeutig<&CADArtZeile::dxf>() &&
        pruefung::eindeutig<&CADArtZeile::blattGrenzen>() && pruefung::eindeutig<&CADArtZeile::meshNamen>() &&
        pruefung::eindeutig<&CADArtZeile::meshEbene>() && pruefung::eindeutig<&CADArtZeile::meshGeschoss>(),
    "a place of a column belongs to one kind at most");

} // namespace CADArtenTabelle

} // namespace kelvo::cad
