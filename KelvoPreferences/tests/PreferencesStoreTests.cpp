#include <gtest/gtest.h>

#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPreferences/PreferencesStore.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

namespace preferences_store_tests {

using namespace kelvo::preferences;
using kelvo::json::JSONValue;
namespace PlatformFolders = kelvo::platform::PlatformFolders;
using kelvo::platform::UserDefaults;
using kelvo::ui::AppLanguage;
using kelvo::ui::MeasurementUnit;
namespace fs = std::filesystem;

class PreferencesStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformFolders::setOverrideRoot(root_);
        sprache_ = kelvo::ui::L10n::overrideLanguage();
    }
    void TearDown() override {
        kelvo::ui::L10n::setOverrideLanguage(sprache_);
        PlatformFolders::setOverrideRoot(std::nullopt);
    }
    UserDefaults& defaults() { return UserDefaults::standard(); }
    kelvo::testwerkzeuge::TempOrdner ordner_{"kelvo-prefs"};
    fs::path root_ = ordner_ / "wurzel";
    AppLanguage sprache_ = AppLanguage::system;
};

TEST_F(PreferencesStoreTest, FirstStartAndRecordsThatDoNotRead) {
    kelvo::ui::L10n::setOverrideLanguage(AppLanguage::fr);
    {
        PreferencesStore store("KelvoCAD");
        EXPECT_EQ(store.global(), Preferences{});
        Preferences eigen;
        eigen.appID = "KelvoCAD";
        EXPECT_EQ(store.appSpecific(), eigen);
        EXPECT_EQ(kelvo::ui::L10n::overrideLanguage(), AppLanguage::system);
    }

    // An undecodable global record loads as the default and stays stored until the next save.
    const JSONValue kaputt = JSONValue::parse(R"({"undoLimit":50.5,"language":"de"})");
    defaults().set(PreferencesStore::globalKey, kaputt);
    // A per-app record of another app loads under this store's id; the former server address goes.
    defaults().set(
        "kelvo.preferences.KelvoCAD",
        JSONValue::parse(R"({"appID":"KelvoHub","serverURL":"http://localhost:8080\n","undoLimit":20})"));
    PreferencesStore store("KelvoCAD");
    EXPECT_EQ(store.global(), Preferences{});
    EXPECT_EQ(defaults().object(PreferencesStore::globalKey), kaputt);
    EXPECT_EQ(store.appSpecific().appID, "KelvoCAD");
    EXPECT_EQ(store.appSpecific().serverURL, "");
    EXPECT_EQ(store.appSpecific().undoLimit, 20);
    EXPECT_EQ(defaults().object("kelvo.preferences.KelvoCAD")->asObject()->get("serverURL")->stringValue(),
              "http://localhost:8080\n");
    ASSERT_TRUE(store.saveAppSpecific());
    EXPECT_EQ(defaults().object("kelvo.preferences.KelvoCAD")->asObject()->get("appID")->stringValue(),
              "KelvoCAD");
    EXPECT_EQ(defaults().object("kelvo.preferences.KelvoCAD")->asObject()->get("serverURL")->stringValue(),
              "");

    ASSERT_TRUE(store.saveGlobal());
    EXPECT_EQ(*defaults().object(PreferencesStore::globalKey), Preferences{}.toJSON());
}

TEST_F(PreferencesStoreTest, FormerServerAddressOnlyExactly) {
    Preferences p;
    for (const auto& [stored, loaded] : std::vector<std::pair<std::string, std::string>>{
             {" http://localhost:8080\n", ""},
             {"HTTP://localhost:8080", "HTTP://localhost:8080"},
             {" https://server.example ", " https://server.example "}}) {
        p.serverURL = stored;
        defaults().set(PreferencesStore::globalKey, p.toJSON());
        EXPECT_EQ(PreferencesStore("KelvoCAD").global().serverURL, loaded) << stored;
    }
}

TEST_F(PreferencesStoreTest, StoresWithoutAnAppIDNeverWriteTheirOwnRecord) {
    PreferencesStore ohne(std::nullopt);
    EXPECT_EQ(ohne.appSpecific(), Preferences{});
    EXPECT_FALSE(ohne.saveAppSpecific());
    EXPECT_EQ(ohne.measurementUnit(), MeasurementUnit::points);

    defaults().set("kelvo.preferences.", JSONValue::parse(R"({"undoLimit":30})"));
    PreferencesStore leer("");
    EXPECT_EQ(leer.appSpecific().undoLimit, 30);
    leer.setMeasurementUnit(MeasurementUnit::inches);
    EXPECT_FALSE(leer.saveAppSpecific());
    EXPECT_EQ(*defaults().object("kelvo.preferences."), JSONValue::parse(R"({"undoLimit":30})"));
    EXPECT_EQ(defaults().keys(), std::vector<std::string>{"kelvo.preferences."});
}

TEST_F(PreferencesStoreTest, MeasurementUnitFallsBackToTheAppsDefault) {
    if (!kelvo::testwerkzeuge::programmVorhanden("jq")) KELVO_WERKZEUG_FEHLT("jq is not installed");
    PreferencesStore store("KelvoCAD");
    EXPECT_EQ(store.measurementUnit(), MeasurementUnit::millimeters);
    store.setMeasurementUnit(MeasurementUnit::pixels);
    const std::string datei = defaults().filePath().string();
    const auto jq = [&](const std::string& filter) {
        return kelvo::testwerkzeuge::befehlsAusgabe("jq -c '" + filter + "' '" + datei + "'");
    };
    EXPECT_EQ(jq(R"(.["kelvo.preferences.KelvoCAD"].measurementUnit)"), "\"pixels\"\n");
    EXPECT_EQ(PreferencesStore("KelvoCAD").measurementUnit(), MeasurementUnit::pixels);
    store.resetMeasurementUnit();
    EXPECT_EQ(store.measurementUnit(), MeasurementUnit::millimeters);
    EXPECT_EQ(jq(R"(.["kelvo.preferences.KelvoCAD"] | has("measurementUnit"))"), "false\n");
    EXPECT_EQ(jq(R"(.["kelvo.preferences.KelvoCAD"].appID)"), "\"KelvoCAD\"\n");

    PreferencesStore fremd("KelvoUnbekannt");
    EXPECT_EQ(fremd.measurementUnit(), MeasurementUnit::points);
}

TEST_F(PreferencesStoreTest, ChangesArePublishedAtOnceAndSavedOnlyOnRequest) {
    PreferencesStore store("KelvoCAD");
    std::vector<std::int64_t> gesehen;
    auto abo =
        store.globalPublisher().subscribe([&](const Preferences& p) { gesehen.push_back(p.undoLimit); });
    store.changeGlobal([](Preferences& p) { p.undoLimit = 120; });
    EXPECT_EQ(gesehen, std::vector<std::int64_t>{120});
    EXPECT_EQ(PreferencesStore("KelvoCAD").global().undoLimit, 50);
    store.saveAll();
    EXPECT_EQ(PreferencesStore("KelvoCAD").global().undoLimit, 120);

    // The global language reaches the localisation service when a store starts.
    store.changeGlobal([](Preferences& p) { p.language = AppLanguage::it; });
    store.saveGlobal();
    PreferencesStore neu("KelvoCAD");
    EXPECT_EQ(kelvo::ui::L10n::overrideLanguage(), AppLanguage::it);
}

} // namespace preferences_store_tests
