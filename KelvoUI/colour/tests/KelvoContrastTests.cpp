/*
 * Checks contrast ratios, the pass verdicts drawn from them, their display text and the blending
 * of two colours. Colour texts go through a strict reader, and one unreadable text leaves ratio,
 * check and checkNonText without a result. The expected numbers come from hand-computed cases
 * first; the last test recomputes the ratios in a Python script and compares them pair by pair.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <sstream>
#include <string>
#include <type_traits>

#include "KelvoUI/colour/KelvoContrast.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "testsupport/KelvoTestTools.hpp"

namespace kontrast_tests {

using namespace kelvo::ui;

// A Result can't exist without its values, and being no aggregate it can't be built with some of
// them left out.
static_assert(!std::is_default_constructible_v<KelvoContrast::Result> &&
              !std::is_aggregate_v<KelvoContrast::Result>);

TEST(KelvoContrastTest, ReadsColourTextsStrictly) {
    for (const char* white : {"fff", "#FFF", "##FFFFFF#", " \n#ffffff\t\n"}) {
        ASSERT_TRUE(KelvoContrast::relativeLuminance(white)) << white;
        EXPECT_DOUBLE_EQ(*KelvoContrast::relativeLuminance(white), 1.0) << white;
    }
    // Eight digits are refused here, as are four. "-12345" has six characters but is still turned
    // down, and "#" has nothing left once trimmed.
    for (const char* unreadable : {"#FFFFFF80", "#ffff", "#ff ff ff", "", "#", "zzzzzz", "-12345", "+"}) {
        EXPECT_FALSE(KelvoContrast::relativeLuminance(unreadable)) << unreadable;
        EXPECT_FALSE(KelvoContrast::ratio(unreadable, "#fff")) << unreadable;
        EXPECT_FALSE(KelvoContrast::check("#000", unreadable, 12, 400)) << unreadable;
        EXPECT_FALSE(KelvoContrast::checkNonText(unreadable, "#000")) << unreadable;
    }
    // A leading plus is one of the six characters the integer parser takes.
    EXPECT_TRUE(KelvoContrast::relativeLuminance("+00000"));
}

TEST(KelvoContrastTest, RatiosAndRequirements) {
    // White over black is (1 + 0.05) / (0 + 0.05) = 21. The lighter colour goes on top of the
    // fraction, so swapping the arguments changes nothing.
    EXPECT_DOUBLE_EQ(*KelvoContrast::ratio("#000", "#fff"), 21.0);
    EXPECT_DOUBLE_EQ(*KelvoContrast::ratio("#fff", "#000"), 21.0);
    EXPECT_DOUBLE_EQ(*KelvoContrast::ratio("#123456", "123456"), 1.0);

    const double grau = *KelvoContrast::ratio("#777777", "#FFFFFF");
    EXPECT_NEAR(grau, 4.478, 0.001);
    struct Fall {
        double size, weight;
        bool passes;
    };
    // The grey's 4.478 lies between the requirements 3 and 4.5, so the verdict reveals which one
    // was chosen. The lower one applies from size 18 at any weight, and from size 14 at weight 700
    // or more; 699 and 13.9 fall just short.
    for (const Fall f : {Fall{12, 400, false}, Fall{18, 100, true}, Fall{14, 700, true}, Fall{14, 699, false},
                         Fall{13.9, 900, false}, Fall{17.9, 400, false}}) {
        const auto result = KelvoContrast::check("#777777", "#FFFFFF", f.size, f.weight);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->passes(), f.passes) << f.size << " " << f.weight;
    }
    // Meeting the requirement exactly counts as passing.
    EXPECT_TRUE((KelvoContrast::Result{3.0, 3.0}).passes());

    // The verdict uses the unrounded ratio: 2.9953 is shown as "3.00:1" and yet fails against 3.0.
    const auto nichtText = *KelvoContrast::checkNonText("#959595", "#fff");
    EXPECT_NEAR(nichtText.ratio, 2.9953, 0.0001);
    EXPECT_EQ(nichtText.required, 3.0);
    EXPECT_FALSE(nichtText.passes());
    EXPECT_EQ(nichtText.displayText().substr(0, 6), "3.00:1");
}

TEST(KelvoContrastTest, DisplayTextIgnoresTheLocale) {
    // setlocale returns null when the system lacks this locale; the text is then built under the
    // locale already in force. Where it exists, its decimal comma would turn "4.48" into "4,48" if
    // the formatting followed it. The setting is process-wide, so it is put back right after the
    // text is built.
    const char* vorher = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    const std::string text = (KelvoContrast::Result{4.478, 4.5}).displayText();
    if (vorher != nullptr) std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(text, "4.48:1 \u00B7 " + L10n::resolve("a11y.contrast.required") + " 4.5:1");
    EXPECT_EQ((KelvoContrast::Result{21, 4.5}).displayText().substr(0, 7), "21.00:1");
}

TEST(KelvoContrastTest, Blends) {
    struct Fall {
        const char *vorne, *hinten;
        double alpha;
        const char* soll;
    };
    // Each channel is mixed and rounded: 255 × 0.5 = 127.5 gives 0x80, and at alpha 0.25 red is
    // 63.75, so 0x40, and blue 191.25, so 0xBF. Alphas beyond 0 to 1 act as the nearer end. Unlike
    // the luminance reader, blend accepts eight digits but ignores the last two: 80 doesn't weaken
    // the red.
    for (const Fall f :
         {Fall{"#000", "#fff", 0.5, "#808080"}, Fall{"#FF0000", "#0000FF", 0.25, "#4000BF"},
          Fall{"#fff", "#000000", 1.0, "#FFFFFF"}, Fall{"#123456", "#abcdef", 2, "#123456"},
          Fall{"#123456", "#abcdef", -1, "#ABCDEF"}, Fall{"#FF000080", "#000", 1, "#FF0000"}}) {
        const auto farbe = KelvoContrast::blend(f.vorne, f.hinten, f.alpha);
        ASSERT_TRUE(farbe) << f.vorne;
        EXPECT_EQ(*farbe, f.soll) << f.vorne << " over " << f.hinten;
    }
    EXPECT_FALSE(KelvoContrast::blend("zz", "#fff", 0.5));
    EXPECT_FALSE(KelvoContrast::blend("#fff", "#ffff", 0.5));
}

TEST(KelvoContrastTest, AgreesWithPython) {
    if (kelvo::testwerkzeuge::befehlsAusgabe("/usr/bin/python3 -c 'print(\"ok\")' 2>&1").find("ok") ==
        std::string::npos)
        KELVO_WERKZEUG_FEHLT("/usr/bin/python3 fehlt");
    const std::pair<const char*, const char*> paare[] = {
        {"1D1D1F", "FFFFFF"}, {"777777", "FFFFFF"}, {"0A84FF", "1C1C1E"}, {"FF9500", "F2F2F7"},
        {"34C759", "000000"}, {"0A0A0A", "0B0B0B"}, {"808080", "404040"}, {"E5E5EA", "8E8E93"}};
    // The script is passed to the shell inside double quotes, so it may contain single quotes
    // only. It prints 15 decimals, enough for the 1e-12 tolerance below.
    std::string skript = "def lin(c):\n c = c / 255.0\n return c / 12.92 if c <= 0.03928 else ((c + 0.055) / "
                         "1.055) ** 2.4\ndef lum(h):\n v = int(h, 16)\n return 0.2126 * lin(v >> 16 & 255) + "
                         "0.7152 * lin(v >> 8 & 255) + 0.0722 * lin(v & 255)\nfor a, b in [";
    for (const auto& [a, b] : paare)
        skript += "('" + std::string(a) + "','" + b + "'),";
    skript += "]:\n x, y = lum(a), lum(b)\n print('%.15f' % ((max(x, y) + 0.05) / (min(x, y) + 0.05)))\n";
    std::istringstream zeilen(kelvo::testwerkzeuge::befehlsAusgabe("/usr/bin/python3 -c \"" + skript + "\""));
    for (const auto& [a, b] : paare) {
        // If a line is missing this stays -1, and unreadable text stores 0. No contrast ratio is
        // below 1, so both fail the comparison.
        double soll = -1;
        zeilen >> soll;
        EXPECT_NEAR(*KelvoContrast::ratio(a, b), soll, 1e-12) << a << " on " << b;
    }
}

} // namespace kontrast_tests
