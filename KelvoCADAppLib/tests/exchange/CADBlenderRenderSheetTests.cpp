// The render sheet over a fake Blender (a shell script that writes the scene and one picture and
// reports its progress) and over Debian's Blender: refused starts, the three faces, progress,
// cancelling by Escape and by quitting, failures, opening, the hand-over, and pictures of every face.
#include "KelvoCADAppLib/tests/support/CADAppStateTestHilfen.hpp"
#include "KelvoCADAppLib/tests/support/DreiDTestHaus.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include "KelvoCADAppLib/exchange/CADBlenderRenderLaeufe.hpp"
#include "KelvoCADAppLib/exchange/CADBlenderRenderSheetInhalt.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoInteropKit/linked/LinkedObjectRegistry.hpp"
#include "KelvoUI/qt/tests/ThemenBild.hpp"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <atomic>
#include <csignal>
#include <fstream>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <type_traits>

namespace render_sheet_tests {

using namespace kelvo::app;
using namespace kelvo::app::test;
namespace fs = std::filesystem;
namespace DT = kelvo::ui::DesignTokens;
namespace SB = kelvo::cad::CADBlenderSzenenBau;
using Steuerung = CADBlenderRenderSteuerung;

// The order matters: sichtbar() walks this list, so the expected lists below have to name their
// buttons in the same order.
const std::vector<QString> alleKnoepfe{"cad.rendersheet.abbruch",          "common.cancel",
                                       "cad.rendersheet.fertig",           "cad.rendersheet.vorschau",
                                       "cad.rendersheet.rendern",          "cad.rendersheet.oeffnen",
                                       "cad.rendersheet.inBlenderOeffnen", "cad.rendersheet.uebergeben"};

// An environment variable set for one scope.
struct Variable {
    std::string name;
    // Empty when the variable did not exist before, so that the destructor can tell this from an
    // empty value.
    std::optional<std::string> vorher;
    Variable(std::string n, const std::string& wert)
        : name(std::move(n)) {
        // Copied at once, since setenv may invalidate the pointer that getenv returned.
        if (const char* v = std::getenv(name.c_str())) vorher = v;
        ::setenv(name.c_str(), wert.c_str(), 1);
    }
    // Restores the old value or removes the variable, also when an assertion leaves the test
    // early.
    ~Variable() {
        if (vorher)
            ::setenv(name.c_str(), vorher->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
};

// Returns the whole content byte for byte. A file that cannot be opened gives an empty string, so
// a comparison with expected text fails and nothing is thrown.
std::string lies(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A Blender stand-in: logs each run (environment and whether the script asks for 320 × 240), waits
// for "weiter1" before its progress line and for "weiter2" before it ends when `warten`, then saves
// the scene and one turntable picture as the scene script would.
fs::path falscherBlender(const fs::path& ordner, bool warten, const std::string& vorher = {}) {
    const fs::path p = ordner / "blender-falsch.sh";
    // A loop that looks for the release file every 20 ms. Without the file it never ends, which
    // the tests for cancelling and quitting rely on.
    const std::string w1 =
        warten ? "while [ ! -f '" + (ordner / "weiter1").string() + "' ]; do sleep 0.02; done\n" : "";
    // The second gate keeps the process alive after its progress line, so a test can look at the
    // running face before the end.
    const std::string w2 =
        warten ? "while [ ! -f '" + (ordner / "weiter2").string() + "' ]; do sleep 0.02; done\n" : "";
    // The run log is appended to, so a second start would leave a second line. The script relies
    // on its arguments: the third is the scene script that is searched for the size, the sixth the
    // scene file to save. The text in vorher comes first and may end the script before anything
    // else happens.
    std::ofstream(p)
        << "#!/bin/sh\n"
        << vorher
        << "echo \"lauf $KELVOCAD_TURNTABLE $KELVOCAD_PRESET $KELVOCAD_KAMERA $KELVOCAD_ENGINE\" >> '"
        << (ordner / "laeufe.txt").string() << "'\n"
        << "grep -q 'resolution_x = 320' \"$3\" && grep -q 'resolution_y = 240' \"$3\" && echo vorschau >> '"
        << (ordner / "laeufe.txt").string() << "'\n"
        << w1 << "echo 'KELVOCAD_FORTSCHRITT 1 1'\n"
        << w2 << "printf BLEND > \"$6\"\nprintf PNG > \"$KELVOCAD_AUSGABE/turntable-001.png\"\n";
    // The shell script has to be executable, because its path is used as the Blender program
    // itself.
    fs::permissions(p, fs::perms::owner_all);
    return p;
}

// What the sheet handed to the desktop.
struct Aufrufe {
    std::vector<fs::path> geoeffnet;
    // One entry per start: the program first, then its arguments.
    std::vector<std::vector<std::string>> gestartet;
    // What the opener answers; the warnings shown over the sheet (message, informative text).
    std::optional<kelvo::app::CADOeffnerFehlschlag> fehlschlag;
    std::vector<std::pair<QString, QString>> warnungen;
};

// Starts from the standard actions and replaces the three that would reach the desktop or show a
// dialog. The render seam stays the standard one, so the tests with the fake script go through the
// real process handling.
Steuerung::Aktionen aktionenFuer(const std::shared_ptr<Aufrufe>& a) {
    auto aktionen = Steuerung::Aktionen::standard();
    aktionen.oeffnen = [a](const fs::path& p) {
        a->geoeffnet.push_back(p);
        // An empty answer means that the file was opened; a test fills it in to play a machine
        // without an opener.
        return a->fehlschlag;
    };
    aktionen.inBlenderStarten = [a](const std::vector<std::string>& b) { a->gestartet.push_back(b); };
    aktionen.warnung = [a](QWidget*, const QString& nachricht, const QString& info) {
        a->warnungen.emplace_back(nachricht, info);
    };
    return aktionen;
}

// No path stands for a document that was never saved. Every model gets a registry of its own, so
// links from one test do not show up in another.
CADBlenderRenderSheetModell modellFuer(std::optional<fs::path> qvcad) {
    auto dokument = dreiDtest::haus().d;
    dokument.titel = "Haus";
    return CADBlenderRenderSheetModell(std::move(dokument), std::move(qvcad),
                                       std::make_shared<kelvo::interop::LinkedObjectRegistry>(),
                                       "com.kelvocreative.kelvocad");
}

// One open sheet over a window, with its folder and the record of its calls. The folder is
// declared first, so it outlives the sheet and a run that still writes to it.
struct Host {
    Ordner ordner;
    QWidget fenster;
    std::shared_ptr<Aufrufe> aufrufe = std::make_shared<Aufrufe>();
    QPointer<CADBlenderRenderSheetInhalt> blatt;
    // A saved document is one with a path; the file Haus.qvcad itself is not written here. Given
    // actions replace the recording ones completely, and then aufrufe stays empty unless they use
    // it.
    explicit Host(bool gesichert, std::optional<Steuerung::Aktionen> aktionen = std::nullopt) {
        fenster.resize(800, 600);
        fenster.show();
        blatt = new CADBlenderRenderSheetInhalt(
            modellFuer(gesichert ? std::optional(ordner.pfad / "Haus.qvcad") : std::nullopt), &fenster,
            aktionen ? *aktionen : aktionenFuer(aufrufe));
        blatt->open();
    }
    ~Host() {
        // A test may end in the middle of a run, for instance at a failed assertion. The run is
        // cancelled and waited for, so that no process writes into a folder that is being removed.
        // The sheet may already be gone, hence the null checks.
        if (blatt && blatt->steuerung().modell().laeuft) blatt->steuerung().abbrechen();
        (void)QTest::qWaitFor([&] { return !blatt || !blatt->steuerung().modell().laeuft; }, 60000);
        delete blatt.data();
        QCoreApplication::processEvents();
        // processEvents() does not carry out deleteLater() requests made outside a running event
        // loop, so they are sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Reads through the sheet, so it must not be called once a test has deleted the sheet.
    const CADBlenderRenderSheetModell& m() { return blatt->steuerung().modell(); }
    QPushButton* knopf(const char* k) { return blatt->knopf(QString::fromLatin1(k)); }
    // The buttons on show, in the row's order.
    std::vector<QString> sichtbar() {
        std::vector<QString> s;
        // isVisibleTo asks whether a button would show if the sheet did, so hidden buttons are
        // told apart even when the sheet itself is not on screen.
        for (const auto& k : alleKnoepfe)
            if (blatt->knopf(k)->isVisibleTo(blatt)) s.push_back(k);
        return s;
    }
    fs::path renderOrdner() { return ordner.pfad / "Haus-render"; }
};

// The choose face: before a start, after a refused start and after a run without a result.
const std::vector<QString> waehlenKnoepfe{"common.cancel", "cad.rendersheet.vorschau",
                                          "cad.rendersheet.rendern"};
// The done face after a successful run. It shares no button with the choose face.
const std::vector<QString> fertigKnoepfe{"cad.rendersheet.fertig", "cad.rendersheet.oeffnen",
                                         "cad.rendersheet.inBlenderOeffnen", "cad.rendersheet.uebergeben"};

// Two refusals: a document without a path, and a saved one whose Blender path leads nowhere. Both
// have to leave the sheet in the choose face with just the message added.
TEST(CADBlenderRenderSheet, VerweigerterStartZeigtNurDieMeldung) {
    const struct {
        bool gesichert;
        // A null pointer here means that the working fake is used, so the unsaved document is the
        // sole reason for that refusal.
        const char* blender;
        const char* meldung;
        const char* grund;
    } faelle[] = {{false, nullptr, "cad.blender.erstSichern.meldung", "erst_sichern"},
                  {true, "/nonexistent/blender", "cad.blender.hinweis.meldung", "blender_nicht_gefunden"}};
    for (const auto& fall : faelle) {
        Ordner hier;
        // If the fake were started, it would write laeufe.txt into this folder; the check further
        // down looks for that file.
        const fs::path blender = falscherBlender(hier.pfad, false);
        const Variable pfad("KELVOCAD_BLENDER_PFAD", fall.blender ? fall.blender : blender.string());
        LogMitschnitt::shared().neueEintraege();
        Host h(fall.gesichert);
        EXPECT_EQ(h.blatt->width(), CADBlenderRenderSheetInhalt::breite);
        EXPECT_EQ(h.sichtbar(), waehlenKnoepfe);
        EXPECT_FALSE(h.blatt->meldung()->isVisibleTo(h.blatt));
        h.knopf("cad.rendersheet.vorschau")->click();
        EXPECT_TRUE(h.blatt->meldung()->isVisibleTo(h.blatt)) << fall.meldung;
        EXPECT_EQ(h.blatt->meldung()->text(), inspektorText(fall.meldung));
        EXPECT_EQ(h.sichtbar(), waehlenKnoepfe) << "the buttons stay as they were";
        EXPECT_FALSE(h.m().laeuft || h.m().abbruch);
        // The hand-over depends on the saved document and not on Blender: it is possible in the
        // second case although the start was refused.
        EXPECT_EQ(h.blatt->steuerung().kannUebergeben(), fall.gesichert);
        // Gives a start that was merely queued the chance to show itself before the test looks for
        // its traces.
        QCoreApplication::processEvents();
        EXPECT_FALSE(fs::exists(hier.pfad / "laeufe.txt")) << "no Blender started";
        EXPECT_FALSE(fs::exists(h.renderOrdner()));
        const auto e = LogMitschnitt::shared().eintrag("cad_blender_hinweis");
        ASSERT_TRUE(e);
        // Both refusals use the same log entry and differ in the reason.
        EXPECT_EQ(*e->asObject()->get("details")->asObject()->get("reason")->stringValue(), fall.grund);
    }
}

// From Preview to the picture in the render folder, with the progress on the way, a second start
// refused, an older turntable picture and the user's own scene beside the document left alone; then
// opening, and the hand-over twice.
TEST(CADBlenderRenderSheet, VorschauBisZumBildUndUebergabe) {
    Host h(true);
    const fs::path blender = falscherBlender(h.ordner.pfad, true);
    const Variable pfad("KELVOCAD_BLENDER_PFAD", blender.string());
    fs::create_directories(h.renderOrdner());
    // Lies in the render folder and fits the picture names, yet it must not appear among the
    // results of this run.
    std::ofstream(h.renderOrdner() / "turntable-002.png") << "alt";
    // Has the same name as the rendered scene but lies beside the document. The run's own scene
    // belongs in Haus-render, so the content "MEINS" has to survive.
    std::ofstream(h.ordner.pfad / "Haus.blend") << "MEINS";
    LogMitschnitt::shared().neueEintraege();

    h.knopf("cad.rendersheet.vorschau")->click();
    // Already true when the click returns, before the process has reported anything.
    EXPECT_TRUE(h.m().laeuft);
    EXPECT_EQ(h.sichtbar(), std::vector<QString>{"cad.rendersheet.abbruch"});
    EXPECT_TRUE(h.blatt->fortschrittZeile()->isVisibleTo(h.blatt));
    // Until the first progress line arrives, the text gives no numbers.
    EXPECT_EQ(h.blatt->fortschrittText()->text(), inspektorText("cad.rendersheet.laeuft"));
    // The fake writes this line and then stops at its first gate, so from here on the run is
    // certain to be in progress.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(h.ordner.pfad / "laeufe.txt"); }, 60000));
    // Both starts must be ignored while a run is going. The proof comes later, when the run log
    // still holds a single run.
    h.blatt->steuerung().starten(true);
    h.blatt->steuerung().starten(false);
    // Pickers stay usable during a run.
    EXPECT_TRUE(h.blatt->presetWahl()->isEnabled());

    // Opens the first gate; the script now prints its progress line and waits again.
    std::ofstream(h.ordner.pfad / "weiter1") << "";
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.m().fortschritt.has_value(); }, 60000));
    // The script's "1 1" arrives as picture 1 of 1.
    EXPECT_EQ(*h.m().fortschritt, (kelvo::cad::CADBlenderRenderFortschritt{1, 1}));
    EXPECT_EQ(h.blatt->fortschrittText()->text(), inspektorText("cad.rendersheet.fortschritt", 1, 1));
    EXPECT_TRUE(h.m().prozessId.has_value());
    // Opens the second gate: the script writes the scene and the picture and ends.
    std::ofstream(h.ordner.pfad / "weiter2") << "";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !h.m().laeuft; }, 60000));

    ASSERT_TRUE(h.m().ergebnis) << h.m().meldung.value_or("");
    // One picture, the preset "schnell", the camera "vogel" and the engine "zyklen", followed by
    // "vorschau", which the script adds if it finds both 320 and 240 in the scene script.
    EXPECT_EQ(lies(h.ordner.pfad / "laeufe.txt"), "lauf 1 schnell vogel zyklen\nvorschau\n")
        << "one run, one frame, at the preview size";
    // Lists the new picture alone; turntable-002.png from before the run is left out.
    EXPECT_EQ(h.m().ergebnis->bilder, std::vector<fs::path>{h.renderOrdner() / "turntable-001.png"});
    EXPECT_EQ(h.m().ergebnis->blend, h.renderOrdner() / "Haus.blend");
    EXPECT_EQ(h.m().ergebnis->glb, h.renderOrdner() / "Haus.glb");
    EXPECT_EQ(lies(h.ordner.pfad / "Haus.blend"), "MEINS");
    EXPECT_FALSE(h.m().meldung);
    EXPECT_EQ(h.sichtbar(), fertigKnoepfe);
    EXPECT_FALSE(h.blatt->fortschrittZeile()->isVisibleTo(h.blatt));
    const auto e = LogMitschnitt::shared().eintrag("cad_blender_render_sheet");
    ASSERT_TRUE(e);
    EXPECT_EQ(*e->asObject()->get("details")->asObject()->get("kamera")->stringValue(), "vogel");

    const fs::path bild = h.renderOrdner() / "turntable-001.png";
    EXPECT_TRUE(h.blatt->bildPfad()->isVisibleTo(h.blatt));
    EXPECT_TRUE(h.blatt->bildPfad()->text().contains(QString::fromStdString(bild.string())))
        << h.blatt->bildPfad()->text().toStdString();
    h.knopf("cad.rendersheet.oeffnen")->click();
    EXPECT_EQ(h.aufrufe->geoeffnet, std::vector<fs::path>{bild});
    EXPECT_TRUE(h.aufrufe->warnungen.empty());
    // No opener on the machine: the sheet says which file and which opener, not standard error alone.
    h.aufrufe->fehlschlag = kelvo::app::CADOeffnerFehlschlag{"xdg-open", true};
    // Now the opener fails, and exactly one warning has to appear, with the file in its message
    // and the opener in its informative text.
    h.knopf("cad.rendersheet.oeffnen")->click();
    ASSERT_EQ(h.aufrufe->warnungen.size(), 1u);
    EXPECT_TRUE(h.aufrufe->warnungen[0].first.contains("turntable-001.png"))
        << h.aufrufe->warnungen[0].first.toStdString();
    EXPECT_TRUE(h.aufrufe->warnungen[0].second.contains("xdg-open"))
        << h.aufrufe->warnungen[0].second.toStdString();
    // The opener works again, so the later fall-back to the desktop gives no warning.
    h.aufrufe->fehlschlag.reset();
    h.knopf("cad.rendersheet.inBlenderOeffnen")->click();
    ASSERT_EQ(h.aufrufe->gestartet.size(), 1u);
    // Starts the same program that rendered, with the scene from the render folder as its
    // argument.
    EXPECT_EQ(h.aufrufe->gestartet[0],
              (std::vector<std::string>{blender.string(), h.m().ergebnis->blend.string()}));
    {
        // No Blender any more: the desktop opens the scene as it opens the picture.
        const Variable keiner("KELVOCAD_BLENDER_PFAD", "");
        h.knopf("cad.rendersheet.inBlenderOeffnen")->click();
        // Still the one start from before: the second click went to the opener instead.
        EXPECT_EQ(h.aufrufe->gestartet.size(), 1u);
        EXPECT_EQ(h.aufrufe->geoeffnet.back(), h.m().ergebnis->blend);
    }

    // Return hands over in the done face; twice leaves one link for the document and this program.
    const auto& registry = h.m().registry;
    QTest::keyClick(h.blatt, Qt::Key_Return);
    QTest::keyClick(h.blatt, Qt::Key_Return);
    const std::string qvcad = (h.ordner.pfad / "Haus.qvcad").string();
    const auto links = registry->linksForDocument(qvcad);
    // The second Return finds the existing link and adds none, so repeated hand-overs do not pile
    // up.
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].targetApp, "com.kelvocreative.kelvocad");
    EXPECT_EQ(links[0].sourcePath, h.m().ergebnis->glb.string());
    EXPECT_TRUE(h.blatt->isVisible()) << "the hand-over keeps the sheet";

    QTest::keyClick(h.blatt, Qt::Key_Escape);
    EXPECT_FALSE(h.blatt->isVisible()) << "Escape closes the done face";
}

// Signal 0 sends nothing and merely asks whether the process exists. An ended child that nobody
// has waited for still counts, so false also means that it has been collected.
bool prozessLebt(std::int32_t pid) {
    return ::kill(pid, 0) == 0;
}

// Return renders at the preset's size; Escape during the run stops Blender (which would wait for ever)
// and leaves the sheet open in the choose face with the message; a second Escape closes it.
TEST(CADBlenderRenderSheet, EscapeBeendetDenLaufSchnell) {
    Host h(true);
    const fs::path blender = falscherBlender(h.ordner.pfad, true);
    const Variable pfad("KELVOCAD_BLENDER_PFAD", blender.string());
    QTest::keyClick(h.blatt, Qt::Key_Return);
    ASSERT_TRUE(h.m().laeuft) << "Return renders in the choose face";
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.m().prozessId.has_value(); }, 60000));
    // The process id can arrive before the script has done anything. This wait makes sure that its
    // line is in the run log, which is compared at the end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(h.ordner.pfad / "laeufe.txt"); }, 60000));
    // Kept as a copy, because the process is looked for again after the run has ended.
    const std::int32_t pid = *h.m().prozessId;
    EXPECT_TRUE(prozessLebt(pid));

    QTest::keyClick(h.blatt, Qt::Key_Escape);
    EXPECT_TRUE(h.blatt->isVisible()) << "Escape cancels instead of closing";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !h.m().laeuft; }, 60000));
    // The gates were never opened, so the script could not have ended by itself; the cancelling
    // must have stopped it.
    EXPECT_FALSE(prozessLebt(pid));
    EXPECT_EQ(h.m().meldung, inspektorText("cad.rendersheet.abgebrochen").toStdString());
    EXPECT_FALSE(h.m().ergebnis);
    EXPECT_EQ(h.sichtbar(), waehlenKnoepfe);
    // No "vorschau" line follows, so the scene script did not ask for 320 × 240, and a single line
    // means a single run.
    EXPECT_EQ(lies(h.ordner.pfad / "laeufe.txt"), "lauf 1 schnell vogel zyklen\n") << "the preset's own size";
    QTest::keyClick(h.blatt, Qt::Key_Escape);
    EXPECT_FALSE(h.blatt->isVisible());
}

// A cancelled run is logged by the sheet itself, whatever seam rendered it.
TEST(CADBlenderRenderSheet, AbbruchWirdVomBlattGeloggt) {
    auto aktionen = aktionenFuer(std::make_shared<Aufrufe>());
    // The seam throws at once and logs nothing itself, so the entry checked below can come from
    // nowhere but the sheet's side.
    aktionen.renderNaht =
        [](const kelvo::cad::CADDocument&, const fs::path&, const kelvo::cad::CADBlenderRenderOptionen&,
           const kelvo::cad::CADBlenderAbbruch*, const SB::Fortschritt&,
           const SB::Prozess&) -> SB::Ergebnis { throw SB::Fehler(SB::Fehler::Kind::abgebrochen); };
    Host h(true, aktionen);
    // The fake is never run here, but a path to an existing Blender is still needed; without one
    // the start would be refused before the seam is reached.
    const Variable pfad("KELVOCAD_BLENDER_PFAD", falscherBlender(h.ordner.pfad, false).string());
    LogMitschnitt::shared().neueEintraege();
    h.blatt->steuerung().starten(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !h.m().laeuft; }, 60000));
    EXPECT_EQ(h.m().meldung, inspektorText("cad.rendersheet.abgebrochen").toStdString());
    EXPECT_FALSE(h.m().ergebnis);
    const auto e = LogMitschnitt::shared().eintrag("cad_blender_render_abgebrochen");
    ASSERT_TRUE(e);
    // Cancelling is something the user did, so it is logged as an action and not as an error.
    EXPECT_EQ(*e->asObject()->get("level")->stringValue(), "action");
}

// The model is made from the document, its file, the registry and the target application.
static_assert(!std::is_default_constructible_v<CADBlenderRenderSheetModell>);

// Progress and the process id that reach the main thread only after their run ended still land; a
// report of an earlier run does not reach the next one.
TEST(CADBlenderRenderSheet, SpaeteMeldungenNachDemLaufEnde) {
    // Holds the callbacks that the seam was given, so the test can call them after the run is
    // over. The seam runs off the main thread, hence the mutex.
    struct Rueckrufe {
        std::mutex sperre;
        SB::Fortschritt fortschritt;
        SB::Prozess prozess;
    };
    auto rueckrufe = std::make_shared<Rueckrufe>();
    auto aktionen = aktionenFuer(std::make_shared<Aufrufe>());
    aktionen.renderNaht = [rueckrufe](const kelvo::cad::CADDocument&, const fs::path&,
                                      const kelvo::cad::CADBlenderRenderOptionen&,
                                      const kelvo::cad::CADBlenderAbbruch*, const SB::Fortschritt& f,
                                      const SB::Prozess& p) -> SB::Ergebnis {
        const std::lock_guard halt(rueckrufe->sperre);
        // The callbacks come in as references, so copies are kept that stay usable when the seam
        // has returned.
        rueckrufe->fortschritt = f;
        rueckrufe->prozess = p;
        // The run fails without having reported anything, so whatever the model shows later stems
        // from the late calls.
        throw std::runtime_error("kaputt");
    };
    Host h(true, aktionen);
    const Variable pfad("KELVOCAD_BLENDER_PFAD", falscherBlender(h.ordner.pfad, false).string());
    // Sends one progress report and one process id through the callbacks of the latest run, as a
    // straggling worker would.
    const auto spaetMelden = [&](int fertig, std::int32_t pid) {
        SB::Fortschritt f;
        SB::Prozess p;
        {
            // The lock covers just the copying; the callbacks are called without it.
            const std::lock_guard halt(rueckrufe->sperre);
            f = rueckrufe->fortschritt;
            p = rueckrufe->prozess;
        }
        // Called from another thread, so the report takes the same way to the main thread as in a
        // run. The join also makes it fine to capture the locals by reference.
        std::thread([&] {
            f({fertig, 4});
            p(pid);
        }).join();
        // The thread is done, but its reports are still queued for the main thread; here they are
        // delivered.
        QCoreApplication::processEvents();
    };

    h.blatt->steuerung().starten(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !h.m().laeuft; }, 60000));
    ASSERT_FALSE(h.m().fortschritt);
    // Reports 3 of 4 after the end: the numbers land in the model, and yet the run does not count
    // as running again.
    spaetMelden(3, 4711);
    EXPECT_EQ(h.m().fortschritt, (kelvo::cad::CADBlenderRenderFortschritt{3, 4}));
    EXPECT_EQ(h.m().prozessId, 4711);
    EXPECT_FALSE(h.m().laeuft);

    // The second run ends too; the first run's reports stay out of it.
    SB::Fortschritt ersterFortschritt;
    SB::Prozess ersterProzess;
    {
        // Saved before the second start, since the seam then overwrites the stored callbacks with
        // those of the new run.
        const std::lock_guard halt(rueckrufe->sperre);
        ersterFortschritt = rueckrufe->fortschritt;
        ersterProzess = rueckrufe->prozess;
    }
    h.blatt->steuerung().starten(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !h.m().laeuft; }, 60000));
    std::thread([&] {
        ersterFortschritt({1, 9});
        ersterProzess(99);
    }).join();
    QCoreApplication::processEvents();
    // Two things are shown at once: the second start has cleared the 3 of 4 from before, and the
    // first run's 1 of 9 was turned away.
    EXPECT_FALSE(h.m().fortschritt);
    EXPECT_FALSE(h.m().prozessId);
    // The same late call through the second run's callbacks does arrive, so lateness alone is no
    // reason to drop a report.
    spaetMelden(2, 4712);
    EXPECT_EQ(h.m().fortschritt, (kelvo::cad::CADBlenderRenderFortschritt{2, 4}));
    EXPECT_EQ(h.m().prozessId, 4712);
}

// Quitting the application asks every run to stop and waits for it: no Blender stays behind.
TEST(CADBlenderRenderSheet, BeendenStopptLaufendeRender) {
    Host h(true);
    // The gates stay closed, so this run would never end unless it is stopped.
    const Variable pfad("KELVOCAD_BLENDER_PFAD", falscherBlender(h.ordner.pfad, true).string());
    // Changed from the default so that the run log can show that the chosen engine reaches
    // Blender's environment.
    h.blatt->steuerung().setzeEngine(kelvo::cad::CADRenderEngineArt::eevee);
    h.knopf("cad.rendersheet.rendern")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.m().prozessId.has_value(); }, 60000));
    const std::int32_t pid = *h.m().prozessId;
    // At least one, because the count is shared by the whole process.
    EXPECT_GE(CADBlenderRenderLaeufe::shared().laufend(), 1u);
    // Blocks until the runs are over: straight after it, with no event loop in between, the
    // process is gone and the count is 0.
    CADBlenderRenderLaeufe::shared().beenden();
    EXPECT_FALSE(prozessLebt(pid));
    EXPECT_EQ(CADBlenderRenderLaeufe::shared().laufend(), 0u);
    // The model hears of the end through the event loop, which has not turned since, so this needs
    // a wait of its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !h.m().laeuft; }, 60000));
    EXPECT_EQ(h.m().meldung, inspektorText("cad.rendersheet.abgebrochen").toStdString());
    EXPECT_NE(lies(h.ordner.pfad / "laeufe.txt").find(" eevee"), std::string::npos);
}

// A sheet closed and gone during its run: the run ends on its own and is still logged.
TEST(CADBlenderRenderSheet, LaufUeberlebtDasBlatt) {
    Host h(true);
    const Variable pfad("KELVOCAD_BLENDER_PFAD", falscherBlender(h.ordner.pfad, true).string());
    LogMitschnitt::shared().neueEintraege();
    h.knopf("cad.rendersheet.vorschau")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.m().prozessId.has_value(); }, 60000));
    // The gates are still closed, so the sheet really goes away in the middle of its run. From
    // here on h.m() is off limits, and the host's destructor finds a null pointer.
    delete h.blatt.data();
    std::ofstream(h.ordner.pfad / "weiter1") << "";
    std::ofstream(h.ordner.pfad / "weiter2") << "";
    // With the sheet gone there is no model left to ask, so the shared count of runs tells when
    // this one is over.
    ASSERT_TRUE(QTest::qWaitFor([&] { return CADBlenderRenderLaeufe::shared().laufend() == 0; }, 60000));
    QCoreApplication::processEvents();
    // The entry for a successful run is written although no sheet is there to show the result.
    EXPECT_TRUE(LogMitschnitt::shared().eintrag("cad_blender_render_sheet"));
    EXPECT_TRUE(fs::exists(h.renderOrdner() / "turntable-001.png"));
}

// A Blender that fails: its output becomes the message, wrapped within the column, the error is
// logged, and the sheet can start again.
TEST(CADBlenderRenderSheet, FehlschlagZeigtBlendersAusgabe) {
    Host h(true);
    std::string ausgabe = "Szene kaputt";
    // Twelve additions of 21 characters to the first 12 make 264 characters, too many for one line
    // of the column.
    for (int i = 0; i < 12; ++i)
        ausgabe += " weil eine Wand fehlt";
    // The inserted lines write to standard error and leave with code 3, before the fake logs its
    // run or writes a file.
    const Variable pfad(
        "KELVOCAD_BLENDER_PFAD",
        falscherBlender(h.ordner.pfad, false, "echo '" + ausgabe + "' >&2\nexit 3\n").string());
    LogMitschnitt::shared().neueEintraege();
    h.knopf("cad.rendersheet.vorschau")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !h.m().laeuft; }, 60000));
    EXPECT_FALSE(h.m().ergebnis);
    ASSERT_TRUE(h.m().meldung);
    // The output stands inside the translated text, without the line break that echo puts at its
    // end.
    EXPECT_EQ(QString::fromStdString(*h.m().meldung), inspektorText("cad.blender.fehler.szenenbau", ausgabe));
    QCoreApplication::processEvents();
    EXPECT_TRUE(h.blatt->meldung()->isVisible());
    // More than two line heights show that the long text was broken into lines instead of being
    // cut off.
    EXPECT_GT(h.blatt->meldung()->height(), 2 * h.blatt->meldung()->fontMetrics().height()) << "wrapped";
    EXPECT_LE(h.blatt->meldung()->width(), CADBlenderRenderSheetInhalt::spalte);
    EXPECT_EQ(h.sichtbar(), waehlenKnoepfe);
    EXPECT_TRUE(LogMitschnitt::shared().eintrag("cad_blender_render_fehler"));
}

// Width and height from a PNG's header.
std::pair<int, int> pngMasse(const fs::path& p) {
    // A picture that cannot be loaded gives 0 × 0, so the comparison with 320 × 240 fails on a
    // damaged file as well.
    const QImage bild(QString::fromStdString(p.string()));
    return {bild.width(), bild.height()};
}

// Debian's Blender with Cycles at the fast preset: the preview of the saved house is a real picture.
TEST(CADBlenderRenderSheet, VorschauMitEchtemBlender) {
    if (!SB::blenderPfad()) KELVO_WERKZEUG_FEHLT("blender missing");
    Host h(true);
    h.knopf("cad.rendersheet.vorschau")->click();
    ASSERT_TRUE(h.m().laeuft);
    // A real render on whatever machine runs the test, so the limit is four minutes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !h.m().laeuft; }, 240000));
    ASSERT_TRUE(h.m().ergebnis) << h.m().meldung.value_or("");
    ASSERT_EQ(h.m().ergebnis->bilder.size(), 1u);
    const fs::path bild = h.m().ergebnis->bilder[0];
    EXPECT_EQ(bild, h.renderOrdner() / "turntable-001.png");
    EXPECT_EQ(pngMasse(bild), std::make_pair(320, 240));
    const QImage b(QString::fromStdString(bild.string()));
    std::set<QRgb> farben;
    // Every fourth pixel in both directions: 80 × 60, or 4800 samples, of a 320 × 240 picture.
    for (int y = 0; y < b.height(); y += 4)
        for (int x = 0; x < b.width(); x += 4)
            farben.insert(b.pixel(x, y));
    EXPECT_GT(farben.size(), 20u) << "not blank";
    EXPECT_TRUE(fs::exists(h.m().ergebnis->blend));
    // Kept for a person to look at.
    const fs::path ablage = fs::path(KELVO_BINARY_DIR) / "pictures/cad-sheets";
    fs::create_directories(ablage);
    // Overwrites the picture of an earlier test run; without this option copy_file would throw
    // when the file exists.
    fs::copy_file(bild, ablage / "render-blender-preview.png", fs::copy_options::overwrite_existing);
}

// Every face in both themes, over a render seam that waits until released.
TEST(CADBlenderRenderSheet, BilderAllerGesichter) {
    Ordner ordner;
    // Needed to get past the check for Blender; the rendering itself is done by the seam below,
    // and the script does not run.
    const Variable pfad("KELVOCAD_BLENDER_PFAD", falscherBlender(ordner.pfad, false).string());
    const QDir ablage(QStringLiteral(KELVO_BINARY_DIR "/pictures/cad-sheets"));
    for (const DT::Theme* thema : {&DT::Themes::light(), &DT::Themes::dark()}) {
        // A new one for each theme, so the second round waits again. It is atomic because the seam
        // reads it on another thread, and shared because the seam keeps a copy.
        auto frei = std::make_shared<std::atomic<bool>>(false);
        auto aktionen = aktionenFuer(std::make_shared<Aufrufe>());
        aktionen.renderNaht = [frei](const kelvo::cad::CADDocument&, const fs::path& o,
                                     const kelvo::cad::CADBlenderRenderOptionen&,
                                     const kelvo::cad::CADBlenderAbbruch*, const SB::Fortschritt& f,
                                     const SB::Prozess&) {
            // Reports 0 of 1 before it waits, which tells the test that the running face can be
            // photographed.
            f({0, 1});
            while (!frei->load())
                QThread::msleep(5);
            // The paths are merely named and no file is written; the done face is drawn from the
            // result alone.
            return SB::Ergebnis{o / "Haus.blend", o / "Haus.glb", {o / "turntable-001.png"}};
        };
        // Takes one picture in the current theme and checks the fixed width and that more than 10
        // colours occur, so a blank face fails.
        const auto bild = [&](CADBlenderRenderSheetInhalt& blatt, const char* name) {
            const QImage b = kelvo::ui::test::themenBild(blatt, ablage, QString::fromLatin1(name), *thema);
            EXPECT_EQ(b.width(), CADBlenderRenderSheetInhalt::breite) << name;
            std::set<QRgb> farben;
            for (int y = 0; y < b.height(); y += 2)
                for (int x = 0; x < b.width(); x += 2)
                    farben.insert(b.pixel(x, y));
            EXPECT_GT(farben.size(), 10u) << name;
            return b;
        };
        {
            CADBlenderRenderSheetInhalt blatt(modellFuer(std::nullopt), nullptr, aktionen);
            bild(blatt, "render-choose");
            // The document has no path, so this start is refused: the seam is not reached, and the
            // message shows at once without any waiting.
            blatt.steuerung().starten(true);
            bild(blatt, "render-choose-message");
        }
        {
            CADBlenderRenderSheetInhalt blatt(modellFuer(ordner.pfad / "Haus.qvcad"), nullptr, aktionen);
            blatt.steuerung().starten(false);
            // The wait ends with the seam's first report; the seam then holds the run, so the face
            // cannot change while its picture is taken.
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return blatt.steuerung().modell().fortschritt.has_value(); }, 60000));
            bild(blatt, "render-running");
            // Released after the running face has been taken; the seam returns its result and the
            // sheet changes to the done face.
            frei->store(true);
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return blatt.steuerung().modell().ergebnis.has_value(); }, 60000));
            bild(blatt, "render-done");
        }
        // Carries out pending deleteLater() requests, so nothing from one theme's sheets is left
        // when the next round begins.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace render_sheet_tests
