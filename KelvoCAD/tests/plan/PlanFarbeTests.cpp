// Plan colours: reading colour texts and the SVG hex form.
#include "KelvoCAD/plan/PlanFarbe.hpp"
#include "KelvoCAD/plan/SVGPlanMaler.hpp"

#include <gtest/gtest.h>

namespace kelvo::cad {
namespace {

// Reads colour texts with markenfarbe and compares the result with a PlanFarbe, then writes
// colours out through SVGPlanMaler::hex. The two directions meet in the second test, where hex is
// given colours that markenfarbe has just read, so lower-case digits go in and upper-case digits
// come out.
TEST(PlanFarbe, Markenfarbe) {
    // A channel is its byte over 255: 0x19 is 25, 0x76 is 118 and 0xD2 is 210, which makes this
    // the colour of #1976d2.
    const auto blau = PlanFarbe::rgb(25 / 255.0, 118 / 255.0, 210 / 255.0);
    struct Fall {
        std::optional<std::string_view> text;
        PlanFarbe erwartet;
    };
    // Black answers a missing text, a wrong number of digits and a digit outside 0-F. White space
    // around the digits is dropped, the Unicode kinds included, and the number of # signs in front
    // does not matter.
    for (const auto& f : std::vector<Fall>{{std::nullopt, PlanFarbe::schwarz()},
                                           {"", PlanFarbe::schwarz()},
                                           {"#12345", PlanFarbe::schwarz()},
                                           {"#GG0000", PlanFarbe::schwarz()},
                                           {"#1234567", PlanFarbe::schwarz()},
                                           {" #1976d2\n", blau},
                                           {"##1976D2", blau},
                                           {"\u00A0#1976d2\u2028", blau},
                                           {"\u3000#1976d2\u0085", blau},
                                           {"1976D2", blau},
                                           {"#FFFFFF", PlanFarbe::rgb(1, 1, 1)}}) {
        EXPECT_EQ(PlanFarbe::markenfarbe(f.text), f.erwartet) << f.text.value_or("(none)");
    }
    // The hex form cannot tell these two apart, since both print as #FFFFFF; only comparing the
    // PlanFarbe values does.
    EXPECT_NE(PlanFarbe::markenfarbe("#FFFFFF"), PlanFarbe::weiss());
}

TEST(PlanFarbe, Hex) {
    struct Fall {
        PlanFarbe farbe;
        const char* hex;
    };
    // A channel of 0.5 is 127.5 of 255 and prints as 80, that is 128, so halves round up.
    for (const auto& f : std::vector<Fall>{{PlanFarbe::schwarz(), "#000000"},
                                           {PlanFarbe::dunkelgrau(), "#404040"},
                                           {PlanFarbe::grau(), "#808080"},
                                           {PlanFarbe::weiss(), "#FFFFFF"},
                                           {PlanFarbe::rgb(1, 0.5, 0), "#FF8000"},
                                           {PlanFarbe::markenfarbe("#D32F2F"), "#D32F2F"},
                                           {PlanFarbe::markenfarbe("#0a0b0c"), "#0A0B0C"}}) {
        EXPECT_EQ(SVGPlanMaler::hex(f.farbe), f.hex);
    }
}

} // namespace
} // namespace kelvo::cad
