// Wall type commands: filtered layers, the thickness walls take from their type, refusals without undo
// steps.
#include "KelvoCAD/tests/commands/BauBefehleTestHilfen.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"

namespace kelvo::cad {
namespace {

using baubefehltest::fuegeHinzu;
using baubefehltest::wandAuf;

// Builds one layer from its thickness in millimetres, without a material id.
CADWandSchicht schicht(double mm, std::string material = "Ziegel") {
    return CADWandSchicht{std::move(material), mm, std::nullopt};
}

// Layers that are not thicker than zero are dropped before a type is stored. A type is refused
// without an undo step when its trimmed name is blank or no layer is left.
TEST(CADWandTypBefehle, AnlegenFiltertSchichtenUndTrimmtDenNamen) {
    CADWerkzeugController c;
    EXPECT_FALSE(c.wandtypAnlegen(" \n ", {schicht(100)}));
    // NAN is listed apart from 0 and -5 because comparisons with it come out false, so a filter
    // that only looked for values of zero or less would let it through.
    EXPECT_FALSE(c.wandtypAnlegen("Leer", {schicht(0), schicht(-5), schicht(NAN)}));
    EXPECT_EQ(c.anzahlUndoSchritte(), 0);
    // A refused type does not even create the optional type list.
    EXPECT_FALSE(c.dokument().wandtypen);

    // Of the four layers, 15 and 240 survive in their given order, which gives the total of 255.
    const auto typ =
        c.wandtypAnlegen("  Außenwand ", {schicht(15, "Putz"), schicht(0), schicht(240), schicht(-1)});
    ASSERT_TRUE(typ);
    EXPECT_EQ(typ->name, "Außenwand");
    ASSERT_EQ(typ->schichten.size(), 2u);
    EXPECT_EQ(typ->schichten[0].material, "Putz");
    EXPECT_EQ(typ->gesamtdickeMm(), 255);
    ASSERT_TRUE(c.dokument().wandtypen);
    EXPECT_EQ(c.dokument().wandtypen->size(), 1u);
    EXPECT_TRUE(c.wandtypAnlegen("Außenwand", {schicht(100)})) << "names need not be unique";
    EXPECT_EQ(c.anzahlUndoSchritte(), 2);
}

// A wall takes its thickness from the sum of its type's layers, when the type is assigned and
// again whenever the type's layers change. Walls without the type keep their own.
TEST(CADWandTypBefehle, AendernSetztDieDickeDerWaendeDesTyps) {
    CADWerkzeugController c;
    const auto typ = c.wandtypAnlegen("T", {schicht(200)});
    Wand mit = wandAuf(c, {0, 0}, {1000, 0});
    Wand ohne = wandAuf(c, {0, 1000}, {1000, 1000});
    ohne.dicke = 175;
    fuegeHinzu(c, {mit, ohne});
    c.wandtypZuweisen(typ->id, {mit.id});
    EXPECT_EQ(c.dokument().wand(mit.id)->dicke, 200);
    EXPECT_EQ(c.dokument().wand(mit.id)->wandtypId, typ->id);

    // The -5 layer is filtered out here too, so the typed wall becomes 100 thick and the other one
    // stays at 175.
    c.wandtypAendern(typ->id, {schicht(-5), schicht(100)});
    EXPECT_EQ(c.dokument().wand(mit.id)->dicke, 100);
    EXPECT_EQ(c.dokument().wand(ohne.id)->dicke, 175);
    EXPECT_EQ(c.dokument().wandtyp(typ->id)->schichten.size(), 1u);

    const int schritte = c.anzahlUndoSchritte();
    // An empty list would leave the type without layers, so it is refused, just as an unknown type
    // is.
    c.wandtypAendern(typ->id, {});
    c.wandtypAendern(UUID::generate(), {schicht(50)});
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);

    // An unchanged list changing nothing takes no step; one that resets a wall that drifted from its
    // type's total is a step.
    c.wandtypAendern(typ->id, {schicht(100)});
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    // Changes the first wall, mit, behind the type's back. This edit is a step itself, so together
    // with the reset to 100 the count rises by two.
    aendereDokument(c, [&](CADDocument& d) { d.waende.bearbeiten(0).dicke = 333; });
    c.wandtypAendern(typ->id, {schicht(100)});
    EXPECT_EQ(c.dokument().wand(mit.id)->dicke, 100);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 2);
}

// Assigning copies the layer total, 120 + 80 = 200, onto the wall. A step is taken when at least
// one wall really changes.
TEST(CADWandTypBefehle, ZuweisenUndEntfernen) {
    CADWerkzeugController c;
    const auto typ = c.wandtypAnlegen("T", {schicht(120), schicht(80)});
    Wand w = wandAuf(c, {0, 0}, {1000, 0});
    fuegeHinzu(c, {w});
    const int start = c.anzahlUndoSchritte();

    c.wandtypZuweisen(UUID::generate(), {w.id});
    EXPECT_EQ(c.anzahlUndoSchritte(), start);
    c.wandtypZuweisen(typ->id, {});
    c.wandtypZuweisen(typ->id, {UUID::generate()});
    EXPECT_EQ(c.anzahlUndoSchritte(), start) << "changing no wall takes no step";

    // An unknown wall id in the list is passed over and does not stop the known wall from getting
    // the type.
    c.wandtypZuweisen(typ->id, {w.id, UUID::generate()});
    EXPECT_EQ(c.dokument().wand(w.id)->dicke, 200);
    c.wandtypZuweisen(typ->id, {w.id});
    EXPECT_EQ(c.anzahlUndoSchritte(), start + 1) << "the same type again changes nothing";
    // Passing no type detaches the wall, but its thickness stays at the 200 it took from the type.
    c.wandtypZuweisen(std::nullopt, {w.id});
    EXPECT_FALSE(c.dokument().wand(w.id)->wandtypId);
    EXPECT_EQ(c.dokument().wand(w.id)->dicke, 200);
    EXPECT_EQ(c.anzahlUndoSchritte(), start + 2);
}

TEST(CADWandTypBefehle, UmbenennenAusWandAnlegenUndLoeschen) {
    CADWerkzeugController c;
    Wand w = wandAuf(c, {0, 0}, {4000, 0});
    w.dicke = 240;
    w.material = "Kalksandstein";
    w.materialId = UUID::generate();
    const Wand andere = wandAuf(c, {0, 0}, {0, 3000});
    fuegeHinzu(c, {w, andere});
    const int anfang = c.anzahlUndoSchritte();
    EXPECT_FALSE(c.wandtypAusWandAnlegen(UUID::generate(), "T"));
    EXPECT_FALSE(c.wandtypAusWandAnlegen(w.id, " \t"));
    EXPECT_EQ(c.anzahlUndoSchritte(), anfang);

    // The wall's thickness, material and material id become the single layer of a new type, and
    // the wall is assigned to that type in the same call.
    const auto erster = c.wandtypAusWandAnlegen(w.id, " Außen ");
    ASSERT_TRUE(erster);
    EXPECT_EQ(erster->name, "Außen");
    EXPECT_EQ(erster->schichten, (std::vector<CADWandSchicht>{{"Kalksandstein", 240, w.materialId}}));
    EXPECT_EQ(c.dokument().wand(w.id)->wandtypId, erster->id);
    // The wall moves over to the second type. The first stays in the list, no longer used by this
    // wall.
    const auto zweiter = c.wandtypAusWandAnlegen(w.id, "Zweiter");
    EXPECT_EQ(c.dokument().wandtypen->size(), 2u);
    EXPECT_EQ(c.dokument().wand(w.id)->wandtypId, zweiter->id);

    const int schritte = c.anzahlUndoSchritte();
    // After trimming this is the name already stored, so nothing changes. The blank name and the
    // unknown ids below are ignored in the same way.
    c.wandtypUmbenennen(erster->id, "  Außen \n");
    c.wandtypUmbenennen(erster->id, "   ");
    c.wandtypUmbenennen(UUID::generate(), "X");
    c.wandtypLoeschen(UUID::generate());
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    c.wandtypUmbenennen(erster->id, "Innen");
    EXPECT_EQ(c.dokument().wandtyp(erster->id)->name, "Innen");

    // Gives each type one wall before both are deleted, so that each deletion has a reference to
    // clear.
    c.wandtypZuweisen(erster->id, {andere.id});
    c.wandtypLoeschen(erster->id);
    c.wandtypLoeschen(zweiter->id);
    EXPECT_FALSE(c.dokument().wandtypen) << "the last type gone leaves no list";
    EXPECT_FALSE(c.dokument().wand(w.id)->wandtypId);
    EXPECT_FALSE(c.dokument().wand(andere.id)->wandtypId);
    // Deleting a type clears the reference but leaves the wall at its last thickness.
    EXPECT_EQ(c.dokument().wand(w.id)->dicke, 240);
}

} // namespace
} // namespace kelvo::cad
