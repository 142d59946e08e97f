// Snap rules, candidate sources and the snap searches with their order and tie rules.
#include "KelvoCAD/geometry/CADFang.hpp"
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <type_traits>

namespace cad_fang_tests {

using namespace kelvo::cad;
using namespace kelvo::cad::CADFang;
using kelvo::UUID;

// A result names the rule that made it, and the full snap is given every argument.
static_assert(!std::is_default_constructible_v<Ergebnis>);
static_assert(!std::is_default_constructible_v<Parameter>);

namespace {

// Each wall gets its own id, since openings name their host by it. The points are those of the
// wall's axis, and the snap tests expect results on that axis.
Wand wand(CADPoint a, CADPoint b) {
    Wand w(UUID::generate(), UUID(), UUID(), a, b, 200, 2800, WandAusrichtung::mittig, "", "vollwand");
    return w;
}

// Angles are in degrees and run counterclockwise from start to ende, so 350 to 10 is a short arc
// across 0.
CADBogen bogen(CADPoint m, double r, double start, double ende) {
    CADBogen b(UUID::generate(), UUID(), m, r, start, ende, 0);
    return b;
}

CADLinie linie(CADPoint a, CADPoint b) {
    CADLinie l(UUID::generate(), UUID(), a, b, 0);
    return l;
}

void erwartePunkt(const CADPoint& ist, const CADPoint& soll, double tol = 1e-6) {
    EXPECT_NEAR(ist.x, soll.x, tol);
    EXPECT_NEAR(ist.y, soll.y, tol);
}

// Leaves segment start, references and grid off, so a test sees just wall points and the given
// targets until it sets more fields. The 15 degree step has no effect without a segment start.
Parameter parameter(double toleranz, Ziele ziele = standardZiele()) {
    return Parameter(std::nullopt, toleranz, 15, false, std::nullopt, std::nullopt, std::nullopt, {}, 0,
                     std::move(ziele));
}

} // namespace

TEST(CADFangRegel, TexteUndMengen) {
    EXPECT_EQ(text(Regel::oeffnungsmitte), "oeffnungsmitte");
    EXPECT_EQ(ausText<Regel>("naechster"), Regel::naechster);
    // Rule names are matched with their case; an unknown text gives an empty optional, not a
    // default rule.
    EXPECT_EQ(ausText<Regel>("Endpunkt"), std::nullopt);
    EXPECT_EQ(alleFaelle<Regel>().size(), 17u);
    for (const Regel r : alleFaelle<Regel>())
        EXPECT_EQ(ausText<Regel>(text(r)), r);
    EXPECT_EQ(standardZiele().size(), 4u);
    EXPECT_EQ(erweiterteZiele().size(), 9u);
    // endpunkt is no selectable target: wall ends are tried even when the set of targets is empty.
    EXPECT_FALSE(erweiterteZiele().count(Regel::endpunkt));
}

TEST(CADFangKandidaten, StreckenInReihenfolge) {
    CADDocument d = testhilfen::leeresDokument();
    d.waende.push_back(wand({0, 0}, {1, 0}));
    d.linien.push_back(linie({5, 5}, {6, 6}));
    // A closed polyline of two points gives its segment twice, out and back. With a single point,
    // closing adds nothing, so the total is 1 + 1 + 2 + 0.
    CADPolylinie zwei(UUID(), UUID(), {{10, 0}, {11, 0}}, 0, true);
    CADPolylinie eins(UUID(), UUID(), {{20, 0}}, 0, true);
    d.polylinien.push_back(zwei);
    d.polylinien.push_back(eins);
    const auto s = alleStrecken(d);
    // The order is walls, lines, polylines, each in document order. The parallel search relies on
    // it, as the earlier segment wins a tie.
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0], (Strecke{{0, 0}, {1, 0}}));
    EXPECT_EQ(s[1], (Strecke{{5, 5}, {6, 6}}));
    EXPECT_EQ(s[2], (Strecke{{10, 0}, {11, 0}}));
    EXPECT_EQ(s[3], (Strecke{{11, 0}, {10, 0}}));
}

TEST(CADFangKandidaten, Wandschnittpunkte) {
    CADDocument d = testhilfen::leeresDokument();
    d.waende.push_back(wand({0, 0}, {10, 0}));
    d.waende.push_back(wand({5, 0}, {15, 0}));   // collinear overlap: none
    d.waende.push_back(wand({10, 0}, {10, 10})); // shares an end with the first, meets the second
    d.waende.push_back(wand({3, 3}, {3, 3}));    // zero length: none
    const auto p = schnittpunkte(d);
    // The third wall touches the first at its end and the second along its length. Both pairs give
    // (10, 0), and the duplicate is kept because each pair reports its own point.
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0], (CADPoint{10, 0}));
    EXPECT_EQ(p[1], (CADPoint{10, 0}));
}

TEST(CADFangKandidaten, Tangentenpunkte) {
    const auto voll = bogen({0, 0}, 10, 0, 360);
    // With radius 10 and distance 20 the angle at the centre has cosine 10 / 20, so the touching
    // points lie at plus and minus 60 degrees: (5, ±8.66).
    const auto t = tangentenpunkte({20, 0}, voll);
    ASSERT_EQ(t.size(), 2u);
    erwartePunkt(t[0], {5, 8.660254});
    erwartePunkt(t[1], {5, -8.660254});
    // The quarter arc covers 60 degrees but not 300, so one of the two points drops out.
    const auto viertel = tangentenpunkte({20, 0}, bogen({0, 0}, 10, 0, 90));
    ASSERT_EQ(viertel.size(), 1u);
    erwartePunkt(viertel[0], {5, 8.660254});
    // No tangent point comes back for a start on the circle or inside it, nor for a circle of
    // radius 0.
    EXPECT_TRUE(tangentenpunkte({10, 0}, voll).empty());
    EXPECT_TRUE(tangentenpunkte({0, 0}, voll).empty());
    EXPECT_TRUE(tangentenpunkte({20, 0}, bogen({0, 0}, 0, 0, 360)).empty());
}

TEST(CADFangKandidaten, QuadrantenAufDemBogen) {
    CADDocument d = testhilfen::leeresDokument();
    // The span crosses 0, so a plain comparison start <= angle <= ende would lose the quadrant at
    // 0 degrees.
    d.boegen.push_back(bogen({0, 0}, 100, 350, 10));
    const Ziele q{Regel::quadrant};
    const auto treffer = zielFang({101, 0}, std::nullopt, d, q, 5);
    ASSERT_TRUE(treffer);
    EXPECT_EQ(treffer->regel, Regel::quadrant);
    erwartePunkt(treffer->punkt, {100, 0});
    // The cursor is 1 away from the quadrants at 90 and 180 degrees, well within the tolerance of
    // 5; they are missed only because the arc does not reach them.
    EXPECT_FALSE(zielFang({0, 101}, std::nullopt, d, q, 5));
    EXPECT_FALSE(zielFang({-101, 0}, std::nullopt, d, q, 5));
    // 0 and 360 degrees: a full circle with all four quadrant points.
    CADDocument v = testhilfen::leeresDokument();
    v.boegen.push_back(bogen({0, 0}, 100, 0, 360));
    EXPECT_TRUE(zielFang({0, -99}, std::nullopt, v, q, 5));
}

TEST(CADFangKandidaten, Oeffnungsmitten) {
    CADDocument d = testhilfen::leeresDokument();
    const Wand w = wand({0, 0}, {1000, 0});
    const Wand null = wand({500, 500}, {500, 500});
    d.waende.push_back(w);
    d.waende.push_back(null);
    // The position 300 runs along the host's axis from its start, which puts the centre at (300,
    // 0).
    Oeffnung o(UUID(), w.id, UUID(), 300, 0, 0, 0, OeffnungsArt::tuer, AnschlagSeite::links, false,
               std::nullopt, std::nullopt);
    // A wall of zero length has no direction to go along, so its opening falls back to the wall's
    // point (500, 500), whatever its position says.
    Oeffnung aufNull(UUID(), null.id, UUID(), 300, 0, 0, 0, OeffnungsArt::tuer, AnschlagSeite::links, false,
                     std::nullopt, std::nullopt);
    // roof window: no host wall
    Oeffnung dach(UUID(), std::nullopt, UUID(), 0, 0, 0, 0, OeffnungsArt::tuer, AnschlagSeite::links, false,
                  std::nullopt, std::nullopt);
    d.oeffnungen.push_back(dach);
    d.oeffnungen.push_back(o);
    d.oeffnungen.push_back(aufNull);
    const Ziele z{Regel::oeffnungsmitte};
    EXPECT_EQ(zielFang({302, 1}, std::nullopt, d, z, 5), (Ergebnis{{300, 0}, Regel::oeffnungsmitte}));
    EXPECT_EQ(zielFang({501, 501}, std::nullopt, d, z, 5), (Ergebnis{{500, 500}, Regel::oeffnungsmitte}));
    EXPECT_FALSE(zielFang({0, 0}, std::nullopt, d, z, 5)); // the roof window has no centre at the origin
    // A wall id that occurs twice: the first wall hosts the opening.
    Wand doppelt = w;
    doppelt.achseStart = {0, 5000};
    doppelt.achseEnde = {1000, 5000};
    // This wall has the same id as w but lies at y = 5000. If the later one were taken as host,
    // the check below would find a centre at (300, 5000).
    d.waende.push_back(doppelt);
    EXPECT_FALSE(zielFang({300, 5000}, std::nullopt, d, z, 5));
}

TEST(CADFangKandidaten, MeshKanten) {
    CADMeshReferenz m(UUID::generate(), "Referenz", "", {}, {}, std::nullopt, std::nullopt, std::nullopt,
                      std::nullopt);
    // Positions are x, y, z triples, three points to a triangle. The first triangle is a single
    // point, and its edges give no hit even with the cursor right on it.
    m.positionen = {200, 200, 0, 200, 200, 0, 200, 200, 0, // zero-length edges only
                    0,   0,   0, 100, 0,   0, 100, 100, 0};
    EXPECT_FALSE(fang(m, {200, 200}, 0, 1));
    // The third argument puts the cursor 5 away from the edges at z 0, although the plan position
    // fits; that is just above 4.9999.
    EXPECT_FALSE(fang(m, {0, 0}, 5, 4.9999));
    // Exactly at the tolerance counts.
    EXPECT_EQ(fang(m, {50, 0}, 5, 5), (Ergebnis{{50, 0}, Regel::kante}));
    EXPECT_EQ(fang(m, {50, -3}, 0, 5), (Ergebnis{{50, 0}, Regel::kante}));
    EXPECT_FALSE(fang(m, {50, -6}, 0, 5));
    // The first reference with a hit wins, even when a later one is nearer.
    CADMeshReferenz naeher(UUID::generate(), "Referenz", "", {0, -1, 0, 100, -1, 0, 100, 100, 0}, {},
                           std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    const std::vector<CADMeshReferenz> refs{m, naeher};
    auto p = parameter(5, {});
    p.referenzen = refs;
    // The cursor is 1.5 from the edge of m and 0.5 from that of naeher, and the result still lies
    // on m.
    EXPECT_EQ(fang({50, -1.5}, testhilfen::leeresDokument(), p), (Ergebnis{{50, 0}, Regel::kante}));
}

TEST(CADFangSuche, LeeresDokumentGibtDenCursor) {
    // fang gives a result in every case, with the unchanged cursor and Regel::keine when nothing
    // catches. zielFang returns an empty optional instead.
    EXPECT_EQ(fang({12.5, 7}, testhilfen::leeresDokument(), parameter(10)),
              (Ergebnis{{12.5, 7}, Regel::keine}));
    EXPECT_FALSE(zielFang({0, 0}, CADPoint{0, 0}, testhilfen::leeresDokument(), {}, 10));
}

TEST(CADFangSuche, WandpunkteZuerstUndFruehererGewinnt) {
    CADDocument d = testhilfen::leeresDokument();
    // The arc enters the document before the wall, so the result shows the order of the search and
    // not that of insertion.
    d.boegen.push_back(bogen({10, 0}, 50, 0, 90));
    d.waende.push_back(wand({-10, 0}, {-30, 0}));
    // Wall end at distance 10, arc centre at distance 10: the wall end wins.
    EXPECT_EQ(fang({0, 0}, d, parameter(20)), (Ergebnis{{-10, 0}, Regel::endpunkt}));

    CADDocument m = testhilfen::leeresDokument();
    m.waende.push_back(wand({0, 0}, {20, 0}));
    // The cursor (5, 5) is sqrt(50) from the start (0, 0) and from the midpoint (10, 0).
    EXPECT_EQ(fang({5, 5}, m, parameter(20)), (Ergebnis{{0, 0}, Regel::endpunkt}));

    CADDocument z = testhilfen::leeresDokument();
    z.waende.push_back(wand({100, 0}, {300, 0}));
    z.waende.push_back(wand({-100, 0}, {-300, 0}));
    // Both starts are 100 away. A later candidate has to be strictly nearer, so the wall inserted
    // first keeps the hit.
    EXPECT_EQ(fang({0, 0}, z, parameter(150)), (Ergebnis{{100, 0}, Regel::endpunkt}));
    // Intersections come after all wall points.
    CADDocument x = testhilfen::leeresDokument();
    x.waende.push_back(wand({-100, 0}, {100, 0}));
    x.waende.push_back(wand({0, -100}, {0, 100}));
    // The origin is the midpoint of both walls and also their crossing; the midpoint is tried
    // first and names the rule.
    EXPECT_EQ(fang({3, 2}, x, parameter(10)), (Ergebnis{{0, 0}, Regel::mitte}));
    // Longer walls move the midpoints to (100, 0) and (0, 100), out of reach, so the crossing at
    // the origin is the one candidate left.
    x.waende.bearbeiten(0).achseEnde = {300, 0};
    x.waende.bearbeiten(1).achseEnde = {0, 300};
    EXPECT_EQ(fang({3, 2}, x, parameter(10)), (Ergebnis{{0, 0}, Regel::schnitt}));
}

TEST(CADFangSuche, StufenDerZielsuche) {
    CADDocument d = testhilfen::leeresDokument();
    d.boegen.push_back(bogen({0, 0}, 5, 0, 360));
    d.linien.push_back(linie({-100, 3}, {300, 3}));
    const Ziele alle = erweiterteZiele();
    // Arc centre (stage 1) beats the nearer perpendicular foot (stage 2).
    const auto r = zielFang({0, 2}, CADPoint{0, 50}, d, alle, 10);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->regel, Regel::bogenzentrum);
    // Without the stage-1 rules the foot from the segment start wins.
    const Ziele lot{Regel::lot, Regel::tangente};
    EXPECT_EQ(zielFang({1, 2}, CADPoint{0, 50}, d, lot, 10), (Ergebnis{{0, 3}, Regel::lot}));
    // Without a segment start there is no stage 2.
    EXPECT_FALSE(zielFang({1, 2}, std::nullopt, d, lot, 10));
    const Ziele tangente{Regel::tangente};
    // The circle has radius 5 and the start is 10 from its centre, so the tangent points lie at
    // ±60 degrees. The lower one, (2.5, -4.33), is about 1.5 from the cursor and the upper one
    // more than 8.
    const auto t = zielFang({4, -4}, CADPoint{10, 0}, d, tangente, 3);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->regel, Regel::tangente);
    erwartePunkt(t->punkt, {2.5, -4.330127});
}

TEST(CADFangSuche, Parallele) {
    CADDocument d = testhilfen::leeresDokument();
    d.linien.push_back(linie({0, 0}, {1000, 0}));
    d.linien.push_back(linie({0, 100}, {0, 1100}));
    const Ziele par{Regel::parallele};
    const CADPoint start{500, 500};
    // The cursor is 3 off the horizontal through the start and is moved straight onto it, keeping
    // its 300 along the line.
    EXPECT_EQ(zielFang({800, 503}, start, d, par, 5), (Ergebnis{{800, 500}, Regel::parallele}));
    // Exactly on the parallel: nothing to do; too close to the start along it: nothing either.
    EXPECT_FALSE(zielFang({800, 500}, start, d, par, 5));
    // Here the cursor is 4 along the parallel, less than the tolerance of 5, and that close to the
    // start the direction means little.
    EXPECT_FALSE(zielFang({504, 501}, start, d, par, 5));
    // The smaller deviation wins: here the vertical line.
    EXPECT_EQ(zielFang({502, 800}, start, d, par, 5), (Ergebnis{{500, 800}, Regel::parallele}));
    // The full snap goes on to the grid when the cursor lies on the parallel.
    auto p = parameter(5, par);
    p.segmentStart = start;
    // Step 0 switches the angle snap off, which leaves the grid as the next rule: 800 / 300 rounds
    // to 3 and 500 / 300 to 2.
    p.winkelSchrittGrad = 0;
    p.raster = 300;
    EXPECT_EQ(fang({800, 500}, d, p), (Ergebnis{{900, 600}, Regel::raster}));
}

// Every chunk holding only segments just one side of the half turn, the cursor's direction just the
// other side: the parallel is still found, both ways round.
TEST(CADFangSuche, ParalleleUeberDieHalbeDrehungHinweg) {
    for (const double wandWinkel : {-0.001, 0.001}) {
        CADDocument d = testhilfen::leeresDokument();
        // Enough walls to fill many chunks, all with one direction, so no chunk can be found by
        // way of a segment on the cursor's side.
        for (int i = 0; i < 2000; ++i) {
            const CADPoint a{0, 1000.0 * i};
            d.waende.push_back(
                wand(a, {a.x + 3000 * std::cos(wandWinkel), a.y + 3000 * std::sin(wandWinkel)}));
        }
        const CADPoint start{0, -5000};
        // The cursor's direction lies across zero, 0.0015 rad away from the walls. At 8000 that is
        // a deviation of about 12, inside the tolerance of 20.
        const double w = -wandWinkel / 2;
        const auto treffer = zielFang({start.x + 8000 * std::cos(w), start.y + 8000 * std::sin(w)}, start, d,
                                      Ziele{Regel::parallele}, 20);
        ASSERT_TRUE(treffer) << wandWinkel;
        EXPECT_EQ(treffer->regel, Regel::parallele);
        // The expected point is the cursor projected onto the wall direction through the start, so
        // the length shrinks by the cosine of the angle between them.
        const double s = 8000 * std::cos(w - wandWinkel);
        erwartePunkt(treffer->punkt,
                     {start.x + s * std::cos(wandWinkel), start.y + s * std::sin(wandWinkel)});
    }
}

// With many segments in many chunks the parallel comes from those of nearly the cursor's direction;
// directions near a half turn meet those near zero. The reference scans every segment.
TEST(CADFangSuche, ParalleleWieVollstaendigeSuche) {
    // A fixed seed repeats the same plans on each run with one standard library, so a failing c
    // can be looked at again.
    std::mt19937 rng(119);
    std::uniform_real_distribution<double> ort(0, 100000), wink(-0.002, 0.002);
    CADDocument d = testhilfen::leeresDokument();
    const auto strecke = [&](CADPoint a) {
        // Mostly near the axes (also just below a half turn), some anywhere.
        const double w = rng() % 4 ? double(rng() % 4) * 1.5707963267948966 + wink(rng) : ort(rng);
        const double l = 500 + double(rng() % 3000);
        return CADPoint{a.x + l * std::cos(w), a.y + l * std::sin(w)};
    };
    for (int i = 0; i < 600; ++i) {
        const CADPoint a{ort(rng), ort(rng)};
        // strecke draws new numbers on each call, so the wall and the line share a start but not a
        // direction.
        d.waende.push_back(wand(a, strecke(a)));
        d.linien.push_back(linie(a, strecke(a)));
    }
    for (int i = 0; i < 250; ++i) {
        CADPolylinie p(UUID::generate(), UUID(), {{ort(rng), ort(rng)}}, 0, false);
        for (int k = 0; k < 3; ++k)
            p.punkte.push_back(strecke(p.punkte.back()));
        p.geschlossen = rng() % 2;
        d.polylinien.push_back(p);
    }
    const auto segmente = alleStrecken(d);
    const Ziele par{Regel::parallele};
    int gefunden = 0;
    for (int c = 0; c < 400; ++c) {
        const CADPoint start{ort(rng), ort(rng)};
        // The cursor also stays near the axes, up to 0.006 rad off and so partly beyond the spread
        // of the segments. This gives both close hits and near misses.
        const double w = double(rng() % 4) * 1.5707963267948966 + wink(rng) * 3;
        const double l = 200 + double(rng() % 20000);
        const CADPoint naehe{start.x + l * std::cos(w), start.y + l * std::sin(w)};
        const double tol = 1 + double(rng() % 40);
        std::optional<std::pair<CADPoint, double>> best;
        double bestE = 0;
        const CADPoint v{naehe.x - start.x, naehe.y - start.y};
        for (const auto& [a, b] : segmente) {
            const double dx = b.x - a.x, dy = b.y - a.y, sl = std::sqrt(dx * dx + dy * dy);
            // Zero-length segments have no direction and would divide by zero; written as a
            // negated comparison, the test drops NaN as well.
            if (!(sl > 1e-9)) continue;
            const CADPoint u{dx / sl, dy / sl};
            // e is the cursor's distance from the line through the start along u, and s the way
            // along it. With u = (1, 0) and v = (300, 3) they are 3 and 300.
            const double e = std::abs(u.y * v.x - u.x * v.y), s = v.x * u.x + v.y * u.y;
            // Strictly smaller keeps the earlier segment on a tie, so the pruned search must also
            // respect segment order.
            if (e <= tol && std::abs(s) > tol && (!best || e < bestE)) {
                best = {u, s};
                bestE = e;
            }
        }
        std::optional<Ergebnis> soll;
        // The test for lying on the parallel comes after the choice. If the best segment deviates
        // by nothing, the result is empty, and the second best does not step in.
        if (best && bestE > 1e-9)
            soll = Ergebnis{{start.x + best->first.x * best->second, start.y + best->first.y * best->second},
                            Regel::parallele};
        // Counts the cursors that have a hit; without the check after the loop, a run of empty
        // results on both sides would pass too.
        gefunden += soll.has_value();
        ASSERT_EQ(zielFang(naehe, start, d, par, tol), soll) << c;
    }
    EXPECT_GT(gefunden, 100);
}

TEST(CADFangSuche, RichtungUndOrthogonal) {
    auto p = parameter(1);
    p.segmentStart = CADPoint{0, 0};
    p.winkelSchrittGrad = 15;
    p.orthogonal = true;
    const auto unter = [](double grad) {
        return CADPoint{1000 * std::cos(grad * std::numbers::pi / 180),
                        1000 * std::sin(grad * std::numbers::pi / 180)};
    };
    const auto r83 = fang(unter(83), testhilfen::leeresDokument(), p);
    // 83 degrees goes to the axis at 90 under orthogonal. 40 is too far from either axis and takes
    // the 15 degree step to 45 instead.
    EXPECT_EQ(r83.regel, Regel::orthogonal);
    // The length of 1000 is kept and only the direction turns. The point moves by about 122
    // although the tolerance is 1, so that tolerance does not limit the direction snap.
    erwartePunkt(r83.punkt, {0, 1000}, 1e-9);
    const auto r40 = fang(unter(40), testhilfen::leeresDokument(), p);
    EXPECT_EQ(r40.regel, Regel::winkel);
    erwartePunkt(r40.punkt, unter(45), 1e-9);
    // A cursor already on a step is left alone and reports no rule.
    EXPECT_EQ(fang(unter(45), testhilfen::leeresDokument(), p).regel, Regel::keine);
    // Without orthogonal, 83 degrees turns to the 15-degree step 90 as well, but as winkel.
    p.orthogonal = false;
    EXPECT_EQ(fang(unter(83), testhilfen::leeresDokument(), p).regel, Regel::winkel);
    p.orthogonal = true;
    // Step 0 turns off the orthogonal snap too, even though its flag is set.
    p.winkelSchrittGrad = 0;
    EXPECT_EQ(fang(unter(83), testhilfen::leeresDokument(), p).regel, Regel::keine);
    // The cursor on the segment start: no direction.
    p.winkelSchrittGrad = 15;
    EXPECT_EQ(fang({0, 0}, testhilfen::leeresDokument(), p).regel, Regel::keine);
}

TEST(CADFangSuche, RasterUndToleranz) {
    auto p = parameter(1);
    p.raster = 500;
    EXPECT_EQ(fang({740, 260}, testhilfen::leeresDokument(), p), (Ergebnis{{500, 500}, Regel::raster}));
    // Halves round away from zero: -750 / 500 = -1.5 goes to -2 and 250 / 500 = 0.5 goes to 1.
    EXPECT_EQ(fang({-750, 250}, testhilfen::leeresDokument(), p), (Ergebnis{{-1000, 500}, Regel::raster}));
    // A cursor already on a grid point reports no rule, as with the angle step.
    EXPECT_EQ(fang({500, 1000}, testhilfen::leeresDokument(), p).regel, Regel::keine);
    p.raster = 0;
    EXPECT_EQ(fang({740, 260}, testhilfen::leeresDokument(), p).regel, Regel::keine);

    CADDocument d = testhilfen::leeresDokument();
    d.waende.push_back(wand({59, 0}, {5000, 0}));
    auto t = parameter(10);
    t.toleranzPt = 12;
    // With a scale set, the tolerance in points replaces the fixed 10: 12 / 0.2 = 60, which just
    // reaches the wall end at 59.
    t.punkteProMM = 0.2; // 60 mm
    EXPECT_EQ(fang({0, 0}, d, t).regel, Regel::endpunkt);
    // A scale of 0 must not divide into an endless tolerance. The wall end at 59 stays out of
    // reach, as it does without a scale.
    t.punkteProMM = 0;
    EXPECT_EQ(fang({0, 0}, d, t).regel, Regel::keine);
    t.punkteProMM.reset();
    EXPECT_EQ(fang({0, 0}, d, t).regel, Regel::keine);
}

TEST(CADFangSuche, NaechsterPunkt) {
    CADDocument d = testhilfen::leeresDokument();
    d.linien.push_back(linie({0, 0}, {100, 0}));
    d.boegen.push_back(bogen({500, 0}, 100, 0, 90));
    const Ziele n{Regel::naechster};
    EXPECT_EQ(naechsterFang({30, 4}, d, n, 5), (Ergebnis{{30, 0}, Regel::naechster}));
    // The search runs only for rules in the set, so an empty set gives nothing even with a segment
    // 4 away.
    EXPECT_FALSE(naechsterFang({30, 4}, d, {}, 5));
    EXPECT_FALSE(naechsterFang({30, 0}, d, n, 5)); // on the segment already
    EXPECT_FALSE(naechsterFang({30, 6}, d, n, 5));
    // The cursor is about 101.8 from the arc's centre at 45 degrees, inside the span, so it moves
    // radially back to radius 100.
    const auto aufBogen = naechsterFang({500 + 72, 72}, d, n, 5);
    ASSERT_TRUE(aufBogen);
    erwartePunkt(aufBogen->punkt, {500 + 100 * std::sqrt(0.5), 100 * std::sqrt(0.5)});
    // Outside the span the nearer arc end counts.
    const auto ende = naechsterFang({502, -3}, d, n, 200);
    ASSERT_TRUE(ende);
    erwartePunkt(ende->punkt, {600, 0}); // start point (600, 0) vs end point (500, 100)
    // At the arc centre the arc is skipped.
    CADDocument nurBogen = testhilfen::leeresDokument();
    nurBogen.boegen.push_back(bogen({0, 0}, 1, 0, 360));
    // The centre has no direction to project along. Every point of the circle is 1 away and within
    // the tolerance, so the empty result comes from the skip.
    EXPECT_FALSE(naechsterFang({0, 0}, nurBogen, n, 5));
}

// The pruned intersection step must give exactly what the plain scan of all pairs gives.
TEST(CADFangSuche, WandpunkteWieVollstaendigeSuche) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> k(0, 1000);
    for (int runde = 0; runde < 30; ++runde) {
        CADDocument d = testhilfen::leeresDokument();
        for (int i = 0; i < 60; ++i) {
            // Whole coordinates and mostly axis-parallel walls make shared points, overlaps and
            // equal distances likely, which is where pruning could change the winner. One wall in
            // five gets a free end instead.
            const CADPoint a{std::round(k(rng)), std::round(k(rng))};
            const CADPoint b =
                rng() % 3 ? CADPoint{std::round(k(rng)), a.y} : CADPoint{a.x, std::round(k(rng))};
            d.waende.push_back(wand(a, rng() % 5 ? b : CADPoint{k(rng), k(rng)}));
        }
        const auto alle = schnittpunkte(d);
        for (int c = 0; c < 50; ++c) {
            const CADPoint naehe{k(rng), k(rng)};
            const double tol = 2 + k(rng) / 20;
            // Reference: the literal candidate list.
            std::optional<Ergebnis> soll;
            double bestD = 0;
            // Keeps the nearest point within the tolerance, and the earlier one on a tie. The
            // order of the calls below is therefore part of the rule: both ends and the midpoint
            // wall by wall, then the crossings.
            const auto nimm = [&](const CADPoint& p, Regel r) {
                const double dd =
                    std::sqrt((p.x - naehe.x) * (p.x - naehe.x) + (p.y - naehe.y) * (p.y - naehe.y));
                if (dd <= tol && (!soll || dd < bestD)) {
                    soll = Ergebnis{p, r};
                    bestD = dd;
                }
            };
            for (const Wand& w : d.waende) {
                nimm(w.achseStart, Regel::endpunkt);
                nimm(w.achseEnde, Regel::endpunkt);
                nimm({(w.achseStart.x + w.achseEnde.x) / 2, (w.achseStart.y + w.achseEnde.y) / 2},
                     Regel::mitte);
            }
            for (const CADPoint& p : alle)
                nimm(p, Regel::schnitt);
            // An empty target set leaves wall points and crossings as the candidates, the same
            // ones the reference goes through.
            const Ergebnis ist = fang(naehe, d, parameter(tol, {}));
            if (soll) {
                EXPECT_EQ(ist, *soll);
            } else {
                EXPECT_EQ(ist.regel, Regel::keine);
            }
        }
    }
}

// On a plan of many chunks the candidates come from the spatial index: snapping sees an edit at once,
// an opening moves with its wall, and an older copy still snaps to what it holds.
TEST(CADFangSuche, FolgtAenderungenUndAelterenKopien) {
    CADDocument d = testhilfen::leeresDokument();
    // Walls and lines repeat every 10000, so near any cursor below there is one wall and one line
    // at most.
    for (int i = 0; i < 500; ++i) {
        d.waende.push_back(wand({i * 10000.0, 0}, {i * 10000.0 + 4000, 0}));
        d.linien.push_back(linie({i * 10000.0, 5000}, {i * 10000.0 + 4000, 5000}));
    }
    // Wall 400 starts at x = 4000000, which puts the opening's centre at 4001000.
    Oeffnung o(UUID(), d.waende[400].id, UUID(), 1000, 0, 0, 0, OeffnungsArt::tuer, AnschlagSeite::links,
               false, std::nullopt, std::nullopt);
    d.oeffnungen.push_back(o);
    const Ziele z{Regel::oeffnungsmitte, Regel::linienpunkt, Regel::naechster};
    // Taken before the edits; the last two checks need it to keep the old positions.
    const auto vorher = d;
    EXPECT_EQ(fang({4001002, 3}, d, parameter(10, z)), (Ergebnis{{4001000, 0}, Regel::oeffnungsmitte}));

    auto& w = d.waende.bearbeiten(400);
    // Moving both ends keeps the wall horizontal. The opening is not touched, so its new place has
    // to come from the host wall.
    w.achseStart.y = w.achseEnde.y = 20000;
    auto& l = d.linien.bearbeiten(300);
    // The line now climbs at 45 degrees from (3000000, 5000), which moves its midpoint to
    // (3002000, 7000).
    l.ende = {3000000 + 4000, 9000};
    EXPECT_EQ(fang({4001002, 20003}, d, parameter(10, z)),
              (Ergebnis{{4001000, 20000}, Regel::oeffnungsmitte}));
    EXPECT_EQ(fang({4000003, 20002}, d, parameter(10, z)).regel, Regel::endpunkt);
    // The old place must be empty: a stale index entry would still report the opening or the wall
    // here.
    EXPECT_EQ(fang({4001002, 3}, d, parameter(10, z)).regel, Regel::keine);
    EXPECT_EQ(fang({3002001, 7001}, d, parameter(10, z)), (Ergebnis{{3002000, 7000}, Regel::linienpunkt}));
    // From the line's start the cursor is at (2998, 3002); the mean of the two, 3000, is the foot
    // on the 45 degree line.
    EXPECT_EQ(naechsterFang({3002998, 8002}, d, z, 10), (Ergebnis{{3003000, 8000}, Regel::naechster}));

    // Edits made through bearbeiten must not reach the copy, nor may the copy use an index built
    // for d.
    EXPECT_EQ(fang({4001002, 3}, vorher, parameter(10, z)), (Ergebnis{{4001000, 0}, Regel::oeffnungsmitte}));
    EXPECT_EQ(fang({3002001, 5001}, vorher, parameter(10, z)),
              (Ergebnis{{3002000, 5000}, Regel::linienpunkt}));
}

} // namespace cad_fang_tests
