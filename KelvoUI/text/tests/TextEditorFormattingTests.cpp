/*
 * Checks how attributed text splits and merges its runs, and how the formatting functions write
 * script, spacing, character styles and paragraph styles into those runs. Most tests build a short
 * text, change it in place and compare it with a text built directly in the expected state.
 * Because equality covers runs and attributes, such a comparison also catches leftover attributes
 * and unmerged runs. Two range conventions meet here: the text's own methods take a start and an
 * exclusive end, while TextRange holds a location and a length.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "KelvoUI/text/AttributedText.hpp"
#include "KelvoUI/text/TextEditorFormatting.hpp"
#include "KelvoUI/text/tests/LeereStile.hpp"

namespace text_editor_formatting_tests {

using namespace kelvo::ui;
using kelvo::UUID;
namespace F = TextEditorFormatting;

namespace {

constexpr auto notFound = TextRange::notFound;

// Sets the font and leaves every other attribute untouched, so a comparison with this value also
// shows that no offset, base size or kern was left behind.
TextAttributes schrift(double groesse, std::string familie = "Inter") {
    TextAttributes a;
    a.font = TextFont::of(std::move(familie), groesse);
    return a;
}

// Without a second argument the characters carry default attributes with no font, a case the
// script tests rely on.
AttributedText text(std::string_view utf8, const TextAttributes& a = {}) {
    return AttributedText::fromUTF8(utf8, a);
}

// Gives each paragraph field a distinct value, so a mix-up between fields shows in the
// expectations. The tab stop IDs are generated anew on every call; a test that needs one and the
// same style should keep a copy instead of calling this twice.
ParagraphStyle absatzStil() {
    ParagraphStyle p = kelvo::ui::test::schlichterAbsatzStil(kelvo::UUID{}, "", "", 0);
    p.id = *UUID::parse("6f9619ff-8b86-d011-b42d-00cf4fc964ff");
    p.name = "Body";
    p.fontSize = 14;
    p.fontWeight = 620;
    p.alignment = TextAlignment::trailing;
    p.spaceBefore = 3;
    p.spaceAfter = 4;
    p.leftIndent = 20;
    p.rightIndent = 10;
    p.firstLineIndent = 5;
    // The positions run downwards, 100 before 40, and the paragraph test expects that order to be
    // kept.
    p.tabStops = {TabStop{UUID::generate(), 100, TabStop::Alignment::decimal, std::nullopt, std::nullopt},
                  TabStop{UUID::generate(), 40, TabStop::Alignment::custom, std::nullopt, std::nullopt}};
    return p;
}

} // namespace

TEST(AttributedTextTest, RunsStayMinimalSoEqualTextsCompareEqual) {
    auto t = text("abcdef", schrift(12));
    // Cuts the single run into [0,2), [2,4) and [4,6).
    t.modifyAttributes(2, 4, [](TextAttributes& a) { a.kern = 1; });
    ASSERT_EQ(t.runs().size(), 3u);
    EXPECT_EQ(t.runAt(3).start, 2u);
    EXPECT_EQ(t.runAt(3).end, 4u);
    // Undoing the change by another path merges the runs again.
    t.modifyAttributes(0, 99, [](TextAttributes& a) { a.kern.reset(); });
    EXPECT_EQ(t, text("abcdef", schrift(12)));

    // The first append has equal attributes and joins the run, giving "abcd" at 12 and "ef" at 13.
    // Replacing [1,5) then leaves "a" at 12, "XY" without a font and "f" at 13, hence three runs.
    auto u = text("ab", schrift(12));
    u.append(u"cd", schrift(12));
    u.append(text("ef", schrift(13)));
    ASSERT_EQ(u.runs().size(), 2u);
    u.replace(1, 5, text("XY"));
    EXPECT_EQ(u.utf8(), "aXYf");
    EXPECT_EQ(u.runs().size(), 3u);
    EXPECT_EQ(u.substring(1, 3), text("XY"));
    // Length counts UTF-16 units: five letters, one space and two units for the emoji.
    EXPECT_EQ(text("Grüße 😀").length(), 8u);
}

TEST(AttributedTextTest, ReplaceInPlaceGivesTheSameRunsAsRebuilding) {
    // Three runs: "ab" 12, "cd" 13, "ef" 12. Equal texts have equal runs, so == also checks that
    // neighbours of equal attributes were merged.
    auto basis = text("ab", schrift(12));
    basis.append(text("cd", schrift(13)));
    basis.append(text("ef", schrift(12)));
    struct Fall {
        std::size_t start, end;
        AttributedText mit;
    };
    const std::vector<Fall> faelle = {
        {0, 0, text("X", schrift(12))}, // at the start, merging with the first run
        {6, 6, text("X", schrift(12))}, // at the end, merging with the last run
        {6, 6, text("X", schrift(14))}, // at the end, a run of its own
        {2, 4, {}},                     // deleting the middle run joins its equal neighbours
        {1, 5, text("Y", schrift(13))}, // over run borders
        {0, 6, {}},                     // everything
        {3, 99, text("Z")},             // an end past the text is held to it
        {4, 2, text("W", schrift(13))}, // a start past the end is held to it
    };
    for (const auto& f : faelle) {
        auto t = basis;
        t.replace(f.start, f.end, f.mit);
        // The end is limited first and the start then limited to that end. For {4, 2} both become
        // 2, so "W" is inserted there; a start left at 4 would bring "cd" into the expected text
        // twice.
        const std::size_t e = std::min(f.end, basis.length()), s = std::min(f.start, e);
        auto erwartet = basis.substring(0, s);
        erwartet.append(f.mit);
        erwartet.append(basis.substring(e, basis.length()));
        EXPECT_EQ(t, erwartet) << f.start << "-" << f.end;
    }
    // An empty text has no neighbouring characters to merge with, so the inserted text must bring
    // its own run.
    AttributedText leer;
    leer.replace(0, 0, text("a", schrift(12)));
    EXPECT_EQ(leer, text("a", schrift(12)));
}

TEST(TextEditorFormattingTest, ScriptKeepsAndRestoresTheBaseSize) {
    auto t = text("x2", schrift(12));
    // Location 1 and length 1, so just the "2" is raised.
    const TextRange zwei{1, 1};
    // The size becomes 12 * 0.7 = 8.4 and the baseline rises by 12 * 0.35 = 4.2. The original 12
    // is kept as the base size, so later script changes are worked out from it and not from the
    // reduced font.
    F::apply(TextScript::superscript, t, zwei);
    auto a = t.attributes(1);
    EXPECT_DOUBLE_EQ(a.font->pointSize, 8.4);
    EXPECT_DOUBLE_EQ(*a.baselineOffset, 4.2);
    EXPECT_EQ(a.baseFontSize, 12);
    EXPECT_EQ(a.font->family, "Inter");
    EXPECT_EQ(t.attributes(0), schrift(12)); // outside the range nothing changes

    F::apply(TextScript::superscript, t, zwei); // not 5.88
    EXPECT_DOUBLE_EQ(t.attributes(1).font->pointSize, 8.4);

    // Switching directly from superscript starts again from the base: the size stays 8.4 and the
    // offset is 12 * -0.2 = -2.4.
    F::apply(TextScript::subscript, t, zwei);
    a = t.attributes(1);
    EXPECT_DOUBLE_EQ(a.font->pointSize, 8.4);
    EXPECT_DOUBLE_EQ(*a.baselineOffset, -2.4);
    EXPECT_EQ(a.baseFontSize, 12);

    F::apply(TextScript::normal, t, zwei);
    a = t.attributes(1);
    EXPECT_EQ(a.font->pointSize, 12);
    // Normal script writes an explicit offset of 0; an unset offset would fail this comparison.
    EXPECT_EQ(a.baselineOffset, 0);
    EXPECT_FALSE(a.baseFontSize);
}

TEST(TextEditorFormattingTest, ScriptWorksPerFontRun) {
    // No font: the system font at the standard size, which the text then carries.
    auto ohne = text("ab");
    F::apply(TextScript::superscript, ohne, {0, 2});
    EXPECT_EQ(ohne.attributes(0).font, TextFont::of({}, F::systemFontSize * 0.7));
    EXPECT_EQ(ohne.attributes(1).baseFontSize, F::systemFontSize);

    // One font over three characters, a base size only on the first: all of them take that base.
    auto t = text("abc", schrift(8));
    // This splits the attribute runs into "a" and "bc", while the font is still the same over all
    // three. Working per attribute run would restore "a" to 20 but leave "bc" at 8.
    t.modifyAttributes(0, 1, [](TextAttributes& a) { a.baseFontSize = 20; });
    F::apply(TextScript::normal, t, {0, 3});
    EXPECT_EQ(t, text("abc", [] {
                  auto a = schrift(20);
                  a.baselineOffset = 0;
                  return a;
              }()));
}

TEST(TextEditorFormattingTest, RangesAreClampedIntoTheText) {
    const auto start = text("abcd", schrift(12));
    struct Fall {
        TextRange range;
        std::optional<TextRange> erwartet;
    };
    // A range is cut to its overlap with the text, and an empty overlap gives nothing. {-1, 3}
    // ends at 2, so {0, 2} remains; {-5, 3} ends at -2 and is dropped. In the last case location
    // plus length exceeds the 64-bit maximum, so the end can't be found by plain addition.
    const Fall faelle[] = {
        {{notFound, 2}, std::nullopt},
        {{4, 2}, std::nullopt},
        {{9, 1}, std::nullopt},
        {{2, 0}, std::nullopt},
        {{1, -1}, std::nullopt},
        {{2, 99}, TextRange{2, 2}},
        {{-1, 3}, TextRange{0, 2}},
        {{-5, 3}, std::nullopt},
        {{1, std::numeric_limits<std::int64_t>::max()}, TextRange{1, 3}},
    };
    for (const auto& [range, erwartet] : faelle) {
        EXPECT_EQ(F::clamped(range, start), erwartet) << range.location << "," << range.length;
        auto t = start;
        // Receives the raw range, so this also checks that the formatting function does the
        // clamping itself and leaves the text alone when nothing remains.
        F::applyLetterSpacing(2, t, range);
        std::size_t mitKern = 0;
        for (std::size_t i = 0; i < t.length(); ++i)
            mitKern += t.attributes(i).kern.has_value();
        EXPECT_EQ(mitKern, erwartet ? static_cast<std::size_t>(erwartet->length) : 0u);
    }
    auto leer = text("");
    F::apply(TextScript::superscript, leer, {0, 5});
    F::applyParagraphStyle(absatzStil(), leer, {0, 0});
    EXPECT_EQ(leer, text(""));
}

TEST(TextEditorFormattingTest, LetterSpacingSetsZeroAndRemovesWithNone) {
    auto t = text("abc");
    // A kern of 0 is a stored value and differs from no kern, which is what the third character
    // still has.
    F::applyLetterSpacing(0, t, {0, 2});
    EXPECT_EQ(t.attributes(0).kern, 0);
    // The range covers "b" with 0 and "c" with none, yet the answer is 0: the value comes from the
    // start of the clamped range, not from agreement across it.
    EXPECT_EQ(F::letterSpacing(t, {1, 9}), 0);
    EXPECT_EQ(F::letterSpacing(t, {2, 1}), std::nullopt);
    F::applyLetterSpacing(-1.5, t, {0, 3});
    EXPECT_EQ(F::letterSpacing(t, {0, 1}), -1.5);
    F::applyLetterSpacing(std::nullopt, t, {0, 3});
    // Passing none removes the attribute altogether, so the text equals one that never had a kern.
    EXPECT_EQ(t, text("abc"));
    EXPECT_EQ(F::letterSpacing(t, {notFound, 1}), std::nullopt);
}

TEST(TextEditorFormattingTest, CharacterStyleAppliesScriptSpacingColourAndLines) {
    auto a = schrift(10);
    a.underlineStyle = 1;
    a.foregroundColor = DesignTokens::KelvoColor{1, 0, 0, 1};
    auto t = text("abc", a);

    CharacterStyle beide = kelvo::ui::test::leererZeichenStil();
    beide.isSuperscript = beide.isSubscript = true;
    beide.letterSpacing = 2;
    beide.strikethrough = true;
    beide.textColorHex = "#0000FF";
    F::apply(beide, t, {0, 2});
    auto b = t.attributes(0);
    EXPECT_DOUBLE_EQ(*b.baselineOffset, 3.5); // superscript wins
    EXPECT_EQ(b.kern, 2);
    EXPECT_EQ(b.foregroundColor, (DesignTokens::KelvoColor{0, 0, 1, 1}));
    // The style doesn't ask for an underline, so the existing one is removed; line attributes are
    // replaced, not added to.
    EXPECT_FALSE(b.underlineStyle);
    EXPECT_EQ(b.strikethroughStyle, 1);
    EXPECT_EQ(t.attributes(2), a);

    // Neither flag: back to normal; an unreadable colour leaves the one there; no kern.
    CharacterStyle schlicht = kelvo::ui::test::leererZeichenStil();
    schlicht.textColorHex = "12345";
    schlicht.underline = true;
    F::apply(schlicht, t, {0, 3});
    b = t.attributes(0);
    // The first two characters were at 7 with base 10, and clearing the script brings them back to
    // 10.
    EXPECT_EQ(b.font->pointSize, 10);
    EXPECT_FALSE(b.baseFontSize);
    EXPECT_FALSE(b.kern);
    EXPECT_EQ(b.foregroundColor, (DesignTokens::KelvoColor{0, 0, 1, 1}));
    // The third character was outside the first call, so it keeps its own red while the others
    // keep blue.
    EXPECT_EQ(t.attributes(2).foregroundColor, a.foregroundColor);
    EXPECT_EQ(b.underlineStyle, 1);
    EXPECT_FALSE(b.strikethroughStyle);
}

TEST(TextEditorFormattingTest, StrictHexColourCountsCharacters) {
    const auto farbe = [](std::uint32_t rgb) {
        return DesignTokens::KelvoColor{((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                                        (rgb & 0xFF) / 255.0, 1};
    };
    // Whitespace and "#" are stripped from both ends, then exactly six characters must remain.
    // Digits are read up to the first invalid one, so "12G456" yields 0x12, and a "0x" prefix
    // counts towards the six but not towards the value. At least one digit is needed, which rules
    // out "GGGGGG" and "0xZZZZ".
    const std::pair<const char*, std::optional<DesignTokens::KelvoColor>> faelle[] = {
        {"12G456", farbe(0x000012)},
        {"#0x1234", farbe(0x001234)},
        {" \n##1a2B3c#\t", farbe(0x1A2B3C)},
        {"12345", std::nullopt},
        {"1234567", std::nullopt},
        {"#11223344", std::nullopt},
        {"red", std::nullopt},
        {"GGGGGG", std::nullopt},
        {"0xZZZZ", std::nullopt},
        {"", std::nullopt},
        {"###", std::nullopt},
        {"123456\xCC\x81", farbe(0x123456)}, // "6" with a combining accent is one character
        {"12345\xCC\x81", std::nullopt},
    };
    // The colour of a character style is read this way; an unreadable one leaves the text's colour.
    for (const auto& [hex, erwartet] : faelle) {
        auto t = text("ab");
        CharacterStyle stil = kelvo::ui::test::leererZeichenStil();
        stil.textColorHex = hex;
        F::apply(stil, t, {0, 2});
        EXPECT_EQ(t.attributes(0).foregroundColor, erwartet) << hex;
        EXPECT_EQ(t.attributes(1).foregroundColor, erwartet) << hex;
    }
}

TEST(TextEditorFormattingTest, ParagraphRangeSplitsAtLineFeedsOnly) {
    const auto t = text("ab\ncd");
    // A line feed belongs to the paragraph it ends, so position 2 still gives {0, 3}. Positions
    // outside the text are held to the first or last paragraph.
    const std::pair<std::int64_t, TextRange> faelle[] = {
        {0, {0, 3}}, {1, {0, 3}}, {2, {0, 3}}, {3, {3, 2}}, {4, {3, 2}}, {99, {3, 2}}, {-4, {0, 3}},
    };
    for (const auto& [position, erwartet] : faelle)
        EXPECT_EQ(F::paragraphRange(position, t), erwartet) << position;
    // A trailing line feed opens no empty paragraph: the position after it still yields the one
    // before.
    EXPECT_EQ(F::paragraphRange(3, text("ab\n")), (TextRange{0, 3}));
    EXPECT_EQ(F::paragraphRange(0, text("")), (TextRange{0, 0}));
    EXPECT_EQ(F::paragraphRange(2, text("a\rb\u2028c\u2029d")), (TextRange{0, 7}));
}

TEST(TextEditorFormattingTest, ParagraphStyleSetsTheParagraphAroundTheStart) {
    auto t = text("ab\ncd\nef", schrift(9));
    // Raises "c" before the paragraph style arrives, so that the paragraph holds two different
    // fonts.
    F::apply(TextScript::superscript, t, {3, 1});
    const ParagraphStyle stil = absatzStil();
    // The range spans two paragraphs; only the one around its start changes.
    F::applyParagraphStyle(stil, t, {4, 3});
    EXPECT_EQ(t.substring(0, 3), text("ab\n", schrift(9)));
    EXPECT_EQ(t.substring(6, 8), text("ef", schrift(9)));

    const TextAttributes c = t.attributes(3);
    // The raised character took the paragraph's font too; its base size and offset stay.
    EXPECT_EQ(c.font, t.attributes(5).font);
    EXPECT_EQ(c.baseFontSize, 9);
    EXPECT_EQ(t.attributes(5).paragraph, c.paragraph);
    // Without a family the weight 620 comes out as 600; with a family, further down, it stays 620.
    EXPECT_EQ(c.font, TextFont::of({}, 14, 600));
    ASSERT_TRUE(c.paragraph);
    const TextParagraphAttributes& p = *c.paragraph;
    EXPECT_EQ(p.alignment, TextParagraphAlignment::right);
    EXPECT_EQ(p.minimumLineHeight, 0);
    EXPECT_EQ(p.maximumLineHeight, 0);
    EXPECT_EQ(p.spacingBefore, 3);
    EXPECT_EQ(p.spacingAfter, 4);
    EXPECT_EQ(p.headIndent, 20);
    // The right indent changes sign here, while the first line indent of 5 is passed on as it is
    // and not added to the left indent of 20.
    EXPECT_EQ(p.tailIndent, -10);
    EXPECT_EQ(p.firstLineHeadIndent, 5);
    // A decimal stop becomes a right-aligned one with "." as its separator, and a custom stop
    // falls back to left.
    const std::vector<TabStop::PlattformTab> tabs{{TabStop::TextAusrichtung::right, 100, '.'},
                                                  {TabStop::TextAusrichtung::left, 40, std::nullopt}};
    EXPECT_EQ(p.tabStops, tabs);
    // The ID was parsed from lower case and is stored in upper case, so compare parsed IDs rather
    // than their strings.
    EXPECT_EQ(c.paragraphStyleID, "6F9619FF-8B86-D011-B42D-00CF4FC964FF");
    for (std::int64_t i = 3; i <= 5; ++i)
        EXPECT_EQ(F::paragraphStyleID(i, t), stil.id) << i;
    EXPECT_EQ(F::paragraphStyleID(0, t), std::nullopt);

    // A family goes through the font descriptor; a fixed line height; leading is left.
    ParagraphStyle mitFamilie = stil;
    mitFamilie.fontFamily = "Inter";
    mitFamilie.italic = true;
    mitFamilie.lineHeight = 18;
    mitFamilie.alignment = TextAlignment::leading;
    auto u = text("x\n");
    // A location of notFound still styles a paragraph, unlike in the functions that clamp their
    // range and then do nothing.
    F::applyParagraphStyle(mitFamilie, u, {notFound, 0});
    const TextAttributes x = u.attributes(1);
    EXPECT_EQ(x.font->family, "Inter");
    EXPECT_EQ(x.font->weight, 620);
    EXPECT_TRUE(x.font->italic);
    EXPECT_EQ(x.font->variations, mitFamilie.textStyle(nullptr).fontDescriptor().variations);
    EXPECT_EQ(x.paragraph->minimumLineHeight, 18);
    EXPECT_EQ(x.paragraph->maximumLineHeight, 18);
    EXPECT_EQ(x.paragraph->alignment, TextParagraphAlignment::left);
    // The position just after the end of the text belongs to the last paragraph before it.
    EXPECT_EQ(F::paragraphStyleID(2, u), stil.id);
}

TEST(TextEditorFormattingTest, ParagraphStyleIDMustReadAsAUUID) {
    TextAttributes a;
    // Text that isn't a UUID, such as a style's name, reads as no style.
    a.paragraphStyleID = "Body";
    EXPECT_EQ(F::paragraphStyleID(0, text("ab", a)), std::nullopt);
    a.paragraphStyleID = "6f9619ff-8b86-d011-b42d-00cf4fc964ff";
    // Lower case is accepted, and the negative position is held to the start of the text.
    EXPECT_EQ(F::paragraphStyleID(-3, text("ab", a)), UUID::parse(*a.paragraphStyleID));
    EXPECT_EQ(F::paragraphStyleID(0, text("")), std::nullopt);
}

} // namespace text_editor_formatting_tests
