// The workspace record (JSON, capture, display name) and the built-in presets an application's panel
// assignment yields.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <tuple>
#include <type_traits>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/PanelLayoutStore.hpp"
#include "KelvoUI/qt/panels/KelvoPanelDetachState.hpp"
#include "KelvoUI/qt/panels/KelvoPanelState.hpp"
#include "KelvoUI/qt/panels/Workspace.hpp"
#include "KelvoUI/qt/shell/KelvoArbeitsbereichVorgaben.hpp"
#include "KelvoUI/qt/tests/CADPanelBelegung.hpp"
#include "KelvoUI/qt/tests/panels/PanelsTestSupport.hpp"

namespace workspace_tests {

using namespace kelvo::ui;
using kelvo::UUID;
using kelvo::json::JSONObject;
using kelvo::json::JSONValue;

namespace {

// "name order" for shown panels, "-name order" for hidden ones, sorted by order; prefix dropped.
std::string reihe(const Workspace& w) {
    // Sorting pairs compares the order first and then the text, so two panels with the same order
    // still come out in a fixed sequence.
    std::vector<std::pair<std::int64_t, std::string>> eintraege;
    // Dereferences the optional without a check, so pass only a workspace whose panels are set; an
    // empty table gives an empty string.
    for (const auto& [id, e] : *w.panels) {
        std::string name = id.starts_with("cad.panel.") ? id.substr(10) : id;
        // A trailing "_" marks a collapsed panel. A hidden, collapsed "cad.panel.ansichten" with
        // order 8 becomes "-ansichten_ 8", while a shown, expanded one would be "ansichten 8".
        eintraege.emplace_back(e.order, (e.isVisible ? "" : "-") + name + (e.isExpanded ? "" : "_"));
    }
    std::sort(eintraege.begin(), eintraege.end());
    std::string text;
    for (const auto& [order, name] : eintraege)
        text += (text.empty() ? "" : " ") + name + " " + std::to_string(order);
    return text;
}

// A record with the optional fields filled and mostly unusual values, so that a field lost or
// defaulted on the way through JSON makes the comparison fail. A new field of Workspace should get
// a value here too, or the round trip proves nothing about it.
Workspace voll() {
    Workspace w(UUID::generate(), "", "", true, true, 240, 260, true, true, std::nullopt, std::nullopt,
                std::nullopt, std::nullopt, std::nullopt);
    // Lower-case text on purpose: the JSON tests expect the same id in upper case.
    w.id = *UUID::parse("c0a1e5e1-0000-4000-8000-00000000abcd");
    w.name = "Plan";
    w.app = "KelvoCAD";
    w.sidebarVisible = false;
    w.sidebarWidth = 180.5;
    w.inspectorWidth = 80;
    w.toolbarVisible = false;
    w.measurementPaletteVisible = false;
    w.viewMode = "3d";
    w.panels = PanelLayoutEntries{{"a", {true, false, 3}}};
    w.vorgabe = "focus";
    // Panel b is listed on the right and as floating at once: a detached panel keeps its place in
    // the dock. Its frame has a fractional y of 20.25, so rounding to whole numbers would show.
    w.dock = KelvoDockZustand{{"a"}, {"b"}, {"b"}, {{"b", {10, 20.25, 300, 200, "HDMI-1"}}}};
    // The outer key names the screens, the inner one the panel. The innermost value is held as a
    // JSONValue, not as a struct, and still has to compare equal after being written and read
    // again.
    w.dockRahmenJeKonstellation = RahmenJeKonstellation{
        {"HDMI-1",
         {{"b",
           JSONValue::parse(R"({"ansicht":{"art":"panel","kennung":"C0A1E5E1-0000-4000-8000-000000000009"},)"
                            R"("bildschirm":"HDMI-1","relativ":{"x":0,"y":0,"width":0.5,"height":0.5},)"
                            R"("absolut":{"x":0,"y":0,"width":960,"height":540},"vollbild":false})")}}}};
    // The fractions .125 and .5 are exact in binary, so the number's text and the value read back
    // can be compared without a tolerance.
    w.createdAt = 788000000.125;
    w.modifiedAt = 788000001.5;
    return w;
}

// Hands out a copy, so a test can remove or replace keys after the JSONValue made here is gone.
JSONObject objekt(const Workspace& w) {
    return *toJSON(w).asObject();
}

// Pins the interface language, because built-in workspaces take their names from the localised
// texts and the expectations resolve the same keys.
class WorkspaceTest : public test::DefaultsTest {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, so the language override lives
        // entirely within its lifetime.
        DefaultsTest::SetUp();
        L10n::setOverrideLanguage(AppLanguage::en);
    }
    void TearDown() override {
        // The override outlives a single test object. Without this reset, the German set by one of
        // the tests below would carry over into whatever runs next in the process.
        L10n::setOverrideLanguage(AppLanguage::system);
        DefaultsTest::TearDown();
    }
};

} // namespace

TEST_F(WorkspaceTest, JSONKeepsEveryFieldAndWritesTheIdUpperCase) {
    const Workspace w = voll();
    const JSONValue json = toJSON(w);
    // Compares a vector, so the sequence of the keys is fixed as well as their presence.
    EXPECT_EQ(json.asObject()->keys(),
              (std::vector<std::string>{"id", "name", "app", "sidebarVisible", "inspectorVisible",
                                        "sidebarWidth", "inspectorWidth", "toolbarVisible",
                                        "measurementPaletteVisible", "viewMode", "panels", "vorgabe", "dock",
                                        "dockRahmenJeKonstellation", "createdAt", "modifiedAt"}));
    EXPECT_EQ(*json.asObject()->get("id")->asString(), "C0A1E5E1-0000-4000-8000-00000000ABCD");
    // Looks at the number's text rather than its value, which would also catch a rounded or
    // exponent notation.
    EXPECT_EQ(json.asObject()->get("createdAt")->asNumber()->literal, "788000000.125");
    // Goes through serialised text and the parser, not just the object in memory, so escaping and
    // number formatting are covered too.
    EXPECT_EQ(workspaceAusJSON(JSONValue::parse(json.serialized())), w);

    // Equality sees the modification date alone.
    Workspace spaeter = w;
    // Near 788000001.5 neighbouring doubles lie about 0.0000001 apart, so a step of 0.001 survives
    // the addition and really changes the date.
    spaeter.modifiedAt += 0.001;
    EXPECT_NE(spaeter, w);
}

TEST_F(WorkspaceTest, OptionalKeysMayBeMissingOrNullAndStayOutWhenWritten) {
    JSONObject o = objekt(voll());
    for (const char* key : {"viewMode", "panels", "vorgabe", "dock", "dockRahmenJeKonstellation"})
        o.remove(key);
    // This key may be absent although its field is a plain bool. The record held false, so the
    // true expected below can only come from the reader's default.
    o.remove("measurementPaletteVisible");
    Workspace w = workspaceAusJSON(JSONValue(o));
    EXPECT_TRUE(w.measurementPaletteVisible);
    EXPECT_FALSE(w.viewMode || w.panels || w.vorgabe || w.dock || w.dockRahmenJeKonstellation);
    // The palette flag is written again even though it was missing on input; the five optional
    // keys stay out because their fields are empty.
    EXPECT_EQ(toJSON(w).asObject()->keys(),
              (std::vector<std::string>{"id", "name", "app", "sidebarVisible", "inspectorVisible",
                                        "sidebarWidth", "inspectorWidth", "toolbarVisible",
                                        "measurementPaletteVisible", "createdAt", "modifiedAt"}));

    // An explicit null must act like a missing key: the flag falls back to true and the view mode
    // stays empty.
    o.set("measurementPaletteVisible", JSONValue(nullptr));
    o.set("viewMode", JSONValue(nullptr));
    w = workspaceAusJSON(JSONValue(o));
    EXPECT_TRUE(w.measurementPaletteVisible);
    EXPECT_FALSE(w.viewMode);
    // Ids are read in either case; unknown keys are ignored.
    o.set("id", JSONValue("c0a1e5e1-0000-4000-8000-00000000abcd"));
    o.set("extra", JSONValue(true));
    EXPECT_EQ(workspaceAusJSON(JSONValue(o)).id.uuidString(), "C0A1E5E1-0000-4000-8000-00000000ABCD");
}

TEST_F(WorkspaceTest, UnreadableRecordsFail) {
    // The valid record that the cases below start from; each of them changes one key, so a failure
    // can be traced to that key.
    const JSONObject gut = objekt(voll());
    // One broken record: the key to change and what to put there.
    struct Fall {
        const char* key;
        const char* wert; // JSON text; nullptr removes the key
    };
    // Optional keys may be missing, but a present one with the wrong type still fails, as viewMode
    // 3 shows. 1e999 is well-formed JSON beyond the range of a double (about 1.8e308), so it has
    // to be refused as not finite. The nested cases lack a required part, such as a panel's order
    // or the dock's rahmen, or hold an order of 1.5 where a whole number is needed.
    const Fall faelle[] = {
        {"id", nullptr},
        {"id", "\"C0A1E5E1-0000-4000-8000\""},
        {"name", nullptr},
        {"name", "null"},
        {"app", "7"},
        {"sidebarVisible", nullptr},
        {"inspectorVisible", "\"true\""},
        {"sidebarWidth", "\"240\""},
        {"sidebarWidth", "1e999"},
        {"inspectorWidth", nullptr},
        {"toolbarVisible", nullptr},
        {"measurementPaletteVisible", "1"},
        {"viewMode", "3"},
        {"vorgabe", "[]"},
        {"createdAt", nullptr},
        {"createdAt", "-1e999"},
        {"modifiedAt", "\"2024-01-01\""},
        {"panels", R"({"a":{"isExpanded":true,"isVisible":true}})"},
        {"panels", R"({"a":{"isExpanded":true,"isVisible":true,"order":1.5}})"},
        {"dock", R"({"links":[],"rechts":[],"schwebend":[]})"},
        {"dock",
         R"({"links":[],"rechts":[],"schwebend":[],"rahmen":{"a":{"x":1e999,"y":0,"width":1,"height":1}}})"},
        {"dockRahmenJeKonstellation", R"({"S":{"a":{"bildschirm":"S"}}})"},
        {"dockRahmenJeKonstellation",
         R"({"S":{"b":{"ansicht":{"art":"panel","kennung":"C0A1E5E1-0000-4000-8000-000000000009"},)"
         R"("bildschirm":"S","relativ":{"x":0,"y":0,"width":1,"height":1},)"
         R"("absolut":{"x":0,"y":0,"width":1e999,"height":1}, "vollbild":false}}})"},
    };
    for (const auto& f : faelle) {
        // A fresh copy per case keeps one broken key from leaking into the next.
        JSONObject o = gut;
        if (f.wert)
            o.set(f.key, JSONValue::parse(f.wert));
        else
            o.remove(f.key);
        // The JSON text was parsed before this point, so the exception has to come from
        // workspaceAusJSON. Errors in nested values must surface as WorkspaceFehler as well.
        EXPECT_THROW(workspaceAusJSON(JSONValue(o)), WorkspaceFehler)
            << f.key << " " << (f.wert ? f.wert : "-");
    }
    EXPECT_THROW(workspaceAusJSON(JSONValue::parse("[]")), WorkspaceFehler);
}

TEST_F(WorkspaceTest, OnlyTheTriosExactNamesAreShownLocalised) {
    // Must come before the table below, which resolves its expected texts while it is being built.
    L10n::setOverrideLanguage(AppLanguage::de);
    Workspace w(UUID::generate(), "", "", true, true, 240, 260, true, true, std::nullopt, std::nullopt,
                std::nullopt, std::nullopt, std::nullopt);
    // The match is exact: "focus" in lower case and "Focus " with a trailing space count as names
    // of the user's own and are shown unchanged.
    const std::pair<const char*, std::string> faelle[] = {
        {"Essentials", L10n::resolve("workspace.anzeige.essentials")},
        {"Focus", L10n::resolve("workspace.anzeige.focus")},
        {"Full UI", L10n::resolve("workspace.anzeige.fullui")},
        {"focus", "focus"},
        {"Focus ", "Focus "},
        {"Plan", "Plan"},
    };
    for (const auto& [name, gezeigt] : faelle) {
        w.name = name;
        EXPECT_EQ(w.anzeigeName(), gezeigt) << name;
    }
    // Guards the table above: if the German text were "Focus" too, its row would pass without any
    // translation taking place.
    EXPECT_NE(L10n::resolve("workspace.anzeige.focus"), "Focus");
}

TEST_F(WorkspaceTest, DefaultTrioIsBuiltInWithNewIdsOnEveryCall) {
    const auto trio = Workspace::defaults("KelvoCAD");
    ASSERT_EQ(trio.size(), 3u);
    // The flags stand for sidebar, inspector and measurement palette, in that order.
    const std::tuple<const char*, bool, bool, bool> erwartet[] = {
        {"Essentials", true, true, false}, {"Focus", false, false, true}, {"Full UI", true, true, true}};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& [name, sidebar, inspector, mass] = erwartet[i];
        EXPECT_EQ(trio[i].name, name);
        EXPECT_EQ(trio[i].app, "KelvoCAD");
        EXPECT_EQ(trio[i].sidebarVisible, sidebar);
        EXPECT_EQ(trio[i].inspectorVisible, inspector);
        EXPECT_EQ(trio[i].measurementPaletteVisible, mass);
        EXPECT_EQ(trio[i].sidebarWidth, 240);
        EXPECT_EQ(trio[i].inspectorWidth, 260);
        EXPECT_TRUE(trio[i].toolbarVisible);
        // These records carry neither panels nor a preset id and still count as built in. The
        // capture test shows the other side: panels without a preset id make a user workspace.
        EXPECT_FALSE(trio[i].panels || trio[i].vorgabe || trio[i].viewMode || trio[i].dock);
        EXPECT_TRUE(trio[i].istMitgeliefert());
        EXPECT_FALSE(trio[i].sichtbarePaneele());
    }
    // Ids are made per call, so they can't be used to recognise a default again; the presets from
    // KelvoArbeitsbereichVorgaben have fixed ids for that.
    EXPECT_NE(trio[0].id, Workspace::defaults("KelvoCAD")[0].id);
    EXPECT_NE(trio[0].id, trio[1].id);
}

TEST_F(WorkspaceTest, TaskPresetOrdersLeaveAGapBeforeTheHidden) {
    // The three lists are the expanded, the collapsed and the hidden panels, in the order in which
    // they are numbered.
    const UUID id = UUID::generate();
    const Workspace w = Workspace::aufgabe("App", "aufgabe.x", "workspace.preset.task.druck", id, {"a", "b"},
                                           {"c"}, {"d", "e"}, true, false, 200, 300);
    // Three shown panels take 0 to 2, order 3 stays free, and the hidden ones start at 4. Hidden
    // panels are also collapsed.
    EXPECT_EQ(reihe(w), "a 0 b 1 c_ 2 -d_ 4 -e_ 5");
    EXPECT_EQ(w.id, id);
    EXPECT_EQ(w.name, L10n::resolve("workspace.preset.task.druck"));
    EXPECT_EQ(w.vorgabe, "aufgabe.x");
    EXPECT_TRUE(w.sidebarVisible);
    EXPECT_FALSE(w.inspectorVisible);
    EXPECT_EQ(w.inspectorWidth, 300);
    EXPECT_TRUE(w.toolbarVisible && w.measurementPaletteVisible);
    EXPECT_TRUE(w.istMitgeliefert());
    // Exact equality holds only if both dates come from one reading of the clock.
    EXPECT_EQ(w.createdAt, w.modifiedAt);

    // A repeated id keeps its last entry.
    EXPECT_EQ(reihe(Workspace::aufgabe("App", "k", "k", id, {"a", "b"}, {"a"}, {"b"}, true, true, 1, 1)),
              "a_ 2 -b_ 3");
}

TEST_F(WorkspaceTest, CaptureTakesTheLayoutAndKeepsIdentity) {
    // Declared before the state that is given its address, so it is destroyed after it.
    PanelLayoutStore layout(defaults(), "KelvoCAD");
    KelvoPanelDetachState dock(defaults());
    KelvoPanelState state(defaults(), &layout);
    state.configure("KelvoCAD");
    dock.configure("KelvoCAD");
    // Creates an entry for p, so the captured table has something that differs from a plain
    // visible panel.
    layout.setzeSichtbar("p", false);
    state.setSidebarVisible(false);
    state.setMeasurementPaletteVisible(false);
    state.setSidebarWidth(210);
    state.setViewMode("2d");
    dock.anwenden(KelvoDockZustand{{"x"}, {"y"}, {"y"}, {}});

    // Starts from a filled record, so the checks can tell what the capture replaces from what it
    // leaves alone.
    Workspace w = voll();
    // With the preset id gone, istMitgeliefert further down is decided by the captured panels
    // alone.
    w.vorgabe.reset();
    w.panels.reset();
    const Workspace vorher = w;
    // A lower bound for the new modification date, read before the capture stamps it.
    const double vorCapture = Workspace::jetzt();
    w.capture(state, &layout, &dock);
    EXPECT_EQ(w.id, vorher.id);
    EXPECT_EQ(w.name, vorher.name);
    EXPECT_EQ(w.createdAt, vorher.createdAt);
    // The toolbar flag is kept like the name and the creation date: it was false in the record,
    // and nothing here sets it on the state.
    EXPECT_FALSE(w.toolbarVisible);
    EXPECT_GE(w.modifiedAt, vorCapture);
    EXPECT_EQ(w.panels, layout.alleEintraege());
    EXPECT_EQ(w.panels->at("p").isVisible, false);
    EXPECT_EQ(w.dock, dock.momentaufnahme());
    // The old frames for "HDMI-1" are replaced by a table that is present but empty; an unset
    // optional would not compare equal to it.
    EXPECT_EQ(w.dockRahmenJeKonstellation, RahmenJeKonstellation{});
    EXPECT_FALSE(w.sidebarVisible);
    EXPECT_TRUE(w.inspectorVisible);
    EXPECT_FALSE(w.measurementPaletteVisible);
    EXPECT_EQ(w.sidebarWidth, 210);
    // The record had 80 and the state was never given a width, so 260 is the state's default
    // overwriting the old value.
    EXPECT_EQ(w.inspectorWidth, 260);
    EXPECT_EQ(w.viewMode, "2d");
    // Captured panels make a user workspace; a preset id keeps it built in.
    EXPECT_FALSE(w.istMitgeliefert());
    w.vorgabe = "essentials";
    EXPECT_TRUE(w.istMitgeliefert());
}

TEST_F(WorkspaceTest, DatesCountSecondsFrom2001) {
    // Asks the system's own clock, since a comparison with Workspace::jetzt would not reveal a
    // wrong epoch. The deleter closes the pipe even when an assertion leaves the test early.
    std::unique_ptr<FILE, int (*)(FILE*)> rohr(popen("date +%s", "r"), pclose);
    ASSERT_TRUE(rohr);
    long long unix = 0;
    ASSERT_EQ(std::fscanf(rohr.get(), "%lld", &unix), 1);
    const Workspace w = Workspace::defaults("KelvoCAD")[0];
    // 978307200 is the Unix time of the start of 2001 in UTC. date cuts off the fraction: at Unix
    // time 978307210.4 it prints 978307210, which gives 10 against 10.4, hence the tolerance.
    EXPECT_NEAR(w.createdAt, static_cast<double>(unix - 978307200), 1.0);
}

// A workspace and an assignment exist only with all their fields.
static_assert(!std::is_default_constructible_v<Workspace>);
static_assert(!std::is_default_constructible_v<KelvoPanelBelegung>);

TEST_F(WorkspaceTest, TheFourteenFieldsGoInInFieldOrderAndBothDatesAreNow) {
    const UUID id = UUID::generate();
    const double vorher = Workspace::jetzt();
    // Neighbouring arguments of the same type get different values where possible, such as 201 and
    // 301, so swapped parameters would be noticed.
    const Workspace w(id, "N", "A", false, true, 201, 301, false, true, "3d", PanelLayoutEntries{}, "focus",
                      KelvoDockZustand{{"l"}, {}, {}, {}}, RahmenJeKonstellation{});
    EXPECT_EQ(w.id, id);
    EXPECT_EQ(w.name, "N");
    EXPECT_EQ(w.app, "A");
    EXPECT_EQ(std::tuple(w.sidebarVisible, w.inspectorVisible, w.sidebarWidth, w.inspectorWidth,
                         w.toolbarVisible, w.measurementPaletteVisible),
              std::tuple(false, true, 201.0, 301.0, false, true));
    EXPECT_EQ(w.viewMode, "3d");
    EXPECT_EQ(w.panels, PanelLayoutEntries{});
    EXPECT_EQ(w.vorgabe, "focus");
    ASSERT_TRUE(w.dock);
    EXPECT_EQ(w.dock->links, std::vector<std::string>{"l"});
    EXPECT_EQ(w.dockRahmenJeKonstellation, RahmenJeKonstellation{});
    // Two clock readings enclose the creation date, which avoids guessing how long the constructor
    // takes.
    EXPECT_GE(w.createdAt, vorher);
    EXPECT_LE(w.createdAt, Workspace::jetzt());
    EXPECT_EQ(w.modifiedAt, w.createdAt);

    // In order: the panels of the application, the essential ones, and a list per task.
    const KelvoPanelBelegung b({"a", "b"}, {"a"}, {{KelvoAufgabe::druck, {"b"}}});
    EXPECT_EQ(b.alle, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(b.wesentlich, std::vector<std::string>{"a"});
    EXPECT_EQ(b.aufgaben.at(KelvoAufgabe::druck), std::vector<std::string>{"b"});
}

TEST_F(WorkspaceTest, CADAssignmentYieldsTheFiveBuiltInPresets) {
    const auto b = test::cadBelegung();
    const auto allgemein = KelvoArbeitsbereichVorgaben::allgemein("KelvoCAD", b);
    const auto aufgaben = KelvoArbeitsbereichVorgaben::aufgaben("KelvoCAD", b);
    ASSERT_EQ(allgemein.size(), 3u);
    ASSERT_EQ(aufgaben.size(), 2u);
    // The rows hold references into allgemein and aufgaben, so both vectors must stay unchanged
    // while the table is used. Essentials shows seven panels at 0 to 6, leaves 7 free and hides
    // the rest from 8. Focus shows none, so 0 is the gap and the hidden ones start at 1. Shown
    // panels follow their own list, which is why raumbuch leads in "aufgabe.pruefen".
    const std::tuple<const Workspace&, const char*, const char*, const char*> erwartet[] = {
        {allgemein[0], "C0A1E5E1-0000-4000-8000-000000000001", "essentials",
         "geschosse 0 ebenen 1 bibliothek 2 raumbuch 3 inspektor 4 baustellen 5 gelaende 6 -ansichten_ 8 "
         "-unterlage_ 9"},
        {allgemein[1], "C0A1E5E1-0000-4000-8000-000000000002", "focus",
         "-geschosse_ 1 -ansichten_ 2 -ebenen_ 3 -bibliothek_ 4 -raumbuch_ 5 -unterlage_ 6 -inspektor_ 7 "
         "-baustellen_ 8 -gelaende_ 9"},
        {allgemein[2], "C0A1E5E1-0000-4000-8000-000000000003", "fullui",
         "geschosse 0 ansichten 1 ebenen 2 bibliothek 3 raumbuch 4 unterlage 5 inspektor 6 baustellen 7 "
         "gelaende 8"},
        {aufgaben[0], "D827D6CC-C983-4F94-B716-E6C9C6691477", "aufgabe.zeichnen",
         "geschosse 0 ebenen 1 bibliothek 2 inspektor 3 baustellen 4 gelaende 5 -ansichten_ 7 -raumbuch_ 8 "
         "-unterlage_ 9"},
        {aufgaben[1], "724BB331-E20E-4915-9F41-955F324E39D9", "aufgabe.pruefen",
         "raumbuch 0 geschosse 1 inspektor 2 baustellen 3 gelaende 4 -ansichten_ 6 -ebenen_ 7 -bibliothek_ 8 "
         "-unterlage_ 9"},
    };
    for (const auto& [w, id, vorgabe, panels] : erwartet) {
        EXPECT_EQ(w.id.uuidString(), id);
        EXPECT_EQ(w.vorgabe, vorgabe);
        EXPECT_EQ(reihe(w), panels) << vorgabe;
        EXPECT_EQ(w.app, "KelvoCAD");
        EXPECT_EQ(w.sidebarWidth, 240);
        EXPECT_EQ(w.inspectorWidth, 260);
        EXPECT_FALSE(w.viewMode || w.dock || w.dockRahmenJeKonstellation);
        // Full UI is the only general preset with the measurement palette; every task shows it.
        EXPECT_EQ(w.measurementPaletteVisible,
                  std::string(vorgabe) != "essentials" && std::string(vorgabe) != "focus");
        // The preset id is a plain C string here; wrapping it in std::string compares the text,
        // where a bare != with a literal would compare addresses.
        EXPECT_EQ(w.sidebarVisible, std::string(vorgabe) != "focus");
    }
    EXPECT_EQ(allgemein[0].name, L10n::resolve("workspace.preset.essentials"));
    EXPECT_EQ(aufgaben[1].name, L10n::resolve("workspace.preset.task.pruefen"));
    // Focus has nine entries, but the count takes only visible ones.
    EXPECT_EQ(allgemein[1].sichtbarePaneele(), 0);
    EXPECT_EQ(allgemein[2].sichtbarePaneele(), 9);

    // Building again gives the same ids and panels.
    const auto wieder = KelvoArbeitsbereichVorgaben::allgemein("KelvoCAD", b);
    EXPECT_EQ(wieder[0].id, allgemein[0].id);
    EXPECT_EQ(wieder[0].panels, allgemein[0].panels);
}

TEST_F(WorkspaceTest, AssignmentsAtTheirEdges) {
    const auto leer = KelvoArbeitsbereichVorgaben::allgemein("A", {{}, {}, {}});
    ASSERT_EQ(leer.size(), 3u);
    // An empty assignment still gives the three general presets, with a panel table that is set
    // but empty.
    for (const auto& w : leer)
        EXPECT_EQ(w.panels, PanelLayoutEntries{});
    EXPECT_TRUE(KelvoArbeitsbereichVorgaben::aufgaben("A", {{}, {}, {}}).empty());

    // An empty task list gives no preset; a panel outside `alle` is still shown where it is listed.
    KelvoPanelBelegung b{
        {"a", "b"}, {"a", "x"}, {{KelvoAufgabe::druck, {}}, {KelvoAufgabe::bewegung, {"y"}}}};
    // The empty druck list is skipped, so bewegung is the only result and stands at index 0.
    const auto aufgaben = KelvoArbeitsbereichVorgaben::aufgaben("A", b);
    ASSERT_EQ(aufgaben.size(), 1u);
    EXPECT_EQ(aufgaben[0].vorgabe, "aufgabe.bewegung");
    EXPECT_EQ(aufgaben[0].id.uuidString(), "9DC5E498-1A5B-443C-BAB2-1FB9F19CFD9B");
    // Panel y takes 0 and 1 is the gap; a and b are hidden because the task doesn't list them,
    // even though a is an essential panel.
    EXPECT_EQ(reihe(aufgaben[0]), "y 0 -a_ 2 -b_ 3");
    const auto allgemein = KelvoArbeitsbereichVorgaben::allgemein("A", b);
    EXPECT_EQ(reihe(allgemein[0]), "a 0 x 1 -b_ 3");
    // Focus hides what `alle` lists. Panel x is only among the essentials, so it gets no entry
    // here.
    EXPECT_EQ(reihe(allgemein[1]), "-a_ 1 -b_ 2");

    EXPECT_EQ(aufgabeAus("zeichnen"), KelvoAufgabe::zeichnen);
    // Reading a task name is case-sensitive, and an unknown one gives an empty optional instead of
    // an exception.
    EXPECT_EQ(aufgabeAus("Zeichnen"), std::nullopt);
    EXPECT_EQ(nameSchluessel(KelvoAufgabe::typografie), "workspace.preset.task.typografie");
}

} // namespace workspace_tests
