// Measure texts and the live dimension.
#include "KelvoCAD/geometry/CADMassAnzeige.hpp"

#include "testsupport/KelvoTestTools.hpp"
#include <gtest/gtest.h>

#include <clocale>
#include <type_traits>

namespace kelvo::cad::CADMassAnzeige {
// Found only when the measure texts offer no number formatting of their own: callers take the texts.
struct KeineZahl {};
// Needs no body, since it is named inside decltype alone. A plain zahl(double, int) in the header
// would be preferred over this template, change the return type and stop the build at the
// assertion.
template <typename... A> KeineZahl zahl(A...);
} // namespace kelvo::cad::CADMassAnzeige
static_assert(std::is_same_v<decltype(kelvo::cad::CADMassAnzeige::zahl(1.0, 0)),
                             kelvo::cad::CADMassAnzeige::KeineZahl>);

namespace cad_mass_anzeige_tests {

using namespace kelvo::cad;
using E = CADVorlagenWerte::Einheiten;

TEST(CADMassAnzeige, Laengen) {
    // The unit is chosen before rounding: 999.6 is below 1000, so it stays in millimetres and then
    // rounds up to 1000.
    EXPECT_EQ(CADMassAnzeige::mass(999.6), "1000 mm");
    EXPECT_EQ(CADMassAnzeige::mass(1000), "1,00 m");
    EXPECT_EQ(CADMassAnzeige::mass(850), "850 mm");
    EXPECT_EQ(CADMassAnzeige::mass(0), "0 mm");
    // The switch to metres looks at the signed value, so negative lengths keep millimetres.
    EXPECT_EQ(CADMassAnzeige::mass(-1500), "-1500 mm");
    // Half-even on the decimal value, as the platform formatter rounds.
    EXPECT_EQ(CADMassAnzeige::mass(1015), "1,02 m");
    // 1.025 lies halfway and goes to the even 1,02, while 1.015 above goes up to the even 1,02.
    EXPECT_EQ(CADMassAnzeige::mass(1025), "1,02 m");
    EXPECT_EQ(CADMassAnzeige::mass(2.5), "2 mm");
    EXPECT_EQ(CADMassAnzeige::mass(1234, E::cm), "123,4 cm");
    EXPECT_EQ(CADMassAnzeige::mass(850, E::cm), "85,0 cm");
    EXPECT_EQ(CADMassAnzeige::mass(50, E::m), "0,05 m");
    // Passing mm still switches to metres from 1000 on, whereas cm keeps its unit at any size
    // tested here.
    EXPECT_EQ(CADMassAnzeige::mass(12346, E::mm), "12,35 m");
    EXPECT_EQ(CADMassAnzeige::mass(1234567, E::mm), "1234,57 m");
    EXPECT_EQ(CADMassAnzeige::mass(123456789, E::cm), "12345678,9 cm");
}

TEST(CADMassAnzeige, KoteRadiusWinkel) {
    // Levels are given in metres, and one that rounds to zero shows the plus-minus sign whatever
    // its own sign. The literal is split because the hex escape would otherwise swallow the digits
    // after it.
    EXPECT_EQ(CADMassAnzeige::kote(0.004), "\xc2\xb1"
                                           "0,00");
    EXPECT_EQ(CADMassAnzeige::kote(-0.004), "\xc2\xb1"
                                            "0,00");
    EXPECT_EQ(CADMassAnzeige::kote(0), "\xc2\xb1"
                                       "0,00");
    EXPECT_EQ(CADMassAnzeige::kote(0.006), "+0,01");
    EXPECT_EQ(CADMassAnzeige::kote(-2.5), "-2,50");
    EXPECT_EQ(CADMassAnzeige::kote(2.75), "+2,75");
    EXPECT_EQ(CADMassAnzeige::kote(-0.15), "-0,15");
    EXPECT_EQ(CADMassAnzeige::kote(1.005), "+1,00"); // 100.49999… before rounding
    EXPECT_EQ(CADMassAnzeige::kote(0.125), "+0,13"); // away from zero, not to even
    EXPECT_EQ(CADMassAnzeige::radius(499.5), "R 500");
    EXPECT_EQ(CADMassAnzeige::durchmesser(1200), "\xc3\x98 1200");
    // A full turn is not wrapped back to 0.
    EXPECT_EQ(CADMassAnzeige::winkel(359.6), "360\xc2\xb0");
    EXPECT_EQ(CADMassAnzeige::winkel(90), "90\xc2\xb0");
}

TEST(CADMassAnzeige, ProzessLocaleWirktNicht) {
    const char* alt = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because a later setlocale call may overwrite the returned text. The locale belongs
    // to the whole process and is put back at the end.
    const std::string gemerkt = alt ? alt : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        KELVO_WERKZEUG_FEHLT("no comma locale installed");
    EXPECT_EQ(CADMassAnzeige::mass(1250), "1,25 m");
    std::setlocale(LC_NUMERIC, gemerkt.c_str());
}

TEST(CADLiveBemassung, Beispiele) {
    const auto b = CADLiveBemassung::erzeuge({0, 0}, {1000, 0}, 200);
    ASSERT_TRUE(b);
    // The dimension line is shifted 200 to the left of the direction of travel, which is upwards
    // when drawing to the right.
    EXPECT_EQ(b->masslinieVon, (CADPoint{0, 200}));
    EXPECT_EQ(b->masslinieBis, (CADPoint{1000, 200}));
    EXPECT_EQ(b->hilfslinieVon, (CADLiveHilfslinie{{0, 0}, {0, 200}}));
    EXPECT_EQ(b->hilfslinieBis, (CADLiveHilfslinie{{1000, 0}, {1000, 200}}));
    EXPECT_EQ(b->massText, "1,00 m");
    EXPECT_EQ(b->winkelText, "0\xc2\xb0");
    EXPECT_EQ(b->textPosition, (CADPoint{500, 200}));

    const auto links = CADLiveBemassung::erzeuge({0, 0}, {-500, 0}, 200);
    ASSERT_TRUE(links);
    // Drawing to the left puts that same side below the line, hence the negative y.
    EXPECT_NEAR(links->masslinieVon.y, -200, 1e-12);
    EXPECT_EQ(links->massText, "500 mm");
    EXPECT_EQ(links->winkelText, "180\xc2\xb0");
    // Angles run counter-clockwise from 0, so straight down reads 270 and not -90.
    EXPECT_EQ(CADLiveBemassung::winkelTextFuer({0, 0}, {0, -100}), "270\xc2\xb0");

    EXPECT_FALSE(CADLiveBemassung::erzeuge({0, 0}, {1000, 0}, 0));
    EXPECT_FALSE(CADLiveBemassung::erzeuge({0, 0}, {1000, 0}, -5));
    // Points this close together give no usable direction, so no dimension is made.
    EXPECT_FALSE(CADLiveBemassung::erzeuge({0, 0}, {1e-10, 0}, 200));
}

} // namespace cad_mass_anzeige_tests
