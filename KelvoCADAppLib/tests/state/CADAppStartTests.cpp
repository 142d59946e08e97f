/*
 * Runs the static start-up steps of CADAppStart against real defaults, layout and preferences
 * stores that live under a scratch folder. A test plants old keys or preferences, calls one step
 * with the stores, and reads the result back from the layout, the window state or the log
 * configuration. The folder override, the shared logs and SuiteNamespace are process-wide, so a
 * test that touches them has to put them back or reset them. Umgebung comes first in each test
 * because it redirects the folders that later calls resolve.
 */
#include "KelvoCADAppLib/tests/support/CADAppStateTestHilfen.hpp"

#include "KelvoCADAppLib/state/CADAppStart.hpp"
#include "KelvoDiagnosticsKit/ProtocolLog.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoPreferences/PreferencesStore.hpp"
#include "KelvoUI/qt/controls/PanelLayoutStore.hpp"
#include "KelvoUI/suite/SuiteNamespace.hpp"

#include <fstream>
#include <sstream>

namespace cad_app_start_tests {

using namespace kelvo;
using namespace kelvo::app;
using namespace kelvo::app::test;

// User defaults and a panel layout in a scratch configuration folder.
struct Umgebung {
    // Declared first and therefore destroyed last, so the folder object outlives both stores.
    Ordner wurzel;
    std::unique_ptr<platform::UserDefaults> defaults;
    std::unique_ptr<ui::PanelLayoutStore> layout;
    Umgebung() {
        // The override has to stand before UserDefaults is built, so that the defaults already
        // resolve their place below the scratch folder.
        platform::PlatformFolders::setOverrideRoot(wurzel.pfad);
        defaults = std::make_unique<platform::UserDefaults>("kelvo-appstart-test");
        layout = std::make_unique<ui::PanelLayoutStore>(*defaults, "KelvoCAD");
    }
    ~Umgebung() {
        // Reverse order of construction: the layout was built on a reference to the defaults, and
        // the override is lifted only when both are gone.
        layout.reset();
        defaults.reset();
        platform::PlatformFolders::setOverrideRoot(std::nullopt);
    }
};

TEST(CADAppStart, OldPanelSwitchesAreTakenOverOnceAndOnlyAsBooleans) {
    Umgebung u;
    u.defaults->setBoolean("cad.panel.geschosse", false);
    // A lenient conversion would read both 0 and "false" as a switch that is off. The missing
    // entries checked below show that the stored type decides, not the value.
    u.defaults->setInteger("cad.panel.ebenen", 0);
    u.defaults->setString("cad.panel.raumbuch", "false");
    u.defaults->setBoolean("cad.panel.unterlage", false);
    // This entry contradicts the old switch set just before, so the check can tell which of the
    // two wins.
    u.layout->setzeSichtbar("cad.panel.unterlage", true);

    CADAppStart::altePanelSchalterUebernehmen(*u.layout, *u.defaults);
    EXPECT_FALSE(u.layout->istSichtbar("cad.panel.geschosse"));
    // No old key was written for this panel, yet it has to be hidden after the takeover as well.
    EXPECT_FALSE(u.layout->istSichtbar("cad.panel.ansichten"));
    EXPECT_FALSE(u.layout->eintrag("cad.panel.ebenen")) << "a number is no switch";
    EXPECT_FALSE(u.layout->eintrag("cad.panel.raumbuch")) << "a text is no switch";
    EXPECT_TRUE(u.layout->istSichtbar("cad.panel.unterlage")) << "an existing entry wins";
    EXPECT_EQ(u.defaults->boolean("cad.panel.alteSchalterUebernommen"), true);

    // Later starts leave the layout alone, whatever old keys appear.
    u.defaults->setBoolean("cad.panel.bibliothek", false);
    // The new key is a genuine boolean and would have qualified in the first call, so only the
    // flag can keep it out here.
    CADAppStart::altePanelSchalterUebernehmen(*u.layout, *u.defaults);
    EXPECT_FALSE(u.layout->eintrag("cad.panel.bibliothek"));
}

TEST(CADAppStart, FirstStartWithoutOldSwitchesOnlySetsTheFlag) {
    Umgebung u;
    CADAppStart::altePanelSchalterUebernehmen(*u.layout, *u.defaults);
    EXPECT_TRUE(u.layout->alleEintraege().empty());
    // The flag is set even when there was nothing to take over; otherwise an old key that turns up
    // later would still be read.
    EXPECT_EQ(u.defaults->boolean("cad.panel.alteSchalterUebernommen"), true);
}

TEST(CADAppStart, PreferencesReachEverySessionAndLaterOnes) {
    Umgebung u;
    preferences::PreferencesStore store(std::string("KelvoCAD"), *u.defaults);
    store.changeGlobal([](preferences::Preferences& p) {
        p.undoLimit = 20;
        p.autosaveIntervalMinutes = 12;
    });
    Fenster f;
    f->neuOhneAssistent();
    // The change is what makes the next call open a tab, since an untouched one is reused. The
    // three calls thus leave 1, 2 and then 3 sessions.
    aendereAktives(*f);
    f->neuOhneAssistent();
    aendereAktives(*f);
    f->neuOhneAssistent();
    ASSERT_EQ(f->sitzungen().size(), 3u);
    CADAppStart::uebernimm(store, *f);
    EXPECT_EQ(f->undoGrenzeWert, 20);
    EXPECT_EQ(f->autosaveIntervallMinuten, 12);
    for (const auto& s : f->sitzungen())
        EXPECT_EQ(s->ablage().undoGrenze(), 20);
    // Makes room for a fourth session that did not exist during uebernimm; its limit of 20 has to
    // come from what that call left in the window.
    aendereAktives(*f);
    f->neuOhneAssistent();
    EXPECT_EQ(f->aktiv()->ablage().undoGrenze(), 20) << "a session made later";
}

TEST(CADAppStart, TheLogsFollowTheDiagnosticsSwitch) {
    Umgebung u;
    const auto vorher = diagnostics::KelvoLog::shared().currentConfiguration();
    preferences::PreferencesStore store(std::string("KelvoCAD"), *u.defaults);
    store.changeGlobal([](preferences::Preferences& p) { p.diagnosticsEnabled = false; });
    CADAppStart::konfiguriereProtokoll(store, u.wurzel / "logs");
    const auto jetzt = diagnostics::KelvoLog::shared().currentConfiguration();
    // Restored before the checks, because a failing ASSERT_TRUE leaves the test at once and the
    // shared log would keep the scratch configuration.
    if (vorher) diagnostics::KelvoLog::shared().configure(*vorher);
    ASSERT_TRUE(jetzt);
    EXPECT_EQ(jetzt->appID, "KelvoCAD");
    EXPECT_EQ(jetzt->appVersion, "0.7.6-beta");
    EXPECT_FALSE(jetzt->enabled);
    // 1024 × 1024.
    EXPECT_EQ(jetzt->maxFileSize, 1'048'576u);
    EXPECT_EQ(jetzt->maxFiles, 5);
}

TEST(CADAppStart, TheDiagnosticsLogTakesTheWaitingMigrationEventsAndTheLogsFolderName) {
    namespace fs = std::filesystem;
    Umgebung u;
    // Makes the folder name below depend on this scratch tree and not on what an earlier test had
    // settled.
    ui::SuiteNamespace::resetForTesting();
    // A link at the new name that points nowhere: the old logs folder cannot be renamed onto it, so
    // the migration fails for that plan and the old name stays in use.
    const fs::path logs = platform::PlatformFolders::logs();
    fs::create_directories(logs / "KelvoCreativeLab");
    fs::create_symlink(logs / "nirgends", logs / "KelvoCREATE");
    // Asking for the name runs the migration. This has to happen before the log is configured, so
    // that its events are still waiting when konfiguriereProtokoll runs.
    ASSERT_EQ(ui::SuiteNamespace::logsFolderName(), "KelvoCreativeLab");

    const auto vorher = diagnostics::KelvoLog::shared().currentConfiguration();
    preferences::PreferencesStore store(std::string("KelvoCAD"), *u.defaults);
    store.changeGlobal([](preferences::Preferences& p) { p.diagnosticsEnabled = true; });
    CADAppStart::konfiguriereProtokoll(store, u.wurzel / "logs");
    // Read before the reset below, while the failed migration still decides the folder name.
    const fs::path standardOrdner = diagnostics::KelvoLog::defaultDirectory("KelvoCAD");
    if (vorher) {
        diagnostics::KelvoLog::shared().configure(*vorher);
    } else {
        // There is no earlier configuration to put back here, so the log is only switched off.
        diagnostics::KelvoLog::shared().updateEnabled(false);
    }
    // Switched off separately, because the configuration saved above belongs to KelvoLog alone.
    diagnostics::ProtocolLog::shared().updateEnabled(false);
    ui::SuiteNamespace::resetForTesting();

    std::ifstream datei(u.wurzel / "logs" / "kelvo.log");
    std::stringstream inhalt;
    inhalt << datei.rdbuf();
    EXPECT_NE(inhalt.str().find("Namensraum-Migration fehlgeschlagen — alter Ordner bleibt aktiv"),
              std::string::npos)
        << inhalt.str();
    EXPECT_NE(inhalt.str().find("Namensraum-Migration abgeschlossen — Ausgang je Plan"), std::string::npos);
    EXPECT_EQ(standardOrdner, logs / "KelvoCreativeLab" / "KelvoCAD");
}

} // namespace cad_app_start_tests
