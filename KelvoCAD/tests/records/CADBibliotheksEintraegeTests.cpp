// Library entries from placed symbols and bodies, placed back as symbols through the controller.
#include "KelvoAssetKit/store/CADBibliothek.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADSymbolKatalog.hpp"
#include "KelvoCAD/records/CADBibliotheksEintraege.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCAD/tests/controller/ControllerTestHilfen.hpp"
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"

#include <gtest/gtest.h>

namespace kelvo::cad {
namespace {

namespace E = CADBibliotheksEintraege;

Wand wand(const CADDocument& d, CADPoint a, CADPoint b) {
    Wand w(UUID::generate(), d.geschosse.front().id, d.ebenen.front().id, a, b, 200, 2800,
           WandAusrichtung::mittig, "", "vollwand");
    return w;
}

TEST(CADBibliotheksEintraege, AusSymbolGespeichertInAnderemDokumentGesetzt) {
    // A symbol placed, turned and scaled in one document …
    CADWerkzeugController quelle;
    const auto gesetzt = quelle.symbolPlatzieren({300, 400}, "sofa");
    ASSERT_TRUE(gesetzt);
    quelle.aktualisiereSymbol(gesetzt->id, [](CADSymbol& s) {
        s.drehungGrad = 30;
        s.skalierung = 1.5;
        s.hoehe = 900;
    });
    const CADSymbol& auswahl = quelle.dokument().symbole.front();
    const auto eintrag = E::ausSymbol(auswahl);
    EXPECT_EQ(eintrag.name, CADSymbolKatalog::eintrag("sofa")->anzeigeName());
    EXPECT_TRUE(E::istSetzbar(eintrag));

    // … saved to the library and read back from its folder …
    test::ScratchFolder ordner;
    const auto bibliothek = assets::CADBibliothek::bestandOeffnen(ordner.path);
    bibliothek.speichern(eintrag);
    const auto gelesen = bibliothek.eintraegeSynchron();
    ASSERT_EQ(gelesen.size(), 1u);
    EXPECT_EQ(gelesen.front(), eintrag);

    // … and placed into another document at the centre of its model with one undo step.
    CADWerkzeugController ziel;
    aendereDokument(ziel, [](CADDocument& d) { d.waende.push_back(wand(d, {1000, 1000}, {3000, 1000})); });
    const int schritte = ziel.anzahlUndoSchritte();
    const auto s = ziel.bibliotheksEintragSetzen(gelesen.front());
    ASSERT_TRUE(s);
    ASSERT_EQ(ziel.dokument().symbole.size(), 1u);
    const CADSymbol& neu = ziel.dokument().symbole.front();
    EXPECT_EQ(neu, *s);
    EXPECT_NE(neu.id, auswahl.id);
    EXPECT_EQ(neu.symbolId, "sofa");
    EXPECT_EQ(neu.drehungGrad, 30);
    EXPECT_EQ(neu.skalierung, 1.5);
    // The origin belongs to the box, so the centre is not the wall's own.
    EXPECT_EQ(neu.einfuegepunkt, (CADPoint3D{1500, 500, 0}));
    EXPECT_FALSE(neu.hoehe.has_value());
    EXPECT_EQ(neu.geschossId, ziel.dokument().geschosse.front().id);
    EXPECT_EQ(ziel.anzahlUndoSchritte(), schritte + 1);
    EXPECT_TRUE(ziel.auswahlIstLeer());
}

TEST(CADBibliotheksEintraege, SetzbarkeitUndKoerper) {
    assets::CADBibliothekEintrag e(UUID::generate(), "", "", 0, 1, std::nullopt, std::nullopt, {}, "",
                                   std::nullopt);
    EXPECT_FALSE(E::istSetzbar(e));
    e.symbolId = "xyz";
    EXPECT_FALSE(E::istSetzbar(e));
    e.symbolId = "Sofa"; // exact comparison
    EXPECT_FALSE(E::istSetzbar(e));

    CADSymbol fremd({}, "xyz", {}, {}, {}, 0, 1, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(E::ausSymbol(fremd).name, "xyz");

    CADKoerper k(UUID::generate(), UUID::generate(), UUID::generate(), "Säule", CADKoerper::Art::zylinder,
                 CADPoint3D{}, 12, std::nullopt, std::nullopt, std::nullopt, 300, std::nullopt, std::nullopt,
                 std::nullopt);
    const auto aus = E::ausKoerper(k);
    EXPECT_EQ(aus.name, "Säule");
    EXPECT_EQ(aus.symbolId, "koerper.zylinder");
    EXPECT_EQ(aus.drehungGrad, 12);
    EXPECT_EQ(aus.skalierung, 1);
    EXPECT_FALSE(aus.materialKachelGroesseMm.has_value());

    EXPECT_EQ(E::modellMitte(testhilfen::leeresDokument()), (CADPoint{0, 0}));

    // Without a storey nothing is placed and no step is taken.
    CADDocument leer = CADWerkzeugController::standardDokument();
    leer.geschosse = CADListe<Geschoss>();
    CADWerkzeugController c(leer);
    EXPECT_FALSE(c.bibliotheksEintragSetzen(E::ausSymbol(fremd)));
    EXPECT_TRUE(c.dokument().symbole.empty());
    EXPECT_EQ(c.anzahlUndoSchritte(), 0);
}

} // namespace
} // namespace kelvo::cad
