/*
 * Exercises the free functions that change a CADDocument directly: adding, replacing and changing
 * records, and laying walls, openings, roofs, storeys and rooms. The functions take the document
 * as an argument, so a test builds one, calls an operation, then reads both the returned value and
 * the document, often against a copy taken beforehand to show that a refusal left nothing behind.
 * The rule to apply, such as clamp or refuse, checked or unchecked, is passed in by the caller,
 * and several tests run the same input under both settings. Records handed back are copies, so a
 * later edit to one reaches the document only through another operation.
 */
#include "KelvoCAD/operations/CADDachAnlage.hpp"
#include "KelvoCAD/operations/CADDokumentOperationen.hpp"
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"

#include <gtest/gtest.h>

namespace kelvo::cad {
namespace {

namespace ops = CADDokumentOperationen;

TEST(CADDokumentOperationen, HinzufuegenUndErsetzenFindenDieListeDesTyps) {
    CADDocument d = CADDocument::neu("Unbenannt");
    const CADGaube g(UUID::generate(), UUID(), UUID(), "", CADGaube::Typ::schleppgaube, 0, 0, 0, 0, 0);
    // The list of dormers is optional, so adding one must leave it present. The ASSERT below stops
    // the test before size() could go through an empty optional.
    ops::fuegeHinzu(d, g);
    ASSERT_TRUE(d.gauben.has_value());
    EXPECT_EQ(d.gauben->size(), 1u);

    // eg is a copy: raising its height does nothing to d until ersetze finds the stored storey
    // with the same id and overwrites it.
    Geschoss eg = d.geschosse[0];
    eg.geschosshoehe = 3100;
    EXPECT_TRUE(ops::ersetze(d, eg, ops::geprueft));
    EXPECT_EQ(d.geschosse[0].geschosshoehe, 3100);

    // An unknown id changes nothing, and an absent list stays absent.
    const CADDocument vorher = d;
    // A new document has no list of stairs, so this replace has nowhere to look and must not
    // create the list as a side effect.
    CADTreppe t(UUID::generate(), {}, {}, {}, {}, 0, 0, 0, std::nullopt, std::nullopt);
    EXPECT_FALSE(ops::ersetze(d, t, ops::geprueft));
    eg.id = UUID::generate();
    EXPECT_FALSE(ops::ersetze(d, eg, ops::geprueft));
    EXPECT_FALSE(d.treppen.has_value());
    EXPECT_TRUE(d == vorher);

    // Present but empty is a different state from absent: storing an empty vector makes the
    // optional hold a value.
    ops::setzeAlle(d, std::vector<CADTreppe>{});
    EXPECT_TRUE(d.treppen.has_value());
}

TEST(CADDokumentOperationen, PlanAblegenErsetztOderHaengtAn) {
    CADDocument d = CADDocument::neu("Unbenannt");
    const auto plan = [](int n) {
        return CADRohElement{json::JSONValue::parse("{\"n\":" + std::to_string(n) + "}")};
    };
    // The index replaces when it names an existing plan and appends otherwise, without filling a
    // gap. With no plans to begin with, 5 appends plan 1 at position 0, 1 equals the size and
    // appends plan 2, and 0 then replaces plan 1 with plan 3.
    ops::legePlanAb(d, 5, plan(1));
    ops::legePlanAb(d, 1, plan(2));
    ops::legePlanAb(d, 0, plan(3));
    ASSERT_EQ(d.plaene.size(), 2u);
    EXPECT_EQ(d.plaene[0], plan(3));
    EXPECT_EQ(d.plaene[1], plan(2));
}

TEST(CADDokumentOperationen, OeffnungKlemmtOderLehntAbJeNachRegel) {
    CADDocument d = CADDocument::neu("Unbenannt");
    const Wand w = *ops::legeWandAn(d, {.geschossId = d.geschosse[0].id,
                                        .ebeneId = d.ebenen[0].id,
                                        .von = {0, 0},
                                        .bis = {3000, 0},
                                        .material = "Ziegel",
                                        .basis = 0});
    ASSERT_EQ(d.waende.size(), 1u);
    EXPECT_EQ(d.waende[0], w);
    // The wall was laid with a base of 0, which is kept as no offset at all instead of an offset
    // of 0.
    EXPECT_FALSE(w.basisVersatz.has_value());
    EXPECT_EQ(w.material, "Ziegel");

    struct Fall {
        double abstand, breite;
        ops::CADAusragen regel;
        std::optional<double> mitte; // none: refused
    };
    // On the 3000 long axis an opening 900 wide may have its centre from 450 to 2550, half a width
    // in from either end, and one 3000 wide fits only at 1500. Clamping moves a centre that lies
    // on the wall, but 3000.5 is already past the end and is refused instead of being pulled back
    // to 2550.
    const Fall faelle[] = {
        {200, 900, ops::CADAusragen::mitteKlemmen, 450},   // pulled in from the start
        {2900, 900, ops::CADAusragen::mitteKlemmen, 2550}, // and from the end
        {3000.5, 900, ops::CADAusragen::mitteKlemmen, std::nullopt},
        {1500, 3100, ops::CADAusragen::mitteKlemmen, std::nullopt}, // wider than the wall
        {200, 900, ops::CADAusragen::ablehnen, std::nullopt},
        {450, 900, ops::CADAusragen::ablehnen, 450}, // edge exactly on the start
        {1500, 3000, ops::CADAusragen::ablehnen, 1500},
    };
    for (const auto& f : faelle) {
        // A fresh copy per case keeps the count below at 0 or 1, whatever the earlier cases
        // stored.
        CADDocument k = d;
        const auto o = ops::legeOeffnungAn(k, w, {.abstand = f.abstand, .breite = f.breite}, f.regel);
        SCOPED_TRACE(f.abstand);
        // This must hold before the loop reads *f.mitte, which is empty for a refused case.
        ASSERT_EQ(o.has_value(), f.mitte.has_value());
        EXPECT_EQ(k.oeffnungen.size(), o ? 1u : 0u);
        if (!o) continue;
        EXPECT_DOUBLE_EQ(o->abstandAufAchse, *f.mitte);
        EXPECT_EQ(o->wandId, w.id);
        // The input names no layer, so the opening takes over the one of its wall.
        EXPECT_EQ(o->ebeneId, w.ebeneId);
    }
    // The two callers keep their own door and window heights.
    EXPECT_EQ(ops::oeffnungsVorgabe(OeffnungsArt::tuer, ops::CADOeffnungsVorgaben::zeichnen).hoehe, 2100);
    EXPECT_EQ(ops::oeffnungsVorgabe(OeffnungsArt::tuer, ops::CADOeffnungsVorgaben::kommandozeile).hoehe,
              2000);
    EXPECT_EQ(
        ops::oeffnungsVorgabe(OeffnungsArt::fenster, ops::CADOeffnungsVorgaben::kommandozeile).bruestung,
        900);
}

// A change is judged only by what it moves: a record that came in broken still takes other changes, a
// host that is missing has nothing to hold the opening to, a roof window's width never leaves its roof.
TEST(CADDokumentOperationen, AenderungPrueftNurWasSichBewegt) {
    using G = ops::CADAenderGrund;
    using K = ops::CADWandKanten;
    CADDocument d = CADDocument::neu("Unbenannt");
    Wand w = *ops::legeWandAn(
        d, {.geschossId = d.geschosse[0].id, .ebeneId = d.ebenen[0].id, .von = {0, 0}, .bis = {3000, 0}});
    // o is not put into d. The check receives the old and the new record as arguments and uses the
    // document to look up the wall or roof they refer to.
    Oeffnung o(UUID(), w.id, UUID(), 0, 0, 0, 0, OeffnungsArt::tuer, AnschlagSeite::links, false,
               std::nullopt, std::nullopt);
    o.abstandAufAchse = 2900; // sticks out as read
    o.breite = 900;

    Oeffnung neu = o;
    neu.hoehe = 1000;
    EXPECT_EQ(ops::aenderungsVerstoss(d, o, neu, K::einhalten), std::nullopt);
    // Still outside: 2800 plus half of 900 is 3250 on a 3000 long wall. The position is nearer
    // than before, but it has moved, so it is judged by where it now stands. At 2550 the edge
    // meets 3000 exactly and passes.
    ops::setzeAbstand(neu, 2800);
    EXPECT_EQ(ops::aenderungsVerstoss(d, o, neu, K::einhalten), G::ragtAusDerWand);
    EXPECT_EQ(ops::aenderungsVerstoss(d, o, neu, K::frei), std::nullopt);
    ops::setzeAbstand(neu, 2550);
    EXPECT_EQ(ops::aenderungsVerstoss(d, o, neu, K::einhalten), std::nullopt);
    // -5000 would stick out of any wall here, but the new host id names no wall, so there are no
    // edges to compare with.
    neu.wandId = UUID::generate();
    ops::setzeAbstand(neu, -5000);
    EXPECT_EQ(ops::aenderungsVerstoss(d, o, neu, K::einhalten), std::nullopt);

    const auto dach = std::get<CADDach>(
        ops::legeDachAn(d, {.geschossId = d.geschosse[0].id, .ebeneId = d.ebenen[0].id},
                        ops::CADDachRechteck{{0, 0}, {8000, 5000}}, ops::CADDachMasse::wieGegeben));
    Oeffnung fenster = *ops::legeDachfensterAn(d, {dach.id, 0, 1000, 800, 800});
    Oeffnung breiter = fenster;
    // 90000 is far wider than the 8000 by 5000 roof and still passes, because the position is
    // unchanged.
    breiter.breite = 90000;
    EXPECT_EQ(ops::aenderungsVerstoss(d, fenster, breiter, K::frei), std::nullopt);
    // For a roof window the distance is written to u of its roof reference. K::frei frees an
    // opening from the edges of a wall only; leaving the roof area is still refused.
    ops::setzeAbstand(breiter, 20000);
    EXPECT_EQ(breiter.dachOeffnung->u, 20000);
    EXPECT_EQ(ops::aenderungsVerstoss(d, fenster, breiter, K::frei), G::ausserhalbDachflaeche);
    breiter.dachOeffnung->dachId = UUID::generate();
    EXPECT_EQ(ops::aenderungsVerstoss(d, fenster, breiter, K::frei), std::nullopt);

    w.basisVersatz = 3000; // above its top as read
    Wand dicker = w;
    dicker.dicke = 300;
    EXPECT_EQ(ops::aenderungsVerstoss(d, w, dicker, K::frei), std::nullopt);
    // The base of 3000 must lie strictly below the top: a height of 3000 is refused and 3001 is
    // accepted. The earlier change of thickness passed because it touched neither value.
    dicker.hoehe = 3000;
    EXPECT_EQ(ops::aenderungsVerstoss(d, w, dicker, K::frei), G::basisNichtUnterOberkante);
    dicker.hoehe = 3001;
    EXPECT_EQ(ops::aenderungsVerstoss(d, w, dicker, K::frei), std::nullopt);
    // The height is valid again by now, so the axis is the only thing left to object to. Its start
    // is {0, 0}, so this end gives length zero.
    dicker.achseEnde = {0, 0};
    EXPECT_EQ(ops::aenderungsVerstoss(d, w, dicker, K::frei), G::achseIstPunkt);
    // A length of 0.0009 is not a point, yet too short for a wall, and is reported with a reason
    // of its own.
    dicker.achseEnde = {0, 0.0009};
    EXPECT_EQ(ops::aenderungsVerstoss(d, w, dicker, K::frei), G::achseZuKurz);
}

TEST(CADDokumentOperationen, GeschossHoehenlageUndNamensregel) {
    CADDocument d = testhilfen::leeresDokument();
    EXPECT_EQ(ops::naechsteHoehenlage(d), 2800);
    d = CADDocument::neu("Unbenannt");
    Geschoss eg = d.geschosse[0];
    eg.geschosshoehe = 3000;
    ops::ersetze(d, eg, ops::geprueft);
    // The cellar lies lower, comes later in the list and has another height. The expected 3000 can
    // therefore come neither from its 2500 nor from the 2800 passed for the new storey.
    ops::fuegeHinzu(d, Geschoss{UUID::generate(), "KG", -2500, 2500});
    // Above the highest storey by the first storey's height.
    const auto og = ops::legeGeschossAn(d, "OG", std::nullopt, 2800, ops::CADGeschossNamen::eindeutig);
    ASSERT_TRUE(og);
    EXPECT_EQ(og->hoehenlage, eg.hoehenlage + 3000);

    const CADDocument vorher = d;
    // Under the unique rule the taken name is refused before anything is stored. The same call
    // with doppeltErlaubt succeeds below and brings the count to four: the original storey, KG and
    // two named OG.
    EXPECT_FALSE(ops::legeGeschossAn(d, "OG", 0, 2800, ops::CADGeschossNamen::eindeutig));
    EXPECT_TRUE(d == vorher);
    EXPECT_TRUE(ops::geschossNameVergeben(d, "OG"));
    EXPECT_FALSE(ops::geschossNameVergeben(d, "OG", og->id)); // renaming a storey to its own name
    EXPECT_TRUE(ops::legeGeschossAn(d, "OG", 0, 2800, ops::CADGeschossNamen::doppeltErlaubt));
    EXPECT_EQ(d.geschosse.size(), 4u);
}

// The change door asks the kind's change check unless the caller names none: a wall whose axis would
// become a point, or whose lower edge would reach its top, stays as it was; the transform routine's
// way stores it. Each way of reaching a record (by id, by index, by predicate) asks alike.
TEST(CADDokumentOperationen, AenderTuerPrueftDieRegelnDerArtWennDerAufruferSieNichtAbwaehlt) {
    CADDocument d = CADDocument::neu("Unbenannt");
    Wand w(UUID::generate(), UUID(), UUID(), {0, 0}, {4000, 0}, 200, 2800, WandAusrichtung::mittig, "",
           "vollwand");
    CADElementArten::haengeAn(d, w);
    // Each of these two changes breaks one rule: the first gives the axis length zero, the second
    // lifts the base to the top, where it would have to stay below it.
    const auto punkt = [](Wand& x) { x.achseEnde = x.achseStart; };
    const auto oben = [](Wand& x) { x.basisVersatz = x.hoehe; };
    const CADDocument vorher = d;

    // The result carries the outcome and, when refused, the reason. It compares with the outcome
    // values and also converts to bool, true only if the record was found and accepted.
    auto a = ops::aendere<Wand>(d, w.id, punkt, ops::geprueft);
    EXPECT_EQ(a, ops::CADAenderErgebnis::abgelehnt);
    EXPECT_EQ(a.grund, ops::CADAenderGrund::achseIstPunkt);
    a = ops::aendereAn<Wand>(d, 0, oben, ops::geprueft);
    EXPECT_EQ(a.grund, ops::CADAenderGrund::basisNichtUnterOberkante);
    Wand kurz = w;
    kurz.achseEnde = {1e-4, 0};
    EXPECT_EQ(ops::ersetze(d, kurz, ops::geprueft).grund, ops::CADAenderGrund::achseZuKurz);
    EXPECT_FALSE(ops::ersetze(d, kurz, ops::geprueft));
    // This form returns how many records it changed. The predicate matches the wall, but the
    // refused change does not count.
    EXPECT_EQ(ops::aendereWenn<Wand>(
                  d, [](const Wand&) { return true; }, punkt, ops::geprueft),
              0u);
    EXPECT_TRUE(d == vorher);

    // Without the check the point axis is stored, which also sets up the broken wall that the next
    // change needs.
    EXPECT_EQ(ops::aendere<Wand>(d, w.id, punkt, ops::ungeprueft), ops::CADAenderErgebnis::geaendert);
    EXPECT_EQ(d.waende[0].achseEnde, d.waende[0].achseStart);
    // A record that came in broken still takes a change that leaves the broken field alone.
    const auto dicker = ops::aendere<Wand>(
        d, w.id, [](Wand& x) { x.dicke = 365; }, ops::geprueft);
    EXPECT_EQ(dicker, ops::CADAenderErgebnis::geaendert);
    EXPECT_FALSE(dicker.grund);
}

TEST(CADDokumentOperationen, AendernKenntFehlendAbgelehntGleichUndGeaendert) {
    CADDocument d = CADDocument::neu("Unbenannt");
    const UUID id = UUID::generate();
    const auto steigungen = [](int n) { return [n](CADTreppe& t) { t.steigungen = n; }; };
    // An absent optional list holds nothing to change.
    EXPECT_EQ(ops::aendere<CADTreppe>(d, id, steigungen(12), ops::geprueft), ops::CADAenderErgebnis::fehlt);
    CADTreppe t(id, {}, {}, {}, {}, 0, 0, 16, std::nullopt, std::nullopt);
    CADElementArten::haengeAn(d, t);

    const CADDocument vorher = d;
    // The function writes 3 and then returns false, which calls the change off, so the 3 must not
    // show up in the document. Functions that return nothing, like those from steigungen, count as
    // agreeing.
    EXPECT_EQ(ops::aendere<CADTreppe>(
                  d, id,
                  [](CADTreppe& x) {
                      x.steigungen = 3;
                      return false;
                  },
                  ops::geprueft),
              ops::CADAenderErgebnis::abgelehnt);
    // The stair already has 16 risers, so the change runs but ends in the same record and is
    // reported as gleich.
    EXPECT_EQ(ops::aendere<CADTreppe>(d, id, steigungen(16), ops::geprueft), ops::CADAenderErgebnis::gleich);
    EXPECT_TRUE(d == vorher);

    // The id stays whatever the change does to it.
    EXPECT_EQ(ops::aendere<CADTreppe>(
                  d, id,
                  [](CADTreppe& x) {
                      x.steigungen = 18;
                      x.id = UUID::generate();
                  },
                  ops::geprueft),
              ops::CADAenderErgebnis::geaendert);
    ASSERT_EQ(d.treppen->size(), 1u);
    EXPECT_EQ((*d.treppen)[0].id, id);
    EXPECT_EQ((*d.treppen)[0].steigungen, 18);
    EXPECT_TRUE(ops::enthaelt<CADTreppe>(d, id));
    EXPECT_FALSE(ops::enthaelt<Wand>(d, id));
}

TEST(CADDokumentOperationen, RaumRingSuchtJeNachRegelUndEinRaumDecktSeinenRing) {
    CADDocument d = CADDocument::neu("Unbenannt");
    const UUID eg = d.geschosse[0].id;
    const auto og = ops::legeGeschossAn(d, "OG", std::nullopt, 2800, ops::CADGeschossNamen::eindeutig);
    ASSERT_TRUE(og);
    const std::vector<CADPoint> achsen{{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}};
    // The modulo closes the ring: the fourth wall runs from {0, 3000} back to {0, 0}. The walls
    // stand on the upper storey, so the ground floor has none.
    for (std::size_t i = 0; i < achsen.size(); ++i)
        ops::legeWandAn(d, {.geschossId = og->id,
                            .ebeneId = d.ebenen[0].id,
                            .von = achsen[i],
                            .bis = achsen[(i + 1) % achsen.size()]});
    const CADPoint innen{2000, 1500};

    // The drawing tools find no ring on the ground floor; the command line falls back to the upper one.
    EXPECT_FALSE(ops::raumRing(d, innen, std::nullopt, eg, ops::CADRingSuche::nurGeschoss));
    EXPECT_TRUE(ops::freieRinge(d, eg).empty());
    const auto ring = ops::raumRing(d, innen, std::nullopt, eg, ops::CADRingSuche::geschossZuerst);
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->geschossId, og->id);
    // The ring can also be asked for by its outline instead of a point inside it.
    EXPECT_TRUE(ops::raumRing(d, std::nullopt, achsen, og->id, ops::CADRingSuche::nurGeschoss));
    EXPECT_FALSE(
        ops::raumRing(d, CADPoint{9000, 9000}, std::nullopt, og->id, ops::CADRingSuche::nurGeschoss));
    const auto frei = ops::freieRinge(d, og->id);
    ASSERT_EQ(frei.size(), 1u);
    EXPECT_EQ(frei[0].quellWandIds, ring->quellWandIds);
    // The third argument narrows the result to rings that use that wall; an unknown wall id gives
    // none.
    EXPECT_TRUE(ops::freieRinge(d, og->id, d.waende[0].id).size() == 1);
    EXPECT_TRUE(ops::freieRinge(d, og->id, UUID::generate()).empty());

    // The template names the ground floor and has its own id. The new room keeps name and layer
    // from it, but gets a fresh id, and takes storey, outline and source walls from the ring.
    Raum vorlage({}, eg, UUID::generate(), {}, "Bad", {}, 2500, {}, std::nullopt, std::nullopt, std::nullopt,
                 FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt, std::nullopt);
    const Raum r = ops::legeRaumAn(d, vorlage, ring);
    ASSERT_EQ(d.raeume.size(), 1u);
    EXPECT_EQ(d.raeume[0], r);
    EXPECT_NE(r.id, vorlage.id);
    EXPECT_EQ(r.name, "Bad");
    EXPECT_EQ(r.ebeneId, vorlage.ebeneId);
    EXPECT_EQ(r.geschossId, og->id);
    EXPECT_EQ(r.umriss, ring->licht.polygon);
    EXPECT_EQ(r.quellWandIds.size(), 4u);
    // Clear of the 200 mm walls: smaller than the axes' 12 m².
    EXPECT_LT(r.flaecheQuadratmeter(), 12.0);
    // With the walls centred on their axes, the clear size is 3.8 m by 2.8 m, or 10.64 m², well
    // inside both bounds.
    EXPECT_GT(r.flaecheQuadratmeter(), 9.0);

    // The room covers its ring: neither search offers it again.
    EXPECT_TRUE(ops::freieRinge(d, og->id).empty());
    EXPECT_FALSE(ops::raumRing(d, innen, std::nullopt, og->id, ops::CADRingSuche::geschossZuerst));
}

} // namespace
} // namespace kelvo::cad
