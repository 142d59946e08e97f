// Wall split and extend with the openings they carry, centring and mirroring an opening.
#include "KelvoCAD/tests/commands/BauBefehleTestHilfen.hpp"

namespace kelvo::cad {
namespace {

using baubefehltest::erwartePunkt;
using baubefehltest::fuegeHinzu;
using baubefehltest::LogMitschnitt;
using baubefehltest::oeffnungIn;
using baubefehltest::wandAuf;

// wandTeilen drops the given point onto the wall axis and cuts there. The first piece keeps the
// old id, the second gets a new one, and openings beyond the cut move to the second piece with
// their distance measured anew.
TEST(CADWandTeilen, TeiltAmFusspunktUndVerschiebtDieOeffnungenDahinter) {
    CADWerkzeugController c;
    Wand w = wandAuf(c, {0, 0}, {4000, 0});
    // These fields are given distinct values so that the comparison with the second piece would
    // show one that the split failed to carry over.
    w.wandtypId = UUID::generate();
    w.basisVersatz = 300;
    w.zustand = CADBauteilZustand::abbruch;
    w.schnittstil = "daemmung";
    w.materialId = UUID::generate();
    // One opening lies beyond the cut at 1000 and one exactly on it, to settle which piece gets
    // the borderline case.
    const Oeffnung hinten = oeffnungIn(w, 2500);
    const Oeffnung genau = oeffnungIn(w, 1000);
    fuegeHinzu(c, {w}, {hinten, genau});

    // The point lies 0.5 mm off the axis, which is still accepted, and the cut falls on its foot
    // (1000, 0).
    const auto erste = c.wandTeilen(w.id, {1000, 0.5});
    ASSERT_TRUE(erste);
    EXPECT_EQ(erste->id, w.id);
    erwartePunkt(erste->achseEnde, {1000, 0});
    EXPECT_EQ(erste->wandtypId, w.wandtypId) << "the first piece keeps everything";
    const auto& waende = c.dokument().waende;
    ASSERT_EQ(waende.size(), 2u);
    const Wand& zweite = waende[1];
    EXPECT_NE(zweite.id, w.id);
    erwartePunkt(zweite.achseStart, {1000, 0});
    erwartePunkt(zweite.achseEnde, {4000, 0});
    // The expected wall is w with the new id and the new start. Comparing whole walls also covers
    // the fields that are not named one by one below.
    Wand erwartet = w;
    erwartet = erwartet.mitId(zweite.id);
    erwartet.achseStart = {1000, 0};
    EXPECT_EQ(zweite, erwartet) << "the second piece is the same wall from the split point on";
    EXPECT_EQ(zweite.wandtypId, w.wandtypId);
    EXPECT_EQ(zweite.basisVersatz, 300);
    EXPECT_EQ(zweite.zustand, CADBauteilZustand::abbruch);
    EXPECT_EQ(zweite.schnittstil, "daemmung");
    EXPECT_EQ(zweite.materialId, w.materialId);
    EXPECT_EQ(zweite.geschossId, w.geschossId);

    const Oeffnung* o = c.dokument().oeffnung(hinten.id);
    EXPECT_EQ(o->wandId, zweite.id);
    // 2500 from the old start minus the 1000 of the first piece leaves 1500 from the new start.
    EXPECT_DOUBLE_EQ(o->abstandAufAchse, 1500);
    // An opening exactly on the cut stays with the first piece at its old distance, which is now
    // that wall's end.
    EXPECT_EQ(c.dokument().oeffnung(genau.id)->wandId, w.id);
    EXPECT_EQ(c.dokument().oeffnung(genau.id)->abstandAufAchse, 1000);
    // One step for adding the wall with its openings and one for the whole split, so a single undo
    // joins the wall and its openings again.
    EXPECT_EQ(c.anzahlUndoSchritte(), 2);
}

TEST(CADWandTeilen, VerweigertPunkteNebenDerAchseUndAnDenEnden) {
    CADWerkzeugController c;
    const Wand w = wandAuf(c, {0, 0}, {4000, 0});
    // A wall without length has no direction to drop a point onto, so it cannot be split even at
    // its own position.
    const Wand null = wandAuf(c, {500, 500}, {500, 500});
    fuegeHinzu(c, {w, null});
    // In order: 1.5 mm beside the axis, exactly 1 mm from the start, exactly 1 mm from the end,
    // and in front of the start.
    for (const CADPoint p : {CADPoint{2000, 1.5}, CADPoint{1.0, 0}, CADPoint{3999.0, 0}, CADPoint{-50, 0}}) {
        EXPECT_FALSE(c.wandTeilen(w.id, p)) << p.x << "," << p.y;
    }
    EXPECT_FALSE(c.wandTeilen(null.id, {500, 500}));
    EXPECT_FALSE(c.wandTeilen(UUID::generate(), {2000, 0}));
    EXPECT_EQ(c.anzahlUndoSchritte(), 1);
    // 1.01 mm from the start is enough where 1.0 was refused, so a piece must be longer than 1 mm.
    EXPECT_TRUE(c.wandTeilen(w.id, {1.01, 0}));
}

// Crossings beyond both ends compete and the nearer one wins. The left wall is 1500 mm from the
// start and the right one 3000 - 1000 = 2000 mm from the end, so the start moves first and the
// door's distance grows from 400 to 1900.
TEST(CADWandVerlaengern, NaechsterSchnittUeberBeideEnden) {
    auto& log = LogMitschnitt::shared();
    CADWerkzeugController c;
    const Wand w = wandAuf(c, {0, 0}, {1000, 0});
    const Wand rechts = wandAuf(c, {3000, -500}, {3000, 500});
    const Wand links = wandAuf(c, {-1500, -500}, {-1500, 500});
    const Oeffnung tuer = oeffnungIn(w, 400);
    fuegeHinzu(c, {w, rechts, links}, {tuer});
    log.neueEintraege();
    EXPECT_TRUE(c.wandVerlaengernBisSchnitt(w.id));
    erwartePunkt(c.dokument().wand(w.id)->achseStart, {-1500, 0});
    erwartePunkt(c.dokument().wand(w.id)->achseEnde, {1000, 0});
    // The door stays where it was in the plan: 400 mm from the old start.
    EXPECT_DOUBLE_EQ(c.dokument().oeffnung(tuer.id)->abstandAufAchse, 1900);
    const auto e = log.neueEintraege();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].level, "action");
    EXPECT_EQ(e[0].message, "cad_wand_verlaengert");
    EXPECT_EQ(e[0].details, (std::map<std::string, std::string>{{"ende", "start"}}));

    // Then the end: the left wall now passes through the start itself and is no candidate.
    EXPECT_TRUE(c.wandVerlaengernBisSchnitt(w.id));
    erwartePunkt(c.dokument().wand(w.id)->achseEnde, {3000, 0});
    // Distances are measured from the start, so moving the end leaves the door's value alone.
    EXPECT_DOUBLE_EQ(c.dokument().oeffnung(tuer.id)->abstandAufAchse, 1900);
    EXPECT_EQ(log.neueEintraege()[0].details.at("ende"), "ende");
    EXPECT_FALSE(c.wandVerlaengernBisSchnitt(w.id)) << "both crossings lie on the wall now";
    // One step for adding the walls and one for each of the two extensions; the refused third call
    // takes none.
    EXPECT_EQ(c.anzahlUndoSchritte(), 3);
}

// Both crossings are 2000 mm away. The start is the end that moves in this setup, where links also
// stands before rechts in the wall list.
TEST(CADWandVerlaengern, GleicheAbstaendeEntscheidetDieReihenfolge) {
    CADWerkzeugController c;
    const Wand w = wandAuf(c, {0, 0}, {1000, 0});
    const Wand links = wandAuf(c, {-2000, -500}, {-2000, 500});
    const Wand rechts = wandAuf(c, {3000, 0}, {3000, 500}); // ends exactly on the line: crosses
    fuegeHinzu(c, {w, links, rechts});
    EXPECT_TRUE(c.wandVerlaengernBisSchnitt(w.id));
    erwartePunkt(c.dokument().wand(w.id)->achseStart, {-2000, 0});
}

// Each wall fails for its own reason: parallel never meets the axis, mitten crosses inside the
// wall, knapp is only 0.5 mm past the end, vorbei begins 100 mm above the line, and oben would be
// hit at 700 mm but stands on another storey.
TEST(CADWandVerlaengern, KeineKandidaten) {
    CADWerkzeugController c;
    const Wand w = wandAuf(c, {0, 0}, {1000, 0});
    const Wand parallel = wandAuf(c, {0, 1000}, {1000, 1000});
    const Wand mitten = wandAuf(c, {500, -500}, {500, 500});
    const Wand knapp = wandAuf(c, {1000.5, -500}, {1000.5, 500});
    const Wand vorbei = wandAuf(c, {2000, 100}, {2000, 500});
    Wand oben = wandAuf(c, {-700, -500}, {-700, 500});
    const UUID og = c.geschossAnlegen("OG", std::nullopt)->id;
    oben.geschossId = og; // walls of another storey never meet this one
    fuegeHinzu(c, {w, parallel, mitten, knapp, vorbei, oben});
    // Read after the setup, so the storey and the added walls do not count towards the comparison.
    const int schritte = c.anzahlUndoSchritte();
    EXPECT_FALSE(c.wandVerlaengernBisSchnitt(w.id));
    EXPECT_FALSE(c.wandVerlaengernBisSchnitt(UUID::generate()));
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
}

// Centring sets the distance to half the wall length, 3000 / 2 = 1500. Mirroring flips the stop
// side and the opening direction together, so doing it twice restores the opening.
TEST(CADOeffnungPlatzierung, MitteUndSpiegeln) {
    CADWerkzeugController c;
    const Wand w = wandAuf(c, {0, 0}, {3000, 0});
    Oeffnung o = oeffnungIn(w, 400);
    o.anschlag = AnschlagSeite::links;
    o.oeffnetNachInnen = false;
    fuegeHinzu(c, {w}, {o});
    c.oeffnungAnWandmitte(o.id);
    EXPECT_EQ(c.dokument().oeffnung(o.id)->abstandAufAchse, 1500);
    c.oeffnungAnWandmitte(o.id);
    EXPECT_EQ(c.anzahlUndoSchritte(), 2) << "centring an opening already centred takes no step";

    c.oeffnungSpiegeln(o.id);
    EXPECT_EQ(c.dokument().oeffnung(o.id)->anschlag, AnschlagSeite::rechts);
    EXPECT_TRUE(c.dokument().oeffnung(o.id)->oeffnetNachInnen);
    c.oeffnungSpiegeln(o.id);
    EXPECT_EQ(c.dokument().oeffnung(o.id)->anschlag, AnschlagSeite::links);
    EXPECT_FALSE(c.dokument().oeffnung(o.id)->oeffnetNachInnen);
    // Adding, one effective centring and two mirrorings make four steps. The pair of mirrorings
    // restores the values but still counts as two.
    EXPECT_EQ(c.anzahlUndoSchritte(), 4);

    // A roof window hangs on a roof and not on a wall. Centring therefore does nothing to it and
    // takes no step, while mirroring still works.
    const auto dach = c.dachAnlegen({0, 0}, {8000, 5000}, CADDach::Form::satteldach);
    const auto fenster = c.dachfensterAnlegen(dach->id, 0, 500, 800, 800);
    const int schritte = c.anzahlUndoSchritte();
    c.oeffnungAnWandmitte(fenster->id);
    c.oeffnungAnWandmitte(UUID::generate());
    c.oeffnungSpiegeln(UUID::generate());
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    c.oeffnungSpiegeln(fenster->id);
    EXPECT_EQ(c.dokument().oeffnung(fenster->id)->anschlag, AnschlagSeite::rechts);
}

} // namespace
} // namespace kelvo::cad
