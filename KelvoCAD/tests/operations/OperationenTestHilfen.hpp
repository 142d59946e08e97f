// Small document builders shared by the operations tests.
#pragma once

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/CADKoerper.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCAD/model/CADPolyeder.hpp"

#include <gtest/gtest.h>

namespace kelvo::cad::test {

// Builds elements with fixed default values, appends them to the given document and returns them
// by value, so a test keeps the id and looks the element up again after an operation. Lines, walls
// and openings take the first storey or level if there is one, otherwise a fresh id. The lookups
// and point comparisons record a failure without ending the test.
inline CADLinie linie(CADDocument& d, CADPoint a, CADPoint b) {
    CADLinie l{UUID::generate(), d.ebenen.empty() ? UUID::generate() : d.ebenen[0].id, a, b, 0};
    d.linien.push_back(l);
    return l;
}

// Storey and level fall back separately: a document with levels but no storeys gives the wall a
// fresh storey id and a real level id.
inline Wand wand(CADDocument& d, CADPoint a, CADPoint b) {
    Wand w(UUID::generate(), d.geschosse.empty() ? UUID::generate() : d.geschosse[0].id,
           d.ebenen.empty() ? UUID::generate() : d.ebenen[0].id, a, b, 200, 2800, WandAusrichtung::mittig, "",
           "vollwand");
    d.waende.push_back(w);
    return w;
}

// The wall id is stored as given, with no check that such a wall is in the document.
inline Oeffnung oeffnung(CADDocument& d, const UUID& wandId, double abstand) {
    Oeffnung o(UUID::generate(), wandId, d.ebenen.empty() ? UUID::generate() : d.ebenen[0].id, abstand, 900,
               2100, 0, OeffnungsArt::tuer, AnschlagSeite::links, false, std::nullopt, std::nullopt);
    d.oeffnungen.push_back(o);
    return o;
}

// Needs at least one storey and one level, since both lists are indexed without a fallback.
inline CADKoerper quader(CADDocument& d, double mass = 500) {
    CADKoerper k = CADKoerper::vorlage(CADKoerper::Art::quader, d.geschosse[0].id, d.ebenen[0].id, "Quader",
                                       CADPoint3D{});
    k.breite = mass;
    k.tiefe = mass;
    k.hoehe = mass;
    k.drehungGrad = 0;
    // Appended only after the template's measures are replaced, so the entry goes in with its
    // final size.
    listenzugriff::haengeAn(d.koerper, k);
    return k;
}

inline CADKoerper koerperIn(const CADDocument& d, const UUID& id) {
    auto k = listenzugriff::finde<CADKoerper>(d.koerper, id);
    EXPECT_TRUE(k.has_value());
    return k.value_or(CADKoerper(UUID::generate(), UUID::generate(), UUID::generate(), "Körper",
                                 CADKoerper::Art::quader, CADPoint3D{}, 0, std::nullopt, std::nullopt,
                                 std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt));
}

inline CADPolyeder polyederIn(const CADDocument& d, const UUID& id) {
    auto p = listenzugriff::finde<CADPolyeder>(d.polyeder, id);
    EXPECT_TRUE(p.has_value());
    return p.value_or(CADPolyeder(UUID::generate(), UUID::generate(), UUID::generate(), "Polyeder", {}, {}));
}

// The tolerance applies to each axis separately, not to the distance between the points.
inline void erwarte(const CADPoint& ist, const CADPoint& soll, double tol = 1e-6) {
    EXPECT_NEAR(ist.x, soll.x, tol);
    EXPECT_NEAR(ist.y, soll.y, tol);
}

inline void erwarte(const CADPoint3D& ist, const CADPoint3D& soll, double tol = 1e-6) {
    EXPECT_NEAR(ist.x, soll.x, tol);
    EXPECT_NEAR(ist.y, soll.y, tol);
    EXPECT_NEAR(ist.z, soll.z, tol);
}

} // namespace kelvo::cad::test
