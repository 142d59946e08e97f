// The change watcher and the document session holder.
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCAD/tests/controller/ControllerTestHilfen.hpp"

#include "KelvoCAD/controller/AenderungsWaechter.hpp"
#include "KelvoCAD/controller/CADAppAblage.hpp"
#include "KelvoCAD/store/CADDocumentStore.hpp"

#include <optional>
#include <thread>

namespace kelvo::cad::test {

namespace {
// The appended "+" makes every call a real change that the tests can read back from the title:
// "Unbenannt" becomes "Unbenannt+" after one edit. The edit is an undoable step, which the tests
// below rely on when they call rueckgaengig.
void bearbeite(CADWerkzeugController& c) {
    aendereDokument(c, [](CADDocument& d) { d.titel += "+"; });
}

struct Frage {
    bool antwort = true;
    std::vector<bool> gefragt;
    AenderungsWaechter::VerlustFrage funktion() {
        return [this](bool fenster) {
            gefragt.push_back(fenster);
            return antwort;
        };
    }
};
} // namespace

TEST(AenderungsWaechter, MarkeUndTitel) {
    auto c = std::make_shared<CADWerkzeugController>();
    Frage frage;
    AenderungsWaechter w(c, frage.funktion());
    EXPECT_FALSE(w.geaendert());
    EXPECT_EQ(w.titelMitMarke(), "Unbenannt");
    EXPECT_TRUE(w.bestaetigeVerlust());
    EXPECT_TRUE(w.fensterDarfSchliessen());
    EXPECT_TRUE(frage.gefragt.empty());

    // With unsaved changes both calls now put the question and pass on its answer. The recorded
    // flags tell them apart: closing the window asks with true, the plain loss check with false,
    // giving {true, false} in call order.
    bearbeite(*c);
    EXPECT_TRUE(w.geaendert());
    EXPECT_EQ(w.titelMitMarke(), "\xE2\x97\x8F Unbenannt+");
    frage.antwort = false;
    EXPECT_FALSE(w.fensterDarfSchliessen());
    EXPECT_FALSE(w.bestaetigeVerlust());
    EXPECT_EQ(frage.gefragt, (std::vector<bool>{true, false}));

    // Undo after a save marks the document again.
    w.markeZuruecksetzen();
    // The undo turns "Unbenannt+" back into "Unbenannt", which differs from the state at which the
    // mark was cleared.
    c->rueckgaengig();
    EXPECT_TRUE(w.geaendert());

    // Other published state is no change of the document.
    w.markeZuruecksetzen();
    // The selection names a freshly generated id, so no wall has to exist for it.
    c->aktivesWerkzeug.setze(Werkzeug::wand);
    c->setzeAuswahl(CADAuswahl::wand(UUID::generate()));
    EXPECT_FALSE(w.geaendert());

    aendereDokument(*c, [](CADDocument& d) { d.titel = ""; });
    EXPECT_EQ(w.titelMitMarke(), "\xE2\x97\x8F ");
}

// The loss question is part of the contract: a watcher without one would drop unsaved work unasked.
TEST(AenderungsWaechter, OhneVerlustFrageAbgelehnt) {
    auto c = std::make_shared<CADWerkzeugController>();
    EXPECT_THROW(AenderungsWaechter(c, AenderungsWaechter::VerlustFrage{}), std::invalid_argument);
    AenderungsWaechter w(c, [](bool) { return false; });
    // The setter refuses an empty function too, so a valid question cannot be taken away after
    // construction.
    EXPECT_THROW(w.setzeVerlustFrage({}), std::invalid_argument);
}

// The old controller stays alive through alt, so its later edit would still reach the watcher if
// setzeController had left the old subscription in place.
TEST(AenderungsWaechter, NeuerControllerAlteAenderungenZaehlenNicht) {
    auto alt = std::make_shared<CADWerkzeugController>();
    auto neu = std::make_shared<CADWerkzeugController>();
    AenderungsWaechter w(alt, [](bool) { return true; });
    w.setzeController(neu);
    EXPECT_FALSE(w.geaendert());
    bearbeite(*alt);
    EXPECT_FALSE(w.geaendert());
    bearbeite(*neu);
    EXPECT_TRUE(w.geaendert());
    w.markeZuruecksetzen();
    // An import sets the mark directly, without any edit passing through the controller.
    w.markiereGeendertDurchImport();
    EXPECT_TRUE(w.geaendert());
}

TEST(CADAppAblage, NeuErsetztControllerUndLoggt) {
    auto& log = LogMitschnitt::shared();
    // The recorder is shared between tests. Reading it here discards what is already there, so
    // that the exact comparison below sees just the entries of neu().
    log.neueMeldungen();
    Frage frage;
    CADAppAblage ablage(frage.funktion());
    // Holding this copy keeps the first controller alive, so its replacement cannot reuse the same
    // address and the inequality check stays meaningful.
    auto erster = ablage.controller();
    EXPECT_FALSE(ablage.geaendert());

    ablage.neu();
    EXPECT_TRUE(frage.gefragt.empty());
    EXPECT_NE(ablage.controller(), erster);
    EXPECT_EQ(log.neueMeldungen(),
              (std::vector<std::string>{"action document_new", "action cad_ablage_neu"}));

    bearbeite(*ablage.controller());
    EXPECT_TRUE(ablage.geaendert());
    EXPECT_EQ(ablage.titelMitMarke(), "\xE2\x97\x8F Unbenannt+");
    // Clearing the mark (after a save) clears the holder's flag; undo brings it back.
    ablage.waechter().markeZuruecksetzen();
    EXPECT_FALSE(ablage.geaendert());
    ablage.controller()->rueckgaengig();
    EXPECT_TRUE(ablage.geaendert());

    // A refused question makes neu() return with the same controller and the mark intact. The
    // record holds one entry because the first neu() ran on an unchanged document and did not ask.
    frage.antwort = false;
    auto vorher = ablage.controller();
    ablage.neu();
    EXPECT_EQ(ablage.controller(), vorher);
    EXPECT_TRUE(ablage.geaendert());
    EXPECT_EQ(frage.gefragt, std::vector<bool>{false});
    EXPECT_FALSE(ablage.fensterDarfSchliessen());

    frage.antwort = true;
    ablage.neu();
    EXPECT_FALSE(ablage.geaendert());
    // Edits of the replaced controller no longer count.
    bearbeite(*vorher);
    EXPECT_FALSE(ablage.geaendert());
}

TEST(CADAppAblage, OeffnenUndImport) {
    auto& log = LogMitschnitt::shared();
    ScratchFolder ordner;
    CADDocument d = CADWerkzeugController::standardDokument();
    d.titel = "Haus";
    d.zeichnungsvorlage = "produktdesign";
    const auto datei = ordner / "haus.qvcad";
    CADDocumentStore::save(d, datei, nullptr, "test");

    Frage frage;
    CADAppAblage ablage(frage.funktion());
    bearbeite(*ablage.controller());
    log.neueMeldungen();
    // The second argument decides whether unsaved changes are asked about. With false the edited
    // document is replaced without a question, hence the empty record.
    const auto container = ablage.oeffnen(datei, false);
    EXPECT_TRUE(container.has_value());
    EXPECT_TRUE(frage.gefragt.empty());
    EXPECT_EQ(ablage.controller()->dokument().titel, "Haus");
    EXPECT_FALSE(ablage.geaendert());
    EXPECT_EQ(ablage.titelMitMarke(), "Haus");
    EXPECT_EQ(ablage.controller()->fangRasterMm(), 10.0);
    EXPECT_EQ(log.neueMeldungen(), std::vector<std::string>{"action cad_ablage_oeffnen"});

    // A failing open throws and keeps everything.
    const auto kaputt = ordner / "kaputt.qvcad";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before oeffnen reads it.
    std::ofstream(kaputt) << "kein zip";
    auto vorher = ablage.controller();
    // Marking the document first makes a lost mark visible after the failed open.
    bearbeite(*vorher);
    EXPECT_ANY_THROW(ablage.oeffnen(kaputt, false));
    EXPECT_EQ(ablage.controller(), vorher);
    EXPECT_TRUE(ablage.geaendert());

    // With asking switched on, a refusal is no error: oeffnen returns an empty optional and
    // ersetzeDurchImport returns false, where the broken file above led to an exception.
    frage.antwort = false;
    EXPECT_FALSE(ablage.oeffnen(datei, true).has_value());
    EXPECT_EQ(ablage.controller(), vorher);
    EXPECT_FALSE(ablage.ersetzeDurchImport(d, true));

    // Unlike an open, a successful import leaves the new document marked as changed.
    EXPECT_TRUE(ablage.ersetzeDurchImport(d, false));
    EXPECT_TRUE(ablage.geaendert());
    EXPECT_EQ(ablage.titelMitMarke(), "\xE2\x97\x8F Haus");
}

// An open read on another thread brings its controller along: the holder installs that very one and
// gives it only what is its own (undo limit, empty-sheet unit), after which the template applies.
TEST(CADAppAblage, EinNebenherGebauterControllerWirdSoUebernommen) {
    ScratchFolder ordner;
    const auto speichere = [&](const std::string& name, std::optional<std::string> vorlage) {
        CADDocument d = CADWerkzeugController::standardDokument();
        d.titel = name;
        d.zeichnungsvorlage = std::move(vorlage);
        const auto datei = ordner / (name + ".qvcad");
        CADDocumentStore::save(d, datei, nullptr, "test");
        return datei;
    };
    const auto haus = speichere("Haus", "produktdesign"), blatt = speichere("Blatt", std::nullopt);
    // Reads and builds on a second thread, then joins at once, so v is filled before it is
    // dereferenced and the captured references stay valid. An exception inside the thread would
    // end the whole test program, since it cannot cross the join.
    const auto lies = [](const std::filesystem::path& datei) {
        std::optional<CADAppAblage::Vorbereitet> v;
        std::thread([&] { v = CADAppAblage::vorbereiten(CADDocumentStore::open(datei)); }).join();
        return std::move(*v);
    };

    CADAppAblage ablage([](bool) { return true; });
    ablage.setzeUndoGrenze(3);
    ablage.setzeLeeresBlattEinheit(CADVorlagenWerte::Einheiten::m);
    // The edit marks the holder, so the unmarked state checked later must come from the
    // installation.
    bearbeite(*ablage.controller());
    auto v = lies(haus);
    // Copied before v is moved from, because the identity check below still needs the pointer.
    const auto gebaut = v.controller;
    // vorbereiten is called without a holder, so the limit of 3 set above cannot have reached this
    // controller.
    EXPECT_EQ(gebaut->undoGrenze(), CADWerkzeugController::undoGrenzeHoechstwert) << "not the holder's yet";
    ablage.setzeGelesen(std::move(v));
    EXPECT_EQ(ablage.controller(), gebaut);
    EXPECT_EQ(gebaut->dokument().titel, "Haus");
    EXPECT_EQ(gebaut->undoGrenze(), 3);
    EXPECT_EQ(gebaut->fangRasterMm(), 10.0);
    // The template wins over the holder's empty-sheet unit, which was set to m.
    EXPECT_EQ(gebaut->anzeigeEinheiten(), CADVorlagenWerte::Einheiten::mm);
    EXPECT_FALSE(ablage.geaendert());
    bearbeite(*gebaut);
    EXPECT_TRUE(ablage.geaendert()) << "the watcher follows the controller installed";

    // Without a template the holder's empty-sheet unit shows.
    ablage.setzeGelesen(lies(blatt));
    EXPECT_EQ(ablage.controller()->dokument().titel, "Blatt");
    EXPECT_EQ(ablage.controller()->anzeigeEinheiten(), CADVorlagenWerte::Einheiten::m);
}

TEST(CADAppAblage, UndoGrenzeUndEinheit) {
    CADAppAblage ablage([](bool) { return true; });
    // The controller clamps the limit while the holder keeps the number it was given: 0 becomes 1
    // in the controller but reads back as 0 from the holder, and 1000 becomes 500.
    ablage.setzeUndoGrenze(0);
    EXPECT_EQ(ablage.controller()->undoGrenze(), 1);
    EXPECT_EQ(ablage.undoGrenze(), 0);
    ablage.setzeUndoGrenze(1000);
    EXPECT_EQ(ablage.controller()->undoGrenze(), 500);
    ablage.setzeUndoGrenze(3);
    ablage.neu();
    EXPECT_EQ(ablage.controller()->undoGrenze(), 3);

    // The unit takes effect on the current controller at once and is handed on to the one created
    // by neu().
    ablage.setzeLeeresBlattEinheit(CADVorlagenWerte::Einheiten::m);
    EXPECT_EQ(ablage.controller()->anzeigeEinheiten(), CADVorlagenWerte::Einheiten::m);
    ablage.neu();
    EXPECT_EQ(ablage.controller()->anzeigeEinheiten(), CADVorlagenWerte::Einheiten::m);
    EXPECT_EQ(ablage.controller()->leeresBlattEinheit, CADVorlagenWerte::Einheiten::m);

    CADDocument mitVorlage = CADWerkzeugController::standardDokument();
    mitVorlage.zeichnungsvorlage = "produktdesign";
    ablage.lernpaketOeffnen(mitVorlage);
    EXPECT_EQ(ablage.controller()->anzeigeEinheiten(), CADVorlagenWerte::Einheiten::mm);
    EXPECT_FALSE(ablage.geaendert());

    auto& log = LogMitschnitt::shared();
    // Discards the entries written by the calls above, so the assistant's single entry can be
    // compared exactly.
    log.neueMeldungen();
    CADDocument assistent = CADWerkzeugController::standardDokument();
    assistent.titel = "Neubau";
    ablage.assistentDokumentSetzen(assistent);
    EXPECT_EQ(ablage.controller()->dokument().titel, "Neubau");
    EXPECT_EQ(log.neueMeldungen(), std::vector<std::string>{"action cad_assistent_dokument"});
}

// Subscribing does not report the current value: one edit and one neu() give a single controller
// message, from the replacement. The flag goes to true with the edit and back to false with the
// new document.
TEST(CADAppAblage, ControllerWirdVeroeffentlicht) {
    CADAppAblage ablage([](bool) { return true; });
    int controllerMeldungen = 0;
    std::vector<bool> flags;
    auto s1 = ablage.controller.beobachte([&](const auto&) { ++controllerMeldungen; });
    auto s2 = ablage.geaendert.beobachte([&](const bool& g) { flags.push_back(g); });
    bearbeite(*ablage.controller());
    ablage.neu();
    EXPECT_EQ(controllerMeldungen, 1);
    EXPECT_EQ(flags, (std::vector<bool>{true, false}));
}

} // namespace kelvo::cad::test
