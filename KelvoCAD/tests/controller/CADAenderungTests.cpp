// The change object: staged edits reach the document only on push, each push is one named step, and
// the names travel between the undo and redo stacks.
#include "KelvoCAD/tests/controller/ControllerTestHilfen.hpp"

namespace kelvo::cad::test {

TEST(CADAenderung, OhnePushBleibtDasDokument) {
    CADWerkzeugController c;
    const CADDocument vorher = c.dokument();
    int meldungen = 0;
    auto s = c.beobachteAenderungen([&](const std::uint64_t&) { ++meldungen; });
    {
        CADAenderung schritt(c);
        schritt.dokument().titel = "verworfen";
        EXPECT_TRUE(schritt.geaendert());
        EXPECT_EQ(c.dokument().titel, vorher.titel);
    }
    CADAenderung zurueck(c);
    zurueck.dokument().titel = "auch verworfen";
    zurueck.revert();
    zurueck.push("cad.schritt.eigenschaft");
    EXPECT_EQ(meldungen, 0);
    EXPECT_EQ(c.dokument(), vorher);
    EXPECT_FALSE(c.kannRueckgaengig());
}

TEST(CADAenderung, PushIstEinSchrittMitNamen) {
    CADWerkzeugController c;
    int meldungen = 0;
    auto s = c.beobachteAenderungen([&](const std::uint64_t&) { ++meldungen; });
    CADAenderung schritt(c);
    schritt.dokument().titel = "Haus";
    schritt.push("cad.schritt.eigenschaft");
    // A second push of the same change is no second step.
    schritt.push("cad.schritt.loeschen");
    EXPECT_EQ(meldungen, 1);
    EXPECT_EQ(c.dokument().titel, "Haus");
    EXPECT_EQ(c.anzahlUndoSchritte(), 1);
    EXPECT_EQ(c.undoName(), "cad.schritt.eigenschaft");

    // Unchanged: push still takes its step, pushWennGeaendert takes none and publishes nothing.
    CADAenderung gleich(c);
    EXPECT_FALSE(gleich.pushWennGeaendert("cad.schritt.verschieben"));
    EXPECT_EQ(c.anzahlUndoSchritte(), 1);
    EXPECT_EQ(meldungen, 1);
    CADAenderung leer(c);
    leer.push("cad.schritt.verschieben");
    EXPECT_EQ(c.anzahlUndoSchritte(), 2);

    // Views lie outside the history.
    CADAenderung ansicht(c);
    ansicht.dokument().titel = "ohne Schritt";
    ansicht.pushOhneSchritt();
    EXPECT_EQ(c.anzahlUndoSchritte(), 2);
    EXPECT_EQ(c.dokument().titel, "ohne Schritt");
}

TEST(CADAenderung, NamenWandernZwischenUndoUndRedo) {
    CADWerkzeugController c;
    EXPECT_EQ(c.undoName(), std::nullopt);
    EXPECT_EQ(c.redoName(), std::nullopt);
    const auto s = c.symbolPlatzieren({0, 0}, "sofa");
    ASSERT_TRUE(s);
    c.verschiebeAuswahlMenge({100, 0});
    EXPECT_EQ(c.undoName(), "cad.schritt.verschieben");
    c.rueckgaengig();
    EXPECT_EQ(c.undoName(), "cad.schritt.symbolPlatzieren");
    EXPECT_EQ(c.redoName(), "cad.schritt.verschieben");
    c.rueckgaengig();
    EXPECT_EQ(c.undoName(), std::nullopt);
    EXPECT_EQ(c.redoName(), "cad.schritt.symbolPlatzieren");
    c.wiederholen();
    EXPECT_EQ(c.undoName(), "cad.schritt.symbolPlatzieren");
    EXPECT_EQ(c.redoName(), "cad.schritt.verschieben");
}

// Operations that used to publish twice for one step (points, then the own angle) now take one step
// with one publication, and undo restores both at once.
TEST(CADAenderung, DrehenMitRichtungIstEineVeroeffentlichung) {
    CADWerkzeugController c;
    const auto s = c.symbolPlatzieren({1000, 0}, "sofa");
    ASSERT_TRUE(s);
    int meldungen = 0;
    auto abo = c.dokument.beobachte([&](const CADDocument&) { ++meldungen; });
    c.drehe(CADAuswahl::symbol(s->id), 90, {0, 0}, false);
    EXPECT_EQ(meldungen, 1);
    EXPECT_EQ(c.undoName(), "cad.schritt.drehen");
    EXPECT_NEAR(c.dokument().symbole[0].drehungGrad, 90, 1e-9);
    EXPECT_NEAR(c.dokument().symbole[0].einfuegepunkt.y, 1000, 1e-9);
    c.rueckgaengig();
    EXPECT_NEAR(c.dokument().symbole[0].drehungGrad, 0, 1e-9);
    EXPECT_NEAR(c.dokument().symbole[0].einfuegepunkt.x, 1000, 1e-9);
}

} // namespace kelvo::cad::test
