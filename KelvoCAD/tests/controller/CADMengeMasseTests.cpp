// Typed measures and the transforms of the whole selection set.
#include "KelvoCAD/geometry/CADPolyederGeometrie.hpp"
#include "KelvoCAD/model/CADKoerper.hpp"
#include "KelvoCAD/model/CADMeshReferenz.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCAD/tests/controller/EditHilfen.hpp"

namespace kelvo::cad::test {

TEST(CADMasseingabe, LaengeInMeternUndFehler) {
    auto& log = LogMitschnitt::shared();
    CADWerkzeugController c;
    c.einheitSetzen(CADVorlagenWerte::Einheiten::m);
    c.aktivesWerkzeug.setze(Werkzeug::wand);
    c.beginneLinie({0, 0});
    c.aktualisiereEnde({1000, 17}, false);
    log.neueMeldungen();

    const auto leer = c.massEingabeVerarbeiten("  ");
    ASSERT_TRUE(leer.fehler());
    EXPECT_EQ(leer.fehler()->fall, CADMassFehler::Fall::leer);
    EXPECT_EQ(log.neueMeldungen(), std::vector<std::string>{"error cad_masseingabe_ungueltig"});

    const auto r = c.massEingabeUebernehmen("2,5");
    EXPECT_EQ(r.mass(), 2500.0);
    ASSERT_EQ(c.dokument().waende.size(), 1u);
    erwartePunkt(c.dokument().waende[0].achseEnde, {2500, 0});
    EXPECT_EQ(c.dokument().waende[0].dicke, c.wandDicke());

    // The arc tool takes the length and commits nothing.
    c.aktivesWerkzeug.setze(Werkzeug::bogen);
    c.beginneLinie({0, 1000});
    const auto anzahl = c.dokument().linien.size() + c.dokument().boegen.size();
    EXPECT_TRUE(c.massEingabeUebernehmen("1").istMass());
    EXPECT_EQ(c.dokument().linien.size() + c.dokument().boegen.size(), anzahl);
}

TEST(CADMasseingabe, WinkelNehmenMillimeterAlsGrad) {
    auto& log = LogMitschnitt::shared();
    CADWerkzeugController c;
    log.neueMeldungen();
    struct Fall {
        const char* text;
        std::optional<double> erwartet;
    };
    // A unit scales the number like a length: 1m is 1000 and out of range, 1cm is 10.
    for (const Fall f : {Fall{"0", std::nullopt}, Fall{"400", std::nullopt}, Fall{"1m", std::nullopt},
                         Fall{"360", 360.0}, Fall{"1cm", 10.0}, Fall{"90", 90.0}}) {
        SCOPED_TRACE(f.text);
        const auto r = c.bogenWinkelEingabeVerarbeiten(f.text);
        EXPECT_EQ(r.mass(), f.erwartet);
        if (f.erwartet) {
            EXPECT_EQ(c.bogenWinkelOverride(), f.erwartet);
        }
    }
    EXPECT_TRUE(log.neueMeldungen().empty()); // out of range is not logged
    const auto falsch = c.bogenWinkelEingabeVerarbeiten("1x");
    ASSERT_TRUE(falsch.fehler());
    EXPECT_EQ(c.bogenWinkelOverride(), 90.0);
    EXPECT_EQ(log.neueMeldungen(), std::vector<std::string>{"error cad_bogenwinkel_ungueltig"});

    // A typed knob value rotates by plain degrees, whatever the display unit.
    c.einheitSetzen(CADVorlagenWerte::Einheiten::m);
    EXPECT_EQ(c.griffTippwertVerarbeiten(CADGriffArt::drehung, "30").mass(), 30.0); // no selection
    const auto s = symbolIn(c, {0, 0});
    c.setzeAuswahl(CADAuswahl::symbol(s.id));
    EXPECT_EQ(c.griffTippwertVerarbeiten(CADGriffArt::drehung, "30").mass(), 30.0);
    EXPECT_DOUBLE_EQ(c.dokument().symbole[0].drehungGrad, 30);
    EXPECT_EQ(c.griffTippwertVerarbeiten(CADGriffArt::drehung, "1cm").mass(), 10.0);
    EXPECT_TRUE(log.neueMeldungen().empty());
    EXPECT_DOUBLE_EQ(c.dokument().symbole[0].drehungGrad, 40);
    EXPECT_TRUE(c.griffTippwertVerarbeiten(CADGriffArt::drehung, "1x").fehler());
    EXPECT_EQ(log.neueMeldungen(), std::vector<std::string>{"error cad_grifftipp_ungueltig"});
    EXPECT_DOUBLE_EQ(c.dokument().symbole[0].drehungGrad, 40);
    // Axis values take the display unit.
    EXPECT_EQ(c.griffTippwertVerarbeiten(CADGriffArt::xAchse, "0,5").mass(), 500.0);
    EXPECT_DOUBLE_EQ(c.dokument().symbole[0].einfuegepunkt.x, 500);
}

TEST(CADMenge, LeereMengeAendertNichts) {
    CADWerkzeugController c;
    linieIn(c, {0, 0}, {1, 1});
    const auto vorher = c.dokument();
    const int schritte = c.anzahlUndoSchritte();
    c.verschiebeAuswahlMenge({100, 0});
    EXPECT_TRUE(c.dupliziereAuswahlMenge({100, 0}).empty());
    c.dreheAuswahlMenge(90, {0, 0}, false);
    c.spiegleAuswahlMenge({0, 0}, {1, 0}, true);
    c.schiebeAuswahlMengeMitPfeil(CADPfeilRichtung::oben, true);
    EXPECT_TRUE(c.dokument() == vorher);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    EXPECT_EQ(c.anzahlRedoSchritte(), 0);
}

TEST(CADMenge, DrehenSpiegelnUndUndo) {
    CADWerkzeugController c;
    const auto l = linieIn(c, {1000, 0}, {2000, 0});
    const auto s = symbolIn(c, {0, 0}, 350);
    CADKoerper k = CADKoerper::vorlage(CADKoerper::Art::quader, c.aktivesGeschoss()->id, c.aktiveEbene()->id,
                                       "Kiste", {500, 500, 0});
    k.drehungGrad = 30;
    aendereDokument(c, [&](CADDocument& d) { listenzugriff::haengeAn(d.koerper, k); });
    c.waehle(std::vector<CADAuswahl>{CADAuswahl::linie(l.id), CADAuswahl::symbol(s.id),
                                     CADAuswahl::koerper(k.id)});
    const auto vorher = c.dokument();
    const int schritte = c.anzahlUndoSchritte();

    c.dreheAuswahlMenge(90, {0, 0}, false);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
    erwartePunkt(linieVon(c, l.id).start, {0, 1000}, 1e-9);
    EXPECT_DOUBLE_EQ(c.dokument().symbole[0].drehungGrad, 440);
    EXPECT_DOUBLE_EQ(listenzugriff::finde<CADKoerper>(c.dokument().koerper, k.id)->drehungGrad, 120);
    c.rueckgaengig();
    EXPECT_TRUE(c.dokument() == vorher);

    c.waehle(std::vector<CADAuswahl>{CADAuswahl::symbol(s.id), CADAuswahl::koerper(k.id)});
    aendereDokument(c, [&](CADDocument& d) { d.symbole.bearbeiten(0).drehungGrad = 30; });
    c.spiegleAuswahlMenge({0, 0}, {1, 0}, false);
    EXPECT_DOUBLE_EQ(c.dokument().symbole[0].drehungGrad, -30);
    EXPECT_DOUBLE_EQ(listenzugriff::finde<CADKoerper>(c.dokument().koerper, k.id)->drehungGrad, 30);
    const int nachSpiegel = c.anzahlUndoSchritte();
    c.spiegleAuswahlMenge({5, 5}, {5, 5}, false);
    EXPECT_EQ(c.anzahlUndoSchritte(), nachSpiegel);

    // Rotated copies: one step restores the document, copies and angles included.
    const auto vorKopie = c.dokument();
    const auto kopien = c.dupliziereAuswahlMenge({0, 0});
    ASSERT_EQ(kopien.size(), 2u);
    c.rueckgaengig();
    c.waehle(std::vector<CADAuswahl>{CADAuswahl::symbol(s.id)});
    c.dreheAuswahlMenge(20, {0, 0}, true);
    EXPECT_EQ(c.dokument().symbole.size(), 2u);
    EXPECT_DOUBLE_EQ(c.dokument().symbole[1].drehungGrad, -10);
    c.rueckgaengig();
    EXPECT_TRUE(c.dokument() == vorKopie);
}

TEST(CADMenge, KopierenWaehltNurDieKopien) {
    CADWerkzeugController c;
    const auto a = linieIn(c, {0, 0}, {100, 0});
    const auto b = linieIn(c, {0, 100}, {100, 100});
    const auto s = symbolIn(c, {50, 50});
    c.waehle(
        std::vector<CADAuswahl>{CADAuswahl::linie(b.id), CADAuswahl::symbol(s.id), CADAuswahl::linie(a.id)});
    const auto kopien = c.dupliziereAuswahlMenge({100, 100});
    ASSERT_EQ(kopien.size(), 3u);
    EXPECT_EQ(c.auswahlMenge(), kopien);
    EXPECT_EQ(kopien[0].art, CADAuswahl::Art::linie);
    EXPECT_EQ(kopien[1].art, CADAuswahl::Art::symbol);
    erwartePunkt(linieVon(c, kopien[0].id).start, {100, 200});
    erwartePunkt(linieVon(c, kopien[2].id).start, {100, 100});
    erwartePunkt(linieVon(c, a.id).start, {0, 0});
}

TEST(CADMenge, WandTraegtIhreOeffnungUndReferenzBleibt) {
    CADWerkzeugController c;
    const auto w = wandIn(c, {0, 0}, {4000, 0});
    const auto o = oeffnungIn(c, w, 1000);
    CADMeshReferenz ref;
    const auto refId = ref.id;
    aendereDokument(c, [&](CADDocument& d) { listenzugriff::haengeAn(d.meshReferenzen, ref); });
    c.waehle(std::vector<CADAuswahl>{CADAuswahl::wand(w.id), CADAuswahl::oeffnung(o.id),
                                     CADAuswahl::referenz(refId)});
    const int schritte = c.anzahlUndoSchritte();

    // Smart walls are on (unset), but a set never pulls joined walls; the opening moves once.
    c.verschiebeAuswahlMenge({300, 0});
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
    erwartePunkt(c.dokument().wand(w.id)->achseStart, {300, 0});
    EXPECT_DOUBLE_EQ(c.dokument().oeffnung(o.id)->abstandAufAchse, 1000);
    EXPECT_EQ(c.auswahlMenge(),
              (std::vector<CADAuswahl>{CADAuswahl::wand(w.id), CADAuswahl::oeffnung(o.id)}));

    // Copying adds one wall with one opening; the old wall keeps its single opening.
    c.dupliziereAuswahlMenge({0, 1000});
    EXPECT_EQ(c.dokument().waende.size(), 2u);
    EXPECT_EQ(c.dokument().oeffnungen.size(), 2u);
    EXPECT_EQ(c.dokument().oeffnungenDerWand(w.id).size(), 1u);
    EXPECT_EQ(c.auswahlMenge().size(), 1u);
}

TEST(CADMenge, PfeilschubNachRaster) {
    CADWerkzeugController c;
    const auto l = linieIn(c, {0, 0}, {10, 0});
    c.setzeAuswahl(CADAuswahl::linie(l.id));
    c.schiebeAuswahlMengeMitPfeil(CADPfeilRichtung::oben, false);
    erwartePunkt(linieVon(c, l.id).start, {0, 100});
    aendereDokument(c, [](CADDocument& d) { d.rasterMm = 50.0; });
    c.schiebeAuswahlMengeMitPfeil(CADPfeilRichtung::unten, true);
    erwartePunkt(linieVon(c, l.id).start, {0, -400});
    c.schiebeAuswahlMengeMitPfeil(CADPfeilRichtung::links, false);
    c.schiebeAuswahlMengeMitPfeil(CADPfeilRichtung::rechts, true);
    erwartePunkt(linieVon(c, l.id).start, {450, -400});
    EXPECT_EQ(ausText<CADPfeilRichtung>("oben"), CADPfeilRichtung::oben);
    EXPECT_FALSE(ausText<CADPfeilRichtung>("hoch"));
}

TEST(CADMenge, EineWandAlleinZiehtIhreNachbarnNichtMit) {
    // Smart walls are on (unset): the single move of a wall drags its neighbour, a set move never.
    CADWerkzeugController c;
    const auto a = wandIn(c, {0, 0}, {4000, 0});
    const auto b = wandIn(c, {4000, 0}, {4000, 3000});
    c.verschiebe(CADAuswahl::wand(a.id), {0, 100});
    erwartePunkt(c.dokument().wand(b.id)->achseStart, {4000, 100});

    c.setzeAuswahl(CADAuswahl::wand(a.id));
    const int schritte = c.anzahlUndoSchritte();
    c.schiebeAuswahlMengeMitPfeil(CADPfeilRichtung::oben, false);
    c.verschiebeAuswahlMenge({50, 0});
    erwartePunkt(c.dokument().wand(a.id)->achseEnde, {4050, 200});
    erwartePunkt(c.dokument().wand(b.id)->achseStart, {4000, 100});
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 2);
    EXPECT_EQ(c.auswahlMenge(), std::vector<CADAuswahl>{CADAuswahl::wand(a.id)});
}

TEST(CADMenge, GespiegeltesPolyederBleibtAussenGerichtet) {
    CADWerkzeugController c;
    CADPolyeder p = *CADPolyederGeometrie::ausKoerper(
        CADKoerper::vorlage(CADKoerper::Art::quader, c.aktivesGeschoss()->id, c.aktiveEbene()->id, "Q", {}));
    aendereDokument(c, [&](CADDocument& d) { listenzugriff::haengeAn(d.polyeder, p); });
    c.waehle(std::vector<CADAuswahl>{CADAuswahl::polyeder(p.id)});
    c.spiegleAuswahlMenge({1000, 0}, {1000, 1000}, false);
    const auto gespiegelt = listenzugriff::typisiert<CADPolyeder>(c.dokument().polyeder[0]);
    ASSERT_TRUE(gespiegelt);
    EXPECT_NEAR(gespiegelt->vertices[0].x, 2250, 1e-9);
    EXPECT_NEAR(CADPolyederGeometrie::volumen(*gespiegelt), 125'000'000, 1e-3);
}

TEST(CADMenge, KopierteSchnitteNachBuchstabenUndZahl) {
    CADWerkzeugController c;
    aendereDokument(c, [&](CADDocument& d) {
        std::vector<CADSchnitt> alle;
        for (char ch = 'A'; ch <= 'Z'; ++ch) {
            alle.emplace_back(UUID::generate(), c.aktiveEbene()->id, std::string(1, ch), CADPoint{0, 0},
                              CADPoint{1000, 0}, true);
        }
        d.schnitte = CADListe<CADSchnitt>(alle);
    });
    c.waehle(std::vector<CADAuswahl>{CADAuswahl::schnitt(c.dokument().schnitte->front().id)});
    c.dupliziereAuswahlMenge({0, 500});
    EXPECT_EQ(c.dokument().schnitte->back().name, "A1");
}

} // namespace kelvo::cad::test
