// Snapshot undo and redo: stacks, limit, restored state and saved views.
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCAD/tests/controller/ControllerTestHilfen.hpp"

namespace kelvo::cad::test {

namespace {
void titel(CADWerkzeugController& c, const std::string& t) {
    aendereDokument(c, [&](CADDocument& d) { d.titel = t; });
}

CADRohElement ansicht(const std::string& name) {
    CADRohElement r;
    r.json = json::JSONValue::parse(R"({"id":")" + UUID::generate().uuidString() + R"(","name":")" + name +
                                    R"(","sichtbareEbenen":[],"ausgeblendeteGeschosse":[]})");
    return r;
}
} // namespace

TEST(CADUndo, LeererStapelTutNichts) {
    CADWerkzeugController c;
    int meldungen = 0;
    auto s = c.beobachteAenderungen([&](const std::uint64_t&) { ++meldungen; });
    c.rueckgaengig();
    c.wiederholen();
    EXPECT_EQ(meldungen, 0);
    EXPECT_FALSE(c.kannRueckgaengig());
    EXPECT_FALSE(c.kannWiederholen());
}

// Caches key on the revision: every published document counts, undo and redo too; an edit that
// changes nothing and a selection do not.
TEST(CADUndo, DokumentRevisionZaehltJedesVeroeffentlichteDokument) {
    CADWerkzeugController c;
    const auto start = c.dokumentRevision();
    titel(c, "1");
    EXPECT_EQ(c.dokumentRevision(), start + 1);
    titel(c, "1");
    c.setzeAuswahl(std::nullopt);
    EXPECT_EQ(c.dokumentRevision(), start + 1);
    // Undo and redo publish twice each: the snapshot, then the current saved views put back.
    c.rueckgaengig();
    c.wiederholen();
    EXPECT_EQ(c.dokumentRevision(), start + 5);
}

TEST(CADUndo, RueckgaengigUndWiederholen) {
    CADWerkzeugController c;
    titel(c, "1");
    titel(c, "2");
    titel(c, "3");
    c.rueckgaengig();
    c.rueckgaengig();
    EXPECT_EQ(c.anzahlUndoSchritte(), 1);
    EXPECT_EQ(c.anzahlRedoSchritte(), 2);
    EXPECT_EQ(c.dokument().titel, "1");
    c.wiederholen();
    EXPECT_EQ(c.dokument().titel, "2");
    EXPECT_TRUE(c.kannWiederholen());
    titel(c, "neu");
    EXPECT_FALSE(c.kannWiederholen());
    EXPECT_EQ(c.anzahlRedoSchritte(), 0);
}

TEST(CADUndo, GrenzeDreiBeiFuenfAenderungen) {
    CADWerkzeugController c;
    c.setzeUndoGrenze(3);
    for (int i = 1; i <= 5; ++i)
        titel(c, std::to_string(i));
    EXPECT_EQ(c.anzahlUndoSchritte(), 3);
    c.rueckgaengig();
    c.rueckgaengig();
    c.rueckgaengig();
    EXPECT_EQ(c.dokument().titel, "2");
    c.rueckgaengig();
    EXPECT_EQ(c.dokument().titel, "2");
    EXPECT_EQ(c.anzahlRedoSchritte(), 3);
}

TEST(CADUndo, GrenzeWirdGeklemmtUndKuerztSofort) {
    CADWerkzeugController c;
    for (int i = 0; i < 10; ++i)
        titel(c, std::to_string(i));
    c.setzeUndoGrenze(2);
    EXPECT_EQ(c.anzahlUndoSchritte(), 2);
    c.rueckgaengig();
    EXPECT_EQ(c.dokument().titel, "8");
    c.setzeUndoGrenze(0);
    EXPECT_EQ(c.undoGrenze(), 1);
    EXPECT_EQ(c.anzahlUndoSchritte(), 1);
    // Redo still works after trimming, and its stack may exceed the limit.
    c.rueckgaengig();
    EXPECT_EQ(c.anzahlRedoSchritte(), 2);
    c.wiederholen();
    EXPECT_EQ(c.dokument().titel, "8");
    c.setzeUndoGrenze(1000);
    EXPECT_EQ(c.undoGrenze(), 500);
}

TEST(CADUndo, GespeicherteAnsichtUeberlebtUndoUndRedo) {
    CADWerkzeugController c;
    titel(c, "Haus");
    // Saved views are document data outside the history.
    aendereDokument(c, [](CADDocument& d) { d.ansichtszustaende.push_back(ansicht("EG")); });
    c.rueckgaengig();
    c.rueckgaengig();
    EXPECT_EQ(c.dokument().titel, "Unbenannt");
    ASSERT_EQ(c.dokument().ansichtszustaende.size(), 1u);

    // A view removed after an edit stays removed through undo and redo.
    titel(c, "B");
    aendereDokument(c, [](CADDocument& d) { d.ansichtszustaende.clear(); });
    c.rueckgaengig();
    // The snapshot is published as it was taken, then with the current views in its place.
    std::vector<std::pair<std::string, std::size_t>> publiziert;
    auto abo = c.dokument.beobachte(
        [&](const CADDocument& d) { publiziert.emplace_back(d.titel, d.ansichtszustaende.size()); });
    c.rueckgaengig();
    EXPECT_EQ(publiziert,
              (std::vector<std::pair<std::string, std::size_t>>{{"Unbenannt", 1}, {"Unbenannt", 0}}));
    EXPECT_TRUE(c.dokument().ansichtszustaende.empty());
    c.wiederholen();
    EXPECT_TRUE(c.dokument().ansichtszustaende.empty());
}

TEST(CADUndo, UndoBeendetStrichUndLeertAuswahlBehaeltWerkzeug) {
    CADWerkzeugController c;
    c.aktivesWerkzeug.setze(Werkzeug::wand);
    const auto geschossId = c.aktivesGeschoss()->id;
    c.beginneLinie({0, 0});
    c.aktualisiereEnde({3000, 0}, false);
    c.beendeWand(200, 2800, true);
    c.eingabe.setze("12");
    c.polyliniePunktHinzufuegen({5, 5}, false);
    c.geschossAnlegen("OG", std::nullopt);
    ASSERT_TRUE(c.zeichnetGerade());
    ASSERT_FALSE(c.auswahlIstLeer());

    c.rueckgaengig();
    EXPECT_FALSE(c.zeichnetGerade());
    EXPECT_FALSE(c.zeichneBis().has_value());
    EXPECT_TRUE(c.auswahlIstLeer());
    EXPECT_EQ(c.eingabe(), "");
    EXPECT_TRUE(c.polyliniePunkte().empty());
    EXPECT_EQ(c.aktivesWerkzeug(), Werkzeug::wand);
    // The new storey is gone; its id stays chosen and the first storey stands in.
    EXPECT_TRUE(c.aktivesGeschossId().has_value());
    EXPECT_EQ(c.aktivesGeschoss()->id, geschossId);
}

TEST(CADUndo, SchnappschussTeiltListen) {
    CADDocument d = CADWerkzeugController::standardDokument();
    std::vector<Wand> waende;
    for (int i = 0; i < 1000; ++i)
        waende.push_back(Wand(UUID::generate(), UUID(), UUID(), {}, {}, 200, 2800, WandAusrichtung::mittig,
                              "", "vollwand"));
    d.waende = CADListe<Wand>(waende);
    CADWerkzeugController c(d);
    const CADListe<Wand> vorher = c.dokument().waende;
    titel(c, "neu");
    // The edit detached nothing but the title; the snapshot and the document share the walls.
    EXPECT_TRUE(c.dokument().waende.teiltSpeicherMit(vorher));
    c.rueckgaengig();
    EXPECT_TRUE(c.dokument().waende.teiltSpeicherMit(vorher));
}

} // namespace kelvo::cad::test
