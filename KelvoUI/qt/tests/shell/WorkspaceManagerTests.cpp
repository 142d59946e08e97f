// The workspace manager: first start and merging with the stored list, activation, capture, rename,
// duplicate, delete and the resets, with the user-defaults file read back through jq.
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include <QSignalSpy>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/PanelLayoutStore.hpp"
#include "KelvoUI/qt/panels/KelvoPanelDetachState.hpp"
#include "KelvoUI/qt/panels/KelvoPanelState.hpp"
#include "KelvoUI/qt/shell/WorkspaceManager.hpp"
#include "KelvoUI/qt/tests/CADPanelBelegung.hpp"
#include "KelvoUI/qt/tests/panels/PanelsTestSupport.hpp"

namespace workspace_manager_tests {

using namespace kelvo::ui;
using kelvo::UUID;
using kelvo::json::JSONValue;

// The manager is made with all six of its values: presets, store, assignment and detach state are given,
// empty or absent, by the caller.
static_assert(!std::is_constructible_v<WorkspaceManager, std::string, kelvo::platform::UserDefaults&>);
// Checked at compile time: giving the trailing parameters default values would let a caller forget
// the assignment or the detach state, and would break the build here.
static_assert(!std::is_constructible_v<WorkspaceManager, std::string, kelvo::platform::UserDefaults&,
                                       std::vector<Workspace>, PanelLayoutStore*>);

namespace {

// Fixed ids, in the order in which a manager with an assignment lists its presets. The tests
// compare them as upper-case strings and rely on the positions: 0 is essentials, 2 is full, 4 is
// pruefen, and a sixth workspace lands at 5.
const std::string essentials = "C0A1E5E1-0000-4000-8000-000000000001";
const std::string focus = "C0A1E5E1-0000-4000-8000-000000000002";
const std::string full = "C0A1E5E1-0000-4000-8000-000000000003";
const std::string zeichnen = "D827D6CC-C983-4F94-B716-E6C9C6691477";
const std::string pruefen = "724BB331-E20E-4915-9F41-955F324E39D9";

class WorkspaceManagerTest : public test::DefaultsTest {
protected:
    void SetUp() override {
        DefaultsTest::SetUp();
        L10n::setOverrideLanguage(AppLanguage::en);
        // The layout store comes first because the panel state keeps working with the pointer it
        // is given here.
        layout_ = std::make_unique<PanelLayoutStore>(defaults(), "Kelvo");
        dock_ = std::make_unique<KelvoPanelDetachState>(defaults());
        state_ = std::make_unique<KelvoPanelState>(defaults(), layout_.get());
        state_->configure("KelvoCAD");
        dock_->configure("KelvoCAD");
    }
    void TearDown() override {
        // Reverse order of creation, so the panel state is gone before the layout store it points
        // to.
        state_.reset();
        dock_.reset();
        layout_.reset();
        L10n::setOverrideLanguage(AppLanguage::system);
        DefaultsTest::TearDown();
    }

    // A further call builds another manager over the same user defaults, which is how the tests
    // play a restart. The manager gets raw pointers to the fixture's stores; the tests hold it in
    // a local, so it is gone before TearDown frees them. Without `mitBelegung` the assignment is
    // absent, not empty.
    std::unique_ptr<WorkspaceManager> manager(std::vector<Workspace> extra = {}, bool mitBelegung = true) {
        return std::make_unique<WorkspaceManager>(
            "KelvoCAD", defaults(), std::move(extra), layout_.get(),
            mitBelegung ? std::optional(test::cadBelegung()) : std::nullopt, dock_.get());
    }

    static std::vector<std::string> ids(const WorkspaceManager& m) {
        std::vector<std::string> ergebnis;
        for (const auto& w : m.workspaces())
            ergebnis.push_back(w.id.uuidString());
        return ergebnis;
    }
    static std::vector<std::string> namen(const WorkspaceManager& m) {
        std::vector<std::string> ergebnis;
        for (const auto& w : m.workspaces())
            ergebnis.push_back(w.name);
        return ergebnis;
    }

    // A user workspace: it has no preset id, both sidebars and the toolbar are shown, the widths
    // are 240 and 260, and its panel layout is present but empty. Tests that need a preset set
    // `vorgabe` themselves.
    Workspace eigener(const std::string& name) {
        Workspace w(UUID::generate(), "", "", true, true, 240, 260, true, true, std::nullopt, std::nullopt,
                    std::nullopt, std::nullopt, std::nullopt);
        w.id = UUID::generate();
        w.name = name;
        w.app = "KelvoCAD";
        w.panels = PanelLayoutEntries{};
        return w;
    }

    std::unique_ptr<PanelLayoutStore> layout_;
    std::unique_ptr<KelvoPanelDetachState> dock_;
    std::unique_ptr<KelvoPanelState> state_;
};

using Liste = std::vector<std::string>;

} // namespace

TEST_F(WorkspaceManagerTest, FirstStartListsThePresetsAndWritesNothing) {
    KELVO_JQ_NOETIG();
    // The key list before the manager exists; comparing it again afterwards shows that
    // construction and reading leave no trace in the file.
    const std::string vorher = jq("keys");
    Workspace extra = eigener("Extra");
    extra.vorgabe = "extra";
    auto m = manager({extra});
    EXPECT_EQ(ids(*m), (Liste{essentials, focus, full, zeichnen, pruefen, extra.id.uuidString()}));
    EXPECT_EQ(m->activeWorkspace().id.uuidString(), essentials);
    EXPECT_EQ(m->storageKey(), "kelvo.workspaces.KelvoCAD");
    EXPECT_EQ(jq("keys"), vorher);
    EXPECT_EQ(jq(R"(has("kelvo.workspaces.KelvoCAD"))"), "false");
    EXPECT_EQ(m->vorgaben().size(), 3u);
    EXPECT_EQ(WorkspaceManager::laufend(), m.get());

    // The stored list is the JSON array of the workspaces, read back as such.
    m->save();
    // jq prints JSON, so the joined string comes back with its quotation marks and the expected
    // text needs them too.
    EXPECT_EQ(jq(R"([.["kelvo.workspaces.KelvoCAD"][] | .id] | join(","))"),
              "\"" + essentials + "," + focus + "," + full + "," + zeichnen + "," + pruefen + "," +
                  extra.id.uuidString() + "\"");
    // Entry 4 is pruefen; its panel order must survive the way into the file.
    EXPECT_EQ(jq(R"(.["kelvo.workspaces.KelvoCAD"][4].panels["cad.panel.unterlage"].order)"), "9");
    // The stored list already holds the extra workspace, and the same one is passed in again.
    // Equal lists mean it was recognised and not added twice.
    auto wieder = manager({extra});
    EXPECT_EQ(wieder->workspaces(), m->workspaces());
    // The newest manager is the running one. When it goes, the pointer is cleared and does not
    // fall back to `m`, which is still alive.
    EXPECT_EQ(WorkspaceManager::laufend(), wieder.get());
    wieder.reset();
    EXPECT_EQ(WorkspaceManager::laufend(), nullptr);
}

TEST_F(WorkspaceManagerTest, WithoutAnAssignmentTheTrioComesWithNewIdsUntilSaved) {
    auto m = manager({eigener("Extra")}, false);
    EXPECT_EQ(namen(*m), (Liste{"Essentials", "Focus", "Full UI", "Extra"}));
    // Nothing is stored yet, so a second manager draws other ids for the same three names. After
    // the save below the ids come from the file and stay the same.
    EXPECT_NE(ids(*manager({}, false))[0], ids(*m)[0]);
    m->save();
    EXPECT_EQ(ids(*manager({}, false))[0], ids(*m)[0]);
}

TEST_F(WorkspaceManagerTest, StoredListsMergeWithThePresets) {
    // A user workspace, and an old-form workspace named like Focus in the current language.
    const Workspace eigen = eigener("Mein Plan");
    // This form carries no preset id. The merge matches it to the focus preset by name, gives it
    // that preset's id string and panels, and keeps its own UUID so the stored active id still
    // finds it.
    Workspace alt = Workspace::defaults("KelvoCAD")[1];
    defaults().set("kelvo.workspaces.KelvoCAD",
                   JSONValue(kelvo::json::JSONArray{toJSON(eigen), toJSON(alt)}));
    // Stored in lower case on purpose: the active workspace must be found whatever the case of the
    // letters.
    defaults().setString("kelvo.workspaces.KelvoCAD.active", alt.id.lowercaseString());
    // The number 5 is not a preset id and must be skipped without spoiling its neighbours. Of the
    // five presets, essentials and zeichnen are deleted and focus is taken by the old entry, so
    // full and pruefen follow the two stored workspaces: four in total.
    defaults().set("kelvo.workspaces.KelvoCAD.deletedPresets",
                   JSONValue::parse(R"(["aufgabe.zeichnen", 5, "essentials"])"));
    auto m = manager();
    EXPECT_EQ(ids(*m), (Liste{eigen.id.uuidString(), alt.id.uuidString(), full, pruefen}));
    EXPECT_EQ(m->workspaces()[1].vorgabe, "focus");
    EXPECT_TRUE(m->workspaces()[1].panels);
    EXPECT_EQ(m->activeWorkspace().id, alt.id);

    // An empty stored list counts as none: everything is back, deleted presets included.
    defaults().set("kelvo.workspaces.KelvoCAD", JSONValue::parse("[]"));
    EXPECT_EQ(ids(*manager()), (Liste{essentials, focus, full, zeichnen, pruefen}));
    // The stored active id still names the old focus entry, which no longer exists, so the first
    // entry becomes active.
    EXPECT_EQ(manager()->activeWorkspace().id.uuidString(), essentials);
}

TEST_F(WorkspaceManagerTest, UnreadableStoredListsGiveTheDefaultsAndStayUntilTheNextSave) {
    KELVO_JQ_NOETIG();
    JSONValue breit = toJSON(eigener("Breit"));
    // Valid JSON, but far beyond the range of a double, so no finite width can be read from it.
    breit.asObject()->set("sidebarWidth", JSONValue(kelvo::json::JSONNumber("1e999")));
    // Has `modifiedAt` but no `createdAt`.
    const JSONValue ohneDatum =
        JSONValue::parse(R"({"id":"C0A1E5E1-0000-4000-8000-00000000000A","name":"x",)"
                         R"("app":"KelvoCAD","sidebarVisible":true,"inspectorVisible":true,)"
                         R"("sidebarWidth":240,"inspectorWidth":260,"toolbarVisible":true,)"
                         R"("modifiedAt":0})");
    // One bad entry rejects the whole list: in the first case the readable workspace "Gut" is not
    // kept either. The last case is not an array at all.
    for (const JSONValue& schlecht : {JSONValue(kelvo::json::JSONArray{toJSON(eigener("Gut")), breit}),
                                      JSONValue(kelvo::json::JSONArray{ohneDatum}), JSONValue("text")}) {
        defaults().set("kelvo.workspaces.KelvoCAD", schlecht);
        auto m = manager();
        EXPECT_EQ(ids(*m), (Liste{essentials, focus, full, zeichnen, pruefen}));
        // Falling back to the defaults must not overwrite what is stored, or the user's list would
        // be lost merely by starting.
        EXPECT_EQ(*defaults().object("kelvo.workspaces.KelvoCAD"), schlecht);
    }
}

TEST_F(WorkspaceManagerTest, CaptureOnAPresetMakesACustomisedCopyThenUpdatesIt) {
    KELVO_JQ_NOETIG();
    auto m = manager();
    // A copy, not a reference: the capture appends to the list, which can move its entries.
    const Workspace preset = m->workspaces()[0];
    state_->setSidebarVisible(false);
    m->captureActive(state_.get());
    // Five presets plus the new copy, which is appended at index 5 and becomes active.
    ASSERT_EQ(m->workspaces().size(), 6u);
    EXPECT_EQ(m->workspaces()[0], preset);
    const Workspace kopie = m->workspaces()[5];
    EXPECT_EQ(kopie.name, L10n::string("workspace.customized", preset.name));
    EXPECT_NE(kopie.name, preset.name);
    EXPECT_FALSE(kopie.vorgabe);
    EXPECT_FALSE(kopie.sidebarVisible);
    EXPECT_EQ(m->activeWorkspace(), kopie);
    EXPECT_EQ(jq(R"(.["kelvo.workspaces.KelvoCAD.active"])"), "\"" + kopie.id.uuidString() + "\"");
    EXPECT_EQ(jq(R"(.["kelvo.workspaces.KelvoCAD"] | length)"), "6");

    // The active workspace is now the copy, which is no preset, so this capture changes it in
    // place: the count stays 6, and id and creation time are kept.
    state_->setInspectorVisible(false);
    m->captureActive(state_.get());
    ASSERT_EQ(m->workspaces().size(), 6u);
    EXPECT_EQ(m->workspaces()[5].id, kopie.id);
    EXPECT_FALSE(m->workspaces()[5].inspectorVisible);
    EXPECT_EQ(m->workspaces()[5].createdAt, kopie.createdAt);
    EXPECT_EQ(m->activeWorkspace(), m->workspaces()[5]);
}

TEST_F(WorkspaceManagerTest, DeletedPresetsStayAwayUntilResetToDefaults) {
    KELVO_JQ_NOETIG();
    {
        auto m = manager();
        m->activate(m->workspaces()[0], state_.get());
        m->remove(m->workspaces()[0]);
        // The active one went: the first entry is active, nothing was applied, the stored id stays.
        EXPECT_EQ(m->activeWorkspace().id.uuidString(), focus);
        EXPECT_EQ(jq(R"(.["kelvo.workspaces.KelvoCAD.active"])"), "\"" + essentials + "\"");
        EXPECT_TRUE(state_->isSidebarVisible());
        EXPECT_EQ(jq(R"(.["kelvo.workspaces.KelvoCAD.deletedPresets"])"), R"(["essentials"])");
        // The stored active id still names the deleted essentials, so a restart also falls back to
        // the first entry, focus.
        const auto neustart = manager();
        EXPECT_EQ(ids(*neustart), (Liste{focus, full, zeichnen, pruefen}));
        EXPECT_EQ(neustart->activeWorkspace().id.uuidString(), focus);
        // The list shifts after each removal: index 0 is focus the first time and full the second.
        // The deleted ids are stored in the order of removal.
        m->remove(m->workspaces()[0]);
        m->remove(m->workspaces()[0]);
    }
    EXPECT_EQ(jq(R"(.["kelvo.workspaces.KelvoCAD.deletedPresets"])"), R"(["essentials","focus","fullui"])");
    auto m = manager();
    EXPECT_EQ(ids(*m), (Liste{zeichnen, pruefen}));

    // Moved away from the preset's 240, so the width check below shows that the reset also applies
    // the first preset and doesn't merely select it.
    state_->setSidebarWidth(290);
    m->resetToDefaults(state_.get());
    EXPECT_EQ(ids(*m), (Liste{essentials, focus, full, zeichnen, pruefen}));
    EXPECT_EQ(jq(R"(has("kelvo.workspaces.KelvoCAD.deletedPresets"))"), "false");
    EXPECT_EQ(jq(R"(.["kelvo.workspaces.KelvoCAD.active"])"), "\"" + essentials + "\"");
    EXPECT_EQ(state_->sidebarWidth(), 240);
    EXPECT_FALSE(layout_->istSichtbar("cad.panel.ansichten"));
}

TEST_F(WorkspaceManagerTest, DeletingEveryWorkspaceSavesAnEmptyListAndTheDefaultsReturn) {
    KELVO_JQ_NOETIG();
    auto m = manager({}, false);
    const std::string aktiv = m->activeWorkspace().id.uuidString();
    // Removing from the back takes the active first entry last. With the list empty there is no
    // other entry to switch to, so the active workspace keeps its last value.
    while (!m->workspaces().empty())
        m->remove(m->workspaces().back());
    EXPECT_EQ(m->activeWorkspace().id.uuidString(), aktiv);
    EXPECT_EQ(jq(R"(.["kelvo.workspaces.KelvoCAD"])"), "[]");
    // The trio has no preset ids, so nothing counts as deleted.
    EXPECT_EQ(jq(R"(has("kelvo.workspaces.KelvoCAD.deletedPresets"))"), "false");
    // With an empty list neither capture nor update has an entry to write to, and neither may
    // bring one back.
    m->captureActive(state_.get());
    m->updateActive(false, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_TRUE(m->workspaces().empty());
    // An empty stored list counts as none, so the next start offers the trio again.
    EXPECT_EQ(namen(*manager({}, false)), (Liste{"Essentials", "Focus", "Full UI"}));

    // An unknown preset still counts as deleted.
    Workspace fremd = eigener("x");
    fremd.vorgabe = "aufgabe.druck";
    // The workspace was never in the list; its preset id is recorded all the same, so a later
    // merge would leave that preset out.
    m->remove(fremd);
    EXPECT_EQ(jq(R"(.["kelvo.workspaces.KelvoCAD.deletedPresets"])"), R"(["aufgabe.druck"])");
}

TEST_F(WorkspaceManagerTest, ActivationAppliesFullyButOnlyUsableWidths) {
    KELVO_JQ_NOETIG();
    auto m = manager();
    Workspace schmal = m->create("Schmal", state_.get());
    EXPECT_EQ(m->activeWorkspace().id, schmal.id);
    EXPECT_EQ(jq(R"(.["kelvo.workspaces.KelvoCAD.active"])"), "\"" + schmal.id.uuidString() + "\"");
    EXPECT_GE(schmal.modifiedAt, schmal.createdAt);
    EXPECT_EQ(schmal.panels, PanelLayoutEntries{});
    // An absent value leaves its field alone. The width 100 is stored as given, NaN is dropped and
    // the inspector stays at 260. Whether a width is usable is decided on activation, not here.
    m->updateActive(false, std::nullopt, 100.0, std::nan(""), false);
    EXPECT_FALSE(m->activeWorkspace().sidebarVisible);
    EXPECT_EQ(m->activeWorkspace().sidebarWidth, 100);
    EXPECT_EQ(m->activeWorkspace().inspectorWidth, 260);
    EXPECT_FALSE(m->activeWorkspace().toolbarVisible);
    EXPECT_EQ(jq(R"(.["kelvo.workspaces.KelvoCAD"][5].sidebarWidth)"), "100");

    // Full shows the sidebar, so going back to "Schmal" has a visible flag to change.
    m->activate(m->workspaces()[2], state_.get());
    EXPECT_TRUE(state_->isSidebarVisible());
    state_->setSidebarWidth(250);
    state_->setToolPaletteVisible(true);
    // The hidden sidebar is applied, but the stored width of 100 is too narrow to use, so the 250
    // set just before remains. The tool palette also keeps its state.
    m->activate(m->workspaces()[5], state_.get());
    EXPECT_FALSE(state_->isSidebarVisible());
    EXPECT_EQ(state_->sidebarWidth(), 250);
    EXPECT_TRUE(state_->isToolPaletteVisible());

    // Start-up keeps the stored widths.
    m->activate(m->workspaces()[0], state_.get());
    state_->setInspectorWidth(300);
    // Unlike `activate`, this leaves the current widths alone: the 300 set after activation
    // survives.
    m->applyActive(state_.get());
    EXPECT_EQ(state_->inspectorWidth(), 300);
    EXPECT_TRUE(state_->isSidebarVisible());

    // An unknown workspace changes nothing.
    const std::string vorher = jq(".");
    m->activate(eigener("fremd"), state_.get());
    m->rename(eigener("fremd"), "neu");
    EXPECT_EQ(m->activeWorkspace().id.uuidString(), essentials);
    EXPECT_EQ(jq("."), vorher);
}

TEST_F(WorkspaceManagerTest, RenameDuplicateAndResetOfTheActive) {
    auto m = manager();
    const Workspace essentialsVorher = m->workspaces()[0];
    QSignalSpy liste(m.get(), &WorkspaceManager::workspacesGeaendert);
    QSignalSpy aktiv(m.get(), &WorkspaceManager::activeWorkspaceGeaendert);
    // The no-break space in front and the line break at the end are trimmed like plain blanks. The
    // renamed workspace is the active one, so both signals fire, once each.
    m->rename(m->workspaces()[0], "\u00a0 Mein Arbeitsplatz \n");
    EXPECT_EQ(liste.count(), 1);
    EXPECT_EQ(aktiv.count(), 1);
    EXPECT_EQ(m->activeWorkspace().name, "Mein Arbeitsplatz");
    EXPECT_EQ(m->workspaces()[0].vorgabe, "essentials");
    // Only blanks, a tab, a no-break space and a line separator: nothing is left after trimming,
    // and an empty name is ignored, so the old one stays.
    m->rename(m->workspaces()[0], " \t \u00a0\u2028");
    EXPECT_EQ(m->workspaces()[0].name, "Mein Arbeitsplatz");

    // The copy keeps the panels but gets a new id and no preset id, goes to the end of the list
    // and does not become active.
    const Workspace kopie = m->duplicate(m->workspaces()[1]);
    EXPECT_EQ(kopie.name, m->workspaces()[1].name + " Copy");
    EXPECT_FALSE(kopie.vorgabe);
    EXPECT_EQ(kopie.panels, m->workspaces()[1].panels);
    EXPECT_NE(kopie.id, m->workspaces()[1].id);
    EXPECT_EQ(m->workspaces().back(), kopie);
    EXPECT_EQ(m->activeWorkspace().id.uuidString(), essentials);
    // A name given by the caller is used as it is, without the " Copy" suffix.
    EXPECT_EQ(m->duplicate(kopie, "Zweiter").name, "Zweiter");

    m->zuruecksetzenAktiven(state_.get());
    Workspace erwartet = essentialsVorher;
    // The whole workspace is compared, not just its name, so the reset must bring back the preset
    // exactly as it was before the rename.
    EXPECT_EQ(m->workspaces()[0], erwartet);
    EXPECT_EQ(m->activeWorkspace(), erwartet);
    // A second manager reads the stored list, which shows that the reset was saved and not only
    // made in memory.
    EXPECT_EQ(manager()->workspaces()[0].name, erwartet.name);
}

} // namespace workspace_manager_tests
