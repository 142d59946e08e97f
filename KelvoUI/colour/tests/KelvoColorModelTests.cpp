// Colour models and channels, the hex text of a colour, and the swatch store in the user defaults.
#include <gtest/gtest.h>
#include <type_traits>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/colour/HexColor.hpp"
#include "KelvoUI/colour/KelvoColorChannel.hpp"
#include "KelvoUI/colour/KelvoColorModel.hpp"
#include "KelvoUI/colour/KelvoFarbfeldSpeicher.hpp"
#include "KelvoUI/colour/KelvoPaletteColor.hpp"
#include "KelvoUI/colour/KelvoSwatchQuelle.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

namespace kelvo_color_model_tests {

using namespace kelvo::ui;
using DesignTokens::KelvoColor;
using C = KelvoColorChannel;

// Red, green and blue may differ by 1e-9 because conversions divide and multiply; alpha has to
// match exactly, since a conversion should only hand it on. The text in was names the case in the
// failure output.
void erwarteFarbe(const KelvoColor& ist, const KelvoColor& soll, const std::string& was) {
    EXPECT_NEAR(ist.red, soll.red, 1e-9) << was;
    EXPECT_NEAR(ist.green, soll.green, 1e-9) << was;
    EXPECT_NEAR(ist.blue, soll.blue, 1e-9) << was;
    EXPECT_EQ(ist.alpha, soll.alpha) << was;
}

// Not being an aggregate matters as well: braces then have to go through the constructor and
// cannot leave a field out.
static_assert(!std::is_default_constructible_v<KelvoPaletteColor> && !std::is_aggregate_v<KelvoPaletteColor>);

TEST(KelvoColorModelTest, HSBAndCMYKOfKnownColours) {
    struct Fall {
        KelvoColor farbe;
        KelvoColor::HSB hsb;
        KelvoColor::CMYK cmyk;
        const char* hex;
    };
    // First row by hand: the largest component is 0.6 and the smallest 0.2, so saturation is 0.4 /
    // 0.6 = 2/3. Blue is largest, so hue is (4 + (0.2 - 0.4) / 0.4) / 6 = 3.5 / 6 = 7/12. Key is 1
    // - 0.6 = 0.4, cyan (0.6 - 0.2) / 0.6 = 2/3 and magenta (0.6 - 0.4) / 0.6 = 1/3. Greys have no
    // hue and black has no ink share to divide by, so those values are expected as 0.
    const Fall faelle[] = {
        {{0.2, 0.4, 0.6, 1}, {7.0 / 12, 2.0 / 3, 0.6}, {2.0 / 3, 1.0 / 3, 0, 0.4}, "#336699"},
        {{0.5, 0.5, 0.5, 1}, {0, 0, 0.5}, {0, 0, 0, 0.5}, "#808080"},
        {{0, 0, 0, 1}, {0, 0, 0}, {0, 0, 0, 1}, "#000000"},
        {{1, 1, 1, 1}, {0, 0, 1}, {0, 0, 0, 0}, "#FFFFFF"},
        {{1, 1, 0, 1}, {1.0 / 6, 1, 1}, {0, 0, 1, 0}, "#FFFF00"},
        {{1, 0.5, 0, 1}, {1.0 / 12, 1, 1}, {0, 0.5, 1, 0}, "#FF8000"},  // 127.5 rounds up
        {{1, 0, 0.5, 1}, {11.0 / 12, 1, 1}, {0, 1, 0.5, 0}, "#FF0080"}, // fmod keeps the sign
        {{0, 1, 1, 1}, {0.5, 1, 1}, {1, 0, 0, 0}, "#00FFFF"},           // green wins the tie over blue
    };
    for (const auto& f : faelle) {
        const auto hsb = f.farbe.hsb();
        const auto cmyk = f.farbe.cmyk();
        EXPECT_NEAR(hsb.hue, f.hsb.hue, 1e-12) << f.hex;
        EXPECT_NEAR(hsb.saturation, f.hsb.saturation, 1e-12) << f.hex;
        EXPECT_NEAR(hsb.brightness, f.hsb.brightness, 1e-12) << f.hex;
        EXPECT_NEAR(cmyk.cyan, f.cmyk.cyan, 1e-12) << f.hex;
        EXPECT_NEAR(cmyk.magenta, f.cmyk.magenta, 1e-12) << f.hex;
        EXPECT_NEAR(cmyk.yellow, f.cmyk.yellow, 1e-12) << f.hex;
        EXPECT_NEAR(cmyk.key, f.cmyk.key, 1e-12) << f.hex;
        EXPECT_EQ(f.farbe.hexString(), f.hex);
        // And back again, alpha carried through.
        erwarteFarbe(KelvoColor::fromHSB(hsb.hue, hsb.saturation, hsb.brightness, 0.25),
                     {f.farbe.red, f.farbe.green, f.farbe.blue, 0.25}, f.hex);
        // The opacity 0.25 differs from the table's 1, so a result that ignored the argument would
        // be noticed.
        erwarteFarbe(KelvoColor::fromCMYK(cmyk.cyan, cmyk.magenta, cmyk.yellow, cmyk.key, 0.25),
                     {f.farbe.red, f.farbe.green, f.farbe.blue, 0.25}, f.hex);
    }
}

TEST(KelvoColorModelTest, HSBAgreesWithPythonsColorsys) {
    // The shell echoes ok only after a successful import, so this covers a missing interpreter as
    // well as a missing module.
    if (kelvo::testwerkzeuge::befehlsAusgabe("/usr/bin/python3 -c 'import colorsys' 2>&1 && echo ok")
            .find("ok") == std::string::npos)
        KELVO_WERKZEUG_FEHLT("/usr/bin/python3 fehlt");
    const KelvoColor farben[] = {{0.2, 0.4, 0.6, 1}, {0.9, 0.1, 0.3, 1},  {0.25, 0.75, 0.5, 1},
                                 {0.7, 0.7, 0.2, 1}, {0.1, 0.05, 0.8, 1}, {0.6, 0.6, 0.6, 1}};
    std::string skript = "import colorsys\nfor c in [";
    // std::to_string writes six decimals; the components have at most two, so Python receives the
    // same decimal values.
    for (const auto& f : farben)
        skript +=
            "(" + std::to_string(f.red) + "," + std::to_string(f.green) + "," + std::to_string(f.blue) + "),";
    // The script uses single quotes inside because the shell command wraps it in double quotes.
    // Twelve decimals are finer than the tolerance of 1e-9 below.
    skript += "]: print('%.12f %.12f %.12f' % colorsys.rgb_to_hsv(*c))\n";
    std::istringstream zeilen(kelvo::testwerkzeuge::befehlsAusgabe("/usr/bin/python3 -c \"" + skript + "\""));
    // Python prints one line per colour in array order, so this loop and the output stay in step.
    for (const auto& f : farben) {
        double h = -1, s = -1, v = -1;
        zeilen >> h >> s >> v;
        // Ends the test before numbers that were never read are compared.
        ASSERT_TRUE(zeilen) << "python gave too little";
        const auto hsb = f.hsb();
        EXPECT_NEAR(hsb.hue, h, 1e-9);
        EXPECT_NEAR(hsb.saturation, s, 1e-9);
        EXPECT_NEAR(hsb.brightness, v, 1e-9);
    }
}

TEST(KelvoColorModelTest, HueWrapsAndCMYKKeyOneIsBlack) {
    // The colour at hue 0, full red; whole turns in either direction have to land on it.
    const KelvoColor null = KelvoColor::fromHSB(0, 1, 1, 1);
    for (const double hue : {1.0, 2.0, -1.0})
        erwarteFarbe(KelvoColor::fromHSB(hue, 1, 1, 1), null, "hue " + std::to_string(hue));
    // -0.25 wraps to 0.75, and 0.75 * 6 = 4.5 lies halfway between blue and magenta, hence red 0.5
    // and blue 1.
    erwarteFarbe(KelvoColor::fromHSB(-0.25, 1, 1, 1), {0.5, 0, 1, 1}, "-0.25");
    // 1.25 wraps to 0.25, and 0.25 * 6 = 1.5 lies halfway between yellow and green.
    erwarteFarbe(KelvoColor::fromHSB(1.25, 1, 1, 1), {0.5, 1, 0, 1}, "1.25");
    // Each component is (1 - ink) * (1 - key), so key 1 gives 0 whatever the other inks are.
    erwarteFarbe(KelvoColor::fromCMYK(0.3, 0.9, 0.1, 1, 0.5), {0, 0, 0, 0.5}, "key 1");
    // Red is (1 - 0) * (1 - 0.5) = 0.5; 0.5 * 255 = 127.5 rounds up to 128, which is 80 in hex.
    const KelvoColor dunkelrot = KelvoColor::fromCMYK(0, 1, 1, 0.5, 1);
    erwarteFarbe(dunkelrot, {0.5, 0, 0, 1}, "dunkelrot");
    EXPECT_EQ(dunkelrot.hexString(), "#800000");
}

TEST(KelvoColorModelTest, HexStringStaysSevenCharactersForAnyComponent) {
    EXPECT_EQ((KelvoColor{0.5, 0.5, 0.5, 1}.hexString()), "#808080");
    // Components outside 0...1 end at the nearer limit and NaN counts as 0, so each channel still
    // takes two digits.
    EXPECT_EQ((KelvoColor{-0.2, 1.7, std::nan(""), 1}.hexString()), "#00FF00");
    EXPECT_EQ((KelvoColor{1e300, -1e300, INFINITY, 1}.hexString()), "#FF0000");
}

TEST(KelvoColorModelTest, ModelsAndSourcesReadOnlyTheirRawValues) {
    EXPECT_EQ(colorModel("hsb"), KelvoColorModel::hsb);
    EXPECT_EQ(colorModel("HSB"), std::nullopt);
    EXPECT_EQ(colorModel(""), std::nullopt);
    EXPECT_EQ(title(KelvoColorModel::cmyk), "CMYK");
    EXPECT_EQ(swatchQuelle("anwendung"), KelvoSwatchQuelle::anwendung);
    EXPECT_EQ(swatchQuelle("Anwendung"), std::nullopt);
    EXPECT_EQ(titel(KelvoSwatchQuelle::dokument), L10n::resolve("swatch.quelle.dokument"));
    // The line above would also hold if both lookups merely handed back the key; this one requires
    // a real text.
    EXPECT_NE(titel(KelvoSwatchQuelle::dokument), "swatch.quelle.dokument");

    const kelvo::UUID id = kelvo::UUID::generate();
    // Identity and colour are the same, so the name alone has to make the difference.
    EXPECT_NE((KelvoPaletteColor{id, "Rot", {1, 0, 0, 1}}), (KelvoPaletteColor{id, "Red", {1, 0, 0, 1}}));
}

TEST(KelvoColorChannelTest, TextsRoundHalfAwayFromZero) {
    // The unit follows the channel: 0.5 * 255 = 127.5 gives 128 for red, 7/12 * 360 gives 210
    // degrees for hue, and the percentages take 0.005 to 0.5 and so to 1, but 0.0049 to 0.49 and
    // so to 0. The last row shows that a negative value is rounded away from zero and not clamped,
    // while NaN reads as 0.
    const std::tuple<C, double, const char*> faelle[] = {
        {C::red, 0.5, "128"},
        {C::blue, 1, "255"},
        {C::hue, 7.0 / 12, "210\u00B0"},
        {C::hue, 1, "360\u00B0"},
        {C::saturation, 2.0 / 3, "67 %"},
        {C::key, 0.005, "1 %"},
        {C::cyan, 0.0049, "0 %"},
        {C::alpha, 0.5, "50 %"},
        {C::green, std::nan(""), "0"},
        {C::alpha, -0.005, "-1 %"},
    };
    for (const auto& [kanal, wert, text] : faelle)
        EXPECT_EQ(channelText(kanal, wert), text) << text;
}

TEST(KelvoColorChannelTest, WritesKeepWhatTheColourCannotExpress) {
    const KelvoColor grau{0.5, 0.5, 0.5, 0.4};
    // Hue on a grey changes nothing; saturation tints it red.
    EXPECT_EQ(withChannel(grau, C::hue, 0.6), grau);
    // The grey reports hue 0, so full saturation at brightness 0.5 gives half red; the hue 0.6
    // tried above left no trace.
    erwarteFarbe(withChannel(grau, C::saturation, 1), {0.5, 0, 0, 0.4}, "S");
    // On black, C, M and Y do nothing until K leaves 1.
    const KelvoColor schwarz{0, 0, 0, 1};
    // With key 1 the factor 1 - key is 0, so no amount of another ink shows.
    for (const C kanal : {C::cyan, C::magenta, C::yellow})
        EXPECT_EQ(withChannel(schwarz, kanal, 0.7), schwarz);
    const KelvoColor grauer = withChannel(schwarz, C::key, 0.25);
    // 1 - 0.25 = 0.75 in all three components, because the black had no other inks.
    erwarteFarbe(grauer, {0.75, 0.75, 0.75, 1}, "K");
    // Full cyan takes red to 0, while green and blue keep the 0.75 set by the key.
    erwarteFarbe(withChannel(grauer, C::cyan, 1), {0, 0.75, 0.75, 1}, "C");
    // Hue at its end is the colour of 0; RGB and alpha writes touch one component.
    const KelvoColor farbe{0.2, 0.4, 0.6, 0.5};
    erwarteFarbe(withChannel(farbe, C::hue, 1), withChannel(farbe, C::hue, 0), "360");
    // Exact equality is possible here because a plain component is replaced without a trip through
    // HSB or CMYK.
    EXPECT_EQ(withChannel(farbe, C::green, 0.9), (KelvoColor{0.2, 0.9, 0.6, 0.5}));
    EXPECT_EQ(withChannel(farbe, C::alpha, 0.1), (KelvoColor{0.2, 0.4, 0.6, 0.1}));
    EXPECT_EQ(channels(KelvoColorModel::cmyk).size(), 4u);
    EXPECT_EQ(label(C::brightness), "B");
}

TEST(HexColorTest, LenientReaderNeverExpandsOrFails) {
    // The text is read as one number and its lowest six digits count, unlike
    // NamedColor::normalize: "#FFF" becomes 000FFF instead of being doubled, and "#11223344" loses
    // its leading 11. Reading ends at the first character that is no digit, so "12G456" gives 12
    // and "FF 00 00" gives FF, both in the blue end. Seventeen digits are more than 64 bits hold
    // and still have to give FFFFFF.
    const std::pair<const char*, const char*> faelle[] = {
        {"#ff8800", "#FF8800"},
        {"##FF8800#", "#FF8800"},
        {" \n#FF8800\t", "#FF8800"},
        {"0x336699", "#336699"},
        {"#FFF", "#000FFF"},
        {"#11223344", "#223344"},
        {"#80FF8800", "#FF8800"},
        {"", "#000000"},
        {"#", "#000000"},
        {"zz", "#000000"},
        {"FF 00 00", "#0000FF"},
        {"12G456", "#000012"},
        {"fffffffffffffffff", "#FFFFFF"},
    };
    // The comparison goes through hexString, so the alpha of the result is not checked here.
    for (const auto& [text, hex] : faelle)
        EXPECT_EQ(HexColor::color(text).hexString(), hex) << text;
}

// Gives each test its own folder and store, so that remembered colours neither leak between tests
// nor reach the user's own. The root is overridden before the store is made and released only
// after it is gone, which keeps the store's whole life under the temporary root.
class KelvoFarbfeldSpeicherTest : public ::testing::Test {
protected:
    void SetUp() override {
        kelvo::platform::PlatformFolders::setOverrideRoot(wurzel_);
        store_ = std::make_unique<kelvo::platform::UserDefaults>("com.kelvocreate.test-farbfelder");
        KelvoFarbfeldSpeicher::setDefaults(*store_);
    }
    void TearDown() override {
        // The swatch store holds a bare pointer, so it is pointed elsewhere before store_ is
        // destroyed; in the other order it would dangle.
        KelvoFarbfeldSpeicher::setDefaults(kelvo::platform::UserDefaults::standard());
        store_.reset();
        kelvo::platform::PlatformFolders::setOverrideRoot(std::nullopt);
    }
    // Declared before wurzel_, whose initialiser reads it: members are initialised in declaration
    // order.
    kelvo::testwerkzeuge::TempOrdner ordner_{"kelvo-farbfelder"};
    std::filesystem::path wurzel_ = ordner_ / "wurzel";
    std::unique_ptr<kelvo::platform::UserDefaults> store_;
};

TEST_F(KelvoFarbfeldSpeicherTest, RecentColoursAreUniqueNewestFirstAndCapped) {
    EXPECT_TRUE(KelvoFarbfeldSpeicher::zuletzt().empty());
    KelvoFarbfeldSpeicher::merke({1, 0, 0, 1});
    KelvoFarbfeldSpeicher::merke({0, 1, 0, 0.3}); // alpha is not stored
    // Remembering red again moves it to the front instead of adding a second entry, so red stands
    // before green although green was new more recently.
    KelvoFarbfeldSpeicher::merke({1, 0, 0, 1});
    EXPECT_EQ(store_->object(KelvoFarbfeldSpeicher::zuletztKey)->serialized(), R"(["#FF0000","#00FF00"])");

    // A text written by other means in lower case is no duplicate.
    store_->set(KelvoFarbfeldSpeicher::zuletztKey, kelvo::json::JSONValue::parse(R"(["#ff0000"])"));
    KelvoFarbfeldSpeicher::merke({1, 0, 0, 1});
    EXPECT_EQ(KelvoFarbfeldSpeicher::zuletzt(), (std::vector<std::string>{"#FF0000", "#ff0000"}));

    store_->remove(KelvoFarbfeldSpeicher::zuletztKey);
    // Seventeen different colours, #000000 to #100000, are one more than the 16 places; i / 255.0
    // makes the red byte exactly i.
    for (int i = 0; i < 17; ++i)
        KelvoFarbfeldSpeicher::merke({i / 255.0, 0, 0, 1});
    const auto liste = KelvoFarbfeldSpeicher::zuletzt();
    // Has to stop the test on failure, since front and back of an empty list are undefined.
    ASSERT_EQ(liste.size(), 16u);
    EXPECT_EQ(liste.front(), "#100000");
    EXPECT_EQ(liste.back(), "#010000"); // the first one remembered is gone

    // Anything but an array of texts reads as empty and is replaced by the next remembering.
    for (const char* fremd : {R"("#FF0000")", R"(["#FF0000", 3])", "{}"}) {
        // The three values are a bare text, an array with one number in it and an object; in the
        // second, the valid first text is discarded along with the number.
        store_->set(KelvoFarbfeldSpeicher::zuletztKey, kelvo::json::JSONValue::parse(fremd));
        EXPECT_TRUE(KelvoFarbfeldSpeicher::zuletzt().empty()) << fremd;
    }
    KelvoFarbfeldSpeicher::merke({0, 0, 1, 1});
    // The object left by the loop counted as no history, so the new colour stands alone.
    EXPECT_EQ(KelvoFarbfeldSpeicher::zuletzt(), std::vector<std::string>{"#0000FF"});
    // The standard store was never touched.
    EXPECT_FALSE(kelvo::platform::UserDefaults::standard().object(KelvoFarbfeldSpeicher::zuletztKey));
}

TEST_F(KelvoFarbfeldSpeicherTest, ApplicationColoursAreJSONDataInTheUsersOrder) {
    EXPECT_TRUE(KelvoFarbfeldSpeicher::anwendung().empty());
    const kelvo::UUID a = *kelvo::UUID::parse("1B4E28BA-2FA1-11D2-883F-0016D3CCA427");
    const kelvo::UUID b = *kelvo::UUID::parse("6FA459EA-EE8A-3CA4-894E-DB77E160355E");
    // The order follows neither identity nor name, so any sorting on the way would show. The
    // constructor has already turned "00ff00" into "#00FF00" and "#f00" into "#FF0000" before the
    // list is stored.
    KelvoFarbfeldSpeicher::setzeAnwendung({NamedColor(b, "Zwei", "00ff00"), NamedColor(a, "Eins", "#f00")});
    // Compares the stored text byte for byte, which also fixes the member order and the absence of
    // spaces.
    EXPECT_EQ(*store_->data(KelvoFarbfeldSpeicher::anwendungKey),
              R"([{"id":"6FA459EA-EE8A-3CA4-894E-DB77E160355E","name":"Zwei","hex":"#00FF00"},)"
              R"({"id":"1B4E28BA-2FA1-11D2-883F-0016D3CCA427","name":"Eins","hex":"#FF0000"}])");
    const auto gelesen = KelvoFarbfeldSpeicher::anwendung();
    // Guards the index below: with an empty list, gelesen[0] would be undefined.
    ASSERT_EQ(gelesen.size(), 2u);
    EXPECT_EQ(gelesen[0].name, "Zwei");

    // Unreadable data reads as empty and stays as it is until the next write.
    store_->setData(KelvoFarbfeldSpeicher::anwendungKey, "not json");
    EXPECT_TRUE(KelvoFarbfeldSpeicher::anwendung().empty());
    EXPECT_EQ(*store_->data(KelvoFarbfeldSpeicher::anwendungKey), "not json");

    KelvoFarbfeldSpeicher::setzeAnwendung({});
    EXPECT_EQ(*store_->data(KelvoFarbfeldSpeicher::anwendungKey), "[]");
    EXPECT_TRUE(KelvoFarbfeldSpeicher::anwendung().empty());
}

} // namespace kelvo_color_model_tests
