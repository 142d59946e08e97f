#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <type_traits>

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoUI/text/CharacterStyle.hpp"
#include "KelvoUI/text/ParagraphStyle.hpp"
#include "KelvoUI/text/TextFrameProperties.hpp"
#include "KelvoUI/text/TextOnPathLayout.hpp"
#include "KelvoUI/text/TextRun.hpp"
#include "KelvoUI/text/TextRunMark.hpp"
#include "KelvoUI/text/TextStyle.hpp"
#include "KelvoUI/text/tests/LeereStile.hpp"

namespace styled_text_tests {

using namespace kelvo::ui;
using kelvo::UUID;
using kelvo::json::JSONValue;
using Kind = StyledTextError::Kind;

// Merging always names the character style, or none.
template <class Stil>
concept ohneZeichenstil = requires(const Stil& stil) {
    stil.textStyle();
};
static_assert(!ohneZeichenstil<ParagraphStyle>);
// A frame takes all eleven values; its two links are passed also when absent.
static_assert(!std::is_constructible_v<TextFrameProperties, double, double, double, double, std::int64_t,
                                       double, TextFrameVerticalAlignment, TextWrapMode, TextFrameAnchor>);

namespace {

constexpr const char* idKlein = "6f9619ff-8b86-d011-b42d-00cf4fc964ff";

// The failure's kind and member path, or a note that nothing failed.
template <typename Record> std::pair<Kind, std::string> fehler(const std::string& json) {
    try {
        (void)Record::fromJSON(JSONValue::parse(json));
    } catch (const StyledTextError& e) {
        return {e.kind, e.context()};
    }
    ADD_FAILURE() << "decoded: " << json;
    return {Kind::notAnObject, "<decoded>"};
}

std::set<std::string> schluessel(const JSONValue& v) {
    const auto& keys = v.asObject()->keys();
    return {keys.begin(), keys.end()};
}

std::string absatz(const std::string& extra = "") {
    return R"({"id":")" + std::string(idKlein) +
           R"(","name":"Body","fontFamily":"Inter","fontSize":12,"fontWeight":400,"italic":false,)"
           R"("alignment":"leading","spaceBefore":0,"spaceAfter":6,"leftIndent":0,"rightIndent":0,)"
           R"("firstLineIndent":0,"variableAxes":{},"openTypeFeatures":[])" +
           extra + "}";
}

} // namespace

TEST(CharacterStyleTest, MinimalObjectRoundTripsWithSevenKeys) {
    const auto s =
        CharacterStyle::fromJSON(JSONValue::parse(R"({"id":")" + std::string(idKlein) + R"(","name":"A"})"));
    EXPECT_FALSE(s.italic.has_value());
    EXPECT_FALSE(s.isSuperscript || s.isSubscript || s.smallCaps || s.underline || s.strikethrough);
    const JSONValue j = s.toJSON();
    EXPECT_EQ(schluessel(j), (std::set<std::string>{"id", "name", "isSuperscript", "isSubscript", "smallCaps",
                                                    "underline", "strikethrough"}));
    EXPECT_EQ(*j.asObject()->get("id")->asString(), "6F9619FF-8B86-D011-B42D-00CF4FC964FF");
    EXPECT_EQ(CharacterStyle::fromJSON(JSONValue::parse(j.serialized())), s);
}

TEST(CharacterStyleTest, FullStyleRoundTripsAndKeepsItalicStates) {
    CharacterStyle s = kelvo::ui::test::leererZeichenStil();
    s.id = UUID::generate();
    s.name = "Hervorhebung";
    s.fontFamily = "Inter";
    s.fontSize = -3.5;
    s.italic = false;
    s.textColorHex = "zz";
    s.underline = true;
    s.letterSpacing = 0.25;
    s.variableAxes = std::map<std::string, double>{{"opsz", 24}, {"GRAD", -50}};
    s.openTypeFeatures = std::vector<OpenTypeFeature>{};
    s.dropShadow = DropShadow{45, 3, 2, 1.5, "#000", 0.4, DropShadow::BlendMode::multiply};
    const auto zurueck = CharacterStyle::fromJSON(JSONValue::parse(s.toJSON().serialized()));
    EXPECT_EQ(zurueck, s);
    ASSERT_TRUE(zurueck.italic.has_value());
    EXPECT_FALSE(*zurueck.italic);
    // A present empty list is not an absent one.
    CharacterStyle ohne = s;
    ohne.openTypeFeatures.reset();
    EXPECT_NE(ohne, s);
    // Null reads as absent; unknown keys are dropped.
    const auto n = CharacterStyle::fromJSON(JSONValue::parse(
        R"({"id":")" + std::string(idKlein) + R"(","name":"A","italic":null,"underline":null,"x":1})"));
    EXPECT_FALSE(n.italic.has_value());
    EXPECT_FALSE(n.underline);
    EXPECT_FALSE(n.toJSON().asObject()->contains("x"));
}

TEST(CharacterStyleTest, DecodingFailuresNameTheMember) {
    const std::string id = R"("id":")" + std::string(idKlein) + "\"";
    const std::pair<std::string, std::pair<Kind, std::string>> faelle[] = {
        {R"({"name":"A"})", {Kind::missingKey, "id"}},
        {R"({"id":null,"name":"A"})", {Kind::nullValue, "id"}},
        {R"({"id":"6f9619ff","name":"A"})", {Kind::invalidUUID, "id"}},
        {"{" + id + "}", {Kind::missingKey, "name"}},
        {"{" + id + R"(,"name":"A","underline":1})", {Kind::wrongType, "underline"}},
        {"{" + id + R"(,"name":"A","fontSize":"12"})", {Kind::wrongType, "fontSize"}},
        {"{" + id + R"(,"name":"A","variableAxes":{"wght":"x"}})", {Kind::wrongType, "variableAxes.wght"}},
        {"{" + id + R"(,"name":"A","openTypeFeatures":["ligatures","swash"]})",
         {Kind::unknownCase, "openTypeFeatures[1]"}},
        {"{" + id +
             R"(,"name":"A","dropShadow":{"angle":0,"distance":1,"blur":0,"colorHex":"#000","opacity":1,"blendMode":"normal"}})",
         {Kind::missingKey, "dropShadow.scale"}},
        {"{" + id +
             R"(,"name":"A","dropShadow":{"angle":0,"distance":1,"blur":0,"scale":1,"colorHex":"#000","opacity":1,"blendMode":"Normal"}})",
         {Kind::unknownCase, "dropShadow.blendMode"}},
    };
    for (const auto& [json, erwartet] : faelle)
        EXPECT_EQ(fehler<CharacterStyle>(json), erwartet) << json;
}

TEST(CharacterStyleTest, EqualityIsCanonicalAndNumeric) {
    CharacterStyle a = kelvo::ui::test::leererZeichenStil();
    a.name = "Caf\u00e9";
    CharacterStyle b = a;
    b.name = "Cafe\u0301";
    EXPECT_EQ(a, b);
    b.fontSize = -0.0;
    a.fontSize = 0.0;
    EXPECT_EQ(a, b);
    a.fontSize = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NE(a, a);
    CharacterStyle c = b, d = b;
    c.dropShadow = DropShadow{0, 1, 0, 1, "#000", 1, DropShadow::BlendMode::normal};
    d.dropShadow = c.dropShadow;
    d.dropShadow->blendMode = DropShadow::BlendMode::screen;
    EXPECT_NE(c, d);
}

TEST(DropShadowTest, OffsetFollowsTheAngleWithoutSnapping) {
    const auto versatz = [](double winkel, double abstand) {
        return DropShadow{winkel, abstand, 0, 1, "", 1, DropShadow::BlendMode::normal}.offset();
    };
    EXPECT_EQ(versatz(0, 4).x, 4);
    EXPECT_EQ(versatz(0, 4).y, 0);
    EXPECT_EQ(versatz(90, 4).x, 2.4492935982947064e-16);
    EXPECT_EQ(versatz(90, 4).y, 4);
    EXPECT_EQ(versatz(180, 2).x, -2);
    EXPECT_NEAR(versatz(180, 2).y, 2.4e-16, 1e-17);
    EXPECT_EQ(allCases<DropShadow::BlendMode>().size(), 4u);
}

TEST(StyledTextRecordTest, ShadowsRulesStopsRunsPathsAndFramesAreMadeFromTheirValues) {
    // No values of their own: whoever makes one gives them (the optional ones may be left out).
    EXPECT_FALSE(std::is_default_constructible_v<DropShadow>);
    EXPECT_FALSE(std::is_default_constructible_v<ParagraphRule>);
    EXPECT_FALSE(std::is_default_constructible_v<TabStop>);
    EXPECT_FALSE(std::is_default_constructible_v<TextRun>);
    EXPECT_FALSE(std::is_default_constructible_v<TextOnPath>);
    EXPECT_FALSE(std::is_default_constructible_v<TextOnPathOptions>);
    EXPECT_FALSE(std::is_default_constructible_v<TextFrameProperties>);
    EXPECT_FALSE(std::is_default_constructible_v<CharacterStyle>);
    EXPECT_FALSE(std::is_default_constructible_v<ParagraphStyle>);
    EXPECT_FALSE(std::is_default_constructible_v<TextStyle>);
    // Field order: a value given in one place lands in that field.
    const CharacterStyle c(UUID{}, "C", "Inter", 9, 700, 80, false, "#111", "#222", true, false, true, false,
                           true, 0.5, 1.5, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(c.fontWidth, 80);
    EXPECT_EQ(c.backgroundColorHex, "#222");
    EXPECT_TRUE(c.smallCaps && c.strikethrough && !c.underline);
    EXPECT_EQ(c.wordSpacing, 1.5);
    const ParagraphStyle p(UUID{}, "P", "Inter", 11, 500, std::nullopt, true, 14, TextAlignment::center, 1, 2,
                           3, 4, 5, {}, {}, 2, std::nullopt, {}, {});
    EXPECT_EQ(p.lineHeight, 14);
    EXPECT_EQ(p.spaceAfter, 2);
    EXPECT_EQ(p.rightIndent, 4);
    EXPECT_EQ(p.firstLineIndent, 5);
    EXPECT_EQ(p.dropCapLines, 2);
    const ParagraphRule r(UUID{}, ParagraphRule::Position::below, ParagraphRule::StrokeStyle::dashed, 0.5,
                          "#123", 0.25, 1, 2, 3);
    EXPECT_EQ(r.width, 0.5);
    EXPECT_EQ(r.opacity, 0.25);
    EXPECT_EQ(r.offset, 3);
}

TEST(ParagraphRuleTest, RoundTripsAndRefusesGaps) {
    const std::string voll = R"({"id":")" + std::string(idKlein) +
                             R"(","position":"below","strokeStyle":"dotted","width":0,"colorHex":"nope",)"
                             R"("opacity":3,"leftIndent":-4,"rightIndent":1,"offset":2})";
    const auto r = ParagraphRule::fromJSON(JSONValue::parse(voll));
    EXPECT_EQ(r.opacity, 3);
    EXPECT_EQ(r.leftIndent, -4);
    EXPECT_EQ(ParagraphRule::fromJSON(JSONValue::parse(r.toJSON().serialized())), r);
    EXPECT_EQ(schluessel(r.toJSON()).size(), 9u);
    auto anders = r;
    anders.id = UUID::generate();
    EXPECT_NE(anders, r);

    std::string ohneOffset = voll;
    ohneOffset.replace(ohneOffset.find(",\"offset\":2"), 11, "");
    EXPECT_EQ(fehler<ParagraphRule>(ohneOffset), std::make_pair(Kind::missingKey, std::string("offset")));
    std::string nullOpacity = voll;
    nullOpacity.replace(nullOpacity.find("\"opacity\":3"), 11, "\"opacity\":null");
    EXPECT_EQ(fehler<ParagraphRule>(nullOpacity), std::make_pair(Kind::nullValue, std::string("opacity")));
    std::string gross = voll;
    gross.replace(gross.find("\"below\""), 7, "\"Above\"");
    EXPECT_EQ(fehler<ParagraphRule>(gross), std::make_pair(Kind::unknownCase, std::string("position")));

    const auto striche = allCases<ParagraphRule::StrokeStyle>();
    EXPECT_EQ(std::vector(striche.begin(), striche.end()),
              (std::vector{ParagraphRule::StrokeStyle::solid, ParagraphRule::StrokeStyle::dashed,
                           ParagraphRule::StrokeStyle::dotted}));
}

TEST(TabStopTest, DecodesOptionalsAndBuildsThePlatformTab) {
    const auto t = TabStop::fromJSON(
        JSONValue::parse(R"({"id":")" + std::string(idKlein) + R"(","position":72,"alignment":"decimal"})"));
    EXPECT_FALSE(t.leader || t.alignTo);
    EXPECT_EQ(schluessel(t.toJSON()), (std::set<std::string>{"id", "position", "alignment"}));
    EXPECT_EQ(t.plattformTab(), (TabStop::PlattformTab{TabStop::TextAusrichtung::right, 72, '.'}));

    TabStop custom{UUID{}, 40, TabStop::Alignment::custom, std::nullopt, 10};
    TabStop links{UUID{}, 40, TabStop::Alignment::left, std::nullopt, std::nullopt};
    EXPECT_EQ(custom.plattformTab(), links.plattformTab());
    EXPECT_EQ((TabStop{UUID{}, 100, TabStop::Alignment::comma, {}, {}}).plattformTab(),
              (TabStop::PlattformTab{TabStop::TextAusrichtung::right, 100, ','}));
    EXPECT_EQ((TabStop{UUID{}, 5, TabStop::Alignment::center, ".", {}}).plattformTab(),
              (TabStop::PlattformTab{TabStop::TextAusrichtung::center, 5, std::nullopt}));
    auto mitLeader = links;
    mitLeader.leader = ".";
    EXPECT_NE(mitLeader, links);

    EXPECT_EQ(
        fehler<TabStop>(R"({"id":")" + std::string(idKlein) + R"(","position":1,"alignment":"Decimal"})"),
        std::make_pair(Kind::unknownCase, std::string("alignment")));
    EXPECT_EQ(fehler<TabStop>(R"({"id":")" + std::string(idKlein) + R"(","alignment":"left"})"),
              std::make_pair(Kind::missingKey, std::string("position")));
}

TEST(TextRunMarkTest, ComparesAndHashesByKindThenValueAndDecodesStrictly) {
    const TextRunMark ein{"aenderung", "eingefuegt"};
    const TextRunMark weg{"aenderung", "geloescht"};
    EXPECT_NE(ein, weg);
    EXPECT_EQ(std::hash<TextRunMark>{}(ein),
              std::hash<TextRunMark>{}(TextRunMark{"aenderung", "eingefuegt"}));
    EXPECT_NE(std::hash<TextRunMark>{}(TextRunMark{"a", "b"}),
              std::hash<TextRunMark>{}(TextRunMark{"b", "a"}));
    EXPECT_EQ(TextRunMark::fromJSON(JSONValue::parse(weg.toJSON().serialized())), weg);
    EXPECT_EQ(schluessel(ein.toJSON()), (std::set<std::string>{"art", "wert"}));
    EXPECT_EQ(fehler<TextRunMark>(R"({"art":"aenderung"})"),
              std::make_pair(Kind::missingKey, std::string("wert")));
    EXPECT_EQ(fehler<TextRunMark>(R"({"art":"aenderung","wert":1})"),
              std::make_pair(Kind::wrongType, std::string("wert")));
}

TEST(ParagraphStyleTest, RequiredKeysOnlyRoundTripWithEmptyLists) {
    const auto s = ParagraphStyle::fromJSON(JSONValue::parse(absatz()));
    EXPECT_FALSE(s.fontWidth || s.lineHeight || s.dropCapLines || s.dropCapCharacters);
    const JSONValue j = s.toJSON();
    EXPECT_EQ(j.asObject()->get("rules")->serialized(), "[]");
    EXPECT_EQ(j.asObject()->get("tabStops")->serialized(), "[]");
    EXPECT_EQ(schluessel(j).size(), 16u);
    EXPECT_EQ(ParagraphStyle::fromJSON(JSONValue::parse(j.serialized())), s);

    const auto drei =
        ParagraphStyle::fromJSON(JSONValue::parse(absatz(R"(,"dropCapLines":-3,"dropCapCharacters":2.0)")));
    EXPECT_EQ(drei.dropCapLines, -3);
    EXPECT_EQ(drei.dropCapCharacters, 2);
    EXPECT_EQ(drei.toJSON().asObject()->get("dropCapLines")->serialized(), "-3");
    EXPECT_FALSE(ParagraphStyle::fromJSON(JSONValue::parse(absatz(R"(,"lineHeight":null)"))).lineHeight);
}

TEST(ParagraphStyleTest, DecodingFailuresNameTheMember) {
    std::string ohneAchsen = absatz();
    ohneAchsen.replace(ohneAchsen.find("\"variableAxes\":{},"), 18, "");
    const std::string regel = R"({"id":")" + std::string(idKlein) +
                              R"(","position":"above","strokeStyle":"solid","width":1,"colorHex":"#000",)"
                              R"("opacity":1,"leftIndent":0,"rightIndent":0,"offset":0})";
    const std::pair<std::string, std::pair<Kind, std::string>> faelle[] = {
        {absatz(R"(,"dropCapLines":2.5)"), {Kind::notWholeNumber, "dropCapLines"}},
        {absatz(R"(,"dropCapLines":"2")"), {Kind::wrongType, "dropCapLines"}},
        {absatz(R"(,"lineHeight":"12")"), {Kind::wrongType, "lineHeight"}},
        {ohneAchsen, {Kind::missingKey, "variableAxes"}},
        {absatz(R"(,"rules":[)" + regel + R"(,{}])"), {Kind::missingKey, "rules[1].id"}},
        {absatz(R"(,"tabStops":[{"id":")" + std::string(idKlein) +
                R"(","position":1,"alignment":"middle"}])"),
         {Kind::unknownCase, "tabStops[0].alignment"}},
        {absatz(R"(,"tabStops":{})"), {Kind::wrongType, "tabStops"}},
    };
    for (const auto& [json, erwartet] : faelle)
        EXPECT_EQ(fehler<ParagraphStyle>(json), erwartet) << json;
}

TEST(ParagraphStyleTest, MergesCharacterStyleByPresence) {
    auto p = ParagraphStyle::fromJSON(JSONValue::parse(absatz()));
    p.italic = true;
    p.lineHeight = 15;
    p.alignment = TextAlignment::justified;
    p.variableAxes = {{"opsz", 12}};
    p.openTypeFeatures = {OpenTypeFeature::ligatures};

    const TextStyle ohne = p.textStyle(nullptr);
    EXPECT_EQ(ohne.fontFamily, "Inter");
    EXPECT_TRUE(ohne.italic);
    EXPECT_EQ(ohne.lineHeight, 15);
    EXPECT_EQ(ohne.alignment, TextAlignment::justified);
    EXPECT_EQ(ohne.variableAxes, p.variableAxes);
    EXPECT_FALSE(ohne.textOnPath);

    CharacterStyle c = kelvo::ui::test::leererZeichenStil();
    c.italic = false;
    c.fontSize = 0;
    c.variableAxes = std::map<std::string, double>{};
    const TextStyle mit = p.textStyle(&c);
    EXPECT_FALSE(mit.italic);
    EXPECT_EQ(mit.fontSize, 0);
    EXPECT_TRUE(mit.variableAxes.empty());
    EXPECT_EQ(mit.openTypeFeatures, p.openTypeFeatures);
    EXPECT_EQ(mit.fontFamily, "Inter");

    auto q = p;
    q.tabStops = {TabStop{UUID{}, 1, TabStop::Alignment::left, {}, {}},
                  TabStop{UUID{}, 2, TabStop::Alignment::left, {}, {}}};
    auto r = q;
    std::swap(r.tabStops[0], r.tabStops[1]);
    EXPECT_NE(q, r);
}

TEST(TextFramePropertiesTest, KeepsAtLeastOneColumn) {
    const auto rahmen = [](std::int64_t spalten) {
        return TextFrameProperties(0, 0, 0, 0, spalten, 12, TextFrameVerticalAlignment::top,
                                   TextWrapMode::none, TextFrameAnchor::page, std::nullopt, std::nullopt);
    };
    EXPECT_EQ(rahmen(0).columns(), 1);
    EXPECT_EQ(rahmen(-4).columns(), 1);
    EXPECT_EQ(rahmen(3).columns(), 3);
    auto f = rahmen(1);
    f.setColumns(f.columns() - 1);
    EXPECT_EQ(f.columns(), 1);

    const std::string basis = R"({"paddingTop":1,"paddingRight":2,"paddingBottom":3,"paddingLeft":-4,)"
                              R"("columnGutter":6,"verticalAlignment":"justified","anchorMode":"flow",)";
    const auto null = TextFrameProperties::fromJSON(
        JSONValue::parse(basis + R"("columns":0,"textWrapMode":"boundingBox"})"));
    EXPECT_EQ(null.columns(), 1);
    EXPECT_EQ(schluessel(null.toJSON()).size(), 9u);
    EXPECT_EQ(TextFrameProperties::fromJSON(JSONValue::parse(null.toJSON().serialized())), null);
    EXPECT_EQ(fehler<TextFrameProperties>(basis + R"("columns":2.5,"textWrapMode":"none"})"),
              std::make_pair(Kind::notWholeNumber, std::string("columns")));
    EXPECT_EQ(fehler<TextFrameProperties>(basis + R"("columns":2,"textWrapMode":"bounding"})"),
              std::make_pair(Kind::unknownCase, std::string("textWrapMode")));
    auto verkettet = null;
    verkettet.previousFrameID = UUID::generate();
    EXPECT_NE(verkettet, null);
    EXPECT_EQ(TextFrameProperties::fromJSON(JSONValue::parse(verkettet.toJSON().serialized())), verkettet);
}

TEST(TextStyleTest, DescriptorTakesDedicatedAxesAndEndsWithCaltOff) {
    const TextStyle s("Inter", 18, 700, std::nullopt, true, std::nullopt, TextAlignment::leading,
                      {{"wdth", 80}, {"opsz", 24}, {"GRAD", 50}, {"abc", 1}, {"abcde", 2}, {"\xC3\xA4xy", 3}},
                      {OpenTypeFeature::smallCaps}, std::nullopt);
    const FontDescriptor d = s.fontDescriptor();
    EXPECT_EQ(d.family, "Inter");
    EXPECT_EQ(d.size, 18);
    EXPECT_EQ(d.variations, (std::map<std::uint32_t, double>{
                                {0x77676874, 700}, {0x736C6E74, -12}, {0x6F70737A, 24}, {0x47524144, 50}}));
    ASSERT_EQ(d.featureSettings.size(), 3u);
    EXPECT_EQ(d.featureSettings[0], (FontFeatureSetting{3, 3, "smcp", 1}));
    EXPECT_EQ(d.featureSettings[1], (FontFeatureSetting{37, 1, "smcp", 1}));
    EXPECT_EQ(d.featureSettings[2], (FontFeatureSetting{std::nullopt, std::nullopt, "calt", 0}));

    TextStyle schlicht("", 0, 400, std::nullopt, false, std::nullopt, TextAlignment::leading, {{"slnt", -5}},
                       {}, std::nullopt);
    const FontDescriptor e = schlicht.fontDescriptor();
    EXPECT_EQ(e.family, "");
    EXPECT_EQ(e.variations, (std::map<std::uint32_t, double>{{0x77676874, 400}}));
    EXPECT_EQ(e.featureSettings, FontDescriptor::caltAbschaltung());
    schlicht.openTypeFeatures = {OpenTypeFeature::fractions, OpenTypeFeature::fractions};
    EXPECT_EQ(schlicht.fontDescriptor().featureSettings.size(), 3u);
    // A list that already switches calt is left as it is.
    const std::vector<FontFeatureSetting> mitCalt{{std::nullopt, std::nullopt, "calt", 1}};
    EXPECT_EQ(FontDescriptor::mitCaltAbschaltung(mitCalt), mitCalt);
}

TEST(TextStyleTest, WeightsAndAxisTags) {
    const std::pair<double, FontWeight> faelle[] = {
        {149.9, FontWeight::ultraLight},   {150, FontWeight::thin},  {400, FontWeight::regular},
        {849.9, FontWeight::heavy},        {850, FontWeight::black}, {-1e9, FontWeight::ultraLight},
        {std::nan(""), FontWeight::black},
    };
    for (const auto& [gewicht, stufe] : faelle)
        EXPECT_EQ(fontWeightStufe(gewicht), stufe) << gewicht;
    EXPECT_EQ(fontWeightZahl(FontWeight::ultraLight), 100);
    EXPECT_EQ(fontWeightZahl(FontWeight::black), 900);
    EXPECT_EQ(TextStyle::axisTag(0x77676874), "wght");
    EXPECT_EQ(TextStyle::axisTag(0x80676874), "");
    EXPECT_EQ(TextStyle::axisIdentifier("GRAD"), 0x47524144u);
    EXPECT_FALSE(TextStyle::axisIdentifier("abc"));
}

TEST(TextStyleTest, JsonIsStrictAndLeavesAbsentMembersOut) {
    const std::string basis =
        R"("fontFamily":"","fontSize":12,"fontWeight":400,"alignment":"center","variableAxes":{"opsz":14},"openTypeFeatures":["tabularFigures"])";
    const auto s = TextStyle::fromJSON(JSONValue::parse("{" + basis + R"(,"italic":true})"));
    EXPECT_EQ(schluessel(s.toJSON()).size(), 7u);
    EXPECT_EQ(TextStyle::fromJSON(JSONValue::parse(s.toJSON().serialized())), s);

    auto mitPfad = s;
    mitPfad.textOnPath = TextOnPath(UUID::generate(), 1.7, TextOnPathAlignment::end, TextOnPathSide::below);
    EXPECT_EQ(mitPfad.textOnPath->startOffset, 1);
    mitPfad.textOnPath->startOffset = 1.7;
    EXPECT_EQ(TextStyle::fromJSON(JSONValue::parse(mitPfad.toJSON().serialized())), mitPfad);
    EXPECT_EQ(TextOnPath(UUID{}, -0.2, TextOnPathAlignment::start, TextOnPathSide::onPath).startOffset, 0);
    EXPECT_EQ(
        TextOnPath(UUID{}, std::nan(""), TextOnPathAlignment::start, TextOnPathSide::onPath).startOffset, 1);

    EXPECT_EQ(fehler<TextStyle>("{" + basis + "}"), std::make_pair(Kind::missingKey, std::string("italic")));
    std::string falsch = basis;
    falsch.replace(falsch.find("\"center\""), 8, "\"centre\"");
    EXPECT_EQ(fehler<TextStyle>("{" + falsch + R"(,"italic":true})"),
              std::make_pair(Kind::unknownCase, std::string("alignment")));
    EXPECT_EQ(
        fehler<TextStyle>(
            "{" + basis +
            R"(,"italic":true,"textOnPath":{"pathID":"x","startOffset":0,"alignment":"start","side":"above"}})"),
        std::make_pair(Kind::invalidUUID, std::string("textOnPath.pathID")));
}

} // namespace styled_text_tests
