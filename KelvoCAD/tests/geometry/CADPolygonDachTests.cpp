// Roofs over a plan outline: eaves, valleys, pieces and regions, lines, faces and measures.
#include "KelvoCAD/model/CADDach.hpp"
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"

#include "KelvoCAD/basis/CADGeometrie.hpp"
#include "KelvoCAD/geometry/CADDachGeometrie.hpp"
#include "KelvoCAD/geometry/CADRaumFlaechen.hpp"
#include "KelvoCAD/model/CADDocument.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <type_traits>

namespace cad_polygon_dach_tests {

using namespace kelvo;
using namespace kelvo::cad;
using Polygon = CADDachGeometrie::Polygon;

// An eave edge is made with all six of its fields.
static_assert(!std::is_default_constructible_v<CADDachGeometrie::PolygonKante>);

namespace {

// Corners run counter-clockwise and edge i goes from corner i to the next: 0 is the lower long
// side, 1 the right, 2 the upper and 3 the left. The area is 60 square metres. Expected edge
// numbers below depend on this order.
const Polygon rechteck{{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}};
// An L of 300 square metres with arms 10 metres wide. Corner 3 at (10000, 10000) is the one corner
// pointing inwards, and so the one place where a valley arises.
const Polygon lForm{{0, 0}, {20000, 0}, {20000, 10000}, {10000, 10000}, {10000, 20000}, {0, 20000}};

// Length, width and eave height are left at zero, so measures have to come from the outline unless
// a test sets them. With the default pitch of 45 degrees the height above the eaves equals the
// distance from them, which makes expected volumes easy to work out by hand.
CADDach polygonDach(CADDach::Form form, Polygon umriss, double richtung = 0, double neigung = 45) {
    CADDach d(UUID::generate(), UUID::generate(), UUID(), "", form, {5000, 3000}, 0, 0, richtung, neigung, 0,
              0, std::move(umriss), std::nullopt);
    return d;
}

void erwartePunkt(const CADPoint& p, double x, double y, double tol = 1e-4) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

// Same ring up to the starting point, within tol.
bool gleicherRing(const Polygon& a, const Polygon& b, double tol = 1e-6) {
    if (a.size() != b.size()) return false;
    // Tries each corner of a as the start. The direction is not tried both ways, so a ring running
    // the other way round does not match.
    for (std::size_t s = 0; s < a.size(); ++s) {
        bool ok = true;
        for (std::size_t i = 0; i < a.size() && ok; ++i)
            ok = a[(i + s) % a.size()].abstand(b[i]) < tol;
        if (ok) return true;
    }
    return false;
}

} // namespace

TEST(CADPolygonDachKanten, PitchedEdgesByForm) {
    using F = CADDach::Form;
    EXPECT_FALSE(CADDachGeometrie::polygonKanten(polygonDach(F::walmdach, {{0, 0}, {1, 0}, {0, 1}})));
    // The triangle of the line above is too small to yield edges, but its outline can still be put
    // into counter-clockwise order.
    EXPECT_EQ(CADDachGeometrie::normiert(polygonDach(F::walmdach, {{0, 0}, {0, 1}, {1, 0}})),
              (Polygon{{1, 0}, {0, 1}, {0, 0}}));

    // Dereferences the edges without a check, so it must be called with an outline that the form
    // accepts.
    const auto geneigt = [](const CADDach& d) {
        std::vector<bool> g;
        const auto kanten = CADDachGeometrie::polygonKanten(d);
        for (const auto& k : *kanten)
            g.push_back(k.geneigt);
        return g;
    };
    const auto sattel = polygonDach(F::satteldach, rechteck);
    EXPECT_EQ(geneigt(sattel), (std::vector<bool>{true, false, true, false}));
    // The cut is measured from the roof's centre (5000, 3000) across the ridge: the edge at y = 0
    // is at -3000 and the one at y = 6000 at 3000.
    EXPECT_EQ((*CADDachGeometrie::polygonKanten(sattel))[0].wSchnitt, -3000);
    EXPECT_EQ((*CADDachGeometrie::polygonKanten(sattel))[2].wSchnitt, 3000);
    EXPECT_EQ(geneigt(polygonDach(F::krueppelwalm, rechteck)), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(geneigt(polygonDach(F::walmdach, rechteck)), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(geneigt(polygonDach(F::pultdach, rechteck)), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(geneigt(polygonDach(F::satteldach, rechteck, 90)),
              (std::vector<bool>{false, true, false, true}));
    // At 45 degrees no side of the rectangle runs along or square to the ridge, so a gable roof
    // cannot be laid over it and there are no edges.
    EXPECT_FALSE(CADDachGeometrie::polygonKanten(polygonDach(F::satteldach, rechteck, 45)));

    // Clockwise input is reversed; its edges start at (10000, 0).
    const auto cw = polygonDach(F::satteldach, {{0, 0}, {0, 6000}, {10000, 6000}, {10000, 0}});
    EXPECT_EQ(CADDachGeometrie::normiert(cw), (Polygon{{10000, 0}, {10000, 6000}, {0, 6000}, {0, 0}}));
    EXPECT_EQ((*CADDachGeometrie::polygonKanten(cw))[0].a, (CADPoint{10000, 0}));
}

TEST(CADPolygonDachKanten, AlignmentAndEaveDistance) {
    using F = CADDach::Form;
    EXPECT_TRUE(CADDachGeometrie::polygonAchsparallel(polygonDach(F::satteldach, rechteck, 0)));
    EXPECT_TRUE(CADDachGeometrie::polygonAchsparallel(polygonDach(F::satteldach, rechteck, 90)));
    EXPECT_FALSE(CADDachGeometrie::polygonAchsparallel(polygonDach(F::satteldach, rechteck, 30)));
    // Turning the outline and the ridge direction by the same 30 degrees must restore the
    // alignment, since only the angle between them counts.
    Polygon gedreht;
    const double w = 30 * M_PI / 180;
    for (const auto& p : rechteck)
        gedreht.push_back({p.x * std::cos(w) - p.y * std::sin(w), p.x * std::sin(w) + p.y * std::cos(w)});
    EXPECT_TRUE(CADDachGeometrie::polygonAchsparallel(polygonDach(F::satteldach, gedreht, 30)));

    const auto d = polygonDach(F::satteldach, rechteck);
    const auto k = *CADDachGeometrie::polygonKanten(d);
    EXPECT_NEAR(CADDachGeometrie::polygonTraufabstand(d, {5000, 3000}, k), 3000, 1e-9);
    // Outside the eave the distance becomes negative. The point at x = 12000 is beyond the gable
    // side and still gets 3000, because sides without a slope take no part.
    EXPECT_NEAR(CADDachGeometrie::polygonTraufabstand(d, {5000, -1000}, k), -1000, 1e-9);
    EXPECT_NEAR(CADDachGeometrie::polygonTraufabstand(d, {12000, 3000}, k), 3000, 1e-9);
}

TEST(CADPolygonDachKehlen, LShapeFacet) {
    EXPECT_TRUE(CADDachGeometrie::polygonKehlen(polygonDach(CADDach::Form::walmdach, rechteck)).empty());
    const auto d = polygonDach(CADDach::Form::walmdach, lForm);
    const auto kanten = *CADDachGeometrie::polygonKanten(d);
    const auto ecken = CADDachGeometrie::polygonReflexEcken(d, kanten);
    ASSERT_EQ(ecken.size(), 1u);
    EXPECT_EQ(ecken[0].punkt, (CADPoint{10000, 10000}));
    // Edge 2 ends and edge 3 begins at the corner. The two directions checked next are the inward
    // normals of these edges; the facet opens between them.
    EXPECT_EQ(ecken[0].kanten, (std::pair<std::size_t, std::size_t>{2, 3}));
    erwartePunkt(ecken[0].von, 0, -1, 1e-12);
    erwartePunkt(ecken[0].bis, -1, 0, 1e-12);

    const auto roh = *CADDachGeometrie::kehlFacette(d, ecken[0], kanten);
    const auto kehlen = CADDachGeometrie::polygonKehlen(d);
    ASSERT_EQ(kehlen.size(), 1u);
    const auto& f = kehlen[0];
    // The corner itself comes first, followed by nine points on the far limit of the facet, from
    // one normal to the other.
    ASSERT_EQ(f.size(), 10u);
    EXPECT_EQ(f, roh); // the clipping leaves it unchanged
    erwartePunkt(f[0], 10000, 10000);
    // Each far point is as far from the corner as from the eave opposite. This one is 5000 from
    // both. For point 5, the distance to the corner is (10000 - 5857.8644) * 1.41421 = 5857.8644,
    // which is also its distance from the two outer eaves.
    erwartePunkt(f[1], 10000, 5000);
    erwartePunkt(f[2], 9289.3219, 5025.2532);
    erwartePunkt(f[5], 5857.8644, 5857.8644);
    erwartePunkt(f[8], 5025.2532, 9289.3219);
    erwartePunkt(f[9], 5000, 10000);
}

TEST(CADPolygonDachStuecke, RegionsOfRectangles) {
    const auto sattel = *CADDachGeometrie::polygonRegionen(polygonDach(CADDach::Form::satteldach, rechteck));
    // The gable sides have no slope, so only the two long eaves own a region, and they meet
    // halfway at y = 3000.
    ASSERT_EQ(sattel.size(), 2u);
    EXPECT_EQ(sattel[0].kante, 0u);
    EXPECT_TRUE(gleicherRing(sattel[0].polygon, {{0, 0}, {10000, 0}, {10000, 3000}, {0, 3000}}));
    EXPECT_EQ(sattel[1].kante, 2u);
    EXPECT_TRUE(gleicherRing(sattel[1].polygon, {{10000, 3000}, {10000, 6000}, {0, 6000}, {0, 3000}}));

    const auto walm = *CADDachGeometrie::polygonRegionen(polygonDach(CADDach::Form::walmdach, rechteck));
    ASSERT_EQ(walm.size(), 4u);
    // Equal pitches meet on the lines halfway between two eaves. The hips therefore run at 45
    // degrees from the corners and reach the ridge 3000 from each short side, leaving a ridge from
    // x = 3000 to 7000.
    EXPECT_TRUE(gleicherRing(walm[0].polygon, {{0, 0}, {10000, 0}, {7000, 3000}, {3000, 3000}}));
    EXPECT_TRUE(gleicherRing(walm[1].polygon, {{10000, 0}, {10000, 6000}, {7000, 3000}}));
    EXPECT_TRUE(gleicherRing(walm[2].polygon, {{10000, 6000}, {0, 6000}, {3000, 3000}, {7000, 3000}}));
    EXPECT_TRUE(gleicherRing(walm[3].polygon, {{0, 6000}, {0, 0}, {3000, 3000}}));

    const auto pult = *CADDachGeometrie::polygonRegionen(polygonDach(CADDach::Form::pultdach, rechteck));
    ASSERT_EQ(pult.size(), 1u);
    EXPECT_TRUE(gleicherRing(pult[0].polygon, rechteck));

    // The two lower eaves are at different heights of the plan. Left of x = 10000 the limit to the
    // upper eave is halfway between 0 and 8000, at 4000; right of it halfway between 2000 and
    // 8000, at 5000. The upper region therefore has a step.
    const auto stufe = *CADDachGeometrie::polygonRegionen(
        polygonDach(CADDach::Form::satteldach,
                    {{0, 0}, {10000, 0}, {10000, 2000}, {20000, 2000}, {20000, 8000}, {0, 8000}}));
    ASSERT_EQ(stufe.size(), 3u);
    EXPECT_TRUE(gleicherRing(stufe[0].polygon, {{0, 0}, {10000, 0}, {10000, 4000}, {0, 4000}}));
    EXPECT_TRUE(gleicherRing(stufe[1].polygon, {{10000, 2000}, {20000, 2000}, {20000, 5000}, {10000, 5000}}));
    EXPECT_TRUE(
        gleicherRing(stufe[2].polygon,
                     {{0, 4000}, {10000, 4000}, {10000, 5000}, {20000, 5000}, {20000, 8000}, {0, 8000}}));
}

TEST(CADPolygonDachStuecke, InnerPiecesAndInnerOutline) {
    const auto sattel = polygonDach(CADDach::Form::satteldach, rechteck);
    // The pieces come cut along inner lines and have to be united before they can be compared. On
    // the gable roof the inset applies to the long sides only, so x still spans 0 to 10000.
    const auto s = CADGeometrie::vereinige(CADDachGeometrie::polygonInnenStuecke(sattel, 1000));
    ASSERT_EQ(s.size(), 1u);
    EXPECT_TRUE(gleicherRing(s[0], {{0, 1000}, {10000, 1000}, {10000, 5000}, {0, 5000}}));
    const auto walm = polygonDach(CADDach::Form::walmdach, rechteck);
    EXPECT_TRUE(gleicherRing(CADDachGeometrie::innenRechteck(walm, 1000),
                             {{1000, 1000}, {9000, 1000}, {9000, 5000}, {1000, 5000}}));
    // An inset of zero returns the outline as a single piece, and a negative one gives the full
    // outline below.
    EXPECT_EQ(CADDachGeometrie::polygonInnenStuecke(walm, 0), std::vector<Polygon>{rechteck});
    EXPECT_EQ(CADDachGeometrie::innenRechteck(walm, -1), rechteck);
}

TEST(CADPolygonDachStuecke, LShapeRegionsStopAtTheValley) {
    const auto d = polygonDach(CADDach::Form::walmdach, lForm);
    const auto regionen = *CADDachGeometrie::polygonRegionen(d);
    const auto facette = CADDachGeometrie::polygonKehlen(d)[0];
    // The regions of edge 0 and edge 5 reach the facet's polyline from (10000, 5000) to (5000, 10000).
    for (const std::size_t kante : {std::size_t{0}, std::size_t{5}}) {
        const auto it =
            std::find_if(regionen.begin(), regionen.end(), [&](const auto& r) { return r.kante == kante; });
        ASSERT_NE(it, regionen.end());
        // Edge 0 is the lower eave and edge 5 the left one; each has to reach the end of the
        // facet's limit on its own side.
        const CADPoint ziel = kante == 0 ? CADPoint{10000, 5000} : CADPoint{5000, 10000};
        EXPECT_TRUE(std::any_of(it->polygon.begin(), it->polygon.end(),
                                [&](const CADPoint& p) { return p.abstand(ziel) < 1e-3; }));
    }
    // No region overlaps the facet: regions and facet add up to the plan area.
    double summe = CADGeometrie::polygonFlaeche(facette);
    for (const auto& r : regionen)
        summe += CADGeometrie::polygonFlaeche(r.polygon);
    EXPECT_NEAR(summe, 300e6, 1e-3);
}

TEST(CADPolygonDachMasse, RectanglesByForm) {
    // With one pitch throughout, the sloped area is the plan area divided by the cosine, whatever
    // the form: 60 / 0.7071 = 84.85.
    const double flaeche = 60.0 / std::cos(M_PI / 4);
    struct Fall {
        CADDach::Form form;
        std::size_t linien;
        double volumen;
    };
    // The gable roof is a prism, 6 * 3 / 2 * 10 = 90. The hip roof loses the ends: 6 * 6 * (3 * 10
    // - 6) / 12 = 72. The single slope rises over the full 6 metres, 6 * 6 / 2 * 10 = 180. The
    // line counts are one ridge, a ridge with four hips, and none.
    for (const Fall& f : {Fall{CADDach::Form::satteldach, 1, 90}, Fall{CADDach::Form::walmdach, 5, 72},
                          Fall{CADDach::Form::pultdach, 0, 180}}) {
        const auto d = polygonDach(f.form, rechteck);
        EXPECT_EQ(CADDachGeometrie::polygonFirstUndGrate(d).size(), f.linien) << static_cast<int>(f.form);
        EXPECT_NEAR(CADDachGeometrie::polygonDachflaeche(d), flaeche, 1e-7);
        EXPECT_NEAR(CADDachGeometrie::dachflaecheQuadratmeter(d), flaeche, 1e-7);
        EXPECT_NEAR(CADDachGeometrie::polygonVolumenKoerper(d), f.volumen, 1e-6);
    }
    const auto sattel =
        CADDachGeometrie::polygonFirstUndGrate(polygonDach(CADDach::Form::satteldach, rechteck));
    erwartePunkt(sattel[0].first, 0, 3000);
    erwartePunkt(sattel[0].second, 10000, 3000);
    const auto walm = CADDachGeometrie::polygonFirstUndGrate(polygonDach(CADDach::Form::walmdach, rechteck));
    // Lines are sorted by the x and then the y of their first point, which is why the two hips
    // from the left side come before the ridge.
    erwartePunkt(walm[0].first, 0, 0);
    erwartePunkt(walm[0].second, 3000, 3000);
    erwartePunkt(walm[1].first, 0, 6000);
    erwartePunkt(walm[2].first, 3000, 3000);
    erwartePunkt(walm[2].second, 7000, 3000);
    erwartePunkt(walm[3].first, 7000, 3000);
    erwartePunkt(walm[4].first, 7000, 3000);

    // Volume of the whole roof adds the part below the eaves.
    auto mitTraufe = polygonDach(CADDach::Form::satteldach, rechteck);
    mitTraufe.traufhoeheMm = 1000;
    // The part below the eaves is the plan area times the eave height, 60 * 1 metre, and is added
    // to the 90 of the roof itself.
    EXPECT_NEAR(CADDachGeometrie::volumenKubikmeter(mitTraufe), 60 + 90, 1e-6);
    EXPECT_NEAR(CADDachGeometrie::grundflaecheQuadratmeter(mitTraufe), 60, 1e-9);
}

TEST(CADPolygonDachMasse, LShapeWorkedValues) {
    const auto d = polygonDach(CADDach::Form::walmdach, lForm);
    const auto linien = CADDachGeometrie::polygonFirstUndGrate(d);
    // Ten of the lines are the sides of the valley facet; the other seven are ridges and hips.
    EXPECT_EQ(linien.size(), 17u);
    EXPECT_TRUE(std::any_of(linien.begin(), linien.end(), [](const auto& l) {
        return l.first.abstand({0, 0}) < 1e-3 && l.second.abstand({5857.8644, 5857.8644}) < 1e-3;
    }));
    // Slightly more than 300 / 0.7071 = 424.26, because the flat triangles of the valley facet are
    // a little steeper than the pitch.
    EXPECT_NEAR(CADDachGeometrie::polygonDachflaeche(d), 424.3500565, 1e-6);
    EXPECT_NEAR(CADDachGeometrie::polygonVolumenKoerper(d), 677.3057105, 1e-6);
    EXPECT_TRUE(std::is_sorted(linien.begin(), linien.end(), [](const auto& a, const auto& b) {
        return a.first.x != b.first.x ? a.first.x < b.first.x : a.first.y < b.first.y;
    }));
}

TEST(CADPolygonDachFlaechen, PultFacesOnStorey) {
    auto d = polygonDach(CADDach::Form::pultdach, rechteck, 0, 30);
    d.traufhoeheMm = 2500;
    CADDocument doc = testhilfen::leeresDokument();
    // The storey has to carry the id the roof refers to, otherwise the roof would be placed at
    // level 0 as in the second half of this test.
    Geschoss g(d.geschossId, "", 3000, 0);
    doc.geschosse.push_back(g);
    const auto flaechen = *CADDachGeometrie::polygonFlaechen3D(d, doc);
    // Storey and eaves give 3000 + 2500 = 5500, and the slope rises over the whole depth: 6000 *
    // 0.57735 = 3464.1016.
    const double oben = 5500 + 6000 * std::tan(M_PI / 6);
    EXPECT_NEAR(oben, 8964.1016, 1e-4);
    // One roof face, three gable faces, the bottom.
    ASSERT_EQ(flaechen.size(), 5u);
    double maxZ = 0;
    for (const auto& p : flaechen[0])
        maxZ = std::max(maxZ, p.z);
    EXPECT_NEAR(maxZ, oben, 1e-6);
    const auto& giebel = flaechen[1]; // edge (10000, 0) → (10000, 6000)
    ASSERT_EQ(giebel.size(), 4u);
    EXPECT_EQ(giebel[0], (CADPoint3D{10000, 0, 5500}));
    // A wall lists its two lower corners first and then the upper ones in the opposite direction,
    // so index 2 is above index 1 and index 3 above index 0. Here index 3 is at the eave and has
    // no height.
    EXPECT_EQ(giebel[1], (CADPoint3D{10000, 6000, 5500}));
    EXPECT_NEAR(giebel[2].z, oben, 1e-6);
    EXPECT_NEAR(giebel[3].z, 5500, 1e-9);
    EXPECT_NEAR(flaechen[2][2].z, oben, 1e-6); // high side
    EXPECT_NEAR(flaechen[2][3].z, oben, 1e-6);
    EXPECT_EQ(flaechen[4].size(), 4u);
    // The bottom goes through the outline backwards so that it faces down, and therefore starts
    // with the last corner.
    EXPECT_EQ(flaechen[4][0], (CADPoint3D{0, 6000, 5500}));

    // Missing storey: level 0; gable faces of a gable roof lie flat.
    const auto sattel = *CADDachGeometrie::polygonFlaechen3D(polygonDach(CADDach::Form::satteldach, rechteck),
                                                             testhilfen::leeresDokument());
    ASSERT_EQ(sattel.size(), 5u); // two faces, two gable faces, bottom
    // The corners of the gable sides lie on the eaves, where the roof has no height yet, so the
    // upper corners coincide with the lower ones.
    for (const std::size_t i : {std::size_t{2}, std::size_t{3}})
        for (const auto& p : sattel[i])
            EXPECT_NEAR(p.z, 0, 1e-9);
    EXPECT_FALSE(CADDachGeometrie::polygonFlaechen3D(polygonDach(CADDach::Form::satteldach, rechteck, 45),
                                                     testhilfen::leeresDokument()));
}

TEST(CADPolygonDachMasse, InvalidOutlineFallsBackToForm) {
    auto d = polygonDach(CADDach::Form::satteldach, rechteck, 45);
    // These dimensions are needed now, because an outline that cannot be used makes the roof fall
    // back to the rectangle of its form.
    d.laenge = 10000;
    d.breite = 6000;
    d.mitte = {0, 0};
    EXPECT_FALSE(CADDachGeometrie::polygonKanten(d));
    EXPECT_EQ(CADDachGeometrie::grundriss(d).size(), 4u);
    EXPECT_NEAR(CADGeometrie::polygonFlaeche(CADDachGeometrie::grundriss(d)), 60e6, 1e-3);
    EXPECT_NEAR(CADDachGeometrie::polygonDachflaeche(d), 60 / std::cos(M_PI / 4), 1e-7);
    // The fallback covers plan and roof area but not this volume or the lines, which stay zero and
    // empty.
    EXPECT_EQ(CADDachGeometrie::polygonVolumenKoerper(d), 0);
    EXPECT_TRUE(CADDachGeometrie::polygonFirstUndGrate(d).empty());
}

// Notches must not hand an arm to an eave that lies in front of it: volumes stay positive and match
// the pieces' plan area.
TEST(CADPolygonDachStuecke, UShapeVolumeIsNotNegative) {
    // Two arms 10 metres wide stand on a base 8 metres deep, and the notch between them is 10
    // metres wide.
    const Polygon u{{0, 0},        {30000, 0},    {30000, 20000}, {20000, 20000},
                    {20000, 8000}, {10000, 8000}, {10000, 20000}, {0, 20000}};
    const auto d = polygonDach(CADDach::Form::walmdach, u);
    EXPECT_GT(CADDachGeometrie::polygonVolumenKoerper(d), 0);
    const auto kanten = *CADDachGeometrie::polygonKanten(d);
    const auto regionen = *CADDachGeometrie::polygonRegionen(d);
    for (const auto& r : regionen) {
        // The product with the inward normal minus c is the signed distance from the eave. A
        // negative value would mean a region behind its own eave, with height and volume below
        // zero; the small tolerance allows for rounding.
        const auto& k = kanten[r.kante];
        for (const auto& p : r.polygon)
            EXPECT_GE(k.innen.x * p.x + k.innen.y * p.y - k.c, -1e-3);
    }
}

TEST(CADPolygonDachMasse, LivingAreaShareMatchesTheRectangleRoof) {
    const Polygon umriss{{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}};
    auto d = polygonDach(CADDach::Form::satteldach, umriss);
    // With eaves at 500 and 45 degrees the height is 500 plus the distance. On each 4000 deep half
    // the first 500 is below 1 metre and counts nothing, the next 1000 counts half and the
    // remaining 2500 fully: 3000. Both halves over 10 metres give 60.
    d.traufhoeheMm = 500;
    EXPECT_NEAR(CADDachGeometrie::woflvFlaeche(d, umriss), 60, 1e-6);
    auto walm = polygonDach(CADDach::Form::walmdach, lForm);
    walm.traufhoeheMm = 500;
    // Hip roof over the L: the strip within 500 mm of the eaves counts nothing, 500–1500 half.
    const double share = CADDachGeometrie::woflvFlaeche(walm, lForm);
    EXPECT_GT(share, 0);
    EXPECT_LT(share, 300);

    CADDocument doc = testhilfen::leeresDokument();
    d.geschossId = UUID::generate();
    // The storey id is set before the roof goes into the list, since the list holds its own copy
    // and the room finds its roofs through that id.
    doc.daecher = CADListe<CADDach>{d};
    Raum raum({}, d.geschossId, {}, umriss, "Raum", {}, 2500, {}, std::nullopt, std::nullopt, std::nullopt,
              FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt, std::nullopt);
    EXPECT_NEAR(CADRaumFlaechen::woflvFlaecheUnterDaechern(raum, doc), 60, 1e-6);
    // The L-shaped room under the hip roof: the same share as the roof gives its own outline.
    walm.geschossId = d.geschossId;
    doc.daecher = CADListe<CADDach>{walm};
    // The room now has the outline of the roof over it, so the calculation through the document
    // must reach the same share as the direct one.
    raum.umriss = lForm;
    EXPECT_NEAR(CADRaumFlaechen::woflvFlaecheUnterDaechern(raum, doc), share, 1e-3);
}

// The roof's pieces are derived without the work that cannot change them (cells far from a band line,
// pieces far from a valley triangle, vertex and edge lookups through grids) and shared between the
// measures. Here the cutting rule and the measures are followed literally, step by step, union and all,
// and must give the same pieces and regions and the same lines, faces, area and volume.
namespace {

// Collects the results of the step-by-step rule. Area and volume are summed in millimetre units
// and converted only at the very end of the calculation.
struct Referenz {
    std::vector<CADDachGeometrie::Stueck> stuecke;
    std::vector<Polygon> kehlen;
    std::vector<CADDachGeometrie::Stueck> regionen;
    std::vector<CADDachGeometrie::Strecke> linien;
    std::vector<std::vector<CADPoint3D>> flaechen;
    double dachflaeche = 0;
    double volumen = 0;
};

double skalar(const CADPoint& a, const CADPoint& b) {
    return a.x * b.x + a.y * b.y;
}

// The union with a linear vertex search and every vertex tested against every edge.
std::vector<Polygon> vereinigeLinear(const std::vector<Polygon>& polygone) {
    // One vertex list is shared by all polygons. Everything after this works with indices into it,
    // so equal corners compare exactly.
    std::vector<CADPoint> ecken;
    // Takes the first vertex in order of insertion that is close enough in x and y, and that
    // vertex keeps its position. The result depends on the order: of 0, 0.00006 and 0.00012 the
    // second joins the first, but the third is too far from it and becomes a new vertex.
    const auto eckeVon = [&](const CADPoint& p) {
        for (std::size_t i = 0; i < ecken.size(); ++i)
            if (std::abs(ecken[i].x - p.x) < 0.0001 && std::abs(ecken[i].y - p.y) < 0.0001) return i;
        ecken.push_back(p);
        return ecken.size() - 1;
    };
    std::vector<std::vector<std::size_t>> ringe;
    for (Polygon p : polygone) {
        if (p.size() < 3) continue;
        // All rings must run counter-clockwise, because a side shared by two polygons then appears
        // once in each direction and can cancel below.
        if (!(CADGeometrie::polygonFlaecheVorzeichen(p) > 0)) std::reverse(p.begin(), p.end());
        std::vector<std::size_t> ring;
        for (const CADPoint& q : p) {
            const std::size_t v = eckeVon(q);
            // Corners merged into one vertex would leave sides of no length, so repeats are
            // dropped here, and the closing repeat after the loop. A ring left with fewer than
            // three corners is discarded, but its vertices stay in the list and can still divide
            // sides.
            if (ring.empty() || ring.back() != v) ring.push_back(v);
        }
        if (ring.size() >= 2 && ring.back() == ring.front()) ring.pop_back();
        if (ring.size() >= 3) ringe.push_back(ring);
    }
    // A set of directed edges, so an edge contributed twice in the same direction counts once. Its
    // sorting by index also fixes where the tracing of rings starts.
    std::set<std::pair<std::size_t, std::size_t>> kanten;
    for (const auto& ring : ringe) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const std::size_t u = ring[i], w = ring[(i + 1) % ring.size()];
            const CADPoint uw{ecken[w].x - ecken[u].x, ecken[w].y - ecken[u].y};
            const double l2 = skalar(uw, uw);
            std::vector<std::pair<double, std::size_t>> teiler;
            // A vertex lying on a side splits it. Without this a long side would not cancel
            // against two shorter ones of its neighbours. The length in the loop condition keeps
            // the division below away from zero.
            for (std::size_t v = 0; v < ecken.size() && l2 > 0; ++v) {
                if (v == u || v == w) continue;
                const double t = skalar({ecken[v].x - ecken[u].x, ecken[v].y - ecken[u].y}, uw) / l2;
                // Positions at or next to the ends are left out, as they would create pieces of
                // practically no length.
                if (!(t > 1e-9 && t < 0.999999999)) continue;
                const CADPoint abw{ecken[u].x + uw.x * t - ecken[v].x, ecken[u].y + uw.y * t - ecken[v].y};
                if (skalar(abw, abw) < 1e-8) teiler.emplace_back(t, v);
            }
            // The pieces are chained in the order along the side; vertices at the same position
            // stay in index order.
            std::stable_sort(teiler.begin(), teiler.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            std::size_t vor = u;
            for (const auto& [t, v] : teiler) {
                kanten.insert({vor, v});
                vor = v;
            }
            kanten.insert({vor, w});
        }
    }
    std::vector<std::pair<std::size_t, std::size_t>> offen;
    // An edge whose opposite is also present lies between two polygons and drops out. What remains
    // is the boundary of the union.
    for (const auto& k : kanten)
        if (!kanten.contains({k.second, k.first})) offen.push_back(k);
    std::map<std::size_t, std::vector<std::size_t>> nachfolger;
    for (const auto& [a, b] : offen)
        nachfolger[a].push_back(b);
    std::set<std::pair<std::size_t, std::size_t>> benutzt;
    std::vector<Polygon> ergebnis;
    // Follows boundary edges from vertex to vertex until the start is reached again. Each edge is
    // used once, so one vertex can belong to several rings that touch there.
    for (const auto& [s, b] : offen) {
        if (!benutzt.insert({s, b}).second) continue;
        std::vector<std::size_t> kette{s};
        bool fertig = b == s;
        std::size_t P = b;
        while (!fertig) {
            kette.push_back(P);
            const auto it = nachfolger.find(P);
            if (it == nachfolger.end()) break;
            // Where several edges leave a vertex, the first unused one in sorted order is taken,
            // not the one with the best angle.
            const auto q = std::find_if(it->second.begin(), it->second.end(), [&](std::size_t q) {
                return !benutzt.contains({P, q});
            });
            if (q == it->second.end()) break;
            benutzt.insert({P, *q});
            fertig = *q == s;
            P = *q;
        }
        // A chain that ran into a dead end encloses nothing and is dropped; its edges remain
        // marked as used.
        if (!fertig) continue;
        Polygon poly;
        for (const std::size_t v : kette)
            poly.push_back(ecken[v]);
        poly = CADGeometrie::bereinige(poly, 0.001);
        if (poly.size() >= 3 && CADGeometrie::polygonFlaeche(poly) > 0.001) ergebnis.push_back(poly);
    }
    // Largest ring first, and rings of equal area keep the order in which they were found, so
    // lists can be compared by position.
    std::stable_sort(ergebnis.begin(), ergebnis.end(), [](const Polygon& a, const Polygon& b) {
        return CADGeometrie::polygonFlaeche(a) > CADGeometrie::polygonFlaeche(b);
    });
    return ergebnis;
}

bool aufRandRef(const CADPoint& p, const Polygon& poly) {
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const CADPoint a = poly[i], b = poly[(i + 1) % poly.size()];
        const CADPoint ab{b.x - a.x, b.y - a.y};
        const double l2 = skalar(ab, ab);
        if (l2 <= 0) continue;
        // Limiting t to the side gives the nearest point on it, not on its extension. The bound
        // 1e-6 is a squared distance, so a point counts as on the boundary within 0.001.
        const double t = std::clamp(skalar({p.x - a.x, p.y - a.y}, ab) / l2, 0.0, 1.0);
        const CADPoint d{p.x - a.x - ab.x * t, p.y - a.y - ab.y * t};
        if (skalar(d, d) < 1e-6) return true;
    }
    return false;
}

// Needs an outline the form accepts, because the edges are dereferenced at once; the callers check
// this or pass a plain hip roof. The steps build on each other: cells, pieces, valleys removed,
// regions united, and from those the lines, faces and measures.
Referenz referenz(const CADDach& dach) {
    Referenz r;
    const auto kanten = *CADDachGeometrie::polygonKanten(dach);
    const Polygon umriss = CADDachGeometrie::normiert(dach);
    // The strip in front of a pitched edge: e is its unit direction, and sa and sb are the
    // positions of its ends along e. Edges without a slope keep da false and own no roof surface.
    struct Band {
        bool da = false;
        CADPoint e;
        double sa = 0, sb = 0;
    };
    std::vector<Band> baender(kanten.size());
    for (std::size_t i = 0; i < kanten.size(); ++i) {
        if (!kanten[i].geneigt) continue;
        const double L = kanten[i].a.abstand(kanten[i].b);
        const CADPoint e{(kanten[i].b.x - kanten[i].a.x) * (1 / L),
                         (kanten[i].b.y - kanten[i].a.y) * (1 / L)};
        baender[i] = {true, e, skalar(kanten[i].a, e), skalar(kanten[i].b, e)};
    }
    std::vector<Polygon> zellen;
    for (const auto& d : CADGeometrie::trianguliere(umriss))
        zellen.push_back({umriss[d.a], umriss[d.b], umriss[d.c]});
    // Cutting along the lines square to each eave through its ends leaves cells that are wholly
    // inside or wholly outside each strip. That is what allows a single point to decide for a
    // whole cell in the next step.
    for (const Band& b : baender) {
        if (!b.da) continue;
        zellen = CADGeometrie::teile(zellen, b.e, b.sa);
        zellen = CADGeometrie::teile(zellen, b.e, b.sb);
    }
    for (const Polygon& zelle : zellen) {
        CADPoint m;
        for (const CADPoint& q : zelle)
            m = {m.x + q.x, m.y + q.y};
        // The mean of the corners lies inside a convex cell and away from its sides, so it does
        // not fall onto a cutting line.
        m = {m.x * (1.0 / static_cast<double>(zelle.size())),
             m.y * (1.0 / static_cast<double>(zelle.size()))};
        std::vector<std::size_t> kandidaten;
        for (std::size_t i = 0; i < baender.size(); ++i) {
            if (!baender[i].da) continue;
            const double s = skalar(baender[i].e, m);
            if (s < baender[i].sa - 1e-6 || s > baender[i].sb + 1e-6) continue;
            // Being within the strip is not enough: the eave must also have the cell on its inner
            // side, otherwise an eave facing the other way across a notch would claim it.
            if (skalar(kanten[i].innen, m) - kanten[i].c < -1e-6) continue;
            kandidaten.push_back(i);
        }
        // Each candidate gets the part of the cell where its own eave is the nearest. Taken
        // together, these parts share the cell out between the candidates.
        for (const std::size_t k : kandidaten) {
            Polygon stueck = zelle;
            for (const std::size_t j : kandidaten) {
                if (j == k) continue;
                const CADPoint dn{kanten[k].innen.x - kanten[j].innen.x,
                                  kanten[k].innen.y - kanten[j].innen.y};
                const double dc = kanten[k].c - kanten[j].c;
                // The distance to eave k is no larger than to eave j where dn * p <= dc, so the
                // limit is a straight line.
                if (skalar(dn, dn) > 1e-12) {
                    stueck = CADGeometrie::halbebene(stueck, dn, dc);
                } else if (dc < -1e-9 || (std::abs(dc) <= 1e-9 && j < k)) {
                    stueck.clear();
                }
                if (stueck.size() < 3) break;
            }
            // Slivers of up to 0.001 square millimetres are left out, the same bound that the
            // union uses.
            if (stueck.size() >= 3 && CADGeometrie::polygonFlaeche(stueck) > 0.001)
                r.stuecke.push_back({k, stueck});
        }
    }
    // The valley facets come from the function under test and are not derived again here; the
    // worked values of the L shape are what pins them down.
    r.kehlen = CADDachGeometrie::polygonKehlen(dach);
    for (const Polygon& f : r.kehlen) {
        // The facet is treated as a fan of triangles around its corner, eight for ten points. Each
        // one is cut out of the pieces left by the one before, because a subtraction can leave
        // several pieces or none.
        for (std::size_t K = 1; K + 1 < f.size(); ++K) {
            std::vector<CADDachGeometrie::Stueck> neu;
            for (const auto& s : r.stuecke)
                for (const Polygon& q : CADGeometrie::abziehen(s.polygon, {f[0], f[K], f[K + 1]}))
                    neu.push_back({s.kante, q});
            r.stuecke = neu;
        }
    }
    // Pieces are united per edge, in edge order, since two neighbouring pieces form one surface
    // only if they slope from the same eave.
    for (std::size_t i = 0; i < kanten.size(); ++i) {
        std::vector<Polygon> eigene;
        for (const auto& s : r.stuecke)
            if (s.kante == i) eigene.push_back(s.polygon);
        if (eigene.empty()) continue;
        for (const Polygon& p : vereinigeLinear(eigene))
            r.regionen.push_back({i, p});
    }

    const double phi = CADDachGeometrie::wirksameNeigungRad(dach), t = std::tan(phi);
    std::vector<CADDachGeometrie::Strecke> gesammelt;
    for (const auto& region : r.regionen) {
        const Polygon& p = region.polygon;
        for (std::size_t i = 0; i < p.size(); ++i) {
            // The midpoint o is needed besides the two ends. A gable roof's ridge from (0, 3000)
            // to (10000, 3000) has both ends on the outline, and only its midpoint shows that it
            // is not part of it.
            const CADPoint g = p[i], h = p[(i + 1) % p.size()], o{(g.x + h.x) * 0.5, (g.y + h.y) * 0.5};
            const auto aufAllen = [&](const Polygon& f) {
                return aufRandRef(g, f) && aufRandRef(h, f) && aufRandRef(o, f);
            };
            if (aufAllen(umriss) || std::any_of(r.kehlen.begin(), r.kehlen.end(), aufAllen)) continue;
            gesammelt.push_back({g, h});
        }
    }
    // A ridge or hip is a side of both regions next to it and is therefore collected twice,
    // possibly in different lengths; the union makes one line of it.
    r.linien = CADGeometrie::vereinigeStrecken(gesammelt);
    for (const Polygon& f : r.kehlen) {
        for (std::size_t k = 1; k < f.size(); ++k)
            r.linien.push_back({f[k - 1], f[k]});
        r.linien.push_back({f.back(), f.front()});
    }
    // The comparison goes index by index, so the order has to be settled. Lines that start at the
    // same point keep the order in which they were added.
    std::stable_sort(r.linien.begin(), r.linien.end(), [](const auto& a, const auto& b) {
        return a.first.x != b.first.x ? a.first.x < b.first.x : a.first.y < b.first.y;
    });

    // Faces on a storey at level 0 with the eaves at z0.
    const double z0 = dach.traufhoeheMm;
    for (const auto& region : r.regionen) {
        const auto& k = kanten[region.kante];
        // The height is the distance from the region's own eave times the tangent of the pitch, on
        // top of the eave height.
        const auto hoch = [&](const CADPoint& p) {
            return CADPoint3D{p.x, p.y, (skalar(k.innen, p) - k.c) * t + z0};
        };
        const Polygon& p = region.polygon;
        // A convex region becomes a single face, any other one several triangles. The number of
        // faces therefore depends on this test, and the comparison would notice a difference.
        if (CADGeometrie::konvex(p)) {
            std::vector<CADPoint3D> f;
            for (const CADPoint& q : p)
                f.push_back(hoch(q));
            r.flaechen.push_back(f);
        } else {
            for (const auto& d : CADGeometrie::trianguliere(p))
                r.flaechen.push_back({hoch(p[d.a]), hoch(p[d.b]), hoch(p[d.c])});
        }
        for (const auto& d : CADGeometrie::trianguliere(p)) {
            const CADPoint &f = p[d.a], &g = p[d.b], &h = p[d.c];
            // The plan area of the triangle. Under a plane surface the mean height is the height
            // at the centroid, so area times that height is the exact volume.
            const double A = std::abs((g.x - f.x) * (h.y - f.y) - (g.y - f.y) * (h.x - f.x)) / 2;
            if (A > 0)
                r.volumen += A * (skalar(k.innen, {(f.x + g.x + h.x) / 3, (f.y + g.y + h.y) / 3}) - k.c) * t;
        }
        r.dachflaeche += CADGeometrie::polygonFlaeche(p);
    }
    // Up to here plan areas were added, and the division turns them into sloped ones. It has to
    // come before the valley facets, whose areas are computed in space and are sloped already.
    r.dachflaeche /= std::cos(phi);
    for (const Polygon& f : r.kehlen) {
        const CADPoint P = f[0];
        // In a valley facet the height grows with the distance from the inward corner, not from a
        // straight eave.
        const auto hoch = [&](const CADPoint& p) { return CADPoint3D{p.x, p.y, p.abstand(P) * t + z0}; };
        for (std::size_t k = 2; k < f.size(); ++k) {
            Polygon dr{P, f[k - 1], f[k]};
            // The direction is corrected so that the faces point upwards whichever way the facet's
            // points run.
            if (CADGeometrie::polygonFlaecheVorzeichen(dr) < 0) std::swap(dr[0], dr[2]);
            r.flaechen.push_back({hoch(dr[0]), hoch(dr[1]), hoch(dr[2])});
            const CADPoint3D a{f[k - 1].x - P.x, f[k - 1].y - P.y, f[k - 1].abstand(P) * t};
            const CADPoint3D b{f[k].x - P.x, f[k].y - P.y, f[k].abstand(P) * t};
            // The cross product of the two sides leaving the corner; half its length is the
            // triangle's true area.
            const CADPoint3D n{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
            r.dachflaeche += std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z) / 2;
            const double A = std::abs(a.x * b.y - a.y * b.x) / 2;
            // The corner itself has height zero, so the mean height is the sum of the other two
            // divided by three.
            if (A > 0) r.volumen += A * (a.z + b.z) / 3;
        }
    }
    for (std::size_t i = 0; i < umriss.size(); ++i) {
        // Only sides without a slope get an upright wall. It reaches up to the roof at both ends,
        // which is nothing where an end lies on an eave.
        if (kanten[i].geneigt) continue;
        const CADPoint a = umriss[i], b = umriss[(i + 1) % umriss.size()];
        r.flaechen.push_back({{a.x, a.y, z0},
                              {b.x, b.y, z0},
                              {b.x, b.y, CADDachGeometrie::polygonTraufabstand(dach, b, kanten) * t + z0},
                              {a.x, a.y, CADDachGeometrie::polygonTraufabstand(dach, a, kanten) * t + z0}});
    }
    std::vector<CADPoint3D> boden;
    for (auto it = umriss.rbegin(); it != umriss.rend(); ++it)
        boden.push_back({it->x, it->y, z0});
    r.flaechen.push_back(boden);
    r.dachflaeche /= 1e6;
    r.volumen /= 1e9;
    return r;
}

// Within 1e-9 of the larger magnitude (1 mm at least).
bool nah(double a, double b) {
    // Large coordinates are compared relative to their size: for 10000 the allowance is 1e-5.
    // Below 1 it stays at 1e-9, so that values near zero do not demand exact equality.
    return std::abs(a - b) <= 1e-9 * std::max({std::abs(a), std::abs(b), 1.0});
}

::testing::AssertionResult gleicheStrecken(const std::vector<CADDachGeometrie::Strecke>& a,
                                           const std::vector<CADDachGeometrie::Strecke>& b) {
    // The count is compared first; without that the loop could read past the end of b.
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << a.size() << " vs " << b.size() << " lines";
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!nah(a[i].first.x, b[i].first.x) || !nah(a[i].first.y, b[i].first.y) ||
            !nah(a[i].second.x, b[i].second.x) || !nah(a[i].second.y, b[i].second.y))
            return ::testing::AssertionFailure() << "line " << i;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult gleicheFlaechen(const std::vector<std::vector<CADPoint3D>>& a,
                                           const std::vector<std::vector<CADPoint3D>>& b) {
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << a.size() << " vs " << b.size() << " faces";
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size()) return ::testing::AssertionFailure() << "face " << i << " size";
        for (std::size_t j = 0; j < a[i].size(); ++j)
            if (!nah(a[i][j].x, b[i][j].x) || !nah(a[i][j].y, b[i][j].y) || !nah(a[i][j].z, b[i][j].z))
                return ::testing::AssertionFailure() << "face " << i << " point " << j;
    }
    return ::testing::AssertionSuccess();
}

// Random outlines: star-shaped polygons and skylines over a base line, optionally turned off the axes.
Polygon sternUmriss(std::mt19937& zufall, int n) {
    // Divides the raw 32-bit number to get a value from 0 up to but not including 1. The
    // generator's sequence is fixed by the standard while its distributions are not, so these
    // outlines are the same with any library.
    const auto einheit = [&zufall] { return static_cast<double>(zufall()) / 4294967296.0; };
    std::vector<double> winkel;
    for (int i = 0; i < n; ++i)
        winkel.push_back(einheit() * 2 * M_PI);
    // Sorted angles around the origin keep the sides from crossing, whatever the radii are.
    std::sort(winkel.begin(), winkel.end());
    Polygon p;
    for (const double w : winkel) {
        // Radii range from 3000 to 12000, and neighbouring corners can differ greatly, which
        // produces inward corners. Rounding then puts the corners on whole millimetres.
        const double r = 3000 + 9000 * einheit();
        p.push_back({std::round(r * std::cos(w)), std::round(r * std::sin(w))});
    }
    return p;
}

Polygon skyline(std::mt19937& zufall, int stufen) {
    Polygon p{{0, 0}};
    std::vector<std::pair<double, double>> oben; // right end and height of each step
    double x = 0;
    for (int i = 0; i < stufen; ++i) {
        // Steps are 1000 to 6000 wide, and the next line makes them 2000 to 12000 high.
        x += 1000.0 * static_cast<double>(1 + zufall() % 6);
        oben.emplace_back(x, 1000.0 * static_cast<double>(2 + zufall() % 11));
    }
    p.push_back({x, 0});
    // Goes from right to left over the tops so that the ring, begun along the base line, runs
    // counter-clockwise. The decrement inside the condition lets the unsigned index stop at zero
    // without wrapping.
    for (std::size_t i = oben.size(); i-- > 0;) {
        p.push_back({oben[i].first, oben[i].second});
        p.push_back({i ? oben[i - 1].first : 0, oben[i].second});
    }
    return p;
}

Polygon gedreht(const Polygon& p, double grad) {
    // After the turn the outline is also shifted by uneven amounts, so neither round coordinates
    // nor a corner at the origin can hide rounding differences.
    const double w = grad * M_PI / 180;
    Polygon out;
    for (const CADPoint& q : p)
        out.push_back({q.x * std::cos(w) - q.y * std::sin(w) + 1234.567,
                       q.x * std::sin(w) + q.y * std::cos(w) - 765.4321});
    return out;
}

} // namespace

TEST(CADPolygonDachSchnell, MatchesTheStepByStepRuleOnRandomOutlines) {
    using F = CADDach::Form;
    // The fixed seed makes the outlines repeatable. They are drawn one after another from the same
    // generator, so a case inserted in between changes all that follow.
    std::mt19937 zufall(20240611);
    struct Fall {
        F form;
        double richtung;
        Polygon umriss;
    };
    std::vector<Fall> faelle;
    // Star outlines with 7, 9, 11 and 13 corners. They are hip roofs because that form slopes from
    // each side and needs no side aligned with the ridge.
    for (int i = 0; i < 4; ++i)
        faelle.push_back({F::walmdach, 0, sternUmriss(zufall, 7 + 2 * i)});
    faelle.push_back({F::walmdach, 0, skyline(zufall, 5)});
    faelle.push_back({F::satteldach, 0, skyline(zufall, 4)});
    faelle.push_back({F::krueppelwalm, 90, skyline(zufall, 4)});
    faelle.push_back({F::pultdach, 0, skyline(zufall, 3)});
    // The ridge direction turns with the outline. For the gable roof in the next line this is a
    // condition for having edges at all.
    faelle.push_back({F::walmdach, 37, gedreht(skyline(zufall, 4), 37)});
    faelle.push_back({F::satteldach, 37, gedreht(skyline(zufall, 4), 37)});

    for (std::size_t i = 0; i < faelle.size(); ++i) {
        SCOPED_TRACE(i);
        // Each case has its own pitch, from 25 degrees in steps of 4 up to 61, so a mistake in the
        // slope cannot cancel out over the whole set.
        auto dach = polygonDach(faelle[i].form, faelle[i].umriss, faelle[i].richtung,
                                25 + 4.0 * static_cast<double>(i));
        dach.traufhoeheMm = 2750;
        // Stops before the reference calculation, which would dereference missing edges.
        ASSERT_TRUE(CADDachGeometrie::polygonKanten(dach));
        const Referenz ref = referenz(dach);
        ASSERT_FALSE(ref.regionen.empty());

        const auto stuecke = *CADDachGeometrie::polygonStuecke(dach);
        // Pieces, valleys and regions must be exactly equal, in their order as well. Only the
        // lines, faces and measures derived from them are allowed a rounding tolerance.
        EXPECT_EQ(stuecke.stuecke, ref.stuecke);
        EXPECT_EQ(stuecke.kehlen, ref.kehlen);
        const auto geometrie = *CADDachGeometrie::polygonGeometrie(dach);
        EXPECT_EQ(geometrie.regionen, ref.regionen);
        EXPECT_EQ(*CADDachGeometrie::polygonRegionen(dach), ref.regionen);

        // Each function on its own and all of them from one shared geometry.
        EXPECT_TRUE(gleicheStrecken(CADDachGeometrie::polygonFirstUndGrate(dach), ref.linien));
        EXPECT_TRUE(gleicheStrecken(CADDachGeometrie::polygonFirstUndGrate(dach, geometrie), ref.linien));
        // The document contains no storey, so the roof stands at level 0 and its eaves at 2750, as
        // the reference assumes.
        EXPECT_TRUE(gleicheFlaechen(*CADDachGeometrie::polygonFlaechen3D(dach, testhilfen::leeresDokument()),
                                    ref.flaechen));
        EXPECT_TRUE(gleicheFlaechen(
            CADDachGeometrie::polygonFlaechen3D(dach, geometrie, testhilfen::leeresDokument()),
            ref.flaechen));
        EXPECT_TRUE(nah(CADDachGeometrie::polygonDachflaeche(dach), ref.dachflaeche));
        EXPECT_TRUE(nah(CADDachGeometrie::polygonDachflaeche(dach, geometrie), ref.dachflaeche));
        EXPECT_TRUE(nah(CADDachGeometrie::polygonVolumenKoerper(dach), ref.volumen));
        EXPECT_TRUE(nah(CADDachGeometrie::polygonVolumenKoerper(dach, geometrie), ref.volumen));
    }
}

// The staircase of the benchmark: a valley at every inner step fragments the pieces heavily.
TEST(CADPolygonDachSchnell, MatchesTheStepByStepRuleOnAStaircase) {
    // Seven steps of 1000 go up from (7000, 1000) to (0, 7000). Six of the corners point inwards,
    // from (6000, 1000) to (1000, 6000), and each gives a valley.
    Polygon treppe{{0, 0}, {7000, 0}};
    for (int i = 7; i >= 1; --i) {
        treppe.push_back({1000.0 * i, 1000.0 * (8 - i)});
        treppe.push_back({1000.0 * (i - 1), 1000.0 * (8 - i)});
    }
    const auto dach = polygonDach(CADDach::Form::walmdach, treppe, 0, 40);
    const Referenz ref = referenz(dach);
    // One geometry serves all the following checks, so the pieces are not built again for each
    // measure.
    const auto geometrie = *CADDachGeometrie::polygonGeometrie(dach);
    EXPECT_EQ(geometrie.stuecke.stuecke, ref.stuecke);
    EXPECT_EQ(geometrie.regionen, ref.regionen);
    EXPECT_TRUE(gleicheStrecken(CADDachGeometrie::polygonFirstUndGrate(dach, geometrie), ref.linien));
    EXPECT_TRUE(gleicheFlaechen(
        CADDachGeometrie::polygonFlaechen3D(dach, geometrie, testhilfen::leeresDokument()), ref.flaechen));
    EXPECT_TRUE(nah(CADDachGeometrie::polygonDachflaeche(dach, geometrie), ref.dachflaeche));
    EXPECT_TRUE(nah(CADDachGeometrie::polygonVolumenKoerper(dach, geometrie), ref.volumen));
}

// Squares on a grid whose corners are each moved by up to 0.00006, so that which vertex a corner merges
// with depends on the search order, plus squares split into halves whose middle points fall on the edges
// of their neighbours.
TEST(CADPolygonDachSchnell, UnionMatchesTheLinearSearch) {
    std::mt19937 zufall(7);
    const auto wackel = [&zufall](double v) {
        // Two copies of the same grid corner can end up as much as 0.00012 apart while the union
        // merges within 0.0001, so some copies merge and others do not.
        return v + (static_cast<double>(zufall()) / 4294967296.0 - 0.5) * 0.00012;
    };
    for (int runde = 0; runde < 4; ++runde) {
        std::vector<Polygon> teile;
        for (int i = 0; i < 8; ++i) {
            for (int j = 0; j < 8; ++j) {
                if (zufall() % 5 == 0) continue; // holes and separate rings
                const double x = 1000.0 * i, y = 1000.0 * j;
                // About a third of the squares are split at half height, and which ones changes
                // with the round. Their middle corners then lie on the undivided sides of
                // neighbours and force those sides to be divided.
                if ((i + j + runde) % 3 == 0) {
                    teile.push_back({{wackel(x), wackel(y)},
                                     {wackel(x + 1000), wackel(y)},
                                     {wackel(x + 1000), wackel(y + 500)},
                                     {wackel(x), wackel(y + 500)}});
                    teile.push_back({{wackel(x), wackel(y + 500)},
                                     {wackel(x + 1000), wackel(y + 500)},
                                     {wackel(x + 1000), wackel(y + 1000)},
                                     {wackel(x), wackel(y + 1000)}});
                } else {
                    teile.push_back({{wackel(x), wackel(y)},
                                     {wackel(x + 1000), wackel(y)},
                                     {wackel(x + 1000), wackel(y + 1000)},
                                     {wackel(x), wackel(y + 1000)}});
                }
            }
        }
        // Mixes the order in which corners reach the union. Both versions get the same shuffled
        // list, so a different choice of vertex shows up as unequal rings; the comparison allows
        // no tolerance.
        std::shuffle(teile.begin(), teile.end(), zufall);
        EXPECT_EQ(CADGeometrie::vereinige(teile), vereinigeLinear(teile)) << runde;
    }
}

} // namespace cad_polygon_dach_tests
