// Layer commands: locks and the selectable filter, pens, names, the element count and deleting.
#include "KelvoCAD/model/CADGelaende.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCAD/tests/commands/BauBefehleTestHilfen.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"

namespace kelvo::cad {
namespace {

using baubefehltest::fuegeHinzu;
using baubefehltest::oeffnungIn;
using baubefehltest::wandAuf;

// Checks the layer commands against a document with three layers, whose ids the fixture copies so
// that they stay usable after a layer is deleted. An element is tied to a layer by the id it
// carries, and this link decides whether it is locked, counted and able to block the layer's
// deletion. Locking also filters the current selection, so the first test has to select before it
// locks. Calls that change nothing are checked to add no undo step.
struct EbenenFixture : ::testing::Test {
    CADWerkzeugController c;
    UUID grundriss, moebel, elektro;
    void SetUp() override {
        grundriss = c.dokument().ebenen[0].id;
        moebel = c.dokument().ebenen[1].id;
        elektro = c.dokument().ebenen[2].id;
    }
};

TEST_F(EbenenFixture, SperreGiltFuerDieEigeneEbeneDesElements) {
    Wand offen = wandAuf(c, {0, 0}, {4000, 0});
    Wand zu = wandAuf(c, {0, 1000}, {4000, 1000});
    zu.ebeneId = moebel;
    // This opening lies on another layer than its wall, and the second pair has it the other way
    // round; the lock must follow the opening's own layer and not the wall's.
    Oeffnung gesperrtInOffen = oeffnungIn(offen, 1000);
    gesperrtInOffen.ebeneId = moebel;
    Oeffnung offenInGesperrt = oeffnungIn(zu, 1000);
    offenInGesperrt.ebeneId = grundriss;
    Wand ohneEbene = wandAuf(c, {0, 2000}, {4000, 2000});
    // This id belongs to no layer of the document, so no lock can apply to the wall.
    ohneEbene.ebeneId = UUID::generate();
    fuegeHinzu(c, {offen, zu, ohneEbene}, {gesperrtInOffen, offenInGesperrt});
    const std::vector<CADAuswahl> alle{CADAuswahl::wand(zu.id),
                                       CADAuswahl::referenz(UUID::generate()),
                                       CADAuswahl::oeffnung(gesperrtInOffen.id),
                                       CADAuswahl::wand(UUID::generate()),
                                       CADAuswahl::wand(offen.id),
                                       CADAuswahl::oeffnung(offenInGesperrt.id),
                                       CADAuswahl::wand(ohneEbene.id)};
    EXPECT_EQ(c.nurWaehlbare(alle), alle) << "nothing locked: the input comes back unchanged";

    c.waehle(alle);
    const int schritte = c.anzahlUndoSchritte();
    c.setztEbeneGesperrt(moebel, true);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
    EXPECT_TRUE(c.istGesperrt(CADAuswahl::oeffnung(gesperrtInOffen.id)));
    EXPECT_FALSE(c.istGesperrt(CADAuswahl::oeffnung(offenInGesperrt.id)));
    EXPECT_FALSE(c.istGesperrt(CADAuswahl::wand(ohneEbene.id)));
    // The reference and the wall with a made-up id match no element, yet they stay: the filter
    // drops what is found on a locked layer.
    const std::vector<CADAuswahl> rest{CADAuswahl::referenz(alle[1].id), CADAuswahl::wand(alle[3].id),
                                       CADAuswahl::wand(offen.id), CADAuswahl::oeffnung(offenInGesperrt.id),
                                       CADAuswahl::wand(ohneEbene.id)};
    EXPECT_EQ(c.auswahlMenge(), rest) << "the locked layer's elements leave the selection, order kept";

    c.setztEbeneGesperrt(moebel, true);
    c.setztEbeneGesperrt(UUID::generate(), false);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
    c.setztEbeneGesperrt(moebel, false);
    EXPECT_EQ(c.auswahlMenge(), rest) << "unlocking selects nothing";
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 2);
}

TEST_F(EbenenFixture, StiftUndNameOhneLeereSchritte) {
    c.setztEbenenStift(moebel, "#FF0000", Linientyp::strich, 0.5);
    const Ebene* e = c.dokument().ebene(moebel);
    EXPECT_EQ(e->farbeHex, "#FF0000");
    EXPECT_EQ(e->linientyp, Linientyp::strich);
    EXPECT_EQ(e->strichstaerkeMm, 0.5);
    // A negative width clears the stored 0.5, which is a change; the next two calls, with no width
    // and with NaN, end at the same cleared value and add no step.
    c.setztEbenenStift(moebel, "#FF0000", Linientyp::strich, -1);
    EXPECT_FALSE(c.dokument().ebene(moebel)->strichstaerkeMm);
    EXPECT_EQ(c.anzahlUndoSchritte(), 2);
    c.setztEbenenStift(moebel, "#FF0000", Linientyp::strich, std::nullopt);
    c.setztEbenenStift(moebel, "#FF0000", Linientyp::strich, NAN);
    EXPECT_EQ(c.anzahlUndoSchritte(), 2);
    c.setztEbenenStift(moebel, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_FALSE(c.dokument().ebene(moebel)->farbeHex);
    EXPECT_EQ(c.anzahlUndoSchritte(), 3);

    // Names are trimmed before use: one of white space alone is ignored, and "Möbel " further down
    // equals the stored name, so neither takes a step.
    c.ebeneUmbenennen(moebel, " \n\t ");
    c.ebeneUmbenennen(UUID::generate(), "Neu");
    EXPECT_EQ(c.anzahlUndoSchritte(), 3);
    c.ebeneUmbenennen(moebel, "  Möbel\n");
    EXPECT_EQ(c.dokument().ebene(moebel)->name, "Möbel");
    c.ebeneUmbenennen(moebel, "Möbel ");
    c.ebeneUmbenennen(elektro, "Möbel"); // names need not be unique
    EXPECT_EQ(c.anzahlUndoSchritte(), 5);
}

TEST_F(EbenenFixture, JedesElementDasDieEbeneNenntVerhindertDasLoeschen) {
    // Labels, dormers, gables and terrain are counted too: deleting would leave them on a lost layer.
    const auto dach = c.dachAnlegen({0, 0}, {8000, 5000}, CADDach::Form::satteldach);
    aendereDokument(c, [&](CADDocument& d) {
        CADBeschriftung b(UUID::generate(), moebel, CADPoint{}, 0, "", 0);
        d.beschriftungen.push_back(b);
    });
    EXPECT_EQ(c.anzahlBauteile(moebel), 1);
    EXPECT_FALSE(c.ebeneLoeschen(moebel));

    const auto g = c.gaubeAnlegen(dach->id, CADGaube::Typ::schleppgaube, 0, 1000, 1000, 1000, 1000);
    const auto gi = c.giebelAnlegen(dach->id, 1, CADGiebel::Stil::putz);
    // Dormer and gable are put on elektro, so that together with the terrain three elements name
    // that layer while the roof stays the one on grundriss.
    c.aktualisiereGaube(g->id, [&](CADGaube& x) { x.ebeneId = elektro; });
    c.aktualisiereGiebel(gi->id, [&](CADGiebel& x) { x.ebeneId = elektro; });
    aendereDokument(c, [&](CADDocument& d) {
        CADGelaende t(UUID::generate(), "Gelände", std::nullopt, elektro, {}, {});
        listenzugriff::haengeAn(d.gelaende, t);
    });
    EXPECT_EQ(c.anzahlBauteile(elektro), 3);
    const int schritte = c.anzahlUndoSchritte();
    EXPECT_FALSE(c.ebeneLoeschen(elektro));
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    EXPECT_EQ(c.anzahlBauteile(grundriss), 1) << "the roof";
    EXPECT_FALSE(c.ebeneLoeschen(grundriss));
    EXPECT_EQ(c.dokument().ebenen.size(), 3u);
}

TEST_F(EbenenFixture, LoeschenDerAktivenEbeneFaelltAufDieErsteZurueck) {
    fuegeHinzu(c, {wandAuf(c, {0, 0}, {1000, 0})});
    EXPECT_EQ(c.anzahlBauteile(grundriss), 1);
    EXPECT_FALSE(c.ebeneLoeschen(grundriss));
    EXPECT_FALSE(c.ebeneLoeschen(UUID::generate()));

    c.aktiveEbeneId.setze(elektro);
    EXPECT_TRUE(c.ebeneLoeschen(moebel));
    EXPECT_EQ(c.aktiveEbeneId(), elektro) << "another layer stays active";
    EXPECT_TRUE(c.ebeneLoeschen(elektro));
    // The stored id becomes empty and is not set to another layer; aktiveEbene then falls back to
    // the first one.
    EXPECT_FALSE(c.aktiveEbeneId());
    EXPECT_EQ(c.aktiveEbene()->id, grundriss);
    EXPECT_EQ(c.dokument().ebenen.size(), 1u);
    // Read before the undo and compared at the end: inserting the wall and deleting two layers
    // make 3, while the refused deletions and the change of active layer add none.
    const int schritte = c.anzahlUndoSchritte();

    c.rueckgaengig();
    ASSERT_EQ(c.dokument().ebenen.size(), 2u);
    // The undo takes back just the last deletion, so elektro returns in second place and moebel
    // stays gone.
    EXPECT_EQ(c.dokument().ebenen[1].id, elektro);

    CADDocument eine = CADDocument::neu("x");
    eine.ebenen = CADListe<Ebene>({c.dokument().ebenen[0]});
    CADWerkzeugController einzeln(eine);
    // No element lies on this layer in the new document; the deletion is refused because it is the
    // only layer left.
    EXPECT_FALSE(einzeln.ebeneLoeschen(grundriss));
    EXPECT_EQ(schritte, 3);
}

} // namespace
} // namespace kelvo::cad
