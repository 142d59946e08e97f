// Each surface's order of the element kinds, as its rule states it, against the kind table the surface
// walks by.
#include "KelvoCAD/model/CADArtenTabelle.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kelvo::cad;
using Art = CADAuswahl::Art;

namespace {

std::string namen(const std::vector<Art>& arten) {
    std::string s;
    for (const Art a : arten) {
        if (!s.empty()) s += ", ";
        s += std::string(CADEnumTexte<Art>::faelle[static_cast<std::size_t>(a)].second);
    }
    return s;
}

template <CADArtPlatz CADArtZeile::*Spalte> std::vector<Art> folgeDerTabelle() {
    const auto f = CADArtenTabelle::folge<Spalte>();
    return {f.begin(), f.end()};
}

struct Flaeche {
    const char* name;
    std::vector<Art> tabelle;
    std::vector<Art> regel;
};

} // namespace

TEST(CADArtenTabelle, JedeFlaecheFolgtIhrerRegel) {
    const std::vector<Flaeche> flaechen{
        {"hit test priority (first hit wins)",
         folgeDerTabelle<&CADArtZeile::treffer>(),
         {Art::oeffnung, Art::bemassung, Art::wand, Art::linie, Art::bogen, Art::polylinie, Art::symbol,
          Art::koerper, Art::schnitt, Art::dach, Art::treppe, Art::polyeder, Art::referenz, Art::raum}},
        {"select all (mesh references never)",
         folgeDerTabelle<&CADArtZeile::alleWaehlen>(),
         {Art::wand, Art::oeffnung, Art::raum, Art::linie, Art::bogen, Art::polylinie, Art::symbol,
          Art::bemassung, Art::koerper, Art::polyeder, Art::treppe, Art::dach, Art::schnitt}},
        {"paste (hosts first; mesh references stay out of the clipboard)",
         folgeDerTabelle<&CADArtZeile::einfuegen>(),
         {Art::wand, Art::dach, Art::oeffnung, Art::raum, Art::linie, Art::bogen, Art::polylinie, Art::symbol,
          Art::bemassung, Art::koerper, Art::treppe, Art::schnitt, Art::polyeder}},
        {"sheet floor-plan steps (no bodies, polyhedra or mesh references)",
         folgeDerTabelle<&CADArtZeile::planBlatt>(),
         {Art::wand, Art::oeffnung, Art::raum, Art::schnitt, Art::dach, Art::treppe, Art::symbol, Art::linie,
          Art::bogen, Art::polylinie, Art::bemassung}},
        // What the sheet draws is measured, openings and section lines too.
        {"sheet overflow scan",
         folgeDerTabelle<&CADArtZeile::planAbschnitt>(),
         {Art::wand, Art::raum, Art::symbol, Art::linie, Art::bogen, Art::polylinie, Art::treppe, Art::dach,
          Art::bemassung, Art::oeffnung, Art::schnitt}},
        {"floor-plan picture",
         folgeDerTabelle<&CADArtZeile::grundrissBild>(),
         {Art::raum, Art::wand, Art::oeffnung, Art::symbol, Art::linie, Art::polylinie, Art::bogen,
          Art::bemassung}},
        {"DXF entities (no roofs, stairs, bodies, polyhedra, mesh references or sections)",
         folgeDerTabelle<&CADArtZeile::dxf>(),
         {Art::wand, Art::oeffnung, Art::raum, Art::bemassung, Art::linie, Art::bogen, Art::polylinie,
          Art::symbol}},
        // Walls, rooms and symbols of the sheet's storey; the kinds without a storey always.
        {"sheet content bounds (no openings, stairs, roofs, bodies or other collections)",
         folgeDerTabelle<&CADArtZeile::blattGrenzen>(),
         {Art::wand, Art::raum, Art::symbol, Art::linie, Art::bogen, Art::polylinie, Art::bemassung}},
        {"exchange mesh names (a later kind wins an id)",
         folgeDerTabelle<&CADArtZeile::meshNamen>(),
         {Art::wand, Art::raum, Art::oeffnung, Art::symbol, Art::koerper, Art::polyeder, Art::treppe,
          Art::dach}},
        {"component layer look-up (walls, then rooms, then symbols)",
         folgeDerTabelle<&CADArtZeile::meshEbene>(),
         {Art::wand, Art::raum, Art::symbol}},
        {"mesh storey assignment (first match; dormers after)",
         folgeDerTabelle<&CADArtZeile::meshGeschoss>(),
         {Art::wand, Art::raum, Art::oeffnung, Art::symbol, Art::treppe, Art::dach}},
    };
    for (const auto& f : flaechen)
        EXPECT_EQ(namen(f.tabelle), namen(f.regel)) << f.name;
}

// The steps between the kinds keep their numbered places: the sheet's reference lines, photo points,
// progress, sites, terrain and hatches between rooms and sections, its labels between polylines and
// dimensions; the gables of a paste right after the roofs.
TEST(CADArtenTabelle, EigeneSchritteHabenIhrePlaetze) {
    for (const int platz : {3, 5, 6, 7, 8, 9, 17})
        EXPECT_FALSE(CADArtenTabelle::artAuf<&CADArtZeile::planBlatt>(platz)) << "sheet step " << platz;
    EXPECT_EQ(CADArtenTabelle::artAuf<&CADArtZeile::planBlatt>(1), Art::wand);
    EXPECT_EQ(CADArtenTabelle::artAuf<&CADArtZeile::planBlatt>(18), Art::bemassung);
    EXPECT_EQ(CADArtenTabelle::artAuf<&CADArtZeile::einfuegen>(6), Art::dach);
    EXPECT_FALSE(CADArtenTabelle::artAuf<&CADArtZeile::einfuegen>(7));
    EXPECT_EQ(CADArtenTabelle::artAuf<&CADArtZeile::einfuegen>(8), Art::oeffnung);
    // Labels count for the bounds between polylines and dimensions.
    EXPECT_EQ(CADArtenTabelle::artAuf<&CADArtZeile::blattGrenzen>(6), Art::polylinie);
    EXPECT_FALSE(CADArtenTabelle::artAuf<&CADArtZeile::blattGrenzen>(7));
    EXPECT_EQ(CADArtenTabelle::artAuf<&CADArtZeile::blattGrenzen>(8), Art::bemassung);
}

// A section or elevation sheet empties these lists of its content document; bodies, polyhedra and
// mesh references stay, as do dormers and gables (no kinds of their own).
TEST(CADArtenTabelle, SchnittBlattLeertDenGrundriss) {
    std::vector<Art> geleert;
    for (const auto& z : CADArtenTabelle::zeilen)
        if (z.schnittLeert.wert) geleert.push_back(z.art);
    EXPECT_EQ(namen(geleert),
              namen({Art::wand, Art::oeffnung, Art::raum, Art::linie, Art::bogen, Art::polylinie, Art::symbol,
                     Art::treppe, Art::dach, Art::schnitt, Art::bemassung}));
}

TEST(CADArtenTabelle, LeinwandMerkmale) {
    std::vector<Art> ausIndex, mitGeschoss;
    for (const auto& z : CADArtenTabelle::zeilen) {
        if (z.ausPlanIndex.wert) ausIndex.push_back(z.art);
        if (z.mitGeschoss.wert) mitGeschoss.push_back(z.art);
    }
    // Walls, openings and rooms are the big lists the plan's spatial index holds.
    EXPECT_EQ(namen(ausIndex), namen({Art::wand, Art::oeffnung, Art::raum}));
    // Openings follow their host; stairs show on either storey.
    EXPECT_EQ(namen(mitGeschoss), namen({Art::wand, Art::raum, Art::symbol, Art::dach}));
}
