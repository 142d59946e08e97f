// Drawing to document and the curve tessellation behind it.
#include "KelvoCAD/exchange/CADXFZeichnung.hpp"

#include "KelvoCAD/model/CADListenZugriff.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <type_traits>

using namespace kelvo;
using namespace kelvo::cad;

// Every field is given: none of the records has a default, and the drawing takes its pen map last.
using Z = CADXFZeichnung;
// Checked while compiling: giving one of these types a default constructor stops the build here.
static_assert(!std::is_default_constructible_v<Z>);
static_assert(!std::is_default_constructible_v<Z::Linie> && !std::is_default_constructible_v<Z::Polylinie> &&
              !std::is_default_constructible_v<Z::Bogen> && !std::is_default_constructible_v<Z::Ellipse> &&
              !std::is_default_constructible_v<Z::Spline> && !std::is_default_constructible_v<Z::Dimension> &&
              !std::is_default_constructible_v<Z::Text> && !std::is_default_constructible_v<Z::Einfuegung> &&
              !std::is_default_constructible_v<Z::Schraffur> &&
              !std::is_default_constructible_v<Z::EbenenStift>);
// The closed flag and the source must be named as well; only the bulges may be left out, as most
// polylines in these tests do.
static_assert(!std::is_constructible_v<Z::Polylinie, std::string, std::vector<CADPoint>>);
static_assert(!std::is_constructible_v<Z::Spline, std::string>);
// Scale and angle of the pattern have to be given too.
static_assert(!std::is_constructible_v<Z::Schraffur, std::string, std::string, std::vector<CADPoint>>);
// Fixes the order of the fourteen arguments. The tests start from fourteen empty braces and fill
// single lists afterwards, so a further field means changing each of those calls.
static_assert(std::is_constructible_v<
              Z, std::vector<std::string>, std::vector<std::string>, std::vector<Z::Linie>,
              std::vector<Z::Polylinie>, std::vector<Z::Bogen>, std::vector<Z::Ellipse>,
              std::vector<Z::Spline>, std::vector<Z::Dimension>, std::vector<Z::Text>,
              std::vector<Z::Einfuegung>, std::vector<Z::Schraffur>, std::map<std::string, long long>,
              std::map<std::string, long long>, std::map<std::string, Z::EbenenStift>>);

namespace {

// A full turn in radians, the unit of the ellipse parameters; arcs take degrees instead.
constexpr double zweiPi = 6.283185307179586;

// Keeps the order of the document, so comparing the result checks the order of the layers along
// with their names.
std::vector<std::string> ebenenNamen(const CADDocument& d) {
    std::vector<std::string> n;
    for (const auto& e : d.ebenen)
        n.push_back(e.name);
    return n;
}

std::string ebenenName(const CADDocument& d, const UUID& id) {
    const Ebene* e = d.ebene(id);
    // An id without a layer gives a name that no layer in these tests has, so the comparison fails
    // with a readable message.
    return e ? e->name : "<keine>";
}

CADXFZeichnung::Spline spline(int grad, std::vector<CADPoint> p, std::vector<double> knoten) {
    // The curve is open and lies on layer "S". Empty knots are allowed and lead to the curve
    // through the control points.
    return {"S", grad, std::move(p), std::move(knoten), false};
}

// The points of the polyline a drawing of one curve converts to; none when it converts to none.
std::optional<std::vector<CADPoint>> alsPunkte(const CADXFZeichnung& z) {
    // Goes through the whole conversion, so the tests also see whether a curve without usable
    // points is dropped.
    const CADDocument d = z.alsDokument("T");
    EXPECT_LE(d.polylinien.size(), 1u);
    if (d.polylinien.empty()) return std::nullopt;
    return d.polylinien[0].punkte;
}

std::optional<std::vector<CADPoint>> ellipseAlsPunkte(CADXFZeichnung::Ellipse e) {
    CADXFZeichnung z({}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
    z.ellipsen.push_back(std::move(e));
    return alsPunkte(z);
}

std::optional<std::vector<CADPoint>> splineAlsPunkte(CADXFZeichnung::Spline s) {
    CADXFZeichnung z({}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
    z.splines.push_back(std::move(s));
    return alsPunkte(z);
}

} // namespace

TEST(CADXFZeichnungDokument, EmptyDrawingGivesTheStandardDocument) {
    const CADDocument d =
        CADXFZeichnung({}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}).alsDokument("Plan");
    EXPECT_EQ(d.titel, "Plan");
    ASSERT_EQ(d.geschosse.size(), 1u);
    EXPECT_EQ(d.geschosse[0].name, "EG");
    EXPECT_EQ(ebenenNamen(d), (std::vector<std::string>{"grundriss", "moeblierung", "elektro"}));
    // Without hatches the list is absent, not merely empty.
    EXPECT_FALSE(d.patFuellungen.has_value());
    EXPECT_TRUE(d.linien.empty());
}

TEST(CADXFZeichnungDokument, LayersByNameInOrderOfFirstUse) {
    CADXFZeichnung z({}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
    // Six lines on four layers: the second "0" adds none, grundriss exists already, and the empty
    // name becomes "ebene", which the last line then shares.
    for (const char* e : {"0", "Wände", "0", "grundriss", "", "ebene"})
        z.linien.push_back({e, {0, 0}, {1, 1}});
    // A single point and a radius of 0 draw nothing, so both elements are dropped and must not
    // leave their layers behind.
    z.polylinien.push_back({"nurEinPunkt", {{0, 0}}, false, CADXFZeichnung::Polylinie::Quelle::lw});
    z.boegen.push_back({"nullRadius", {0, 0}, 0, 0, 90});
    // Being listed in the layer table is not enough: a layer is created only once an element that
    // is kept lies on it.
    z.ebenen = {"nurEinPunkt", "nullRadius", "Tabelle"};
    z.ebenenStifte.insert_or_assign("Wände", Z::EbenenStift{"#FF0000", Linientyp::strichpunkt, std::nullopt});
    z.ebenenStifte.insert_or_assign("grundriss", Z::EbenenStift{std::nullopt, std::nullopt, 0.5});
    // The pen of a layer that is not created has no effect.
    z.ebenenStifte.insert_or_assign("Tabelle", Z::EbenenStift{"#00FF00", std::nullopt, std::nullopt});
    const CADDocument d = z.alsDokument("T");
    // The three standard layers stay in front; new ones follow in the order of their first use.
    EXPECT_EQ(ebenenNamen(d),
              (std::vector<std::string>{"grundriss", "moeblierung", "elektro", "0", "Wände", "ebene"}));
    ASSERT_EQ(d.linien.size(), 6u);
    // The line on grundriss uses the standard layer instead of creating a second one of that name.
    EXPECT_EQ(d.linien[3].ebeneId, d.ebenen[0].id);
    EXPECT_EQ(d.linien[4].ebeneId, d.linien[5].ebeneId);
    EXPECT_TRUE(d.polylinien.empty());
    EXPECT_TRUE(d.boegen.empty());
    EXPECT_EQ(d.ebenen[4].farbeHex, "#FF0000");
    EXPECT_EQ(d.ebenen[4].linientyp, Linientyp::strichpunkt);
    EXPECT_EQ(d.ebenen[4].strichstaerkeMm, std::nullopt);
    // A pen from the drawing is applied to a standard layer as well.
    EXPECT_EQ(d.ebenen[0].strichstaerkeMm, 0.5);
    EXPECT_EQ(d.ebenen[3].farbeHex, std::nullopt);
}

TEST(CADXFZeichnungDokument, ElementValues) {
    CADXFZeichnung z({}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
    // From 270 to 90 the arc passes through 0. The angles must be kept as they are, not turned
    // into -90 or 450.
    z.boegen.push_back({"B", {1, 2}, 5, 270, 90});
    // A height of 0 is replaced by 250, while the 180 of the next text is kept.
    z.texte.push_back({"T", {3, 4}, 0, "a\nb", CADXFZeichnung::Text::Quelle::mtext});
    z.texte.push_back({"T", {3, 4}, 180, "c", CADXFZeichnung::Text::Quelle::text});
    z.einfuegungen.push_back({"M", "TISCH", {100, 200}, 30});
    z.dimensionen.push_back({"D", {0, 0}, {3000, 0}, {0, 500}, "<>", 3000, 0});
    z.schraffuren.push_back({"H", "ANSI31", {{0, 0}, {1, 0}, {0, 1}}, -2, 15});
    // Two points enclose no area, so only the hatch before this one reaches the document.
    z.schraffuren.push_back({"H", "ANSI31", {{0, 0}, {1, 0}}, 1, 0});
    const CADDocument d = z.alsDokument("T");

    ASSERT_EQ(d.boegen.size(), 1u);
    EXPECT_EQ(d.boegen[0].startWinkelGrad, 270);
    EXPECT_EQ(d.boegen[0].endWinkelGrad, 90);
    EXPECT_EQ(d.boegen[0].mittelpunkt, (CADPoint{1, 2}));
    ASSERT_EQ(d.beschriftungen.size(), 2u);
    EXPECT_EQ(d.beschriftungen[0].schrifthoehe, 250);
    EXPECT_EQ(d.beschriftungen[0].text, "a\nb");
    EXPECT_EQ(d.beschriftungen[1].schrifthoehe, 180);
    ASSERT_EQ(d.symbole.size(), 1u);
    const CADSymbol& s = d.symbole[0];
    EXPECT_EQ(s.symbolId, "TISCH");
    EXPECT_EQ(s.einfuegepunkt, (CADPoint3D{100, 200, 0}));
    EXPECT_EQ(s.drehungGrad, 30);
    EXPECT_EQ(s.skalierung, 1);
    EXPECT_EQ(s.geschossId, d.geschosse[0].id);
    EXPECT_EQ(ebenenName(d, s.ebeneId), "M");
    ASSERT_EQ(d.bemassungen.size(), 1u);
    const Bemassung& b = d.bemassungen[0];
    EXPECT_EQ(b.punkte, (std::vector<CADPoint>{{0, 0}, {3000, 0}}));
    EXPECT_EQ(b.versatz, 0);
    // The anchors are fixed points equal to the measured ones, not ties to other elements.
    EXPECT_EQ(b.anker, (std::vector<BemassungsAnker>{BemassungsAnker::punkt({0, 0}),
                                                     BemassungsAnker::punkt({3000, 0})}));
    EXPECT_EQ(b.art, BemassungsArt::linear);

    ASSERT_TRUE(d.patFuellungen.has_value());
    ASSERT_EQ(d.patFuellungen->size(), 1u);
    // The hatch is stored as raw JSON, so its keys and their order are checked directly.
    const auto& roh = (*d.patFuellungen)[0].json;
    const auto* o = roh.asObject();
    ASSERT_TRUE(o);
    EXPECT_EQ(o->keys(), (std::vector<std::string>{"id", "ebeneId", "kontur", "musterName", "skalierung",
                                                   "winkelZusatzGrad"}));
    // Holds because the hatch is the last element to bring a new layer, which puts "H" at the end.
    EXPECT_EQ(CADRohElement{roh}.uuidFeld("ebeneId"), d.ebenen.back().id);
    EXPECT_EQ(ebenenName(d, d.ebenen.back().id), "H");
    // The document keeps it through its own JSON form.
    const CADDocument zurueck = CADDocumentJSON::lies(CADDocumentJSON::text(d));
    EXPECT_EQ(zurueck, d);
}

TEST(CADXFZeichnungDokument, EllipsesAndSplinesBecomePolylines) {
    CADXFZeichnung z({}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
    z.ellipsen.push_back({"E", {0, 0}, {100, 0}, 0.5, 0, zweiPi});
    z.ellipsen.push_back({"E", {0, 0}, {100, 0}, 0.5, 0, M_PI});
    // An axis of length 0 here and a ratio of 0 in the next ellipse leave no area; both must
    // vanish.
    z.ellipsen.push_back({"E", {0, 0}, {0, 0}, 0.5, 0, zweiPi});
    z.ellipsen.push_back({"E", {0, 0}, {100, 0}, 0, 0, zweiPi});
    const std::vector<CADPoint> vier{{0, 0}, {1, 2}, {3, 2}, {4, 0}};
    z.splines.push_back(spline(3, vier, {0, 0, 0, 0, 1, 1, 1, 1}));
    // Four points of degree 3 need 4 + 3 + 1 = 8 knots. Seven do not fit, so the curve through the
    // control points is used.
    z.splines.push_back(spline(3, vier, {0, 0, 0, 1, 1, 1, 1}));
    z.splines.push_back(spline(5, {{0, 0}, {1, 1}, {2, 0}}, {0, 0, 0, 1, 1, 1}));
    // The number of knots fits, but they are all equal and span no range, so this one takes the
    // fallback too.
    z.splines.push_back(spline(3, vier, {1, 1, 1, 1, 1, 1, 1, 1}));
    z.splines.push_back(spline(3, {{0, 0}}, {}));
    const CADDocument d = z.alsDokument("T");
    // Two of the four ellipses and four of the five splines remain; the spline with one point is
    // dropped. Indices 2 to 5 are the splines in the order given.
    ASSERT_EQ(d.polylinien.size(), 6u);
    // A full ellipse has 72 segments and, being closed, as many points. The half has 36 segments
    // and needs 37 points because it is open.
    EXPECT_EQ(d.polylinien[0].punkte.size(), 72u);
    EXPECT_TRUE(d.polylinien[0].geschlossen);
    EXPECT_EQ(d.polylinien[1].punkte.size(), 37u);
    EXPECT_FALSE(d.polylinien[1].geschlossen);
    for (int i = 2; i < 6; ++i)
        EXPECT_EQ(d.polylinien[i].punkte.size(), 49u) << i;
    auto nahe = [](CADPoint a, CADPoint b) {
        return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9;
    };
    EXPECT_TRUE(nahe(d.polylinien[2].punkte.front(), vier.front()));
    EXPECT_TRUE(nahe(d.polylinien[2].punkte.back(), vier.back()));
    // Degree 5 with 3 points is evaluated as degree 2 over 6 knots: a quadratic Bézier.
    EXPECT_TRUE(nahe(d.polylinien[4].punkte[24], (CADPoint{1, 0.5})));
    // The fallback passes through the control points.
    EXPECT_TRUE(nahe(d.polylinien[3].punkte[16], vier[1]));
    // The 48 segments are shared by the three spans between four control points, 16 each, so index
    // 32 is the third control point.
    EXPECT_TRUE(nahe(d.polylinien[5].punkte[32], vier[2]));
}

TEST(CADXFZeichnungDokument, CurvesThatOverflowAreDroppedSoTheDocumentStillSaves) {
    CADXFZeichnung z({}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
    // The square of 1e200 is beyond the range of a double.
    z.ellipsen.push_back({"E", {0, 0}, {1e200, 1e200}, 0.5, 0, zweiPi});
    // The step from 1e308 to -1e308 is 2e308 and overflows as well, although each control point is
    // finite.
    z.splines.push_back(spline(3, {{0, 0}, {1e308, 0}, {-1e308, 0}, {1e308, 0}}, {}));
    // A line is taken over without such arithmetic; its coordinates are large but finite, so it
    // stays.
    z.linien.push_back({"L", {1e308, -1e308}, {0, 0}});
    const CADDocument d = z.alsDokument("T");
    EXPECT_TRUE(d.polylinien.empty());
    EXPECT_EQ(d.linien.size(), 1u);
    // JSON has no number for infinity or NaN; a single such point would keep the document from
    // being saved.
    EXPECT_NO_THROW(CADDocumentJSON::text(d));
}

TEST(CADXFZeichnungDokument, EllipsePoints) {
    using E = CADXFZeichnung::Ellipse;
    // A zero major axis gives no points and so no polyline.
    EXPECT_FALSE(ellipseAlsPunkte(E{"E", {0, 0}, {0, 0}, 1, 0, 1}));
    const auto voll = ellipseAlsPunkte(E{"E", {10, 20}, {100, 0}, 0.5, 0, zweiPi});
    ASSERT_TRUE(voll);
    ASSERT_EQ(voll->size(), 72u);
    // The curve starts at the centre plus the major axis. Point 18 is a quarter turn on, at the
    // end of the minor axis: 100 · 0.5 = 50 above the centre, so (10,70).
    EXPECT_EQ((*voll)[0], (CADPoint{110, 20}));
    EXPECT_NEAR((*voll)[18].x, 10, 1e-9);
    EXPECT_NEAR((*voll)[18].y, 70, 1e-9);
    // A full turn begins at parameter 0 whatever its start is, so the points are the same.
    EXPECT_EQ(ellipseAlsPunkte(E{"E", {10, 20}, {100, 0}, 0.5, 1, 1 + zweiPi}), voll);
    // Arcs: at least 4 segments each; a start far above the end returns normally.
    const struct {
        // An end below the start goes on into the next turn: from 5.5 to 0.5 it is 0.5 + 6.283 -
        // 5.5 = 1.283 rad, about 73.5 degrees. In steps of 5 degrees that takes 15 segments, so 16
        // points. The other three fall to the minimum of 4 segments and 5 points.
        double anfang, ende;
        std::size_t punkte;
    } boegen[] = {{5.5, 0.5, 16}, {2, 2, 5}, {0, 0.1, 5}, {1e300, 0, 5}};
    for (const auto& f : boegen) {
        const auto punkte = ellipseAlsPunkte(E{"E", {0, 0}, {100, 0}, 0.5, f.anfang, f.ende});
        ASSERT_TRUE(punkte) << f.anfang << " " << f.ende;
        EXPECT_EQ(punkte->size(), f.punkte) << f.anfang << " " << f.ende;
    }
    const auto null = ellipseAlsPunkte(E{"E", {0, 0}, {100, 0}, 0.5, 2, 2});
    ASSERT_TRUE(null);
    // Equal start and end mean a sweep of zero here, not a full turn.
    EXPECT_EQ(null->front(), null->back());
    // Ratio 1 is a circle whatever the rotation.
    const auto kreis = ellipseAlsPunkte(E{"E", {0, 0}, {30, 40}, 1, 0, zweiPi});
    ASSERT_TRUE(kreis);
    for (const auto& p : *kreis)
        EXPECT_NEAR(std::hypot(p.x, p.y), 50, 1e-9);
}

TEST(CADXFZeichnungDokument, SplinePointsByDeBoorAndCatmullRom) {
    // Knots that fit: 49 de Boor samples from the first to the last knot of the range.
    const std::vector<CADPoint> p{{0, 0}, {1, 2}, {3, 2}, {4, 0}};
    const auto bezier = splineAlsPunkte(spline(3, p, {0, 0, 0, 0, 1, 1, 1, 1}));
    ASSERT_TRUE(bezier);
    ASSERT_EQ(bezier->size(), 49u);
    EXPECT_EQ(bezier->front(), p.front());
    EXPECT_EQ(bezier->back(), p.back());
    // Sample 24 of 48 lies at parameter 0.5, where the weights are 1, 3, 3 and 1 eighths: x = (0 +
    // 3 + 9 + 4) / 8 = 2 and y = (0 + 6 + 6 + 0) / 8 = 1.5.
    EXPECT_NEAR((*bezier)[24].x, 2, 1e-12);
    EXPECT_NEAR((*bezier)[24].y, 1.5, 1e-12);

    // Knots that do not fit: the Catmull-Rom curve through the control points, 48 segments.
    const auto offen = splineAlsPunkte(spline(3, {{0, 0}, {10, 0}}, {}));
    ASSERT_TRUE(offen);
    ASSERT_EQ(offen->size(), 49u);
    for (const auto& q : *offen)
        EXPECT_EQ(q.y, 0);
    // Two points give a straight line with its middle at half the segments.
    EXPECT_EQ((*offen)[24], (CADPoint{5, 0}));
    const auto zu = splineAlsPunkte(CADXFZeichnung::Spline{"S", 3, {{0, 0}, {10, 0}}, {}, true});
    ASSERT_TRUE(zu);
    // The closed curve leaves out the repeated end point, hence one point fewer than the open one.
    EXPECT_EQ(zu->size(), 48u);
    const auto drei = splineAlsPunkte(spline(3, {{0, 0}, {5, 5}, {10, 0}}, {}));
    ASSERT_TRUE(drei);
    ASSERT_EQ(drei->size(), 49u);
    // Three points make two spans of 24 segments, so index 24 is exactly the middle control point.
    EXPECT_EQ((*drei)[24], (CADPoint{5, 5}));
    // One control point makes no curve.
    EXPECT_FALSE(splineAlsPunkte(spline(3, {{7, 7}}, {})));
}

TEST(CADXFKurven, BulgesThatGiveNoArcStayStraight) {
    using P = CADXFZeichnung::Polylinie;
    // NaN compares false with everything, so a plain check for a small bulge would let it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A zero chord, an unreadable bulge and one too small to bend leave the points as read.
    for (const P& p : {P{"0", {{5, 5}, {5, 5}, {9, 5}}, false, P::Quelle::lw, {1, 0}},
                       P{"0", {{0, 0}, {10, 0}}, false, P::Quelle::lw, {nan}},
                       P{"0", {{0, 0}, {10, 0}}, false, P::Quelle::lw, {1e-13}},
                       // The last point's bulge bends nothing on an open polyline.
                       P{"0", {{0, 0}, {10, 0}}, false, P::Quelle::lw, {0, 1}}})
        EXPECT_EQ(CADXFKurven::woelbungsPunkte(p, 72), p.punkte);
    // A quarter turn (bulge tan 22.5°) is an arc of at least 4 segments.
    const P viertel{"0", {{0, 0}, {10, 0}}, false, P::Quelle::lw, {std::tan(std::numbers::pi / 8)}};
    // The bulge is the tangent of a quarter of the sweep, so this arc turns 90 degrees. With 72
    // segments per turn it gets 18, thus 19 points; with 8 it would get 2, which is raised to 4,
    // thus 5 points.
    EXPECT_EQ(CADXFKurven::woelbungsPunkte(viertel, 72).size(), 19u);
    EXPECT_EQ(CADXFKurven::woelbungsPunkte(viertel, 8).size(), 5u);
}
