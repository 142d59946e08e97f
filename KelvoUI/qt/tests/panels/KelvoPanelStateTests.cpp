// Panel visibilities, widths and view mode: configure, stored keys, workspaces.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "KelvoUI/qt/controls/PanelLayoutStore.hpp"
#include "KelvoUI/qt/panels/KelvoPanelDetachState.hpp"
#include "KelvoUI/qt/panels/KelvoPanelState.hpp"
#include "KelvoUI/qt/panels/Workspace.hpp"
#include "KelvoUI/qt/tests/panels/PanelsTestSupport.hpp"

using namespace kelvo::ui;
using kelvo::UUID;
using kelvo::json::JSONNumber;
using kelvo::json::JSONValue;

// Applying a workspace names its store and dock detach state (or their absence); no argument is left out.
template <typename S> constexpr bool applyOhneStores = requires(S& s, const Workspace& w) {
    // The call depends on the template parameter, so a missing overload makes the constant false
    // instead of stopping the build. Written with the concrete type outside a template, it would
    // be a compile error.
    s.apply(w);
};
template <typename S> constexpr bool behaltenOhneStore = requires(S& s, const Workspace& w) {
    s.applyPreservingStoredWidths(w);
};
template <typename W> constexpr bool captureOhneStores = requires(W& w, const KelvoPanelState& s) {
    w.capture(s);
};
// These are checked at compile time. Giving one of the store parameters a default value, or adding
// a shorter overload, breaks the build here.
static_assert(!applyOhneStores<KelvoPanelState>);
static_assert(!behaltenOhneStore<KelvoPanelState>);
static_assert(!captureOhneStores<Workspace>);

namespace {

class PanelStateTest : public test::DefaultsTest {
protected:
    // The layout store has to exist before the panel state, which receives a raw pointer to it.
    void SetUp() override {
        DefaultsTest::SetUp();
        layout_ = std::make_unique<PanelLayoutStore>(defaults(), "Kelvo");
        dock_ = std::make_unique<KelvoPanelDetachState>(defaults());
        state_ = std::make_unique<KelvoPanelState>(defaults(), layout_.get());
    }
    // The reverse order: the state goes first, since it was given the pointer to the layout store,
    // and all three go before the base class tears down.
    void TearDown() override {
        state_.reset();
        dock_.reset();
        layout_.reset();
        DefaultsTest::TearDown();
    }
    // The dot at the end of the prefix matters: it keeps out the "panels." keys of the detach
    // state. jq keeps the stored order of the keys, so the comparison below also fixes the order
    // of writing.
    std::string panelKeys() {
        return jq(R"(with_entries(select(.key | startswith("kelvo.KelvoCAD.panel."))))");
    }

    std::unique_ptr<PanelLayoutStore> layout_;
    std::unique_ptr<KelvoPanelDetachState> dock_;
    std::unique_ptr<KelvoPanelState> state_;
};

} // namespace

TEST_F(PanelStateTest, ConfigureOnEmptyDefaultsWritesEveryFieldButTheViewMode) {
    KELVO_JQ_NOETIG();
    QSignalSpy breite(state_.get(), &KelvoPanelState::sidebarWidthChanged);
    state_->configure("KelvoCAD");
    EXPECT_EQ(panelKeys(),
              R"({"kelvo.KelvoCAD.panel.sidebar":true,"kelvo.KelvoCAD.panel.inspector":true,)"
              R"("kelvo.KelvoCAD.panel.measurementPalette":true,"kelvo.KelvoCAD.panel.toolPalette":true,)"
              R"("kelvo.KelvoCAD.panel.sidebarWidth":240,"kelvo.KelvoCAD.panel.inspectorWidth":260})");
    // An unset view mode is a missing key, not a stored null.
    EXPECT_EQ(jq(R"(has("kelvo.KelvoCAD.panel.viewMode"))"), "false");
    EXPECT_EQ(breite.count(), 1);
    // The store was built for "Kelvo"; configure hands it the new app id, so both objects then
    // work under the same one.
    EXPECT_EQ(layout_->appID(), "KelvoCAD");
    EXPECT_FALSE(state_->viewMode());

    // The two "hat" flags live in memory only, which the key count at the end of this test
    // confirms.
    state_->setHatToolPalette(true);
    state_->setHatMassPalette(true);
    state_->setViewMode("3d");
    // The setter takes and stores the width as it is, even below zero. The lower limit for widths
    // belongs to apply.
    state_->setSidebarWidth(-5);
    EXPECT_EQ(jq(R"([.["kelvo.KelvoCAD.panel.viewMode"], .["kelvo.KelvoCAD.panel.sidebarWidth"]])"),
              R"(["3d",-5])");
    EXPECT_EQ(jq(R"(keys | map(select(test("hat"))) | length)"), "0");
}

TEST_F(PanelStateTest, AnEmptyAppIdStoresNothing) {
    // With an empty id the setters still change the values in memory, but no file is created.
    state_->configure("");
    state_->setSidebarVisible(false);
    state_->setViewMode("2d");
    EXPECT_FALSE(state_->isSidebarVisible());
    EXPECT_FALSE(std::filesystem::exists(defaults().filePath()));
}

TEST_F(PanelStateTest, StoredValuesAreReadWithTheDefaultsCoercions) {
    // Stored values of the wrong kind aren't treated as missing: the text "ja" and the integer 1
    // both read as false although the default is true, and the text "breit" reads as width 0, not
    // 260. The measurement palette has no stored value and gets its default.
    defaults().set("kelvo.KelvoCAD.panel.sidebar", JSONValue("ja"));
    defaults().set("kelvo.KelvoCAD.panel.inspector", JSONValue(false));
    defaults().set("kelvo.KelvoCAD.panel.toolPalette", JSONValue::integer(1));
    defaults().set("kelvo.KelvoCAD.panel.sidebarWidth", JSONValue::number(50));
    defaults().set("kelvo.KelvoCAD.panel.inspectorWidth", JSONValue("breit"));
    defaults().set("kelvo.KelvoCAD.panel.viewMode", JSONValue::integer(2));
    state_->configure("KelvoCAD");
    EXPECT_FALSE(state_->isSidebarVisible());
    EXPECT_FALSE(state_->isInspectorVisible());
    EXPECT_TRUE(state_->isMeasurementPaletteVisible());
    EXPECT_FALSE(state_->isToolPaletteVisible());
    // Loading has no lower limit, so 50 stays, although apply would ignore a width that small.
    EXPECT_EQ(state_->sidebarWidth(), 50.0);
    EXPECT_EQ(state_->inspectorWidth(), 0.0);
    EXPECT_FALSE(state_->viewMode());
    // The number is no usable view mode, so configure removes the key. The coerced sidebar value
    // is likewise written back as false over the text.
    EXPECT_FALSE(defaults().object("kelvo.KelvoCAD.panel.viewMode"));
    EXPECT_EQ(defaults().object("kelvo.KelvoCAD.panel.sidebar"), JSONValue(false));

    // A width that is no finite number reads like a missing one.
    defaults().set("kelvo.KelvoCAD.panel.sidebarWidth", JSONValue(JSONNumber("1e999")));
    state_->configure("KelvoCAD");
    EXPECT_EQ(state_->sidebarWidth(), 240.0);
    EXPECT_EQ(defaults().number("kelvo.KelvoCAD.panel.sidebarWidth"), 240.0);
}

TEST_F(PanelStateTest, ApplyTakesTheWorkspaceWithItsWidthThreshold) {
    state_->configure("KelvoCAD");
    state_->setViewMode("2d");
    state_->setToolPaletteVisible(false);
    // This gives the store an entry, so that the check for emptied entries below has something to
    // lose.
    layout_->setzeSichtbar("p", false);

    Workspace w(UUID::generate(), "", "", true, true, 240, 260, true, true, std::nullopt, std::nullopt,
                std::nullopt, std::nullopt, std::nullopt);
    w.sidebarVisible = false;
    w.measurementPaletteVisible = false;
    // The limit is 120 and inclusive: 119 is ignored and the sidebar keeps its 240, while 120 is
    // taken and stored.
    w.sidebarWidth = 119;
    w.inspectorWidth = 120;
    state_->apply(w, layout_.get(), dock_.get());
    EXPECT_FALSE(state_->isSidebarVisible());
    EXPECT_TRUE(state_->isInspectorVisible());
    EXPECT_FALSE(state_->isMeasurementPaletteVisible());
    EXPECT_FALSE(state_->isToolPaletteVisible());
    EXPECT_EQ(state_->sidebarWidth(), 240.0);
    EXPECT_EQ(state_->inspectorWidth(), 120.0);
    EXPECT_EQ(defaults().number("kelvo.KelvoCAD.panel.inspectorWidth"), 120.0);
    // The workspace has no view mode, so applying it clears the "2d" set above and removes its
    // key.
    EXPECT_FALSE(defaults().object("kelvo.KelvoCAD.panel.viewMode"));
    // No panel entries in the workspace: the store's entries are emptied and that is saved.
    EXPECT_TRUE(layout_->alleEintraege().empty());
    EXPECT_EQ(defaults().data("kelvo.panels.KelvoCAD"), "{}");

    // Infinity would pass a plain test for at least 120, so the limit alone isn't enough. Both
    // values are ignored and the widths from the first apply stay.
    w.sidebarWidth = std::numeric_limits<double>::infinity();
    w.inspectorWidth = std::nan("");
    state_->apply(w, layout_.get(), dock_.get());
    EXPECT_EQ(state_->sidebarWidth(), 240.0);
    EXPECT_EQ(state_->inspectorWidth(), 120.0);
}

TEST_F(PanelStateTest, ApplyHandsTheDockToTheDetachStateOnlyWithAnArrangement) {
    state_->configure("KelvoCAD");
    dock_->configure("KelvoCAD");
    Workspace w(UUID::generate(), "", "", true, true, 240, 260, true, true, std::nullopt, std::nullopt,
                std::nullopt, std::nullopt, std::nullopt);
    // Frames without an arrangement are ignored: w.dock is still empty, so the detach state stays
    // untouched and no dock key is written.
    w.dockRahmenJeKonstellation = RahmenJeKonstellation{{"S", {{"a", JSONValue::parse("{}")}}}};
    state_->apply(w, layout_.get(), dock_.get());
    EXPECT_TRUE(dock_->rahmenMomentaufnahme().empty());
    EXPECT_FALSE(defaults().object("kelvo.KelvoCAD.panels.dock"));

    // "b" is listed both on the right and as floating, which is allowed: the side is its place for
    // docking again. With an arrangement present, the frames set above are handed over too.
    w.dock = KelvoDockZustand{{"a"}, {"b"}, {"b"}, {}};
    state_->apply(w, layout_.get(), dock_.get());
    EXPECT_EQ(dock_->abgekoppelt(), (std::set<std::string>{"b"}));
    EXPECT_EQ(dock_->rahmenMomentaufnahme().count("S"), 1u);
}

TEST_F(PanelStateTest, StartUpApplyKeepsWidthsAndEntriesWithoutOwn) {
    state_->configure("KelvoCAD");
    state_->setSidebarWidth(300);
    layout_->setzeSichtbar("p", false);
    Workspace w(UUID::generate(), "", "", true, true, 240, 260, true, true, std::nullopt, std::nullopt,
                std::nullopt, std::nullopt, std::nullopt);
    w.inspectorVisible = false;
    // 200 is above the limit and apply would take it. This call keeps the 300 already set, but
    // takes the visibility and the view mode from the workspace.
    w.sidebarWidth = 200;
    w.viewMode = "3d";
    state_->applyPreservingStoredWidths(w, layout_.get());
    EXPECT_EQ(state_->sidebarWidth(), 300.0);
    EXPECT_FALSE(state_->isInspectorVisible());
    EXPECT_EQ(defaults().string("kelvo.KelvoCAD.panel.viewMode"), "3d");
    // Without panel entries in the workspace the store's own stay, so "p" remains hidden. The full
    // apply would have emptied them.
    EXPECT_FALSE(layout_->istSichtbar("p"));

    // With entries, the store's are replaced, not merged: "p" no longer has one and counts as
    // visible again, while "q" is hidden by its own.
    w.panels = PanelLayoutEntries{{"q", {true, false, 0}}};
    state_->applyPreservingStoredWidths(w, layout_.get());
    EXPECT_TRUE(layout_->istSichtbar("p"));
    EXPECT_FALSE(layout_->istSichtbar("q"));
}

TEST_F(PanelStateTest, RevealInspectorWritesOnlyWhenHidden) {
    state_->configure("KelvoCAD");
    QSignalSpy spy(state_.get(), &KelvoPanelState::inspectorVisibleChanged);
    state_->revealInspector();
    // The inspector is visible after configure on empty defaults, so revealing it must not send a
    // change signal.
    EXPECT_EQ(spy.count(), 0);
    state_->setInspectorVisible(false);
    state_->revealInspector();
    EXPECT_TRUE(state_->isInspectorVisible());
    // Hiding stored false before, so the true read here shows that revealing a hidden inspector is
    // saved as well as shown.
    EXPECT_EQ(defaults().boolean("kelvo.KelvoCAD.panel.inspector"), true);
}
