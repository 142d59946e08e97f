/*
 * The axes that availableAxes reports are checked against an independent reading of the same font
 * by fontTools, run through shell commands, and against families that must yield an empty list.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoUI/design/fonts/FontAxis.hpp"
#include "testsupport/KelvoTestTools.hpp"

namespace font_axis_tests {

using namespace kelvo::ui;

// An axis is made from all six of its values.
static_assert(!std::is_default_constructible_v<FontAxis>);

// fontTools reads the fvar table of the file fontconfig picks for the family; we must list the same axes.
TEST(FontAxisTest, InterAxesMatchFontTools) {
    const std::string datei = kelvo::testwerkzeuge::befehlsAusgabe("fc-match -f '%{file}' Inter 2>/dev/null");
    // fc-match answers with a substitute when the family is not installed, so the path itself has
    // to name Inter before it is used as the reference.
    if (datei.find("Inter") == std::string::npos)
        KELVO_WERKZEUG_FEHLT("the Inter variable font (fonts-inter-variable)");
    // Prints one JSON array per axis in the order tag, minimum, default, maximum, name, which the
    // loop below reads as e[0] to e[4]. The script stands between double quotes on the command
    // line, so it uses only single quotes itself.
    const std::string skript = "import json,sys\n"
                               "from fontTools.ttLib import TTFont\n"
                               "f=TTFont(sys.argv[1])\n"
                               "print(json.dumps([[a.axisTag,a.minValue,a.defaultValue,a.maxValue,f['name']."
                               "getDebugName(a.axisNameID)]"
                               " for a in f['fvar'].axes]))\n";
    const std::string json = kelvo::testwerkzeuge::befehlsAusgabe("/usr/bin/python3 -c \"" + skript + "\" '" +
                                                                  datei + "' 2>/dev/null");
    // Error output is discarded, so a failed import or script shows up here as empty text.
    if (json.empty()) KELVO_WERKZEUG_FEHLT("fontTools (python3-fonttools)");

    const auto erwartet = kelvo::json::JSONValue::parse(json);
    const auto achsen = availableAxes("Inter");
    // This stops the test on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(achsen.size(), erwartet.asArray()->size());
    // Two empty lists would have equal sizes and leave the loop with nothing to compare.
    ASSERT_FALSE(achsen.empty());
    for (size_t i = 0; i < achsen.size(); ++i) {
        const auto& e = *(*erwartet.asArray())[i].asArray();
        EXPECT_EQ(achsen[i].tag, *e[0].asString());
        EXPECT_EQ(achsen[i].minimum, *e[1].doubleValue());
        EXPECT_EQ(achsen[i].defaultValue, *e[2].doubleValue());
        EXPECT_EQ(achsen[i].maximum, *e[3].doubleValue());
        EXPECT_EQ(achsen[i].name, *e[4].asString());
    }
    // The identifier is the tag's four ASCII bytes, first letter highest: w 0x77, g 0x67, h 0x68,
    // t 0x74.
    EXPECT_EQ(achsen[0].identifier, 0x77676874); // Inter lists wght first
}

TEST(FontAxisTest, EmptyFamilyAndStaticFontsListNone) {
    EXPECT_TRUE(availableAxes("").empty());
    // DejaVu Sans has no variations.
    EXPECT_TRUE(availableAxes("DejaVu Sans").empty());
}

} // namespace font_axis_tests
