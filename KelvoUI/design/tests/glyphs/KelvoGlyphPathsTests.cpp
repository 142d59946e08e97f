/*
 * Checks the glyph table against fixed counts and geometry. Each test takes a glyph's record
 * through zeichen, kontur or flaeche and walks the command list, asking which variant alternative
 * a command holds. ausQuelle splits the glyphs by origin, because the eigen drawings must keep a
 * margin while the phosphor ones must have a fill and stay on the grid. stuetzpunkte,
 * pruefeAnschluesse and ausdehnung turn commands into points, joins and extents. They rely on the
 * arc's sweep, startPunkt and endPunkt, which have a test of their own. The tests share no mutable
 * state and need no order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "KelvoUI/design/glyphs/KelvoGlyphPaths.hpp"
#include "KelvoUI/glyphnames/KelvoGlyph.hpp"

using namespace kelvo::ui;
using G = KelvoGlyph;

namespace {

// Reads the origin from the table itself, so a glyph whose quelle changes moves to the other group
// of tests without an edit here. The order of allCases is kept.
std::vector<G> ausQuelle(KelvoGlyphQuelle quelle) {
    std::vector<G> glyphen;
    for (const G glyph : KelvoGlyphs::allCases())
        if (zeichen(glyph).quelle == quelle) glyphen.push_back(glyph);
    return glyphen;
}

} // namespace

TEST(KelvoGlyphPathsTest, TableFlagsPerGlyph) {
    static_assert(!std::is_default_constructible_v<KelvoGlyphPaths::Zeichen>); // made from all five fields
    // Both counters add up booleans, one per glyph that matches.
    int eigen = 0, mitFlaeche = 0;
    for (const G glyph : KelvoGlyphs::allCases()) {
        const auto& z = zeichen(glyph);
        const auto name = rawValue(glyph);
        // Comparing with the glyph test checks both directions at once: maske must have the
        // even-odd flag and each other glyph must not. The dash check for falz works the same way.
        EXPECT_EQ(z.flaecheEvenOdd, glyph == G::maske) << name;
        EXPECT_EQ(z.konturStrich.has_value(), glyph == G::falz) << name;
        eigen += z.quelle == KelvoGlyphQuelle::eigen;
        mitFlaeche += z.flaeche.has_value();
        // Every path starts a subpath before anything else is drawn.
        ASSERT_FALSE(z.kontur.befehle.empty()) << name;
        // front() needs a non-empty list, which the ASSERT just before has established.
        EXPECT_TRUE(std::holds_alternative<GlyphPath::Move>(z.kontur.befehle.front())) << name;
        if (z.flaeche) {
            EXPECT_TRUE(std::holds_alternative<GlyphPath::Move>(z.flaeche->befehle.front())) << name;
        }
    }
    EXPECT_EQ(eigen, 34);
    // The 229 phosphor glyphs each have a fill, so 253 - 229 = 24 of the 34 eigen glyphs have one
    // and 10, kante among them, are outline only.
    EXPECT_EQ(mitFlaeche, 253);
    EXPECT_EQ(zeichen(G::falz).konturStrich, (std::vector<double>{14, 18}));
    EXPECT_EQ(zeichen(G::fenster).quelle, KelvoGlyphQuelle::eigen);
    EXPECT_EQ(zeichen(G::appWindow).quelle, KelvoGlyphQuelle::phosphor);
    EXPECT_FALSE(flaeche(G::kante).has_value());
    EXPECT_TRUE(flaeche(G::maske).has_value());
    // Built once: every lookup hands out the same stored path.
    EXPECT_EQ(&kontur(G::raum), &kontur(G::raum));
    // The enumerator's value is the index into the table. Reordering one without the other would
    // hand out the wrong shapes.
    EXPECT_EQ(&kontur(G::raum), &KelvoGlyphPaths::zeichen()[static_cast<std::size_t>(G::raum)].kontur);
}

TEST(GlyphPathTest, ArcSweepFollowsTheDirectionFlag) {
    struct Fall {
        double start, ende;
        bool clockwise;
        double sweep;
    };
    constexpr double pi2 = 6.283185307179586;
    // The plain difference counts when its sign fits the flag, otherwise a full turn is added or
    // taken off: 0 to 4.712389 clockwise gives 4.712389 - 6.283185 = -1.570796. A difference of
    // more than a turn becomes one full turn in the flag's direction, even against its own sign,
    // as 0 to -7 with false shows. Equal angles give 0, so a whole circle needs angles that
    // differ.
    const Fall faelle[] = {
        {0, 4.712389, false, 4.712389},
        {0, 4.712389, true, 4.712389 - pi2}, // decreasing the short way round
        {1.570796, 0, true, -1.570796},
        {1.570796, 0, false, pi2 - 1.570796},
        {-1.570796, -3.141593, true, -1.570797}, // door swing
        {-1.570886, -7.853892, true, -6.283006}, // just under a full turn
        {0, 7, false, pi2},                      // more than a turn: one full turn
        {0, -7, true, -pi2},
        {0, -7, false, pi2},
        {2, 2, false, 0},
        {2, 2, true, 0},
    };
    for (const auto& f : faelle) {
        const GlyphPath::Arc arc{{0, 0}, 1, f.start, f.ende, f.clockwise};
        EXPECT_NEAR(arc.sweep(), f.sweep, 1e-6) << f.start << " → " << f.ende << " cw " << f.clockwise;
    }
    // Angle 0 lies at 128 + 24 = 152 on x. The end at three quarters of a turn has cosine 0 and
    // sine -1, which gives x 128 and y 128 - 24 = 104.
    const GlyphPath::Arc viertel{{128, 128}, 24, 0, 4.712389, false};
    EXPECT_NEAR(viertel.startPunkt().x, 152, 1e-9);
    EXPECT_NEAR(viertel.endPunkt().x, 128, 1e-4);
    EXPECT_NEAR(viertel.endPunkt().y, 104, 1e-4);
}

namespace {

// The points a path's centrelines pass through, arcs sampled finely; curves stay within their
// control points, so those are taken instead.
std::vector<GlyphPunkt> stuetzpunkte(const GlyphPath& pfad) {
    std::vector<GlyphPunkt> punkte;
    for (const auto& befehl : pfad.befehle) {
        // A command holds exactly one alternative, so at most one of these branches runs for it. A
        // Close adds no point, since its line runs between points already taken.
        if (const auto* m = std::get_if<GlyphPath::Move>(&befehl)) punkte.push_back(m->to);
        if (const auto* l = std::get_if<GlyphPath::Line>(&befehl)) punkte.push_back(l->to);
        if (const auto* c = std::get_if<GlyphPath::Curve>(&befehl))
            punkte.insert(punkte.end(), {c->to, c->control1, c->control2});
        if (const auto* q = std::get_if<GlyphPath::QuadCurve>(&befehl))
            punkte.insert(punkte.end(), {q->to, q->control});
        // Takes 65 samples, from i = 0 to 64, so both ends are included. The sweep is signed, so
        // samples follow the drawn direction: for -6.283006 each step is about -0.098 radians.
        if (const auto* a = std::get_if<GlyphPath::Arc>(&befehl))
            for (int i = 0; i <= 64; ++i) {
                const double w = a->startAngle + a->sweep() * i / 64;
                punkte.push_back(
                    {a->center.x + a->radius * std::cos(w), a->center.y + a->radius * std::sin(w)});
            }
    }
    return punkte;
}

// Where each command leaves the pen; arcs must begin where the previous command ended.
void pruefeAnschluesse(const GlyphPath& pfad, std::string_view name) {
    // Both stay empty until the first Move. An arc before that fails the ASSERT, which leaves this
    // function but not the test that called it.
    std::optional<GlyphPunkt> aktuell, subpfadStart;
    for (const auto& befehl : pfad.befehle) {
        if (const auto* m = std::get_if<GlyphPath::Move>(&befehl)) aktuell = subpfadStart = m->to;
        if (const auto* l = std::get_if<GlyphPath::Line>(&befehl)) aktuell = l->to;
        if (const auto* c = std::get_if<GlyphPath::Curve>(&befehl)) aktuell = c->to;
        if (const auto* q = std::get_if<GlyphPath::QuadCurve>(&befehl)) aktuell = q->to;
        // A Close takes the pen back to the start of the subpath, so an arc directly after it has
        // to begin there.
        if (std::holds_alternative<GlyphPath::Close>(befehl)) aktuell = subpfadStart;
        if (const auto* a = std::get_if<GlyphPath::Arc>(&befehl)) {
            ASSERT_TRUE(aktuell) << name;
            EXPECT_NEAR(a->startPunkt().x, aktuell->x, 0.02) << name;
            EXPECT_NEAR(a->startPunkt().y, aktuell->y, 0.02) << name;
            // The pen takes the arc's own computed end and not the point it was compared with, so
            // each join is measured by itself and small gaps do not add up.
            aktuell = a->endPunkt();
        }
    }
}

} // namespace

TEST(EigeneGlyphenTest, CentrelinesStayInsideTheMarginAndArcsJoin) {
    for (const G glyph : ausQuelle(KelvoGlyphQuelle::eigen)) {
        const auto& z = zeichen(glyph);
        const auto name = rawValue(glyph);
        for (const auto& p : stuetzpunkte(z.kontur)) {
            // The allowed square leaves 24 units free on each side of a 256 grid, as 256 - 232 =
            // 24. The 1e-3 absorbs rounding, so an arc that touches the margin at 23.9999 still
            // passes.
            EXPECT_TRUE(p.x >= 24 - 1e-3 && p.x <= 232 + 1e-3 && p.y >= 24 - 1e-3 && p.y <= 232 + 1e-3)
                << name << " (" << p.x << ", " << p.y << ")";
        }
        pruefeAnschluesse(z.kontur, name);
        if (!z.flaeche) continue;
        pruefeAnschluesse(*z.flaeche, name);
        // A fill is made of closed areas only.
        const auto& befehle = z.flaeche->befehle;
        EXPECT_TRUE(std::holds_alternative<GlyphPath::Close>(befehle.back())) << name;
        // Starts at 1 because the first Move has no subpath before it to close. The last subpath
        // is covered by the check on back().
        for (std::size_t i = 1; i < befehle.size(); ++i) {
            if (std::holds_alternative<GlyphPath::Move>(befehle[i])) {
                EXPECT_TRUE(std::holds_alternative<GlyphPath::Close>(befehle[i - 1])) << name;
            }
        }
    }
}

TEST(EigeneGlyphenTest, MaskHoleRunsAgainstItsFrame) {
    const auto& befehle = flaeche(G::maske)->befehle;
    // The hole is the last subpath and its arc the last command but one, just before the final
    // Close. Appending another subpath to this fill would make the index hit something else, and
    // std::get throws if that is not an arc.
    const auto& loch = std::get<GlyphPath::Arc>(befehle[befehle.size() - 2]);
    // The negative sign is the direction under test. The sweep falls 6.283185 - 6.283006 =
    // 0.000179 radians short of a full turn, so the arc's ends do not quite meet and the Close
    // joins them.
    EXPECT_NEAR(loch.sweep(), -6.283006, 1e-6);
    EXPECT_NEAR(loch.endPunkt().x, 128.01, 1e-3);
    EXPECT_NEAR(loch.endPunkt().y, 72, 1e-3);
}

namespace {

struct Ausdehnung {
    // The limits start inverted, so the first point sets all four. A path without points keeps
    // minX above maxX.
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    void nimm(GlyphPunkt p) {
        minX = std::min(minX, p.x), minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
    }
};

// Extent of a path without curves (arcs exactly, by their ends and the axis points they pass).
Ausdehnung ausdehnung(const GlyphPath& pfad) {
    Ausdehnung a;
    constexpr double pi = 3.141592653589793;
    for (const auto& befehl : pfad.befehle) {
        if (const auto* m = std::get_if<GlyphPath::Move>(&befehl)) a.nimm(m->to);
        if (const auto* l = std::get_if<GlyphPath::Line>(&befehl)) a.nimm(l->to);
        // A curve's extent cannot be read off its end points, so one in the path is reported as a
        // failure instead of giving a wrong size silently.
        EXPECT_FALSE((std::holds_alternative<GlyphPath::Curve>(befehl)));
        if (const auto* b = std::get_if<GlyphPath::Arc>(&befehl)) {
            a.nimm(b->startPunkt());
            a.nimm(b->endPunkt());
            // A clockwise arc has a negative sweep, so its two ends are sorted before the loop
            // counts upwards.
            const double von = std::min(b->startAngle, b->startAngle + b->sweep());
            const double bis = std::max(b->startAngle, b->startAngle + b->sweep());
            // Visits the multiples of a quarter turn within the arc, where x or y can reach an
            // extreme between the ends. For 1.570796 down to 0, von is 0 and bis 1.570796: w = 0
            // is taken, while the next step, 1.5707963, is just past bis, but that end was already
            // added.
            for (double w = std::ceil(von / (pi / 2)) * (pi / 2); w <= bis; w += pi / 2)
                a.nimm({b->center.x + b->radius * std::cos(w), b->center.y + b->radius * std::sin(w)});
        }
    }
    return a;
}

} // namespace

TEST(PhosphorGlyphenTest, TranscribedCommandsOfTheExamples) {
    const auto& befehle = kontur(G::alignCenterHorizontal).befehle;
    // Guards the five index accesses that follow. The commands are compared exactly, not with a
    // tolerance.
    ASSERT_GE(befehle.size(), 5u);
    EXPECT_EQ(befehle[0], GlyphPath::Befehl(GlyphPath::Move{{208, 136}}));
    EXPECT_EQ(befehle[1], GlyphPath::Befehl(GlyphPath::Line{{136, 136}}));
    EXPECT_EQ(befehle[2], GlyphPath::Befehl(GlyphPath::Line{{136, 120}}));
    EXPECT_EQ(befehle[3], GlyphPath::Befehl(GlyphPath::Line{{184, 120}}));
    // The arc starts at angle 1.570796, which is (184, 104 + 16) = (184, 120), the point the line
    // before it reached.
    EXPECT_EQ(befehle[4], GlyphPath::Befehl(GlyphPath::Arc{{184, 104}, 16, 1.570796, 0, true}));

    // Empty subpaths and zero-length segments stay: two empty subpaths open pencilCircle's fill, the
    // third subpath of funnel is a move, a line to the same point and a close.
    const auto& stift = flaeche(G::pencilCircle)->befehle;
    ASSERT_GE(stift.size(), 5u);
    EXPECT_EQ(stift[0], GlyphPath::Befehl(GlyphPath::Move{{176, 211.16}}));
    EXPECT_EQ(stift[1], GlyphPath::Befehl(GlyphPath::Close{}));
    EXPECT_EQ(stift[2], GlyphPath::Befehl(GlyphPath::Move{{80, 211.16}}));
    EXPECT_EQ(stift[3], GlyphPath::Befehl(GlyphPath::Close{}));
    const auto& trichter = kontur(G::funnel).befehle;
    const auto leer =
        std::find(trichter.begin(), trichter.end(), GlyphPath::Befehl(GlyphPath::Move{{40, 56}}));
    // If the Move is not found, leer equals end() and the distance is 0, so the ASSERT stops
    // before leer + 1 is dereferenced.
    ASSERT_GE(std::distance(leer, trichter.end()), 3);
    EXPECT_EQ(*(leer + 1), GlyphPath::Befehl(GlyphPath::Line{{40, 56}}));
    EXPECT_EQ(*(leer + 2), GlyphPath::Befehl(GlyphPath::Close{}));

    // Radii too small for their chord are scaled up as the data's renderers do.
    std::set<double> radien;
    for (const auto& befehl : kontur(G::highlighter).befehle)
        if (const auto* a = std::get_if<GlyphPath::Arc>(&befehl)) radien.insert(a->radius);
    // contains compares doubles exactly, so the number must be the very one stored. An arc cannot
    // span a chord with a radius below half its length: a chord of 16.008898 needs at least
    // 8.004449.
    EXPECT_TRUE(radien.contains(8.004449));
}

TEST(PhosphorGlyphenTest, EveryShapeIsAFilledNonZeroPathWhoseArcsJoin) {
    const auto alle = ausQuelle(KelvoGlyphQuelle::phosphor);
    // Together with the 34 eigen glyphs counted above this makes 263. Adding a glyph to the
    // catalogue means changing one of the two numbers.
    ASSERT_EQ(alle.size(), 229u);
    std::set<std::string_view> mitQuadratik;
    for (const G glyph : alle) {
        const auto& z = zeichen(glyph);
        const auto name = rawValue(glyph);
        EXPECT_EQ(z.quelle, KelvoGlyphQuelle::phosphor) << name;
        // An ASSERT, because the fill is dereferenced further down in the same pass.
        ASSERT_TRUE(z.flaeche) << name;
        EXPECT_FALSE(z.flaecheEvenOdd) << name;
        EXPECT_FALSE(z.konturStrich) << name;
        pruefeAnschluesse(z.kontur, name);
        pruefeAnschluesse(*z.flaeche, name);
        for (const auto* pfad : {&z.kontur, &*z.flaeche})
            for (const auto& befehl : pfad->befehle)
                if (std::holds_alternative<GlyphPath::QuadCurve>(befehl)) mitQuadratik.insert(name);
        // Nothing but the highlighter's tip leaves the grid, and that by a few thousandths.
        for (const auto& p : stuetzpunkte(z.kontur))
            EXPECT_TRUE(p.x > -0.01 && p.x < 256.01 && p.y > -0.01 && p.y < 256.01)
                << name << " (" << p.x << ", " << p.y << ")";
    }
    // Pins exactly which glyphs contain quadratic curves, in outline or fill. The set drops
    // repeats, so a glyph with several such curves counts once.
    EXPECT_EQ(mitQuadratik, (std::set<std::string_view>{"paintBrush", "dropHalf", "paperPlane"}));
    // The measurement goes through ausdehnung, so this outline must also be free of cubic curves.
    EXPECT_NEAR(ausdehnung(kontur(G::highlighter)).maxX, 256.006, 5e-4);
}

TEST(PhosphorGlyphenTest, SharedDrawings) {
    // Compares the commands, not the addresses: two glyphs may share a drawing and still be stored
    // separately.
    EXPECT_EQ(kontur(G::aspectRatio), kontur(G::frameCorners));
    EXPECT_EQ(flaeche(G::aspectRatio), flaeche(G::frameCorners));
    EXPECT_NE(kontur(G::rotateClockwise), kontur(G::arrowClockwise));

    // Only the fills in a group have to agree; nothing is said here about the outlines. Comparing
    // with the first member is enough, since equality carries over to the rest.
    const std::vector<std::vector<G>> gleicheFlaechen = {
        {G::arrowCircleDown, G::arrowCircleRight, G::arrowCircleUp, G::checkCircle, G::circle, G::clock,
         G::minusCircle, G::plusCircle, G::question, G::warningCircle, G::xCircle, G::info, G::globe,
         G::circleDashed, G::at},
        {G::file, G::fileArrowDown, G::fileArrowUp, G::filePlus, G::fileSearch, G::fileText, G::filePdf,
         G::fileHtml, G::fileCss, G::fileJs, G::fileCode, G::fileTs, G::filePy, G::fileRs},
        {G::folder, G::folderPlus, G::folderMinus},
        {G::checkSquare, G::plusSquare, G::square, G::xSquare},
        {G::minus, G::plus, G::x, G::equal},
        {G::magnifyingGlass, G::magnifyingGlassMinus, G::magnifyingGlassPlus},
    };
    for (const auto& gruppe : gleicheFlaechen)
        for (const G glyph : gruppe)
            EXPECT_EQ(flaeche(glyph), flaeche(gruppe.front())) << rawValue(glyph);
    EXPECT_NE(flaeche(G::fileGear), flaeche(G::file));

    // The disc behind the round glyphs: radius 96 about the centre, a whole turn, nothing cut out.
    const auto& scheibe = flaeche(G::info)->befehle;
    double gedreht = 0;
    for (const auto& befehl : scheibe) {
        if (const auto* a = std::get_if<GlyphPath::Arc>(&befehl)) {
            EXPECT_EQ(a->center, (GlyphPunkt{128, 128}));
            EXPECT_EQ(a->radius, 96);
            // The sweeps are added with their signs, so arcs running against each other would
            // cancel out and miss the full turn.
            gedreht += a->sweep();
        } else {
            EXPECT_TRUE(std::holds_alternative<GlyphPath::Move>(befehl) ||
                        std::holds_alternative<GlyphPath::Close>(befehl));
        }
    }
    EXPECT_NEAR(std::abs(gedreht), 2 * 3.141592653589793, 1e-5);
    // A single Move means a single subpath, so no second contour can cut a hole.
    EXPECT_EQ(std::count_if(scheibe.begin(), scheibe.end(),
                            [](const auto& b) { return std::holds_alternative<GlyphPath::Move>(b); }),
              1);
}

TEST(PhosphorGlyphenTest, GearSpansItsTeethAndFillsADisc) {
    // The outline reaches 112 units from the centre (128 - 112 = 16, 128 + 112 = 240) and the disc
    // below it 80 (48 to 208).
    const Ausdehnung zahnrad = ausdehnung(kontur(G::fileGear));
    EXPECT_NEAR(zahnrad.minX, 16, 1e-5);
    EXPECT_NEAR(zahnrad.maxX, 240, 1e-5);
    EXPECT_NEAR(zahnrad.minY, 16, 1e-5);
    EXPECT_NEAR(zahnrad.maxY, 240, 1e-5);
    const Ausdehnung scheibe = ausdehnung(*flaeche(G::fileGear));
    EXPECT_NEAR(scheibe.minX, 48, 1e-5);
    EXPECT_NEAR(scheibe.maxX, 208, 1e-5);
    EXPECT_NEAR(scheibe.minY, 48, 1e-5);
    EXPECT_NEAR(scheibe.maxY, 208, 1e-5);
    // The outer edge and the three openings between the bars.
    const auto& befehle = kontur(G::fileGear).befehle;
    EXPECT_EQ(std::count_if(befehle.begin(), befehle.end(),
                            [](const auto& b) { return std::holds_alternative<GlyphPath::Move>(b); }),
              4);
}
