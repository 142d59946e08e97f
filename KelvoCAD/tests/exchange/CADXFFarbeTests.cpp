// Colour index table and hex conversions; release names.
#include "KelvoCAD/exchange/CADXFFarbe.hpp"
#include "KelvoCAD/exchange/CADXFVersion.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace kelvo::cad;

TEST(CADXFFarbe, TelltaleRowsOfTheComputedTable) {
    struct Zeile {
        int index, r, g, b;
    };
    // The rows fix how the shades are computed. In a group of ten the even indices darken the
    // colour, and the odd ones are its paler partners. Fractions are cut off: 0.3 of 255 is 76.5
    // and gives 76 at index 18.
    const Zeile zeilen[] = {
        {0, 0, 0, 0},        {7, 255, 255, 255}, {9, 192, 192, 192},  {10, 255, 0, 0},
        {11, 255, 127, 127}, {12, 204, 0, 0},    {13, 204, 102, 102}, {14, 153, 0, 0},
        {15, 153, 76, 76},   {16, 127, 0, 0},    {17, 127, 63, 63},   {18, 76, 0, 0},
        {19, 76, 38, 38},    {20, 255, 63, 0},   {21, 255, 159, 127}, {30, 255, 127, 0},
        {50, 255, 255, 0},   {60, 191, 255, 0},  {140, 0, 191, 255},  {240, 255, 0, 63},
        {249, 76, 38, 47},   {250, 51, 51, 51},  {251, 80, 80, 80},   {254, 190, 190, 190},
        {255, 255, 255, 255}};
    for (const auto& z : zeilen) {
        EXPECT_EQ(CADXFFarbe::palette()[z.index], (CADXFFarbe::RGB{z.r, z.g, z.b})) << "index " << z.index;
    }
}

TEST(CADXFFarbe, AciOfHexTexts) {
    struct Fall {
        std::optional<std::string> hex;
        int aci;
    };
    // Texts that are no six-digit colour give 7, and so do greys close to black or white: #181818
    // and #E7E7E7 do, #E6E6E6 no longer does. Other colours take the nearest entry. The green of
    // #FFA500 is 165, which is 26 away from the 191 of index 40 but 38 from the 127 of index 30.
    const Fall faelle[] = {{std::nullopt, 7}, {"", 7},          {"red", 7},          {"#F00", 7},
                           {"#12345G", 7},    {"#000000", 7},   {"#181818", 7},      {"#FFFFFF", 7},
                           {"#E7E7E7", 7},    {"#E6E6E6", 9},   {"#FF0000", 1},      {"#808080", 8},
                           {"#7F7F7F", 8},    {"#00ff00", 3},   {" \t#00FF00  ", 3}, {"##00FF00", 3},
                           {"#190000", 18},   {"#333333", 250}, {"#5A5A5A", 251},    {"#FFA500", 40},
                           {"#8B4513", 36},   {"\n#00FF00", 7}};
    for (const auto& f : faelle) {
        const std::optional<std::string_view> hex =
            f.hex ? std::optional<std::string_view>(*f.hex) : std::nullopt;
        EXPECT_EQ(CADXFFarbe::aci(hex), f.aci) << (f.hex ? *f.hex : "(none)");
    }
    // Horizontal white space beyond ASCII goes too (no-break and ideographic space); a line break stays.
    EXPECT_EQ(CADXFFarbe::aci("\u00A0#00FF00\u3000"), 3);
    EXPECT_EQ(CADXFFarbe::aci("\u2028#00FF00"), 7);
}

TEST(CADXFFarbe, HexOfIndex) {
    EXPECT_EQ(CADXFFarbe::hex(1), "#FF0000");
    EXPECT_EQ(CADXFFarbe::hex(11), "#FF7F7F");
    EXPECT_EQ(CADXFFarbe::hex(250), "#333333");
    EXPECT_EQ(CADXFFarbe::hex(255), "#FFFFFF");
    // Index 7 has a row in the table but no hex text, just like numbers outside 1 to 255.
    for (const long long ohne : {0LL, 7LL, 256LL, -1LL})
        EXPECT_EQ(CADXFFarbe::hex(ohne), std::nullopt) << ohne;
    // Every index that has a text reads back to itself unless an earlier index holds the same colour.
    for (int i = 1; i <= 254; ++i) {
        // There is no text for 7, so the dereference below would read an empty optional.
        if (i == 7) continue;
        const int zurueck = CADXFFarbe::aci(*CADXFFarbe::hex(i));
        // Colours are compared instead of indices because some repeat: index 10 gives #FF0000,
        // which reads back as index 1.
        EXPECT_EQ(CADXFFarbe::palette()[zurueck], CADXFFarbe::palette()[i]) << i;
    }
}

TEST(CADXFFarbe, ConcurrentFirstUseSeesOneTable) {
    std::vector<std::thread> faeden;
    std::vector<int> ergebnisse(8);
    // Every thread writes to its own element of a vector that already has its full size, so the
    // results need no lock. The index is captured by value because the loop goes on while the
    // threads run.
    for (int i = 0; i < 8; ++i)
        faeden.emplace_back([&ergebnisse, i] { ergebnisse[i] = CADXFFarbe::aci("#5A5A5A"); });
    for (auto& f : faeden)
        f.join();
    for (const int e : ergebnisse)
        EXPECT_EQ(e, 251);
}

TEST(CADXFVersion, RawValuesAndCodes) {
    EXPECT_EQ(ausText<CADXFVersion>("r12"), CADXFVersion::r12);
    EXPECT_EQ(ausText<CADXFVersion>("acad2000"), CADXFVersion::acad2000);
    // The names must match exactly, including their case. The code in the file header is a
    // different value and is not accepted as a name.
    for (const char* nicht : {"R12", "2000", "AC1015"})
        EXPECT_EQ(ausText<CADXFVersion>(nicht), std::nullopt) << nicht;
    EXPECT_EQ(acadver(CADXFVersion::r12), "AC1009");
    EXPECT_EQ(acadver(CADXFVersion::acad2000), "AC1015");
    EXPECT_EQ(alleFaelle<CADXFVersion>(),
              (std::vector<CADXFVersion>{CADXFVersion::r12, CADXFVersion::acad2000}));
}
