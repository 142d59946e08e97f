#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"
#include "KelvoCADAppLib/tests/support/CADAppStateTestHilfen.hpp"

#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoCADAppLib/state/CADAppDelegate.hpp"
#include "KelvoUI/documentlock/KelvoDokumentSperre.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <csignal>
#include <fstream>

namespace cad_app_lebenslauf_tests {

using namespace kelvo;
using namespace kelvo::app;
using namespace kelvo::app::test;
namespace fs = std::filesystem;

// The recovery is always asked with its question or with none (the window's dialog).
template <typename S>
concept PrueftOhneFrage = requires(S& s) {
    s.pruefeWiederherstellung();
};
static_assert(!PrueftOhneFrage<CADAppState>);
using preferences::RecoveryDecision;
using testwerkzeuge::befehlsAusgabe;
using testwerkzeuge::programmVorhanden;

fs::path dokumentDatei(const fs::path& ziel, const std::string& titel) {
    cad::CADDocument d = cad::testhilfen::leeresDokument();
    d.titel = titel;
    cad::CADDocumentStore::save(d, ziel, nullptr, cad::CADVersion::current);
    return ziel;
}

// The autosave copies in a recovery folder, by file name.
std::vector<std::string> kopien(const fs::path& ordner) {
    std::vector<std::string> namen;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(ordner, ec))
        if (e.path().extension() == ".qvcad") namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
}

std::string titelIn(const fs::path& datei) {
    return cad::CADDocumentStore::load(datei).titel;
}

TEST(CADAppLebenslauf, QuittingAsksEveryChangedSessionOnceAndStopsAtTheFirstCancel) {
    Fenster a, b;
    EXPECT_TRUE(CADAppState::darfAlleBeenden()) << "nothing changed, nothing asked";
    EXPECT_TRUE(a.gefragt->verlust.empty() && b.gefragt->verlust.empty());

    // One changed session shown in both windows: asked once, with the closing buttons.
    aendereAktives(*a, "Geteilt");
    b->uebernehmeOffeneSitzung(a->aktiv(), false);
    a.gefragt->verlustAntwort = b.gefragt->verlustAntwort = 1;
    EXPECT_TRUE(CADAppState::darfAlleBeenden());
    ASSERT_EQ(a.gefragt->verlust.size() + b.gefragt->verlust.size(), 1u);
    EXPECT_TRUE(a->aktiv()->geaendert()) << "don't save leaves the document changed";

    // A second changed document in b behind the shared one: cancel on the first prompt asks no more.
    b->neuOhneAssistent();
    aendereAktives(*b, "Zweites");
    const auto zweites = b->aktiv();
    b->aktiviere(b->sitzungen().front());
    a.gefragt->verlust.clear();
    b.gefragt->verlust.clear();
    a.gefragt->verlustAntwort = b.gefragt->verlustAntwort = 2;
    EXPECT_FALSE(CADAppState::darfAlleBeenden());
    EXPECT_EQ(a.gefragt->verlust.size() + b.gefragt->verlust.size(), 1u);
    EXPECT_NE(b->aktiv()->id, zweites->id) << "the second document was never brought forward";
}

TEST(CADAppLebenslauf, HandedOverFilesAreQueuedOnceAndOpenedOrReportedInTheMainWindow) {
    CADAppDelegate::nimmWartende();
    LogMitschnitt::shared().neueEintraege();
    Fenster f(true);
    const auto haus = dokumentDatei(f.ordner / "Haus.qvcad", "Haus");
    const auto weg = dokumentDatei(f.ordner / "Weg.qvcad", "Weg");
    int meldungen = 0;
    const auto verbindung = QObject::connect(&CADAppDelegate::shared(), &CADAppDelegate::dokumenteUebergeben,
                                             [&] { ++meldungen; });

    CADAppDelegate::nimmAuf({haus});
    CADAppDelegate::nimmAuf({f.ordner / "." / "Haus.qvcad", weg});
    QObject::disconnect(verbindung);
    EXPECT_EQ(meldungen, 2) << "announced also when nothing new was queued";
    EXPECT_EQ(CADAppDelegate::wartendeURLs(), (std::vector<fs::path>{haus, weg}));

    fs::remove(weg);
    f->verarbeiteWartendeURLs();
    EXPECT_TRUE(CADAppDelegate::wartendeURLs().empty());
    ASSERT_EQ(f->sitzungen().size(), 1u) << "opened once, into the start screen's session";
    EXPECT_EQ(f->aktiv()->dokumentURL, haus);
    EXPECT_FALSE(f->startbildschirm());
    ASSERT_EQ(f.gefragt->fehler.size(), 1u);
    EXPECT_EQ(f.gefragt->fehler[0],
              (std::pair<std::string, std::string>{"cad.ablage.fehler.oeffnen", "Weg.qvcad"}));

    const auto eintraege = LogMitschnitt::shared().neueEintraege();
    const auto zeile = [&](const std::string& nachricht) {
        for (const auto& e : eintraege)
            if (*e.asObject()->get("message")->stringValue() == nachricht) return e.serialized();
        return std::string();
    };
    EXPECT_NE(zeile("document_opened").find("external"), std::string::npos);
    EXPECT_NE(zeile("cad_extern_oeffnen_fehlt").find("qvcad"), std::string::npos);
    f->schliesse(f->aktiv());
}

TEST(CADAppLebenslauf, ForeignFilesGoThroughTheImportAndAreLoggedWhateverTheOpenDid) {
    LogMitschnitt::shared().neueEintraege();
    Fenster f;
    const auto dxf = f.ordner / "Plan.DXF";
    std::ofstream(dxf) << "0\nEOF\n";
    std::vector<cad::CADFremdformatArt> importiert;
    bool oeffnet = false;
    f->fremdformatOeffnen = [&](const fs::path&, cad::CADFremdformatArt art) {
        importiert.push_back(art);
        if (oeffnet) f->ersetzeDurchImport(cad::testhilfen::leeresDokument(), false);
    };
    f->oeffneExternesDokument(dxf);
    EXPECT_EQ(importiert.size(), 1u);
    const auto abgebrochen = LogMitschnitt::shared().eintrag("document_opened");
    ASSERT_TRUE(abgebrochen) << "logged also when the import was cancelled";
    EXPECT_NE(abgebrochen->serialized().find("\"dxf\""), std::string::npos) << "lower-cased extension";
    EXPECT_NE(abgebrochen->serialized().find("\"external\""), std::string::npos);

    oeffnet = true;
    f->oeffneExternesDokument(dxf);
    EXPECT_TRUE(LogMitschnitt::shared().eintrag("document_opened"));

    // An extension outside the foreign formats takes the native road (and fails there).
    const auto fremd = f.ordner / "Notiz.xyz";
    std::ofstream(fremd) << "nichts";
    f->oeffneExternesDokument(fremd);
    EXPECT_EQ(importiert.size(), 2u);
    ASSERT_FALSE(f.gefragt->fehler.empty());
    EXPECT_EQ(f.gefragt->fehler.back().first, "cad.ablage.fehler.oeffnen");
}

TEST(CADAppLebenslauf, AutosaveCopiesFollowTheActiveDocumentUntilItIsSaved) {
    if (!programmVorhanden("unzip")) KELVO_WERKZEUG_FEHLT("unzip is not installed");
    Fenster f;
    const fs::path ordner = f.recovery->directory();
    f.recovery->beginSession();

    f->schreibeSicherungskopie(false);
    EXPECT_TRUE(kopien(ordner).empty()) << "an unchanged document gets no copy";

    // The first tick after the first change writes a whole document file with the underlay image.
    aendereAktives(*f, "Erste Fassung");
    const auto unterlage = f->unterlageImportieren(bildBytes("PNG"), 4, 3, "Bestand.png");
    ASSERT_TRUE(unterlage);
    f->schreibeSicherungskopie(false);
    auto namen = kopien(ordner);
    ASSERT_EQ(namen.size(), 1u);
    const fs::path kopie = ordner / namen[0];
    EXPECT_NE(befehlsAusgabe("unzip -t '" + kopie.string() + "' 2>&1").find("No errors detected"),
              std::string::npos);
    EXPECT_NE(befehlsAusgabe("unzip -l '" + kopie.string() + "'").find(unterlage->assetName),
              std::string::npos);

    // Not due again within the interval; written at once when asked to.
    aendereAktives(*f, "Zweite Fassung");
    f->schreibeSicherungskopie(false);
    EXPECT_EQ(titelIn(kopie), "Erste Fassung");
    f->schreibeSicherungskopie(true);
    EXPECT_EQ(titelIn(kopie), "Zweite Fassung");
    EXPECT_EQ(kopien(ordner).size(), 1u) << "the same session overwrites its copy";

    // Saved: the next tick removes the copy.
    f.gefragt->sichernZiel = f.ordner / "Gesichert.qvcad";
    ASSERT_TRUE(f->sichernUnter());
    f->schreibeSicherungskopie(false);
    EXPECT_TRUE(kopien(ordner).empty());
    f->schliesse(f->aktiv());
}

TEST(CADAppLebenslauf, RecoveryRestoresCopiesAsChangedUntitledTabsThatKeepTheirCopy) {
    Fenster f(true);
    const auto startSitzung = f->aktiv()->id;
    const fs::path ordner = f.recovery->directory();
    // The predecessor's copies, the older one written first, and its marker.
    {
        preferences::RecoveryStore vorher("KelvoCAD", ordner.parent_path());
        vorher.beginSession();
        const auto schreibe = [&](const std::string& id, const std::string& titel) {
            vorher.writeSidecar(id, "qvcad", [&](const fs::path& ziel) {
                dokumentDatei(ziel, titel);
                return true;
            });
        };
        schreibe("BBBB", "Alt");
        schreibe("AAAA", "Neu");
        fs::last_write_time(ordner / "BBBB.qvcad", fs::file_time_type::clock::now() - std::chrono::hours(2));
        fs::last_write_time(ordner / "AAAA.qvcad", fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    LogMitschnitt::shared().neueEintraege();
    int gefragt = 0;
    const int wiederhergestellt = f->pruefeWiederherstellung([&] {
        ++gefragt;
        return RecoveryDecision::restore;
    });
    EXPECT_EQ(wiederhergestellt, 2);
    EXPECT_EQ(gefragt, 2);
    ASSERT_EQ(f->sitzungen().size(), 2u);
    EXPECT_EQ(f->sitzungen()[0]->id, startSitzung) << "the first copy fills the untouched start session";
    EXPECT_FALSE(f->startbildschirm());
    std::vector<std::string> titel;
    for (const auto& s : f->sitzungen()) {
        EXPECT_TRUE(s->geaendert());
        EXPECT_FALSE(s->dokumentURL);
        EXPECT_TRUE(s->container) << "the copy is the base of the next save";
        titel.push_back(s->ablage().controller()->dokument().titel);
    }
    EXPECT_EQ(titel, (std::vector<std::string>{"Alt", "Neu"}));
    EXPECT_TRUE(LogMitschnitt::shared().eintrag("document_recovered"));

    // A restored document's next copy overwrites its own file.
    aendereAktives(*f, "Neu, weiter");
    f->schreibeSicherungskopie(false);
    EXPECT_EQ(kopien(ordner), (std::vector<std::string>{"AAAA.qvcad", "BBBB.qvcad"}));
    EXPECT_EQ(titelIn(ordner / "AAAA.qvcad"), "Neu, weiter");

    // A clean end leaves neither copies nor marker; the next start asks nothing.
    CADAppDelegate::zustand = f.state.get();
    CADAppDelegate::beenden();
    CADAppDelegate::zustand = nullptr;
    EXPECT_TRUE(kopien(ordner).empty());
    EXPECT_FALSE(fs::exists(ordner / "session.marker"));
    Fenster danach;
    preferences::RecoveryStore naechster("KelvoCAD", ordner.parent_path());
    CADAppState neuStart({[] { return true; }, [] {}}, &naechster, nullptr, true);
    neuStart.fragen() = fragenFuer(danach.gefragt);
    EXPECT_EQ(neuStart.pruefeWiederherstellung([&] {
        ADD_FAILURE() << "asked after a clean end";
        return RecoveryDecision::restore;
    }),
              0);
}

TEST(CADAppLebenslauf, DiscardedCopiesAreDeletedAndUnreadableOnesKeptAside) {
    Fenster f;
    const fs::path ordner = f.recovery->directory();
    fs::create_directories(ordner);
    std::ofstream(ordner / "session.marker").flush();
    std::ofstream(ordner / "KAPUTT.qvcad") << "kein Dokument";
    dokumentDatei(ordner / "WEG.qvcad", "Weg");
    fs::last_write_time(ordner / "KAPUTT.qvcad", fs::file_time_type::clock::now() - std::chrono::hours(2));

    std::vector<RecoveryDecision> antworten{RecoveryDecision::restore, RecoveryDecision::discard};
    std::size_t n = 0;
    EXPECT_EQ(f->pruefeWiederherstellung([&] { return antworten.at(n++); }), 0);
    EXPECT_EQ(n, 2u);
    EXPECT_TRUE(kopien(ordner).empty());
    const fs::path behalten = ordner / preferences::RecoveryStore::setAsideFolderName / "KAPUTT.qvcad";
    EXPECT_TRUE(fs::exists(behalten)) << "an unreadable copy is kept, not deleted";
    ASSERT_EQ(f.gefragt->fehler.size(), 1u);
    EXPECT_EQ(f.gefragt->fehler[0].first, "cad.wiederherstellung.fehler");
    EXPECT_EQ(f.gefragt->fehler[0].second, behalten.string());
    EXPECT_EQ(f->sitzungen().size(), 1u);
    EXPECT_TRUE(f->aktiv()->istUnberuehrt());
    EXPECT_TRUE(fs::exists(ordner / "session.marker")) << "this process's own session began";
}

TEST(CADAppLebenslauf, RecoveryAtStartRunsOncePerProcessAndNeverInATestRun) {
    Fenster f;
    const bool vorher = CADAppState::wiederherstellungGeprueft;
    CADAppState::wiederherstellungGeprueft = false;
    setenv("KELVOCAD_TESTLAUF", "1", 1);
    EXPECT_EQ(f->pruefeWiederherstellungBeimStart(), -1);
    EXPECT_FALSE(fs::exists(f.recovery->directory() / "session.marker"));
    unsetenv("KELVOCAD_TESTLAUF");
    EXPECT_EQ(f->pruefeWiederherstellungBeimStart(), -1) << "checked once already";
    CADAppState::wiederherstellungGeprueft = vorher;
}

TEST(CADAppLebenslauf, ASessionSignalReleasesLocksAndKeepsCopiesAndMarker) {
    Fenster f;
    const fs::path ordner = f.recovery->directory();
    f.recovery->beginSession();
    aendereAktives(*f);
    f->schreibeSicherungskopie(true);
    const auto datei = dokumentDatei(f.ordner / "Offen.qvcad", "Offen");
    ASSERT_EQ(ui::KelvoDokumentSperre::shared().oeffnen(datei), ui::KelvoDokumentSperre::Zugang::schreibend);
    ASSERT_TRUE(fs::exists(ui::KelvoDokumentSperre::sperrdatei(datei)));

    auto& delegate = CADAppDelegate::shared();
    // The test program's own event loops must keep working.
    int exitCode = 0;
    delegate.schleifeBeenden = [&](int code) { exitCode = code; };
    delegate.installiereBeendenSignale();
    int gemeldet = 0;
    const auto verbindung = QObject::connect(&delegate, &CADAppDelegate::beendenDurchSignal,
                                             [&](int nummer) { gemeldet = nummer; });
    std::raise(SIGTERM);
    QElapsedTimer uhr;
    uhr.start();
    while (!gemeldet && uhr.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QObject::disconnect(verbindung);
    EXPECT_EQ(gemeldet, SIGTERM);
    EXPECT_EQ(exitCode, 128 + SIGTERM);
    EXPECT_FALSE(fs::exists(ui::KelvoDokumentSperre::sperrdatei(datei)));

    CADAppDelegate::zustand = f.state.get();
    CADAppDelegate::beenden();
    CADAppDelegate::zustand = nullptr;
    delegate.entferneBeendenSignale();
    delegate.schleifeBeenden = nullptr;
    EXPECT_EQ(kopien(ordner).size(), 1u);
    EXPECT_TRUE(fs::exists(ordner / "session.marker"));
}

} // namespace cad_app_lebenslauf_tests

namespace cad_app_lebenslauf_tests {

// The main thread never returns to its event loop: the watcher ends the process with the signal's
// status and leaves no lock behind.
TEST(CADAppLebenslauf, ASessionSignalEndsTheProgramAlsoWhileTheMainThreadIsBusy) {
    const Ordner ordner;
    const auto datei = dokumentDatei(ordner.pfad / "Offen.qvcad", "Offen");
    EXPECT_EXIT(
        {
            ui::KelvoDokumentSperre::shared().oeffnen(datei);
            auto& delegate = CADAppDelegate::shared();
            delegate.schleifeBeenden = [](int) {};
            delegate.notAusgangNach = std::chrono::milliseconds(200);
            delegate.installiereBeendenSignale();
            std::raise(SIGTERM);
            const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(120);
            while (std::chrono::steady_clock::now() < ende) {
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(128 + SIGTERM), "");
    EXPECT_FALSE(fs::exists(ui::KelvoDokumentSperre::sperrdatei(datei)));
}

// The event loop takes the signal, but what follows it does not end: the deadline still holds.
TEST(CADAppLebenslauf, ASessionSignalEndsTheProgramAlsoWhenWhatFollowsTheLoopIsSlow) {
    const Ordner ordner;
    const auto datei = dokumentDatei(ordner.pfad / "Offen.qvcad", "Offen");
    EXPECT_EXIT(
        {
            ui::KelvoDokumentSperre::shared().oeffnen(datei);
            auto& delegate = CADAppDelegate::shared();
            int genommen = 0;
            delegate.schleifeBeenden = [&genommen](int code) { genommen = code; };
            delegate.notAusgangNach = std::chrono::milliseconds(200);
            delegate.installiereBeendenSignale();
            std::raise(SIGTERM);
            const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(120);
            while (genommen == 0 && std::chrono::steady_clock::now() < ende)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            if (genommen != 128 + SIGTERM) std::exit(3);
            while (std::chrono::steady_clock::now() < ende) {
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(128 + SIGTERM), "");
    EXPECT_FALSE(fs::exists(ui::KelvoDokumentSperre::sperrdatei(datei)));
}

} // namespace cad_app_lebenslauf_tests
