// The 3D-print check: fit and placement, thin walls and bodies, overhangs.
#include "KelvoCAD/mesh/CADDruckAnalyse.hpp"

#include "KelvoCAD/model/CADDocument.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

namespace druck_analyse_tests {

using namespace kelvo;
using namespace kelvo::cad;

// Profiles, findings and results are made with every field given.
static_assert(!std::is_default_constructible_v<CADDRucker>);
static_assert(!std::is_default_constructible_v<CADDRuckHinweis>);
static_assert(!std::is_default_constructible_v<CADDRuckErgebnis>);

namespace {

// The template fills whatever the kind needs, then the three sizes are overwritten. The position
// is the middle of the base: a cube of 100 at x 1000 and z 3000 spans 950 to 1050 in x and 3000 to
// 3100 in z.
CADKoerper quader(const CADDocument& d, std::string name, CADPoint3D position, double b, double t, double h) {
    auto k = CADKoerper::vorlage(CADKoerper::Art::quader, d.geschosse[0].id, d.ebenen[0].id, std::move(name),
                                 position);
    k.breite = b;
    k.tiefe = t;
    k.hoehe = h;
    return k;
}

// A short name for the callable, not for a profile: the tests write mini() and copy the result
// before they change it.
const auto& mini = CADDRucker::Vordefinition::mini;
const auto& standard = CADDRucker::Vordefinition::standard;

} // namespace

TEST(DruckAnalyse, ProfileUndFormate) {
    const auto& alle = CADDRucker::Vordefinition::alle();
    ASSERT_EQ(alle.size(), 3u);
    EXPECT_EQ(alle[0].id, "standard");
    EXPECT_EQ(alle[1], mini());
    EXPECT_EQ(alle[2].bauraum, (CADPoint3D{300, 300, 400}));
    EXPECT_EQ(alle[2].mindestWand, 1.0);
    EXPECT_EQ(druckExportFormat("dreimf"), CADDruckExportFormat::dreimf);
    // The lookup takes the format's own name, not the usual file extension, and an unknown text
    // gives an empty result.
    EXPECT_FALSE(druckExportFormat("3mf"));
    EXPECT_EQ(CADDRuckHinweis::ausText("overhang"), CADDRuckHinweis::Art::overhang);
    // The text must match in case as well.
    EXPECT_FALSE(CADDRuckHinweis::ausText("Overhang"));

    // Equality takes all three fields, the hash the name alone.
    CADDRucker eigener = mini();
    eigener.bauraum = {120, 120, 90};
    eigener.mindestWand = 0.4;
    EXPECT_NE(eigener, mini());
    // Profiles that differ may share a hash; equality then tells them apart. The reverse would
    // break hashed containers, since equal profiles must have equal hashes.
    EXPECT_EQ(std::hash<CADDRucker>{}(eigener), std::hash<CADDRucker>{}(mini()));
}

TEST(DruckAnalyse, PasstUndPositionierung) {
    CADDocument d = CADDocument::neu("Druck");
    // With nothing to print the model counts as fitting and needs no shift.
    const auto leer = CADDruckAnalyse::analysieren(d, mini(), CADDruckPreset::standard);
    EXPECT_TRUE(leer.passt);
    EXPECT_EQ(leer.positionierung, (CADPoint3D{}));
    EXPECT_TRUE(leer.hinweise.empty());

    d.koerper.push_back(quader(d, "Würfel", {1000, 2000, 3000}, 100, 100, 100));
    auto e = CADDruckAnalyse::analysieren(d, mini(), CADDruckPreset::standard);
    EXPECT_TRUE(e.passt);
    EXPECT_EQ(e.ueberschuss, (CADPoint3D{}));
    // The shift brings the lowest corner of the model to the origin: the cube starts at 950, 1950
    // and 3000, so it moves by the negative of each.
    EXPECT_NEAR(e.positionierung.x, -950, 1e-9);
    EXPECT_NEAR(e.positionierung.y, -1950, 1e-9);
    EXPECT_NEAR(e.positionierung.z, -3000, 1e-9);

    d.koerper.bearbeiten(0).breite = 200;
    e = CADDruckAnalyse::analysieren(d, mini(), CADDruckPreset::standard);
    EXPECT_FALSE(e.passt);
    // The excess is counted per axis: 200 is 20 more than the 180 the mini profile allows in x.
    // The axes that still fit report 0, not a negative reserve.
    EXPECT_NEAR(e.ueberschuss.x, 20, 1e-9);
    EXPECT_EQ(e.ueberschuss.y, 0);
    EXPECT_EQ(e.ueberschuss.z, 0);
}

TEST(DruckAnalyse, DuenneWaendeUndKoerper) {
    CADDocument d = CADDocument::neu("Druck");
    Wand w(UUID::generate(), d.geschosse[0].id, d.ebenen[0].id, CADPoint(), {100, 0}, 0.5, 50,
           WandAusrichtung::mittig, "", "vollwand");
    d.waende.push_back(w);
    // A new id makes this a second wall. At exactly the limit of 0.8 it gives no finding, so a
    // part must be thinner than the limit to be reported.
    w = w.mitId(UUID::generate());
    w.dicke = 0.8;
    d.waende.push_back(w);
    auto b = quader(d, "Brett", {}, 0.6, 10, 10);
    // A missing size is skipped, not read as 0: the board is judged by its width of 0.6.
    b.tiefe.reset();
    d.koerper.push_back(b);
    b.name = "ohneMass";
    // Without the width just the height of 10 remains, which is thick enough. The board pushed
    // before is a separate copy and keeps its 0.6.
    b.breite.reset();
    d.koerper.push_back(b);
    auto z = CADKoerper::vorlage(CADKoerper::Art::zylinder, d.geschosse[0].id, d.ebenen[0].id, "Stab", {});
    z.durchmesser.reset();
    d.koerper.push_back(z);
    auto x = CADKoerper::vorlage(CADKoerper::Art::extrusion, d.geschosse[0].id, d.ebenen[0].id, "Leiste", {});
    // An extrusion is also judged by its profile, here 50 by 0.5, so the thin side is found.
    x.profil = std::vector<CADPoint>{{0, 0}, {50, 0}, {50, 0.5}, {0, 0.5}};
    d.koerper.push_back(x);

    const auto h =
        CADDruckAnalyse::analysieren(d, standard(), CADDruckPreset::standard).wandstaerkenHinweise();
    // Three of the seven parts are too thin. Walls come first, then bodies in the order of the
    // document.
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[0].bauteil, "Wand " + d.waende[0].id.uuidString().substr(0, 8));
    EXPECT_EQ(h[0].wert, 0.5);
    EXPECT_EQ(h[0].grenze, 0.8);
    EXPECT_EQ(h[1].bauteil, "Brett");
    EXPECT_EQ(h[1].wert, 0.6);
    EXPECT_EQ(h[2].bauteil, "Leiste");
    EXPECT_EQ(h[2].wert, 0.5);
}

TEST(DruckAnalyse, Ueberhaenge) {
    CADDocument d = CADDocument::neu("Druck");
    d.koerper.push_back(quader(d, "Sockel", {0, 0, 0}, 100, 100, 100));
    // A box floating above the plate: its underside points straight down.
    d.koerper.push_back(quader(d, "Schwebend", {500, 0, 200}, 100, 100, 100));
    // A wedge whose sloping underside leans 30° from the vertical: no overhang.
    CADPolyeder p(UUID::generate(), UUID::generate(), UUID::generate(), "Polyeder", {}, {});
    p.geschossId = d.geschosse[0].id;
    p.ebeneId = d.ebenen[0].id;
    // 100 · tan 30° is about 57.7, so the face leans out by that much over a height of 100 and
    // stays below the limit of 45 degrees.
    const double s = 100 * std::tan(30 * 3.141592653589793 / 180); // top juts out by this
    p.vertices = {{1000, 0, 0},   {1100, 0, 0},       {1100, 100, 0},       {1000, 100, 0},
                  {1000, 0, 100}, {1100 + s, 0, 100}, {1100 + s, 100, 100}, {1000, 100, 100}};
    // Corners 0 to 3 are the base and 4 to 7 the top. Each facet runs counter-clockwise seen from
    // outside, which makes the normal of the sloping one, 1 2 6 5, point outward and down.
    p.facetten = {{{0, 3, 2, 1}}, {{4, 5, 6, 7}}, {{0, 1, 5, 4}},
                  {{1, 2, 6, 5}}, {{2, 3, 7, 6}}, {{3, 0, 4, 7}}};
    d.polyeder.push_back(p);
    const auto o =
        CADDruckAnalyse::analysieren(d, CADDRucker::Vordefinition::gross(), CADDruckPreset::standard)
            .overhangHinweise();
    // The base box and the wedge also have undersides facing straight down, but these rest at the
    // model's lowest height and are not reported.
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(o[0].bauteil, "Schwebend");
    EXPECT_NEAR(o[0].wert, 90, 1e-9);
    EXPECT_EQ(o[0].grenze, 45);
}

} // namespace druck_analyse_tests
