#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCADAppLib/tests/support/CADAppStateTestHilfen.hpp"
#include "KelvoCADAppLib/tests/support/KatalogTestHilfen.hpp"

#include "KelvoCAD/geometry/CADMassParser.hpp"
#include "KelvoCAD/model/CADUnterlage.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoCADAppLib/state/CADSicherungsPlan.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoPreferences/PreferencesStore.hpp"
#include "KelvoPreferences/RecentDocuments.hpp"
#include "KelvoUI/documentlock/KelvoDokumentSperre.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <QTimer>
#include <QWidget>

#include <fstream>
#include <future>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace cad_app_state_wege_tests {

using namespace kelvo;
using namespace kelvo::app;
using namespace kelvo::app::test;
namespace fs = std::filesystem;
using katalogtest::warteBis;
using testwerkzeuge::befehlsAusgabe;
using testwerkzeuge::programmVorhanden;

fs::path sperrdatei(const fs::path& url) {
    return ui::KelvoDokumentSperre::sperrdatei(url);
}

std::string zipListe(const fs::path& datei) {
    return befehlsAusgabe("unzip -l '" + datei.string() + "' 2>&1");
}

struct Fremdliste : preferences::SystemRecentDocuments {
    std::vector<fs::path> notiert;
    void noteNewRecentDocument(const fs::path& d) override { notiert.push_back(d); }
    void clearRecentDocuments() override {}
};

// Saves the active document of a fresh window as `name` in its folder.
fs::path gesichertesDokument(Fenster& f, const std::string& name, const std::string& titel = "Entwurf") {
    aendereAktives(*f, titel);
    const auto ziel = f.ordner / name;
    EXPECT_TRUE(f->sichern(ziel));
    return ziel;
}

TEST(CADAppStateWege, SavingWritesTheFileTakesTheLockAndSaveAsMovesIt) {
    if (!programmVorhanden("unzip")) KELVO_WERKZEUG_FEHLT("unzip is not installed");
    LogMitschnitt::shared().neueEintraege();
    Fenster f;
    const auto haus = gesichertesDokument(f, "Haus.qvcad", "Mein Haus");
    ASSERT_TRUE(fs::exists(haus));
    const auto liste = zipListe(haus);
    EXPECT_NE(liste.find("meta.json"), std::string::npos) << liste;
    EXPECT_NE(liste.find("document.json"), std::string::npos) << liste;
    EXPECT_TRUE(fs::exists(f.ordner / ".Haus.qvcad~lock~"));
    EXPECT_EQ(f->tabs()[0].title, "Haus");
    EXPECT_FALSE(f->geaendert());
    EXPECT_EQ(f->aktiv()->dokumentURL, haus);
    EXPECT_TRUE(f->aktiv()->container);
    const auto eintrag = LogMitschnitt::shared().eintrag("cad_ablage_sichern");
    ASSERT_TRUE(eintrag);
    EXPECT_NE(eintrag->serialized().find("qvcad"), std::string::npos);

    // Save as: the prompt proposes the title, the lock follows the file.
    fs::create_directories(f.ordner / "neu");
    f.gefragt->sichernZiel = f.ordner / "neu" / "Villa.qvcad";
    aendereAktives(*f, "Villa am See");
    EXPECT_TRUE(f->sichernUnter());
    EXPECT_EQ(f.gefragt->sichernVorschlaege.back(), "Villa am See.qvcad");
    EXPECT_FALSE(fs::exists(f.ordner / ".Haus.qvcad~lock~"));
    EXPECT_TRUE(fs::exists(f.ordner / "neu" / ".Villa.qvcad~lock~"));
    EXPECT_EQ(f->tabs()[0].title, "Villa") << "the file name, not the title";
    f->schliesse(f->aktiv());
    EXPECT_FALSE(fs::exists(f.ordner / "neu" / ".Villa.qvcad~lock~")) << "closing releases the lock";

    // The command-line program reads what the window wrote.
    const fs::path cli = fs::path(KELVO_BINARY_DIR) / "kelvocad-cli" / "kelvocad-cli";
    ASSERT_TRUE(fs::exists(cli)) << "build kelvocad-cli first";
    const auto gelesen = befehlsAusgabe("'" + cli.string() + "' lesen '" +
                                        (f.ordner / "neu" / "Villa.qvcad").string() + "' 2>&1");
    EXPECT_NE(gelesen.find("Villa am See"), std::string::npos) << gelesen;
}

TEST(CADAppStateWege, SavingNotesTheRecentDocumentsInFront) {
    Ordner wurzel;
    platform::PlatformFolders::setOverrideRoot(wurzel.pfad);
    {
        platform::UserDefaults defaults("kelvo-appstate-test");
        preferences::PreferencesStore store(std::string("KelvoCAD"), defaults);
        Ordner recovery;
        preferences::RecoveryStore rs("KelvoCAD", recovery.pfad);
        CADAppState state({[] { return true; }, [] {}}, &rs, &store, false);
        Fremdliste fremd;
        state.systemZuletzt = &fremd;
        ASSERT_TRUE(state.sichern(wurzel / "A.qvcad"));
        ASSERT_TRUE(state.sichern(wurzel / "B.qvcad"));
        const auto urls = preferences::RecentDocuments::urls(store);
        ASSERT_EQ(urls.size(), 2u);
        EXPECT_EQ(urls[0].filename(), "B.qvcad");
        EXPECT_EQ(fremd.notiert.size(), 2u);
    }
    platform::PlatformFolders::setOverrideRoot(std::nullopt);
}

// Blank drawings measure in metres, whatever the settings hold: neither the suite's measurement unit
// nor the "drawingUnit" an earlier version kept in the app's record reaches them.
TEST(CADAppStateWege, BlankDrawingsMeasureInMetresWhateverTheSettingsHold) {
    using Einheiten = cad::CADVorlagenWerte::Einheiten;
    Ordner wurzel;
    platform::PlatformFolders::setOverrideRoot(wurzel.pfad);
    {
        platform::UserDefaults defaults("kelvo-appstate-einheit");
        const std::string schluessel = preferences::PreferencesStore::appKey("KelvoCAD");
        defaults.set(
            schluessel,
            json::JSONValue::parse(R"({"appID":"KelvoCAD","drawingUnit":"mm","measurementUnit":"inches"})"));
        preferences::PreferencesStore store(std::string("KelvoCAD"), defaults);
        // The stored record is read, not replaced by the defaults.
        EXPECT_EQ(store.appSpecific().measurementUnit, ui::MeasurementUnit::inches);
        Ordner recovery;
        preferences::RecoveryStore rs("KelvoCAD", recovery.pfad);
        CADAppState state({[] { return true; }, [] {}}, &rs, &store, false);
        const auto einheit = [&] { return state.aktiv()->ablage().controller()->effektiveEinheit(); };
        EXPECT_EQ(einheit(), Einheiten::m);
        // A bare number takes the unit shown: "6,24" and "6240 mm" are the same length.
        EXPECT_EQ(cad::CADMassParser::millimeter("6,24", einheit()).mass(), std::optional<double>(6240));
        EXPECT_EQ(cad::CADMassParser::millimeter("6240 mm", einheit()).mass(), std::optional<double>(6240));

        // A unit chosen in the settings changes neither the open blank drawing nor a new one.
        store.setMeasurementUnit(ui::MeasurementUnit::millimeters);
        EXPECT_EQ(einheit(), Einheiten::m);
        test::aendereAktives(state);
        state.neuOhneAssistent();
        EXPECT_EQ(einheit(), Einheiten::m);
        // The next save of the record leaves the earlier key behind.
        const auto gespeichert = defaults.object(schluessel);
        ASSERT_TRUE(gespeichert && gespeichert->asObject());
        EXPECT_FALSE(gespeichert->asObject()->contains("drawingUnit"));
        EXPECT_EQ(gespeichert->asObject()->get("measurementUnit")->stringValue(), "millimeters");

        // A document's own unit stays its own; without one it is metres again.
        state.aktiv()->ablage().controller()->einheitSetzen(Einheiten::cm);
        EXPECT_EQ(einheit(), Einheiten::cm);
        kelvo::cad::aendereDokument(*state.aktiv()->ablage().controller(),
                                    [](cad::CADDocument& d) { d.einheit.reset(); });
        EXPECT_EQ(einheit(), Einheiten::m);
    }
    platform::PlatformFolders::setOverrideRoot(std::nullopt);
}

TEST(CADAppStateWege, RemovedUnderlaysLeaveNoImageAndKeptOnesRoundTrip) {
    if (!programmVorhanden("unzip")) KELVO_WERKZEUG_FEHLT("unzip is not installed");
    Fenster f;
    auto& c = *f->aktiv()->ablage().controller();
    const auto geschoss = c.aktivesGeschoss()->id;
    const cad::CADUnterlage weg(UUID::generate(), geschoss, "unterlage-weg.png", {0, 0}, 0, 1, 4, 4, 1, false,
                                false);
    const cad::CADUnterlage bleibt(UUID::generate(), geschoss, "unterlage-bleibt.png", {0, 0}, 0, 1, 4, 4, 1,
                                   false, false);
    aendereDokument(c, [&](cad::CADDocument& d) {
        d.unterlagen.push_back(weg);
        d.unterlagen.push_back(bleibt);
    });
    f->aktiv()->unterlagenBilder[weg.id] = {1, 2, 3};
    f->aktiv()->unterlagenBilder[bleibt.id] = {4, 5, 6};
    aendereDokument(c, [&](cad::CADDocument& d) {
        d.unterlagen.entferneWenn([&](const auto& u) { return u.id == weg.id; });
    });
    const auto datei = f.ordner / "Plan.qvcad";
    ASSERT_TRUE(f->sichern(datei));
    const auto liste = zipListe(datei);
    EXPECT_EQ(liste.find("unterlage-weg.png"), std::string::npos) << liste;
    EXPECT_NE(liste.find("unterlage-bleibt.png"), std::string::npos) << liste;

    // Opened in another window, the kept image comes back under its underlay.
    f->schliesse(f->aktiv());
    Fenster g;
    g->oeffnen(datei);
    ASSERT_EQ(g->aktiv()->dokumentURL, datei);
    ASSERT_EQ(g->aktiv()->unterlagenBilder.size(), 1u);
    EXPECT_EQ(g->aktiv()->unterlagenBilder.at(bleibt.id), (interop::Bytes{4, 5, 6}));
}

TEST(CADAppStateWege, AFailedOpenWhileTheStartScreenShowsBringsItBack) {
    LogMitschnitt::shared().neueEintraege();
    Fenster f(true);
    const auto junk = f.ordner / "Kaputt.qvcad";
    std::ofstream(junk) << "0123456789";
    f->oeffnen(junk);
    EXPECT_TRUE(f->startbildschirm());
    EXPECT_EQ(f->sitzungen().size(), 1u);
    EXPECT_FALSE(f->aktiv()->dokumentURL);
    ASSERT_EQ(f.gefragt->fehler.size(), 1u);
    EXPECT_EQ(f.gefragt->fehler[0].first, "cad.ablage.fehler.oeffnen");
    EXPECT_FALSE(f.gefragt->fehler[0].second.empty());
    const auto eintrag = LogMitschnitt::shared().eintrag("cad_ablage_oeffnen_fehler");
    ASSERT_TRUE(eintrag);
    const auto* details = eintrag->asObject()->get("details");
    ASSERT_TRUE(details && details->asObject()) << eintrag->serialized();
    EXPECT_TRUE(details->asObject()->get("reason"));
    EXPECT_EQ(*eintrag->asObject()->get("level")->stringValue(), "error");
    EXPECT_FALSE(fs::exists(sperrdatei(junk)));
    EXPECT_EQ(ui::KelvoDokumentSperre::shared().haltezahl(junk), 0);

    // Without the start screen the untouched tab stays and the start screen stays hidden.
    Fenster g;
    g->oeffnen(junk);
    EXPECT_FALSE(g->startbildschirm());
    EXPECT_EQ(g->sitzungen().size(), 1u);
}

// Over the start screen the screen gives way only once the file's document is in the session, so the
// editor is built once, for that document; a file that cannot be read never takes the screen away.
TEST(CADAppStateWege, TheStartScreenGivesWayOnlyToTheDocumentRead) {
    Fenster f(true);
    auto d = cad::CADDocument::neu("Gelesen");
    const auto datei = f.ordner / "Gelesen.qvcad";
    cad::CADDocumentStore::save(d, datei, nullptr, cad::CADVersion::current);
    const auto junk = f.ordner / "Kaputt.qvcad";
    std::ofstream(junk) << "0123456789";
    std::vector<std::pair<bool, std::string>> wechsel;
    QObject::connect(f.state.get(), &CADAppState::startbildschirmGeaendert, [&](bool zeigen) {
        wechsel.emplace_back(zeigen, f->aktiv()->ablage().controller()->dokument().titel);
    });
    f->oeffnen(junk);
    EXPECT_TRUE(wechsel.empty());
    f->oeffnen(datei);
    ASSERT_EQ(wechsel.size(), 1u);
    EXPECT_EQ(wechsel[0], std::make_pair(false, std::string("Gelesen")));
}

// Reads beside the loop, each held at a gate until the test opens it.
struct NebenherLeser {
    std::promise<void> tor;
    std::shared_future<void> offen = tor.get_future().share();
    std::function<void(const std::function<void()>&)> starter() {
        return [offen = offen](const std::function<void()>& lesen) {
            offen.wait();
            lesen();
        };
    }
    void oeffne() { tor.set_value(); }
};

// Read beside the loop, the open returns at once and the loop goes on until the document is there;
// files asked for together arrive one after another in that order, a file asked for twice once.
TEST(CADAppStateWege, AReadBesideTheLoopArrivesLaterInTheOrderAsked) {
    NebenherLeser leser;
    Fenster f(true);
    f->nebenherLesen = leser.starter();
    const auto speichere = [&](const std::string& titel) {
        const auto datei = f.ordner / (titel + ".qvcad");
        cad::CADDocumentStore::save(cad::CADDocument::neu(titel), datei, nullptr, cad::CADVersion::current);
        return datei;
    };
    const auto a = speichere("Erstes"), b = speichere("Zweites");
    int gemeldet = 0;
    f->oeffnen(a, [&] { ++gemeldet; });
    f->oeffnen(b);
    f->oeffnen(a);
    EXPECT_TRUE(f->liestGerade());
    EXPECT_TRUE(f->startbildschirm());
    EXPECT_FALSE(f->aktiv()->dokumentURL);
    EXPECT_EQ(ui::KelvoDokumentSperre::shared().haltezahl(a), 1) << "held while it is read";

    // The loop turns while the read waits: the gate is opened from inside it.
    bool schleifeLief = false;
    QTimer::singleShot(0, [&] {
        schleifeLief = true;
        leser.oeffne();
    });
    ASSERT_TRUE(warteBis([&] { return !f->liestGerade(); }));
    EXPECT_TRUE(schleifeLief);
    ASSERT_EQ(f->sitzungen().size(), 2u);
    EXPECT_EQ(f->sitzungen()[0]->dokumentURL, a) << "over the start screen, into its session";
    EXPECT_EQ(f->sitzungen()[1]->dokumentURL, b);
    EXPECT_EQ(f->sitzungen()[0]->ablage().controller()->dokument().titel, "Erstes");
    EXPECT_EQ(f->aktiv(), f->sitzungen()[1]);
    EXPECT_FALSE(f->startbildschirm());
    EXPECT_EQ(gemeldet, 1);
    EXPECT_TRUE(f.gefragt->fehler.empty());
}

// A file that does not read fails as it does on the caller: said, its lock let go, the start screen
// kept. A window that goes away before its read arrives lets the file go too.
TEST(CADAppStateWege, AReadBesideTheLoopThatFailsOrOutlivesItsWindowLetsTheFileGo) {
    NebenherLeser leser;
    const auto junk = [](Fenster& f) {
        const auto datei = f.ordner / "Kaputt.qvcad";
        std::ofstream(datei) << "0123456789";
        return datei;
    };
    Fenster f(true);
    f->nebenherLesen = leser.starter();
    const auto kaputt = junk(f);
    f->oeffnen(kaputt);

    Fenster g(true);
    g->nebenherLesen = leser.starter();
    const auto datei = g.ordner / "Bleibt.qvcad";
    cad::CADDocumentStore::save(cad::CADDocument::neu("Bleibt"), datei, nullptr, cad::CADVersion::current);
    g->oeffnen(datei);
    EXPECT_EQ(ui::KelvoDokumentSperre::shared().haltezahl(datei), 1);
    g.state.reset();
    EXPECT_EQ(ui::KelvoDokumentSperre::shared().haltezahl(datei), 0);

    leser.oeffne();
    ASSERT_TRUE(warteBis([&] { return !f->liestGerade(); }));
    EXPECT_TRUE(f->startbildschirm());
    EXPECT_EQ(f->sitzungen().size(), 1u);
    ASSERT_EQ(f.gefragt->fehler.size(), 1u);
    EXPECT_EQ(f.gefragt->fehler[0].first, "cad.ablage.fehler.oeffnen");
    EXPECT_EQ(ui::KelvoDokumentSperre::shared().haltezahl(kaputt), 0);
}

TEST(CADAppStateWege, AFailedOpenIntoANewTabRemovesItAgain) {
    Fenster f;
    aendereAktives(*f);
    const auto erste = f->aktiv();
    const auto junk = f.ordner / "Kaputt.qvcad";
    std::ofstream(junk) << "0123456789";
    f->oeffnen(junk);
    ASSERT_EQ(f->sitzungen().size(), 1u);
    EXPECT_EQ(f->aktiv(), erste);
    EXPECT_TRUE(erste->geaendert());

    // A missing file fails the same way.
    f->oeffnen(f.ordner / "fehlt.qvcad");
    EXPECT_EQ(f->sitzungen().size(), 1u);
    EXPECT_EQ(f.gefragt->fehler.size(), 2u);

    // Among more tabs the new tab's place goes to the new last tab, and an untouched tab that would
    // have taken the file is removed too.
    Fenster g;
    aendereAktives(*g);
    const auto a = g->aktiv();
    g->neuOhneAssistent();
    aendereAktives(*g);
    const auto b = g->aktiv();
    g->aktiviere(a);
    g->oeffnen(junk);
    ASSERT_EQ(g->sitzungen().size(), 2u);
    EXPECT_EQ(g->aktiv(), b);
    g->aktiviere(a);
    g->neuOhneAssistent();
    ASSERT_EQ(g->sitzungen().size(), 3u);
    ASSERT_TRUE(g->aktiv()->istUnberuehrt());
    g->oeffnen(junk);
    ASSERT_EQ(g->sitzungen().size(), 2u);
    EXPECT_EQ(g->aktiv(), b);
    EXPECT_FALSE(g->startbildschirm());
}

// A wall beyond the model's reach is left out as a foreign reader's losses are, and said so.
TEST(CADAppStateWege, OpeningTellsWhatLayBeyondTheModelsLimit) {
    Fenster f;
    auto d = cad::CADDocument::neu("Weit");
    for (const double ende : {4000.0, 1e12}) {
        cad::Wand w(UUID::generate(), d.geschosse[0].id, d.ebenen[0].id, cad::CADPoint(), {ende, 0}, 200,
                    2800, cad::WandAusrichtung::mittig, "", "vollwand");
        d.waende.push_back(w);
    }
    const auto datei = f.ordner / "Weit.qvcad";
    cad::CADDocumentStore::save(d, datei, nullptr, cad::CADVersion::current);
    f->oeffnen(datei);
    ASSERT_EQ(f->aktiv()->dokumentURL, datei);
    EXPECT_EQ(f->aktiv()->ablage().controller()->dokument().waende.size(), 1u);
    ASSERT_EQ(f.gefragt->fehler.size(), 1u);
    EXPECT_EQ(f.gefragt->fehler[0].first, "cad.dxf.verlust.titel");
    EXPECT_EQ(f.gefragt->fehler[0].second,
              inspektorText("cad.dxf.verlust.hinweis", "wand \u00d71").toStdString());
}

TEST(CADAppStateWege, OpeningAnOpenFileActivatesOrSharesItsSession) {
    Fenster f;
    const auto datei = gesichertesDokument(f, "Offen.qvcad");
    const auto sitzung = f->aktiv();
    const auto controller = sitzung->ablage().controller();
    f->befehlDispatch().ausfuehren(cad::CADAppBefehl::neu);
    aendereAktives(*f);
    f->setzeStartbildschirm(true);
    f->oeffnen(datei);
    EXPECT_EQ(f->aktiv(), sitzung);
    EXPECT_EQ(sitzung->ablage().controller(), controller) << "not read again";
    EXPECT_FALSE(f->startbildschirm());
    EXPECT_EQ(f->sitzungen().size(), 2u);

    Fenster g(true);
    g->oeffnen(datei);
    EXPECT_EQ(g->aktiv(), sitzung) << "the same session object";
    EXPECT_FALSE(g->startbildschirm());
    EXPECT_EQ(f->sitzungen().size(), 2u) << "the other window keeps it";
    EXPECT_EQ(ui::KelvoDokumentSperre::shared().haltezahl(datei), 1);
}

TEST(CADAppStateWege, ClosingAChangedTabThatAnotherVisibleWindowShowsAsksNothingAndKeepsTheLock) {
    Fenster a;
    const auto datei = gesichertesDokument(a, "Geteilt.qvcad");
    aendereAktives(*a, "Geändert");
    Fenster b;
    QWidget fenster;
    b->setZugehoerigesFenster(&fenster);
    fenster.show();
    b->oeffnen(datei);
    const auto sitzung = a->aktiv();
    const auto recoveryId = a.recovery->documentID(sitzung->ablage().controller());
    EXPECT_TRUE(a->schliesse(sitzung));
    EXPECT_TRUE(a.gefragt->verlust.empty());
    EXPECT_TRUE(fs::exists(sperrdatei(datei)));
    EXPECT_EQ(a.recovery->documentID(sitzung->ablage().controller()), recoveryId);
    EXPECT_EQ(b->aktiv(), sitzung);
    EXPECT_TRUE(a->startbildschirm());

    // Closed where it is the only holder: the prompt, then the lock goes.
    b.gefragt->verlustAntwort = 1;
    EXPECT_TRUE(b->schliesse(sitzung));
    EXPECT_EQ(b.gefragt->verlust.size(), 1u);
    EXPECT_FALSE(fs::exists(sperrdatei(datei)));
}

TEST(CADAppStateWege, SaveCommandAsksOnlyForNeverSavedDocumentsAndThePromptAlwaysAsks) {
    Fenster f;
    aendereAktives(*f, "Skizze");
    f.gefragt->sichernZiel = f.ordner / "Skizze.qvcad";
    f->befehlDispatch().ausfuehren(cad::CADAppBefehl::sichern);
    EXPECT_EQ(f.gefragt->sichernVorschlaege.size(), 1u);
    EXPECT_EQ(f->aktiv()->dokumentURL, f.ordner / "Skizze.qvcad");
    aendereAktives(*f, "Skizze 2");
    f->befehlDispatch().ausfuehren(cad::CADAppBefehl::sichern);
    EXPECT_EQ(f.gefragt->sichernVorschlaege.size(), 1u) << "a saved document is written without asking";
    EXPECT_FALSE(f->geaendert());

    // The prompt's first button shows the save panel even though the document has a file; a cancelled
    // panel keeps the tab.
    aendereAktives(*f, "Skizze 3");
    f.gefragt->verlustAntwort = 0;
    f.gefragt->sichernZiel.reset();
    EXPECT_FALSE(f->schliesse(f->aktiv()));
    EXPECT_EQ(f.gefragt->sichernVorschlaege.size(), 2u);
    EXPECT_TRUE(f->geaendert());
    f.gefragt->sichernZiel = f.ordner / "Skizze3.qvcad";
    EXPECT_TRUE(f->schliesse(f->aktiv()));
    EXPECT_TRUE(fs::exists(f.ordner / "Skizze3.qvcad"));
}

TEST(CADAppStateWege, AFailedSaveKeepsFileChangeFlagAndReportsIt) {
    LogMitschnitt::shared().neueEintraege();
    Fenster f;
    const auto datei = gesichertesDokument(f, "Bleibt.qvcad");
    aendereAktives(*f, "Neu");
    fs::create_directories(f.ordner / "Ordner.qvcad");
    EXPECT_FALSE(f->sichern(f.ordner / "Ordner.qvcad"));
    EXPECT_TRUE(f->geaendert());
    EXPECT_EQ(f->aktiv()->dokumentURL, datei);
    ASSERT_EQ(f.gefragt->fehler.size(), 1u);
    EXPECT_EQ(f.gefragt->fehler[0].first, "cad.ablage.fehler.sichern");
    EXPECT_TRUE(LogMitschnitt::shared().eintrag("cad_ablage_sichern_fehler"));
}

std::string inhalt(const fs::path& datei) {
    std::ifstream in(datei, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void verweiseAuf(const fs::path& link, const std::string& name) {
    const fs::path neu = link.parent_path() / "naechster-verweis";
    fs::remove(neu);
    fs::create_symlink(name, neu);
    fs::rename(neu, link);
}

// A document opened through a link is saved into the file the link named then. Once the link names
// another file, Ctrl+S is refused with the reason and the edits stay; neither file nor lock moves. What
// a save killed in an earlier run left beside the file goes when the document is opened.
TEST(CADAppStateWege, ALinkMovedAfterOpeningRedirectsNoSave) {
    Fenster f;
    const auto a = gesichertesDokument(f, "A.qvcad", "A");
    ASSERT_TRUE(f->schliesse(f->aktiv()));
    const auto b = gesichertesDokument(f, "B.qvcad", "B");
    ASSERT_TRUE(f->schliesse(f->aktiv()));
    const auto link = f.ordner / "L.qvcad";
    verweiseAuf(link, "A.qvcad");
    const pid_t tot = ::fork();
    if (tot == 0) ::_exit(0);
    ::waitpid(tot, nullptr, 0);
    const auto rest = f.ordner / (".A.qvcad." + std::to_string(tot) + ".abcdefghij.tmp");
    std::ofstream(rest) << "half of a killed save";
    const std::string vorherA = inhalt(a), vorherB = inhalt(b);

    f->oeffnen(link);
    ASSERT_EQ(f->aktiv()->dokumentURL, link);
    EXPECT_FALSE(fs::exists(rest)) << "left until a save lands";
    EXPECT_TRUE(fs::exists(sperrdatei(a)));
    verweiseAuf(link, "B.qvcad");
    aendereAktives(*f, "Geändert");
    f->befehlDispatch().ausfuehren(cad::CADAppBefehl::sichern);
    EXPECT_TRUE(f->geaendert());
    ASSERT_EQ(f.gefragt->fehler.size(), 1u);
    EXPECT_EQ(f.gefragt->fehler[0].first, "cad.ablage.fehler.sichern");
    EXPECT_NE(f.gefragt->fehler[0].second.find("L.qvcad"), std::string::npos) << f.gefragt->fehler[0].second;
    EXPECT_NE(f.gefragt->fehler[0].second.find("A.qvcad"), std::string::npos) << f.gefragt->fehler[0].second;
    EXPECT_EQ(inhalt(a), vorherA);
    EXPECT_EQ(inhalt(b), vorherB);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::exists(sperrdatei(a)));
    EXPECT_FALSE(fs::exists(sperrdatei(b)));

    // With the link back on its file the same command saves there, and closing lets go of that lock.
    verweiseAuf(link, "A.qvcad");
    f->befehlDispatch().ausfuehren(cad::CADAppBefehl::sichern);
    EXPECT_FALSE(f->geaendert());
    EXPECT_EQ(cad::CADDocumentStore::load(a).titel, "Geändert");
    EXPECT_EQ(inhalt(b), vorherB);
    EXPECT_TRUE(fs::is_symlink(link));
    verweiseAuf(link, "B.qvcad");
    ASSERT_TRUE(f->schliesse(f->aktiv()));
    EXPECT_FALSE(fs::exists(sperrdatei(a)));
    EXPECT_FALSE(fs::exists(sperrdatei(b)));
}

// A document renamed away since it was opened or last saved, beside it or into a trash folder, lives
// on under its new name: Ctrl+S is refused with the reason, the edits stay and nothing new appears
// under the old name; Save As still writes where the user says. Renamed back, or really deleted, the
// same command saves.
TEST(CADAppStateWege, ADocumentRenamedAwayIsNotSavedAnewUnderItsOldName) {
    Fenster f;
    const auto a = gesichertesDokument(f, "A.qvcad", "A");
    const fs::path papierkorb = f.ordner / "Trash" / "files";
    fs::create_directories(papierkorb);
    for (const fs::path& weg : {f.ordner / "A.weg", papierkorb / "A.qvcad"}) {
        f.gefragt->fehler.clear();
        const std::string vorher = inhalt(a);
        fs::rename(a, weg);
        const std::string titel = "Geändert " + weg.parent_path().filename().string();
        aendereAktives(*f, titel);
        f->befehlDispatch().ausfuehren(cad::CADAppBefehl::sichern);
        EXPECT_TRUE(f->geaendert()) << weg;
        ASSERT_EQ(f.gefragt->fehler.size(), 1u) << weg;
        EXPECT_EQ(f.gefragt->fehler[0].first, "cad.ablage.fehler.sichern");
        EXPECT_NE(f.gefragt->fehler[0].second.find("A.qvcad"), std::string::npos)
            << f.gefragt->fehler[0].second;
        EXPECT_FALSE(fs::exists(a)) << weg;
        EXPECT_EQ(inhalt(weg), vorher) << weg;
        EXPECT_EQ(f->aktiv()->dokumentURL, a);
        fs::rename(weg, a);
        f->befehlDispatch().ausfuehren(cad::CADAppBefehl::sichern);
        EXPECT_FALSE(f->geaendert()) << weg;
        EXPECT_EQ(cad::CADDocumentStore::load(a).titel, titel);
    }

    fs::rename(a, f.ordner / "A.weg");
    aendereAktives(*f, "Woanders");
    f.gefragt->sichernZiel = f.ordner / "Neu.qvcad";
    EXPECT_TRUE(f->sichernUnter());
    EXPECT_EQ(cad::CADDocumentStore::load(f.ordner / "Neu.qvcad").titel, "Woanders");
    EXPECT_FALSE(fs::exists(a));

    fs::remove(f.ordner / "Neu.qvcad");
    aendereAktives(*f, "Neu geschrieben");
    f.gefragt->fehler.clear();
    f->befehlDispatch().ausfuehren(cad::CADAppBefehl::sichern);
    EXPECT_TRUE(f.gefragt->fehler.empty());
    EXPECT_EQ(cad::CADDocumentStore::load(f.ordner / "Neu.qvcad").titel, "Neu geschrieben");
}

// Dark pixels of the PDF's first page at 20 dpi: drawn walls leave far more than an empty sheet.
std::size_t dunklePunkte(const fs::path& pdf) {
    const auto pgm = befehlsAusgabe("pdftoppm -f 1 -l 1 -r 20 -gray '" + pdf.string() + "' 2>/dev/null");
    std::size_t zeilen = 0, pos = 0, dunkel = 0;
    while (zeilen < 3 && pos < pgm.size())
        if (pgm[pos++] == '\n') ++zeilen;
    for (; pos < pgm.size(); ++pos)
        dunkel += static_cast<unsigned char>(pgm[pos]) < 128;
    return dunkel;
}

fs::path planAusDatei(const fs::path& datei, const fs::path& ziel) {
    befehlsAusgabe("unzip -p '" + datei.string() + "' assets/plan.pdf > '" + ziel.string() + "'");
    return ziel;
}

TEST(CADAppStateWege, EverySaveDrawsThePlanOfWhatItWritesDatedToday) {
    for (const char* p : {"unzip", "pdftotext", "pdftoppm"})
        if (!programmVorhanden(p)) KELVO_WERKZEUG_FEHLT(std::string(p) + " is not installed");
    Fenster f;
    const auto leer = gesichertesDokument(f, "Leer.qvcad", "Leerer Plan");
    const std::size_t ohneWaende = dunklePunkte(planAusDatei(leer, f.ordner / "leer.pdf"));

    // Saved again with a ring of walls: the file's plan follows (the store's base path).
    aendereDokument(*f->aktiv()->ablage().controller(), [](cad::CADDocument& d) {
        const cad::CADPoint ecken[] = {{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}};
        for (int i = 0; i < 4; ++i)
            cad::CADDokumentOperationen::legeWandAn(
                d, {d.geschosse[0].id, d.ebenen[0].id, ecken[i], ecken[(i + 1) % 4], 365, 2800});
    });
    ASSERT_TRUE(f->sichern(leer));
    const auto plan = planAusDatei(leer, f.ordner / "waende.pdf");
    const auto text = befehlsAusgabe("pdftotext '" + plan.string() + "' - 2>&1");
    EXPECT_NE(text.find(cad::CADDocumentStore::heutigesDatum()), std::string::npos) << text;
    EXPECT_NE(text.find("Leerer Plan"), std::string::npos) << text;
    EXPECT_GT(dunklePunkte(plan), ohneWaende + 50) << "the walls are drawn";
}

TEST(CADAppStateWege, ASaveWhosePlanCannotBeDrawnStillWritesTheDocumentAndLogsIt) {
    struct Werfend : cad::CADPlanRenderer {
        interop::Bytes pdfSeiten(const cad::CADDocument&,
                                 const std::vector<json::JSONObject>&) const override {
            throw std::runtime_error("kein Plan");
        }
    } werfend;
    CADSicherungsPlan::ersetzeFuerTests(&werfend);
    LogMitschnitt::shared().neueEintraege();
    Fenster f;
    const auto neu = f.ordner / "Neu.qvcad";
    aendereAktives(*f, "Ohne Plan");
    const bool gesichert = f->sichern(neu);
    aendereAktives(*f, "Wieder ohne Plan");
    const bool wieder = f->sichern(neu);
    CADSicherungsPlan::ersetzeFuerTests(nullptr);
    EXPECT_TRUE(gesichert);
    EXPECT_TRUE(wieder);
    EXPECT_FALSE(f->geaendert());
    EXPECT_EQ(cad::CADDocumentStore::load(neu).titel, "Wieder ohne Plan");
    const auto eintraege = LogMitschnitt::shared().neueEintraege();
    const auto n = std::count_if(eintraege.begin(), eintraege.end(), [](const json::JSONValue& e) {
        return e.serialized().find("cad_plan_render_failed") != std::string::npos;
    });
    EXPECT_EQ(n, 2);
    if (programmVorhanden("unzip")) {
        EXPECT_EQ(zipListe(neu).find("plan.pdf"), std::string::npos);
    }
}

TEST(CADAppStateWege, ImportWhileTheStartScreenShowsGoesIntoTheUntouchedTab) {
    Fenster f(true);
    const auto erste = f->aktiv();
    cad::CADDocument importiert = cad::CADWerkzeugController::standardDokument();
    importiert.titel = "Import";
    EXPECT_TRUE(f->ersetzeDurchImport(importiert, true));
    EXPECT_EQ(f->aktiv(), erste);
    EXPECT_EQ(f->sitzungen().size(), 1u);
    EXPECT_FALSE(f->startbildschirm());
    EXPECT_TRUE(f->geaendert());
    EXPECT_FALSE(f->aktiv()->dokumentURL);
    EXPECT_TRUE(f.gefragt->verlust.empty());
    EXPECT_EQ(f->tabs()[0].title, "Import");
}

TEST(CADAppStateWege, OpenPanelOffersTheFileTypesAndACancelDoesNothing) {
    Fenster f(true);
    std::vector<std::string> angeboten;
    f->fragen().oeffnenZielFragen = [&](const std::vector<std::string>& filter) {
        angeboten = filter;
        return std::optional<fs::path>{};
    };
    f->befehlDispatch().ausfuehren(cad::CADAppBefehl::oeffnen);
    EXPECT_EQ(angeboten, (std::vector<std::string>{"*.qvcad", "*.dxf", "*.json", "*.sh3d", "*.stl", "*.obj",
                                                   "*.dae", "*.glb", "*.blend"}));
    EXPECT_TRUE(f->startbildschirm());
    EXPECT_TRUE(f.gefragt->fehler.empty());
}

} // namespace cad_app_state_wege_tests
