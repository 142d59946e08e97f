// The window's sheets bound to its state's flags: each flag opens a fresh sheet and closing it by any
// means writes the flag back; the hint alert; the learning package's banner and its picture.
#include "KelvoCADAppLib/tests/support/CADAppStateTestHilfen.hpp"

#include "KelvoCAD/commands/CADAppBefehl.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoCADAppLib/exchange/CADBlenderRenderSheetInhalt.hpp"
#include "KelvoCADAppLib/exchange/CADDruckAssistentView.hpp"
#include "KelvoCADAppLib/exchange/CADMassstabFrageView.hpp"
#include "KelvoCADAppLib/inspectors/DachDesignerView.hpp"
#include "KelvoCADAppLib/plan/FlaechenberechnungView.hpp"
#include "KelvoCADAppLib/plan/PlanExportView.hpp"
#include "KelvoCADAppLib/plan/RaumbuchView.hpp"
#include "KelvoCADAppLib/sheets/CADDialogBlaetter.hpp"
#include "KelvoCADAppLib/sheets/CADEinsteigAssistentView.hpp"
#include "KelvoCADAppLib/sheets/LernpaketHinweisView.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoCADAppLib/view3d/DreiDSzenenBauer.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoPreferences/qt/PreferencesView.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/localisation/MeasurementUnit.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/keymaps/KeymapManager.hpp"
#include "KelvoUI/qt/tests/ThemenBild.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <iterator>
#include <thread>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace dialog_blaetter_tests {

using namespace kelvo::app;
using namespace kelvo::app::test;
using Blatt = CADAppState::Blatt;
namespace DT = kelvo::ui::DesignTokens;

// Plain processEvents() leaves deleteLater() requests posted at this loop level waiting, so the
// second call delivers the DeferredDelete events by name. After it a QPointer to a closed sheet
// reads null, which the tests use to tell a sheet that is merely hidden from one that is
// destroyed.
void aufraeumen() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A window with its state and its sheets, in the order they depend on each other: the sheets are
// built from the state and the window, so both are declared before them. The state is reached
// through f by * and ->, the test folder as f.ordner. With assistentGesehen false the assistant is
// due at once; with zeigen false the window stays hidden, so a test can set something up before
// the first activation.
struct Host {
    Fenster f;
    QWidget fenster;
    std::unique_ptr<CADDialogBlaetter> blaetter;
    explicit Host(bool assistentGesehen = true, bool zeigen = true)
        : f(false, assistentGesehen) {
        fenster.resize(800, 600);
        // Built while the window is still hidden, so the sheets object already exists when the
        // first activation arrives.
        blaetter = std::make_unique<CADDialogBlaetter>(*f, &fenster);
        if (zeigen) zeige();
    }
    // Waits for the activation and not just for the window to appear, because a sheet asked for
    // earlier opens only once its window is active. When this returns, a pending sheet can be
    // looked up.
    void zeige() {
        fenster.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&fenster));
    }
    // The sheets go first, while the state and the window they refer to still exist; the deferred
    // deletions are then run here so that none is left over for the next test.
    ~Host() {
        blaetter.reset();
        aufraeumen();
    }
    // A borrowed pointer, looked up afresh on each call through the active document, so it follows
    // a change of that document. Ownership stays with the document's storage.
    kelvo::cad::CADWerkzeugController* controller() { return f->aktiv()->ablage().controller().get(); }
};

// Takes each sheet through both ways in and both ways out: opened by its menu command and closed
// by Escape, then opened and closed by setting the flag directly.
TEST(CADDialogBlaetter, JedesBlattSchreibtSeineFlaggeZurueck) {
    Host h;
    // titel stays null for a sheet that is recognised by its class; where it is set, the sheet is
    // a plain dialog recognised by its object name.
    struct Fall {
        Blatt blatt;
        kelvo::cad::CADAppBefehl befehl;
        const char* titel;
    };
    using B = kelvo::cad::CADAppBefehl;
    const Fall faelle[] = {
        {Blatt::raumbuch, B::raumbuch, nullptr},
        {Blatt::flaechenberechnung, B::flaechenberechnung, nullptr},
        {Blatt::dachDesigner, B::dachDesigner, nullptr},
        {Blatt::planExport, B::planExportieren, nullptr},
        {Blatt::austauschExport, B::exportieren, "cad.blatt.austauschExport"},
    };
    for (const auto& fall : faelle) {
        h.f->befehlDispatch().ausfuehren(fall.befehl);
        // Held in a QPointer because the test looks at it again after the deletion, when a raw
        // pointer would dangle.
        QPointer<QDialog> erstes = h.blaetter->blatt(fall.blatt);
        ASSERT_TRUE(erstes) << static_cast<int>(fall.blatt);
        // Copied out now, since the message that uses it comes after Escape, when the sheet can no
        // longer be relied on.
        const std::string name = fall.titel ? fall.titel : erstes->metaObject()->className();
        EXPECT_TRUE(erstes->isVisible());
        EXPECT_EQ(erstes->windowModality(), Qt::WindowModal);
        if (fall.blatt == Blatt::dachDesigner) {
            EXPECT_TRUE(qobject_cast<DachDesignerView*>(erstes.data())) << "the roof designer";
        } else if (fall.blatt == Blatt::raumbuch) {
            auto* raumbuch = qobject_cast<RaumbuchView*>(erstes.data());
            ASSERT_TRUE(raumbuch) << "the room schedule";
            // Addresses are compared, not contents: the sheet must work on the active document's
            // own controller, as edits made on another instance would not reach the plan.
            EXPECT_EQ(&raumbuch->controller(), h.controller());
        } else if (fall.blatt == Blatt::planExport) {
            EXPECT_TRUE(qobject_cast<PlanExportView*>(erstes.data())) << "the plan export";
        } else if (fall.blatt == Blatt::flaechenberechnung) {
            auto* flaechen = qobject_cast<FlaechenberechnungView*>(erstes.data());
            ASSERT_TRUE(flaechen) << "the area calculation";
            EXPECT_EQ(&flaechen->controller(), h.controller());
        } else {
            // A sheet of its own names itself by its title key.
            EXPECT_EQ(erstes->objectName().toStdString(), fall.titel);
        }

        // The close-sheet gesture writes the flag back; asking again opens a fresh sheet.
        QTest::keyClick(erstes.data(), Qt::Key_Escape);
        // The flag and the lookup must both have changed by the time the key press returns, before
        // the event queue runs. The dialog object itself lasts until the deferred deletion in the
        // next step.
        EXPECT_FALSE(h.f->zeigt(fall.blatt)) << name;
        EXPECT_FALSE(h.blaetter->blatt(fall.blatt));
        aufraeumen();
        EXPECT_FALSE(erstes) << "the closed sheet is gone";
        h.f->setzeZeigen(fall.blatt, true);
        QPointer<QDialog> zweites = h.blaetter->blatt(fall.blatt);
        ASSERT_TRUE(zweites);
        EXPECT_TRUE(zweites->isVisible());

        // A flag cleared elsewhere closes its sheet.
        h.f->setzeZeigen(fall.blatt, false);
        // Read before the clean-up, while the closed dialog is still waiting for its deletion.
        EXPECT_FALSE(zweites->isVisible());
        EXPECT_FALSE(h.blaetter->blatt(fall.blatt));
        aufraeumen();
    }
}

// Checks that the unit editor writes to the shared preferences store and that a drawing keeps its
// own unit regardless.
TEST(CADDialogBlaetter, EinstellungenMitTastaturUndDenFuenfMasseinheiten) {
    using kelvo::ui::MeasurementUnit;
    kelvo::platform::UserDefaults defaults("kelvo-dialogblaetter-test");
    // Declared before the Host and therefore destroyed after it, so the key map outlives the
    // preferences window that shows the keyboard tab.
    kelvo::ui::KeymapManager keymap("KelvoCAD", defaults);
    Host h;
    h.f->setzeZeigen(Blatt::einstellungen, true);
    auto* view = qobject_cast<kelvo::preferences::PreferencesView*>(h.blaetter->blatt(Blatt::einstellungen));
    ASSERT_NE(view, nullptr);
    QStringList tabs;
    for (int i = 0; i < view->tabs()->count(); ++i)
        tabs << view->tabs()->widget(i)->objectName();
    EXPECT_TRUE(tabs.contains("preferences.tab.keyboard")) << tabs.join(",").toStdString();
    // The window edits the suite's measurement unit through the store the state has (here the
    // shared one), whatever unit blank drawings measure in.
    auto& store = kelvo::preferences::PreferencesStore::shared();
    auto* einheit = view->findChild<QComboBox*>("preferences.editor.measurementUnit");
    ASSERT_NE(einheit, nullptr);
    const MeasurementUnit alle[] = {MeasurementUnit::points, MeasurementUnit::pixels,
                                    MeasurementUnit::millimeters, MeasurementUnit::centimeters,
                                    MeasurementUnit::inches};
    ASSERT_EQ(einheit->count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(einheit->itemText(i).toStdString(),
                  kelvo::ui::title(alle[i]) + " (" + kelvo::ui::suffix(alle[i]) + ")")
            << i;
    // The editor's row equals the position in alle, so centimetres would be row 3. A unit missing
    // from the list would give 5, one past the last row, and fail the comparison.
    EXPECT_EQ(einheit->currentIndex(),
              std::find(std::begin(alle), std::end(alle), store.measurementUnit()) - alle);
    // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user, so
    // the test emits it by hand to stand for the click.
    einheit->setCurrentIndex(3);
    emit einheit->activated(3);
    // The first check reads the stored value, the second the value the store resolves for its
    // callers; the choice has to arrive in both.
    EXPECT_EQ(store.appSpecific().measurementUnit, MeasurementUnit::centimeters);
    EXPECT_EQ(store.measurementUnit(), MeasurementUnit::centimeters);
    // The blank drawing still measures in metres although the suite's unit is now centimetres.
    EXPECT_EQ(h.controller()->effektiveEinheit(), kelvo::cad::CADVorlagenWerte::Einheiten::m);
    // The store is shared by the whole process, so without the reset later tests would start with
    // centimetres.
    store.resetMeasurementUnit();
    h.f->setzeZeigen(Blatt::einstellungen, false);
}

// A sheet asked for while the window is hidden opens once the window is shown and active, above it
// with the focus; hidden again, the window waits for its next activation.
TEST(CADDialogBlaetter, BlaetterWartenAufDasAktiveFenster) {
    Host h(true, false);
    h.f->setzeZeigen(Blatt::raumbuch, true);
    EXPECT_FALSE(h.blaetter->blatt(Blatt::raumbuch));
    h.fenster.show();
    // show() returns before the window system reports the activation, and no events are processed
    // in between, so the sheet must still be missing here.
    EXPECT_FALSE(h.blaetter->blatt(Blatt::raumbuch)) << "shown, not yet active";
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h.fenster));
    QPointer<QDialog> blatt = h.blaetter->blatt(Blatt::raumbuch);
    ASSERT_TRUE(blatt);
    EXPECT_TRUE(blatt->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(blatt.data())) << "the sheet takes the focus";

    h.f->setzeZeigen(Blatt::raumbuch, false);
    // The flag is cleared before hiding, so that the second half starts with no sheet open and
    // tests a request made while the window is hidden again, not one carried over.
    h.fenster.hide();
    aufraeumen();
    h.f->setzeZeigen(Blatt::flaechenberechnung, true);
    h.fenster.show();
    EXPECT_FALSE(h.blaetter->blatt(Blatt::flaechenberechnung));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&h.fenster));
    EXPECT_TRUE(h.blaetter->blatt(Blatt::flaechenberechnung));
    h.f->setzeZeigen(Blatt::flaechenberechnung, false);
}

// The constructor already waits for the activation, so the assistant is open by the time its
// lookup runs.
TEST(CADDialogBlaetter, AssistentBeimStartUndSeinSchliessen) {
    Host h(false);
    auto* assistent = qobject_cast<CADEinsteigAssistentView*>(h.blaetter->blatt(Blatt::assistent));
    ASSERT_TRUE(assistent) << "a new window state opens the assistant while it was not seen";
    EXPECT_TRUE(assistent->isVisible());
    // Finishing goes through the window state, whose flag closes the sheet.
    h.f->waehleVorlage(kelvo::cad::CADZeichnungsVorlage::leeresBlatt);
    EXPECT_FALSE(h.blaetter->blatt(Blatt::assistent));
    // The raw pointer still holds because no deferred deletion has been run since the flag closed
    // the sheet.
    EXPECT_FALSE(assistent->isVisible());
}

TEST(CADDialogBlaetter, DerAssistentWartetAufEinOffenesAlarmfenster) {
    // A first start with a file that reports losses: the alert is up, modal, while the window shows.
    Host h(false, false);
    auto* alarm = new QMessageBox(QMessageBox::Warning, QStringLiteral("Verlust"), QStringLiteral("Text"),
                                  QMessageBox::Ok, &h.fenster);
    // Turns null if the box is destroyed before the timer's code runs, which is why that code
    // tests it before clicking.
    QPointer<QMessageBox> offen(alarm);
    bool assistentWartete = false;
    // exec() blocks the test in its own event loop, so the steps that show the window and answer
    // the alert are queued beforehand and run inside that loop.
    QTimer::singleShot(0, &h.fenster, [&] {
        h.fenster.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&h.fenster));
        // Gives an assistant that does not wait enough time to appear; without the pause its
        // absence would prove nothing. The result is kept in a variable and checked once the alert
        // has closed.
        QTest::qWait(300);
        assistentWartete = !h.blaetter->blatt(Blatt::assistent);
        // The alert can be answered: its OK closes it.
        if (offen) QTest::mouseClick(offen->button(QMessageBox::Ok), Qt::LeftButton);
    });
    // The alert is also the timer's context object, so deleting it below cancels the guard if it
    // has not fired.
    QTimer::singleShot(10000, alarm, &QDialog::reject); // a guard against a blocked alert
    alarm->exec();
    delete alarm;
    EXPECT_TRUE(assistentWartete) << "no second modal window over the alert";
    // Then the assistant comes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return h.blaetter->blatt(Blatt::assistent) != nullptr; }, 5000));
    // Fetched again after the wait, and asserted, because the wait is only an expectation and may
    // have run out without a sheet.
    QPointer<QDialog> assistent = h.blaetter->blatt(Blatt::assistent);
    ASSERT_TRUE(assistent);
    EXPECT_TRUE(assistent->isVisible());
    QTest::keyClick(assistent.data(), Qt::Key_Escape);
    EXPECT_FALSE(h.f->zeigt(Blatt::assistent));
}

TEST(CADDialogBlaetter, DerAssistentWartetAufDieErsteSzene) {
    // A first start with a big plan: its 3D scene is still being built when the window shows. Opened
    // then, the assistant could not answer a key until the scene is built and drawn.
    Host h(false, false);
    // Written by the test and polled by the build function, which must run on another thread: on
    // this one its loop would block the test before it could set the flag. Hence the atomic.
    std::atomic<bool> weiter{false};
    bool uebergeben = false;
    DreiDSzenenBauer bauer(&h.fenster);
    // The second function receives the finished scene. It sets uebergeben, by which the end of the
    // test can tell that the handover came before the assistant.
    bauer.baue(
        [&] {
            while (!weiter)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return kelvo::cad::CADSzene{};
        },
        [&](kelvo::cad::CADSzene) { uebergeben = true; });
    h.zeige();
    QTest::qWait(300);
    // An expectation and not an assertion, so that a failure still reaches the next line.
    // Returning early would leave the build function looping with nobody to release it.
    EXPECT_FALSE(h.blaetter->blatt(Blatt::assistent)) << "not while the scene is built";
    weiter = true;
    EXPECT_TRUE(QTest::qWaitFor([&] { return h.blaetter->blatt(Blatt::assistent) != nullptr; }, 5000));
    EXPECT_TRUE(uebergeben) << "the scene was handed over first";
}

TEST(CADDialogBlaetter, DerAssistentWartetAufDasDokumentDasGelesenWird) {
    // A first start with a big file given: its read is under way when the window shows. Opened then,
    // the assistant could not answer a key while the document arrives.
    Host h(false, false);
    // A gate for the read: it stays shut until set_value(), which holds the document back for as
    // long as the test needs.
    std::promise<void> tor;
    std::shared_future<void> offen = tor.get_future().share();
    // Replaces the way the state runs its background read, putting the gate in front of it. The
    // future is shared and captured by value because std::function needs a copyable callable,
    // which a plain std::future would prevent.
    h.f->nebenherLesen = [offen](const std::function<void()>& lesen) {
        offen.wait();
        lesen();
    };
    const auto datei = h.f.ordner / "Gross.qvcad";
    kelvo::cad::CADDocumentStore::save(kelvo::cad::CADDocument::neu("Gross"), datei, nullptr,
                                       kelvo::cad::CADVersion::current);
    // Opened before the window is shown, so the read is already pending at the first activation,
    // when the assistant would otherwise appear.
    h.f->oeffnen(datei);
    h.zeige();
    QTest::qWait(300);
    EXPECT_FALSE(h.blaetter->blatt(Blatt::assistent)) << "not while the file is read";
    // Reached even if the check above fails, which keeps the waiting reader from being stuck at
    // the gate.
    tor.set_value();
    EXPECT_TRUE(QTest::qWaitFor([&] { return h.blaetter->blatt(Blatt::assistent) != nullptr; }, 5000));
    EXPECT_EQ(h.f->aktiv()->dokumentURL, datei) << "the document arrived first";
}

TEST(CADDialogBlaetter, RenderBlattEinesUnbenanntenDokuments) {
    Host h;
    h.f->befehlDispatch().ausfuehren(kelvo::cad::CADAppBefehl::blenderRender);
    auto* blatt = qobject_cast<CADBlenderRenderSheetInhalt*>(h.blaetter->blatt(Blatt::blenderRender));
    ASSERT_TRUE(blatt);
    const auto& m = blatt->steuerung().modell();
    // An unnamed document has no file, so the path is empty while the document itself is handed
    // over from the controller.
    EXPECT_FALSE(m.qvcad);
    EXPECT_EQ(m.zielApp, "com.kelvocreative.kelvocad");
    EXPECT_EQ(m.registry, kelvo::interop::linkedObjectRegistry());
    EXPECT_EQ(m.dokument, h.controller()->dokument());
    EXPECT_EQ(m.preset, kelvo::cad::CADBlenderRenderOptionen::Preset::schnell);
    EXPECT_EQ(m.engine, kelvo::cad::CADRenderEngineArt::zyklen);
    EXPECT_EQ(m.kamera, kelvo::cad::CADBlenderRenderOptionen::Kamera::vogel);
    // One check that a fresh sheet carries no trace of a run: no running flag, result, message,
    // progress, process or cancel request.
    EXPECT_FALSE(m.laeuft || m.ergebnis || m.meldung || m.fortschritt || m.prozessId || m.abbruch);

    // A saved document's sheet gets its file.
    QTest::keyClick(blatt, Qt::Key_Escape);
    EXPECT_FALSE(h.f->zeigt(Blatt::blenderRender));
    aufraeumen();
    // Only the address is set and no file is written: the sheet takes the path from the active
    // document when it opens, which is why the first one had to be closed before.
    h.f->aktiv()->dokumentURL = h.f.ordner / "haus.qvcad";
    h.f->setzeZeigen(Blatt::blenderRender, true);
    auto* zweites = qobject_cast<CADBlenderRenderSheetInhalt*>(h.blaetter->blatt(Blatt::blenderRender));
    ASSERT_TRUE(zweites);
    EXPECT_EQ(zweites->steuerung().modell().qvcad, h.f.ordner / "haus.qvcad");
}

TEST(CADDialogBlaetter, DruckAssistentMitDemController) {
    Host h;
    h.f->befehlDispatch().ausfuehren(kelvo::cad::CADAppBefehl::druckAssistent);
    auto* blatt = qobject_cast<CADDruckAssistentView*>(h.blaetter->blatt(Blatt::druckAssistent));
    ASSERT_TRUE(blatt);
    EXPECT_TRUE(blatt->isVisible());
    QTest::keyClick(blatt, Qt::Key_Escape);
    EXPECT_FALSE(h.f->zeigt(Blatt::druckAssistent));
}

// This sheet hangs on a request held by the state instead of a flag, so closing it must empty the
// request.
TEST(CADDialogBlaetter, MassstabFrageWirdBeimSchliessenVerworfen) {
    Host h;
    // The test creates no file at this path; the request is compared as a value with the one the
    // sheet holds.
    CADMassstabAnfrage anfrage(kelvo::UUID::generate(), "/tmp/modell.stl", 1000, std::nullopt);
    h.f->setzeMassstabAnfrage(anfrage);
    auto* blatt = qobject_cast<CADMassstabFrageView*>(h.blaetter->massstabBlatt());
    ASSERT_TRUE(blatt);
    EXPECT_EQ(blatt->anfrage(), anfrage);
    QTest::keyClick(blatt, Qt::Key_Escape);
    EXPECT_FALSE(h.f->massstabAnfrage());
    EXPECT_FALSE(h.blaetter->massstabBlatt());
}

TEST(CADDialogBlaetter, GleicherHinweisZweimalZeigtZweimal) {
    Host h;
    for (int runde = 0; runde < 2; ++runde) {
        // The text is the same in both rounds. The second must raise an alert of its own, which
        // rests on the first hint having been cleared in between.
        h.controller()->hinweis.setze(std::string("Kein Geschoss aktiv."));
        QPointer<QMessageBox> alarm = h.blaetter->hinweisAlarm();
        ASSERT_TRUE(alarm) << runde;
        EXPECT_TRUE(alarm->isVisible());
        // Titled by the hint title, the hint itself as the message below it.
        EXPECT_EQ(alarm->text(), inspektorText("s30.cad.hinweis.titel"));
        EXPECT_EQ(alarm->informativeText(), QStringLiteral("Kein Geschoss aktiv."));
        // An alert of the hint text and its title only: no icon beside them.
        EXPECT_EQ(alarm->icon(), QMessageBox::NoIcon);
        ASSERT_EQ(alarm->buttons().size(), 1);
        // The single button dismisses the alert and confirms nothing, so it has the reject role.
        EXPECT_EQ(alarm->buttonRole(alarm->buttons().front()), QMessageBox::RejectRole);
        // The hint is checked after a pass through the event queue, while the alert is still up:
        // clearing it must not close the alert, which the click below still needs.
        aufraeumen();
        EXPECT_FALSE(h.controller()->hinweis()) << "delivered hints are cleared";
        alarm->buttons().front()->click();
        aufraeumen();
        EXPECT_FALSE(alarm);
        EXPECT_FALSE(h.blaetter->hinweisAlarm());
    }
}

// A failed check with three reasons, given as text keys. Their order matters, as the tests below
// compare the banner's lines with it one by one.
kelvo::cad::CADLernpaketPruefErgebnis dreiGruende() {
    return {false,
            {"cad.lernpaket.pruefung.wandAnzahl", "cad.lernpaket.pruefung.tuerAnzahl",
             "cad.lernpaket.pruefung.raumAnzahl"}};
}

TEST(CADDialogBlaetter, BannerBisZumSchliessen) {
    Host h;
    EXPECT_FALSE(h.blaetter->banner());
    h.f->setzeLernpaketErgebnis(
        CADAppState::LernpaketErgebnis{kelvo::cad::CADLernpaket::zimmerInFuenfMinuten, dreiGruende()});
    QPointer<LernpaketHinweisView> banner = h.blaetter->banner();
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->gruende().size(), 3u);
    QTest::mouseClick(banner->schliessenKnopf(), Qt::LeftButton);
    // The click on the banner must empty the state's result, as the banner is shown for as long as
    // there is one.
    EXPECT_FALSE(h.f->lernpaketErgebnis());
    EXPECT_FALSE(h.blaetter->banner());
    // A passed check comes as a new banner.
    h.f->setzeLernpaketErgebnis(CADAppState::LernpaketErgebnis{
        kelvo::cad::CADLernpaket::zimmerInFuenfMinuten, kelvo::cad::CADLernpaketPruefErgebnis::bestanden()});
    ASSERT_TRUE(h.blaetter->banner());
    EXPECT_TRUE(h.blaetter->banner()->ergebnis().gueltig);
}

TEST(LernpaketHinweisView, InhaltUndEinKlickEinAufruf) {
    int geschlossen = 0;
    // The callback merely counts, so the view stays alive after the click and can be examined
    // further.
    LernpaketHinweisView fehler(dreiGruende(), [&] { ++geschlossen; });
    EXPECT_EQ(fehler.glyph()->glyph(), kelvo::ui::KelvoGlyph::warning);
    EXPECT_FALSE(fehler.glyph()->aktiv());
    EXPECT_TRUE(fehler.titel()->font().bold());
    ASSERT_EQ(fehler.gruende().size(), 3u);
    const char* schluessel[] = {"cad.lernpaket.pruefung.wandAnzahl", "cad.lernpaket.pruefung.tuerAnzahl",
                                "cad.lernpaket.pruefung.raumAnzahl"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fehler.gruende()[i]->text(), QStringLiteral("• ") + inspektorText(schluessel[i]));
    QTest::mouseClick(fehler.schliessenKnopf(), Qt::LeftButton);
    EXPECT_EQ(geschlossen, 1);
    // One accessibility element that contains its children.
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(&fehler);
    ASSERT_NE(zugang, nullptr);
    EXPECT_EQ(zugang->role(), QAccessible::Grouping);
    EXPECT_GT(zugang->childCount(), 0);

    LernpaketHinweisView gut({true, {}}, [] {});
    EXPECT_EQ(gut.glyph()->glyph(), kelvo::ui::KelvoGlyph::checkCircle);
    EXPECT_TRUE(gut.glyph()->aktiv());
    EXPECT_TRUE(gut.gruende().empty());
    EXPECT_EQ(gut.titel()->text(), inspektorText("cad.lernpaket.pruefung.bestanden"));

    // A reason longer than the banner wraps instead of widening it.
    LernpaketHinweisView lang({false, {std::string(300, 'x') + " " + std::string(200, 'y')}}, [] {});
    // Shown and given one event pass so that the layout has settled before the width is read. The
    // text has a single space between runs of 300 and 200 letters, so it cannot fit on one line.
    lang.show();
    QApplication::processEvents();
    EXPECT_EQ(lang.width(), LernpaketHinweisView::breite);
    EXPECT_GT(lang.sizeHint().height(), gut.sizeHint().height());
}

TEST(LernpaketHinweisView, CardIsSetOffByItsShadowAlone) {
    LernpaketHinweisView banner(dreiGruende(), [] {});
    // The banner is not shown here, so it gets its natural size by hand before it is rendered.
    banner.resize(banner.sizeHint());
    // Black at a third, blur radius 6, two points down.
    const auto* schatten = qobject_cast<QGraphicsDropShadowEffect*>(banner.graphicsEffect());
    ASSERT_NE(schatten, nullptr);
    EXPECT_EQ(schatten->blurRadius(), 6.0);
    // Alpha 84 of 255 is about 0.33.
    EXPECT_EQ(schatten->color(), QColor(0, 0, 0, 84));
    EXPECT_EQ(schatten->offset(), QPointF(0, 2));

    // Without the shadow, on magenta: the card's top edge is its fill half over the ground, no line.
    banner.setGraphicsEffect(nullptr);
    QImage bild(banner.size(), QImage::Format_ARGB32);
    bild.fill(QColor(255, 0, 255));
    banner.render(&bild);
    const int x = banner.width() / 2;
    // Four pixels below the top, in the middle column, the colour is the plain fill; row 0 of the
    // same column is the edge to compare with it.
    const QColor fuellung = bild.pixelColor(x, 4);
    const QColor kante = bild.pixelColor(x, 0);
    // Allows for rounding and for an edge that is not covered by exactly half.
    const auto nahe = [](int a, int b) { return std::abs(a - b) <= 24; };
    // Half the fill over magenta (255, 0, 255) is the mean of the two for each channel. A fill of
    // (240, 240, 240) gives about (247, 120, 247), a dark one of (40, 40, 40) about (147, 20,
    // 147). An outline in a colour of its own would fall outside the tolerance.
    EXPECT_TRUE(nahe(kante.red(), (fuellung.red() + 255) / 2) && nahe(kante.green(), fuellung.green() / 2) &&
                nahe(kante.blue(), (fuellung.blue() + 255) / 2))
        << "edge " << kante.name().toStdString() << " over fill " << fuellung.name().toStdString();
}

// Draws the banner in the light and the dark theme, with a fresh host for each so that nothing
// carries over, and checks the picture as well as the layout.
TEST(LernpaketHinweisViewBild, DreiGruendeBeideThemen) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/cad-sheets"));
    for (const DT::Theme* thema : {&DT::Themes::light(), &DT::Themes::dark()}) {
        QWidget host;
        host.resize(420, 200);
        host.setAutoFillBackground(true);
        auto* liste = new QVBoxLayout(&host);
        // The side margins leave 420 - 20 - 20 = 380 points, the width expected of the banner
        // below.
        liste->setContentsMargins(20, 12, 20, 12);
        auto* banner = new LernpaketHinweisView(
            dreiGruende(), [] {}, &host);
        liste->addWidget(banner, 0, Qt::AlignTop);
        const QImage bild =
            kelvo::ui::test::themenBild(host, ordner, QStringLiteral("learning-banner"), *thema);
        EXPECT_EQ(banner->width(), 380);
        // The warning glyph is drawn in orange.
        const QRect g = banner->glyph()->geometry().translated(banner->mapTo(&host, QPoint(0, 0)));
        int orange = 0;
        for (int y = g.top(); y <= g.bottom(); ++y)
            for (int x = g.left(); x <= g.right(); ++x) {
                const QColor c(bild.pixel(x, y));
                // Counts strong red with middling green and little blue: (255, 150, 0) counts,
                // while a yellow such as (255, 220, 0) and a grey do not.
                if (c.red() > 200 && c.green() > 100 && c.green() < 190 && c.blue() < 90) ++orange;
            }
        // A low bar, since the glyph is small and its blended edge pixels may fall outside the
        // colour range.
        EXPECT_GT(orange, 5);
        // The reasons stand below the title, in order.
        EXPECT_LT(banner->titel()->y(), banner->gruende()[0]->y());
        EXPECT_LT(banner->gruende()[0]->y(), banner->gruende()[1]->y());
        EXPECT_LT(banner->gruende()[1]->y(), banner->gruende()[2]->y());
    }
}

} // namespace dialog_blaetter_tests
