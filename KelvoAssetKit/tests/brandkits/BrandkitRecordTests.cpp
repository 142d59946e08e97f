// Brand kit records: hex normalisation, the initialisers' clamping and sorting, the tolerant kit and
// strict nested JSON forms, sanitising and duplicating.
#include "KelvoAssetKit/brandkits/Brandkit.hpp"
#include "KelvoAssetKit/tests/brandkits/LeeresBrandkit.hpp"
#include "KelvoUI/text/StyledTextError.hpp"
#include "KelvoUI/text/tests/LeereStile.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

using namespace kelvo;
using namespace kelvo::assets;
using json::JSONValue;

// Every record is made through its initialiser: none can be made empty.
static_assert(!std::is_default_constructible_v<BrandkitVariable>);
static_assert(!std::is_default_constructible_v<BrandkitColor>);
static_assert(!std::is_default_constructible_v<BrandkitGradientStop>);
static_assert(!std::is_default_constructible_v<BrandkitGradient>);
static_assert(!std::is_default_constructible_v<BrandkitBackground>);
static_assert(!std::is_default_constructible_v<Brandkit>);
static_assert(!std::is_default_constructible_v<BrandkitVariable::Measurement>);
static_assert(!std::is_default_constructible_v<BrandkitVariable::Spacing>);
static_assert(!std::is_default_constructible_v<BrandkitVariable::Color>);
static_assert(!std::is_default_constructible_v<BrandkitVariable::Font>);

namespace {

// The upper-case literal is also the form toJSON writes. A text that did not parse would make
// value() throw during static initialisation, before any test ran.
const UUID kitID = UUID::parse("6F9619FF-8B86-D011-B42D-00C04FC964FF").value();

// Fields written directly, past the initialiser's normalising and clamping.
BrandkitColor rohFarbe(UUID id, const char* hex, BrandkitColorRole role, double alpha) {
    BrandkitColor c(id, "c", {}, role, std::nullopt);
    // Assigned after construction, so "ff0000" and an alpha of 1.5 stay as given; the initialiser
    // would store "#FF0000" and 1.0.
    c.hex = hex;
    c.alpha = alpha;
    return c;
}
BrandkitGradientStop rohStop(double position, const char* hex) {
    BrandkitGradientStop s(0, {}, std::nullopt);
    s.position = position;
    s.colorHex = hex;
    return s;
}

// Spaces and line breaks are trimmed first, then "#" at both ends; three characters are doubled,
// six are kept, and another length gives black. So "# abc" leaves " abc", four characters, and
// turns black. Nothing checks for hex digits, hence "#XXYYZZ". "äöü" is three characters but six
// bytes in UTF-8, so a count of bytes would take it for a full colour.
TEST(BrandkitColorTest, NormalizesTypedHexTexts) {
    const std::pair<const char*, const char*> faelle[] = {
        {" #abc ", "#AABBCC"},   {"1a2b3c", "#1A2B3C"},    {"##ff8800#", "#FF8800"}, {"", "#000000"},
        {"ab", "#000000"},       {"#ff000080", "#000000"}, {"# abc", "#000000"},     {"xyz", "#XXYYZZ"},
        {"\n#f80\t", "#FF8800"}, {"#äöü", "#ÄÄÖÖÜÜ"}, // characters, not bytes
    };
    for (const auto& [ein, aus] : faelle)
        EXPECT_EQ(BrandkitColor::normalize(ein), aus) << '"' << ein << '"';
}

TEST(BrandkitColorTest, InitialisersClampAndSortButDirectFieldsAndJSONDoNot) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(BrandkitColor(kitID, "a", "abc", BrandkitColorRole::accent, -0.5).alpha, 0.0);
    EXPECT_EQ(BrandkitColor(kitID, "a", "abc", BrandkitColorRole::accent, 1.7).alpha, 1.0);
    // NaN fails each ordering comparison, so std::clamp would hand it back unchanged; the
    // initialiser has to turn it into 0.0.
    EXPECT_EQ(BrandkitColor(kitID, "a", "abc", BrandkitColorRole::accent, nan).alpha, 0.0);
    const auto ohneAlpha = BrandkitColor(kitID, "a", "abc", BrandkitColorRole::accent, std::nullopt);
    // An absent alpha leaves out the key; it is written neither as null nor as 1.
    EXPECT_FALSE(ohneAlpha.toJSON().asObject()->contains("alpha"));

    const auto s = BrandkitGradientStop(1.5, "f80", -1);
    EXPECT_EQ(s.position, 1.0);
    EXPECT_EQ(s.colorHex, "#FF8800");
    EXPECT_EQ(s.midpoint, 0.0);
    EXPECT_EQ(BrandkitGradientStop(-2, "f80", std::nullopt).position, 0.0);

    // Two stops share position 0.2, so the order after sorting is fixed only by a stable sort:
    // "222" stays ahead of "333", and 0.8 moves from first to last. std::sort would not promise
    // this.
    const std::vector<BrandkitGradientStop> stops = {BrandkitGradientStop(0.8, "111", std::nullopt),
                                                     BrandkitGradientStop(0.2, "222", std::nullopt),
                                                     BrandkitGradientStop(0.2, "333", std::nullopt)};
    const auto g = BrandkitGradient(kitID, "g", BrandkitGradientKind::radial, 45, stops);
    ASSERT_EQ(g.stops.size(), 3u);
    EXPECT_EQ(g.stops[0].colorHex, "#222222");
    EXPECT_EQ(g.stops[1].colorHex, "#333333");
    EXPECT_EQ(g.stops[2].colorHex, "#111111");

    // Assigning the list to a copy restores the order 0.8, 0.2, 0.2. A reader that built its
    // result through the sorting initialiser would put 0.8 last and fail the comparison.
    BrandkitGradient roh = g;
    roh.stops = stops;
    EXPECT_EQ(BrandkitGradient::fromJSON(roh.toJSON()).stops, stops); // read as stored, unsorted
}

TEST(BrandkitColorTest, DrawingColourIsOpaqueAndReadsJunkAsBlack) {
    const auto c = BrandkitColor(kitID, "a", "#4F46E5", BrandkitColorRole::primary, 0.3);
    // The alpha of 0.3 has no part in the result; each pair of digits is just divided by 255.
    EXPECT_EQ(c.color(), (BrandkitRGB{0x4F / 255.0, 0x46 / 255.0, 0xE5 / 255.0}));
    EXPECT_EQ(brandkitRGB("zz1234"), (BrandkitRGB{0, 0, 0}));
    // The digits are read as one number, so F0 is 240 and lands in the lowest byte, blue.
    // BrandkitColor::normalize would instead make black of a two-digit text.
    EXPECT_EQ(brandkitRGB("#F0"), (BrandkitRGB{0, 0, 0xF0 / 255.0})); // digits as far as they go
}

TEST(BrandkitRecordTest, MinimalKitReadsWithDefaultsAndWritesEveryList) {
    // Taken before reading, because a kit without times gets the current time and must not come
    // out older than this.
    const double vorher = brandkitNow();
    const auto kit =
        Brandkit::fromJSON(JSONValue::parse(R"({"id":"6f9619ff-8b86-d011-b42d-00c04fc964ff","name":"A"})"));
    EXPECT_EQ(kit.id, kitID);
    EXPECT_EQ(kit.description, "");
    EXPECT_TRUE(kit.colors.empty() && kit.variables.empty() && kit.fontWhitelist.empty());
    EXPECT_FALSE(kit.previewAssetID || kit.clientID);
    EXPECT_GE(kit.createdAt, vorher);
    EXPECT_GE(kit.modifiedAt, kit.createdAt);

    const JSONValue geschrieben = kit.toJSON();
    const auto* o = geschrieben.asObject();
    // The comparison covers order as well as content. Empty lists are written as keys, while the
    // absent previewAssetID and clientID leave none.
    EXPECT_EQ(o->keys(),
              (std::vector<std::string>{"id", "name", "description", "colors", "gradients", "backgrounds",
                                        "paragraphStyles", "characterStyles", "assetIDs", "fontWhitelist",
                                        "variables", "createdAt", "modifiedAt"}));
    EXPECT_EQ(o->get("id")->stringValue(), "6F9619FF-8B86-D011-B42D-00C04FC964FF");
}

// A kit may lack whole lists, but a record that is present must be complete and exact: the role
// "Primary" fails because of its capital. The error's context carries the path with the list
// index, so a caller can point at the faulty entry.
TEST(BrandkitRecordTest, OneBadNestedRecordFailsTheWholeKit) {
    // Ends in a comma on purpose: each case below supplies one more member and the closing brace.
    const char* kopf = R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","name":"A",)";
    const std::pair<const char*, const char*> faelle[] = {
        {R"("colors":[{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","name":"c","role":"primary"}]})",
         "colors[0].hex"},
        {R"("colors":[{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","name":"c","hex":"#000","role":"Primary"}]})",
         "colors[0].role"},
        {R"("gradients":[{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","name":"g","kind":"linear","stops":[]}]})",
         "gradients[0].angleDegrees"},
        {R"("variables":[{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","name":"v","kind":{"type":"font"}}]})",
         "variables[0].kind.family"},
        {R"("assetIDs":["not-a-uuid"]})", "assetIDs[0]"},
    };
    for (const auto& [rest, pfad] : faelle) {
        try {
            Brandkit::fromJSON(JSONValue::parse(std::string(kopf) + rest));
            // Reached only when nothing was thrown; without it a reader that accepted the bad
            // record would pass unnoticed.
            ADD_FAILURE() << rest;
        } catch (const ui::StyledTextError& e) {
            EXPECT_EQ(e.context(), pfad) << rest;
        }
    }
    EXPECT_THROW(Brandkit::fromJSON(JSONValue::parse(R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF"})")),
                 ui::StyledTextError);
}

TEST(BrandkitRecordTest, VariablesRoundTripAndMeasurementsDefaultToPoints) {
    const auto v = BrandkitVariable::fromJSON(JSONValue::parse(
        R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","name":"Rand","kind":{"type":"spacing","value":4}})"));
    EXPECT_EQ(v.kind, (BrandkitVariable::Kind{BrandkitVariable::Spacing{4, "pt"}}));
    // The default unit becomes part of the record, so writing it back adds a "unit" the input did
    // not have.
    EXPECT_EQ(v.toJSON().asObject()->get("kind")->asObject()->get("unit")->stringValue(), "pt");
    EXPECT_FALSE(v.toJSON().asObject()->contains("legacyToken"));

    const BrandkitVariable schrift{
        kitID, "Titel", BrandkitVariable::Font{"Inter", 14, BrandkitFontWeight::bold}, "brand.titel"};
    EXPECT_EQ(BrandkitVariable::fromJSON(schrift.toJSON()), schrift);
    // The weight may be absent, but a present one has to match exactly: "Bold" is an error and is
    // not read as no weight.
    EXPECT_THROW(
        BrandkitVariable::fromJSON(JSONValue::parse(
            R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","name":"x","kind":{"type":"font","family":"A","weight":"Bold"}})")),
        ui::StyledTextError);
}

TEST(BrandkitRecordTest, PrimaryColourFallsBackToTheFirstColour) {
    Brandkit kit = kelvo::assets::test::leeresBrandkit();
    EXPECT_FALSE(kit.primaryColor());
    const auto farbe = [](const char* name, BrandkitColorRole r) {
        return BrandkitColor(UUID::generate(), name, "#123456", r, std::nullopt);
    };
    // The secondary colour stands first, so taking the head of the list would give "s". Among the
    // two primaries the earlier one wins. Further down, with no primary at all, the first colour
    // is returned whatever its role.
    kit.colors = {farbe("s", BrandkitColorRole::secondary), farbe("p1", BrandkitColorRole::primary),
                  farbe("p2", BrandkitColorRole::primary)};
    EXPECT_EQ(kit.primaryColor()->name, "p1");
    EXPECT_EQ(kit.colorsWithRole(BrandkitColorRole::primary).size(), 2u);
    kit.colors = {farbe("a", BrandkitColorRole::accent), farbe("n", BrandkitColorRole::neutral)};
    EXPECT_EQ(kit.primaryColor()->name, "a");
}

TEST(BrandkitRecordTest, SanitizedNormalisesHexAndTrimsTheWhitelistOnly) {
    Brandkit kit = kelvo::assets::test::leeresBrandkit();
    kit.colors = {rohFarbe(kitID, "ff0000", BrandkitColorRole::primary, 1.5)};
    kit.fontWhitelist = {"  Inter ", "", "  ", "Inter"};
    kit.modifiedAt = 12;
    // Sanitising does not rebuild the colours through their initialiser, or the alpha of 1.5 would
    // become 1.0. Blank font names are dropped, but the two "Inter" entries that remain after
    // trimming are both kept.
    const auto s = kit.sanitized();
    EXPECT_EQ(s.colors[0].hex, "#FF0000");
    EXPECT_EQ(s.colors[0].alpha, 1.5);
    EXPECT_EQ(s.fontWhitelist, (std::vector<std::string>{"Inter", "Inter"}));
    EXPECT_EQ(s.modifiedAt, 12);
}

TEST(BrandkitRecordTest, DuplicatedGivesEverythingNewIdsButTheEmbeddedGradient) {
    Brandkit kit = kelvo::assets::test::leeresBrandkit();
    kit.id = kitID;
    kit.name = "Kunde";
    kit.colors = {rohFarbe(UUID::generate(), "abc", BrandkitColorRole::accent, 2)};
    kit.gradients = {BrandkitGradient(UUID::generate(), "g", BrandkitGradientKind::linear, 90, {})};
    kit.gradients[0].stops = {rohStop(0.9, "fff"), rohStop(3, "000")};
    // Copied after the raw stops are set, so it holds "fff" and position 3 as they stand and can
    // show whether the background's gradient was touched.
    const auto eingebettet = kit.gradients[0];
    kit.backgrounds = {BrandkitBackground(UUID::generate(), "b", BrandkitBackgroundKind::gradient,
                                          eingebettet, std::nullopt)};
    ui::ParagraphStyle absatz = kelvo::ui::test::schlichterAbsatzStil(kelvo::UUID{}, "", "", 0);
    absatz.id = UUID::generate();
    kit.paragraphStyles = {absatz};
    ui::CharacterStyle zeichen = kelvo::ui::test::leererZeichenStil();
    zeichen.id = UUID::generate();
    kit.characterStyles = {zeichen};
    kit.variables = {
        BrandkitVariable{UUID::generate(), "v", BrandkitVariable::Color{"#111111", std::nullopt}, "brand.x"}};

    // Colours and gradients pass through clamping and normalising here, unlike in sanitized():
    // alpha 2 becomes 1.0 and position 3 becomes 1.0.
    const auto d = kit.duplicated();
    EXPECT_EQ(d.name, "Kunde");
    EXPECT_NE(d.id, kit.id);
    EXPECT_NE(d.colors[0].id, kit.colors[0].id);
    EXPECT_EQ(d.colors[0].hex, "#AABBCC");
    EXPECT_EQ(d.colors[0].alpha, 1.0);
    EXPECT_NE(d.gradients[0].id, kit.gradients[0].id);
    EXPECT_EQ(d.gradients[0].stops[0].colorHex, "#FFFFFF");
    EXPECT_EQ(d.gradients[0].stops[1].position, 1.0);
    EXPECT_NE(d.backgrounds[0].id, kit.backgrounds[0].id);
    // Equality includes the id and the raw stops, so the embedded gradient keeps its old id while
    // the copy in the gradients list gets a new one.
    EXPECT_EQ(d.backgrounds[0].gradient, eingebettet);
    EXPECT_NE(d.paragraphStyles[0].id, absatz.id);
    EXPECT_NE(d.characterStyles[0].id, zeichen.id);
    EXPECT_NE(d.variables[0].id, kit.variables[0].id);
    // The copy loses its token. By the lookup rules in the resolver tests it then answers to its
    // name, {{v}}, and no longer to {{brand.x}}.
    EXPECT_FALSE(d.variables[0].legacyToken);
}

TEST(BrandkitRecordTest, TextsCompareByCanonicalEquivalenceAndNaNIsUnequal) {
    Brandkit a = kelvo::assets::test::leeresBrandkit();
    a.id = kitID;
    a.name = "Caf\u00E9";
    Brandkit b = a;
    // An "e" followed by a combining accent differs in bytes from the single "é", yet the kits
    // must compare equal.
    b.name = "Cafe\u0301";
    EXPECT_EQ(a, b);
    a.colors = {
        rohFarbe(kitID, "#000000", BrandkitColorRole::custom, std::numeric_limits<double>::quiet_NaN())};
    // Both lists hold the same NaN, which is unequal to itself. A kit with such an alpha therefore
    // differs even from its own copy, which matters to code that detects changes by comparing.
    b.colors = a.colors;
    EXPECT_NE(a, b);
}

TEST(BrandkitRecordTest, NonFiniteNumbersCannotBeWritten) {
    Brandkit kit = kelvo::assets::test::leeresBrandkit();
    // The gradient's initialiser lets an infinite angle through, so the error appears only on
    // writing, as a JSONError: JSON has no notation for infinity.
    kit.gradients = {BrandkitGradient(kitID, "g", BrandkitGradientKind::linear,
                                      std::numeric_limits<double>::infinity(), {})};
    EXPECT_THROW(kit.toJSON(), json::JSONError);
}

} // namespace
