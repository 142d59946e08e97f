// The guide and margin records: strict JSON both ways, the column raise of the initialiser only, and
// the dash patterns the overlay strokes with.
#include "KelvoUI/qt/canvas/Guide.hpp"
#include "KelvoUI/qt/canvas/GuidesError.hpp"
#include "KelvoUI/qt/canvas/MarginSettings.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

namespace guide_record_tests {

using namespace kelvo::ui;
using kelvo::json::JSONValue;

namespace {

// A guide is made only from all eight fields; neither record fills a field in by itself.
static_assert(!std::is_default_constructible_v<Guide> && !std::is_aggregate_v<Guide>);
static_assert(!std::is_default_constructible_v<MarginSettings>);

// The id is fixed rather than generated because a test compares the whole serialized text. The two
// flags differ, so exchanging them while writing or reading would show.
Guide beispiel() {
    return Guide{*kelvo::UUID::parse("7F3C2A10-9B4E-4D21-8C6A-5E0F1B2D3C4A"),
                 "Falz",
                 GuideOrientation::vertical,
                 148.5,
                 "#1D4ED8",
                 GuideLineStyle::dashed,
                 true,
                 false};
}

// The stored text of the example with one member replaced or (without a value) removed.
JSONValue abgewandelt(const std::string& key, std::optional<JSONValue> wert) {
    // Starting from a complete, valid record leaves the one changed member as the only possible
    // cause of a refusal.
    JSONValue json = toJSON(beispiel());
    if (wert)
        json.asObject()->set(key, *wert);
    else
        json.asObject()->remove(key);
    return json;
}

// Returns the kind of the error that reading the record throws. Only GuidesError is caught, so an
// exception of another type escapes and fails the calling test.
GuidesError::Kind fehlerArt(const JSONValue& json) {
    try {
        guideFromJSON(json);
    } catch (const GuidesError& e) {
        return e.kind;
    }
    // ADD_FAILURE records the failure but does not leave the function, so a value must still be
    // returned. That value may match the kind the caller expects; the test has failed by then all
    // the same.
    ADD_FAILURE() << json.serialized() << " was read";
    return GuidesError::Kind::missingKey;
}

} // namespace

TEST(GuideRecordTest, EncodesFieldsInOrderAndReadsBackEqual) {
    const Guide g = beispiel();
    // Comparing the text instead of a parsed value pins the member order and the way numbers are
    // written as well.
    EXPECT_EQ(
        toJSON(g).serialized(),
        R"({"id":"7F3C2A10-9B4E-4D21-8C6A-5E0F1B2D3C4A","name":"Falz","orientation":"vertical",)"
        R"("position":148.5,"colorHex":"#1D4ED8","lineStyle":"dashed","isVisible":true,"isLocked":false})");
    // Values no one checks survive unchanged.
    Guide frei = g;
    frei.name = "";
    // -12.25 has an exact binary value, so the equality below does not hinge on rounding in the
    // text.
    frei.position = -12.25;
    frei.colorHex = "zz";
    frei.isLocked = true;
    // The trip goes through text and the parser, not straight from one JSONValue to the reader, so
    // an error in either of them shows too.
    for (const Guide& x : {g, frei})
        EXPECT_EQ(guideFromJSON(JSONValue::parse(toJSON(x).serialized())), x);
    // A lower-case UUID is read too.
    auto json = abgewandelt("id", JSONValue("7f3c2a10-9b4e-4d21-8c6a-5e0f1b2d3c4a"));
    EXPECT_EQ(guideFromJSON(json).id, g.id);
}

TEST(GuideRecordTest, StrictDecodingRefusesTheWholeRecord) {
    for (const char* key :
         {"id", "name", "orientation", "position", "colorHex", "lineStyle", "isVisible", "isLocked"})
        EXPECT_EQ(fehlerArt(abgewandelt(key, std::nullopt)), GuidesError::Kind::missingKey) << key;
    // Texts must match in letter case, 0 is not accepted for false, and null counts as a wrong
    // type, not as a missing key. 1e999 is beyond the range of a double (about 1.8e308), so it
    // parses but is refused as not finite.
    struct Fall {
        const char* key;
        JSONValue wert;
        GuidesError::Kind art;
    } faelle[] = {
        {"lineStyle", JSONValue("Dashed"), GuidesError::Kind::unknownCase},
        {"lineStyle", JSONValue("dash"), GuidesError::Kind::unknownCase},
        {"orientation", JSONValue("Vertical"), GuidesError::Kind::unknownCase},
        {"position", JSONValue("148.5"), GuidesError::Kind::typeMismatch},
        {"position", JSONValue::parse("1e999"), GuidesError::Kind::nonFinite},
        {"isLocked", JSONValue::integer(0), GuidesError::Kind::typeMismatch},
        {"isVisible", JSONValue(nullptr), GuidesError::Kind::typeMismatch},
        {"name", JSONValue::integer(1), GuidesError::Kind::typeMismatch},
        {"id", JSONValue("7F3C2A10"), GuidesError::Kind::typeMismatch},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(fehlerArt(abgewandelt(f.key, f.wert)), f.art) << f.key << " " << f.wert.serialized();
    // An empty array has none of the keys either, yet the wrong outer type is what gets reported.
    EXPECT_EQ(fehlerArt(JSONValue::parse("[]")), GuidesError::Kind::typeMismatch);
}

TEST(GuideRecordTest, NonFinitePositionIsNotWritten) {
    Guide g = beispiel();
    // JSON has no form for NaN, so writing has to throw instead of producing a text that cannot be
    // read back.
    g.position = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(toJSON(g), GuidesError);
}

TEST(GuideRecordTest, EqualityTakesEveryFieldAndColourIsReadLeniently) {
    Guide locked = beispiel();
    locked.isLocked = true;
    EXPECT_NE(locked, beispiel());
    // Each pair of hex digits is divided by 255, so 1D, which is 29, gives about 0.114. Alpha is
    // 1.
    EXPECT_EQ(beispiel().color(), (DesignTokens::KelvoColor{0x1D / 255.0, 0x4E / 255.0, 0xD8 / 255.0, 1}));
    Guide zz = beispiel();
    zz.colorHex = "zz";
    // An unreadable colour text yields opaque black and no error, while the record itself keeps
    // "zz".
    EXPECT_EQ(zz.color(), (DesignTokens::KelvoColor{0, 0, 0, 1}));
}

TEST(GuideRecordTest, StoredTextsAndDashPatterns) {
    EXPECT_EQ(dashPattern(GuideLineStyle::solid), std::vector<double>{});
    EXPECT_EQ(dashPattern(GuideLineStyle::dashed), (std::vector<double>{6, 4}));
    EXPECT_EQ(dashPattern(GuideLineStyle::dotted), (std::vector<double>{1, 4}));
    // A text that did not read back would give nullopt, which equals no style, so the loop also
    // catches a value missing from the lookup.
    for (auto s : allGuideLineStyles)
        EXPECT_EQ(guideLineStyle(rawValue(s)), s);
    for (auto o : allGuideOrientations)
        EXPECT_EQ(guideOrientation(rawValue(o)), o);
    // An unknown text gives nullopt, never a default value; letter case counts here too.
    EXPECT_EQ(guideLineStyle("SOLID"), std::nullopt);
    EXPECT_EQ(guideOrientation(""), std::nullopt);
}

TEST(MarginSettingsTest, InitialiserRaisesColumnsDecodingKeepsThem) {
    for (int spalten : {0, -3})
        EXPECT_EQ(MarginSettings(1, 2, 3, 4, 5, 6, 7, spalten, 8).columns, 1) << spalten;
    // The raise works from below only: 12 passes through as given.
    EXPECT_EQ(MarginSettings(1, 2, 3, 4, 5, 6, 7, 12, 8).columns, 12);

    JSONValue json = toJSON(MarginSettings::defaults());
    EXPECT_EQ(json.serialized(), R"({"top":36,"bottom":36,"left":36,"right":36,"header":24,"footer":24,)"
                                 R"("gutter":0,"columns":1,"columnGutter":12})");
    EXPECT_EQ(marginSettingsFromJSON(JSONValue::parse(json.serialized())), MarginSettings::defaults());
    // Decoding does not go through the raise, so code that works with a record read from storage
    // has to expect 0 columns.
    json.asObject()->set("columns", JSONValue::integer(0));
    EXPECT_EQ(marginSettingsFromJSON(json).columns, 0);
    // Negative lengths are kept as stored.
    json.asObject()->set("left", JSONValue::number(-3.5));
    EXPECT_EQ(marginSettingsFromJSON(json).left, -3.5);
}

TEST(MarginSettingsTest, StrictDecoding) {
    // Besides missing members, these are values that do not fit their field: 2.5 is no whole
    // number, 2 to the power of 40 exceeds a 32-bit int, and -1e999 lies outside the range of a
    // double.
    struct Fall {
        const char* key;
        std::optional<JSONValue> wert;
    } faelle[] = {
        {"columnGutter", std::nullopt},
        {"header", std::nullopt},
        {"columns", JSONValue::number(2.5)},
        {"columns", JSONValue("2")},
        {"columns", JSONValue::integer(int64_t{1} << 40)},
        {"top", JSONValue::parse("-1e999")},
        {"gutter", JSONValue(true)},
    };
    for (const auto& f : faelle) {
        // Each case starts from fresh defaults, so changes do not pile up from one case to the
        // next.
        JSONValue json = toJSON(MarginSettings::defaults());
        if (f.wert)
            json.asObject()->set(f.key, *f.wert);
        else
            json.asObject()->remove(f.key);
        EXPECT_THROW(marginSettingsFromJSON(json), GuidesError) << json.serialized();
    }
    MarginSettings unendlich = MarginSettings::defaults();
    // The fields can be assigned after construction, so the check for finite values has to happen
    // on writing as well.
    unendlich.right = INFINITY;
    EXPECT_THROW(toJSON(unendlich), GuidesError);
}

} // namespace guide_record_tests
