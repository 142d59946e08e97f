// The in-process clipboard: what a copy takes, and how a paste rewires, moves and selects its copies,
// within one document and across documents.
#include "KelvoCAD/basis/CADModellGrenze.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCAD/tests/commands/BauBefehleTestHilfen.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"

#include <set>

namespace kelvo::cad {
namespace {

using baubefehltest::erwartePunkt;
using baubefehltest::fuegeHinzu;
using baubefehltest::oeffnungIn;
using baubefehltest::wandAuf;

// The copy buffer is reached through static functions and shared by the controllers, which is what
// lets a paste cross documents. It is emptied before and after each test so that no content passes
// from one to the next.
struct Zwischenablage : ::testing::Test {
    void SetUp() override { CADWerkzeugController::setzeKopierPuffer({}); }
    void TearDown() override { CADWerkzeugController::setzeKopierPuffer({}); }
};

// Every id of every list that carries records with ids, gable openings included.
std::vector<UUID> alleIds(const CADDocument& d) {
    // Ids are gathered with repetitions kept. The caller compares this list's size with that of a
    // set to find duplicates.
    std::vector<UUID> ids;
    const auto sammle = [&](const auto& liste) {
        for (const auto& e : liste)
            ids.push_back(e.id);
    };
    sammle(d.waende);
    sammle(d.oeffnungen);
    sammle(d.raeume);
    sammle(d.bemassungen);
    // Gable openings sit inside their gable and not in the document's opening list, so they need a
    // loop of their own.
    for (const auto& g : alleGiebel(d)) {
        ids.push_back(g.id);
        for (const auto& o : g.oeffnungen)
            ids.push_back(o.id);
    }
    for (const auto& dach : alleDaecher(d))
        ids.push_back(dach.id);
    return ids;
}

// Copying a wall brings its openings along, even those that are not selected. An opening reached
// both through the selection and through its wall is taken once.
TEST_F(Zwischenablage, WandNimmtIhreOeffnungenMitUndJedeNurEinmal) {
    CADWerkzeugController c;
    const Wand w = wandAuf(c, {0, 0}, {4000, 0});
    const Oeffnung t1 = oeffnungIn(w, 1000), t2 = oeffnungIn(w, 3000);
    fuegeHinzu(c, {w}, {t1, t2});
    const auto vorher = c.dokument();

    // t2 is selected ahead of the wall, so it comes first in the buffer. The wall then adds t1 and
    // does not repeat t2.
    c.waehle(std::vector<CADAuswahl>{CADAuswahl::oeffnung(t2.id), CADAuswahl::wand(w.id)});
    c.kopiereAuswahlInPuffer();
    auto k = CADWerkzeugController::kopierPuffer();
    ASSERT_EQ(k.waende.size(), 1u);
    ASSERT_EQ(k.oeffnungen.size(), 2u);
    EXPECT_EQ(k.oeffnungen[0].id, t2.id);
    EXPECT_EQ(k.oeffnungen[1].id, t1.id);
    EXPECT_TRUE(c.dokument() == vorher);
    EXPECT_EQ(c.anzahlUndoSchritte(), 1);

    // An opening copied alone does not bring its wall, but it keeps the wall's id. A later paste
    // depends on that id to find a wall.
    c.waehle(std::vector<CADAuswahl>{CADAuswahl::oeffnung(t1.id)});
    c.kopiereAuswahlInPuffer();
    k = CADWerkzeugController::kopierPuffer();
    EXPECT_TRUE(k.waende.empty());
    ASSERT_EQ(k.oeffnungen.size(), 1u);
    EXPECT_EQ(k.oeffnungen[0].wandId, w.id);

    c.auswahlAufheben();
    c.kopiereAuswahlInPuffer();
    EXPECT_TRUE(CADWerkzeugController::kopierPufferGefuellt()) << "an empty selection keeps the buffer";
    // Unlike an empty selection, this one names something, but nothing that can be copied. It
    // therefore replaces the buffer with an empty one.
    c.waehle(
        std::vector<CADAuswahl>{CADAuswahl::referenz(UUID::generate()), CADAuswahl::wand(UUID::generate())});
    c.kopiereAuswahlInPuffer();
    EXPECT_FALSE(CADWerkzeugController::kopierPufferGefuellt());
}

// A handle the selection names twice is taken twice, with its gables; an opening still only once.
TEST_F(Zwischenablage, DoppelteHandlesZweimalOeffnungenEinmal) {
    CADWerkzeugController c;
    const Wand w = wandAuf(c, {0, 0}, {4000, 0});
    const Oeffnung t = oeffnungIn(w, 1000);
    fuegeHinzu(c, {w}, {t});
    const CADLinie linie{UUID::generate(), c.aktiveEbene()->id, {0, 0}, {100, 0}, 0};
    aendereDokument(c, [&](CADDocument& d) { d.linien.push_back(linie); });
    const auto dach = c.dachAnlegen({0, 2000}, {8000, 7000}, CADDach::Form::satteldach);
    const auto g = c.giebelAnlegen(dach->id, 1, CADGiebel::Stil::putz);

    // The door is reachable four times, twice by itself and twice through its wall, and still
    // appears once. The roof counts twice and brings its gable along each time.
    c.waehle(std::vector<CADAuswahl>{CADAuswahl::wand(w.id), CADAuswahl::linie(linie.id),
                                     CADAuswahl::oeffnung(t.id), CADAuswahl::wand(w.id),
                                     CADAuswahl::linie(linie.id), CADAuswahl::dach(dach->id),
                                     CADAuswahl::oeffnung(t.id), CADAuswahl::dach(dach->id)});
    c.kopiereAuswahlInPuffer();
    const auto k = CADWerkzeugController::kopierPuffer();
    const auto ids = [](const auto& liste) {
        std::vector<UUID> v;
        for (const auto& e : liste)
            v.push_back(e.id);
        return v;
    };
    EXPECT_EQ(ids(k.waende), (std::vector<UUID>{w.id, w.id}));
    EXPECT_EQ(ids(k.linien), (std::vector<UUID>{linie.id, linie.id}));
    EXPECT_EQ(ids(k.oeffnungen), std::vector<UUID>{t.id});
    EXPECT_EQ(ids(k.daecher), (std::vector<UUID>{dach->id, dach->id}));
    EXPECT_EQ(ids(k.giebel), (std::vector<UUID>{g->id, g->id}));
}

// A paste gives every copy a new id and points the doors at the pasted wall. Storey and layer ids
// unknown to the target document are replaced by its active storey and layer.
TEST_F(Zwischenablage, WandMitZweiTuerenInAnderesDokument) {
    CADWerkzeugController quelle;
    const Wand w = wandAuf(quelle, {0, 0}, {4000, 0});
    const Oeffnung t1 = oeffnungIn(w, 1000), t2 = oeffnungIn(w, 3000);
    fuegeHinzu(quelle, {w}, {t1, t2});
    quelle.setzeAuswahl(CADAuswahl::wand(w.id));
    quelle.kopiereAuswahlInPuffer();

    CADWerkzeugController ziel;
    // The argument is an offset in the plan: the wall from (0, 0) to (4000, 0) lands on (100, 100)
    // to (4100, 100).
    const auto neu = ziel.fuegePufferEin({100, 100});
    const CADDocument& d = ziel.dokument();
    ASSERT_EQ(d.waende.size(), 1u);
    ASSERT_EQ(d.oeffnungen.size(), 2u);
    const Wand& nw = d.waende[0];
    EXPECT_NE(nw.id, w.id);
    erwartePunkt(nw.achseStart, {100, 100});
    erwartePunkt(nw.achseEnde, {4100, 100});
    EXPECT_EQ(nw.geschossId, ziel.aktivesGeschoss()->id) << "the source storey does not exist here";
    EXPECT_EQ(nw.ebeneId, ziel.aktiveEbene()->id);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(d.oeffnungen[i].wandId, nw.id);
        EXPECT_NE(d.oeffnungen[i].id, (i == 0 ? t1 : t2).id);
    }
    // Distances along the wall are relative to its start, so the offset must not be added to them.
    EXPECT_EQ(d.oeffnungen[0].abstandAufAchse, 1000);
    EXPECT_EQ(d.oeffnungen[1].abstandAufAchse, 3000);
    // The result names the wall first and then its doors, and the same list becomes the selection.
    EXPECT_EQ(neu, (std::vector<CADAuswahl>{CADAuswahl::wand(nw.id), CADAuswahl::oeffnung(d.oeffnungen[0].id),
                                            CADAuswahl::oeffnung(d.oeffnungen[1].id)}));
    EXPECT_EQ(ziel.auswahlMenge(), neu);
    EXPECT_EQ(ziel.anzahlUndoSchritte(), 1);
    // The copied door is untouched.
    EXPECT_EQ(*quelle.dokument().oeffnung(t1.id), t1);

    // A second paste rewires to its own wall.
    ziel.fuegePufferEin({100, 100});
    ASSERT_EQ(ziel.dokument().waende.size(), 2u);
    EXPECT_EQ(ziel.dokument().oeffnungen[3].wandId, ziel.dokument().waende[1].id);
    erwartePunkt(ziel.dokument().waende[1].achseStart, {100, 100});
}

// A door pasted without its wall goes back onto the wall it came from, if the document has that
// wall. It keeps its distance, so the copy lies exactly on the original whatever the offset.
TEST_F(Zwischenablage, TuerOhneWand) {
    CADWerkzeugController c;
    const Wand w = wandAuf(c, {0, 0}, {4000, 0});
    const Oeffnung t = oeffnungIn(w, 1000);
    fuegeHinzu(c, {w}, {t});
    c.setzeAuswahl(CADAuswahl::oeffnung(t.id));
    c.kopiereAuswahlInPuffer();
    c.fuegePufferEin({100, 100});
    ASSERT_EQ(c.dokument().oeffnungen.size(), 2u);
    EXPECT_EQ(c.dokument().oeffnungen[1].wandId, w.id);
    EXPECT_EQ(c.dokument().oeffnungen[1].abstandAufAchse, 1000);

    // Into a document without its wall the door is left out: nothing changes, so no step is taken
    // and the selection stays.
    CADWerkzeugController fremd;
    const Wand andere = wandAuf(fremd, {0, 0}, {2000, 0});
    fuegeHinzu(fremd, {andere});
    fremd.setzeAuswahl(CADAuswahl::wand(andere.id));
    const int schritte = fremd.anzahlUndoSchritte();
    // The door's wall id finds nothing here. The wall that does exist is not taken as a
    // substitute.
    EXPECT_TRUE(fremd.fuegePufferEin({100, 100}).empty());
    EXPECT_TRUE(fremd.dokument().oeffnungen.empty());
    EXPECT_EQ(fremd.anzahlUndoSchritte(), schritte);
    EXPECT_EQ(fremd.auswahlMenge(), std::vector<CADAuswahl>{CADAuswahl::wand(andere.id)});
}

// The fixture has emptied the buffer. Such a paste returns nothing and must leave both the undo
// count and the selection alone, as nothing new could be selected.
TEST_F(Zwischenablage, LeererPufferNimmtKeinenSchritt) {
    CADWerkzeugController c;
    const Wand w = wandAuf(c, {0, 0}, {4000, 0});
    fuegeHinzu(c, {w});
    c.setzeAuswahl(CADAuswahl::wand(w.id));
    EXPECT_TRUE(c.fuegePufferEin({100, 100}).empty());
    EXPECT_EQ(c.anzahlUndoSchritte(), 1);
    EXPECT_EQ(c.auswahlMenge(), std::vector<CADAuswahl>{CADAuswahl::wand(w.id)});
}

TEST_F(Zwischenablage, GesperrteEbeneWirdEingefuegtAberNichtGewaehlt) {
    CADWerkzeugController c;
    Wand offen = wandAuf(c, {0, 0}, {4000, 0});
    Wand gesperrt = wandAuf(c, {0, 1000}, {4000, 1000});
    // Puts this wall on the second layer, so that it can be locked without locking the other
    // wall's layer.
    gesperrt.ebeneId = c.dokument().ebenen[1].id;
    fuegeHinzu(c, {offen, gesperrt});
    c.waehle(std::vector<CADAuswahl>{CADAuswahl::wand(offen.id), CADAuswahl::wand(gesperrt.id)});
    c.kopiereAuswahlInPuffer();
    // The layer is locked only after the copy, so the paste meets a locked layer with a full
    // buffer.
    c.setztEbeneGesperrt(gesperrt.ebeneId, true);
    const auto neu = c.fuegePufferEin({50, 50});
    // The returned list names both pasted walls, while the selection takes only the one on the
    // unlocked layer. Callers must not assume that the two lists agree.
    ASSERT_EQ(neu.size(), 2u);
    EXPECT_EQ(c.dokument().waende.size(), 4u);
    EXPECT_EQ(c.dokument().waende[3].ebeneId, gesperrt.ebeneId);
    EXPECT_EQ(c.auswahlMenge(), std::vector<CADAuswahl>{neu[0]});
}

// A pasted room refers to the pasted copies of its source walls and drops those that were not
// copied with it.
TEST_F(Zwischenablage, RaumBehaeltNurKopierteQuellwaende) {
    CADWerkzeugController c;
    const Wand a = wandAuf(c, {0, 0}, {4000, 0}), b = wandAuf(c, {4000, 0}, {4000, 3000});
    const Wand cc = wandAuf(c, {4000, 3000}, {0, 3000}), dd = wandAuf(c, {0, 3000}, {0, 0});
    fuegeHinzu(c, {a, b, cc, dd});
    Raum r(UUID::generate(), a.geschossId, a.ebeneId, {{100, 100}, {3900, 100}, {3900, 2900}, {100, 2900}},
           "Küche", "1.02", 2500, {a.id, b.id, cc.id, dd.id}, std::nullopt, std::nullopt, std::nullopt,
           FlaechenErmittlung::licht, "Kochen", {}, {}, 20, std::nullopt, std::nullopt);
    aendereDokument(c, [&](CADDocument& d) { d.raeume.push_back(r); });

    // cc is selected before a, so behind the four original walls the copies stand at index 4 for
    // cc and 5 for a. The room keeps its own order, a before cc, and therefore lists index 5
    // first.
    c.waehle(
        std::vector<CADAuswahl>{CADAuswahl::raum(r.id), CADAuswahl::wand(cc.id), CADAuswahl::wand(a.id)});
    c.kopiereAuswahlInPuffer();
    c.fuegePufferEin({0, 5000});
    const CADDocument& d = c.dokument();
    const Raum& nr = d.raeume[1];
    EXPECT_EQ(nr.quellWandIds, (std::vector<UUID>{d.waende[5].id, d.waende[4].id}));
    EXPECT_EQ(nr.name, "Küche");
    EXPECT_EQ(nr.nummer, "1.02");
    // Not everything is carried over: name and number survive, while nutzung comes out empty and
    // fussbodenVersatz as 0.
    EXPECT_EQ(nr.nutzung, "");
    EXPECT_EQ(nr.fussbodenVersatz, 0);
    erwartePunkt(nr.umriss[2], {3900, 7900});

    // Copied alone, the room ends up with no source walls, although the originals are still in
    // this document. A door would have gone back to its wall in the same situation.
    c.setzeAuswahl(CADAuswahl::raum(r.id));
    c.kopiereAuswahlInPuffer();
    c.fuegePufferEin({0, 0});
    EXPECT_TRUE(c.dokument().raeume[2].quellWandIds.empty());
}

// A roof brings its gables, including the openings inside them, but leaves dormers and roof
// windows behind. The setup has one of each kind so that both sides of this rule are covered.
TEST_F(Zwischenablage, DachMitGiebelnUndDachfenster) {
    CADWerkzeugController c;
    const auto dach = c.dachAnlegen({0, 0}, {8000, 5000}, CADDach::Form::satteldach);
    const auto g = c.giebelAnlegen(dach->id, 1, CADGiebel::Stil::fachwerk);
    // Gives the first gable an opening, which must arrive in the copy under a new id. The later
    // search for duplicate ids covers it.
    c.aktualisiereGiebel(g->id, [](CADGiebel& x) {
        x.oeffnungen.push_back(CADGiebel::Oeffnung{UUID::generate(), 0, 500, 800, 1000});
    });
    c.giebelAnlegen(dach->id, -1, CADGiebel::Stil::putz);
    c.gaubeAnlegen(dach->id, CADGaube::Typ::schleppgaube, 0, 1000, 1000, 1000, 1000);
    const auto fenster = c.dachfensterAnlegen(dach->id, 1500, 800, 700, 900);
    const auto poly =
        c.dachAusUmriss({{0, 0}, {8000, 0}, {8000, 4000}, {4000, 4000}, {4000, 8000}, {0, 8000}},
                        CADDach::Form::walmdach, std::nullopt, std::nullopt);

    c.waehle(std::vector<CADAuswahl>{CADAuswahl::dach(dach->id), CADAuswahl::dach(poly->id)});
    c.kopiereAuswahlInPuffer();
    const auto k = CADWerkzeugController::kopierPuffer();
    EXPECT_EQ(k.daecher.size(), 2u);
    EXPECT_EQ(k.giebel.size(), 2u);
    EXPECT_TRUE(k.oeffnungen.empty()) << "roof windows stay behind";

    const auto neu = c.fuegePufferEin({1000, 0});
    ASSERT_EQ(neu.size(), 2u);
    // The name is qualified because the local variable dach hides the function of the same name.
    const auto neuesDach = ::kelvo::cad::dach(c.dokument(), neu[0].id);
    ASSERT_TRUE(neuesDach);
    // The centre of the 8000 by 5000 roof is (4000, 2500), and the offset adds 1000 in x.
    erwartePunkt(neuesDach->mitte, {5000, 2500});
    EXPECT_EQ(neuesDach->name, dach->name);
    // Looking the gables up by the new roof's id shows that they were rewired. Their order is
    // kept, so the timbered one with the opening comes first.
    const auto neueGiebel = giebelZuDach(c.dokument(), neuesDach->id);
    ASSERT_EQ(neueGiebel.size(), 2u);
    EXPECT_EQ(neueGiebel[0].stil, CADGiebel::Stil::fachwerk);
    ASSERT_EQ(neueGiebel[0].oeffnungen.size(), 1u);
    EXPECT_EQ(alleGauben(c.dokument()).size(), 1u) << "dormers are not copied";

    // The polygon outline moves with the centre.
    const auto neuesPoly = ::kelvo::cad::dach(c.dokument(), neu[1].id);
    erwartePunkt(neuesPoly->mitte, {5000, 4000});
    ASSERT_TRUE(neuesPoly->polygonUmriss);
    // The fourth outline point (4000, 4000) must move by the same 1000 as the centre, or outline
    // and roof would drift apart.
    erwartePunkt((*neuesPoly->polygonUmriss)[3], {5000, 4000});

    // No id occurs twice, gable openings included.
    const auto ids = alleIds(c.dokument());
    EXPECT_EQ(std::set<UUID>(ids.begin(), ids.end()).size(), ids.size());

    // A roof window copied alone lands on the roof it came from.
    c.setzeAuswahl(CADAuswahl::oeffnung(fenster->id));
    c.kopiereAuswahlInPuffer();
    const auto f = c.fuegePufferEin({1000, 1000});
    ASSERT_EQ(f.size(), 1u);
    const Oeffnung* nf = c.dokument().oeffnung(f[0].id);
    EXPECT_FALSE(nf->wandId);
    // The window's place is given in the roof's own coordinates, so the offset of (1000, 1000) has
    // no effect and the copy lies on the original.
    EXPECT_EQ(nf->dachOeffnung, (DachOeffnungsBezug{dach->id, 1500, 800}));
}

// The anchors of a copied dimension are resolved when it is pasted, not when it is copied. Changes
// made to the wall in between therefore show up in the copy.
TEST_F(Zwischenablage, BemassungFolgtDerWandBisZumEinfuegen) {
    CADWerkzeugController c;
    const Wand w = wandAuf(c, {0, 0}, {4000, 0});
    fuegeHinzu(c, {w});
    Bemassung b = Bemassung(
        UUID::generate(), w.ebeneId, BemassungsArt::linear, {{0, 0}, {4000, 0}}, 500,
        std::vector<BemassungsAnker>{BemassungsAnker::wandEndpunkt(w.id, WandAnkerEnde::start),
                                     BemassungsAnker::wandEndpunkt(w.id, WandAnkerEnde::ende)},
        CADVorlagenWerte::Bemassungsstil::modern, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    b.pfeilform = Pfeilform::punkt;
    // The two level marks differ in their number of points. With one point, kote is left out of
    // the paste, while kurz has two and passes, even though they coincide.
    Bemassung kote = Bemassung(UUID::generate(), w.ebeneId, BemassungsArt::kote, {{0, 0}}, 0,
                               CADVorlagenWerte::Bemassungsstil::modern, std::nullopt, std::nullopt,
                               std::nullopt, std::nullopt);
    kote.koteM = 2.8;
    Bemassung kurz = Bemassung(UUID::generate(), w.ebeneId, BemassungsArt::kote, {{0, 0}, {0, 0}}, 0,
                               CADVorlagenWerte::Bemassungsstil::modern, std::nullopt, std::nullopt,
                               std::nullopt, std::nullopt);
    kurz.koteM = 2.8;
    aendereDokument(c, [&](CADDocument& d) {
        d.bemassungen.push_back(b);
        d.bemassungen.push_back(kote);
        d.bemassungen.push_back(kurz);
    });
    c.waehle(std::vector<CADAuswahl>{CADAuswahl::bemassung(b.id), CADAuswahl::bemassung(kote.id),
                                     CADAuswahl::bemassung(kurz.id)});
    c.kopiereAuswahlInPuffer();
    // Lengthens the wall after the copy. The pasted dimension ends at 5000 and not at the 4000
    // stored in its points.
    aendereDokument(c, [&](CADDocument& d) { d.waende.bearbeiten(0).achseEnde = {5000, 0}; });

    const auto neu = c.fuegePufferEin({0, 100});
    ASSERT_EQ(neu.size(), 2u) << "a one-point level mark has fewer than two points";
    const Bemassung& nb = c.dokument().bemassungen[3];
    EXPECT_EQ(nb.punkte, (std::vector<CADPoint>{{0, 100}, {5000, 100}}));
    // The wall anchors become fixed points in the copy, so it no longer follows the wall from here
    // on.
    EXPECT_EQ(nb.anker, (std::vector<BemassungsAnker>{BemassungsAnker::punkt({0, 100}),
                                                      BemassungsAnker::punkt({5000, 100})}));
    EXPECT_EQ(nb.versatz, 500);
    // The arrow form and the level value were set on the originals, yet the copies come without
    // them. Entry 4 is the copy of kurz, since kote was left out.
    EXPECT_FALSE(nb.pfeilform);
    EXPECT_FALSE(c.dokument().bemassungen[4].koteM);
}

// Storey and layer of a pasted wall are replaced only when the target lacks them and has something
// to offer instead.
TEST_F(Zwischenablage, GeschossRegelOhneZielgeschoss) {
    CADWerkzeugController quelle;
    const Wand w = wandAuf(quelle, {0, 0}, {1000, 0});
    fuegeHinzu(quelle, {w});
    quelle.setzeAuswahl(CADAuswahl::wand(w.id));
    quelle.kopiereAuswahlInPuffer();

    auto ohneAlles = testhilfen::leeresDokument();
    ohneAlles.titel = "x";
    // This document has no active storey or layer to fall back on, so the wall keeps the source
    // ids even though nothing here matches them.
    CADWerkzeugController leer(ohneAlles);
    leer.fuegePufferEin({0, 0});
    ASSERT_EQ(leer.dokument().waende.size(), 1u);
    EXPECT_EQ(leer.dokument().waende[0].geschossId, w.geschossId);
    EXPECT_EQ(leer.dokument().waende[0].ebeneId, w.ebeneId);

    // Within one document storey and layer are kept.
    quelle.aktiveEbeneId.setze(quelle.dokument().ebenen[2].id);
    quelle.fuegePufferEin({0, 0});
    EXPECT_EQ(quelle.dokument().waende[1].ebeneId, w.ebeneId);
}

// A wall that would leave the model bounds is dropped together with its doors. The source wall
// exists in this document, so a door treated as copied alone would be put there by mistake.
TEST_F(Zwischenablage, JenseitsDerModellgrenzeBleibenWandUndIhreOeffnungenAus) {
    CADWerkzeugController c;
    const Wand w = wandAuf(c, {0, 0}, {4000, 0});
    fuegeHinzu(c, {w});
    ASSERT_TRUE(
        c.oeffnungPlatzieren(OeffnungsArt::tuer, {2000, 0}, std::nullopt, std::nullopt, std::nullopt));
    const CADDocument vorher = c.dokument();
    c.setzeAuswahl(CADAuswahl::wand(w.id));
    c.kopiereAuswahlInPuffer();
    // The start lands on the limit itself and the end 4000 mm beyond it, which is enough to refuse
    // the whole wall.
    EXPECT_TRUE(c.fuegePufferEin({CADModellGrenze::mm, 0}).empty());
    EXPECT_EQ(c.dokument().waende, vorher.waende);
    EXPECT_EQ(c.dokument().oeffnungen, vorher.oeffnungen) << "the door does not land on the source wall";
}

// The remaining kinds are pasted in a fixed order by kind. The offset acts in the plan only, so
// heights stay as they were.
TEST_F(Zwischenablage, UebrigeArtenWerdenVerschobenUndInReihenfolgeGewaehlt) {
    CADWerkzeugController c;
    const UUID ebene = c.aktiveEbene()->id;
    const UUID geschoss = c.aktivesGeschoss()->id;
    const CADLinie linie{UUID::generate(), ebene, {0, 0}, {100, 0}, 5};
    const CADBogen bogen{UUID::generate(), ebene, {10, 10}, 50, 0, 90, 0};
    const CADPolylinie poly{UUID::generate(), ebene, {{0, 0}, {1, 1}}, 0, true};
    // The symbol gets an abmessung so that its absence in the pasted copy can be noticed.
    CADSymbol symbol(UUID::generate(), "tisch", geschoss, ebene, {1, 2, 3}, 0, 1, std::nullopt,
                     CADAbmessung{1, 2, 3}, std::nullopt);
    CADKoerper koerper = CADKoerper::vorlage(CADKoerper::Art::quader, geschoss, ebene, "Kiste", {5, 6, 7});
    CADTreppe treppe(UUID::generate(), geschoss, ebene, {}, {20, 30}, 0, 0, 16, std::nullopt, std::nullopt);
    CADSchnitt schnitt{UUID::generate(), ebene, "A", {0, -10}, {0, 10}, true};
    CADPolyeder polyeder(UUID::generate(), UUID::generate(), UUID::generate(), "Polyeder", {}, {});
    polyeder.geschossId = geschoss;
    polyeder.ebeneId = ebene;
    polyeder.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 2}};
    // Stairs and sections are optional lists, so emplace has to create them before the first entry
    // goes in. Solids and polyhedra are appended through listenzugriff instead.
    aendereDokument(c, [&](CADDocument& d) {
        d.linien.push_back(linie);
        d.boegen.push_back(bogen);
        d.polylinien.push_back(poly);
        d.symbole.push_back(symbol);
        listenzugriff::haengeAn(d.koerper, koerper);
        listenzugriff::haengeAn(d.polyeder, polyeder);
        d.treppen.emplace().push_back(treppe);
        d.schnitte.emplace().push_back(schnitt);
    });
    // Selected in reverse of the paste order: the paste orders by kind.
    c.waehle(std::vector<CADAuswahl>{CADAuswahl::polyeder(polyeder.id), CADAuswahl::schnitt(schnitt.id),
                                     CADAuswahl::treppe(treppe.id), CADAuswahl::koerper(koerper.id),
                                     CADAuswahl::symbol(symbol.id), CADAuswahl::polylinie(poly.id),
                                     CADAuswahl::bogen(bogen.id), CADAuswahl::linie(linie.id)});
    c.kopiereAuswahlInPuffer();
    const auto neu = c.fuegePufferEin({100, 200});
    ASSERT_EQ(neu.size(), 8u);
    std::vector<CADAuswahl::Art> arten;
    for (const auto& a : neu)
        arten.push_back(a.art);
    using A = CADAuswahl::Art;
    EXPECT_EQ(arten, (std::vector<A>{A::linie, A::bogen, A::polylinie, A::symbol, A::koerper, A::treppe,
                                     A::schnitt, A::polyeder}));
    // The selection follows the paste order too, not the reversed order in which the originals
    // were selected.
    EXPECT_EQ(c.auswahlMenge(), neu);

    const CADDocument& d = c.dokument();
    // Each list held one original, so the copy is entry 1. The line's end (100, 0) plus (100, 200)
    // gives (200, 200), and its z of 5 is untouched.
    erwartePunkt(d.linien[1].ende, {200, 200});
    EXPECT_EQ(d.linien[1].z, 5);
    erwartePunkt(d.boegen[1].mittelpunkt, {110, 210});
    erwartePunkt(d.polylinien[1].punkte[1], {101, 201});
    EXPECT_TRUE(d.polylinien[1].geschlossen);
    EXPECT_EQ(d.symbole[1].einfuegepunkt, (CADPoint3D{101, 202, 3}));
    EXPECT_FALSE(d.symbole[1].abmessung);
    const auto koerperNeu = listenzugriff::alle<CADKoerper>(d.koerper);
    ASSERT_EQ(koerperNeu.size(), 2u);
    EXPECT_EQ(koerperNeu[1].id, neu[4].id);
    // (5, 6, 7) becomes (105, 206, 7): x and y take the offset and the height does not.
    EXPECT_EQ(koerperNeu[1].position, (CADPoint3D{105, 206, 7}));
    EXPECT_EQ(koerperNeu[1].name, "Kiste");
    erwartePunkt((*d.treppen)[1].antritt, {120, 230});
    EXPECT_EQ((*d.treppen)[1].steigungen, 16);
    EXPECT_EQ((*d.schnitte)[1].name, "A") << "pasted sections keep their letter";
    const auto polyNeu = listenzugriff::alle<CADPolyeder>(d.polyeder);
    ASSERT_EQ(polyNeu.size(), 2u);
    EXPECT_EQ(polyNeu[1].id, neu[7].id);
    // The polyhedron moves through its vertices, each shifted in the plan: (0, 1, 2) becomes (100,
    // 201, 2).
    EXPECT_EQ(polyNeu[1].vertices[2], (CADPoint3D{100, 201, 2}));
    // One step for the setup and one for the paste, so a single undo removes all eight copies
    // together.
    EXPECT_EQ(c.anzahlUndoSchritte(), 2);
}

} // namespace
} // namespace kelvo::cad
