// A small house with one element of every kind: each kind yields its meshes or nodes, and the closed
// kinds are watertight.
#include "KelvoCAD/mesh/CADModellMeshes.hpp"
#include "KelvoCAD/mesh/CADSceneGraph.hpp"
#include "KelvoCAD/mesh/CADSceneMaterialien.hpp"
#include "KelvoCAD/mesh/CADSzeneMaterialAufloeser.hpp"

#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/tests/mesh/MeshTestHilfen.hpp"

#include <gtest/gtest.h>

using namespace kelvo;
using namespace kelvo::cad;
namespace SG = kelvo::cad::CADSceneGraph;

namespace {

// Builds one document with each kind of building element and feeds it to the mesh builders and the
// scene node builders. Parts are linked by id: walls, room, body and stairs to the lower storey,
// the wall window to the first wall, roof window, dormer and gables to the roof, so a host is made
// before the parts that name it. Both tests start from a fresh house, and their expected counts
// depend on its numbers.
CADDocument musterhaus() {
    CADDocument d = CADDocument::neu("Musterhaus");
    const UUID eg = d.geschosse[0].id, ebene = d.ebenen[0].id;
    d.geschosse.bearbeiten(0).geschosshoehe = 2750;
    d.geschosse.push_back({UUID::generate(), "OG", 2750, 2750});
    const CADPoint ecken[] = {{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}};
    // (i + 1) % 4 leads the last wall back to the first corner, so the ring closes and each wall
    // end meets another.
    for (int i = 0; i < 4; ++i) {
        Wand w(UUID::generate(), eg, ebene, ecken[i], ecken[(i + 1) % 4], 240, 2750, WandAusrichtung::mittig,
               "", "vollwand");
        d.waende.push_back(w);
    }
    Oeffnung fenster(UUID::generate(), d.waende[0].id, ebene, 0, 0, 0, 0, OeffnungsArt::tuer,
                     AnschlagSeite::links, false, std::nullopt, std::nullopt);
    // The constructor got a door with zero sizes, so the window is set field by field. Its top
    // lies at 900 + 1300 = 2200, which leaves 550 of the 2750 wall height for the lintel.
    fenster.art = OeffnungsArt::fenster;
    fenster.abstandAufAchse = 3000;
    fenster.breite = 1200;
    fenster.bruestung = 900;
    fenster.hoehe = 1300;
    d.oeffnungen.push_back(fenster);

    // The outline follows the inner wall faces: half of the 240 wall is 120, and 10000 - 120 =
    // 9880.
    Raum r(UUID::generate(), eg, ebene, {{120, 120}, {9880, 120}, {9880, 7880}, {120, 7880}}, "Raum", {},
           2500, {}, std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0,
           std::nullopt, std::nullopt);
    d.raeume.push_back(r);

    CADDach dach(UUID::generate(), eg, ebene, "", CADDach::Form::satteldach, {5000, 4000}, 10000, 8000, 0, 40,
                 2750, 400, std::nullopt, std::nullopt);
    // The list is optional and needs a value before -> may reach into it; dormers, gables, stairs
    // and terrain below follow the same order.
    d.daecher = CADListe<CADDach>{};
    d.daecher->push_back(dach);
    // No wall id here: the reference to the roof marks this as a roof window, and the first test
    // filters by that field.
    Oeffnung dachfenster(UUID::generate(), std::nullopt, ebene, 0, 780, 1400, 0, OeffnungsArt::tuer,
                         AnschlagSeite::links, false, std::nullopt, DachOeffnungsBezug{dach.id, -2500, 2000});
    d.oeffnungen.push_back(dachfenster);
    const CADGaube gaube(UUID::generate(), dach.id, ebene, "", CADGaube::Typ::giebelgaube, 2000, -2000, 1400,
                         1600, 1000);
    d.gauben = CADListe<CADGaube>{};
    d.gauben->push_back(gaube);
    d.giebel = CADListe<CADGiebel>{};
    // The gable with an opening goes in first and the plain one second; the test reads them by
    // index.
    d.giebel->push_back(CADGiebel(UUID::generate(), dach.id, ebene, "Ost", 1, CADGiebel::Stil::fachwerk,
                                  {{UUID::generate(), 0, 3600, 800, 1000}}));
    d.giebel->push_back(CADGiebel(UUID::generate(), dach.id, ebene, "West", -1, CADGiebel::Stil::putz, {}));

    d.koerper.push_back(CADKoerper::vorlage(CADKoerper::Art::zylinder, eg, ebene, "Säule", {2000, 2000, 0}));
    CADPolyeder p(UUID::generate(), UUID::generate(), UUID::generate(), "Polyeder", {}, {});
    p.geschossId = eg;
    p.ebeneId = ebene;
    p.vertices = {{0, 0, 0},   {500, 0, 0},   {500, 500, 0},   {0, 500, 0},
                  {0, 0, 500}, {500, 0, 500}, {500, 500, 500}, {0, 500, 500}};
    // Corners run counter-clockwise seen from outside. The facet 0, 3, 2, 1 passes (0,0), (0,500),
    // (500,500), (500,0) and so faces down.
    p.facetten = {{{0, 3, 2, 1}}, {{4, 5, 6, 7}}, {{0, 1, 5, 4}},
                  {{1, 2, 6, 5}}, {{2, 3, 7, 6}}, {{3, 0, 4, 7}}};
    d.polyeder.push_back(p);
    d.treppen = CADListe<CADTreppe>{};
    d.treppen->push_back(
        {UUID::generate(), eg, ebene, "Treppe", {8000, 1000}, 90, 1000, 16, std::nullopt, std::nullopt});

    CADGelaende g(UUID::generate(), "", std::nullopt, std::nullopt, {}, {});
    CADGelaendeFlaeche f(UUID::generate(), "", {}, {});
    const CADPoint feld[] = {{-5000, -5000}, {15000, -5000}, {15000, 13000}, {-5000, 13000}, {5000, 4000}};
    const double hoehen[] = {-200, -100, 0, -150, -50};
    for (int i = 0; i < 5; ++i) {
        g.punkte.push_back({UUID::generate(), feld[i], hoehen[i]});
        // Only the four outer points form the outline; the fifth lies inside and is listed in
        // punktIds alone.
        if (i < 4) f.umriss.push_back(feld[i]);
        f.punktIds.push_back(g.punkte.back().id);
    }
    g.flaechen.push_back(f);
    d.gelaende = CADListe<CADGelaende>{};
    d.gelaende->push_back(g);
    return d;
}

} // namespace

TEST(Musterhaus, JedeArtGibtIhreMeshes) {
    const auto d = musterhaus();

    const auto daecher = CADModellMeshes::dachMeshes(d);
    ASSERT_EQ(daecher.size(), 1u);
    // Eight is the count of the uncut roof, checked at the end of this test.
    EXPECT_GT(daecher[0].dreiecksAnzahl(), 8u); // window and dormer holes cut
    const auto fenster = CADModellMeshes::dachOeffnungMeshes(d);
    ASSERT_EQ(fenster.size(), 1u);
    // Triangles do not share corners, so 30 corners are ten triangles.
    EXPECT_EQ(fenster[0].eckenAnzahl(), 30u);
    const auto gauben = CADModellMeshes::gaubenMeshes(d);
    ASSERT_EQ(gauben.size(), 1u);
    EXPECT_EQ(gauben[0].dreiecksAnzahl(), 16u);
    meshtest::erwarteGeschlossen(gauben[0], "haus-gaube");
    const auto giebel = CADModellMeshes::giebelMeshes(d);
    ASSERT_EQ(giebel.size(), 2u);
    EXPECT_GT(giebel[0].dreiecksAnzahl(), 2u + 8u); // opening cut and timber strips
    // The verge points are collinear: the fan's first triangle is degenerate or a rounding sliver.
    EXPECT_GE(giebel[1].dreiecksAnzahl(), 2u);
    EXPECT_LE(giebel[1].dreiecksAnzahl(), 3u);
    const auto gelaende = CADModellMeshes::gelaendeMeshes(d);
    ASSERT_EQ(gelaende.size(), 1u);
    // The inner point joined to each of the four outline edges gives four triangles.
    EXPECT_EQ(gelaende[0].dreiecksAnzahl(), 4u);

    const auto koerper = CADModellMeshes::koerperMeshes(d, CADDruckPreset::standard);
    ASSERT_EQ(koerper.size(), 1u);
    EXPECT_EQ(koerper[0].dreiecksAnzahl(), 96u);
    meshtest::erwarteGeschlossen(koerper[0], "haus-saeule");
    const auto polyeder = CADModellMeshes::polyederMeshes(d);
    ASSERT_EQ(polyeder.size(), 1u);
    meshtest::erwarteGeschlossen(polyeder[0], "haus-polyeder");
    const auto treppen = CADModellMeshes::treppenMeshes(d);
    ASSERT_EQ(treppen.size(), 1u);
    meshtest::erwarteGeschlossen(treppen[0], "haus-treppe");

    // The roof without its openings is a closed body.
    auto ohneOeffnungen = d;
    ohneOeffnungen.gauben->entferneWenn([](const CADGaube&) { return true; });
    // Only openings tied to a roof go; the wall window stays in the document.
    ohneOeffnungen.oeffnungen.entferneWenn([](const Oeffnung& o) { return o.dachOeffnung.has_value(); });
    const auto dachGanz = CADModellMeshes::dachMeshes(ohneOeffnungen);
    ASSERT_EQ(dachGanz.size(), 1u);
    EXPECT_EQ(dachGanz[0].dreiecksAnzahl(), 8u);
    meshtest::erwarteGeschlossen(dachGanz[0], "haus-dach");
}

TEST(Musterhaus, WaendeRaeumeUndSymboleAlsKnoten) {
    const auto d = musterhaus();
    const auto ecken = SG::eckStuempe(d);
    EXPECT_EQ(ecken.size(), 4u); // each wall is cut back where it ends
    CADSzeneMaterialAufloeser material(d);
    std::size_t kaesten = 0, scheiben = 0;
    for (const auto& w : d.waende) {
        // A wall without a stub is passed on as nullopt, so a missing entry is not an error here.
        const auto it = ecken.find(w.id);
        const auto k = SG::wandKnoten(w, d.oeffnungenDerWand(w.id), d.geschosse[0], material.wandMaterial(w),
                                      it == ecken.end() ? std::nullopt : std::optional(it->second));
        ASSERT_TRUE(k);
        for (const auto& c : k->kinder) {
            ++kaesten;
            // The comparison adds 0 or 1; a pane is told from the wall pieces by its material
            // alone.
            scheiben += c.geometrie->materialien[0] == CADSceneMaterialien::oeffnung();
        }
    }
    // Four walls with a corner stub each; the first wall has two solid pieces, parapet, lintel, pane.
    EXPECT_EQ(kaesten, 4u * 2 + 4u);
    EXPECT_EQ(scheiben, 1u);

    const auto raum = SG::raumKnoten(d.raeume[0], d.geschosse[0], CADSceneMaterialien::boden());
    ASSERT_TRUE(raum);
    EXPECT_EQ(raum->kinder.size(), 2u);
}
