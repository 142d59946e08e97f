// The palette customisation: order, hidden tools, columns and what lands in the user defaults (read
// back with jq).
#include <gtest/gtest.h>

#include "KelvoInteropKit/json/JSONValue.hpp"
#include "KelvoUI/qt/palettes/ToolPaletteAnpassung.hpp"
#include "KelvoUI/qt/tests/panels/PanelsTestSupport.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"

namespace kelvo_tool_palette_anpassung_tests {

using namespace kelvo::ui;
namespace json = kelvo::json;

namespace {

// The id doubles as the tool's title, and the items have no sub-items; tests that need a group add
// them afterwards.
std::vector<ToolPaletteItem> werkzeuge(std::initializer_list<const char*> ids) {
    std::vector<ToolPaletteItem> items;
    for (const char* id : ids)
        items.push_back({id, KelvoGlyph::cursor, id, std::nullopt, {}});
    return items;
}

// Reduces items to their ids, so that order and visibility can be compared without the other
// fields.
std::vector<std::string> ids(const std::vector<ToolPaletteItem>& items) {
    std::vector<std::string> ergebnis;
    for (const auto& item : items)
        ergebnis.push_back(item.id);
    return ergebnis;
}

// Builds a stored string array directly, to place values in the defaults without going through the
// model.
json::JSONValue liste(std::initializer_list<const char*> texte) {
    json::JSONArray werte;
    for (const char* t : texte)
        werte.emplace_back(t);
    return json::JSONValue(std::move(werte));
}

// Storage and the saving switch belong to the class, not to an object, so both are set before each
// test and put back after it; otherwise a test that turns saving off would affect the next one.
class AnpassungTest : public test::DefaultsTest {
protected:
    void SetUp() override {
        DefaultsTest::SetUp();
        ToolPaletteAnpassung::setDefaults(defaults());
        ToolPaletteAnpassung::setSpeichernAktiv(true);
    }
    void TearDown() override {
        ToolPaletteAnpassung::setSpeichernAktiv(true);
        ToolPaletteAnpassung::setDefaults(kelvo::platform::UserDefaults::standard());
        DefaultsTest::TearDown();
    }
    const std::vector<ToolPaletteItem> abc_ = werkzeuge({"a", "b", "c"});
};

} // namespace

TEST_F(AnpassungTest, WithoutStoredKeysColumnsAreAutomaticNothingIsHiddenAndTheOrderIsTheApplications) {
    ToolPaletteAnpassung m;
    // 0 stands for automatic columns, and it is also what a missing key reads as.
    EXPECT_EQ(m.spalten(), 0);
    EXPECT_TRUE(m.ausgeblendet().empty());
    EXPECT_EQ(ids(m.sichtbare(abc_)), (std::vector<std::string>{"a", "b", "c"}));
    // The rule that one tool always stays visible needs a tool to keep; an empty list stays empty.
    EXPECT_TRUE(m.sichtbare({}).empty());
}

TEST_F(AnpassungTest, OrderListPutsNamedToolsFirstIgnoresUnknownIdsAndKeepsARepeatedIdsFirstPlace) {
    struct Fall {
        std::vector<std::string> reihenfolge;
        std::vector<std::string> erwartet;
    };
    // In the first case x is unknown and skipped, c and a take the first two places, the second c
    // is ignored, and b, which is not named, follows at the end.
    const std::vector<Fall> faelle{
        {{"x", "c", "a", "c"}, {"c", "a", "b"}},
        {{"b"}, {"b", "a", "c"}},
        {{"c", "b", "a", "c", "b"}, {"c", "b", "a"}},
        {{"y", "z"}, {"a", "b", "c"}},
        {{}, {"a", "b", "c"}},
    };
    ToolPaletteAnpassung m;
    for (const auto& fall : faelle) {
        m.setReihenfolge(fall.reihenfolge);
        EXPECT_EQ(ids(m.geordnet(abc_)), fall.erwartet) << ::testing::PrintToString(fall.reihenfolge);
    }
    // Two items with one id share a rank and keep the application's order.
    auto doppelt = werkzeuge({"a", "b", "a"});
    // The ids are equal, so the help text is what tells the two items apart after sorting.
    doppelt[2].help = "zweites a";
    m.setReihenfolge({"a"});
    const auto geordnet = m.geordnet(doppelt);
    EXPECT_EQ(ids(geordnet), (std::vector<std::string>{"a", "a", "b"}));
    EXPECT_EQ(geordnet[1].help, "zweites a");
}

TEST_F(AnpassungTest, HiddenIdsAreStoredSortedUnderTheAppPrefixWithoutBundleIdentifier) {
    KELVO_JQ_NOETIG();
    // The keys checked below contain this fallback name; with a real bundle identifier they would
    // be different ones.
    ASSERT_EQ(AppIdentity::mainBundleIdentifier(), "app");
    ToolPaletteAnpassung m;
    // Switched off in reverse order, so the stored array shows sorting and not the order of the
    // calls.
    m.umschalten("b");
    m.umschalten("a");
    EXPECT_EQ(jq(".\"kelvo.toolpalette.app.aus\""), "[\"a\",\"b\"]");
    // Columns and order were never set here, yet their keys exist: a change to one value writes
    // all three.
    EXPECT_EQ(jq(".\"kelvo.toolpalette.app.spalten\""), "0");
    EXPECT_EQ(jq(".\"kelvo.toolpalette.app.reihenfolge\""), "[]");
    EXPECT_EQ(ids(m.sichtbare(abc_)), (std::vector<std::string>{"c"}));
    // A second call for the same id shows the tool again and takes it out of the stored array.
    m.umschalten("a");
    EXPECT_EQ(jq(".\"kelvo.toolpalette.app.aus\""), "[\"b\"]");

    // A model made later reads what was stored; it shares the storage, not the state.
    ToolPaletteAnpassung spaeter;
    EXPECT_EQ(spaeter.ausgeblendet(), (std::set<std::string>{"b"}));
    spaeter.setSpalten(2);
    // The later model stored 2, but this one keeps the value it already holds; two living models
    // do not follow each other.
    EXPECT_EQ(m.spalten(), 0);
}

TEST_F(AnpassungTest, ResetStoresZeroAndTwoEmptyArraysInsteadOfRemovingTheKeys) {
    KELVO_JQ_NOETIG();
    ToolPaletteAnpassung m;
    m.setSpalten(2);
    m.setReihenfolge({"c", "a"});
    m.umschalten("b");
    int meldungen = 0;
    // Connected after the preparing changes, so the count covers the reset alone: one signal for
    // each of the three values.
    QObject::connect(&m, &ToolPaletteAnpassung::geaendert, [&] { ++meldungen; });
    m.zuruecksetzen();
    EXPECT_EQ(meldungen, 3);
    // jq prints null for a missing key, so this result proves that the keys are still there.
    EXPECT_EQ(jq("[.\"kelvo.toolpalette.app.spalten\", .\"kelvo.toolpalette.app.aus\", "
                 ".\"kelvo.toolpalette.app.reihenfolge\"]"),
              "[0,[],[]]");
    EXPECT_EQ(ids(m.sichtbare(abc_)), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(AnpassungTest, HidingEveryToolLeavesTheFirstOfTheCustomisedOrder) {
    ToolPaletteAnpassung m;
    // The effective order is c, a, b. With all three hidden, c must remain and not a, the
    // application's first tool.
    m.setReihenfolge({"x", "c", "a", "c"});
    for (const char* id : {"a", "b", "c"})
        m.umschalten(id);
    EXPECT_EQ(ids(m.sichtbare(abc_)), (std::vector<std::string>{"c"}));
    EXPECT_EQ(m.geordnet(abc_).size(), 3u) << "the sheet still lists all tools";
}

TEST_F(AnpassungTest, HidingAGroupMemberChangesNothing) {
    auto items = werkzeuge({"a", "gruppe"});
    items[1].subItems = werkzeuge({"g1", "g2"});
    ToolPaletteAnpassung m;
    // Hiding works on top-level tools. The id g1 belongs to a sub-item, so the group must come
    // back whole, which is why complete items are compared and not ids.
    m.umschalten("g1");
    EXPECT_EQ(m.sichtbare(items), items);
}

TEST_F(AnpassungTest, MovingWorksLikeAListDragAndReplacesTheWholeOrder) {
    struct Fall {
        std::set<std::size_t> von;
        std::size_t nach;
        std::vector<std::string> erwartet;
    };
    const auto items = werkzeuge({"a", "b", "c", "d"});
    // The target is a position in the list before the move: taking 0 to 2 puts a in front of c,
    // giving b, a, c, d. Several moved tools keep their relative order, so 0 and 2 to 4 give b, d,
    // a, c. A target of 99 means the end, and a source of 9 moves nothing.
    const std::vector<Fall> faelle{
        {{0}, 2, {"b", "a", "c", "d"}},  {{0}, 4, {"b", "c", "d", "a"}},    {{3}, 0, {"d", "a", "b", "c"}},
        {{2}, 2, {"a", "b", "c", "d"}},  {{0, 2}, 4, {"b", "d", "a", "c"}}, {{1, 3}, 0, {"b", "d", "a", "c"}},
        {{1}, 99, {"a", "c", "d", "b"}}, {{9}, 0, {"a", "b", "c", "d"}},
    };
    for (const auto& fall : faelle) {
        ToolPaletteAnpassung m;
        // The unknown id has to vanish: a move replaces this partial list with the ids of all
        // given tools, even when nothing moves. Setting it in each round also overrides what the
        // previous round stored.
        m.setReihenfolge({"weg", "a"});
        m.verschiebe(fall.von, fall.nach, items);
        EXPECT_EQ(m.reihenfolge(), fall.erwartet) << ::testing::PrintToString(fall.von) << " → " << fall.nach;
    }
}

TEST_F(AnpassungTest, WithSavingOffChangesArePublishedButNotStored) {
    KELVO_JQ_NOETIG();
    ToolPaletteAnpassung m;
    // Saved while saving is still on, so there is a stored 1 that the unsaved 2 could overwrite.
    m.setSpalten(1);
    ToolPaletteAnpassung::setSpeichernAktiv(false);
    int meldungen = 0;
    QObject::connect(&m, &ToolPaletteAnpassung::geaendert, [&] { ++meldungen; });
    m.setSpalten(2);
    m.umschalten("a");
    EXPECT_EQ(meldungen, 2);
    EXPECT_EQ(m.spalten(), 2);
    // The model already says 2 and hides a, while the storage still shows the state from before
    // the switch.
    EXPECT_EQ(jq("[.\"kelvo.toolpalette.app.spalten\", .\"kelvo.toolpalette.app.aus\"]"), "[1,[]]");
}

TEST_F(AnpassungTest, StoredValuesOfTheWrongKindReadAsDefaults) {
    const std::string p = ToolPaletteAnpassung::praefix();
    // A number written as text is not converted; the columns fall back to 0.
    defaults().setString(p + "spalten", "2");
    // This key is valid and must still be read: a wrong value under one key does not discard the
    // others.
    defaults().set(p + "aus", liste({"a"}));
    json::JSONArray gemischt;
    gemischt.emplace_back("a");
    // One element that is not a string makes the whole order list invalid; the valid a before it
    // is not kept.
    gemischt.emplace_back(json::JSONValue::integer(3));
    defaults().set(p + "reihenfolge", json::JSONValue(std::move(gemischt)));
    ToolPaletteAnpassung m;
    EXPECT_EQ(m.spalten(), 0);
    EXPECT_EQ(m.ausgeblendet(), (std::set<std::string>{"a"}));
    EXPECT_TRUE(m.reihenfolge().empty());

    defaults().setInteger(p + "spalten", -3);
    // A single string is not taken as a list with one element, so nothing is hidden.
    defaults().setString(p + "aus", "a");
    // A new model is needed because stored values are read on construction; the one above keeps
    // what it read.
    ToolPaletteAnpassung negativ;
    EXPECT_EQ(negativ.spalten(), -3) << "kept as stored; the palette lays it out automatically";
    EXPECT_TRUE(negativ.ausgeblendet().empty());
}

} // namespace kelvo_tool_palette_anpassung_tests
