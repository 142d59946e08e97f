// Storeys and layers; units, grid, the user coordinate system and inspector focus; drawing templates.
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCAD/tests/controller/ControllerTestHilfen.hpp"

namespace kelvo::cad::test {

// A storey is made with its level passed, nil for on top of the highest.
template <typename C>
concept GeschossOhneHoehe = requires(C& c) {
    // std::string is spelled out so that a missing string conversion can't be the reason the call
    // fails to compile.
    c.geschossAnlegen(std::string("OG"));
};
// A default argument for the level would make the one-argument call valid and stop the build here,
// so a caller has to write std::nullopt to get the computed level.
static_assert(!GeschossOhneHoehe<CADWerkzeugController>);

TEST(CADGeschoss, NeueHoehenlage) {
    CADDocument d = CADWerkzeugController::standardDokument();
    // auto drops the reference, so g is a separate copy and the document changes when the list is
    // assigned back two lines below.
    auto g = d.geschosse.bearbeiten();
    // The height of 3000 differs from the new storey's 2800 on purpose of the check below: 2800 +
    // 2800 gives 5600, while adding this storey's own height would give 5800.
    g.push_back(Geschoss{UUID::generate(), "OG", 2800, 3000});
    d.geschosse = CADListe<Geschoss>(g);
    CADWerkzeugController c(d);
    const Geschoss neu = *c.geschossAnlegen("DG", std::nullopt);
    EXPECT_EQ(neu.hoehenlage, 5600);
    EXPECT_EQ(neu.geschosshoehe, 2800);
    // The new storey becomes the active one within the same undo step.
    EXPECT_EQ(c.aktivesGeschoss()->id, neu.id);
    EXPECT_EQ(c.anzahlUndoSchritte(), 1);
    // A passed level is taken as it stands, below zero too, and isn't measured against the highest
    // storey.
    EXPECT_EQ(c.geschossAnlegen("KG", -500)->hoehenlage, -500);

    CADDocument leer = CADWerkzeugController::standardDokument();
    leer.geschosse.clear();
    CADWerkzeugController ohne(leer);
    EXPECT_FALSE(ohne.aktivesGeschoss().has_value());
    // With no storey to build on, the sum starts from 0, so the first storey lands at 0 + 2800 and
    // not at 0.
    EXPECT_EQ(ohne.geschossAnlegen("EG", std::nullopt)->hoehenlage, 2800);
}

TEST(CADGeschoss, WaehlenUmschaltenEbenen) {
    CADWerkzeugController c;
    const UUID erstes = c.aktivesGeschoss()->id;
    // An id that belongs to no storey clears the choice. ebeneWaehlen further down treats an
    // unknown id differently and keeps the layer it had.
    c.geschossWaehlen(UUID::generate());
    EXPECT_FALSE(c.aktivesGeschossId().has_value());
    const UUID og = c.geschossAnlegen("OG", std::nullopt)->id;
    // geschossAnlegen has just made the new storey active, so going back to the first one takes an
    // explicit call.
    c.geschossWaehlen(erstes);
    EXPECT_EQ(c.aktivesGeschoss()->id, erstes);
    // Two toggles cancel out and leave the hidden set empty; the third one hides the storey.
    c.geschossUmschalten(og);
    c.geschossUmschalten(og);
    EXPECT_TRUE(c.ausgeblendeteGeschosse().empty());
    c.geschossUmschalten(og);
    EXPECT_TRUE(c.ausgeblendeteGeschosse().contains(og));

    // A new layer becomes active at once and starts visible, unlocked and without a colour of its
    // own.
    const Ebene e = c.ebeneAnlegen("moebel2");
    EXPECT_EQ(c.aktiveEbene()->id, e.id);
    EXPECT_TRUE(e.sichtbar);
    EXPECT_FALSE(e.gesperrt);
    EXPECT_FALSE(e.farbeHex.has_value());
    c.ebeneWaehlen(UUID::generate());
    EXPECT_EQ(c.aktiveEbene()->id, e.id);

    const int schritte = c.anzahlUndoSchritte();
    // The layer is already visible, so the setter finds nothing to change and takes no step.
    c.setztEbeneSichtbar(e.id, true);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    c.setztEbeneSichtbar(e.id, false);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
    EXPECT_FALSE(c.dokument().ebene(e.id)->sichtbar);
    // An unknown layer id is ignored without a step, like a flag that already has the wanted
    // value.
    c.setztEbeneSichtbar(UUID::generate(), false);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
}

TEST(CADEinheiten, EinheitUndRaster) {
    auto& log = LogMitschnitt::shared();
    // The log is shared between tests. This call fetches what earlier ones left behind, so that
    // the comparison below sees just this test's messages.
    log.neueMeldungen();
    CADWerkzeugController c;
    EXPECT_EQ(c.effektiveEinheit(), CADVorlagenWerte::Einheiten::mm);
    EXPECT_EQ(c.rasterSchrittMm(), 100.0);
    EXPECT_EQ(c.fangRasterAktuell(), 100.0);
    // Switching the snap off makes the current snap grid empty rather than 0, so callers must test
    // for a value first.
    c.fangAktiv.setze(false);
    EXPECT_FALSE(c.fangRasterAktuell().has_value());

    // A step of 0 is refused before the document is touched: the grid stays unset, no undo step is
    // taken and one error is logged.
    c.rasterSchrittSetzen(0);
    EXPECT_FALSE(c.dokument().rasterMm.has_value());
    EXPECT_EQ(c.anzahlUndoSchritte(), 0);
    EXPECT_EQ(log.neueMeldungen(), std::vector<std::string>{"error cad_raster_ungueltig"});
    // The controller's own snap grid is set to a different number first, to show that the 250
    // stored next is what rasterSchrittMm returns.
    c.fangRasterMm.setze(10.0);
    c.rasterSchrittSetzen(250);
    EXPECT_EQ(c.rasterSchrittMm(), 250.0);

    c.einheitSetzen(CADVorlagenWerte::Einheiten::m);
    EXPECT_EQ(c.effektiveEinheit(), CADVorlagenWerte::Einheiten::m);
    const int schritte = c.anzahlUndoSchritte();
    c.einheitSetzen(CADVorlagenWerte::Einheiten::m);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
}

TEST(CADEinheiten, BenutzerKoordinatensystem) {
    CADWerkzeugController c;
    c.benutzerKSSetzen({1000, 500, 0});
    // The turn is made as a separate undo step, which the undo further down takes back while the
    // origin remains.
    aendereDokument(c, [](CADDocument& d) { d.benutzerKS->drehungGrad = 90; });
    EXPECT_TRUE(c.ksAktiv());
    // Seen from the origin (1000, 500) the point lies at (0, 1000). Turning that back by 90° gives
    // (1000, 0); punktWelt goes the other way.
    erwartePunkt(c.punktAnzeige({1000, 1500}), {1000, 0}, 1e-9);
    erwartePunkt(c.punktWelt({1000, 0}), {1000, 1500}, 1e-9);
    // 45 - 90 is -45, shown as 315: display angles are brought into the range from 0 up to 360.
    EXPECT_NEAR(c.winkelAnzeige(45), 315, 1e-12);
    EXPECT_NEAR(c.winkelAnzeige(90), 0, 1e-12);
    // 300 + 90 stays 390, because the way back to world angles doesn't wrap.
    EXPECT_EQ(c.winkelWelt(300), 390);

    // Switching off and on stores the switch without an undo step: an undo right after it takes back
    // the turn before it, and ksAktiv stays as switched.
    const int schritte = c.anzahlUndoSchritte();
    c.benutzerKSAufheben();
    EXPECT_FALSE(c.ksAktiv());
    EXPECT_EQ(c.dokument().benutzerKSAktiv, false);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    // While the system is switched off, points and angles pass through unchanged, though origin
    // and turn are still stored.
    EXPECT_EQ(c.punktAnzeige({1000, 1500}), (CADPoint{1000, 1500}));
    EXPECT_EQ(c.winkelAnzeige(45), 45);
    c.benutzerKSAktivieren();
    EXPECT_TRUE(c.ksAktiv());
    EXPECT_EQ(c.dokument().benutzerKSAktiv, true);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    c.benutzerKSAufheben();
    c.rueckgaengig();
    EXPECT_FALSE(c.ksAktiv());
    EXPECT_EQ(c.dokument().benutzerKS->drehungGrad, 0);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte - 1);
    // Switched on again so that the reset has to clear an active system and not one that is
    // already off.
    c.benutzerKSAktivieren();

    // Unlike switching off, this removes both the system and its stored switch, which goes back to
    // unset instead of false.
    c.benutzerKSZuruecksetzen();
    EXPECT_FALSE(c.dokument().benutzerKS.has_value());
    EXPECT_FALSE(c.dokument().benutzerKSAktiv.has_value());
    EXPECT_FALSE(c.ksAktiv());
    const int danach = c.anzahlUndoSchritte();
    c.benutzerKSZuruecksetzen();
    EXPECT_EQ(c.anzahlUndoSchritte(), danach);
}

TEST(CADEinheiten, AusrichtenAnWand) {
    CADWerkzeugController c;
    const UUID og = c.geschossAnlegen("OG", 2800)->id;
    Wand w = wandAuf(c, {0, 0}, {0, 3000});
    // The wall is put on the upper storey before it is inserted, since the origin's height is
    // expected to come from the wall's storey.
    w.geschossId = og;
    fuegeWaendeHinzu(c, {w});
    const int schritte = c.anzahlUndoSchritte();
    c.benutzerKSAusrichten(UUID::generate());
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    c.benutzerKSAusrichten(w.id);
    ASSERT_TRUE(c.dokument().benutzerKS.has_value());
    // The origin is the wall's start point, with the storey's level 2800 as z. The turn is the
    // direction of the axis, 90° from (0, 0) to (0, 3000).
    EXPECT_EQ(c.dokument().benutzerKS->ursprung, (CADPoint3D{0, 0, 2800}));
    EXPECT_EQ(c.dokument().benutzerKS->drehungGrad, 90);
    EXPECT_TRUE(c.ksAktiv());
    erwartePunkt(c.punktAnzeige({0, 1000}), {1000, 0}, 1e-9);
}

TEST(CADEinheiten, InspektorFokus) {
    CADWerkzeugController c;
    Wand w = wandAuf(c, {0, 0}, {1000, 0});
    fuegeWaendeHinzu(c, {w});
    // The lock has to be in place before the wall is picked, because it is what keeps the
    // selection from changing.
    aendereDokument(c, [](CADDocument& d) { d.ebenen.bearbeiten(0).gesperrt = true; });
    const UUID linie = UUID::generate();
    c.setzeAuswahl(CADAuswahl::linie(linie));
    // The selection stays with the line, yet the requested field is still remembered as focus.
    c.waehleUndFokussiere(CADAuswahl::wand(w.id), CADInspektorFeld::wandDicke);
    EXPECT_EQ(c.auswahl(), CADAuswahl::linie(linie));
    EXPECT_EQ(c.inspektorFokus(), CADInspektorFeld::wandDicke);
    // Asking for another field returns false and leaves the focus waiting; the matching field
    // takes it once, so the repeat returns false.
    EXPECT_FALSE(c.fokusEinloesen(CADInspektorFeld::raumName));
    EXPECT_TRUE(c.fokusEinloesen(CADInspektorFeld::wandDicke));
    EXPECT_FALSE(c.fokusEinloesen(CADInspektorFeld::wandDicke));
}

TEST(CADVorlage, VorlageUndUebernahme) {
    CADWerkzeugController c;
    c.vorlageAnwenden(CADZeichnungsVorlage::sanierungHausbau);
    EXPECT_EQ(c.anzahlUndoSchritte(), 1);
    EXPECT_EQ(c.dokument().zeichnungsvorlage, "sanierungHausbau");
    EXPECT_EQ(c.fangRasterMm(), 100.0);
    EXPECT_EQ(c.anzeigeEinheiten(), CADVorlagenWerte::Einheiten::m);
    // The unit for the blank sheet is read when the template is applied, so it must be set first.
    c.leeresBlattEinheit = CADVorlagenWerte::Einheiten::cm;
    c.vorlageAnwenden(CADZeichnungsVorlage::leeresBlatt);
    EXPECT_FALSE(c.fangRasterMm().has_value());
    EXPECT_EQ(c.anzeigeEinheiten(), CADVorlagenWerte::Einheiten::cm);

    CADDocument d = CADWerkzeugController::standardDokument();
    d.zeichnungsvorlage = "produktdesign";
    // A stored system without a stored switch counts as on. The last document below stores false
    // and stays off.
    d.benutzerKS = CADBenutzerKS{CADPoint3D{}, 0};
    CADWerkzeugController p(d);
    // Taking over the document's template sets grid and display unit in the controller and leaves
    // the undo history empty.
    p.dokumentVorlageUebernehmen();
    EXPECT_EQ(p.fangRasterMm(), 10.0);
    EXPECT_EQ(p.anzeigeEinheiten(), CADVorlagenWerte::Einheiten::mm);
    EXPECT_TRUE(p.ksAktiv());
    // The blank sheet's unit doesn't reach the display while another template is in force.
    p.leeresBlattEinheitSetzen(CADVorlagenWerte::Einheiten::cm);
    EXPECT_EQ(p.anzeigeEinheiten(), CADVorlagenWerte::Einheiten::mm);
    EXPECT_EQ(p.anzahlUndoSchritte(), 0);

    // A template name that isn't known is treated like the blank sheet: no snap grid, and the unit
    // from leeresBlattEinheit.
    d.zeichnungsvorlage = "unbekannt";
    d.benutzerKSAktiv = false;
    CADWerkzeugController u(d);
    u.leeresBlattEinheit = CADVorlagenWerte::Einheiten::m;
    u.dokumentVorlageUebernehmen();
    EXPECT_FALSE(u.fangRasterMm().has_value());
    EXPECT_EQ(u.anzeigeEinheiten(), CADVorlagenWerte::Einheiten::m);
    EXPECT_FALSE(u.ksAktiv());
}

} // namespace kelvo::cad::test
