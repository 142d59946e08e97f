// The settings window driven through its widgets: which tabs exist, the address rule, steppers,
// language, the connection test against a local server, the panel, style and AI sections, pictures.
#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <unistd.h>

#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPreferences/AISettingsState.hpp"
#include "KelvoPreferences/PreferencesStore.hpp"
#include "KelvoPreferences/StyleDefaultsState.hpp"
#include "KelvoPreferences/qt/AISettingsSection.hpp"
#include "KelvoPreferences/qt/PanelLayoutSection.hpp"
#include "KelvoPreferences/qt/PreferencesView.hpp"
#include "KelvoPreferences/qt/QtAppearanceHost.hpp"
#include "KelvoPreferences/qt/StyleDefaultsSection.hpp"
#include "KelvoReactiveKit/MainExecutor.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/canvas/CanvasSurface.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/controls/PanelLayoutStore.hpp"
#include "KelvoUI/qt/keymaps/KeymapManager.hpp"
#include "KelvoUI/qt/tests/MessageBoxAntwort.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

namespace preferences_view_tests {

using namespace kelvo::preferences;
namespace fs = std::filesystem;
using kelvo::platform::UserDefaults;
using kelvo::ui::AppLanguage;

QStringList tabTitel(const PreferencesView& view) {
    QStringList titel;
    for (int i = 0; i < view.tabs()->count(); ++i)
        titel << view.tabs()->tabText(i);
    return titel;
}

QStringList abschnitte(QWidget* seite) {
    QStringList titel;
    for (auto* box : seite->findChildren<QGroupBox*>())
        titel << box->title();
    return titel;
}

template <typename T> T* kind(QWidget* wurzel, const char* name) {
    T* w = wurzel->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

AISettingsSnapshot leererSchnappschuss() {
    return {"", "", "", "ollama", "", "", false};
}

class PreferencesViewTest : public kelvo::ui::testhilfe::SprachTest {
protected:
    void SetUp() override {
        SprachTest::SetUp();
        kelvo::platform::PlatformFolders::setOverrideRoot(root_);
        panels_ = std::make_unique<kelvo::ui::PanelLayoutStore>(UserDefaults::standard(), "KelvoCAD");
    }
    void TearDown() override {
        panels_.reset();
        kelvo::platform::PlatformFolders::setOverrideRoot(std::nullopt);
        SprachTest::TearDown();
    }
    std::unique_ptr<PreferencesView> fenster(PreferencesStore& store,
                                             kelvo::ui::KeymapManager* keymap = nullptr,
                                             StyleDefaultsState* stile = nullptr,
                                             AISettingsState* ki = nullptr) {
        return std::make_unique<PreferencesView>(store, keymap, kelvo::ui::Keymap::CommonActions::all(),
                                                 flaeche_, stile, ki, panels_.get());
    }
    // What a fresh start would read.
    // What a fresh start would read (a new store applies its language, so the test's comes back).
    Preferences gespeichert(bool app = false) {
        const AppLanguage sprache = kelvo::ui::L10n::overrideLanguage();
        const PreferencesStore frisch("KelvoCAD");
        Preferences p = app ? frisch.appSpecific() : frisch.global();
        kelvo::ui::L10n::setOverrideLanguage(sprache);
        return p;
    }
    // Waits for the running connection test, generously: the machine is shared.
    static bool testFertig(const PreferencesView& view) {
        const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (view.isTesting() && std::chrono::steady_clock::now() < bis)
            QTest::qWait(20);
        return !view.isTesting();
    }

    kelvo::testwerkzeuge::TempOrdner ordner_{"kelvo-prefs-view"};
    fs::path root_ = ordner_ / "wurzel";
    kelvo::ui::KelvoCanvasSurfaceState flaeche_;
    std::unique_ptr<kelvo::ui::PanelLayoutStore> panels_;
};

TEST_F(PreferencesViewTest, TabsFollowTheCompanions) {
    PreferencesStore ohneApp(std::nullopt);
    {
        auto view = fenster(ohneApp);
        EXPECT_EQ(tabTitel(*view), (QStringList{"General", "Editor", "Server", "Privacy"}));
        EXPECT_EQ(view->tabs()->currentIndex(), 0);
        const QStringList editor = abschnitte(view->tabs()->widget(1));
        EXPECT_EQ(editor, QStringList{"Editing"}) << "no app id: no app-specific and no autosave section";
    }
    {
        // An empty app id is still an app id: the sections show, though nothing app-specific saves.
        PreferencesStore leereApp("");
        auto view = fenster(leereApp);
        EXPECT_EQ(abschnitte(view->tabs()->widget(1)),
                  (QStringList{"Editing", "This program", "Backup copies"}));
    }

    PreferencesStore store("KelvoCAD");
    kelvo::ui::KeymapManager keymap("KelvoCAD", UserDefaults::standard());
    StyleDefaultsState stile([] { return StyleDefaultsSummary{{}, {}, {}}; }, [] { return true; });
    AISettingsState ki(
        leererSchnappschuss(), false, {}, [](const AISettingsSnapshot&) { return true; }, [](auto, auto) {},
        [](auto, auto) {}, [](auto, auto) {});
    panels_->registriere("ebenen", "Layers");
    flaeche_.configure("KelvoCAD");
    {
        auto view = fenster(store, &keymap, &stile, &ki);
        EXPECT_EQ(tabTitel(*view), (QStringList{"General", "Editor", "Panels", "Styles", "Keyboard", "AI",
                                                "Server", "Privacy"}));
        EXPECT_EQ(abschnitte(view->tabs()->widget(1)),
                  (QStringList{"Editing", "Canvas Surroundings", "This program", "Backup copies"}));
        for (int i = 0; i < view->tabs()->count(); ++i)
            EXPECT_FALSE(view->tabs()->tabIcon(i).isNull()) << i;
    }

    // The panels tab goes with the last panel.
    panels_ = std::make_unique<kelvo::ui::PanelLayoutStore>(UserDefaults::standard(), "KelvoCAD");
    auto ohnePanels = fenster(store);
    EXPECT_EQ(tabTitel(*ohnePanels), (QStringList{"General", "Editor", "Server", "Privacy"}));
}

TEST_F(PreferencesViewTest, ServerAddressRule) {
    PreferencesStore store("KelvoCAD");
    store.changeGlobal([](Preferences& p) { p.serverURL = "https://alt.example"; });
    store.saveGlobal();
    auto view = fenster(store);
    view->tabs()->setCurrentIndex(2);
    view->show();
    auto* feld = kind<QLineEdit>(view.get(), "preferences.serverURL");
    auto* fehler = kind<QLabel>(view.get(), "preferences.serverURL.invalid");
    ASSERT_TRUE(feld && fehler);
    EXPECT_EQ(feld->text(), "https://alt.example");
    EXPECT_TRUE(fehler->isHidden());

    // Pasted whole, as addresses usually arrive.
    for (const std::string text : {"ftp://x", "https://user:secret@host", "example.org"}) {
        QApplication::clipboard()->setText(QString::fromStdString(text));
        feld->selectAll();
        QTest::keyClick(feld, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(feld->text().toStdString(), text);
        EXPECT_FALSE(fehler->isHidden()) << text;
        EXPECT_EQ(fehler->text(),
                  "Enter an http or https address with a host, without user name or password.");
        EXPECT_EQ(store.global().serverURL, "https://alt.example") << text;
        EXPECT_EQ(gespeichert().serverURL, "https://alt.example") << text;
        QTest::keyClick(feld, Qt::Key_Return);
        EXPECT_EQ(feld->text(), "https://alt.example") << "Return restores the stored address";
        EXPECT_TRUE(fehler->isHidden());
    }

    // Accepted addresses are stored trimmed; an empty field means no server.
    feld->selectAll();
    QTest::keyClicks(feld, "  http://127.0.0.1:8080/api ");
    EXPECT_TRUE(fehler->isHidden());
    EXPECT_EQ(gespeichert().serverURL, "http://127.0.0.1:8080/api");
    EXPECT_EQ(feld->text(), "  http://127.0.0.1:8080/api ") << "the field keeps what was typed";
    feld->selectAll();
    QTest::keyClick(feld, Qt::Key_Backspace);
    EXPECT_EQ(gespeichert().serverURL, "");
}

TEST_F(PreferencesViewTest, SteppersAndToggles) {
    PreferencesStore store("KelvoCAD");
    store.changeGlobal([](Preferences& p) {
        p.smartGuideThreshold = 8.5;
        p.undoLimit = 20;
    });
    auto view = fenster(store);
    view->tabs()->setCurrentIndex(1);
    view->show();

    auto* undo = kind<QSpinBox>(view.get(), "preferences.editor.undoLimit");
    auto* undoLabel = kind<QLabel>(view.get(), "preferences.editor.undoLimit.label");
    ASSERT_TRUE(undo && undoLabel);
    // The label carries the value as well, and follows every step.
    EXPECT_EQ(undoLabel->text(), "Undo steps: 20");
    EXPECT_EQ(undo->text(), "20");
    undo->setFocus();
    QTest::keyClick(undo, Qt::Key_Up);
    EXPECT_EQ(gespeichert().undoLimit, 30);
    EXPECT_EQ(undo->text(), "30");
    EXPECT_EQ(undoLabel->text(), "Undo steps: 30");
    for (int i = 0; i < 60; ++i)
        QTest::keyClick(undo, Qt::Key_Up);
    EXPECT_EQ(store.global().undoLimit, 500);
    for (int i = 0; i < 60; ++i)
        QTest::keyClick(undo, Qt::Key_Down);
    EXPECT_EQ(store.global().undoLimit, 10);
    QTest::keyClicks(undo, "7");
    EXPECT_EQ(store.global().undoLimit, 10) << "typed digits do not reach the store";

    auto* fang = kind<QSpinBox>(view.get(), "preferences.editor.smartGuideThreshold");
    auto* fangLabel = kind<QLabel>(view.get(), "preferences.editor.smartGuideThreshold.label");
    ASSERT_TRUE(fang && fangLabel);
    EXPECT_EQ(fang->value(), 8);
    EXPECT_EQ(fangLabel->text(), "Smart guide distance (pt): 8");
    EXPECT_EQ(store.global().smartGuideThreshold, 8.5) << "shown without its fraction, kept until changed";
    fang->setFocus();
    QTest::keyClick(fang, Qt::Key_Up);
    EXPECT_EQ(gespeichert().smartGuideThreshold, 9.0);

    auto* autosave = kind<QCheckBox>(view.get(), "preferences.autosave.enabled");
    auto* intervall = kind<QSpinBox>(view.get(), "preferences.autosave.interval");
    ASSERT_TRUE(autosave && intervall);
    EXPECT_TRUE(intervall->isEnabled());
    autosave->click();
    EXPECT_FALSE(gespeichert().autosaveEnabled);
    EXPECT_FALSE(intervall->isEnabled());
    EXPECT_EQ(intervall->value(), 5);

    // The unit reset link exists only while the app has its own unit.
    auto* einheit = kind<QComboBox>(view.get(), "preferences.editor.measurementUnit");
    auto* zurueck = kind<QPushButton>(view.get(), "preferences.editor.measurementUnitReset");
    ASSERT_TRUE(einheit && zurueck);
    EXPECT_EQ(einheit->currentText(), "Millimetres (mm)");
    EXPECT_FALSE(zurueck->isVisible());
    einheit->setCurrentIndex(4);
    emit einheit->activated(4);
    EXPECT_EQ(gespeichert(true).measurementUnit, kelvo::ui::MeasurementUnit::inches);
    EXPECT_TRUE(zurueck->isVisible());
    zurueck->click();
    EXPECT_FALSE(zurueck->isVisible());
    EXPECT_EQ(einheit->currentText(), "Millimetres (mm)");

    view->tabs()->setCurrentIndex(2);
    auto* takt = kind<QLabel>(view.get(), "preferences.groupware.syncInterval.label");
    ASSERT_TRUE(takt);
    EXPECT_EQ(takt->text(), "Sync interval: 15 min");
}

TEST_F(PreferencesViewTest, LanguageSwitchesTextsAtOnceAndAppearanceOnlySaves) {
    PreferencesStore store("KelvoCAD");
    auto view = fenster(store);
    view->show();
    auto* sprachen = kind<QComboBox>(view.get(), "preferences.language");
    ASSERT_TRUE(sprachen);
    EXPECT_EQ(sprachen->count(), 7);
    EXPECT_FALSE(view->findChild<QLabel*>("preferences.language.neustart"));
    sprachen->setCurrentIndex(1);
    emit sprachen->activated(1);
    EXPECT_EQ(kelvo::ui::L10n::overrideLanguage(), AppLanguage::de);
    EXPECT_EQ(gespeichert().language, AppLanguage::de);
    QApplication::processEvents();
    EXPECT_EQ(tabTitel(*view).front(), "Allgemein");
    EXPECT_EQ(kind<QPushButton>(view.get(), "common.close")->text(), "Schließen");
    auto* neu = kind<QComboBox>(view.get(), "preferences.language");
    ASSERT_TRUE(neu);
    EXPECT_EQ(neu->currentIndex(), 1);
    // The rest of the program keeps its texts until it starts again, and the window says so.
    auto* hinweis = view->findChild<QLabel*>("preferences.language.neustart");
    ASSERT_TRUE(hinweis);
    EXPECT_EQ(hinweis->text().toStdString(), kelvo::ui::L10n::string("preferences.language.neustart"));
    EXPECT_NE(hinweis->text().toStdString(), "preferences.language.neustart");

    auto* dunkel = kind<QPushButton>(view.get(), "theme.dark");
    ASSERT_TRUE(dunkel);
    dunkel->click();
    EXPECT_EQ(gespeichert().colorScheme, kelvo::ui::DesignTokens::ColorScheme::dark);
    EXPECT_EQ(kelvo::ui::L10n::overrideLanguage(), AppLanguage::de);
}

// The window saves a bound value whatever changed it, not only its own control, and only while shown.
TEST_F(PreferencesViewTest, ChangesFromElsewhereAreSavedWhileShown) {
    PreferencesStore store("KelvoCAD");
    auto view = fenster(store);
    store.changeGlobal([](Preferences& p) { p.undoLimit = 40; });
    EXPECT_NE(gespeichert().undoLimit, 40) << "not shown: nothing saved";
    view->show();
    store.changeGlobal([](Preferences& p) {
        p.showsRulers = !p.showsRulers;
        p.groupwareSyncIntervalMinutes = 30;
    });
    const Preferences nachher = gespeichert();
    EXPECT_EQ(nachher.showsRulers, store.global().showsRulers);
    EXPECT_EQ(nachher.groupwareSyncIntervalMinutes, 30);
    EXPECT_EQ(nachher.undoLimit, 40);
    store.changeAppSpecific([](Preferences& p) { p.localAssetsPath = "/srv/assets"; });
    EXPECT_EQ(gespeichert(true).localAssetsPath, std::optional<std::string>("/srv/assets"));
    store.changeGlobal([](Preferences& p) { p.language = AppLanguage::fr; });
    EXPECT_EQ(kelvo::ui::L10n::overrideLanguage(), AppLanguage::fr);
    EXPECT_EQ(gespeichert().language, AppLanguage::fr);
}

TEST_F(PreferencesViewTest, AppearanceIsOneTabListWhoseSelectedTabIsTheScheme) {
    PreferencesStore store("KelvoCAD");
    auto view = fenster(store);
    view->show();
    const std::array<const char*, 3> schemata{"theme.light", "theme.dark", "theme.system"};
    auto* hell = kind<QPushButton>(view.get(), "theme.light");
    ASSERT_TRUE(hell);
    QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(hell->parentWidget());
    EXPECT_EQ(liste->role(), QAccessible::PageTabList);
    EXPECT_EQ(liste->text(QAccessible::Name).toStdString(), kelvo::ui::L10n::string("preferences.theme"));
    const auto gewaehlt = [&] {
        std::vector<std::string> an;
        for (const char* name : schemata) {
            auto* knopf = kind<QPushButton>(view.get(), name);
            QAccessibleInterface* segment = QAccessible::queryAccessibleInterface(knopf);
            EXPECT_EQ(segment->role(), QAccessible::PageTab);
            EXPECT_EQ(segment->text(QAccessible::Name).toStdString(), kelvo::ui::L10n::string(name));
            const QAccessible::State zustand = segment->state();
            EXPECT_FALSE(zustand.checkable || zustand.checked) << name;
            EXPECT_TRUE(zustand.selectable);
            if (zustand.selected) an.emplace_back(name);
        }
        return an;
    };
    EXPECT_EQ(gewaehlt(), std::vector<std::string>{"theme.system"});
    QAccessible::queryAccessibleInterface(kind<QPushButton>(view.get(), "theme.dark"))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(gespeichert().colorScheme, kelvo::ui::DesignTokens::ColorScheme::dark);
    EXPECT_EQ(gewaehlt(), std::vector<std::string>{"theme.dark"});
}

// A plain-HTTP server on a free port that logs every request target.
class HealthServer {
public:
    HealthServer() {
        const fs::path port = ordner_ / "port";
        const std::string start = std::string(KELVO_PYTHON) + " '" + KELVO_HEALTH_SERVER + "' '" +
                                  port.string() + "' '" + (ordner_ / "log").string() +
                                  "' >/dev/null 2>&1 & echo $!";
        pid_ = std::atoi(kelvo::testwerkzeuge::befehlsAusgabe(start).c_str());
        const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!fs::exists(port) && std::chrono::steady_clock::now() < bis)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream(port) >> port_;
    }
    ~HealthServer() {
        if (pid_ > 0) ::kill(pid_, SIGTERM);
    }
    bool bereit() const { return port_ > 0; }
    std::string adresse() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string log() const {
        std::ifstream ein(ordner_ / "log");
        std::stringstream text;
        text << ein.rdbuf();
        return text.str();
    }

private:
    kelvo::testwerkzeuge::TempOrdner ordner_{"kelvo-health"};
    int pid_ = 0;
    int port_ = 0;
};

TEST_F(PreferencesViewTest, ConnectionTestAgainstALocalServer) {
    if (!kelvo::testwerkzeuge::programmVorhanden(KELVO_PYTHON)) KELVO_WERKZEUG_FEHLT("python3 is missing");
    HealthServer server;
    ASSERT_TRUE(server.bereit());
    PreferencesStore store("KelvoCAD");
    auto view = fenster(store);
    view->tabs()->setCurrentIndex(2);
    view->show();
    auto* knopf = kind<QPushButton>(view.get(), "preferences.testConnection");
    auto* kreisel = kind<QProgressBar>(view.get(), "preferences.testConnection.progress");
    auto* zeile = kind<kelvo::ui::KelvoThemaText>(view.get(), "connection.status");
    ASSERT_TRUE(knopf && kreisel && zeile);
    EXPECT_FALSE(kreisel->isVisible());
    EXPECT_FALSE(zeile->isVisible());

    struct Fall {
        std::string adresse;
        QString zeile;
        bool ok;
        std::string pfad;
    };
    const std::vector<Fall> faelle{
        {server.adresse(), "The server answers.", true, "/health"},
        {server.adresse() + "/204", "The server gave an unexpected answer.", false, "/204/health"},
        {server.adresse() + "/404/base", "The server gave an unexpected answer.", false, "/404/base/health"},
        {server.adresse() + "/200/api/", "The server answers.", true, "/200/api//health"},
        {"http://127.0.0.1:1", "No connection: ", false, ""},
        {"", "No connection: ", false, ""},
    };
    for (const auto& fall : faelle) {
        store.changeGlobal([&](Preferences& p) { p.serverURL = fall.adresse; });
        knopf->click();
        EXPECT_TRUE(view->isTesting());
        EXPECT_FALSE(knopf->isEnabled());
        EXPECT_TRUE(kreisel->isVisible());
        ASSERT_TRUE(testFertig(*view)) << fall.adresse;
        EXPECT_TRUE(knopf->isEnabled());
        EXPECT_FALSE(kreisel->isVisible());
        EXPECT_TRUE(zeile->isVisible());
        EXPECT_TRUE(zeile->text().startsWith(fall.zeile)) << zeile->text().toStdString();
        EXPECT_EQ(view->connectionOK(), fall.ok) << fall.adresse;
        const QColor farbe = zeile->palette().color(QPalette::WindowText);
        EXPECT_EQ(farbe.green() > farbe.red(), fall.ok) << fall.adresse;
        if (!fall.pfad.empty()) {
            EXPECT_NE(server.log().find(fall.pfad + "\n"), std::string::npos) << server.log();
        }
    }
    EXPECT_GT(zeile->text().size(), QString("No connection: ").size()) << "the error is described";
}

TEST_F(PreferencesViewTest, PanelRowsMoveAndReset) {
    panels_->registriere("ebenen", "preferences.tab.general");
    {
        PanelLayoutSection section(*panels_);
        ASSERT_EQ(section.zeilen().size(), 1u);
        EXPECT_FALSE(section.zeilen()[0].hoch->isEnabled());
        EXPECT_FALSE(section.zeilen()[0].runter->isEnabled());
        EXPECT_EQ(section.zeilen()[0].sichtbar->text(), "preferences.tab.general")
            << "titles are not looked up";
        EXPECT_EQ(section.findChildren<QFrame*>("preferences.panels.divider").size(), 0);
        // Squeezed, the row still keeps 6 + a flexible 6 + 6 between the toggle and the arrows.
        section.resize(10, 200);
        section.show();
        QApplication::processEvents();
        const auto& z = section.zeilen()[0];
        EXPECT_GE(z.hoch->x() - (z.sichtbar->x() + z.sichtbar->width()), 18);
    }
    panels_->registriere("objekte", "Objects");
    panels_->registriere("farben", "Colours");
    PanelLayoutSection section(*panels_);
    const auto titel = [&] {
        QStringList t;
        for (const auto& z : section.zeilen())
            t << z.sichtbar->text();
        return t;
    };
    section.zeilen()[1].runter->click();
    EXPECT_EQ(titel(), (QStringList{"preferences.tab.general", "Colours", "Objects"}));
    EXPECT_FALSE(section.zeilen()[2].runter->isEnabled());
    EXPECT_TRUE(section.zeilen()[1].runter->isEnabled());
    section.zeilen()[0].sichtbar->click();
    EXPECT_FALSE(panels_->istSichtbar("ebenen"));
    EXPECT_FALSE(section.zeilen()[0].sichtbar->isChecked());

    section.resetKnopf()->click();
    EXPECT_EQ(titel(), (QStringList{"preferences.tab.general", "Objects", "Colours"}));
    for (const auto& z : section.zeilen())
        EXPECT_TRUE(z.sichtbar->isChecked());
    EXPECT_FALSE(UserDefaults::standard().data("kelvo.panels.KelvoCAD").has_value());
}

TEST_F(PreferencesViewTest, StyleNamesAndResetFailure) {
    StyleDefaultsSummary host{{"A", "B"}, {"Emphasis"}, {}};
    bool resetGelingt = false;
    int geladen = 0;
    StyleDefaultsState state(
        [&] {
            ++geladen;
            return host;
        },
        [&] { return resetGelingt; });
    StyleDefaultsSection section(state);
    EXPECT_EQ(section.namen(0)->text(), "A, B");
    EXPECT_EQ(section.namen(1)->text(), "Emphasis");
    EXPECT_EQ(section.namen(2)->text(), "None");
    EXPECT_TRUE(section.fehlerZeile()->isHidden());

    section.resetKnopf()->click();
    EXPECT_FALSE(section.fehlerZeile()->isHidden());
    resetGelingt = true;
    host.tableNames = {"Grid"};
    section.resetKnopf()->click();
    EXPECT_TRUE(section.fehlerZeile()->isHidden());
    EXPECT_EQ(section.namen(2)->text(), "Grid");

    const int vorher = geladen;
    section.show();
    section.hide();
    section.show();
    EXPECT_EQ(geladen, vorher + 2) << "each showing reads the summary afresh";
}

TEST_F(PreferencesViewTest, AISectionEditsTheSnapshot) {
    std::vector<AISettingsSnapshot> gespeichert;
    std::function<void(std::vector<AIProviderProbeResult>)> probeFertig;
    AISettingsSnapshot start = leererSchnappschuss();
    start.textModel = "c";
    kelvo::reactive::MainExecutor& haupt = kelvo::reactive::MainExecutor::main();
    AISettingsState state(
        start, true, {"ollama", "lmStudio"},
        [&](const AISettingsSnapshot& s) {
            gespeichert.push_back(s);
            return false;
        },
        [&](AISettingsSnapshot, auto fertig) { probeFertig = fertig; },
        [](AISettingsSnapshot, auto fertig) {
            fertig(AIModelListResult{{"a", "b"}, "ai.error.unknown"});
        },
        [](AISettingsSnapshot, auto fertig) {
            fertig(AIModelListResult{{}, ""});
        });
    AISettingsSection section(state);
    section.show();
    EXPECT_TRUE(section.ladeFehler()->isVisible());
    EXPECT_FALSE(section.speicherFehler()->isVisible());
    EXPECT_FALSE(section.textModell().auswahl->isVisible()) << "no list, no picker";

    section.schalter()->click();
    ASSERT_EQ(gespeichert.size(), 1u);
    EXPECT_TRUE(gespeichert[0].appEnabled);
    EXPECT_TRUE(section.speicherFehler()->isVisible());
    QTest::keyClicks(section.adresse(0), "h ");
    EXPECT_EQ(gespeichert.size(), 3u) << "one save per keystroke";
    EXPECT_EQ(state.snapshot().ollamaURL, "h ") << "taken as typed";

    section.textModell().holen->click();
    haupt.runOneTurn();
    EXPECT_TRUE(section.textModell().auswahl->isVisible());
    QStringList eintraege;
    for (int i = 0; i < section.textModell().auswahl->count(); ++i)
        eintraege << section.textModell().auswahl->itemText(i);
    EXPECT_EQ(eintraege, (QStringList{"c", "a", "b"}));
    EXPECT_TRUE(section.modellFehler()->isVisible()) << "a text-model failure shows in the image section";
    EXPECT_EQ(section.modellFehler()->text(), "ai.error.unknown");
    section.bildModell().holen->click();
    haupt.runOneTurn();
    EXPECT_FALSE(section.modellFehler()->isVisible());

    section.probeKnopf()->click();
    EXPECT_FALSE(section.probeKnopf()->isEnabled());
    EXPECT_TRUE(section.probeLaeuft()->isVisible());
    probeFertig({{"ollama", "preferences.ai.ollamaURL", true, 0, ""},
                 {"lmStudio", "preferences.ai.lmStudioURL", true, -1, ""},
                 {"comfy", "preferences.ai.comfyUIURL", false, 7, "E42"}});
    haupt.runOneTurn();
    EXPECT_TRUE(section.probeKnopf()->isEnabled());
    EXPECT_FALSE(section.probeLaeuft()->isVisible());
    const auto zeilen = section.probeZeilen();
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[0].first, "Ollama address");
    EXPECT_EQ(zeilen[0].second->text(), "Reachable, 0 models");
    EXPECT_EQ(zeilen[1].second->text(), "Reachable");
    EXPECT_EQ(zeilen[2].second->text(), "Not reachable (E42)");
    const QColor rot = zeilen[2].second->palette().color(QPalette::WindowText);
    EXPECT_GT(rot.red(), rot.green());
    EXPECT_EQ(gespeichert.size(), 3u) << "probing and listing save nothing";
}

TEST_F(PreferencesViewTest, PicturesOfEveryTabInBothThemes) {
    PreferencesStore store("KelvoCAD");
    kelvo::ui::KeymapManager keymap("KelvoCAD", UserDefaults::standard());
    StyleDefaultsState stile(
        [] {
            return StyleDefaultsSummary{{"Body", "Heading 1"}, {"Emphasis"}, {}};
        },
        [] { return true; });
    AISettingsState ki(
        {"http://localhost:11434", "", "", "ollama", "llama3", "", true}, false, {"ollama"},
        [](const AISettingsSnapshot&) { return true; }, [](auto, auto) {}, [](auto, auto) {},
        [](auto, auto) {});
    panels_->registriere("ebenen", "Layers");
    panels_->registriere("objekte", "Objects");
    flaeche_.configure("KelvoCAD");
    for (const auto& [name, erscheinung] : {std::pair{"light", kelvo::ui::AppearanceName::aqua},
                                            std::pair{"dark", kelvo::ui::AppearanceName::darkAqua}}) {
        QtAppearanceHost host([] { return std::nullopt; }, std::nullopt);
        host.setExplicitAppearance(erscheinung);
        const auto& tokens = erscheinung == kelvo::ui::AppearanceName::darkAqua
                                 ? kelvo::ui::DesignTokens::Themes::dark()
                                 : kelvo::ui::DesignTokens::Themes::light();
        auto view = fenster(store, &keymap, &stile, &ki);
        kelvo::ui::setKelvoTheme(view.get(), tokens);
        view->resize(720, 560);
        view->show();
        for (int i = 0; i < view->tabs()->count(); ++i) {
            view->tabs()->setCurrentIndex(i);
            QApplication::processEvents();
            const QImage bild = view->grab().toImage();
            EXPECT_EQ(bild.size(), QSize(720, 560));
            const QString datei =
                QStringLiteral(KELVO_BINARY_DIR "/KelvoPreferences/qt/settings-%1-%2.png")
                    .arg(view->tabs()->widget(i)->objectName().mid(16), QLatin1String(name));
            ASSERT_TRUE(bild.save(datei)) << datei.toStdString();
            EXPECT_EQ(bild.pixelColor(2, bild.height() - 2), kelvo::ui::qColor(tokens.backgroundPrimary))
                << name;
            int andere = 0;
            for (int y = 0; y < bild.height(); y += 4)
                for (int x = 0; x < bild.width(); x += 4)
                    andere += bild.pixelColor(x, y) != bild.pixelColor(2, bild.height() - 2);
            EXPECT_GT(andere, 300) << datei.toStdString();
        }
    }
}

} // namespace preferences_view_tests
