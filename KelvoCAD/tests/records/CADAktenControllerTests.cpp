// The record commands as controller members: one undo step per change through the controller's own
// snapshot stack, refusals and calls that change nothing without a step, pending photo bytes outside the
// history.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"

// Built once the controller header declares the record commands.

#include "KelvoCAD/records/CADFotoVerzeichnis.hpp"
#include "KelvoCAD/tests/records/RecordsTestHilfen.hpp"

#include <gtest/gtest.h>

namespace kelvo::cad {
namespace {

using test::nr;

TEST(CADAktenControllerTest, EveryRecordCommandThatChangesIsOneUndoStep) {
    CADWerkzeugController c;
    const UUID eg = c.dokument().geschosse[0].id;
    int schritte = 0;
    // Adds the steps the last command should have made to a running total and compares the
    // controller's full count with it. Because the total carries on, one wrong command can also
    // fail the checks after it; the first label printed names the culprit.
    auto pruefe = [&](const char* was, int erwartet) {
        schritte += erwartet;
        EXPECT_EQ(c.anzahlUndoSchritte(), schritte) << was;
    };
    c.fotoPunktHinzufuegen(nr(1), {9}, "PNG", eg, std::nullopt, {}, 0, "2024-01-01", "");
    pruefe("foto", 1);
    c.aktenEintragHinzufuegen(
        test::eintrag(nr(2), nr(60), CADAktenTyp::befund, CADAktenStatus::offen, "2024-01-01"));
    pruefe("akte", 1);
    // The edit runs but leaves the entry equal to what it was, so it must not cost a step.
    c.aktenEintragAktualisieren(nr(2), [](CADAktenEintrag&) {});
    pruefe("akte unveraendert", 0);
    c.inventarHinzufuegen(CADInventarEintrag(nr(3), "Stuhl", 1, CADInventarZustand::gut, 0, std::nullopt,
                                             std::nullopt, std::nullopt, std::nullopt));
    pruefe("inventar", 1);
    const auto b =
        c.baustelleHinzufuegen("Dach", "", CADBaustellenStatus::geplant, std::nullopt, std::nullopt, {});
    ASSERT_TRUE(b);
    pruefe("baustelle", 1);
    c.baustelleAendern(b->id, [](CADBaustelle&) {});
    pruefe("baustelle unveraendert", 0);
    EXPECT_FALSE(
        c.baustelleHinzufuegen("  ", "", CADBaustellenStatus::geplant, std::nullopt, std::nullopt, {}));
    pruefe("leerer Titel", 0);
    // No storey is passed in; the terrain gets the id of the document's first storey.
    const auto g = c.gelaendeRechteckAnlegen("Hof", 0, 0, 100, 100, {0, 0, 0, 0});
    ASSERT_TRUE(g);
    EXPECT_EQ(g->geschossId, eg);
    pruefe("gelaende", 1);
    EXPECT_FALSE(c.gelaendeRechteckAnlegen("Hof", 0, 0, 0, 100, {0, 0, 0, 0}));
    pruefe("gelaende ohne Breite", 0);
    // Six ids go through five removers, 30 calls in all. A record is hit only by the remover of
    // its own kind and nr(99) by none, so 25 calls change nothing and the total rises from 5 to
    // 10.
    for (const UUID& id : {nr(1), nr(2), nr(3), b->id, g->id, nr(99)}) {
        c.fotoPunktEntfernen(id);
        c.aktenEintragEntfernen(id);
        c.inventarEntfernen(id);
        c.baustelleEntfernen(id);
        c.gelaendeEntfernen(id);
    }
    pruefe("entfernen", 5); // only the five that remove a record
    // Removing the last record leaves an empty list, not an absent one, which is why it can be
    // dereferenced here.
    EXPECT_TRUE(c.dokument().fotoPunkte->empty());
    EXPECT_TRUE(c.dokument().gelaende->empty());
}

TEST(CADAktenControllerTest, FirstSiteAndItsLayerUndoTogether) {
    CADWerkzeugController c;
    const CADDocument vorher = c.dokument();
    ASSERT_TRUE(
        c.baustelleHinzufuegen("Dach", "", CADBaustellenStatus::geplant, std::nullopt, std::nullopt, {1, 2}));
    // The first site also creates its layer, yet both changes share one snapshot. With two steps,
    // a single undo would leave one of them behind.
    EXPECT_EQ(c.anzahlUndoSchritte(), 1);
    EXPECT_EQ(c.dokument().ebenen.back().name, "baustellen");
    c.rueckgaengig();
    EXPECT_EQ(c.dokument(), vorher);
    EXPECT_FALSE(c.dokument().baustellen);
}

TEST(CADAktenControllerTest, UndoingAPhotoRemovalKeepsItsPicture) {
    CADWerkzeugController c;
    const UUID eg = c.dokument().geschosse[0].id;
    c.fotoPunktHinzufuegen(nr(1), {1, 2, 3}, "jpg", eg, std::nullopt, {}, 0, "", "");
    c.fotoPunktEntfernen(nr(1));
    c.rueckgaengig();
    // The undo brings back the photo record but not its bytes, so these must have stayed pending
    // through the removal.
    auto ausstehend = c.ausstehendeFotoBilder;
    const auto bilder = CADFotoVerzeichnis::zuSpeicherndeBilder(c.dokument(), ausstehend);
    ASSERT_EQ(bilder.size(), 1u);
    EXPECT_EQ(bilder[0].first, "foto-" + nr(1).uuidString() + ".jpg");
}

TEST(CADAktenControllerTest, WithoutStoreysSitesAreRefusedButTerrainIsMade) {
    auto ohneGeschosse = CADDocument::neu("leer");
    ohneGeschosse.geschosse = {};
    CADWerkzeugController c(ohneGeschosse);
    EXPECT_FALSE(
        c.baustelleHinzufuegen("Dach", "", CADBaustellenStatus::geplant, std::nullopt, std::nullopt, {}));
    EXPECT_EQ(c.anzahlUndoSchritte(), 0);
    // Terrain may exist without a storey, a site may not. The refused site took no step, so this
    // one brings the count to 1.
    const auto g = c.gelaendeRechteckAnlegen("Hof", 0, 0, 10, 10, {0, 0, 0, 0});
    ASSERT_TRUE(g);
    EXPECT_FALSE(g->geschossId);
    EXPECT_EQ(c.anzahlUndoSchritte(), 1);
}

} // namespace
} // namespace kelvo::cad
