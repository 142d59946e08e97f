// SVG painter: document frame, numbers, element forms, arcs, clip groups, dashes, escaping.
#include "KelvoCAD/plan/SVGPlanMaler.hpp"
#include "KelvoCAD/tests/plan/PlanTestHilfen.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kelvo::cad {

namespace svg_plan_maler_tests {
namespace {

using namespace testhilfen;

// bogenStrich takes its angles in radians.
constexpr double pi = std::numbers::pi;

// The elements between the root line and the closing tag.
std::string inhalt(const SVGPlanMaler& m) {
    // The first ">\n" ends the root line and the last "\n</svg>" starts the closing line. On an
    // empty sheet both positions are the same and the result is an empty string. The size of 100
    // matches the painters made with height 100 in the tests below.
    const std::string s = m.svg(100, 100);
    const auto a = s.find(">\n") + 2;
    const auto b = s.rfind("\n</svg>");
    return s.substr(a, b - a);
}

TEST(SVGPlanMaler, LeeresBlattUndZahlen) {
    // The constructor takes the sheet height, against which y is turned over; svg takes the size
    // written into the root line.
    EXPECT_EQ(SVGPlanMaler(841.8897637795277).svg(595.2755905511812, 841.8897637795277),
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"595.28pt\" height=\"841.89pt\" "
              "viewBox=\"0 0 595.28 841.89\">\n\n</svg>\n");
    struct Fall {
        double wert;
        const char* text;
    };
    // Values that round to zero lose their minus sign, as -0.004 and -0.0 show, while -0.005
    // rounds away from zero and keeps it. 1e20 is beyond a 64-bit integer and must still come out
    // in full, without an exponent.
    for (const auto& f : std::vector<Fall>{{0.005, "0.01"},
                                           {-0.005, "-0.01"},
                                           {-0.004, "0.00"},
                                           {12.5, "12.50"},
                                           {595.2755905511812, "595.28"},
                                           {-0.0, "0.00"},
                                           {1e20, "100000000000000000000.00"}}) {
        EXPECT_EQ(SVGPlanMaler::zahl(f.wert), f.text) << f.wert;
    }
}

TEST(SVGPlanMaler, Elemente) {
    // Plan y runs up and SVG y runs down, so a sheet height of 100 writes y as 100 - y: the point
    // (10, 5) becomes 10.00,95.00.
    SVGPlanMaler m(100);
    m.pfadStrich({{0, 0}, {10, 0}, {10, 5}}, true, PlanFarbe::schwarz(), 0.5);
    m.flaecheFuellen({{0, 0}, {10, 0}}, PlanFarbe::schwarz()); // too few: nothing
    m.pfadStrich({{0, 0}}, false, PlanFarbe::schwarz(), 0.5);  // too few: nothing
    m.linieStrich({1, 2}, {3, 4}, PlanFarbe::grau(), 0.25);
    m.kreisStrich({50, 40}, 10, PlanFarbe::dunkelgrau(), 1);
    // A plan rectangle starts at its lower edge, an SVG one at its upper edge: y is 100 - 20 - 40
    // = 40.
    m.rechteckStrich({10, 20, 30, 40}, PlanFarbe::weiss(), 2);
    m.rechteckFuellen({10, 20, 30, 40}, PlanFarbe::rgb(1, 0.5, 0));
    m.flaecheFuellen({{0, 0}, {10, 0}, {10, 5}}, PlanFarbe::schwarz());
    m.text("Raum 1", {5, 6}, 8.5, PlanFarbe::schwarz());
    m.linieStrich({NAN, 0}, {1, 1}, PlanFarbe::schwarz(), 1); // not drawable: nothing
    // From 40 back by 30 and from 60 back by 40 covers x 10 to 40 and y 20 to 60, the area of {10,
    // 20, 30, 40}.
    m.rechteckFuellen({40, 60, -30, -40}, PlanFarbe::grau()); // negative size: the same place
    // Eleven calls leave eight elements. Comparing the whole text also shows that the skipped
    // calls leave no blank line and that the order is kept.
    EXPECT_EQ(
        inhalt(m),
        "<path d=\"M0.00,100.00 L10.00,100.00 L10.00,95.00 Z\" fill=\"none\" stroke=\"#000000\" "
        "stroke-width=\"0.50\"/>\n"
        "<path d=\"M1.00,98.00 L3.00,96.00\" fill=\"none\" stroke=\"#808080\" stroke-width=\"0.25\"/>\n"
        "<circle cx=\"50.00\" cy=\"60.00\" r=\"10.00\" fill=\"none\" stroke=\"#404040\" "
        "stroke-width=\"1.00\"/>\n"
        "<rect x=\"10.00\" y=\"40.00\" width=\"30.00\" height=\"40.00\" fill=\"none\" stroke=\"#FFFFFF\" "
        "stroke-width=\"2.00\"/>\n"
        "<rect x=\"10.00\" y=\"40.00\" width=\"30.00\" height=\"40.00\" fill=\"#FF8000\" stroke=\"none\"/>\n"
        "<path d=\"M0.00,100.00 L10.00,100.00 L10.00,95.00 Z\" fill=\"#000000\" stroke=\"none\"/>\n"
        "<text x=\"5.00\" y=\"94.00\" font-family=\"Helvetica\" font-size=\"8.50\" fill=\"#000000\">Raum "
        "1</text>\n"
        "<rect x=\"10.00\" y=\"40.00\" width=\"30.00\" height=\"40.00\" fill=\"#808080\" stroke=\"none\"/>");
}

TEST(SVGPlanMaler, Boegen) {
    struct Fall {
        // Arcs run counterclockwise in the plan from start to ende. An end below the start is
        // raised by a turn: 0 to -pi/2 becomes 3 pi/2, which is more than half a turn and sets the
        // large-arc flag.
        double start, ende;
        const char* d;
    };
    // Radius 10 about (50, 50) on a 100-pt sheet.
    for (const auto& f : std::vector<Fall>{
             {0, pi / 2, "M60.00,50.00 A10.00,10.00 0 0 0 50.00,40.00"},
             {0, 3 * pi / 2, "M60.00,50.00 A10.00,10.00 0 1 0 50.00,60.00"},
             {0, -pi / 2, "M60.00,50.00 A10.00,10.00 0 1 0 50.00,60.00"},
             {pi / 2, 0, "M50.00,40.00 A10.00,10.00 0 1 0 60.00,50.00"},
             // Full turns come out as two halves through the opposite point.
             {1, 1, "M55.40,41.59 A10.00,10.00 0 1 0 44.60,58.41 A10.00,10.00 0 1 0 55.40,41.59"},
             {0, 2 * pi, "M60.00,50.00 A10.00,10.00 0 1 0 40.00,50.00 A10.00,10.00 0 1 0 60.00,50.00"}}) {
        SVGPlanMaler m(100);
        // Equal angles mean a full circle, not an empty arc. SVG draws nothing for an arc whose
        // two ends coincide, hence the two halves. For start 1 the first point is 50 + 10 cos 1 =
        // 55.40 and 100 - (50 + 10 sin 1) = 41.59.
        m.bogenStrich({50, 50}, 10, f.start, f.ende, PlanFarbe::schwarz(), 1);
        EXPECT_EQ(inhalt(m), std::string("<path d=\"") + f.d +
                                 "\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1.00\"/>")
            << f.start << " → " << f.ende;
    }
}

TEST(SVGPlanMaler, ClipGruppenUndStrichmuster) {
    SVGPlanMaler m(100);
    m.clipEnde(); // no open group: nothing
    // Set before the group opens and still in force inside it: the line there carries
    // stroke-dasharray "3.00 1.50".
    m.strichmuster({3, 1.5});
    m.clipBeginn({0, 0, 50, 50});
    m.linieStrich({0, 0}, {1, 1}, PlanFarbe::schwarz(), 1);
    m.clipEnde();
    m.clipBeginn({10, 10, 20, 20});
    // Fills have no stroke, so they come out without a dash pattern.
    m.rechteckFuellen({0, 0, 1, 1}, PlanFarbe::schwarz());
    m.clipEnde();
    m.clipBeginn({5, 5, 5, 5});
    // An empty list means solid again, so the circle after it has no stroke-dasharray.
    m.strichmuster({});
    m.kreisStrich({1, 1}, 1, PlanFarbe::schwarz(), 1);
    m.clipEnde();
    // Each clip gets the next number for its id, so that a group refers to its own rectangle. The
    // flip works as for other rectangles: {10, 10, 20, 20} starts at y 100 - 10 - 20 = 70.
    EXPECT_EQ(inhalt(m),
              "<clipPath id=\"planClip1\"><rect x=\"0.00\" y=\"50.00\" width=\"50.00\" "
              "height=\"50.00\"/></clipPath>\n"
              "<g clip-path=\"url(#planClip1)\">\n"
              "<path d=\"M0.00,100.00 L1.00,99.00\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1.00\" "
              "stroke-dasharray=\"3.00 1.50\"/>\n</g>\n"
              "<clipPath id=\"planClip2\"><rect x=\"10.00\" y=\"70.00\" width=\"20.00\" "
              "height=\"20.00\"/></clipPath>\n"
              "<g clip-path=\"url(#planClip2)\">\n"
              "<rect x=\"0.00\" y=\"99.00\" width=\"1.00\" height=\"1.00\" fill=\"#000000\" "
              "stroke=\"none\"/>\n</g>\n"
              "<clipPath id=\"planClip3\"><rect x=\"5.00\" y=\"90.00\" width=\"5.00\" "
              "height=\"5.00\"/></clipPath>\n"
              "<g clip-path=\"url(#planClip3)\">\n"
              "<circle cx=\"1.00\" cy=\"99.00\" r=\"1.00\" fill=\"none\" stroke=\"#000000\" "
              "stroke-width=\"1.00\"/>\n"
              "</g>");
    // Groups still open at the end are not written.
    m.clipBeginn({0, 0, 1, 1});
    m.linieStrich({0, 0}, {1, 1}, PlanFarbe::schwarz(), 1);
    // This is the fourth clip of the painter, so the missing id planClip4 shows that the open
    // group was left out.
    EXPECT_EQ(m.svg(100, 100).find("planClip4"), std::string::npos);
}

TEST(SVGPlanMaler, TextIstWohlgeformt) {
    brauche("xmllint");
    // Quotes may stay as they are in element text; they would matter only inside an attribute.
    EXPECT_EQ(SVGPlanMaler::escape("a<b&c>d \"q\" 'a'"), "a&lt;b&amp;c&gt;d \"q\" 'a'");
    // XML 1.0 allows tab but not the other control characters here, nor U+FFFE (EF BF BE), so
    // these vanish. The lone byte FF is not UTF-8 and becomes U+FFFD (EF BF BD). The literal is
    // split before "C", which the compiler would otherwise read as another digit of \xBE.
    EXPECT_EQ(SVGPlanMaler::escape(std::string("A\x01\x1F\tB\xEF\xBF\xBE") + "C\xFF"), "A\tBC\xEF\xBF\xBD");
    SVGPlanMaler m(100);
    // Split for the same reason, as the c of "che" is a hex digit too. The C0 at the end begins a
    // UTF-8 sequence that is not continued.
    m.text(std::string("K\xC3\xBC") + "che <1> & \x07\x0B Flur\xC0", {1, 1}, 3, PlanFarbe::schwarz());
    m.bogenStrich({50, 50}, 20, 0, 2 * pi, PlanFarbe::schwarz(), 1);
    const std::string datei = temporaer("text.svg");
    schreibeDatei(datei, m.svg(100, 100));
    const auto lauf = fuehreAus("xmllint --noout '" + datei + "'");
    EXPECT_EQ(lauf.status, 0) << lauf.ausgabe;
    std::filesystem::remove(datei);
}

} // namespace
} // namespace svg_plan_maler_tests

} // namespace kelvo::cad
