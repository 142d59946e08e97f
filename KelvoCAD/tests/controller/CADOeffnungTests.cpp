// Openings: the host-wall band, defaults, the active-storey rule and the centre kept inside the wall.
#include "KelvoCAD/operations/CADZahlFeld.hpp"
#include "KelvoCAD/tests/controller/ControllerTestHilfen.hpp"

#include <type_traits>

namespace kelvo::cad::test {

// The three sizes are passed, nil taking the defaults; none is left out.
template <typename C>
concept OeffnungOhneMasse = requires(C& c) {
    c.oeffnungPlatzieren(OeffnungsArt::tuer, CADPoint{0, 0});
};
static_assert(!OeffnungOhneMasse<CADWerkzeugController>);
// The host wall comes with the point's distance along it.
static_assert(!std::is_constructible_v<CADWirtWand, Wand>);

TEST(CADOeffnung, BandUmDieWand) {
    CADWerkzeugController c;
    const Wand w = wandAuf(c, {0, 0}, {4000, 0});
    fuegeWaendeHinzu(c, {w});
    const auto treffer = c.wirtWand({2000, 250}, 1.5, std::nullopt);
    ASSERT_TRUE(treffer.has_value());
    EXPECT_EQ(treffer->wand.id, w.id);
    EXPECT_DOUBLE_EQ(treffer->abstandAufAchse, 2000);
    EXPECT_FALSE(c.wirtWand({2000, 250.1}, 1.5, std::nullopt).has_value());
    EXPECT_FALSE(
        c.oeffnungPlatzieren(OeffnungsArt::tuer, {2000, 250.1}, std::nullopt, std::nullopt, std::nullopt)
            .has_value());
}

TEST(CADOeffnung, StandardmasseUndAngaben) {
    struct Fall {
        OeffnungsArt art;
        double b, h, br;
    };
    for (const auto& f :
         {Fall{OeffnungsArt::tuer, 900, 2100, 0}, Fall{OeffnungsArt::fenster, 1200, 1400, 900},
          Fall{OeffnungsArt::durchgang, 900, 2100, 0}}) {
        CADWerkzeugController c;
        const Wand w = wandAuf(c, {0, 0}, {4000, 0});
        fuegeWaendeHinzu(c, {w});
        const auto o = c.oeffnungPlatzieren(f.art, {2000, 10}, std::nullopt, std::nullopt, std::nullopt);
        ASSERT_TRUE(o.has_value());
        EXPECT_EQ(o->breite, f.b);
        EXPECT_EQ(o->hoehe, f.h);
        EXPECT_EQ(o->bruestung, f.br);
        EXPECT_EQ(o->wandId, w.id);
        EXPECT_EQ(o->ebeneId, w.ebeneId);
        EXPECT_EQ(o->anschlag, AnschlagSeite::links);
        EXPECT_TRUE(o->oeffnetNachInnen);
        EXPECT_EQ(c.auswahl(), CADAuswahl::oeffnung(o->id));
        EXPECT_EQ(c.anzahlUndoSchritte(), 2);
    }
    CADWerkzeugController c;
    fuegeWaendeHinzu(c, {wandAuf(c, {0, 0}, {4000, 0})});
    const auto o = c.oeffnungPlatzieren(OeffnungsArt::fenster, {2000, 0}, 800, std::nullopt, 600);
    EXPECT_EQ(o->breite, 800);
    EXPECT_EQ(o->hoehe, 1400);
    EXPECT_EQ(o->bruestung, 600);
}

TEST(CADOeffnung, WandKuerzerAlsOeffnung) {
    CADWerkzeugController c;
    fuegeWaendeHinzu(c, {wandAuf(c, {0, 0}, {1200, 0}), wandAuf(c, {0, 5000}, {1199.9, 5000})});
    EXPECT_TRUE(
        c.oeffnungPlatzieren(OeffnungsArt::fenster, {600, 0}, std::nullopt, std::nullopt, std::nullopt)
            .has_value());
    const int schritte = c.anzahlUndoSchritte();
    const auto auswahl = c.auswahl();
    EXPECT_FALSE(
        c.oeffnungPlatzieren(OeffnungsArt::fenster, {600, 5000}, std::nullopt, std::nullopt, std::nullopt)
            .has_value());
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    EXPECT_EQ(c.auswahl(), auswahl);
    EXPECT_TRUE(
        c.oeffnungPlatzieren(OeffnungsArt::tuer, {600, 5000}, std::nullopt, std::nullopt, std::nullopt)
            .has_value());
}

TEST(CADOeffnung, MitteBleibtInDerWand) {
    CADWerkzeugController c;
    fuegeWaendeHinzu(c, {wandAuf(c, {0, 0}, {3000, 0})});
    EXPECT_DOUBLE_EQ(
        c.oeffnungPlatzieren(OeffnungsArt::tuer, {100, 0}, std::nullopt, std::nullopt, std::nullopt)
            ->abstandAufAchse,
        450);
    EXPECT_DOUBLE_EQ(
        c.oeffnungPlatzieren(OeffnungsArt::tuer, {2990, 0}, std::nullopt, std::nullopt, std::nullopt)
            ->abstandAufAchse,
        2550);
    EXPECT_DOUBLE_EQ(
        c.oeffnungPlatzieren(OeffnungsArt::tuer, {1000, 0}, std::nullopt, std::nullopt, std::nullopt)
            ->abstandAufAchse,
        1000);
    // A foot point beyond the wall end is refused.
    EXPECT_FALSE(c.oeffnungPlatzieren(OeffnungsArt::tuer, {3050, 0}, std::nullopt, std::nullopt, std::nullopt)
                     .has_value());
}

// An inner wall that goes on along an outer wall's axis: only a wall whose axis holds the foot point
// takes the click, the earlier one on a tie.
TEST(CADOeffnung, KollineareWaendeNimmtDieUnterDemKlick) {
    CADWerkzeugController c;
    Wand aussen = wandAuf(c, {11635, 3635}, {6635, 3635});
    aussen.dicke = 365;
    Wand innen = wandAuf(c, {6635, 3635}, {0, 3635});
    innen.dicke = 115;
    fuegeWaendeHinzu(c, {aussen, innen});
    struct Fall {
        CADPoint klick;
        const Wand* wirt;
        double abstand;
    };
    for (const Fall f : {Fall{{3317.5, 3635}, &innen, 3317.5}, Fall{{1000, 3600}, &innen, 5635},
                         Fall{{9000, 3700}, &aussen, 2635}, Fall{{6635, 3635}, &aussen, 4550}}) {
        SCOPED_TRACE(std::to_string(f.klick.x) + "," + std::to_string(f.klick.y));
        const auto o =
            c.oeffnungPlatzieren(OeffnungsArt::tuer, f.klick, std::nullopt, std::nullopt, std::nullopt);
        ASSERT_TRUE(o.has_value());
        EXPECT_EQ(o->wandId, f.wirt->id);
        EXPECT_DOUBLE_EQ(o->abstandAufAchse, f.abstand);
    }
    // Off the inner wall's band but inside the outer wall's: the outer axis ends before the foot point.
    EXPECT_FALSE(
        c.oeffnungPlatzieren(OeffnungsArt::tuer, {3000, 3635 + 300}, std::nullopt, std::nullopt, std::nullopt)
            .has_value());
    EXPECT_FALSE(c.wirtWand({3000, 3635 + 300}, 1.5, std::nullopt).has_value());
}

TEST(CADOeffnung, NurWaendeDesAktivenGeschosses) {
    CADWerkzeugController c;
    const UUID eg = c.aktivesGeschoss()->id;
    const Wand unten = wandAuf(c, {0, 0}, {4000, 0});
    fuegeWaendeHinzu(c, {unten});
    const UUID og = c.geschossAnlegen("OG", std::nullopt)->id;
    Wand oben = wandAuf(c, {0, 0}, {4000, 0});
    oben.geschossId = og;
    Wand naeher = wandAuf(c, {0, 50}, {4000, 50});
    naeher.geschossId = eg;
    fuegeWaendeHinzu(c, {naeher, oben});

    // Walls on top of each other: the active storey's one, whatever the order.
    auto o = c.oeffnungPlatzieren(OeffnungsArt::tuer, {2000, 10}, std::nullopt, std::nullopt, std::nullopt);
    ASSERT_TRUE(o.has_value());
    EXPECT_EQ(o->wandId, oben.id);
    // A nearer wall of another storey does not host it.
    o = c.oeffnungPlatzieren(OeffnungsArt::tuer, {2000, 45}, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(o->wandId, oben.id);
    // The plain search prefers the given storey on a tie.
    EXPECT_EQ(c.wirtWand({2000, -10}, 1.5, og)->wand.id, oben.id);
    EXPECT_EQ(c.wirtWand({2000, -10}, 1.5, std::nullopt)->wand.id, unten.id);

    c.geschossWaehlen(eg);
    EXPECT_EQ(c.oeffnungPlatzieren(OeffnungsArt::tuer, {2000, 45}, std::nullopt, std::nullopt, std::nullopt)
                  ->wandId,
              naeher.id);
}

TEST(CADOeffnung, NullLaengeUndKeinGeschoss) {
    CADWerkzeugController c;
    fuegeWaendeHinzu(c, {wandAuf(c, {0, 0}, {0, 0})});
    EXPECT_FALSE(c.wirtWand({0, 0}, 1.5, std::nullopt).has_value());
    CADDocument d = CADWerkzeugController::standardDokument();
    d.geschosse.clear();
    CADWerkzeugController ohne(d);
    EXPECT_FALSE(ohne.oeffnungPlatzieren(OeffnungsArt::tuer, {0, 0}, std::nullopt, std::nullopt, std::nullopt)
                     .has_value());
}

// The inspector's distance and width rows take what is typed, a distance below 0 as 0: an opening may
// reach past its wall's end, as the drawing tools may place it (the command line refuses that).
TEST(CADOeffnung, AbstandUndBreiteDuerfenUeberDieWandReichen) {
    CADWerkzeugController c;
    const Wand w = wandAuf(c, {0, 0}, {5000, 0});
    fuegeWaendeHinzu(c, {w});
    const auto o = c.oeffnungPlatzieren(OeffnungsArt::fenster, {2500, 0}, 1000, std::nullopt, std::nullopt);
    ASSERT_TRUE(o);
    const auto& abstand = *zahlFeld(oeffnungZahlFelder(), "abstand");
    const auto& breite = *zahlFeld(oeffnungZahlFelder(), "breite");
    struct Fall {
        const CADZahlFeld<Oeffnung>* feld;
        double wert, gespeichert;
    };
    for (const Fall f : {Fall{&abstand, -300, 0}, Fall{&abstand, 100, 100}, Fall{&abstand, 4999, 4999},
                         Fall{&breite, 6000, 6000}, Fall{&breite, 0, 1}}) {
        SCOPED_TRACE(std::string(f.feld->option) + " " + std::to_string(f.wert));
        const int schritte = c.anzahlUndoSchritte();
        c.setzeZahlFeld(o->id, *f.feld, f.wert);
        const Oeffnung& nachher = *c.dokument().oeffnung(o->id);
        EXPECT_EQ(f.feld == &abstand ? nachher.abstandAufAchse : nachher.breite, f.gespeichert);
        EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
    }
}

} // namespace kelvo::cad::test
