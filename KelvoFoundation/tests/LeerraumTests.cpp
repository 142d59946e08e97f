#include "KelvoFoundation/Leerraum.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace kelvo {
namespace {

struct Fall {
    std::string_view eingabe, horizontal, mitZeilenumbruch;
};

TEST(Leerraum, BeideMengenAnBeidenEnden) {
    constexpr Fall faelle[] = {
        {"", "", ""},
        {" \t ", "", ""},
        {"\t a b \t", "a b", "a b"},
        {"\n a \r\n", "\n a \r\n", "a"},
        {"\v\fa\f\v", "\v\fa\f\v", "a"},
        {"\xC2\xA0"
         "a"
         "\xC2\xA0",
         "a", "a"}, // no-break space
        {"\xC2\x85"
         "a"
         "\xC2\x85",
         "\xC2\x85"
         "a"
         "\xC2\x85",
         "a"}, // next line
        {"\xE1\x9A\x80\xE2\x80\x80\xE2\x80\x8A"
         "a\xE2\x80\xAF\xE2\x81\x9F\xE3\x80\x80",
         "a", "a"},
        {"\xE2\x80\xA8"
         "a"
         "\xE2\x80\xA9",
         "\xE2\x80\xA8"
         "a"
         "\xE2\x80\xA9",
         "a"}, // line, paragraph separator
        // Zero-width space and the byte-order mark are no white space.
        {"\xE2\x80\x8B"
         "a"
         "\xEF\xBB\xBF",
         "\xE2\x80\x8B"
         "a"
         "\xEF\xBB\xBF",
         "\xE2\x80\x8B"
         "a"
         "\xEF\xBB\xBF"},
        // Ill-formed UTF-8: a lone lead or continuation byte stays, and stops the trimming.
        {"\xC2 a \xA0", "\xC2 a \xA0", "\xC2 a \xA0"},
        {" \xE3\x80 ", "\xE3\x80", "\xE3\x80"},
        // A space separator's continuation bytes after another character are no space of their own.
        {"a\x80\x80", "a\x80\x80", "a\x80\x80"},
        {"\xC3\xA4 ", "\xC3\xA4", "\xC3\xA4"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(ohneLeerraum(f.eingabe, Leerraum::horizontal), f.horizontal) << f.eingabe;
        EXPECT_EQ(ohneLeerraum(f.eingabe, Leerraum::mitZeilenumbruch), f.mitZeilenumbruch) << f.eingabe;
    }
}

TEST(Leerraum, AsciiMengeNimmtNurIhreBytes) {
    EXPECT_EQ(ohneLeerraum(" \ta b\t ", " \t"), "a b");
    EXPECT_EQ(ohneLeerraum("\n a \n", " \t"), "\n a \n");
    EXPECT_EQ(ohneLeerraum("\xC2\xA0"
                           "a",
                           " \t"),
              "\xC2\xA0"
              "a");
    EXPECT_EQ(ohneLeerraum(" \t ", " \t"), "");
    EXPECT_EQ(ohneLeerraum("", " \t"), "");
}

} // namespace
} // namespace kelvo
