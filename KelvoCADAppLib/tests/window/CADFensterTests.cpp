// The main window's guard and its Window menu, the root view's pages and detached windows, and
// Undo/Redo of the menus.
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"
#include "KelvoCADAppLib/tests/support/CADAppStateTestHilfen.hpp"

#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoCADAppLib/app/CADHauptfenster.hpp"
#include "KelvoCADAppLib/start/CADStartbildschirm.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoCADAppLib/window/CADFensterAktionen.hpp"
#include "KelvoCADAppLib/window/ContentView.hpp"
#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/shell/KelvoMenuTitel.hpp"
#include "KelvoUI/qt/windows/KelvoFensterKennung.hpp"
#include "KelvoUI/qt/windows/KelvoFensterSatz.hpp"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <type_traits>
#include <utility>

using namespace kelvo;
using namespace kelvo::app;
using app::test::Fenster;
namespace fs = std::filesystem;

// The window root is always told which window it serves: the main one says none to each.
static_assert(!std::is_constructible_v<ContentView, CADAppState&>);
// The parameter and the identity are not enough either: the two arguments after them, passed as
// nullptr in these tests, have to be written out too.
static_assert(
    !std::is_constructible_v<ContentView, CADAppState&, std::optional<std::string>, std::optional<UUID>>);

namespace {

// A saved document in the window's folder.
fs::path gesichert(Fenster& f, const std::string& name) {
    // Written through the store and not through the window state, so the file exists on disk while
    // no session has it open. The path comes back for comparison with a session's dokumentURL.
    const auto pfad = f.ordner / name;
    cad::CADDocumentStore::save(cad::testhilfen::leeresDokument(), pfad, nullptr, cad::CADVersion::current);
    return pfad;
}

} // namespace

TEST(CADHauptfenster, CloseAsksTheStateAndCancelKeepsTheWindow) {
    Fenster f(true);
    f->neuOhneAssistent();
    // The change is what makes closing ask: an untouched document goes without a question.
    test::aendereAktives(*f);
    // Showing the main window would offer crash recovery once per process.
    const bool geprueft = std::exchange(CADAppState::wiederherstellungGeprueft, true);
    CADHauptfenster fenster(*f);
    EXPECT_EQ(fenster.size(), QSize(1400, 900));
    EXPECT_EQ(fenster.minimumSize(), QSize(1024, 700));
    fenster.show();
    ASSERT_TRUE(ContentView::hauptfensterOffen);

    f.gefragt->verlustAntwort = 2; // abbrechen
    // close() answers false when the window refuses the close event, so the return value and the
    // visibility both show that Cancel took effect.
    EXPECT_FALSE(fenster.close());
    EXPECT_TRUE(fenster.isVisible());
    // Each question is recorded in `verlust`, so one entry means that a single close asked once.
    EXPECT_EQ(f.gefragt->verlust.size(), 1u);
    // The static flag follows the real state of the window: a refused close must leave it set, a
    // completed one clears it.
    EXPECT_TRUE(ContentView::hauptfensterOffen);

    f.gefragt->verlustAntwort = 1; // nicht sichern
    EXPECT_TRUE(fenster.close());
    EXPECT_FALSE(fenster.isVisible());
    EXPECT_FALSE(ContentView::hauptfensterOffen);
    // The flag belongs to the whole process, so the value found at the start is put back for the
    // tests that run after this one.
    CADAppState::wiederherstellungGeprueft = geprueft;
}

TEST(CADHauptfenster, TheWindowMenuStandsBeforeHelpAndOpensAnotherWindowOfTheKindInFront) {
    Fenster f(true);
    const bool geprueft = std::exchange(CADAppState::wiederherstellungGeprueft, true);
    CADHauptfenster fenster(*f);
    QStringList titel;
    // The actions of the bar come in the order shown, so the list of object names checks the
    // position of each menu as well as its presence.
    for (QAction* a : fenster.menuBar()->actions())
        titel << a->menu()->objectName();
    EXPECT_EQ(titel, (QStringList{"menueDatei", "menueBearbeiten", "menueAnsicht", "cad.menu.zeichnen",
                                  "menueFenster", "menueHilfe"}));
    // Found by object name, because the title depends on the interface language.
    auto* menue = fenster.menuBar()->findChild<QMenu*>("menueFenster");
    ASSERT_NE(menue, nullptr);
    EXPECT_EQ(menue->title().toStdString(), ui::L10n::resolve("menu.system.window"));
    const auto eintraege = menue->actions();
    // Index 4, the separator, is read below, so at least five entries are needed; more may follow
    // it.
    ASSERT_GE(eintraege.size(), 5);
    const char* namen[] = {"window.newWindow", "window.nextScreen", "window.gatherHere",
                           "window.resetArrangement"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(eintraege[i]->objectName(), namen[i]);
        EXPECT_EQ(eintraege[i]->text().toStdString(), ui::L10n::resolve(namen[i]));
    }
    EXPECT_TRUE(eintraege[4]->isSeparator());
    // One screen here: only the arrangement can be reset.
    EXPECT_FALSE(eintraege[1]->isEnabled());
    EXPECT_FALSE(eintraege[2]->isEnabled());
    EXPECT_TRUE(eintraege[3]->isEnabled());

    std::vector<ui::KelvoFensterAnsicht> geoeffnet;
    auto& satz = ui::KelvoFensterSatz::shared();
    // The window set is shared by the whole process. The recorder stands in for its opener, so
    // choosing New Window notes the request and no second window appears.
    satz.setOeffner([&](const ui::KelvoFensterAnsicht& a) { geoeffnet.push_back(a); });
    const ui::KelvoFensterAnsicht eigene{"dokument", "Haus.qvcad", UUID::generate(), std::nullopt};
    // Gives the main window the identity of a document window, so that the kind in front is
    // "dokument" and the new request can be compared with it.
    ui::kelvoFenster(&fenster, eigene);
    fenster.show();
    fenster.activateWindow();
    // New Window goes by the window in front, and activation arrives through the event loop;
    // without the wait the entry could be triggered too early.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    ASSERT_TRUE(eintraege[0]->isEnabled());
    eintraege[0]->trigger();
    // Must come before the end of the test: the recorder holds a reference to the local
    // `geoeffnet`, and the shared window set outlives it.
    satz.setOeffner({});
    ASSERT_EQ(geoeffnet.size(), 1u);
    EXPECT_EQ(geoeffnet[0].art, "dokument");
    EXPECT_EQ(geoeffnet[0].parameter, eigene.parameter);
    // Same kind and same parameter but a new identity, so the two windows can be told apart.
    EXPECT_NE(geoeffnet[0].kennung, eigene.kennung);
    // Answers a possible question about unsaved changes with Don't Save, so the closing cannot be
    // held up.
    f.gefragt->verlustAntwort = 1;
    fenster.close();
    CADAppState::wiederherstellungGeprueft = geprueft;
}

TEST(CADHauptfenster, FileAndViewMenusTakeTheInterfaceLanguageAgainWhenABundleIsRegistered) {
    Fenster f(true);
    const bool geprueft = std::exchange(CADAppState::wiederherstellungGeprueft, true);
    CADHauptfenster fenster(*f);
    auto* datei = fenster.menuBar()->findChild<QMenu*>("menueDatei");
    auto* ansicht = fenster.menuBar()->findChild<QMenu*>("menueAnsicht");
    ASSERT_TRUE(datei && ansicht);
    // The expected titles are resolved at run time, so the test holds in whatever language it
    // runs.
    const QString dateiText = QString::fromStdString(ui::L10n::resolve("menu.system.file"));
    const QString ansichtText = QString::fromStdString(ui::L10n::resolve("menu.system.view"));
    // Titles another language's system would give the two menus.
    const QString fremdDatei = dateiText == "Archivo" ? "Fichier" : "Archivo";
    // The foreign title must differ from the expected one, or the check would pass with nothing
    // retitled. Where the right title is already "Vista", "Darstellung" takes its place; the File
    // menu does the same with "Archivo" and "Fichier".
    const QString fremdAnsicht = ansichtText == "Vista" ? "Darstellung" : "Vista";
    datei->setTitle(fremdDatei);
    datei->menuAction()->setText(fremdDatei);
    ansicht->setTitle(fremdAnsicht);
    ansicht->menuAction()->setText(fremdAnsicht);
    // As the program does at start: a registration then has the menu titles installed.
    ui::KelvoMenuTitel::anbinden();
    ui::L10n::registerBundle(ui::L10n::uiBundle());
    // Lets retitling that was queued by the registration run before the titles are read.
    QApplication::processEvents();
    EXPECT_EQ(datei->title(), dateiText);
    EXPECT_EQ(ansicht->title(), ansichtText);
    f.gefragt->verlustAntwort = 1;
    fenster.close();
    CADAppState::wiederherstellungGeprueft = geprueft;
}

// A language change in Settings retitles every menu of the bar, the Window menu and the submenu
// Modify among them, not only the two the system titles.
TEST(CADHauptfenster, EveryMenuTakesTheNewLanguageAtALanguageChange) {
    // Fixed before the window is built, so the menus start out in German whatever the system
    // language is.
    ui::L10n::setOverrideLanguage(ui::AppLanguage::de);
    Fenster f(true);
    const bool geprueft = std::exchange(CADAppState::wiederherstellungGeprueft, true);
    CADHauptfenster fenster(*f);
    // Object name of the menu first, key of its text second; the two agree for some menus and
    // differ for others.
    const std::pair<const char*, const char*> menues[] = {
        {"menueDatei", "menu.system.file"},       {"menueBearbeiten", "cad.menu.bearbeiten"},
        {"menueAnsicht", "menu.system.view"},     {"cad.menu.zeichnen", "cad.menu.zeichnen"},
        {"cad.menu.aendern", "cad.menu.aendern"}, {"menueFenster", "menu.system.window"},
        {"menueHilfe", "cad.menu.hilfe"}};
    // The German texts are collected before the switch, in the order of `menues`, because
    // afterwards the same keys resolve to French.
    QStringList deutsch;
    for (const auto& [name, key] : menues)
        deutsch << werkzeugText(key);
    ui::L10n::apply(ui::AppLanguage::fr);
    QEvent wechsel(QEvent::LanguageChange);
    // The test sends the language change to the application itself. sendEvent delivers at once;
    // processEvents then runs whatever the receivers posted for later.
    QCoreApplication::sendEvent(qApp, &wechsel);
    QApplication::processEvents();
    int i = 0;
    for (const auto& [name, key] : menues) {
        // findChild searches all levels below the bar, so the submenu cad.menu.aendern is found
        // although it is not in the bar itself.
        auto* menue = fenster.menuBar()->findChild<QMenu*>(name);
        ASSERT_NE(menue, nullptr) << name;
        // Guards the next check: if a key read the same in German and French, a menu that was
        // never retitled would pass it. `i` walks through `deutsch` in step with the loop.
        EXPECT_NE(werkzeugText(key), deutsch[i++]) << key;
        EXPECT_EQ(menue->title().toStdString(), werkzeugText(key).toStdString()) << name;
    }
    // The language override also outlives this test, so it goes back to following the system.
    ui::L10n::setOverrideLanguage(ui::AppLanguage::system);
    f.gefragt->verlustAntwort = 1;
    fenster.close();
    CADAppState::wiederherstellungGeprueft = geprueft;
}

TEST(ContentView, ShowsStartScreenOrEditorAsTheStateSays) {
    Fenster f(true);
    // Two empty values, no parameter and no identity, make this the main window.
    ContentView ansicht(*f, std::nullopt, std::nullopt, nullptr, nullptr);
    EXPECT_EQ(ansicht.seite(), ContentView::Seite::start);
    ASSERT_TRUE(ansicht.startbildschirm());
    EXPECT_TRUE(ansicht.startbildschirm()->findChild<QWidget*>("vorlage.cad.vorlage.wohnung"));
    f->neuOhneAssistent();
    // The view was not touched: it follows the change of the state by itself, and without a pass
    // of the event loop in between.
    EXPECT_EQ(ansicht.seite(), ContentView::Seite::editor);
    // The new document has never been saved, so there is no path that could describe this view for
    // reopening.
    EXPECT_FALSE(ansicht.aktuelleAnsicht());
    // In milliseconds: one minute.
    EXPECT_EQ(ansicht.autosaveTakt().interval(), 60000);
    EXPECT_TRUE(ansicht.autosaveTakt().isActive());
    // Untitled: detaching does nothing.
    EXPECT_FALSE(ansicht.loeseInEigenesFenster(f->aktiv()->id));
    // An identity that belongs to no session is refused in the same way.
    EXPECT_FALSE(ansicht.loeseInEigenesFenster(UUID::generate()));
}

TEST(ContentView, DetachedWindowForAMissingFileLogsAndGivesUp) {
    Fenster haupt(true);
    test::LogMitschnitt::shared().neueEintraege();
    // Nothing is ever written under this name, so the load below has to fail.
    const auto pfad = (haupt.ordner / "Geloescht.qvcad").string();
    ContentView ansicht(*haupt, pfad, UUID::generate(), nullptr, nullptr);
    EXPECT_EQ(ansicht.seite(), ContentView::Seite::leer);
    // A detached window works on a state of its own, not on that of the main window.
    EXPECT_NE(&ansicht.ablage(), haupt.state.get());
    EXPECT_FALSE(ansicht.ablage().assistentZeigen());
    QSignalSpy entfaellt(&ansicht, &ContentView::fensterEntfaellt);
    // Construction loads nothing, the page stays `leer`; this call looks for the file, and the
    // signal tells the owner to drop the window.
    ansicht.ladeDokumentFuerFenster();
    EXPECT_EQ(entfaellt.count(), 1);
    EXPECT_TRUE(
        test::LogMitschnitt::shared().eintrag("Gelöstes CAD-Dokument nicht gefunden — Fenster entfällt"));

    // As a real window it closes itself.
    QPointer<ui::KelvoDokumentFenster> fenster =
        oeffneDokumentFenster(*haupt, {"dokument", pfad, UUID::generate(), {}}, nullptr);
    // The pointer becomes null when the window is destroyed, so hiding it would not be enough. The
    // minute is an upper limit; the wait ends as soon as the condition holds.
    QTRY_VERIFY_WITH_TIMEOUT(fenster.isNull(), 60000);
}

TEST(ContentView, DetachedWindowTakesOverAnOpenSessionOrOpensTheFile) {
    Fenster haupt(true);
    const auto pfad = gesichert(haupt, "Haus.qvcad");
    haupt->oeffnen(pfad);
    ASSERT_EQ(haupt->sitzungen().size(), 1u);
    // Kept to compare the session itself further down: a second load of the same file would give
    // an equal document in another session.
    const auto sitzung = haupt->aktiv();

    ContentView geteilt(*haupt, pfad.string(), UUID::generate(), nullptr, nullptr);
    geteilt.ladeDokumentFuerFenster();
    // No detach order: both windows show the one session.
    EXPECT_EQ(geteilt.ablage().aktiv(), sitzung);
    EXPECT_EQ(geteilt.seite(), ContentView::Seite::editor);
    ASSERT_TRUE(geteilt.aktuelleAnsicht());
    EXPECT_EQ(geteilt.aktuelleAnsicht()->parameter, pfad.string());

    // Lends its folder for the second file; the state under test remains that of `haupt`, which
    // does not have this file open.
    Fenster anderes(true);
    const auto zweite = gesichert(anderes, "Zweites.qvcad");
    ContentView neu(*haupt, zweite.string(), std::nullopt, nullptr, nullptr);
    // No session of `haupt` can be taken over here, so the document comes from the file.
    neu.ladeDokumentFuerFenster();
    ASSERT_TRUE(neu.ablage().aktiv()->dokumentURL);
    EXPECT_EQ(*neu.ablage().aktiv()->dokumentURL, zweite);

    // Shown again after its document was closed there (another one still open): it loads it again.
    neu.ablage().neuOhneAssistent();
    // A local copy, so that begin, end and the found iterator all belong to one list.
    const auto sitzungen = neu.ablage().sitzungen();
    const auto zweiteSitzung = std::find_if(sitzungen.begin(), sitzungen.end(),
                                            [&](const auto& s) { return s->dokumentURL == zweite; });
    ASSERT_NE(zweiteSitzung, sitzungen.end());
    neu.ablage().schliesse((*zweiteSitzung)->id);
    // The untitled document added above keeps the state in the editor. Had the closed one been the
    // last, the start screen would have come up and this case would not be tested.
    ASSERT_FALSE(neu.ablage().startbildschirm());
    ASSERT_FALSE(neu.ablage().aktiv()->dokumentURL);
    // The same call a second time: it has to notice that the active document is not the one this
    // window serves.
    neu.ladeDokumentFuerFenster();
    ASSERT_TRUE(neu.ablage().aktiv()->dokumentURL);
    EXPECT_EQ(*neu.ablage().aktiv()->dokumentURL, zweite);
}

// The program's own windows report to the window-set manager: the main window under its identity,
// a document window under the one it was opened with, so both are remembered for these screens.
TEST(CADHauptfenster, MainAndDocumentWindowsAreRememberedForTheScreens) {
    Fenster f(true);
    const bool geprueft = std::exchange(CADAppState::wiederherstellungGeprueft, true);
    auto& satz = ui::KelvoFensterSatz::shared();
    // Reads the remembered arrangement for the current screens afresh at each call, so it can be
    // asked again after every window.
    const auto erinnert = [&](const UUID& kennung) {
        const auto liste = satz.gedaechtnis().anordnung(ui::KelvoFensterSatz::aktuelleSignatur());
        return std::any_of(liste.begin(), liste.end(),
                           [&](const ui::KelvoFensterEintrag& e) { return e.ansicht.kennung == kennung; });
    };
    CADHauptfenster haupt(*f);
    haupt.show();
    // The report to the window set may come after show() has returned, so the test runs the event
    // loop until the identity is known.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return satz.offeneAnsicht(ui::KelvoFensterAnsicht::haupt().kennung).has_value(); }, 60000));
    EXPECT_TRUE(erinnert(ui::KelvoFensterAnsicht::haupt().kennung));

    const auto pfad = gesichert(f, "Haus.qvcad");
    const ui::KelvoFensterAnsicht ansicht{"dokument", pfad.string(), UUID::generate(), std::nullopt};
    QPointer<ui::KelvoDokumentFenster> fenster = oeffneDokumentFenster(*f, ansicht, nullptr);
    // The identity is attached on opening, before any wait; the window set's own record may come
    // later.
    EXPECT_EQ(ui::kelvoFensterAnsicht(fenster).kennung, ansicht.kennung);
    ASSERT_TRUE(QTest::qWaitFor([&] { return satz.offeneAnsicht(ansicht.kennung).has_value(); }, 60000));
    EXPECT_TRUE(erinnert(ansicht.kennung));
    fenster->close();
    // Closing also deletes a document window, after which its identity must no longer count as
    // open.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fenster.isNull(); }, 60000));
    EXPECT_FALSE(satz.offeneAnsicht(ansicht.kennung));
    haupt.close();
    CADAppState::wiederherstellungGeprueft = geprueft;
}

// The items name the step they would take back or bring back, in the interface language.
TEST(CADFensterAktionen, UndoAndRedoNameTheirStep) {
    Fenster f(true);
    f->neuOhneAssistent();
    CADFensterAktionen aktionen(*f);
    // A fresh document has no step to take back, and the answer is then no name at all, not an
    // empty one.
    EXPECT_EQ(aktionen.undoName(), std::nullopt);
    auto& c = *f->aktiv()->ablage().controller();
    ASSERT_TRUE(c.symbolPlatzieren({0, 0}, "sofa"));
    const auto name = aktionen.undoName();
    ASSERT_TRUE(name);
    // The test sets no language, so the German and the English name are both accepted.
    EXPECT_TRUE(*name == "Symbol platzieren" || *name == "Place Symbol") << *name;
    c.rueckgaengig();
    EXPECT_EQ(aktionen.undoName(), std::nullopt);
    // Undo moves the step to the other side: its name leaves undoName and turns up unchanged in
    // redoName.
    EXPECT_EQ(aktionen.redoName(), name);
}

TEST(CADFensterAktionen, CloseTakesTheActiveDocumentAndTheLastGivesWayToTheStartScreen) {
    Fenster f(true);
    f->neuOhneAssistent();
    // The first document is changed and the second is not; the second is active when Close is
    // first chosen.
    test::aendereAktives(*f, "eins");
    f->neuOhneAssistent();
    ASSERT_EQ(f->sitzungen().size(), 2u);
    CADFensterAktionen aktionen(*f);

    // The untouched second document goes without a question.
    aktionen.close()();
    EXPECT_EQ(f->sitzungen().size(), 1u);
    EXPECT_TRUE(f.gefragt->verlust.empty());
    // The changed one asks; Cancel keeps it, Don't Save shows the start screen and the program runs on.
    f.gefragt->verlustAntwort = 2;
    // close() hands back the action and the second pair of parentheses runs it.
    aktionen.close()();
    EXPECT_EQ(f.gefragt->verlust.size(), 1u);
    EXPECT_FALSE(f->startbildschirm());
    f.gefragt->verlustAntwort = 1;
    aktionen.close()();
    // The record adds up: one question from the cancelled attempt and one from this.
    EXPECT_EQ(f.gefragt->verlust.size(), 2u);
    EXPECT_TRUE(f->startbildschirm());
    // The state is not left without a session: an untouched one stands behind the start screen.
    ASSERT_EQ(f->sitzungen().size(), 1u);
    EXPECT_TRUE(f->aktiv()->istUnberuehrt());
    // On the start screen of the only window Close does nothing.
    aktionen.close()();
    EXPECT_TRUE(f->startbildschirm());
}

TEST(CADFensterAktionen, ADocumentReplacedInPlaceRefreshesTheMenus) {
    // A changed document replaced by an import: same tab, still changed, but nothing left to undo.
    Fenster f(true);
    f->neuOhneAssistent();
    test::aendereAktives(*f, "eins");
    CADFensterAktionen aktionen(*f);
    // Undo has to be available first, or its loss below would show nothing.
    ASSERT_EQ(aktionen.canUndo(), true);
    ASSERT_TRUE(f->geaendert());
    QSignalSpy gehoert(&aktionen, &CADFensterAktionen::geaendert);
    ASSERT_TRUE(f->aktiv()->ablage().ersetzeDurchImport(cad::testhilfen::leeresDokument(), false));
    test::einDurchlauf();
    // The changed mark is the same before and after, so it cannot be what tells the menus; the
    // lost undo has to be announced in its own right.
    ASSERT_TRUE(f->geaendert());
    EXPECT_EQ(aktionen.canUndo(), false);
    EXPECT_GT(gehoert.count(), 0);
}

TEST(CADFensterAktionen, UndoFollowsTheActiveTabAndTheMenusHearOnlyFlips) {
    Fenster f(true);
    f->neuOhneAssistent();
    // Held on to so that the test can come back to this tab after a second one is opened.
    const auto erste = f->aktiv();
    test::aendereAktives(*f, "eins");
    CADFensterAktionen aktionen(*f);
    QSignalSpy gehoert(&aktionen, &CADFensterAktionen::geaendert);
    EXPECT_EQ(aktionen.canUndo(), true);
    EXPECT_EQ(aktionen.canRedo(), false);

    // Another edit leaves both availabilities as they were.
    test::aendereAktives(*f, "zwei");
    test::einDurchlauf();
    // Undo was available and Redo was not, before and after, so the menus have nothing to refresh.
    EXPECT_EQ(gehoert.count(), 0);

    f->neuOhneAssistent();
    ASSERT_NE(f->aktiv(), erste);
    // Taken while the empty second tab is active, to show that the action looks up its tab when it
    // runs and not when it is handed out.
    const auto undo = aktionen.undo();
    EXPECT_EQ(aktionen.canUndo(), false);
    QTRY_VERIFY_WITH_TIMEOUT(gehoert.count() > 0, 60000);

    // Chosen now, Undo acts on the tab active now.
    f->aktiviere(erste);
    undo();
    // The first undo takes back "zwei" and leaves "eins"; the second takes back "eins" as well, so
    // only Redo remains.
    EXPECT_EQ(erste->ablage().controller()->dokument().titel, "eins");
    undo();
    EXPECT_EQ(aktionen.canUndo(), false);
    EXPECT_EQ(aktionen.canRedo(), true);

    // With the window state gone Undo does nothing and answers false.
    f.state.reset();
    EXPECT_EQ(aktionen.canUndo(), false);
    // Asking for the action and running it must both work without the state; the test passes if
    // nothing happens.
    aktionen.redo()();
}
