// Key points, the live transform preview and the three handles.
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCAD/tests/controller/EditHilfen.hpp"

#include <cmath>
#include <numbers>

namespace kelvo::cad::test {

namespace {
// The angle is in degrees, counted from the positive x axis towards positive y, and turned into
// radians for std::cos and std::sin. With m {500, 0}, r 791.96 and 45° the result is {1060, 560},
// the place where the rotation handle of the test line sits.
CADPoint aufKreis(CADPoint m, double r, double grad) {
    const double a = grad * std::numbers::pi / 180.0;
    return {m.x + r * std::cos(a), m.y + r * std::sin(a)};
}
} // namespace

TEST(CADGriffe, GriffpunkteUndAchsenZug) {
    CADWerkzeugController c;
    const auto l = linieIn(c, {0, 0}, {1000, 0});
    // The three handles hang on the line's centroid {500, 0}: 800 along x, 800 along y, and 560 on
    // both axes for the rotation. The rotation drags below start from the last of these points.
    const auto g = c.griffPunkte(CADAuswahl::linie(l.id));
    ASSERT_EQ(g.size(), 3u);
    erwartePunkt(g.at(CADGriffArt::xAchse), {1300, 0});
    erwartePunkt(g.at(CADGriffArt::yAchse), {500, 800});
    erwartePunkt(g.at(CADGriffArt::drehung), {1060, 560});
    EXPECT_TRUE(c.griffPunkte(CADAuswahl::referenz(UUID::generate())).empty());

    // Without a selection no drag starts.
    c.beginneGriffZug(CADGriffArt::xAchse);
    EXPECT_FALSE(c.griffZugAktiv());
    EXPECT_FALSE(c.griffLiveWert().has_value());

    c.setzeAuswahl(CADAuswahl::linie(l.id));
    const int schritte = c.anzahlUndoSchritte();
    c.beginneGriffZug(CADGriffArt::xAchse);
    EXPECT_TRUE(c.griffZugAktiv());
    // The live value exists from the start of the drag, as 0, so an empty value means that no drag
    // runs.
    EXPECT_EQ(c.griffLiveWert(), 0.0);
    // The distance counts from the centroid, not from the handle: 900 - 500 = 400, while the
    // handle at 1300 would give -400. The y part, 250, is dropped for the x handle.
    EXPECT_DOUBLE_EQ(c.aktualisiereGriffZug({900, 250}), 400);
    ASSERT_EQ(c.vorschauPolygon().size(), 2u);
    erwartePunkt(c.vorschauPolygon()[0], {400, 0});
    erwartePunkt(c.vorschauPolygon()[1], {1400, 0});

    // Cancelled: nothing changes.
    c.beendeGriffZug(false);
    EXPECT_FALSE(c.griffLiveWert().has_value());
    EXPECT_FALSE(c.hatVorschau());
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    EXPECT_EQ(linieVon(c, l.id).start, (CADPoint{0, 0}));

    // Committed: one undo step; the element stays selected.
    c.beginneGriffZug(CADGriffArt::yAchse);
    c.aktualisiereGriffZug({123, -250});
    c.beendeGriffZug(true);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
    erwartePunkt(linieVon(c, l.id).start, {0, -250});
    erwartePunkt(linieVon(c, l.id).ende, {1000, -250});
    EXPECT_EQ(c.auswahl(), CADAuswahl::linie(l.id));
    // The first end closed the drag, so a second commit must find nothing to apply; otherwise the
    // line would move by -250 again.
    c.beendeGriffZug(true);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
}

TEST(CADGriffe, DrehzugRastetAuf15Grad) {
    CADWerkzeugController c;
    const auto l = linieIn(c, {0, 0}, {1000, 0});
    c.setzeAuswahl(CADAuswahl::linie(l.id));
    const CADPoint s{500, 0};
    // Radius and start angle describe the handle at {1060, 560} as seen from the centroid. Pointer
    // positions on this circle turn by exactly the angle of the case.
    const double r = std::hypot(560, 560);
    const double start = 45;
    struct Fall {
        double grad;
        double erwartet;
    };
    // The turn snaps to the nearest multiple of 15° when it is close enough: 20 is 5 away from 15,
    // 23 is 7 away from 30, and -50 is 5 away from -45. At 22.5, 7.5 away from both neighbours,
    // the turn stays as it is.
    for (const Fall f : {Fall{20, 15}, Fall{23, 30}, Fall{22.5, 22.5}, Fall{-50, -45}, Fall{0, 0}}) {
        SCOPED_TRACE(f.grad);
        c.beginneGriffZug(CADGriffArt::drehung);
        EXPECT_DOUBLE_EQ(c.aktualisiereGriffZug({1060, 560}), 0); // the first update sets the start
        EXPECT_NEAR(c.aktualisiereGriffZug(aufKreis(s, r, start + f.grad)), f.erwartet, 1e-9);
        // Cancelling leaves the line unturned for the next case; commits would add up over the
        // loop.
        c.beendeGriffZug(false);
    }
    // A committed 90° turn about the centroid.
    c.beginneGriffZug(CADGriffArt::drehung);
    c.aktualisiereGriffZug({1060, 560});
    // 88° is 2 away from 90 and snaps there. Relative to {500, 0} the start (-500, 0) turns to (0,
    // -500), which gives {500, -500}; the end goes to {500, 500}.
    c.aktualisiereGriffZug(aufKreis(s, r, start + 88));
    c.beendeGriffZug(true);
    erwartePunkt(linieVon(c, l.id).start, {500, -500});
    erwartePunkt(linieVon(c, l.id).ende, {500, 500});
}

TEST(CADGriffe, CommitOhneAktualisierungIstIdentitaet) {
    CADWerkzeugController c;
    const auto l = linieIn(c, {0, 0}, {1000, 0});
    c.setzeAuswahl(CADAuswahl::linie(l.id));
    const int schritte = c.anzahlUndoSchritte();
    c.beginneGriffZug(CADGriffArt::xAchse);
    c.beendeGriffZug(true);
    // The identity moves nothing: no step.
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    EXPECT_EQ(linieVon(c, l.id).start, (CADPoint{0, 0}));
}

TEST(CADGriffe, UndoBeendetVorschauUndZugVollstaendig) {
    CADWerkzeugController c;
    const auto l = linieIn(c, {0, 0}, {1000, 0});
    linieIn(c, {0, 100}, {10, 100});
    c.setzeAuswahl(CADAuswahl::linie(l.id));
    c.beginneGriffZug(CADGriffArt::xAchse);
    c.aktualisiereGriffZug({900, 0});
    c.rueckgaengig(); // removes the second line
    EXPECT_FALSE(c.hatVorschau());
    EXPECT_FALSE(c.griffZugAktiv());
    // Copied after the undo, so the comparison below covers the two late commits and not the undo
    // itself.
    const auto vorher = c.dokument();
    c.beendeGriffZug(true);
    // The transform would shift the line by 5000 if a preview were still open; without one it must
    // not reach the document, even with true.
    c.endeVorschau(true, [](const CADPoint& p) { return CADPoint{p.x + 5000, p.y}; });
    EXPECT_TRUE(c.dokument() == vorher);

    // Cancelling the drawing state also ends a preview.
    c.beginneVorschau(CADAuswahl::linie(l.id));
    EXPECT_TRUE(c.hatVorschau());
    c.abbrucheZeichnen();
    EXPECT_FALSE(c.hatVorschau());
}

TEST(CADVorschau, GeometriepunkteUndSonderfaelle) {
    CADWerkzeugController c;
    ohneSmartWand(c);
    // An opening on a wall shorter than 1 mm divides by 1.
    const auto kurz = wandIn(c, {0, 0}, {0.5, 0});
    // The share along the axis is 0.25 / 1 = 0.25, and 0.25 of the 0.5 mm axis is 0.125. Dividing
    // by the real length would give 0.25 / 0.5 = 0.5 and the point {0.25, 0}.
    const auto o = oeffnungIn(c, kurz, 0.25);
    // The preview starts on the key points, here the opening's one point on the axis.
    c.beginneVorschau(CADAuswahl::oeffnung(o.id));
    ASSERT_TRUE(c.hatVorschau());
    ASSERT_EQ(c.vorschauPolygon().size(), 1u);
    erwartePunkt(c.vorschauPolygon().front(), {0.125, 0});
    c.endeVorschau(false, [](const CADPoint& p) { return p; });
    ASSERT_FALSE(c.hatVorschau());

    c.beginneVorschau(CADAuswahl::referenz(UUID::generate()));
    EXPECT_FALSE(c.hatVorschau());
    c.beginneVorschau(CADAuswahl::wand(UUID::generate()));
    EXPECT_FALSE(c.hatVorschau());

    // A room without outline still previews; committing the identity changes nothing: no step.
    Raum r(UUID::generate(), c.aktivesGeschoss()->id, c.aktiveEbene()->id, {}, "Raum", {}, 2500, {},
           std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt,
           std::nullopt);
    aendereDokument(c, [&](CADDocument& d) { d.raeume.push_back(r); });
    c.beginneVorschau(CADAuswahl::raum(r.id));
    EXPECT_TRUE(c.hatVorschau());
    const int schritte = c.anzahlUndoSchritte();
    c.endeVorschau(true, [](const CADPoint& p) { return p; });
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);

    // An element deleted while its preview runs is still committed, finds nothing to change and takes
    // no step; no change is sent either.
    const auto l = linieIn(c, {0, 0}, {1000, 0});
    c.beginneVorschau(CADAuswahl::linie(l.id));
    aendereDokument(c, [&](CADDocument& d) { d.linien.clear(); });
    // Document copy, step count and observer are set up after the deletion; earlier, the deletion
    // itself would count as a step and a message.
    const auto ohneLinie = c.dokument();
    const int vorCommit = c.anzahlUndoSchritte();
    int meldungen = 0;
    auto beobachter = c.dokument.beobachte([&](const CADDocument&) { ++meldungen; });
    c.endeVorschau(true, [](const CADPoint& p) { return CADPoint{p.x + 500, p.y}; });
    EXPECT_FALSE(c.hatVorschau());
    EXPECT_EQ(c.anzahlUndoSchritte(), vorCommit);
    EXPECT_EQ(meldungen, 0);
    EXPECT_TRUE(c.dokument().linien.empty());
    EXPECT_TRUE(c.dokument() == ohneLinie);
}

TEST(CADVorschau, SmartWandGehtDurchDenSmartZug) {
    CADWerkzeugController c;
    const auto w = wandIn(c, {0, 0}, {3000, 0});
    std::vector<UUID> gezogen;
    // This hook names one extra wall with a fresh id, which is the one member seen after the
    // update. The second hook notes the dragged wall's id and writes nothing.
    c.smartZugMitziehende = [&](const UUID&, const CADWerkzeugController::PunktTransform&) {
        return std::vector<UUID>{UUID::generate()};
    };
    c.smartWandZugAusfuehren = [&](const UUID& id, const CADWerkzeugController::PunktTransform&) {
        gezogen.push_back(id);
    };
    const auto schieb = [](const CADPoint& p) { return CADPoint{p.x, p.y + 100}; };
    c.beginneVorschau(CADAuswahl::wand(w.id));
    c.aktualisiereVorschau(schieb);
    EXPECT_EQ(c.smartVorschauMitglieder().size(), 1u);
    const int schritte = c.anzahlUndoSchritte();
    // With smart mode in force the commit hands the wall to smartWandZugAusfuehren and does not
    // write it. As the hook here leaves the document alone, the step count stays.
    c.endeVorschau(true, schieb);
    EXPECT_EQ(gezogen, std::vector<UUID>{w.id});
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte); // the drag takes its own step
    EXPECT_TRUE(c.smartVorschauMitglieder().empty());
    EXPECT_EQ(c.auswahl(), CADAuswahl::wand(w.id));

    // A typed handle value on a wall with smart mode unset also goes through the drag.
    c.setzeAuswahl(CADAuswahl::wand(w.id));
    c.griffVerschieben(CADGriffArt::yAchse, -250);
    EXPECT_EQ(gezogen.size(), 2u);

    // Switched off: the wall alone, in exactly one undo step.
    ohneSmartWand(c);
    const int vorher = c.anzahlUndoSchritte();
    c.beginneVorschau(CADAuswahl::wand(w.id));
    c.aktualisiereVorschau(schieb);
    EXPECT_TRUE(c.smartVorschauMitglieder().empty());
    c.endeVorschau(true, schieb);
    // Still the two calls from before, the preview commit and the typed value; this commit wrote
    // the wall directly.
    EXPECT_EQ(gezogen.size(), 2u);
    EXPECT_EQ(c.anzahlUndoSchritte(), vorher + 1);
    // Both earlier drags left the wall at y = 0, so one shift by 100 gives 100.
    EXPECT_EQ(c.dokument().wand(w.id)->achseStart, (CADPoint{0, 100}));
}

TEST(CADGriffe, WandLaengeUndVerschiebeWand) {
    CADWerkzeugController c;
    ohneSmartWand(c);
    const auto w = wandIn(c, {0, 0}, {3000, 0});
    const int schritte = c.anzahlUndoSchritte();
    // None of these three may take a step: 3000 * (1 + 1e-13) differs by about 3e-10 mm and counts
    // as unchanged, while 0 and NaN are refused as lengths.
    c.setzeWandLaenge(w.id, 3000 * (1 + 1e-13));
    c.setzeWandLaenge(w.id, 0);
    c.setzeWandLaenge(w.id, std::nan(""));
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    c.setzeWandLaenge(w.id, 4500);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
    erwartePunkt(c.dokument().wand(w.id)->achseEnde, {4500, 0});

    c.setzeWandLaenge(w.id, 3000);
    c.verschiebeWand(w.id, 100, 200);
    erwartePunkt(c.dokument().wand(w.id)->achseStart, {100, 200});
    erwartePunkt(c.dokument().wand(w.id)->achseEnde, {3100, 200});
}

// A typed length under the smallest measure is refused by the wall's rule, with smart walls on or
// off: no step, the wall unchanged, no drag started. One just above it is taken.
TEST(CADGriffe, WandLaengeFolgtDerRegelDerAchse) {
    for (const bool smart : {false, true}) {
        SCOPED_TRACE(smart ? "smart" : "ohne smart");
        CADWerkzeugController c;
        if (!smart) ohneSmartWand(c);
        std::vector<double> gezogen;
        c.smartWandZugAusfuehren = [&](const UUID&, const CADWerkzeugController::PunktTransform& t) {
            // The wall starts at the origin and runs along x, so the x to which the transform
            // sends the old end {3000, 0} is the new length.
            gezogen.push_back(t({3000, 0}).x);
        };
        const auto w = wandIn(c, {0, 0}, {3000, 0});
        const Wand vorher = *c.dokument().wand(w.id);
        const int schritte = c.anzahlUndoSchritte();
        for (const double zuKurz : {0.0005, 0.000999})
            c.setzeWandLaenge(w.id, zuKurz);
        EXPECT_EQ(*c.dokument().wand(w.id), vorher);
        EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
        EXPECT_TRUE(gezogen.empty());

        c.setzeWandLaenge(w.id, 0.002);
        if (smart) {
            ASSERT_EQ(gezogen.size(), 1u);
            EXPECT_NEAR(gezogen[0], 0.002, 1e-12);
            EXPECT_EQ(*c.dokument().wand(w.id), vorher) << "the drag writes it";
            EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
        } else {
            EXPECT_NEAR(c.dokument().wand(w.id)->achsenlaenge(), 0.002, 1e-12);
            EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
            EXPECT_TRUE(gezogen.empty());
        }
    }
}

TEST(CADGriffe, GriffDrehenDrehtAuchDasSymbol) {
    CADWerkzeugController c;
    const auto s = symbolIn(c, {100, 100}, 10);
    c.setzeAuswahl(CADAuswahl::symbol(s.id));
    const int schritte = c.anzahlUndoSchritte();
    // The angle is added to the symbol's own, 10 + 30 = 40, and does not replace it.
    c.griffDrehen(30);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
    EXPECT_DOUBLE_EQ(c.dokument().symbole[0].drehungGrad, 40);
}

} // namespace kelvo::cad::test
