/*
 * Checks solids made of vertices and facets, from their index topology to the edits and
 * conversions built on it. A thousand-millimetre cube serves most tests as the starting body:
 * edits change it in place, and counts, signed volume and watertightness are then read back.
 * Refused edits go through one helper that also demands an unchanged body. Further tests turn
 * parametric bodies into polyhedra, where a missing or unusable dimension yields no result instead
 * of an exception. The last ones cover plan outlines and the JSON form of both models.
 */
#include "KelvoCAD/geometry/CADPolyederGeometrie.hpp"
#include "KelvoCAD/model/CADKoerper.hpp"
#include "KelvoCAD/model/CADPolyeder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <type_traits>
#include <vector>

using namespace kelvo::cad;
using kelvo::UUID;
using Fehler = CADPolyeder::CADTopoFehler;

// The derived edges are made with every index.
static_assert(!std::is_default_constructible_v<CADPolyeder::Halbkante>);
// Giving two indices is refused as well, so a half-edge cannot be made with its remaining data
// left out.
static_assert(!std::is_constructible_v<CADPolyeder::Halbkante, int, int>);
static_assert(!std::is_default_constructible_v<CADPolyeder::Kante>);
static_assert(!std::is_constructible_v<CADPolyeder::Kante, int, int>);

namespace {

// Corners 0 to 3 form the bottom and 4 to 7 lie directly above them. Facet 0 is the bottom, 1 the
// top, then come the sides y = 0, x = s, y = s and x = 0. Loops run counter-clockwise seen from
// outside, which makes the volume positive. Tests address corners and facets by these numbers, so
// the order must stay.
CADPolyeder wuerfel(double s = 1000) {
    CADPolyeder p(kelvo::UUID::generate(), kelvo::UUID::generate(), kelvo::UUID::generate(), "Polyeder", {},
                  {});
    p.vertices = {{0, 0, 0}, {s, 0, 0}, {s, s, 0}, {0, s, 0}, {0, 0, s}, {s, 0, s}, {s, s, s}, {0, s, s}};
    p.facetten = {{{0, 3, 2, 1}}, {{4, 5, 6, 7}}, {{0, 1, 5, 4}},
                  {{1, 2, 6, 5}}, {{2, 3, 7, 6}}, {{3, 0, 4, 7}}};
    return p;
}

// Runs the edit on the caller's own object, not on a copy, because the point is that a refused
// edit leaves it untouched. That also lets a test pass the same body in again for the next
// refusal. An exception of another type is not caught here and fails the test.
template <typename F> void erwarteFehler(CADPolyeder& p, Fehler::Kind kind, F&& edit) {
    const CADPolyeder vorher = p;
    try {
        edit(p);
        ADD_FAILURE() << "no error";
    } catch (const Fehler& f) {
        EXPECT_EQ(f.kind, kind) << f.rawValue();
    }
    EXPECT_EQ(p, vorher) << "a failed edit changed the polyhedron";
}

} // namespace

TEST(CADPolyeder, CubeTopologyAndVolume) {
    CADPolyeder p = wuerfel();
    const auto t = CADPolyederGeometrie::topologie(p);
    // Six facets with four sides give 24 half-edges, and pairing them gives 12 edges.
    EXPECT_EQ(t.halbkanten.size(), 24u);
    EXPECT_EQ(t.kanten.size(), 12u);
    for (const auto& tw : t.twins)
        EXPECT_TRUE(tw.has_value());
    for (const auto& k : t.kanten)
        EXPECT_EQ(k.halbkanten.size(), 2u);
    EXPECT_TRUE(CADPolyederGeometrie::istWasserdicht(p));
    EXPECT_DOUBLE_EQ(CADPolyederGeometrie::volumen(p), 1e9);

    // Turning over every loop keeps the two half-edges of an edge opposed, so the body still
    // counts as watertight. Only the signed volume tells that it is inside out.
    for (auto& f : p.facetten)
        std::reverse(f.schleife.begin(), f.schleife.end());
    EXPECT_TRUE(CADPolyederGeometrie::istWasserdicht(p));
    EXPECT_DOUBLE_EQ(CADPolyederGeometrie::volumen(p), -1e9);

    CADPolyeder offen = wuerfel();
    // Without the top facet its four edges keep one half-edge each, from the side walls, and those
    // are the four violations.
    offen.facetten.erase(offen.facetten.begin() + 1);
    const auto v = CADPolyederGeometrie::kantenVerletzungen(offen);
    ASSERT_EQ(v.size(), 4u);
    for (const auto& k : v)
        EXPECT_EQ(k.anzahl, 1);
}

TEST(CADPolyeder, SameDirectionHalfEdgesAreNeverTwins) {
    CADPolyeder p(kelvo::UUID::generate(), kelvo::UUID::generate(), kelvo::UUID::generate(), "Polyeder", {},
                  {});
    // All eight vertices share one position, which does not matter here: the pairing goes by
    // index.
    p.vertices.resize(8);
    p.facetten = {{{3, 7, 0}}, {{3, 7, 1}}};
    const auto v = CADPolyederGeometrie::kantenVerletzungen(p);
    // Both loops run from 3 to 7. Twins must run in opposite directions, so each of the two
    // half-edges is reported separately with a count of 1 instead of the two being taken as a
    // closed edge.
    EXPECT_EQ(std::count(v.begin(), v.end(), CADPolyeder::KantenVerletzung{3, 7, 1}), 2);
}

TEST(CADPolyeder, NormalsCentresAndKeys) {
    // Points on one line span no area, so no direction can be derived; the upward unit vector is
    // returned instead of a division by zero length. An empty loop and a facet index out of range
    // get the same answer.
    EXPECT_EQ(CADPolyederGeometrie::newell({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}), (CADPoint3D{0, 0, 1}));
    EXPECT_EQ(CADPolyederGeometrie::newell({}), (CADPoint3D{0, 0, 1}));
    const CADPolyeder p = wuerfel();
    EXPECT_EQ(CADPolyederGeometrie::flaechenNormale(p, -1), (CADPoint3D{0, 0, 1}));
    EXPECT_EQ(CADPolyederGeometrie::flaechenNormale(p, 1), (CADPoint3D{0, 0, 1}));
    EXPECT_EQ(CADPolyederGeometrie::flaechenNormale(p, 0), (CADPoint3D{0, 0, -1}));
    // An index past the last facet falls back to the centre of the whole body, and a body without
    // vertices has its centre at the origin.
    EXPECT_EQ(CADPolyederGeometrie::flaecheMitte(p, 99), p.schwerpunkt());
    EXPECT_EQ(CADPolyeder(kelvo::UUID::generate(), kelvo::UUID::generate(), kelvo::UUID::generate(),
                          "Polyeder", {}, {})
                  .schwerpunkt(),
              (CADPoint3D{}));

    const CADPoint3D a{0.02, 0, 0}, b{1250, -33.3, 0}, c{0, 0, 7};
    // The key does not depend on the order in which the corners are given.
    EXPECT_EQ(CADPolyederGeometrie::dreiecksSchluessel(a, b, c),
              CADPolyederGeometrie::dreiecksSchluessel(c, b, a));
    // Coordinates enter the key with one decimal, so 0.02 and 0.04 both become 0.0, while 0.06 in
    // the next check becomes 0.1 and gives a different key.
    EXPECT_EQ(CADPolyederGeometrie::dreiecksSchluessel(a, b, c),
              CADPolyederGeometrie::dreiecksSchluessel({0.04, 0, 0}, b, c));
    EXPECT_NE(CADPolyederGeometrie::dreiecksSchluessel(a, b, c),
              CADPolyederGeometrie::dreiecksSchluessel({0.06, 0, 0}, b, c));
    EXPECT_EQ(CADPolyederGeometrie::dreiecksSchluessel({0, 0, 0}, {0, 0, 0}, {1250, -33.3, 0}),
              "0.0:0.0:0.0|0.0:0.0:0.0|1250.0:-33.3:0.0");
}

TEST(CADPolyeder, FacetTriangulationSkipsStraightPoints) {
    CADPolyeder p(kelvo::UUID::generate(), kelvo::UUID::generate(), kelvo::UUID::generate(), "Polyeder", {},
                  {});
    p.vertices = {{0, 0, 0}, {500, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}};
    p.facetten = {{{0, 1, 2, 3, 4}}};
    // Vertex 1 lies on the straight line from 0 to 2. The four real corners give two triangles,
    // and neither may name vertex 1.
    const auto d = CADPolyederGeometrie::dreieckeDerFlaeche(p, 0);
    ASSERT_EQ(d.size(), 2u);
    for (const auto& t : d)
        EXPECT_TRUE(t.a != 1 && t.b != 1 && t.c != 1);

    // With vertex 1 moved onto vertex 0 the loop contains a side of no length, and the result is
    // no triangles at all, not a partial set.
    p.vertices[1] = p.vertices[0];
    p.facetten = {{{0, 1, 3, 4}}};
    EXPECT_TRUE(CADPolyederGeometrie::dreieckeDerFlaeche(p, 0).empty());
}

TEST(CADPolyeder, ValidityPipelineOnEdits) {
    CADPolyeder p = wuerfel();
    // Raising one top corner splits the top facet into two triangles; the sides stay planar.
    CADPolyederGeometrie::verschiebeKnoten(p, 6, {0, 0, 5});
    EXPECT_EQ(p.facetten.size(), 7u);
    // The first triangle takes the place of the old top facet and the second is appended as number
    // 6, so the other facets keep their indices.
    EXPECT_EQ(p.facetten[1].schleife.size(), 3u);
    EXPECT_EQ(p.facetten[6].schleife.size(), 3u);
    EXPECT_TRUE(CADPolyederGeometrie::istWasserdicht(p));

    CADPolyeder q = wuerfel();
    erwarteFehler(q, Fehler::Kind::elementFehlt, [](CADPolyeder& x) {
        CADPolyederGeometrie::verschiebeKnoten(x, 8, {1, 0, 0});
    });
    // The move leaves vertex 1 at x = 0.05, closer to vertex 0 than the least distance of 0.1.
    erwarteFehler(q, Fehler::Kind::entartung, [](CADPolyeder& x) {
        CADPolyederGeometrie::verschiebeKnoten(x, 1, {-999.95, 0, 0});
    });

    CADPolyeder entartet = wuerfel();
    // Facet 0 names vertex 3 twice in a row. The edit below moves vertex 6, which is not in that
    // facet, and is still refused: the check covers the whole body, not just what was moved.
    entartet.facetten[0].schleife = {0, 3, 3, 2, 1};
    erwarteFehler(entartet, Fehler::Kind::entartung, [](CADPolyeder& x) {
        CADPolyederGeometrie::verschiebeKnoten(x, 6, {0, 0, 1});
    });
}

TEST(CADPolyeder, MinimumDistanceIsOneTenthMillimetre) {
    CADPolyeder p(kelvo::UUID::generate(), kelvo::UUID::generate(), kelvo::UUID::generate(), "Polyeder", {},
                  {});
    // Vertices 0 and 1 are exactly 0.1 apart, which is still allowed. Moving vertex 1 by -0.001
    // brings them to 0.099, which is not.
    p.vertices = {{0, 0, 0}, {0.1, 0, 0}, {0, 100, 0}, {0, 0, 100}};
    p.facetten = {{{0, 2, 1}}, {{0, 1, 3}}, {{1, 2, 3}}, {{0, 3, 2}}};
    EXPECT_NO_THROW(CADPolyederGeometrie::verschiebeKnoten(p, 3, {0, 0, 1}));
    erwarteFehler(p, Fehler::Kind::entartung, [](CADPolyeder& x) {
        CADPolyederGeometrie::verschiebeKnoten(x, 1, {-0.001, 0, 0});
    });
}

TEST(CADPolyeder, ExtrudeSplitDeleteAndClose) {
    CADPolyeder p = wuerfel();
    CADPolyederGeometrie::extrudiereFlaeche(p, 1, {0, 0, 1000});
    // The top has four corners, so four vertices and four side walls are added while the top facet
    // itself moves up: 8 + 4 and 6 + 4. The added block is as large as the cube, hence twice the
    // volume.
    EXPECT_EQ(p.vertices.size(), 12u);
    EXPECT_EQ(p.facetten.size(), 10u);
    EXPECT_NEAR(CADPolyederGeometrie::volumen(p), 2e9, 1e-3);

    CADPolyeder z = wuerfel();
    const CADPolyeder vorher = z;
    // A zero offset is accepted and changes nothing, so no walls of zero height are made.
    CADPolyederGeometrie::extrudiereFlaeche(z, 0, {0, 0, 0});
    EXPECT_EQ(z, vorher);
}

TEST(CADPolyeder, SplitEdgeMeasuresFromSmallerIndex) {
    CADPolyeder k = wuerfel();
    // The fraction counts from the smaller index even though 6 is passed first. Vertex 2 is at z =
    // 0 and vertex 6 at 1000, so 0.25 gives 250; measured from 6 it would be 750.
    CADPolyederGeometrie::teileKante(k, 6, 2, 0.25);
    ASSERT_EQ(k.vertices.size(), 9u);
    EXPECT_EQ(k.vertices[8], (CADPoint3D{1000, 1000, 250}));
    // The body stays closed only if the new vertex went into the loops of both facets that share
    // the edge.
    EXPECT_TRUE(CADPolyederGeometrie::istWasserdicht(k));

    CADPolyeder w = wuerfel();
    erwarteFehler(w, Fehler::Kind::entartung,
                  [](CADPolyeder& x) { CADPolyederGeometrie::teileKante(x, 0, 1, 0); });
    erwarteFehler(w, Fehler::Kind::entartung,
                  [](CADPolyeder& x) { CADPolyederGeometrie::teileKante(x, 0, 1, 1); });
    // Vertices 0 and 6 both exist, but they are opposite corners of the cube and no facet joins
    // them by an edge.
    erwarteFehler(w, Fehler::Kind::elementFehlt,
                  [](CADPolyeder& x) { CADPolyederGeometrie::teileKante(x, 0, 6, 0.5); });

    CADPolyeder kurz = wuerfel();
    // Half of an edge 0.15 long is 0.075, below the least distance, although the fraction itself
    // is valid.
    kurz.vertices[1] = {0.15, 0, 0};
    erwarteFehler(kurz, Fehler::Kind::entartung,
                  [](CADPolyeder& x) { CADPolyederGeometrie::teileKante(x, 0, 1, 0.5); });
}

TEST(CADPolyeder, DeleteFacetAndCloseTheHole) {
    CADPolyeder p = wuerfel();
    CADPolyederGeometrie::loescheFlaecheUndStopfe(p, 1);
    ASSERT_EQ(p.facetten.size(), 6u);
    // Same four vertices, same orientation, placed last.
    auto s = p.facetten.back().schleife;
    // The start of the new loop is not prescribed, so it is turned to begin at vertex 4 before
    // comparing. A reversed loop would still differ.
    std::rotate(s.begin(), std::find(s.begin(), s.end(), 4), s.end());
    EXPECT_EQ(s, (std::vector<int>{4, 5, 6, 7}));
    EXPECT_DOUBLE_EQ(CADPolyederGeometrie::volumen(p), 1e9);

    CADPolyeder tetra(kelvo::UUID::generate(), kelvo::UUID::generate(), kelvo::UUID::generate(), "Polyeder",
                      {}, {});
    tetra.vertices = {{0, 0, 0}, {100, 0, 0}, {0, 100, 0}, {0, 0, 100}};
    tetra.facetten = {{{0, 2, 1}}, {{0, 1, 3}}, {{1, 2, 3}}, {{0, 3, 2}}};
    // Taking a facet from a tetrahedron leaves three around the hole, and this is refused with
    // lochNichtEinfach. Index 4, one past the last facet, is a missing element instead.
    erwarteFehler(tetra, Fehler::Kind::lochNichtEinfach,
                  [](CADPolyeder& x) { CADPolyederGeometrie::loescheFlaecheUndStopfe(x, 0); });
    erwarteFehler(tetra, Fehler::Kind::elementFehlt,
                  [](CADPolyeder& x) { CADPolyederGeometrie::loescheFlaecheUndStopfe(x, 4); });
}

TEST(CADPolyeder, DoubledWallsAndStraightThroughConsistency) {
    // Two tetrahedra sharing a face through their own vertices.
    CADPolyeder p(kelvo::UUID::generate(), kelvo::UUID::generate(), kelvo::UUID::generate(), "Polyeder", {},
                  {});
    p.vertices = {{0, 0, 0}, {100, 0, 0}, {0, 100, 0}, {0, 0, 100},
                  {0, 0, 0}, {100, 0, 0}, {0, 100, 0}, {0, 0, -100}};
    // Facets 0 and 4 cover the same triangle in opposite directions but name different vertices.
    // By index these are two closed bodies, so the doubled wall shows in the positions alone.
    p.facetten = {{{0, 2, 1}}, {{0, 1, 3}}, {{1, 2, 3}}, {{0, 3, 2}},
                  {{4, 5, 6}}, {{4, 7, 5}}, {{5, 7, 6}}, {{4, 6, 7}}};
    erwarteFehler(p, Fehler::Kind::entartung, [](CADPolyeder& x) {
        CADPolyederGeometrie::verschiebeKnoten(x, 3, {0, 0, 1});
    });

    // A vertex in the middle of an edge, inserted into both facets, is straight in both.
    CADPolyeder w = wuerfel();
    w.vertices.push_back({500, 0, 0});
    // One loop now runs 1, 8, 0 and the other 0, 8, 1, so both halves of the divided edge still
    // have opposed half-edges.
    w.facetten[0].schleife = {0, 3, 2, 1, 8};
    w.facetten[2].schleife = {0, 8, 1, 5, 4};
    EXPECT_NO_THROW(CADPolyederGeometrie::verschiebeKnoten(w, 6, {0, 0, 0}));
}

TEST(CADPolyeder, WholeBodyOperations) {
    CADPolyeder p = wuerfel();
    // The shift puts the middle of the plan on the z axis. Vertex 1 is then at (500, -500), and a
    // quarter turn counter-clockwise takes it to (500, 500).
    CADPolyederGeometrie::verschiebeKoerper(p, {-500, -500, 0});
    CADPolyederGeometrie::dreheUmZ(p, 90);
    EXPECT_NEAR(p.vertices[1].x, 500, 1e-9);
    EXPECT_NEAR(p.vertices[1].y, 500, 1e-9);
    const auto kopie = CADPolyederGeometrie::dupliziert(p, {0, 0, 10}, kelvo::UUID::generate());
    EXPECT_NE(kopie.id, p.id);
    EXPECT_EQ(kopie.facetten, p.facetten);
    EXPECT_EQ(kopie.vertices[0].z, 10);
}

TEST(CADPolyederAusKoerper, Templates) {
    const auto g = kelvo::UUID::generate(), e = kelvo::UUID::generate();
    using A = CADKoerper::Art;

    const auto quader = CADPolyederGeometrie::ausKoerper(CADKoerper::vorlage(A::quader, g, e, "Q", {}));
    ASSERT_TRUE(quader);
    EXPECT_EQ(quader->vertices.size(), 8u);
    const std::vector<std::vector<int>> erwartet{{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                                 {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (size_t i = 0; i < erwartet.size(); ++i)
        EXPECT_EQ(quader->facetten[i].schleife, erwartet[i]);
    EXPECT_TRUE(CADPolyederGeometrie::istWasserdicht(*quader));
    EXPECT_NEAR(CADPolyederGeometrie::volumen(*quader), 125'000'000, 1e-3);

    const auto zylinder = CADPolyederGeometrie::ausKoerper(CADKoerper::vorlage(A::zylinder, g, e, "Z", {}));
    ASSERT_TRUE(zylinder);
    // Two rings of 24 corners give 48 vertices. The facets are 24 walls and, for each of the two
    // caps, 22 triangles: 24 + 44 = 68.
    EXPECT_EQ(zylinder->vertices.size(), 48u);
    EXPECT_EQ(zylinder->facetten.size(), 68u);
    EXPECT_NEAR(zylinder->vertices[0].x, 250, 1e-9);

    // Position and rotation must not change the volume, so both angles expect one figure. The 96
    // vertices are four profile points in 24 positions, and the 96 facets four profile segments in
    // 24 steps.
    for (double dreh : {0.0, 37.0}) {
        auto k = CADKoerper::vorlage(A::revolve, g, e, "R", {100, 200, 0});
        k.drehungGrad = dreh;
        const auto r = CADPolyederGeometrie::ausKoerper(k);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->vertices.size(), 96u);
        EXPECT_EQ(r->facetten.size(), 96u);
        EXPECT_NEAR(CADPolyederGeometrie::volumen(*r), 34'940'571.09, 0.01);
    }

    const auto sweep = CADPolyederGeometrie::ausKoerper(CADKoerper::vorlage(A::sweep, g, e, "S", {}));
    ASSERT_TRUE(sweep);
    EXPECT_EQ(sweep->vertices.size(), 8u);
    EXPECT_EQ(sweep->facetten.size(), 8u);
    EXPECT_EQ(CADPolyederGeometrie::flaechenNormale(*sweep, 4).z, -1);
    EXPECT_EQ(CADPolyederGeometrie::flaechenNormale(*sweep, 7).z, 1);
    EXPECT_GT(CADPolyederGeometrie::volumen(*sweep), 0);
}

// A profile segment whose two radii are both at most 1e-9 gets no facets: one on the line of
// revolution, and also one wholly on its negative side (profile radii are not bounded).
TEST(CADPolyederAusKoerper, RevolveSkipsSegmentsOnOrBeyondTheAxis) {
    struct Fall {
        const char* name;
        std::vector<CADPoint> profil;
        std::optional<size_t> facetten; // none: the body converts to none
    };
    // The profile is closed, so four points give four segments of 24 facets, 96 in all. In the
    // first row the segment from (0, 500) back to (0, 0) is skipped, leaving 72. With radii 50 and
    // -50 one of them is above the limit and the segment stays.
    const std::vector<Fall> faelle{
        {"on the axis", {{0, 0}, {200, 0}, {200, 500}, {0, 500}}, 72},
        {"radius 1e-9", {{1e-9, 0}, {200, 0}, {200, 500}, {1e-9, 500}}, 72},
        {"radius 1e-6", {{1e-6, 0}, {200, 0}, {200, 500}, {1e-6, 500}}, 96},
        {"both radii negative", {{-50, 0}, {200, 0}, {200, 500}, {-50, 500}}, 72},
        {"one radius negative", {{-50, 0}, {200, 0}, {200, 500}, {50, 500}}, 96},
        {"every radius negative", {{-200, 0}, {-250, 0}, {-250, 500}, {-200, 500}}, std::nullopt},
    };
    for (const auto& f : faelle) {
        auto k = CADKoerper::vorlage(CADKoerper::Art::revolve, {}, {}, "R", {});
        k.profil = f.profil;
        const auto r = CADPolyederGeometrie::ausKoerper(k);
        // A body whose segments are all skipped has no facets and converts to nothing; the row
        // ends here because there is no result to look into.
        if (!f.facetten) {
            EXPECT_FALSE(r) << f.name;
            continue;
        }
        ASSERT_TRUE(r) << f.name;
        // Skipped segments cost facets, not vertices: the full rings are kept in each case.
        EXPECT_EQ(r->vertices.size(), 96u) << f.name;
        EXPECT_EQ(r->facetten.size(), *f.facetten) << f.name;
    }
}

TEST(CADPolyederAusKoerper, MissingDimensionsAndOrientation) {
    CADKoerper k = CADKoerper::vorlage(CADKoerper::Art::quader, {}, {}, "Q", {});
    // A width of zero is treated like the absent height below: both mean that there is no body.
    k.breite = 0;
    EXPECT_FALSE(CADPolyederGeometrie::ausKoerper(k));
    k.breite = 500;
    k.hoehe.reset();
    EXPECT_FALSE(CADPolyederGeometrie::ausKoerper(k));

    CADKoerper q = CADKoerper::vorlage(CADKoerper::Art::quader, {}, {}, "Q", {10, 20, 0});
    q.breite = 1000;
    q.drehungGrad = 90;
    const auto p = CADPolyederGeometrie::ausKoerper(q);
    // Corner 0 of the unturned plan is (-500, -250) from the centre. A quarter turn makes it (250,
    // -500), and the position is added after the turn, not turned with it.
    EXPECT_NEAR(p->vertices[0].x, 10 + 250, 1e-9);
    EXPECT_NEAR(p->vertices[0].y, 20 - 500, 1e-9);

    CADKoerper ccw = CADKoerper::vorlage(CADKoerper::Art::extrusion, {}, {}, "E", {});
    ccw.profil = std::vector<CADPoint>{{0, 0}, {400, 0}, {400, 300}, {0, 300}};
    CADKoerper cw = ccw;
    // This is the other outline read backwards. Once its direction is corrected the vertices agree
    // even in their order, and the volume comes out positive.
    cw.profil = std::vector<CADPoint>{{0, 300}, {400, 300}, {400, 0}, {0, 0}};
    EXPECT_EQ(CADPolyederGeometrie::ausKoerper(cw)->vertices,
              CADPolyederGeometrie::ausKoerper(ccw)->vertices);
    EXPECT_NEAR(CADPolyederGeometrie::volumen(*CADPolyederGeometrie::ausKoerper(cw)), 400.0 * 300 * 500,
                1e-3);

    CADKoerper s = CADKoerper::vorlage(CADKoerper::Art::sweep, {}, {}, "S", {});
    // A path of one point has no segment to sweep along.
    s.pfad = std::vector<CADPoint3D>{{0, 0, 0}};
    EXPECT_FALSE(CADPolyederGeometrie::ausKoerper(s));
}

static_assert(!std::is_default_constructible_v<CADKoerper>);

TEST(CADKoerper, OutlinesAndPresets) {
    CADKoerper q = CADKoerper::vorlage(CADKoerper::Art::quader, {}, {}, "Q", {});
    q.breite = 1000;
    q.drehungGrad = 90;
    const auto u = *q.grundrissUmriss();
    const std::vector<CADPoint> erwartet{{250, -500}, {250, 500}, {-250, 500}, {-250, -500}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(u[i].x, erwartet[i].x, 1e-9);
        EXPECT_NEAR(u[i].y, erwartet[i].y, 1e-9);
    }
    // A box without dimensions has no outline; an empty optional is returned, not an outline of
    // zero size.
    EXPECT_FALSE(CADKoerper(UUID::generate(), UUID::generate(), UUID::generate(), "Körper",
                            CADKoerper::Art::quader, CADPoint3D{}, 0, std::nullopt, std::nullopt,
                            std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt)
                     .grundrissUmriss());
    EXPECT_EQ(CADKoerper::vorlage(CADKoerper::Art::zylinder, {}, {}, "Z", {}).grundrissUmriss()->size(), 24u);
    EXPECT_EQ(kreisSegmente(CADDruckPreset::fein), 72);
    EXPECT_EQ(kreisSegmente(CADDruckPreset::standard), 24);
    EXPECT_EQ(kreisSegmente(CADDruckPreset::schnell), 12);
    EXPECT_EQ(alltagsSchluessel(CADKoerper::Flaeche::plusZ), "cad.koerper.richtung.plusZ");
    EXPECT_EQ(pushPullFlaechen(CADKoerper::Art::zylinder).size(), 2u);
}

TEST(CADKoerperJSON, DefaultsKindsAndOptionalMembers) {
    const auto leer = ausJSON<CADKoerper>(kelvo::json::JSONValue::parse("{}"));
    EXPECT_EQ(leer.name, "Körper");
    EXPECT_EQ(leer.art, CADKoerper::Art::quader);
    EXPECT_FALSE(leer.grundrissUmriss());
    EXPECT_NE(leer.id, leer.geschossId);

    // An unknown kind falls back to the box, whereas a width of the wrong type in the next check
    // throws.
    EXPECT_EQ(ausJSON<CADKoerper>(kelvo::json::JSONValue::parse(R"({"art":"kugel"})")).art,
              CADKoerper::Art::quader);
    EXPECT_THROW(ausJSON<CADKoerper>(kelvo::json::JSONValue::parse(R"({"breite":"breit"})")), CADJSONFehler);

    const auto zylinder = CADKoerper::vorlage(CADKoerper::Art::zylinder, {}, {}, "Z", {1, 2, 3});
    const auto json = zuJSON(zylinder);
    // A cylinder writes its height and diameter; the optional members it does not use are left out
    // instead of being written as null.
    EXPECT_EQ(json.asObject()->keys(),
              (std::vector<std::string>{"id", "geschossId", "ebeneId", "name", "art", "position",
                                        "drehungGrad", "hoehe", "durchmesser"}));
    EXPECT_EQ(ausJSON<CADKoerper>(json), zylinder);
}

TEST(CADPolyederJSON, RoundTripDefaultsAndIndexCheck) {
    // Made from its six fields as given; nothing has a default.
    EXPECT_FALSE(std::is_default_constructible_v<CADPolyeder>);
    const kelvo::UUID a = kelvo::UUID::generate(), b = kelvo::UUID::generate(), c = kelvo::UUID::generate();
    const CADPolyeder gegeben(a, b, c, "Keil", {{1, 2, 3}}, {{{0}}});
    EXPECT_EQ(std::vector<kelvo::UUID>({gegeben.id, gegeben.geschossId, gegeben.ebeneId}),
              std::vector<kelvo::UUID>({a, b, c}));
    EXPECT_EQ(gegeben.name, "Keil");
    EXPECT_EQ(gegeben.vertices, std::vector<CADPoint3D>({{1, 2, 3}}));
    EXPECT_EQ(gegeben.facetten, std::vector<CADPolyeder::Facette>({{{0}}}));

    const CADPolyeder p = wuerfel();
    EXPECT_EQ(ausJSON<CADPolyeder>(zuJSON(p)), p);

    const auto leer = ausJSON<CADPolyeder>(kelvo::json::JSONValue::parse("{}"));
    EXPECT_EQ(leer.name, "Polyeder");
    EXPECT_FALSE(leer.id.isNil() || leer.geschossId.isNil() || leer.ebeneId.isNil());
    EXPECT_TRUE(leer.id != leer.geschossId && leer.geschossId != leer.ebeneId && leer.id != leer.ebeneId);
    EXPECT_TRUE(leer.vertices.empty() && leer.facetten.empty());

    // The lists themselves may be missing, but a facet without its loop is an error.
    EXPECT_THROW(ausJSON<CADPolyeder>(kelvo::json::JSONValue::parse(R"({"facetten":[{}]})")), CADJSONFehler);
    try {
        // With a single vertex only index 0 is valid. The first facet passes, and the error has to
        // point at the second index of the second facet.
        ausJSON<CADPolyeder>(kelvo::json::JSONValue::parse(
            R"({"vertices":[{"x":0,"y":0,"z":0}],"facetten":[{"schleife":[0]},{"schleife":[0,1]}]})"));
        FAIL() << "an index past the vertex list was accepted";
    } catch (const CADJSONFehler& f) {
        EXPECT_EQ(f.pfad, "facetten[1].schleife[1]");
    }
}
