#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "KelvoUI/localisation/StringFormat.hpp"

using namespace kelvo::ui;

namespace {

template <typename... Args> std::string fmt(const char* locale, std::string_view format, Args&&... args) {
    const std::vector<FormatArgument> values{makeFormatArgument(std::forward<Args>(args))...};
    return formatString(format, values, Locale{locale});
}

} // namespace

TEST(StringFormatTest, FillsSpecifiersByType) {
    EXPECT_EQ(fmt("en", "%@ has %d rooms", "Haus", 3), "Haus has 3 rooms");
    EXPECT_EQ(fmt("en", "%ld|%lld|%u|%i", -4L, 5LL, 6u, 7), "-4|5|6|7");
    EXPECT_EQ(fmt("en", "%x %X %#x %o", 255, 255, 255, 8), "ff FF 0xff 10");
    EXPECT_EQ(fmt("en", "%5d|%-5d|%05d|%+d|% d", 42, 42, -42, 42, 42), "   42|42   |-0042|+42| 42");
    EXPECT_EQ(fmt("en", "%.3d", 7), "007");
    EXPECT_EQ(fmt("en", "%c%c", 0x4B, 0x1F600), "K\xF0\x9F\x98\x80");
    EXPECT_EQ(fmt("en", "%.2@", "Größe"), "Gr");
    EXPECT_EQ(fmt("en", "[%6@]", "Maß"), "[   Maß]"); // width counts characters, not bytes
    EXPECT_EQ(fmt("en", "100%% of %s", "x"), "100% of x");
}

TEST(StringFormatTest, FloatingPointFollowsTheLocale) {
    struct Case {
        const char* locale;
        const char* format;
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {"de", "%.1f", 2.5, "2,5"},
        {"en", "%.1f", 2.5, "2.5"},
        {"fr", "%.2f m²", 12.6736, "12,67 m²"},
        {"de", "%f", 1.0, "1,000000"},
        {"de", "%.0f", 2.5, "2"},      // correct rounding of the binary value, as printf does
        {"en", "%.2f", 2.675, "2.67"}, // 2.675 is 2.67499999… in binary
        {"de", "%'.2f", 1234567.891, "1.234.567,89"},
        {"en", "%e", 12345.678, "1.234568e+04"},
        {"de", "%g", 0.0001, "0,0001"},
        {"en", "%+.1f|%08.2f", 3.14159, "+3.1|-0003.14"},
        {"de", "%@", 0.1, "0,1"},
        {"en", "%.1f", std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const auto& c : cases) {
        if (std::string(c.format) == "%+.1f|%08.2f") {
            EXPECT_EQ(fmt(c.locale, c.format, c.value, -c.value), c.expected);
            continue;
        }
        EXPECT_EQ(fmt(c.locale, c.format, c.value), c.expected) << c.locale << " " << c.format;
    }
}

TEST(StringFormatTest, PositionalArguments) {
    EXPECT_EQ(fmt("en", "%2$@ before %1$@", "a", "b"), "b before a");
    EXPECT_EQ(fmt("de", "%1$@: %2$.1f m", "Wand", 3.25), "Wand: 3,2 m");
    EXPECT_EQ(fmt("en", "%1$@ %1$@", "x"), "x x");
}

TEST(StringFormatTest, MismatchesStayReadable) {
    // Wrong types show the argument's natural form; missing arguments leave the specifier.
    EXPECT_EQ(fmt("en", "%d items", "many"), "many items");
    EXPECT_EQ(fmt("de", "%d mm", 2.5), "2,5 mm");
    EXPECT_EQ(fmt("en", "%.1f m", 3), "3.0 m");
    EXPECT_EQ(fmt("en", "%@ and %@ and %d", "one"), "one and %@ and %d");
    EXPECT_EQ(fmt("en", "%3$@", "a"), "%3$@");
    EXPECT_EQ(fmt("en", "rate 5%", 1), "rate 5%");
    EXPECT_EQ(fmt("en", "%0$@ %k", "a"), "%0$@ %k");
    EXPECT_EQ(fmt("en", "%s %s", "a", "b", "c"), "a b");
    EXPECT_EQ(fmt("en", "%99999999999999999999d", 1).size(), 4096u); // capped width
}
