// The workspace exchange file: its form as jq reads it, the import checks and name clashes, the
// proposed file name, and the file commands over fake save and open panels.
#include <gtest/gtest.h>

#include <type_traits>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/PanelLayoutStore.hpp"
#include "KelvoUI/qt/panels/KelvoPanelDetachState.hpp"
#include "KelvoUI/qt/panels/KelvoPanelState.hpp"
#include "KelvoUI/qt/shell/KelvoWorkspaceDatei.hpp"
#include "KelvoUI/qt/shell/KelvoWorkspaceDialoge.hpp"
#include "KelvoUI/qt/shell/WorkspaceManager.hpp"
#include "KelvoUI/qt/shell/WorkspaceMenu.hpp"
#include "KelvoUI/qt/tests/CADPanelBelegung.hpp"
#include "KelvoUI/qt/tests/panels/PanelsTestSupport.hpp"

namespace workspace_datei_tests {

using namespace kelvo::ui;

// The menu is made with its manager and the panel state it applies to; no null stands for the shared
// state or for Qt's dialogs.
static_assert(!std::is_constructible_v<WorkspaceMenu, WorkspaceManager&>);
static_assert(!std::is_constructible_v<WorkspaceMenu, WorkspaceManager&, KelvoPanelState*>);
static_assert(std::is_constructible_v<WorkspaceMenu, WorkspaceManager&, KelvoPanelState&>);
using kelvo::json::JSONObject;
using kelvo::json::JSONValue;
using Fehler = KelvoWorkspaceDateiFehler;

namespace {

// Reads in binary mode so that contents can be compared byte for byte. A file that cannot be
// opened gives an empty string, not an error.
std::string lies(const std::filesystem::path& pfad) {
    std::ifstream ein(pfad, std::ios::binary);
    std::stringstream inhalt;
    inhalt << ein.rdbuf();
    return inhalt.str();
}

// The stream is a temporary, so it is flushed and closed at the end of this statement and the next
// line of a test can already read the file. An existing file is replaced.
void schreib(const std::filesystem::path& pfad, const std::string& bytes) {
    std::ofstream(pfad, std::ios::binary) << bytes;
}

// Answers the panels as a test sets them up and records what was shown.
struct FakeDialoge : WorkspaceDateiDialoge {
    // Answers both the save and the open panel. It starts as nullopt, which stands for a cancelled
    // panel.
    std::optional<std::filesystem::path> ziel;
    // Stays nullopt until the save panel was asked for, so a test can tell "not asked" from an
    // empty proposal.
    std::optional<std::string> vorschlag;
    std::vector<std::string> hinweise;

    // Notes the proposed name before answering, so the name can be checked after a cancelled save
    // too.
    std::optional<std::filesystem::path> sichernUnter(const std::string& v) override {
        vorschlag = v;
        return ziel;
    }
    std::optional<std::filesystem::path> oeffnen() override { return ziel; }
    void hinweis(const std::string& text) override { hinweise.push_back(text); }
};

class WorkspaceDateiTest : public test::DefaultsTest {
protected:
    // The order matters: the state and the manager take raw pointers to the layout store, and the
    // manager also to the detach state, so those two are made first.
    void SetUp() override {
        DefaultsTest::SetUp();
        // A fixed language keeps names and messages independent of the machine the tests run on.
        L10n::setOverrideLanguage(AppLanguage::en);
        layout_ = std::make_unique<PanelLayoutStore>(defaults(), "Kelvo");
        dock_ = std::make_unique<KelvoPanelDetachState>(defaults());
        state_ = std::make_unique<KelvoPanelState>(defaults(), layout_.get());
        state_->configure("KelvoCAD");
        // No workspaces are passed in, yet with this panel assignment the manager starts with
        // five. The tests count on that number and on the positions 0, 1 and 4.
        manager_ = std::make_unique<WorkspaceManager>("KelvoCAD", defaults(), std::vector<Workspace>{},
                                                      layout_.get(), test::cadBelegung(), dock_.get());
        std::filesystem::create_directories(root_ / "dateien");
    }
    void TearDown() override {
        // The injected write failure is static, so it would carry over into the next test if it
        // were not taken back here.
        kelvo::platform::AtomicFile::setFailureForTesting(std::nullopt);
        // Taken down in the reverse order of SetUp, so nothing is left holding a pointer to a
        // destroyed store.
        manager_.reset();
        state_.reset();
        dock_.reset();
        layout_.reset();
        L10n::setOverrideLanguage(AppLanguage::system);
        DefaultsTest::TearDown();
    }

    std::filesystem::path pfad(const std::string& name) const { return root_ / "dateien" / name; }

    // Runs jq through the shell. Filter and path are put in single quotes, so neither may contain
    // one. Error output is merged into the result, so a jq failure shows up in the failed
    // comparison instead of as an empty string.
    std::string jqDatei(const std::string& filter, const std::filesystem::path& pfad) {
        const std::string befehl = "jq -r '" + filter + "' '" + pfad.string() + "' 2>&1";
        std::unique_ptr<FILE, int (*)(FILE*)> rohr(popen(befehl.c_str(), "r"), pclose);
        std::string ausgabe;
        char puffer[512];
        while (rohr && std::fgets(puffer, sizeof puffer, rohr.get()))
            ausgabe += puffer;
        // Takes off just the one newline that jq writes after its last result; line breaks within
        // the output stay.
        if (!ausgabe.empty() && ausgabe.back() == '\n') ausgabe.pop_back();
        return ausgabe;
    }

    // An exchange file of a user workspace "N", changed by `aendern` before it is written.
    std::string dateiBytes(const std::function<void(JSONObject&)>& aendern = {}) {
        // Works on a copy, so the manager's own list is left alone. Each call draws a new id but
        // uses the same name: files from two calls clash by name only, while the same bytes
        // imported twice clash by id as well.
        Workspace w = manager_->workspaces()[0];
        w.id = kelvo::UUID::generate();
        w.name = "N";
        // Goes through the real export and parses it again, so a case in a test differs from a
        // valid file only by what `aendern` changes.
        JSONObject o = *JSONValue::parse(manager_->exportiere(w)).asObject();
        if (aendern) aendern(o);
        return JSONValue(o).serialized();
    }

    std::unique_ptr<PanelLayoutStore> layout_;
    std::unique_ptr<KelvoPanelDetachState> dock_;
    std::unique_ptr<KelvoPanelState> state_;
    std::unique_ptr<WorkspaceManager> manager_;
};

} // namespace

// A file exists only with its workspace.
static_assert(!std::is_default_constructible_v<KelvoWorkspaceDatei>);

// Starts from a built-in workspace, because the test needs a preset id that is kept in the file
// but dropped on import.
TEST_F(WorkspaceDateiTest, ExportedFileHasTheFourSortedKeysAndReadsBack) {
    KELVO_JQ_NOETIG();
    Workspace w = manager_->workspaces()[4];
    w.viewMode = "3d";
    // The last value of the frame is nullopt. The frame check below expects four keys, so an
    // absent value must be left out of the file and not written as null.
    w.dock = KelvoDockZustand{{"b", "a"}, {}, {}, {{"z", {1, 2, 3, 4, std::nullopt}}}};
    const std::string bytes = manager_->exportiere(w);
    schreib(pfad("a.qvworkspace"), bytes);
    // `keys_unsorted` gives the keys in file order and `keys` sorts them. Only with both giving
    // the same list is it shown that the file itself is sorted.
    EXPECT_EQ(jqDatei("keys_unsorted|join(\",\")", pfad("a.qvworkspace")), "app,format,version,workspace");
    EXPECT_EQ(jqDatei("keys|join(\",\")", pfad("a.qvworkspace")), "app,format,version,workspace");
    EXPECT_EQ(jqDatei("[.format, .version, .app] | @tsv", pfad("a.qvworkspace")),
              "kelvo-workspace\t1\tKelvoCAD");
    // Sorted at every level, pretty-printed, the preset id and dates kept.
    EXPECT_EQ(jqDatei(".workspace | keys_unsorted == keys", pfad("a.qvworkspace")), "true");
    EXPECT_EQ(jqDatei(".workspace.dock.rahmen.z | keys_unsorted|join(\",\")", pfad("a.qvworkspace")),
              "height,width,x,y");
    EXPECT_EQ(jqDatei(".workspace | [.vorgabe, .id] | @tsv", pfad("a.qvworkspace")),
              "aufgabe.pruefen\t724BB331-E20E-4915-9F41-955F324E39D9");
    EXPECT_NE(bytes.find("\n"), std::string::npos);
    EXPECT_EQ(KelvoWorkspaceDatei::gelesen(bytes), KelvoWorkspaceDatei(w));

    // Into the same manager: a new id, " 2" after the name, no preset id, the same layout.
    const Workspace neu = manager_->importiere(bytes);
    // The built-in workspace with this id and name is still in the list, so both clash and both
    // have to change.
    EXPECT_NE(neu.id, w.id);
    EXPECT_EQ(neu.name, w.name + " 2");
    EXPECT_FALSE(neu.vorgabe);
    EXPECT_FALSE(neu.istMitgeliefert());
    EXPECT_EQ(neu.panels, w.panels);
    EXPECT_EQ(neu.dock, w.dock);
    EXPECT_EQ(neu.createdAt, w.createdAt);
    // An import through the manager appends at the end and does not activate: the first workspace
    // stays the active one. Activating is left to the menu command.
    EXPECT_EQ(manager_->workspaces().back(), neu);
    EXPECT_EQ(manager_->activeWorkspace().id, manager_->workspaces()[0].id);
    // The five built-in workspaces and the imported one, counted in the stored defaults, so the
    // import was also saved.
    EXPECT_EQ(jq(R"(.["kelvo.workspaces.KelvoCAD"] | length)"), "6");
}

TEST_F(WorkspaceDateiTest, ImportingOneFileThreeTimesNumbersTheNames) {
    const std::string bytes = dateiBytes();
    const auto id = KelvoWorkspaceDatei::gelesen(bytes).workspace.id;
    // The id and "N" are both free at the first import and are kept. The second finds "N" taken
    // and becomes "N 2"; the third finds both taken and becomes "N 3". The number is counted on
    // from the file's name, so there is no "N 2 2".
    const Workspace a = manager_->importiere(bytes);
    const Workspace b = manager_->importiere(bytes);
    const Workspace c = manager_->importiere(bytes);
    EXPECT_EQ(a.id, id);
    EXPECT_EQ(a.name, "N");
    EXPECT_EQ(b.name, "N 2");
    EXPECT_EQ(c.name, "N 3");
    EXPECT_NE(b.id, id);
    EXPECT_NE(c.id, b.id);
}

TEST_F(WorkspaceDateiTest, ImportChecksRunInOrderAndChangeNothingWhenOneFails) {
    KELVO_JQ_NOETIG();
    // Makes a change for `dateiBytes`: sets a top-level key to the parsed JSON text, or removes
    // the key when `json` is null. The lambda copies the pointers, so they must point to string
    // literals or other text that lives long enough.
    const auto setze = [](const char* key, const char* json) {
        return [=](JSONObject& o) {
            if (json)
                o.set(key, JSONValue::parse(json));
            else
                o.remove(key);
        };
    };
    // Changes the app inside the workspace object. That one decides whether the file is foreign,
    // unlike the top-level key of the same name.
    const auto workspaceApp = [](const char* app) {
        return [=](JSONObject& o) { o.get("workspace")->asObject()->set("app", JSONValue(app)); };
    };
    struct Fall {
        std::string bytes;
        Fehler erwartet;
    };
    // Format is compared exactly, so neither a capital letter nor a leading blank passes, and a
    // version given as the string "1" is not taken for the number 1. The last case is longer than
    // the limit by the length of a valid file.
    const Fall faelle[] = {
        {dateiBytes([&](JSONObject& o) {
             // Wrong in two respects at once, version and app. The newer version is the expected
             // error, so the version has to be checked before the app.
             setze("version", "2")(o);
             setze("app", "\"KelvoDraw\"")(o);
             workspaceApp("KelvoDraw")(o);
         }),
         Fehler::neuereVersion(2)},
        {dateiBytes(workspaceApp("KelvoDraw")), Fehler::fremdeApp("KelvoDraw")},
        {dateiBytes(setze("format", "\"Kelvo-workspace\"")), Fehler::unlesbar()},
        {dateiBytes(setze("format", "\" kelvo-workspace\"")), Fehler::unlesbar()},
        {dateiBytes(setze("version", nullptr)), Fehler::unlesbar()},
        {dateiBytes(setze("version", "\"1\"")), Fehler::unlesbar()},
        {dateiBytes(setze("app", nullptr)), Fehler::unlesbar()},
        {dateiBytes([](JSONObject& o) { o.get("workspace")->asObject()->remove("createdAt"); }),
         Fehler::unlesbar()},
        {dateiBytes([](JSONObject& o) {
             // 1e999 is well-formed JSON but too large for a double. It must end as unreadable
             // instead of giving an infinite width.
             o.get("workspace")->asObject()->set("sidebarWidth", JSONValue(kelvo::json::JSONNumber("1e999")));
         }),
         Fehler::unlesbar()},
        {"not json", Fehler::unlesbar()},
        {"[]", Fehler::unlesbar()},
        {dateiBytes() + std::string(KelvoWorkspaceDatei::hoechstGroesse, ' '), Fehler::unlesbar()},
    };
    // The whole stored state is kept as text, so a failed import that changed any stored key would
    // be noticed, not just one that added a workspace.
    const std::string vorher = jq(".");
    for (const auto& f : faelle) {
        try {
            manager_->importiere(f.bytes);
            // Does not end the test, so the remaining cases still run. The text is cut to 200
            // bytes because one case is longer than the size limit.
            ADD_FAILURE() << "accepted: " << f.bytes.substr(0, 200);
        } catch (const Fehler& e) {
            EXPECT_EQ(e, f.erwartet) << f.bytes.substr(0, 200);
        }
    }
    EXPECT_EQ(manager_->workspaces().size(), 5u);
    EXPECT_EQ(jq("."), vorher);

    // Old versions pass, and the top-level app takes no part; a file just at the size limit is read.
    EXPECT_NO_THROW(manager_->importiere(dateiBytes(setze("version", "0"))));
    // Only the top-level app is foreign here. Its value is ignored, but a case above shows that
    // the key must be present.
    EXPECT_NO_THROW(manager_->importiere(dateiBytes(setze("app", "\"KelvoDraw\""))));
    std::string genau = dateiBytes();
    // Blanks after the JSON value are allowed, so they can fill the file to exactly the limit
    // without changing its meaning.
    genau += std::string(KelvoWorkspaceDatei::hoechstGroesse - genau.size(), ' ');
    EXPECT_NO_THROW(manager_->importiere(genau));
}

TEST_F(WorkspaceDateiTest, MessagesComeFromTheTables) {
    EXPECT_EQ(Fehler::fremdeApp("KelvoDraw").meldung(),
              L10n::string("workspace.import.otherApp", "KelvoDraw"));
    EXPECT_NE(Fehler::fremdeApp("KelvoDraw").meldung().find("KelvoDraw"), std::string::npos);
    // Compared with the table text as it is: the 7 is not put into the message.
    EXPECT_EQ(Fehler::neuereVersion(7).meldung(), L10n::resolve("workspace.import.newerVersion"));
    EXPECT_EQ(Fehler::unlesbar().userText(), L10n::resolve("workspace.import.unreadable"));
    // The comparison above would also hold if the lookup just gave the key back, so that case is
    // ruled out here.
    EXPECT_NE(Fehler::unlesbar().meldung(), "workspace.import.unreadable");
}

TEST_F(WorkspaceDateiTest, ProposedFileNamesStayInTheFolder) {
    // Separators and control characters go, then leading dots: ".\n.x\ty\x7f" becomes "..xy" and
    // then "xy". Removing the dots first would leave one behind the newline. U+0085 goes with both
    // its UTF-8 bytes while the "ü" and the dot in "1.2" stay. If nothing is left, "Workspace" is
    // used.
    const std::pair<std::string, std::string> faelle[] = {
        {"../x", "x.qvworkspace"},
        {"Plan", "Plan.qvworkspace"},
        {"a/b\\c", "abc.qvworkspace"},
        {"...", "Workspace.qvworkspace"},
        {"", "Workspace.qvworkspace"},
        {".\n.x\ty\x7f", "xy.qvworkspace"},
        {"Büro\xc2\x85 1.2", "Büro 1.2.qvworkspace"},
    };
    for (const auto& [name, datei] : faelle)
        EXPECT_EQ(vorgeschlagenerDateiname(name), datei) << name;
}

TEST_F(WorkspaceDateiTest, MenuExportsTheActiveUnderItsStoredName) {
    // The menu owns the fake; this plain pointer is kept to set answers and read records, and is
    // valid as long as the menu lives.
    auto* dialoge = new FakeDialoge;
    WorkspaceMenu menu(*manager_, *state_, std::unique_ptr<WorkspaceDateiDialoge>(dialoge),
                       KelvoWorkspaceDialoge::standard());
    // Stored "Focus" is proposed, not its display name.
    L10n::setOverrideLanguage(AppLanguage::de);
    Workspace focus = manager_->workspaces()[1];
    manager_->rename(focus, "Focus");
    manager_->activate(focus, state_.get());

    // The target is still empty, so this is a cancelled save: the name was proposed, and no notice
    // may appear.
    menu.exportiereAktiven();
    EXPECT_EQ(dialoge->vorschlag, "Focus.qvworkspace");
    EXPECT_TRUE(dialoge->hinweise.empty());

    dialoge->ziel = pfad("f.qvworkspace");
    menu.exportiereAktiven();
    EXPECT_EQ(KelvoWorkspaceDatei::gelesen(lies(*dialoge->ziel)).workspace, manager_->activeWorkspace());
    EXPECT_TRUE(dialoge->hinweise.empty());

    // A failed write keeps the earlier file and tells the user.
    const std::string vorher = lies(*dialoge->ziel);
    // With the new name an export would give other bytes, so an unchanged file below proves that
    // nothing was written.
    manager_->rename(manager_->activeWorkspace(), "Anders");
    kelvo::platform::AtomicFile::setFailureForTesting(kelvo::platform::AtomicFileError::Kind::write);
    menu.exportiereAktiven();
    EXPECT_EQ(lies(*dialoge->ziel), vorher);
    EXPECT_EQ(dialoge->hinweise, std::vector<std::string>{L10n::resolve("workspace.export.failed")});
}

TEST_F(WorkspaceDateiTest, MenuImportActivatesOrTellsWhy) {
    auto* dialoge = new FakeDialoge;
    WorkspaceMenu menu(*manager_, *state_, std::unique_ptr<WorkspaceDateiDialoge>(dialoge),
                       KelvoWorkspaceDialoge::standard());
    // A cancelled open panel is not an error: no notice and no new workspace.
    menu.importiereDatei();
    EXPECT_TRUE(dialoge->hinweise.empty());
    EXPECT_EQ(manager_->workspaces().size(), 5u);

    dialoge->ziel = pfad("n.qvworkspace");
    // The hidden sidebar makes activation visible in the panel state, not just in the manager's
    // active id.
    schreib(*dialoge->ziel, dateiBytes([](JSONObject& o) {
        o.get("workspace")->asObject()->set("sidebarVisible", JSONValue(false));
    }));
    menu.importiereDatei();
    EXPECT_TRUE(dialoge->hinweise.empty());
    ASSERT_EQ(manager_->workspaces().size(), 6u);
    EXPECT_EQ(manager_->activeWorkspace().id, manager_->workspaces()[5].id);
    EXPECT_FALSE(state_->isSidebarVisible());

    const std::string unlesbar = L10n::resolve("workspace.import.unreadable");
    schreib(*dialoge->ziel, dateiBytes([](JSONObject& o) {
        o.get("workspace")->asObject()->set("app", JSONValue("KelvoDraw"));
    }));
    // From here four imports fail in turn: foreign app, over the size limit, no such file, and a
    // folder instead of a file. Each gives exactly one notice, and the last three share the
    // unreadable text.
    menu.importiereDatei();
    schreib(*dialoge->ziel, dateiBytes() + std::string(KelvoWorkspaceDatei::hoechstGroesse, '\n'));
    menu.importiereDatei();
    dialoge->ziel = pfad("fehlt.qvworkspace");
    menu.importiereDatei();
    dialoge->ziel = root_ / "dateien";
    menu.importiereDatei();
    EXPECT_EQ(dialoge->hinweise,
              (std::vector<std::string>{L10n::string("workspace.import.otherApp", "KelvoDraw"), unlesbar,
                                        unlesbar, unlesbar}));
    // Still the five built-in ones and the one good import.
    EXPECT_EQ(manager_->workspaces().size(), 6u);
}

} // namespace workspace_datei_tests
