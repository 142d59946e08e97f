#include <gtest/gtest.h>

#include <limits>

#include <optional>
#include <string>
#include <vector>

#include "KelvoPreferences/Preferences.hpp"

namespace preferences_tests {

using namespace kelvo::preferences;
using kelvo::json::JSONValue;
namespace DT = kelvo::ui::DesignTokens;

Preferences gelesen(const char* json) {
    return Preferences::fromJSON(JSONValue::parse(json));
}

TEST(PreferencesTest, DecodingClampsAndDefaults) {
    EXPECT_EQ(gelesen("{}"), Preferences{});
    const Preferences p =
        gelesen(R"({"undoLimit":5,"autosaveIntervalMinutes":120,"smartGuideThreshold":0.25})");
    EXPECT_EQ(p.undoLimit, 10);
    EXPECT_EQ(p.autosaveIntervalMinutes, 60);
    EXPECT_EQ(p.smartGuideThreshold, 1.0);

    const Preferences oben = gelesen(
        R"({"undoLimit":900,"smartGuideThreshold":100,"autosaveIntervalMinutes":0,"groupwareSyncIntervalMinutes":5000})");
    EXPECT_EQ(oben.undoLimit, 500);
    EXPECT_EQ(oben.smartGuideThreshold, 24.0);
    EXPECT_EQ(oben.autosaveIntervalMinutes, 1);
    EXPECT_EQ(oben.groupwareSyncIntervalMinutes, 1440);

    // Null is absent; 50.0 is a whole number; unknown keys are dropped on the next encoding.
    const Preferences n = gelesen(
        R"({"recentFiles":null,"colorScheme":null,"undoLimit":50.0,"snapToGuides":null,"extra":1,"language":"fr"})");
    EXPECT_TRUE(n.recentFiles.empty());
    EXPECT_EQ(n.colorScheme, DT::ColorScheme::system);
    EXPECT_EQ(n.undoLimit, 50);
    EXPECT_TRUE(n.snapToGuides);
    EXPECT_EQ(n.language, kelvo::ui::AppLanguage::fr);
    EXPECT_FALSE(n.toJSON().asObject()->contains("extra"));

    // The initialiser of all 21 values clamps the four ranged ones and stores the rest as given.
    using kelvo::ui::AppLanguage;
    using Scheme = kelvo::ui::DesignTokens::ColorScheme;
    const Preferences hand(std::string("KelvoCAD"), Scheme::dark, AppLanguage::nl, "https://s", std::nullopt,
                           {"/a.qvcad"}, std::nullopt, 0, 30.0, false, true, true, false, true, 999, true,
                           false, true, 0, true, {"qvcad"});
    EXPECT_EQ(hand.undoLimit, 10);
    EXPECT_EQ(hand.smartGuideThreshold, 24.0);
    EXPECT_EQ(hand.autosaveIntervalMinutes, 60);
    EXPECT_EQ(hand.groupwareSyncIntervalMinutes, 1);
    EXPECT_EQ(hand.appID, "KelvoCAD");
    EXPECT_EQ(hand.language, AppLanguage::nl);
    EXPECT_FALSE(hand.snapToGuides || hand.showsRulers);
    EXPECT_EQ(hand.fileTypeAssociationsSetByKelvo, std::vector<std::string>{"qvcad"});
}

TEST(PreferencesTest, AnyWrongValueRefusesTheWholeRecord) {
    const std::vector<std::pair<const char*, const char*>> faelle{
        {R"({"colorScheme":"Dark"})", "colorScheme"},
        {R"({"undoLimit":50.5})", "undoLimit"},
        {R"({"undoLimit":"50"})", "undoLimit"},
        {R"({"undoLimit":1e30})", "undoLimit"},
        {R"({"snapToGuides":1})", "snapToGuides"},
        {R"({"measurementUnit":"mm"})", "measurementUnit"},
        {R"({"language":"pt"})", "language"},
        {R"({"recentFiles":["a",null]})", "recentFiles"},
        {R"({"serverURL":5})", "serverURL"},
        {R"({"smartGuideThreshold":"8"})", "smartGuideThreshold"},
        {R"([])", ""},
    };
    for (const auto& [json, key] : faelle) {
        try {
            gelesen(json);
            ADD_FAILURE() << json << " decoded";
        } catch (const PreferencesError& e) {
            EXPECT_EQ(e.context(), key) << json;
        }
    }
}

TEST(PreferencesTest, EncodingWritesEighteenKeysWhenTheOptionalsAreAbsent) {
    const JSONValue standard = Preferences{}.toJSON();
    const auto& keys = standard.asObject()->keys();
    EXPECT_EQ(keys.size(), 18u);
    for (const char* fehlt : {"appID", "localAssetsPath", "measurementUnit"})
        EXPECT_FALSE(standard.asObject()->contains(fehlt)) << fehlt;
    EXPECT_EQ(keys.front(), "colorScheme");
    EXPECT_EQ(keys.back(), "fileTypeAssociationsSetByKelvo");
    EXPECT_EQ(Preferences::fromJSON(standard), Preferences{});

    Preferences voll;
    voll.appID = "KelvoCAD";
    voll.colorScheme = DT::ColorScheme::dark;
    voll.localAssetsPath = "/tmp/assets";
    voll.recentFiles = {"/a", "/b"};
    voll.measurementUnit = kelvo::ui::MeasurementUnit::inches;
    voll.smartGuideThreshold = 2.5;
    voll.fileTypeAssociationsSetByKelvo = {"qvcad"};
    const JSONValue text = JSONValue::parse(voll.toJSON().serialized());
    EXPECT_EQ(text.asObject()->count(), 21u);
    EXPECT_EQ(text.asObject()->get("measurementUnit")->stringValue(), "inches");
    EXPECT_EQ(Preferences::fromJSON(text), voll);
}

// A record's fields are written as it holds them, also out of range; only a threshold JSON cannot hold
// is written as reading would take it.
TEST(PreferencesTest, EncodingWritesTheHeldValues) {
    Preferences p;
    p.undoLimit = 5;
    p.autosaveIntervalMinutes = 999;
    p.groupwareSyncIntervalMinutes = 0;
    p.smartGuideThreshold = 0.25;
    const JSONValue j = p.toJSON();
    EXPECT_EQ(j.asObject()->get("undoLimit")->intValue(), 5);
    EXPECT_EQ(j.asObject()->get("autosaveIntervalMinutes")->intValue(), 999);
    EXPECT_EQ(j.asObject()->get("groupwareSyncIntervalMinutes")->intValue(), 0);
    EXPECT_EQ(j.asObject()->get("smartGuideThreshold")->doubleValue(), 0.25);
    const std::pair<double, double> faelle[] = {{std::numeric_limits<double>::quiet_NaN(), 8.0},
                                                {std::numeric_limits<double>::infinity(), 24.0},
                                                {-std::numeric_limits<double>::infinity(), 1.0}};
    for (const auto& [schwelle, geschrieben] : faelle) {
        p.smartGuideThreshold = schwelle;
        const JSONValue text = JSONValue::parse(p.toJSON().serialized());
        EXPECT_EQ(text.asObject()->get("smartGuideThreshold")->doubleValue(), geschrieben) << schwelle;
    }
}

// Earlier versions stored a "drawingUnit" of their own; such a file stays readable, whatever the
// value, and the key goes with the next save.
TEST(PreferencesTest, AnEarlierDrawingUnitKeyKeepsTheRecordReadable) {
    for (const char* wert : {R"("mm")", "2", "null", R"({"x":1})"}) {
        const std::string json = std::string(R"({"appID":"KelvoCAD","drawingUnit":)") + wert +
                                 R"(,"measurementUnit":"centimeters","undoLimit":70})";
        Preferences p;
        ASSERT_NO_THROW(p = gelesen(json.c_str())) << json;
        EXPECT_EQ(p.appID, std::optional<std::string>("KelvoCAD")) << json;
        EXPECT_EQ(p.measurementUnit, kelvo::ui::MeasurementUnit::centimeters) << json;
        EXPECT_EQ(p.undoLimit, 70) << json;
        const JSONValue neu = JSONValue::parse(p.toJSON().serialized());
        EXPECT_FALSE(neu.asObject()->contains("drawingUnit")) << json;
        EXPECT_EQ(neu.asObject()->count(), 20u) << json;
    }
}

TEST(ServerURLValidatorTest, SchemeAndHostDecide) {
    const std::vector<std::pair<std::string, bool>> faelle{
        {"", true},
        {" \n\t ", true},
        {"  HTTPS://example.org  ", true},
        {"http://localhost:8080/api", true},
        {"https://[::1]:443", true},
        {"https://user:secret@host", false},
        {"http://user@[::1]:443/x", false},
        {"ftp://x", false},
        {"http://", false},
        {"http:///pfad", false},
        {"example.org", false},
        {"http:example.org", false},
        {"http://exa mple.org", false},
        {"http://host:80x", false},
    };
    for (const auto& [text, gueltig] : faelle)
        EXPECT_EQ(ServerURLValidator::isValid(text), gueltig) << '"' << text << '"';
}

} // namespace preferences_tests
