// Panel entries per app id, the registry and its display order, moves and reset.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "KelvoUI/qt/controls/PanelLayoutStore.hpp"
#include "KelvoUI/qt/tests/panels/PanelsTestSupport.hpp"

using namespace kelvo::ui;
using kelvo::json::JSONValue;

// An entry is made from its three fields; it has no values of its own.
static_assert(!std::is_default_constructible_v<PanelLayoutEntry>);

namespace {

// Tests the store through its display order and through what lands in the defaults. mitABC()
// registers three panels without giving them entries, tests then hide, move or renumber them, and
// reihe() reads the order back. Stores built directly in a test start without registered panels
// and read whatever the defaults already hold.
class PanelLayoutStoreTest : public test::DefaultsTest {
protected:
    std::vector<std::string> reihe(PanelLayoutStore& store) {
        std::vector<std::string> ids;
        for (const auto& p : store.registrierte())
            ids.push_back(p.id);
        return ids;
    }
    // Registers only, so nothing is stored yet. The returned reference belongs to store_ and ends
    // with the next call.
    PanelLayoutStore& mitABC() {
        store_ = std::make_unique<PanelLayoutStore>(defaults(), "KelvoCAD");
        for (const char* id : {"A", "B", "C"})
            store_->registriere(id, std::string("Panel ") + id);
        return *store_;
    }
    std::unique_ptr<PanelLayoutStore> store_;
};

} // namespace

TEST_F(PanelLayoutStoreTest, FreshStoreListsRegistrationOrderAndEveryPanelVisible) {
    auto& store = mitABC();
    EXPECT_TRUE(store.istSichtbar("A"));
    // An id that was never registered counts as visible too, since only an entry can hide a panel.
    EXPECT_TRUE(store.istSichtbar("nie"));
    EXPECT_FALSE(store.eintrag("A"));
    EXPECT_EQ(reihe(store), (std::vector<std::string>{"A", "B", "C"}));

    QSignalSpy spy(&store, &PanelLayoutStore::geaendert);
    // Registering a known id again replaces the title, but adds no second panel and sends no
    // signal.
    store.registriere("A", "Neu");
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(store.registrierte().front(), (RegistrierterPanel{"A", "Neu"}));
    EXPECT_EQ(store.registrierte().size(), 3u);
    EXPECT_FALSE(std::filesystem::exists(defaults().filePath()));
}

TEST_F(PanelLayoutStoreTest, HidingGivesAnEntryThatLeadsTheOrder) {
    KELVO_JQ_NOETIG();
    auto& store = mitABC();
    store.setzeSichtbar("C", false);
    EXPECT_EQ(reihe(store), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(store.eintrag("C"), (PanelLayoutEntry{true, false, 0}));
    // Stored as a data value holding the compact JSON text.
    EXPECT_EQ(jq(R"(.["kelvo.panels.KelvoCAD"]["$data"] | @base64d)"),
              R"("{\"C\":{\"isExpanded\":true,\"isVisible\":false,\"order\":0}}")");
}

TEST_F(PanelLayoutStoreTest, MovesRenumberEveryRegisteredPanel) {
    KELVO_JQ_NOETIG();
    auto& store = mitABC();
    store.verschiebe("A", -1); // already first: nothing written
    EXPECT_FALSE(std::filesystem::exists(defaults().filePath()));
    // C changes places with B, and the new order is written for all three panels: A=0, C=1, B=2.
    store.verschiebe("C", -1);
    EXPECT_EQ(reihe(store), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_EQ(
        jq(R"jq(.["kelvo.panels.KelvoCAD"]["$data"] | @base64d | fromjson | to_entries | map("\(.key)=\(.value.order)") | join(","))jq"),
        R"("A=0,B=2,C=1")");
    // A step beyond the end stops at the last place, so A, C, B becomes C, B, A. An unknown id
    // changes nothing.
    store.verschiebe("A", +10);
    EXPECT_EQ(reihe(store), (std::vector<std::string>{"C", "B", "A"}));
    store.verschiebe("nie", 1);
    EXPECT_EQ(reihe(store), (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(PanelLayoutStoreTest, EqualOrdersKeepRegistrationOrder) {
    auto& store = mitABC();
    // C gets its order first, yet B leads, because a tie is settled by registration. A has no
    // entry and comes last.
    store.setzeReihenfolge("C", 5);
    store.setzeReihenfolge("B", 5);
    EXPECT_EQ(reihe(store), (std::vector<std::string>{"B", "C", "A"}));
    // sortiert() settles the same tie by the order of the list it is given, so C stays ahead of B
    // here; "x" has no entry and goes to the end.
    EXPECT_EQ(store.sortiert({"C", "x", "B"}), (std::vector<std::string>{"C", "B", "x"}));
}

TEST_F(PanelLayoutStoreTest, DamagedStoredDataReadsAsNoEntries) {
    KELVO_JQ_NOETIG();
    // One bad entry discards the whole set: in the first case A is complete, but B lacks its
    // order. The others have a number for a boolean, a fractional order, JSON that is no object,
    // and text that is no JSON.
    for (
        const char* gespeichert :
        {R"({"A":{"isExpanded":true,"isVisible":false,"order":1},"B":{"isExpanded":true,"isVisible":false}})",
         R"({"A":{"isExpanded":1,"isVisible":false,"order":1}})",
         R"({"A":{"isExpanded":true,"isVisible":false,"order":1.5}})", R"("kein Objekt")", "kein JSON"}) {
        defaults().setData("kelvo.panels.KelvoCAD", gespeichert);
        PanelLayoutStore store(defaults(), "KelvoCAD");
        EXPECT_TRUE(store.alleEintraege().empty()) << gespeichert;
        EXPECT_TRUE(store.istSichtbar("A")) << gespeichert;
        // The next change writes a fresh set holding only B, so nothing of the damaged data is
        // carried over.
        store.setzeSichtbar("B", false);
        EXPECT_EQ(jq(R"(.["kelvo.panels.KelvoCAD"]["$data"] | @base64d | fromjson | keys)"), R"(["B"])")
            << gespeichert;
    }
}

TEST_F(PanelLayoutStoreTest, EntriesKeptAsAPlainJSONValueAreStillRead) {
    KELVO_JQ_NOETIG();
    defaults().set("kelvo.panels.KelvoCAD",
                   JSONValue::parse(R"({"A":{"isExpanded":false,"isVisible":false,"order":4}})"));
    PanelLayoutStore store(defaults(), "KelvoCAD");
    EXPECT_EQ(store.eintrag("A"), (PanelLayoutEntry{false, false, 4}));
    // The first change rewrites the plain value in the data form and must keep A while adding B.
    store.setzeSichtbar("B", false);
    EXPECT_EQ(jq(R"(.["kelvo.panels.KelvoCAD"]["$data"] | @base64d | fromjson | keys)"), R"(["A","B"])");
}

TEST_F(PanelLayoutStoreTest, ExpansionStartsFromTheOwnersDefaultEntry) {
    PanelLayoutStore store(defaults(), "KelvoCAD");
    // There is no entry yet, so the given one is the base and only its expansion is replaced:
    // {true, false, 3} becomes {false, false, 3}.
    store.setzeAufgeklappt("P", false, {true, false, 3});
    EXPECT_EQ(store.eintrag("P"), (PanelLayoutEntry{false, false, 3}));
    // Now an entry exists, so visibility and order of the given one are ignored: the order stays
    // 3, not 9.
    store.setzeAufgeklappt("P", true, {true, true, 9});
    EXPECT_EQ(store.eintrag("P"), (PanelLayoutEntry{true, false, 3}));
}

TEST_F(PanelLayoutStoreTest, EntriesAreKeptPerAppIdAndResetRemovesTheKey) {
    PanelLayoutStore store(defaults(), "Kelvo");
    store.setzeSichtbar("A", false);
    QSignalSpy spy(&store, &PanelLayoutStore::geaendert);
    store.setAppID("KelvoCAD");
    // Setting the same id again must not signal, hence a count of 1.
    store.setAppID("KelvoCAD");
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(store.istSichtbar("A"));
    store.setzeSichtbar("A", false);
    EXPECT_TRUE(defaults().data("kelvo.panels.Kelvo"));
    // Affects only the current app id: the key is removed, not emptied, and A falls back to
    // visible.
    store.zuruecksetzen();
    EXPECT_FALSE(defaults().object("kelvo.panels.KelvoCAD"));
    EXPECT_TRUE(store.istSichtbar("A"));
    EXPECT_TRUE(store.bekanntePanels().empty());
    store.setAppID("");
    store.setzeSichtbar("Z", true);
    EXPECT_TRUE(defaults().data("kelvo.panels.")); // the store has no guard for an empty app id

    store.setAppID("Kelvo");
    store.ersetzeAlle({{"b", {true, true, 1}}, {"a", {false, true, 0}}});
    EXPECT_EQ(store.bekanntePanels(), (std::vector<std::string>{"a", "b"}));
    // A second store on the same defaults shows that ersetzeAlle() wrote its entries and did not
    // just keep them in memory.
    PanelLayoutStore wieder(defaults(), "Kelvo");
    EXPECT_EQ(wieder.eintrag("a"), (PanelLayoutEntry{false, true, 0}));
}
