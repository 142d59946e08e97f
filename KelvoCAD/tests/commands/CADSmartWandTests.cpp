// Smart wall edits: joined walls follow, pointing walls grow, openings keep their place, neighbours
// beside the wall move along, rooms follow their walls; all in one undo step.
#include "KelvoCAD/tests/commands/BauBefehleTestHilfen.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"

#include "KelvoCAD/controller/CADSmartZug.hpp"

#include <type_traits>

namespace kelvo::cad {
namespace {

// An opening's change says where it goes and whether it had to be clamped.
static_assert(!std::is_default_constructible_v<CADSmartZug::OeffnungsAenderung>);

using baubefehltest::erwartePunkt;
using baubefehltest::fuegeHinzu;
using baubefehltest::LogMitschnitt;
using baubefehltest::oeffnungIn;
using baubefehltest::wandAuf;

// Builds a plain shift. The offsets are captured by value, so the returned function can outlive
// this call.
CADWerkzeugController::PunktTransform um(double dx, double dy) {
    return [=](const CADPoint& p) { return CADPoint{p.x + dx, p.y + dy}; };
}

// Places the symbol on the active floor and layer; tests that need another floor or layer
// overwrite those ids afterwards.
CADSymbol symbolBei(const CADWerkzeugController& c, double x, double y) {
    CADSymbol s(UUID::generate(), "stuhl", c.aktivesGeschoss()->id, c.aktiveEbene()->id, {x, y, 0}, 0, 1,
                std::nullopt, std::nullopt, std::nullopt);
    return s;
}

// Starts each test with two walls forming an L: w1 runs along y = 0 and w2 rises from its end at
// (4000, 0).
class SmartWand : public ::testing::Test {
protected:
    SmartWand()
        : w1(wandAuf(c, {0, 0}, {4000, 0}))
        , w2(wandAuf(c, {4000, 0}, {4000, 3000})) {
        // Set before SetUp inserts the walls, because the document gets its walls from there. Half
        // of it, 120, enters the room area checked further down.
        w1.dicke = 240;
    }
    void SetUp() override {
        LogMitschnitt::shared().neueEintraege();
        fuegeHinzu(c, {w1, w2});
    }
    // Dereferences the lookup unchecked, so the id must belong to a wall in the document.
    const Wand& wand(const UUID& id) const { return *c.dokument().wand(id); }
    void symbolHinzu(const CADSymbol& s) {
        aendereDokument(c, [&](CADDocument& d) { d.symbole.push_back(s); });
    }
    // Declared ahead of the walls because members are initialised in declaration order and wandAuf
    // already needs the controller.
    CADWerkzeugController c;
    Wand w1, w2;
};

TEST_F(SmartWand, LEckeFolgtUndNachbarnDanebenRueckenNachInEinemSchritt) {
    // Distances from the axis of w1 decide who follows: nah at 520 does and fern at 720 does not.
    // jenseits is only 300 away, but its x of 4002 lies past the wall's end at 4000.
    const CADSymbol nah = symbolBei(c, 2000, -520), fern = symbolBei(c, 2000, -720),
                    jenseits = symbolBei(c, 4002, -300);
    // The box stands on the other side of the wall, at y = 400, which shows that neighbours on
    // both sides follow.
    CADKoerper koerper = CADKoerper::vorlage(CADKoerper::Art::quader, c.aktivesGeschoss()->id,
                                             c.aktiveEbene()->id, "Kiste", {1000, 400, 0});
    aendereDokument(c, [&](CADDocument& d) {
        for (const auto& s : {nah, fern, jenseits})
            d.symbole.push_back(s);
        d.koerper.push_back(koerper);
    });
    const CADDocument vorher = c.dokument();

    const auto plan = c.smartZugRechne(w1.id, um(0, -300), true);
    EXPECT_EQ(plan.wandAenderungen.size(), 2u);
    // Two walls change, yet only w2 is listed here: the dragged wall is not among its own
    // followers. Walls come first, then symbols, then bodies.
    EXPECT_EQ(plan.mitziehende(), (std::vector<UUID>{w2.id, nah.id, koerper.id}));
    EXPECT_EQ(c.dokument(), vorher) << "computing changes nothing";

    const int schritte = c.anzahlUndoSchritte();
    c.verschiebe(CADAuswahl::wand(w1.id), {0, -300});
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
    erwartePunkt(wand(w1.id).achseStart, {0, -300});
    // Only the joined end of w2 moves. Its far end stays, so the wall grows from 3000 to 3300.
    erwartePunkt(wand(w2.id).achseStart, {4000, -300});
    erwartePunkt(wand(w2.id).achseEnde, {4000, 3000});
    const auto& s = c.dokument().symbole;
    EXPECT_EQ(s[0].einfuegepunkt.y, -820);
    EXPECT_EQ(s[1].einfuegepunkt.y, -720);
    EXPECT_EQ(s[2].einfuegepunkt.y, -300) << "more than 1 mm beyond the wall's end";
    EXPECT_EQ(c.dokument().koerper[0].position.y, 100);
    EXPECT_EQ(LogMitschnitt::shared().neueMeldungen().back(), "action cad_smart_wandzug");

    // A single undo has to bring back walls, symbols and body together, hence the comparison of
    // whole documents.
    c.rueckgaengig();
    EXPECT_EQ(c.dokument(), vorher);
}

TEST_F(SmartWand, NachrueckenAusOderVerschiebenLaengsBewegtKeineSymbole) {
    symbolHinzu(symbolBei(c, 2000, -400));
    const auto laengs = c.smartZugRechne(w1.id, um(500, 0), false);
    EXPECT_TRUE(laengs.symbolVerschiebungen.empty());

    // Turning neighbours off leaves joined walls on: the symbol 400 away stays put while the
    // corner of w2 still follows.
    c.smartNachrueckenSetzen(false);
    EXPECT_FALSE(c.smartNachrueckenEingeschaltet());
    c.verschiebe(CADAuswahl::wand(w1.id), {0, -300});
    EXPECT_EQ(c.dokument().symbole[0].einfuegepunkt.y, -400);
    erwartePunkt(wand(w2.id).achseStart, {4000, -300});
}

TEST_F(SmartWand, TStossGleitetMitDurchlaufendeWandBleibt) {
    // Starts halfway along w1, so the joint is a T and not a corner. Its start slides with w1 and
    // its length goes from 2000 to 2300.
    const Wand t = wandAuf(c, {2000, 0}, {2000, 2000});
    // The moved wall w2 ends in the middle of this one, which stays.
    const Wand durch = wandAuf(c, {3000, 3000}, {5000, 3000});
    fuegeHinzu(c, {t, durch});
    c.verschiebe(CADAuswahl::wand(w1.id), {0, -300});
    erwartePunkt(wand(t.id).achseStart, {2000, -300});
    erwartePunkt(wand(t.id).achseEnde, {2000, 2000});

    // Here the moved wall is the one that ends on another. w2 slides along durch from x = 4000 to
    // 4200, and durch keeps both ends.
    c.verschiebe(CADAuswahl::wand(w2.id), {200, 0});
    erwartePunkt(wand(durch.id).achseStart, {3000, 3000});
    erwartePunkt(wand(durch.id).achseEnde, {5000, 3000});
    erwartePunkt(wand(w2.id).achseEnde, {4200, 3000});
}

TEST_F(SmartWand, ZeigendeWaendeWachsenNurBisZurSchwelle) {
    // w3 points at w1 from above; how far w1 moves decides the gap it must close.
    struct Fall {
        CADPoint w3Ende;
        double dy;
        CADPoint soll;
    };
    // The limit lies between gaps of 1500 and 2100. In the last row the end stays at -999.5 and is
    // not pulled the remaining half millimetre.
    const std::vector<Fall> faelle{
        {{2000, 500}, -1000, {2000, -1000}},     // 1500 short: grows
        {{2000, 500}, -1600, {2000, 500}},       // 2100 short: stays
        {{2000, -999.5}, -1000, {2000, -999.5}}, // 0.5 short: counts as touching
    };
    for (const auto& f : faelle) {
        // A fresh controller per row, since each move changes the document and would alter the gap
        // for the next row.
        CADWerkzeugController k;
        const Wand a = wandAuf(k, {0, 0}, {4000, 0});
        const Wand w3 = wandAuf(k, {2000, 3000}, f.w3Ende);
        // Neither of the next two walls may grow: this one runs alongside a, and daneben heads
        // towards it but at x = 5000, past its end at 4000.
        const Wand parallel = wandAuf(k, {0, 2000}, {4000, 2000});
        const Wand daneben = wandAuf(k, {5000, 3000}, {5000, 500});
        fuegeHinzu(k, {a, w3, parallel, daneben});
        k.verschiebe(CADAuswahl::wand(a.id), {0, f.dy});
        erwartePunkt(k.dokument().wand(w3.id)->achseEnde, f.soll);
        erwartePunkt(k.dokument().wand(parallel.id)->achseStart, {0, 2000});
        erwartePunkt(k.dokument().wand(daneben.id)->achseEnde, {5000, 500});
    }
}

TEST_F(SmartWand, OeffnungenBehaltenIhrenPlatzOderWerdenGeklemmt) {
    // w2 is moved sideways; three walls start at it and change their length.
    CADWerkzeugController k;
    // The wall that gets moved. The three others start on its axis, so a sideways shift changes
    // their length at the start, from where abstandAufAchse is measured.
    const Wand e = wandAuf(k, {0, -5000}, {0, 5000});
    const Wand lang = wandAuf(k, {0, 0}, {4000, 0});
    const Wand kurz = wandAuf(k, {0, 2000}, {1000, 2000});
    const Wand mittel = wandAuf(k, {0, 4000}, {2000, 4000});
    Oeffnung o1 = oeffnungIn(lang, 1000), o2 = oeffnungIn(kurz, 500), o3 = oeffnungIn(mittel, 600);
    Oeffnung eigene = oeffnungIn(e, 9000);
    fuegeHinzu(k, {e, lang, kurz, mittel}, {o1, o2, o3, eigene});
    LogMitschnitt::shared().neueEintraege();

    // lang gains 300 at its start, so its opening goes from 1000 to 1300 along the axis and keeps
    // its place in the plan.
    k.verschiebe(CADAuswahl::wand(e.id), {-300, 0});
    EXPECT_DOUBLE_EQ(k.dokument().oeffnung(o1.id)->abstandAufAchse, 1300);
    EXPECT_DOUBLE_EQ(k.dokument().oeffnung(eigene.id)->abstandAufAchse, 9000) << "rides along";
    EXPECT_TRUE(k.smartOeffnungsWarnungen().empty());

    // The starts now sit at x = 300. mittel is 1700 long and its opening would land at 300, too
    // near the start, so it is pushed to 450. kurz has only 700 left, too little for 450 on either
    // side, so its opening goes to the middle at 350.
    k.verschiebe(CADAuswahl::wand(e.id), {600, 0});
    EXPECT_DOUBLE_EQ(k.dokument().oeffnung(o2.id)->abstandAufAchse, 350) << "700 long: centred";
    EXPECT_DOUBLE_EQ(k.dokument().oeffnung(o3.id)->abstandAufAchse, 450) << "edge at the wall end";
    // Compared as sets, so the order of the warnings is left open. The opening in lang is absent
    // because 1300 - 600 = 700 still fits.
    EXPECT_EQ(std::set<UUID>(k.smartOeffnungsWarnungen().begin(), k.smartOeffnungsWarnungen().end()),
              (std::set<UUID>{o2.id, o3.id}));
    const auto eintraege = LogMitschnitt::shared().neueEintraege();
    const auto geklemmt = std::find_if(eintraege.begin(), eintraege.end(), [](const auto& x) {
        return x.message == "cad_smart_oeffnung_geklemmt";
    });
    ASSERT_NE(geklemmt, eintraege.end());
    EXPECT_EQ(geklemmt->level, "error");
    EXPECT_EQ(geklemmt->details.at("anzahl"), "2");
}

TEST_F(SmartWand, KuerzenDerGezogenenWandKlemmtIhreOeffnung) {
    // At 3500 the opening lies beyond the new length of 3000, so it moves back to 3000 - 450 =
    // 2550. Here the dragged wall itself shortens, not one that follows.
    const Oeffnung eigene = oeffnungIn(w1, 3500);
    fuegeHinzu(c, {}, {eigene});
    c.setzeWandLaenge(w1.id, 3000);
    EXPECT_DOUBLE_EQ(c.dokument().oeffnung(eigene.id)->abstandAufAchse, 2550);
    EXPECT_EQ(c.smartOeffnungsWarnungen(), (std::vector<UUID>{eigene.id}));
    erwartePunkt(wand(w2.id).achseStart, {3000, 0});
}

TEST_F(SmartWand, VorschauUndLeereAenderungNehmenKeinenUndoSchritt) {
    const CADDocument vorher = c.dokument();
    const int schritte = c.anzahlUndoSchritte();
    // A preview names the walls that would follow but leaves the document alone. Ending it with
    // false drops the change and clears that list.
    c.beginneVorschau(CADAuswahl::wand(w1.id));
    c.aktualisiereVorschau(um(0, -300));
    EXPECT_EQ(c.smartVorschauMitglieder(), (std::vector<UUID>{w2.id}));
    EXPECT_EQ(c.dokument(), vorher);
    c.endeVorschau(false, um(0, -300));
    EXPECT_TRUE(c.smartVorschauMitglieder().empty());

    // A transform that maps each point to itself takes no undo step, and an unknown wall id yields
    // an empty result.
    c.transformiere(CADAuswahl::wand(w1.id), [](const CADPoint& p) { return p; });
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    EXPECT_TRUE(c.smartWandZug(UUID::generate(), um(1, 1)).istLeer());

    // Ending with true applies the transform passed at the end; no update is needed in between.
    // The dragged wall is selected afterwards.
    c.beginneVorschau(CADAuswahl::wand(w1.id));
    c.endeVorschau(true, um(0, 100));
    erwartePunkt(wand(w2.id).achseStart, {4000, 100});
    EXPECT_EQ(c.auswahl(), CADAuswahl::wand(w1.id));
}

TEST_F(SmartWand, DrehenUndSpiegelnZiehenDieEckeMit) {
    // A quarter turn about the origin takes the corner from (4000, 0) to (0, 4000). The tolerance
    // absorbs rounding from the rotation.
    c.drehe(CADAuswahl::wand(w1.id), 90, {0, 0}, false);
    erwartePunkt(wand(w1.id).achseEnde, {0, 4000}, 1e-9);
    erwartePunkt(wand(w2.id).achseStart, {0, 4000}, 1e-9);
    // Mirroring on the vertical line x = -1000 sends the corner from x = 0 to x = -2000, and w2
    // must follow again.
    c.spiegle(CADAuswahl::wand(w1.id), {-1000, 0}, {-1000, 1}, false);
    erwartePunkt(wand(w2.id).achseStart, {-2000, 4000}, 1e-9);
    // A copy never drags.
    c.drehe(CADAuswahl::wand(w1.id), 90, {0, 0}, true);
    erwartePunkt(wand(w2.id).achseStart, {-2000, 4000}, 1e-9);
}

TEST_F(SmartWand, RaeumeFolgenIhrenWaenden) {
    // w3 and w4 close the L into a 4000 by 3000 rectangle, which gives raumEinsetzen a ring of
    // walls around the point.
    const Wand w3 = wandAuf(c, {4000, 3000}, {0, 3000});
    const Wand w4 = wandAuf(c, {0, 3000}, {0, 0});
    fuegeHinzu(c, {w3, w4});
    const auto raum = c.raumEinsetzen({2000, 1500}, "Raum", "1");
    ASSERT_TRUE(raum);
    // The same room without source walls. It is added second, so it is raeume[1], and it must keep
    // its outline because nothing ties it to w1.
    Raum vonHand = *raum;
    vonHand.id = UUID::generate();
    vonHand.quellWandIds.clear();
    aendereDokument(c, [&](CADDocument& d) { d.raeume.push_back(vonHand); });
    const CADDocument vorher = c.dokument();

    const auto zug = c.smartWandZug(w1.id, um(0, -1000));
    ASSERT_EQ(zug.raumAenderungen.size(), 1u);
    EXPECT_EQ(zug.raumAenderungen[0].raumId, raum->id);
    // raum still holds the room as it was before the move. Its depth is 3.0 less 0.12 for half of
    // w1 and 0.10 on the opposite side, so 2.78; moving w1 out by 1000 makes it 3.78.
    EXPECT_NEAR(raum->flaecheQuadratmeter(), 3.8 * 2.78, 1e-6);
    EXPECT_NEAR(c.dokument().raeume[0].flaecheQuadratmeter(), 3.8 * 3.78, 1e-6);
    EXPECT_EQ(c.dokument().raeume[1].umriss, vonHand.umriss);
    c.rueckgaengig();
    EXPECT_EQ(c.dokument(), vorher);
}

TEST_F(SmartWand, AndereGeschosseUndGesperrteEbenenBleiben) {
    const Geschoss og = *c.geschossAnlegen("OG", std::nullopt);
    // Has the same plan coordinates as w2, so only the floor can keep it from following.
    Wand oben = wandAuf(c, {4000, 0}, {4000, 3000});
    oben.geschossId = og.id;
    Wand gesperrt = wandAuf(c, {0, 0}, {0, 3000});
    const Ebene schloss = c.ebeneAnlegen("fest");
    gesperrt.ebeneId = schloss.id;
    // Set to the floor of w1, as for the symbol below, so that the locked layer is the one thing
    // holding them back.
    gesperrt.geschossId = w1.geschossId;
    CADSymbol s = symbolBei(c, 2000, -400);
    s.geschossId = w1.geschossId;
    s.ebeneId = schloss.id;
    fuegeHinzu(c, {oben, gesperrt});
    symbolHinzu(s);
    c.setztEbeneGesperrt(schloss.id, true);

    c.verschiebe(CADAuswahl::wand(w1.id), {0, -300});
    // w2 must still follow; otherwise the unchanged positions below would prove nothing.
    erwartePunkt(wand(w2.id).achseStart, {4000, -300});
    erwartePunkt(wand(oben.id).achseStart, {4000, 0});
    erwartePunkt(wand(gesperrt.id).achseStart, {0, 0});
    EXPECT_EQ(c.dokument().symbole[0].einfuegepunkt.y, -400);
}

TEST_F(SmartWand, WandOhneLaengeOderModusAusNimmtDenEinfachenWeg) {
    // Start and end coincide, so the wall has no direction to work from, and the move simply
    // shifts its points.
    const Wand punkt = wandAuf(c, {100, 100}, {100, 100});
    fuegeHinzu(c, {punkt});
    c.verschiebe(CADAuswahl::wand(punkt.id), {50, 0});
    erwartePunkt(wand(punkt.id).achseStart, {150, 100});

    const int schritte = c.anzahlUndoSchritte();
    // The switches belong to the undo history: turning the mode off is a step of its own.
    c.smartWandSetzen(false);
    EXPECT_FALSE(c.smartWandEingeschaltet());
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
    // The same value again changes nothing: no further step, for either switch.
    c.smartWandSetzen(false);
    // The first call still takes a step although neighbours follow without this switch ever being
    // set; only the repeat is ignored. That makes two steps in total.
    c.smartNachrueckenSetzen(true);
    c.smartNachrueckenSetzen(true);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 2);
    // With the mode off only w1 moves. The corner comes apart and w2 keeps its start at (4000, 0).
    c.verschiebe(CADAuswahl::wand(w1.id), {0, -300});
    erwartePunkt(wand(w2.id).achseStart, {4000, 0});
}

} // namespace
} // namespace kelvo::cad
