/*
 * Checks the UTF-8 repair and the grapheme counting and cutting of UnicodeText against byte
 * sequences spelled out in hex. The first test runs one table through validUTF8 and isValidUTF8,
 * so the two functions must agree on every row; the second checks that cuts fall between clusters
 * as a reader sees them, not between bytes or code points.
 */
#include "KelvoPlatform/UnicodeText.hpp"

#include <gtest/gtest.h>

namespace UnicodeText = kelvo::platform::UnicodeText;

TEST(UnicodeText, RepairsEachMaximalSubpartOnce) {
    struct Case {
        std::string input;
        std::string expected;
    };
    const std::string fffd = "\xEF\xBF\xBD";
    // Each bad byte that cannot start or continue a sequence costs one replacement: ED allows only
    // 80 to 9F as its second byte, so ED A0 80 gives three, while E2 82 is a correct beginning and
    // gives one. Literals are split after a hex escape where the next letter would be read as a
    // further hex digit.
    const Case cases[] = {
        {"plain ascii", "plain ascii"},
        {"gr\xC3\xBC\xC3\x9F", "gr\xC3\xBC\xC3\x9F"},
        {"a\xFF"
         "b",
         "a" + fffd + "b"},
        {"\xC0\xAF", fffd + fffd},            // overlong slash: two bad bytes
        {"\xED\xA0\x80", fffd + fffd + fffd}, // surrogate
        {"\xE2\x82", fffd},                   // truncated euro sign: one subpart
        {"\xE2\x82"
         "A",
         fffd + "A"},
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd}, // above U+10FFFF
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnicodeText::validUTF8(c.input), c.expected);
        // Text counts as valid exactly when the repair leaves it unchanged.
        EXPECT_EQ(UnicodeText::isValidUTF8(c.input), c.input == c.expected);
    }
}

TEST(UnicodeText, CutsWholeGraphemeClusters) {
    const std::string family =
        "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"; // ZWJ sequence
    const std::string flag = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";                    // regional pair
    const std::string eAcute = "e\xCC\x81";                                         // e + combining
    EXPECT_EQ(UnicodeText::graphemeCount(family + flag + eAcute), 3u);
    EXPECT_EQ(UnicodeText::prefixGraphemes(family + flag + eAcute, 2), family + flag);
    EXPECT_EQ(UnicodeText::prefixGraphemes(eAcute + eAcute, 1), eAcute);
    EXPECT_EQ(UnicodeText::prefixGraphemes("\r\nx", 1), "\r\n");
    EXPECT_EQ(UnicodeText::prefixGraphemes("abc", 0), "");

    std::string emoji;
    for (int i = 0; i < 1500; ++i)
        emoji += "\xF0\x9F\x98\x80";
    const std::string cut = UnicodeText::prefixGraphemes(emoji, 1024);
    // Every emoji takes four bytes, so 1024 clusters must end at byte 4096.
    EXPECT_EQ(cut.size(), 1024u * 4);
    EXPECT_EQ(UnicodeText::graphemeCount(cut), 1024u);
}
