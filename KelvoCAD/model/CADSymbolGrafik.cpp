/*
 * Holds the plan drawings of the symbols as polylines, arcs and circles, and computes the box
 * around a drawing. Small builder functions give short notation for the shapes, and one table
 * function combines them into a map from symbol id to drawing. The lookup builds that map on its
 * first call and then hands out references into it, so callers share the same unchanging drawings.
 * An id without a drawing gets a substitute square instead of an error, so a missing key shows up
 * only in the picture.
 */
#include "KelvoCAD/model/CADSymbolGrafik.hpp"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>

namespace kelvo::cad::CADSymbolGrafik {

// Grows one box over the points of the polylines and the outer squares of arcs and circles. The
// arc angles are ignored, so the box can be larger than what is drawn: "door-swing-left" has an
// arc of radius 900 around (-450, 0), which gives x from -1350 to 450 and y from -900 to 900. The
// wall line then extends the right side to 500, although the quarter arc itself never goes below y
// = 0.
std::optional<Rahmen> Grafik::rahmen() const {
    std::optional<Rahmen> r;
    // Expects x0 <= x1 and y0 <= y1, since the first box is taken over as it comes. Starting from
    // the first shape rather than from a box at the origin keeps (0, 0) out of the result unless
    // something is drawn there, and leaves r empty when there are no shapes.
    const auto nimm = [&r](double x0, double y0, double x1, double y1) {
        if (!r) {
            r = Rahmen{{x0, y0}, {x1, y1}};
            return;
        }
        r->min = {std::min(r->min.x, x0), std::min(r->min.y, y0)};
        r->max = {std::max(r->max.x, x1), std::max(r->max.y, y1)};
    };
    for (const auto& l : linienzuege)
        for (const auto& p : l.punkte)
            nimm(p.x, p.y, p.x, p.y);
    for (const auto& b : boegen)
        nimm(b.zentrum.x - b.radius, b.zentrum.y - b.radius, b.zentrum.x + b.radius, b.zentrum.y + b.radius);
    for (const auto& k : kreise)
        nimm(k.mittelpunkt.x - k.radius, k.mittelpunkt.y - k.radius, k.mittelpunkt.x + k.radius,
             k.mittelpunkt.y + k.radius);
    return r;
}

namespace {

// Axis-parallel rectangle from two opposite corners. The outline is marked closed, so the first
// corner is not repeated at the end.
Linienzug R(double x0, double y0, double x1, double y1) {
    return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true};
}
// Open polyline: the last point is not joined to the first.
Linienzug L(std::initializer_list<CADPoint> p) {
    return {std::vector<CADPoint>(p), false};
}
// Closed polygon with freely chosen corners, for outlines that R cannot give, such as the L shape
// of "counter-corner".
Linienzug P(std::initializer_list<CADPoint> p) {
    return {std::vector<CADPoint>(p), true};
}
// Angles are in degrees and run counter-clockwise from von to bis: 0 to 90 around (-450, 0) with
// radius 900 goes from (450, 0) to (-450, 900).
Bogen A(double cx, double cy, double r, double von, double bis) {
    return {{cx, cy}, r, von, bis};
}
Kreis C(double cx, double cy, double r) {
    return {{cx, cy}, r};
}

// Piece of wall 1000 long on the x axis, shared by the door and window drawings except
// "door-garage".
const Linienzug& wandlinie() {
    static const Linienzug w = L({{-500, 0}, {500, 0}});
    return w;
}

// Bed of width b and length 2000 with one pillow near the upper end. The pillow leaves 100 free on
// either side: b = 900 gives p = 350, so it runs from x = -350 to 350. A width of 200 or less
// would leave no pillow.
Grafik bett(double b) {
    const double p = (b - 200) / 2;
    return {{R(-b / 2, -1000, b / 2, 1000), R(-p, 525, p, 875)}, {}, {}};
}

// Table top w by d with a line running inwards from each corner. The inset i is the same in x and
// y, so the lines lie at 45 degrees: for 1400 by 800 with i = 300 one goes from (-700, -400) to
// (-400, -100). With i above d / 2 the lines would pass the middle of the table.
Grafik tisch(double w, double d, double i) {
    return {{R(-w / 2, -d / 2, w / 2, d / 2), L({{-w / 2, -d / 2}, {-w / 2 + i, -d / 2 + i}}),
             L({{w / 2, -d / 2}, {w / 2 - i, -d / 2 + i}}), L({{-w / 2, d / 2}, {-w / 2 + i, d / 2 - i}}),
             L({{w / 2, d / 2}, {w / 2 - i, d / 2 - i}})},
            {},
            {}};
}

// Works on its own copy of g and appends after the lines already there, so the base drawing keeps
// its order.
Grafik mitLinien(Grafik g, std::initializer_list<Linienzug> dazu) {
    g.linienzuege.insert(g.linienzuege.end(), dazu);
    return g;
}

// Each value is written as polylines, arcs, circles, in the member order of Grafik; a kind that is
// not used still needs its empty braces when a later one follows. The keys must match the
// catalogue ids exactly. The transparent comparator std::less<> allows lookup by string_view
// without building a std::string.
std::map<std::string, Grafik, std::less<>> tabelle() {
    const Linienzug W = wandlinie();
    std::map<std::string, Grafik, std::less<>> t;
    t["door-swing-left"] = {{W, L({{-450, 0}, {-450, 900}})}, {A(-450, 0, 900, 0, 90)}, {}};
    t["door-swing-right"] = {{W, L({{450, 0}, {450, 900}})}, {A(450, 0, 900, 90, 180)}, {}};
    t["door-double"] = {{W, L({{-450, 0}, {-450, 850}}), L({{450, 0}, {450, 850}})},
                        {A(-450, 0, 900, 0, 90), A(450, 0, 900, 90, 180)},
                        {}};
    t["door-sliding"] = {{W, R(-450, 130, 450, 260), L({{150, 0}, {450, 0}})}, {}, {}};
    t["door-folding"] = {{W, L({{-450, 0}, {-150, 330}, {150, 90}})}, {A(-450, 0, 900, 0, 90)}, {}};
    t["door-revolving"] = {{W, L({{0, -500}, {0, 500}})}, {}, {C(0, 0, 500)}};
    t["door-garage"] = {
        {R(-1200, 0, 1200, 200), L({{-1200, 450}, {1200, 450}}), L({{-1200, -250}, {1200, -250}})}, {}, {}};
    t["window-single"] = {{W, R(-450, -100, 450, 100)}, {}, {}};
    t["window-double"] = {{W, R(-450, -100, 450, 100), L({{0, -100}, {0, 100}})}, {}, {}};
    t["window-triple"] = {
        {W, R(-600, -100, 600, 100), L({{-300, -100}, {-300, 100}}), L({{300, -100}, {300, 100}})}, {}, {}};
    t["window-door"] = {{W, R(-450, -1000, 450, 1000), L({{-450, 750}, {450, 750}})}, {}, {}};
    t["window-roof"] = {
        {W, R(-450, -100, 450, 100), L({{-450, -100}, {450, 100}}), L({{-450, 100}, {450, -100}})}, {}, {}};
    t["window-skylight"] = {
        {W, R(-700, 50, 700, 250), L({{-500, 150}, {-500, -150}}), L({{500, 150}, {500, -150}})}, {}, {}};
    t["wc"] = {
        {R(-210, 190, 210, 450), L({{-140, -420}, {140, -420}})}, {}, {C(0, -100, 300), C(0, -100, 200)}};
    t["urinal"] = {{L({{0, -120}, {0, -460}})}, {A(0, -80, 280, 20, 160), A(0, 380, 280, 200, 340)}, {}};
    t["washbasin"] = {{L({{180, 260}, {180, 430}, {330, 430}})}, {}, {C(0, 0, 300)}};
    t["shower"] = {{R(-450, -450, 450, 450), L({{0, 300}, {0, 200}}), L({{-120, 200}, {-120, 60}}),
                    L({{0, 200}, {0, 60}}), L({{120, 200}, {120, 60}})},
                   {},
                   {}};
    t["bathtub"] = {{R(-850, -375, 850, 375), R(-725, -250, 725, 250)}, {}, {}};
    t["bidet"] = {{R(-170, -350, 170, -190)}, {}, {C(0, 150, 240)}};
    t["sink"] = {{R(-260, -210, 260, 210), R(-160, -120, 160, 120)}, {}, {C(0, 0, 45)}};
    t["cooktop"] = {{R(-310, -260, 310, 260)}, {}, {C(-150, 0, 130), C(160, 0, 90)}};
    t["oven"] = {{R(-310, -310, 310, 310), R(-215, -270, 215, 10)},
                 {},
                 {C(-140, 220, 32), C(0, 220, 32), C(140, 220, 32)}};
    t["fridge"] = {
        {R(-350, -900, 350, 900), L({{-350, 500}, {350, 500}}), L({{220, 900}, {220, 1250}})}, {}, {}};
    t["dishwasher"] = {{R(-310, -310, 310, 310), R(-210, -210, 210, 210), R(-150, 195, 150, 285)}, {}, {}};
    t["washer"] = {{R(-310, -310, 310, 310), R(-160, 195, 160, 285)}, {}, {C(0, -90, 210)}};
    t["counter"] = {{R(-1200, -310, 1200, 310), L({{-1200, 0}, {1200, 0}})}, {}, {}};
    t["counter-corner"] = {
        {P({{-600, 600}, {600, 600}, {600, -200}, {-200, -200}, {-200, -600}, {-600, -600}})}, {}, {}};
    t["bed-90"] = bett(900);
    t["bed-140"] = bett(1400);
    t["bed-180"] = bett(1800);
    t["table"] = tisch(1400, 800, 300);
    t["desk"] = mitLinien(tisch(1400, 700, 300), {R(240, -260, 660, 260)});
    // Three 300 mm chairs on each long side, centred at x = -600, 0 and 600. The table edge is at
    // y = 450 and the chairs begin at 600, which leaves a gap of 150.
    t["dining-table"] = mitLinien(tisch(1800, 900, 250),
                                  {R(-750, 600, -450, 900), R(-750, -900, -450, -600), R(-150, 600, 150, 900),
                                   R(-150, -900, 150, -600), R(450, 600, 750, 900), R(450, -900, 750, -600)});
    t["chair"] = {{R(-230, -310, 230, 150), L({{-230, 330}, {230, 330}}), L({{-230, 150}, {-230, 330}}),
                   L({{230, 150}, {230, 330}})},
                  {},
                  {}};
    t["armchair"] = {{R(-320, -420, 320, 220), L({{-320, 220}, {320, 220}}), L({{-450, -420}, {-450, 220}}),
                      L({{450, -420}, {450, 220}})},
                     {},
                     {}};
    t["sofa"] = {{R(-1000, -450, 1000, 250), L({{-1000, 250}, {1000, 250}}), L({{-700, -100}, {700, -100}}),
                  L({{-850, -450}, {-850, 250}}), L({{850, -450}, {850, 250}})},
                 {},
                 {}};
    t["wardrobe"] = {
        {R(-600, -310, 600, 310), L({{-200, -310}, {-200, 310}}), L({{200, -310}, {200, 310}})}, {}, {}};
    t["bookshelf"] = {
        {R(-450, -160, 450, 160), L({{-250, -160}, {-250, 160}}), L({{250, -160}, {250, 160}})}, {}, {}};
    t["outlet"] = {{L({{-60, -70}, {-60, 70}}), L({{60, -70}, {60, 70}})}, {}, {C(0, 0, 150)}};
    t["network-outlet"] = {{R(-75, -87.5, 75, 7.5)}, {}, {C(0, 0, 150)}};
    t["switch"] = {{L({{-20, -20}, {90, 90}})}, {}, {C(0, 0, 120)}};
    t["radiator"] = {{R(-500, -75, 500, 75), L({{-600, -75}, {-600, 75}}), L({{-200, -75}, {-200, 75}}),
                      L({{200, -75}, {200, 75}}), L({{600, -75}, {600, 75}})},
                     {},
                     {}};
    t["smoke-detector"] = {{L({{-170, -170}, {-260, -260}}), L({{170, 170}, {260, 260}}),
                            L({{-170, 170}, {-260, 260}}), L({{170, -170}, {260, -260}})},
                           {},
                           {C(0, 0, 110), C(0, 0, 35)}};
    t["ceiling-light"] = {{L({{-180, -180}, {180, 180}}), L({{-180, 180}, {180, -180}})}, {}, {C(0, 0, 250)}};
    t["thermostat"] = {{R(-110, -160, 110, 160)}, {}, {C(0, 40, 60)}};
    return t;
}

} // namespace

const Grafik& grafik(std::string_view symbolId) {
    static const auto t = tabelle();
    // Being a real drawing, the substitute also has a box, from -200 to 200 both ways, so an
    // unknown symbol keeps an extent.
    static const Grafik ersatz{{R(-200, -200, 200, 200)}, {}, {}};
    // The map is never changed after it is built, so the returned reference stays valid for as
    // long as the static objects live.
    const auto it = t.find(symbolId);
    return it == t.end() ? ersatz : it->second;
}

} // namespace kelvo::cad::CADSymbolGrafik
