/*
 * Covers named colours from text to storage, and the lenient hex reader beside them. The
 * constructor normalises hex text to "#RRGGBB", whereas reading JSON keeps the stored spelling, so
 * the two ways of making a NamedColor can differ in text for the same colour. Lists are encoded
 * and decoded as a whole. Bad input ends as black, as no value or as an empty list, depending on
 * the entry point.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "KelvoUI/colour/HexColor.hpp"
#include "KelvoUI/colour/NamedColor.hpp"

using namespace kelvo::ui;
using kelvo::UUID;

// Only made from all three values.
static_assert(!std::is_default_constructible_v<NamedColor>);

TEST(NamedColorTest, NormalizesHexTexts) {
    // Blanks and "#" are stripped from the ends only, then three digits are doubled, so "#a1F"
    // becomes AA, 11, FF. Whatever isn't three or six hex digits by then turns into black. That
    // includes "+12345", since a sign is no digit.
    const std::pair<const char*, const char*> cases[] = {
        {" #abc ", "#AABBCC"},
        {"12ab56", "#12AB56"},
        {"##ff8000##", "#FF8000"},
        {"\n\t#a1F\u00A0", "#AA11FF"},
        {"12345", "#000000"},
        {"1234567", "#000000"},
        {"", "#000000"},
        {"xyz", "#000000"},
        {"+12345", "#000000"},
        {"-12345", "#000000"},
        {"# abc", "#000000"},              // the inner blank stays: four characters
        {"ab#cde", "#000000"},             // an inner "#" stays
        {"a\u0301bc", "#000000"},          // three characters, doubled, but not all digits
        {"\uFF21\uFF22\uFF23", "#000000"}, // full-width letters are no hex digits
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(NamedColor::normalize(input), expected) << input;
    EXPECT_EQ(NamedColor(UUID{}, "Orange", " ff8000 ").hex, "#FF8000");
}

TEST(NamedColorTest, JSONKeepsStoredHexAndOrder) {
    const UUID id = *UUID::parse("1b4e28ba-2fa1-11d2-883f-0016d3cca427");
    const auto decoded = NamedColor::fromJSON(kelvo::json::JSONValue::parse(
        R"({"id":"1b4e28ba-2fa1-11d2-883f-0016d3cca427","name":"Rot","hex":"ff0000"})"));
    ASSERT_TRUE(decoded);
    // The stored text stays without its "#" and in lower case, so saving again doesn't rewrite the
    // hex. The id does change case: it is written in capitals.
    EXPECT_EQ(decoded->hex, "ff0000");
    EXPECT_EQ(decoded->color(), (DesignTokens::KelvoColor{1, 0, 0, 1}));
    EXPECT_EQ(decoded->toJSON().serialized(),
              R"({"id":"1B4E28BA-2FA1-11D2-883F-0016D3CCA427","name":"Rot","hex":"ff0000"})");
    NamedColor upper = *decoded;
    upper.hex = "#FF0000";
    // Equality compares the hex text, not the colour it stands for. The constructor turns "ff0000"
    // into "#FF0000", which is why the next comparison holds.
    EXPECT_NE(upper, *decoded);
    EXPECT_EQ(upper, NamedColor(id, "Rot", "ff0000"));

    // In turn: no hex, an unreadable id, a number as name, and an array where an object is needed.
    // Each is valid JSON, so the refusal comes from fromJSON.
    for (const char* bad :
         {R"({"id":"1b4e28ba-2fa1-11d2-883f-0016d3cca427","name":"Rot"})",
          R"({"id":"not-a-uuid","name":"Rot","hex":"#FF0000"})",
          R"({"id":"1b4e28ba-2fa1-11d2-883f-0016d3cca427","name":7,"hex":"#FF0000"})", R"([])"})
        EXPECT_FALSE(NamedColor::fromJSON(kelvo::json::JSONValue::parse(bad))) << bad;
}

TEST(NamedColorTest, ListRoundTripsAndUnreadableListIsEmpty) {
    const std::vector<NamedColor> colors{NamedColor(UUID::generate(), "A", "#123"),
                                         NamedColor(UUID::generate(), "B", "abcdef")};
    // "#123" was already expanded to "#112233" on construction, so both sides hold normalised
    // text.
    EXPECT_EQ(NamedColors::decodeList(NamedColors::encodeList(colors)), colors);
    EXPECT_TRUE(NamedColors::decodeList("not json").empty());
    // The list is valid JSON, but its entry lacks name and hex and has an unreadable id.
    EXPECT_TRUE(NamedColors::decodeList(R"([{"id":"x"}])").empty());
    EXPECT_TRUE(NamedColors::decodeList(R"({})").empty());
}

TEST(HexColorTest, LenientReaderTakesLow24Bits) {
    using C = DesignTokens::KelvoColor;
    EXPECT_EQ(HexColor::color("#FF8000"), (C{1, 128 / 255.0, 0, 1}));
    EXPECT_EQ(HexColor::color("0x0000ff"), (C{0, 0, 1, 1}));
    EXPECT_EQ(HexColor::color("ff0000zz"), (C{1, 0, 0, 1})); // the leading number only
    // 0x1FF0000 keeps only FF0000 once the bits above 24 are dropped.
    EXPECT_EQ(HexColor::color("1ff0000"), (C{1, 0, 0, 1}));  // low 24 bits
    EXPECT_EQ(HexColor::color("nope"), (C{0, 0, 0, 1}));
    // Eighteen digits exceed 64 bits; the number sticks at its maximum, whose low 24 bits are all
    // set, giving white.
    EXPECT_EQ(HexColor::color("ffffffffffffffffff"), (C{1, 1, 1, 1})); // saturates
}
