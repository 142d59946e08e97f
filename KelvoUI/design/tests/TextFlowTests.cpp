/*
 * Checks the text flow model on its way between runs, JSON and attributed text, plus the hex
 * colour scanner and the paragraph rule geometry beside it. Runs refer to paragraph and character
 * styles by id and the flow holds the styles in maps, so several tests watch what happens when an
 * id finds nothing. TextFlow::make reads attributed text into runs, TextFlowAttributedText::make
 * goes the other way, and the round-trip test joins the two to record what is lost. The helpers
 * give new styles and runs a fresh id, so a run and a flow agree on a style when they are built
 * from the same object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoUI/design/PlattformFarben.hpp"
#include "KelvoUI/design/TextFlowAttributedText.hpp"
#include "KelvoUI/text/ParagraphRuleStroke.hpp"
#include "KelvoUI/text/ScannedHexColor.hpp"
#include "KelvoUI/text/TextFlow.hpp"
#include "KelvoUI/text/tests/LeereStile.hpp"

namespace text_flow_tests {

using namespace kelvo::ui;
using kelvo::UUID;
using kelvo::json::JSONValue;
using Kind = StyledTextError::Kind;

// Appending always names the character style, or none.
template <class Fluss>
concept anhaengenOhneZeichenstil = requires(Fluss& fluss, const TextRun& lauf, const ParagraphStyle& stil) {
    // The call depends on the template parameter, so a missing two-argument append makes the
    // concept false instead of stopping compilation. The static_assert below then fails as soon as
    // such an overload, or a default for the third argument, is added.
    fluss.append(lauf, stil);
};
static_assert(!anhaengenOhneZeichenstil<TextFlow>);
// A flow is made from its runs and styles; there is no empty one of its own.
static_assert(!std::is_default_constructible_v<TextFlow>);

namespace {

// Each call makes a new id, so two calls with equal arguments give two different styles. Keep the
// result in a variable when a run and a flow must share it.
ParagraphStyle absatzStil(double groesse = 12, std::string name = "Body") {
    ParagraphStyle p = kelvo::ui::test::schlichterAbsatzStil(kelvo::UUID{}, "", "", 0);
    p.id = UUID::generate();
    p.name = std::move(name);
    p.fontSize = groesse;
    return p;
}

// Starts from the shared blank style, so a test sets just the fields it is about and can put any
// derived attribute down to them.
CharacterStyle zeichenStil() {
    CharacterStyle c = kelvo::ui::test::leererZeichenStil();
    c.id = UUID::generate();
    c.name = "C";
    return c;
}

// Stores the ids of the styles, not the styles themselves. The caller must also hand the same
// styles to the flow, or the run will not find them.
TextRun lauf(std::string text, const ParagraphStyle& p, const CharacterStyle* c = nullptr,
             std::optional<std::vector<TextRunMark>> marks = std::nullopt) {
    return {UUID::generate(), std::move(text), p.id, c ? std::optional<UUID>(c->id) : std::nullopt,
            std::move(marks)};
}

std::vector<std::string> texte(const TextFlow& f) {
    std::vector<std::string> t;
    for (const TextRun& r : f.runs)
        t.push_back(r.text);
    return t;
}

// The attributes of each run of the attributed text, in order.
std::vector<TextAttributes> laeufe(const AttributedText& a) {
    std::vector<TextAttributes> l;
    for (const auto& r : a.runs())
        l.push_back(r.attributes());
    return l;
}

} // namespace

TEST(ScannedHexColorTest, ReadsALeadingNumberAndKeepsTheLow24Bits) {
    struct Fall {
        const char* text;
        std::optional<std::array<int, 3>> rgb;
    };
    // Short forms are not widened: "FFF" is the number 0x000FFF, hence 0, 15, 255. In "80FF0000"
    // the top byte falls away, and "0xzz" still counts as a number, zero. Sixteen digits fit into
    // 64 bits and keep their last six, BCDEF0; a seventeenth overflows to the largest value, whose
    // low 24 bits are white. Leading zeros do not count towards that overflow.
    const Fall faelle[] = {
        {"  ##FF8000# ", std::array{255, 128, 0}},
        {"0x00ff00", std::array{0, 255, 0}},
        {"FFF", std::array{0, 15, 255}},
        {"80FF0000", std::array{255, 0, 0}},
        {"12zz", std::array{0, 0, 0x12}},
        {"0xzz", std::array{0, 0, 0}},
        // The scanner skips white space before the number and holds a longer one at its largest value.
        {"# FF0000", std::array{255, 0, 0}},
        {"#\t0x00ff00", std::array{0, 255, 0}},
        {"123456789ABCDEF0", std::array{0xBC, 0xDE, 0xF0}},
        {"123456789ABCDEF01", std::array{255, 255, 255}},
        {"00000000000000000000FF8000", std::array{255, 128, 0}},
        {"", std::nullopt},
        {"###", std::nullopt},
        {"zz12", std::nullopt},
    };
    for (const Fall& f : faelle) {
        const auto c = scannedHexColor(f.text);
        ASSERT_EQ(c.has_value(), f.rgb.has_value()) << f.text;
        // The assertion above has shown that both sides are empty or both are set, so the expected
        // value can be dereferenced from here on.
        if (!c) continue;
        EXPECT_DOUBLE_EQ(c->red * 255, (*f.rgb)[0]) << f.text;
        EXPECT_DOUBLE_EQ(c->green * 255, (*f.rgb)[1]) << f.text;
        EXPECT_DOUBLE_EQ(c->blue * 255, (*f.rgb)[2]) << f.text;
        // Alpha is 1 even for eight digits; the leading 80 of "80FF0000" does not become an
        // opacity.
        EXPECT_EQ(c->alpha, 1) << f.text;
    }
}

TEST(TextFlowTest, JSONWritesStylesAsFlatPairsAndDecodesInAnyOrder) {
    const ParagraphStyle a = absatzStil(12, "A");
    const ParagraphStyle b = absatzStil(14, "B");
    CharacterStyle c = zeichenStil();
    c.underline = true;
    TextRun r1 = lauf("Hallo\n", a, &c, std::vector<TextRunMark>{{"aenderung", "eingefuegt"}});
    TextRun r2 = lauf("Welt", b);
    const TextFlow f({r1, r2}, {a, b}, {c});

    const JSONValue j = f.toJSON();
    const auto* paare = j.asObject()->get("paragraphStyles")->asArray();
    // Two styles make four entries: id, style, id, style. The loop indexes up to 3, so a wrong
    // size has to end the test here.
    ASSERT_EQ(paare->size(), 4u);
    for (std::size_t i = 0; i < 4; i += 2) {
        // Looks the style up by the id just read instead of expecting A before B, since the order
        // of the pairs is not part of the format.
        const UUID id = *UUID::parse(*(*paare)[i].asString());
        EXPECT_EQ(*(*paare)[i].asString(), id.uuidString());
        EXPECT_EQ(ParagraphStyle::fromJSON((*paare)[i + 1]), f.paragraphStyles.at(id));
    }
    const auto* zweiter = j.asObject()->get("runs")->asArray()->at(1).asObject();
    // Absent optional members are left out of the object, not written as null.
    EXPECT_EQ(zweiter->get("characterStyleID"), nullptr);
    EXPECT_EQ(zweiter->get("marks"), nullptr);
    EXPECT_EQ(TextFlow::fromJSON(JSONValue::parse(j.serialized())), f);

    // The pairs in the other order, and a null character style id that is written out again.
    JSONValue umgedreht = j;
    // Swaps whole pairs, because an id must stay directly in front of its style. The pointer paare
    // still refers to j, which the copy umgedreht leaves untouched.
    JSONValue getauscht(kelvo::json::JSONArray{(*paare)[2], (*paare)[3], (*paare)[0], (*paare)[1]});
    umgedreht.asObject()->set("paragraphStyles", getauscht);
    EXPECT_EQ(TextFlow::fromJSON(umgedreht), f);

    JSONValue mitNull =
        JSONValue::parse(R"({"id":")" + r2.id.uuidString() + R"(","text":"x","paragraphStyleID":")" +
                         b.id.uuidString() + R"(","characterStyleID":null,"marks":null})");
    const TextRun gelesen = TextRun::fromJSON(mitNull);
    EXPECT_FALSE(gelesen.characterStyleID);
    EXPECT_FALSE(gelesen.marks);
    // The three keys are id, text and paragraphStyleID: explicit nulls are read as absent and then
    // dropped on writing.
    EXPECT_EQ(gelesen.toJSON().asObject()->keys().size(), 3u);
}

TEST(TextFlowTest, DecodeFailuresNameTheMember) {
    const std::string id = UUID::generate().uuidString();
    const std::string stil = absatzStil().toJSON().serialized();
    struct Fall {
        std::string json;
        Kind kind;
        std::string pfad;
    };
    // The expected path gives member names and indices from the outermost object inwards. For the
    // style array the index counts flat entries, so paragraphStyles[0] is the first id, not the
    // first pair. The odd case has three entries: id, style, id.
    const Fall faelle[] = {
        {R"({"runs":[],"paragraphStyles":[]})", Kind::missingKey, "characterStyles"},
        {R"({"runs":[],"paragraphStyles":[")" + id + R"(",)" + stil + R"(,")" + id +
             R"("],"characterStyles":[]})",
         Kind::oddPairArray, "paragraphStyles"},
        {R"({"runs":[],"paragraphStyles":["nope",)" + stil + R"(],"characterStyles":[]})", Kind::invalidUUID,
         "paragraphStyles[0]"},
        {R"({"runs":[{"id":")" + id + R"(","text":"x"}],"paragraphStyles":[],"characterStyles":[]})",
         Kind::missingKey, "runs[0].paragraphStyleID"},
        {R"({"runs":[{"id":")" + id + R"(","text":"x","paragraphStyleID":")" + id +
             R"(","marks":[{"art":"a"}]}],"paragraphStyles":[],"characterStyles":[]})",
         Kind::missingKey, "runs[0].marks[0].wert"},
    };
    for (const Fall& f : faelle) {
        try {
            (void)TextFlow::fromJSON(JSONValue::parse(f.json));
            // Records a failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "decoded: " << f.json;
        } catch (const StyledTextError& e) {
            EXPECT_EQ(e.kind, f.kind) << f.json;
            EXPECT_EQ(e.context(), f.pfad) << f.json;
        }
    }
}

TEST(TextFlowTest, SmallOperations) {
    const ParagraphStyle p = absatzStil(12);
    CharacterStyle c = zeichenStil();
    c.fontSize = 20;
    // plain gives the flow one run and stores p, which is why appending a run with p below adds no
    // further paragraph style.
    TextFlow f = TextFlow::plain("", p);
    ASSERT_EQ(f.runs.size(), 1u);
    EXPECT_EQ(f.plainText(), "");
    const TextRun mitStil = lauf("ab", p, &c);
    f.append(mitStil, p, c);
    // The character style's 20 overrides the paragraph style's 12.
    EXPECT_EQ(f.textStyle(mitStil)->fontSize, 20);
    TextRun fremd = mitStil;
    fremd.characterStyleID = UUID::generate();
    // An unknown character style id is not an error; the run falls back to its paragraph style
    // alone.
    EXPECT_EQ(f.textStyle(fremd), p.textStyle(nullptr));
    const ParagraphStyle anders = absatzStil();
    // The run names a paragraph style that is passed to nobody, while append is given another one.
    // The flow stores anders but leaves the run's id as it is, so textStyle finds no paragraph
    // style and returns nothing.
    const TextRun verwaist = lauf("c", absatzStil());
    f.append(verwaist, anders, std::nullopt);
    EXPECT_FALSE(f.textStyle(verwaist));
    EXPECT_EQ(f.plainText(), "abc");
    // The two are p and anders; the style that verwaist names was never stored.
    EXPECT_EQ(f.paragraphStyles.size(), 2u);
}

TEST(TextFlowMakeTest, ParagraphsEndAtLineFeedsOnly) {
    const ParagraphStyle d = absatzStil();
    const auto gelesen = [&](const char16_t* s) {
        return TextFlow::make(AttributedText(s), d, "#000000", {});
    };
    // The line feed stays at the end of the paragraph it closes, so joining the runs gives the
    // text back. A final line feed opens no further paragraph, and a carriage return or U+2029 is
    // ordinary text.
    EXPECT_EQ(texte(gelesen(u"a\nb")), (std::vector<std::string>{"a\n", "b"}));
    EXPECT_EQ(texte(gelesen(u"a\n")), (std::vector<std::string>{"a\n"}));
    EXPECT_EQ(texte(gelesen(u"a\rb")), (std::vector<std::string>{"a\rb"}));
    EXPECT_EQ(texte(gelesen(u"a\u2029b")), (std::vector<std::string>{"a\u2029b"}));
    const TextFlow leer = gelesen(u"");
    EXPECT_TRUE(leer.runs.empty());
    // The default paragraph style is stored even when there are no runs to use it.
    EXPECT_EQ(leer.paragraphStyles.size(), 1u);
    EXPECT_TRUE(leer.characterStyles.empty());
    for (const TextRun& r : gelesen(u"a\nb").runs) {
        EXPECT_EQ(r.paragraphStyleID, d.id);
        EXPECT_FALSE(r.characterStyleID || r.marks);
    }
}

TEST(TextFlowMakeTest, EachParagraphTakesTheCandidateNamedAtItsFirstCharacter) {
    const ParagraphStyle d = absatzStil();
    const ParagraphStyle k1 = absatzStil(14, "K1");
    const ParagraphStyle k2 = absatzStil(16, "K2");
    TextAttributes mitK1;
    // Lower case here and uuidString elsewhere: the id is parsed before it is compared, so its
    // letter case does not matter.
    mitK1.paragraphStyleID = k1.id.lowercaseString();
    AttributedText t(u"a\n");
    t.append(u"b\n", mitK1);
    t.append(u"c", TextAttributes{});
    t.append(u"d\n", mitK1); // on the second character only
    t.append(u"e\n", TextAttributes{.paragraphStyleID = "kein-uuid"});
    t.append(u"f", TextAttributes{.paragraphStyleID = UUID::generate().uuidString()});
    const TextFlow f = TextFlow::make(t, d, "000", {k1, k2});
    std::vector<UUID> ids;
    for (const TextRun& r : f.runs)
        ids.push_back(r.paragraphStyleID);
    // The ids belong to the runs a, b, c, d, e and f. "c" and "d" form one paragraph whose first
    // character names no style, so K1 on "d" has no effect. "e" carries no valid id and "f" one
    // that no candidate has, and both get the default.
    EXPECT_EQ(ids, (std::vector<UUID>{d.id, k1.id, d.id, d.id, d.id, d.id}));
    // Holds the default and K1. K2 was offered but no paragraph chose it, so it is not stored.
    EXPECT_EQ(f.paragraphStyles.size(), 2u);
    EXPECT_FALSE(f.paragraphStyles.contains(k2.id));

    // A candidate with the default's id replaces the default.
    ParagraphStyle ersatz = absatzStil(30);
    ersatz.id = d.id;
    TextAttributes mitD;
    mitD.paragraphStyleID = d.id.uuidString();
    const TextFlow g = TextFlow::make(AttributedText(u"x", mitD), d, "000", {ersatz});
    EXPECT_EQ(g.paragraphStyles.at(d.id).fontSize, 30);
}

TEST(TextFlowMakeTest, DerivesBetontStylesFromKeptFormattingOnly) {
    const ParagraphStyle d = absatzStil();
    const DesignTokens::KelvoColor schwarz{0, 0, 0, 1};
    // Returns the character style derived for a one-character text, or nothing if the run got
    // none. The style is copied out because the flow ends with the call.
    const auto stil = [&](const TextAttributes& a, std::string_view standard = "#000000") {
        const TextFlow f = TextFlow::make(AttributedText(u"x", a), d, standard, {});
        if (!f.runs[0].characterStyleID) return std::optional<CharacterStyle>{};
        return std::optional<CharacterStyle>(f.characterStyles.at(*f.runs[0].characterStyleID));
    };
    EXPECT_FALSE(stil({.foregroundColor = schwarz}, "000000"));
    EXPECT_FALSE(stil({.foregroundColor = schwarz}, "##000000"));
    // The default colour is compared as text and not expanded, so "#000" differs from "000000" and
    // black counts as a colour of its own.
    EXPECT_EQ(stil({.foregroundColor = schwarz}, "#000")->textColorHex, "#000000");
    // Case is ignored as Unicode folds it: the ligature "\uFB00" is "ff".
    EXPECT_FALSE(stil({.foregroundColor = DesignTokens::KelvoColor{1, 1, 1, 1}}, "#\uFB00FFff"));
    EXPECT_EQ(stil({.foregroundColor = schwarz}, "#\u00D800000")->textColorHex, "#000000");
    // 0.5 × 255 = 127.5 rounds up to 128, hence 80.
    EXPECT_EQ(stil({.foregroundColor = DesignTokens::KelvoColor{1, 0.5, 0, 1}})->textColorHex, "#FF8000");

    const auto unterstrichen = stil({.underlineStyle = 1});
    ASSERT_TRUE(unterstrichen);
    EXPECT_EQ(unterstrichen->name, "Betont");
    EXPECT_TRUE(unterstrichen->underline);
    EXPECT_FALSE(unterstrichen->textColorHex || unterstrichen->letterSpacing);
    EXPECT_FALSE(stil({.underlineStyle = 0}));
    // Zero means something different per attribute: a kern of 0 is kept as a letter spacing, while
    // an underline style or baseline offset of 0 derives no style.
    EXPECT_EQ(stil({.kern = 0})->letterSpacing, 0);
    EXPECT_TRUE(stil({.strikethroughStyle = 2})->strikethrough);
    const auto hoch = stil({.baselineOffset = 3});
    // The sign of the offset alone picks superscript or subscript.
    EXPECT_TRUE(hoch->isSuperscript && !hoch->isSubscript);
    const auto tief = stil({.baselineOffset = -2});
    EXPECT_TRUE(!tief->isSuperscript && tief->isSubscript);
    EXPECT_FALSE(stil({.baselineOffset = 0}));

    // Runs differing only in their font stay two runs; equal colours give two styles.
    AttributedText t(u"a", TextAttributes{.font = TextFont::of("A", 10)});
    t.append(u"b", TextAttributes{.font = TextFont::of("B", 10)});
    const TextFlow f = TextFlow::make(t, d, "000000", {});
    // The run boundary survives although the font that caused it is not kept.
    EXPECT_EQ(f.runs.size(), 2u);
    EXPECT_TRUE(f.characterStyles.empty());
    AttributedText rot(u"a", TextAttributes{.font = TextFont::of("A", 10),
                                            .foregroundColor = DesignTokens::KelvoColor{1, 0, 0, 1}});
    rot.append(u"b", TextAttributes{.font = TextFont::of("B", 10),
                                    .foregroundColor = DesignTokens::KelvoColor{1, 0, 0, 1}});
    const TextFlow g = TextFlow::make(rot, d, "000000", {});
    // Each run gets a style of its own; equal formatting is not shared between them.
    ASSERT_EQ(g.characterStyles.size(), 2u);
    CharacterStyle erster = g.characterStyles.begin()->second;
    CharacterStyle zweiter = std::next(g.characterStyles.begin())->second;
    EXPECT_NE(erster.id, zweiter.id);
    // Levelling the ids lets equality compare the remaining fields, and it does not matter which
    // style the map lists first.
    zweiter.id = erster.id;
    EXPECT_EQ(erster, zweiter);
}

TEST(TextFlowAttributedTextTest, ScriptDropCapAndWordSpacing) {
    ParagraphStyle p = absatzStil(20);
    CharacterStyle hoch = zeichenStil();
    hoch.isSuperscript = true;
    // Both flags are set on purpose: superscript wins, as the positive offset below shows.
    hoch.isSubscript = true;
    CharacterStyle tief = zeichenStil();
    tief.isSubscript = true;
    const TextFlow f({lauf("a", p), lauf("b", p, &hoch), lauf("c", p, &tief)}, {p}, {hoch, tief});
    const auto l = laeufe(TextFlowAttributedText::make(f, "#000"));
    ASSERT_EQ(l.size(), 3u);
    // Raised and lowered text is set at 0.7 of the size, 20 × 0.7 = 14. The offsets equal 0.35 and
    // -0.2 of that reduced size: 4.9 and -2.8.
    EXPECT_EQ(l[1].font->pointSize, 14);
    EXPECT_NEAR(*l[1].baselineOffset, 4.9, 1e-9);
    EXPECT_EQ(l[2].font->pointSize, 14);
    EXPECT_NEAR(*l[2].baselineOffset, -2.8, 1e-9);
    // The unreduced size stays available beside the smaller font.
    EXPECT_EQ(l[1].baseFontSize, 20);

    ParagraphStyle kap = absatzStil(12);
    kap.dropCapLines = 3;
    const auto k = laeufe(TextFlowAttributedText::make(TextFlow({lauf("Wort", kap)}, {kap}, {}), ""));
    ASSERT_EQ(k.size(), 2u);
    // Three lines of 12 give a 36 point initial. Its offset of -19.2 lowers it by 0.8 of the 24
    // points between the two sizes.
    EXPECT_EQ(k[0].font->pointSize, 36);
    EXPECT_NEAR(*k[0].baselineOffset, -19.2, 1e-9);
    EXPECT_EQ(k[1].font->pointSize, 12);
    // Ten characters are more than the first run holds. The drop cap stops at the end of "Wort",
    // offset 4, and does not reach into the next run.
    kap.dropCapCharacters = 10;
    const AttributedText ganz =
        TextFlowAttributedText::make(TextFlow({lauf("Wort", kap), lauf("x", kap)}, {kap}, {}), "");
    ASSERT_EQ(ganz.runs().size(), 2u);
    EXPECT_EQ(ganz.runs()[0].end, 4u);
    kap.dropCapCharacters = -2;
    const AttributedText leerZuerst =
        TextFlowAttributedText::make(TextFlow({lauf("", kap), lauf("xy", kap)}, {kap}, {}), "");
    EXPECT_EQ(leerZuerst.runs().size(), 1u);
    // With a count of -2 no drop cap appears in the result.
    EXPECT_FALSE(leerZuerst.runs()[0].attributes().baselineOffset);

    CharacterStyle sperr = zeichenStil();
    sperr.letterSpacing = 1;
    sperr.wordSpacing = 3;
    CharacterStyle nurWort = zeichenStil();
    nurWort.wordSpacing = 3;
    const TextFlow w({lauf("a b", p, &sperr), lauf("c  d", p, &nurWort), lauf("ef", p, &nurWort)}, {p},
                     {sperr, nurWort});
    std::vector<std::optional<double>> kerns;
    for (const auto& a : laeufe(TextFlowAttributedText::make(w, "")))
        kerns.push_back(a.kern);
    // In "a b" the space gets letter plus word spacing, 1 + 3 = 4. With word spacing alone the two
    // spaces of "c  d" share one run of kern 3, and the letters have no kern. "d" and "ef" end up
    // in one run because neighbours with equal attributes are merged, hence six entries.
    EXPECT_EQ(kerns, (std::vector<std::optional<double>>{1, 4, 1, std::nullopt, 3, std::nullopt}));
}

TEST(TextFlowAttributedTextTest, ParagraphColourMarksShadowAndBareRuns) {
    ParagraphStyle p = absatzStil(12);
    p.rightIndent = 10;
    p.leftIndent = 20;
    p.firstLineIndent = 5;
    p.lineHeight = 18;
    p.tabStops.push_back(TabStop{UUID::generate(), 100, TabStop::Alignment::decimal, {}, {}});
    CharacterStyle c = zeichenStil();
    c.textColorHex = "nicht";
    c.dropShadow = DropShadow{90, 2, 3, 1, "#336699", 0.5, DropShadow::BlendMode::normal};
    CharacterStyle leerSchatten = zeichenStil();
    leerSchatten.dropShadow = DropShadow{0, 0, 0, 1, "", 1, DropShadow::BlendMode::normal};
    leerSchatten.textColorHex = "#FF0000";
    // The first mark of the kind "aenderung" decides: "andere" is passed over, and the later
    // "eingefuegt" no longer counts.
    const std::vector<TextRunMark> geloescht{
        {"andere", "x"}, {"aenderung", "geloescht"}, {"aenderung", "eingefuegt"}};
    const TextFlow f(
        {lauf("a", p, &c),
         lauf("b", p, nullptr, geloescht),
         lauf("c", p, nullptr, std::vector<TextRunMark>{{"aenderung", "eingefuegt"}}),
         lauf("d", p, nullptr, std::vector<TextRunMark>{{"aenderung", "?"}, {"aenderung", "geloescht"}}),
         lauf("e", p, &leerSchatten),
         {UUID::generate(), "f", UUID::generate(), c.id, geloescht}},
        {p}, {c, leerSchatten});
    const AttributedText t = TextFlowAttributedText::make(f, "#102030");
    EXPECT_EQ(t.utf8(), f.plainText());
    const auto l = laeufe(t);
    ASSERT_EQ(l.size(), 6u);

    const TextParagraphAttributes& para = *l[0].paragraph;
    // The right indent turns negative as it is measured back from the trailing edge. The
    // first-line indent is passed on as 5, not added to the left indent of 20.
    EXPECT_EQ(para.tailIndent, -10);
    EXPECT_EQ(para.firstLineHeadIndent, 5);
    // Equal minimum and maximum fix the line height at 18.
    EXPECT_EQ(para.minimumLineHeight, 18);
    EXPECT_EQ(para.maximumLineHeight, 18);
    ASSERT_EQ(para.tabStops.size(), 1u);
    // A decimal tab becomes a right-aligned one that ends its column at the point.
    EXPECT_EQ(para.tabStops[0].ausrichtung, TabStop::TextAusrichtung::right);
    EXPECT_EQ(para.tabStops[0].columnTerminator, '.');
    EXPECT_EQ(l[0].paragraphStyleID, p.id.uuidString());

    // An unreadable text colour gives the default.
    EXPECT_NEAR(l[0].foregroundColor->green * 255, 0x20, 1e-9);
    ASSERT_TRUE(l[0].shadow);
    // An angle of 90 degrees and a distance of 2 give the offset (0, 2). The comparison needs a
    // tolerance because the cosine of 90 degrees is not exactly zero in floating point.
    EXPECT_NEAR(l[0].shadow->offsetX, 0, 1e-9);
    EXPECT_NEAR(l[0].shadow->offsetY, 2, 1e-9); // downwards on screen
    EXPECT_EQ(l[0].shadow->color.alpha, 0.5);
    EXPECT_EQ(l[0].shadow->blurRadius, 3);

    EXPECT_EQ(l[1].backgroundColor->alpha, TextFlowAttributedText::changeMarkAlpha);
    EXPECT_EQ(l[1].backgroundColor,
              (DesignTokens::KelvoColor{PlattformFarben::hell().rot.red, PlattformFarben::hell().rot.green,
                                        PlattformFarben::hell().rot.blue, 0.22}));
    EXPECT_EQ(l[1].strikethroughStyle, 1);
    EXPECT_EQ(l[2].backgroundColor->green, PlattformFarben::hell().gruen.green);
    EXPECT_FALSE(l[2].strikethroughStyle);
    // The first change mark has the unknown value "?", and the search does not go on to the
    // "geloescht" behind it.
    EXPECT_FALSE(l[3].backgroundColor || l[3].strikethroughStyle);
    EXPECT_FALSE(l[4].shadow);
    EXPECT_EQ(l[4].foregroundColor, (DesignTokens::KelvoColor{1, 0, 0, 1}));
    // The run's paragraph style is unknown, so it gets no attributes at all, not even from its
    // valid character style or its marks. Its text is still part of the output.
    EXPECT_EQ(l[5], TextAttributes{});
}

TEST(TextFlowRoundTripTest, KeepsTextAndParagraphStylesButNotRuns) {
    ParagraphStyle a = absatzStil(12, "A");
    a.dropCapLines = 2;
    const ParagraphStyle b = absatzStil(14, "B");
    CharacterStyle fett = zeichenStil();
    fett.fontWeight = 700; // not kept
    CharacterStyle farbig = zeichenStil();
    farbig.textColorHex = "#00FF00";
    farbig.underline = true;
    farbig.letterSpacing = 1;
    farbig.wordSpacing = 2;
    const TextFlow f({lauf("Erste Zeile\n", a, &fett), lauf("zwei drei", b, &farbig),
                      lauf(" weg\n", b, nullptr, std::vector<TextRunMark>{{"aenderung", "geloescht"}})},
                     {a, b}, {fett, farbig});
    const TextFlow zurueck =
        TextFlow::make(TextFlowAttributedText::make(f, "#000000"), absatzStil(), "#000000", {a, b});
    EXPECT_EQ(zurueck.plainText(), f.plainText());
    // "E" is split off by the drop cap, and the space in "zwei drei" by its word spacing. The
    // space in " weg" stays attached because that run has no character style.
    EXPECT_EQ(texte(zurueck), (std::vector<std::string>{"E", "rste Zeile\n", "zwei", " ", "drei", " weg\n"}));
    std::vector<UUID> ids;
    for (const TextRun& r : zurueck.runs)
        ids.push_back(r.paragraphStyleID);
    EXPECT_EQ(ids, (std::vector<UUID>{a.id, a.id, b.id, b.id, b.id, b.id}));
    const auto stil = [&](std::size_t i) {
        return zurueck.characterStyles.at(*zurueck.runs[i].characterStyleID);
    };
    EXPECT_TRUE(stil(0).isSubscript); // the lowered drop cap
    // Weight 700 travelled in the font alone, which make does not keep, so no character style is
    // derived.
    EXPECT_FALSE(zurueck.runs[1].characterStyleID);
    EXPECT_EQ(stil(2).textColorHex, "#00FF00");
    EXPECT_EQ(stil(2).letterSpacing, 1);
    // Letter and word spacing come back as one sum, 1 + 2 = 3, in the letter spacing of the space.
    EXPECT_EQ(stil(3).letterSpacing, 3);
    EXPECT_EQ(stil(4).letterSpacing, 1);
    // The deletion mark returns as strikethrough formatting.
    EXPECT_TRUE(stil(5).strikethrough);
}

TEST(ParagraphRuleStrokeTest, GeometryPenAndSkips) {
    // Takes the offset before the two indents, whereas the ParagraphRule constructor wants it
    // last.
    const auto regel = [](ParagraphRule::Position lage, double w, double offset, double links,
                          double rechts) {
        return ParagraphRule(UUID{}, lage, ParagraphRule::StrokeStyle::solid, w, "#336699", 1, links, rechts,
                             offset);
    };
    using P = ParagraphRule::Position;
    // Left, top, right and bottom, with y growing downwards.
    const RuleLineRect zeile{10, 100, 110, 140};
    const auto oben = paragraphRuleStroke(regel(P::above, 2, 3, 0, 0), zeile);
    ASSERT_TRUE(oben);
    // The rule lies wholly outside the line: top 100, less the offset 3, less half the width 1, is
    // 96. Below a line the same terms are added, as in 40 + 0 + 0.5 = 40.5.
    EXPECT_EQ(oben->y, 96); // covers 95 to 97
    EXPECT_EQ(oben->x1, 10);
    EXPECT_EQ(oben->x2, 110);
    EXPECT_TRUE(oben->dashes.empty());
    EXPECT_EQ(paragraphRuleStroke(regel(P::below, 1, 0, 0, 0), {0, 0, 50, 40})->y, 40.5);
    // Indents of 60 and 40 use up the full width of 100, and a rule of no length is skipped. With
    // 39 one point is left, from 70 to 71.
    EXPECT_FALSE(paragraphRuleStroke(regel(P::above, 1, 0, 60, 40), zeile));
    const auto schmal = paragraphRuleStroke(regel(P::above, 1, 0, 60, 39), zeile);
    EXPECT_EQ(schmal->x1, 70);
    EXPECT_EQ(schmal->x2, 71);
    // A width of zero still yields a stroke, while a negative width or an indent that is not a
    // number yields none.
    EXPECT_EQ(paragraphRuleStroke(regel(P::above, 0, 0, 0, 0), zeile)->width, 0);
    EXPECT_FALSE(paragraphRuleStroke(regel(P::above, -1, 0, 0, 0), zeile));
    EXPECT_FALSE(paragraphRuleStroke(regel(P::above, 1, 0, std::nan(""), 0), zeile));

    ParagraphRule r = regel(P::below, 2, 0, 0, 0);
    r.strokeStyle = ParagraphRule::StrokeStyle::dashed;
    // Dash lengths scale with the pen: at width 2 a dash is 4 widths and its gap 2, while a dot is
    // 1 width with the same gap.
    EXPECT_EQ(paragraphRuleStroke(r, zeile)->dashes, (std::vector<double>{8, 4}));
    r.strokeStyle = ParagraphRule::StrokeStyle::dotted;
    r.opacity = 1.5;
    EXPECT_EQ(paragraphRuleStroke(r, zeile)->dashes, (std::vector<double>{2, 4}));
    // Opacity is clamped to the range 0 to 1. At 0 the stroke is still returned, just fully
    // transparent.
    EXPECT_EQ(paragraphRuleStroke(r, zeile)->color.alpha, 1);
    r.opacity = -1;
    EXPECT_EQ(paragraphRuleStroke(r, zeile)->color.alpha, 0);
    r.colorHex = "kein";
    // An unreadable colour drops the rule altogether, unlike text, which falls back to the default
    // colour.
    EXPECT_FALSE(paragraphRuleStroke(r, zeile));
}

} // namespace text_flow_tests
