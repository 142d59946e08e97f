// Typed measures and the transforms of the whole selection set.
#include "KelvoCAD/geometry/CADPolyederGeometrie.hpp"
#include "KelvoCAD/model/CADKoerper.hpp"
#include "KelvoCAD/model/CADMeshReferenz.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCAD/tests/controller/EditHilfen.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace kelvo::cad::test {

TEST(CADMasseingabe, LaengeInMeternUndFehler) {
    auto& log = LogMitschnitt::shared();
    CADWerkzeugController c;
    // With metres as unit the typed "2,5" means 2500 mm; the comma serves as the decimal sign.
    c.einheitSetzen(CADVorlagenWerte::Einheiten::m);
    c.aktivesWerkzeug.setze(Werkzeug::wand);
    c.beginneLinie({0, 0});
    // The pointer is 17 mm off the x axis, yet the wall below ends at (2500, 0). The typed length
    // is laid along the straightened direction and not along the slanted one.
    c.aktualisiereEnde({1000, 17}, false);
    log.neueMeldungen();

    // Blank input is a separate error kind, but it is logged under the same name as other invalid
    // measures.
    const auto leer = c.massEingabeVerarbeiten("  ");
    ASSERT_TRUE(leer.fehler());
    EXPECT_EQ(leer.fehler()->fall, CADMassFehler::Fall::leer);
    EXPECT_EQ(log.neueMeldungen(), std::vector<std::string>{"error cad_masseingabe_ungueltig"});

    // With the wall tool and a started line, this call also commits: the wall runs from the start
    // point over the typed length and takes the controller's current thickness.
    const auto r = c.massEingabeUebernehmen("2,5");
    EXPECT_EQ(r.mass(), 2500.0);
    ASSERT_EQ(c.dokument().waende.size(), 1u);
    erwartePunkt(c.dokument().waende[0].achseEnde, {2500, 0});
    EXPECT_EQ(c.dokument().waende[0].dicke, c.wandDicke());

    // The arc tool takes the length and commits nothing.
    c.aktivesWerkzeug.setze(Werkzeug::bogen);
    c.beginneLinie({0, 1000});
    // Lines and arcs are counted together, so an arc stored as either kind would show up.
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
        // Empty stands for a number that can be read but lies out of range. That isn't an error
        // either: 0 is excluded, 360 is included.
        std::optional<double> erwartet;
    };
    // A unit scales the number like a length: 1m is 1000 and out of range, 1cm is 10.
    for (const Fall f : {Fall{"0", std::nullopt}, Fall{"400", std::nullopt}, Fall{"1m", std::nullopt},
                         Fall{"360", 360.0}, Fall{"1cm", 10.0}, Fall{"90", 90.0}}) {
        // The traced text tells which input failed, as the checks in the loop share their lines.
        SCOPED_TRACE(f.text);
        const auto r = c.bogenWinkelEingabeVerarbeiten(f.text);
        EXPECT_EQ(r.mass(), f.erwartet);
        if (f.erwartet) {
            // The override is looked at for accepted values. The last one, 90, is what the
            // unreadable input below must leave in place.
            EXPECT_EQ(c.bogenWinkelOverride(), f.erwartet);
        }
    }
    EXPECT_TRUE(log.neueMeldungen().empty()); // out of range is not logged
    // Unlike a number out of range, text that can't be read is returned as an error and logged.
    const auto falsch = c.bogenWinkelEingabeVerarbeiten("1x");
    ASSERT_TRUE(falsch.fehler());
    EXPECT_EQ(c.bogenWinkelOverride(), 90.0);
    EXPECT_EQ(log.neueMeldungen(), std::vector<std::string>{"error cad_bogenwinkel_ungueltig"});

    // A typed knob value rotates by plain degrees, whatever the display unit.
    c.einheitSetzen(CADVorlagenWerte::Einheiten::m);
    // The unit is now metres, yet "30" stays 30 and doesn't become 30000. Without a selection the
    // value is still returned, there is just nothing to turn.
    EXPECT_EQ(c.griffTippwertVerarbeiten(CADGriffArt::drehung, "30").mass(), 30.0); // no selection
    const auto s = symbolIn(c, {0, 0});
    c.setzeAuswahl(CADAuswahl::symbol(s.id));
    EXPECT_EQ(c.griffTippwertVerarbeiten(CADGriffArt::drehung, "30").mass(), 30.0);
    EXPECT_DOUBLE_EQ(c.dokument().symbole[0].drehungGrad, 30);
    // Typed angles add to the turn the symbol already has: 30 and then 10 from "1cm" give 40.
    EXPECT_EQ(c.griffTippwertVerarbeiten(CADGriffArt::drehung, "1cm").mass(), 10.0);
    EXPECT_TRUE(log.neueMeldungen().empty());
    EXPECT_DOUBLE_EQ(c.dokument().symbole[0].drehungGrad, 40);
    // A failed input leaves the angle at 40.
    EXPECT_TRUE(c.griffTippwertVerarbeiten(CADGriffArt::drehung, "1x").fehler());
    EXPECT_EQ(log.neueMeldungen(), std::vector<std::string>{"error cad_grifftipp_ungueltig"});
    EXPECT_DOUBLE_EQ(c.dokument().symbole[0].drehungGrad, 40);
    // Axis values take the display unit.
    EXPECT_EQ(c.griffTippwertVerarbeiten(CADGriffArt::xAchse, "0,5").mass(), 500.0);
    EXPECT_DOUBLE_EQ(c.dokument().symbole[0].einfuegepunkt.x, 500);
}

TEST(CADMenge, LeereMengeAendertNichts) {
    CADWerkzeugController c;
    // The line is in the document but not in the selection, so a call that fell back to the whole
    // document would show.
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
    // The redo count rules out a call that takes a step and undoes it again.
    EXPECT_EQ(c.anzahlRedoSchritte(), 0);
}

TEST(CADMenge, DrehenSpiegelnUndUndo) {
    CADWerkzeugController c;
    const auto l = linieIn(c, {1000, 0}, {2000, 0});
    // The turn starts at 350 so that adding 90 goes past a full circle.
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
    // 350 + 90 stays 440; the stored angle isn't wrapped. The body goes from 30 to 120 in the same
    // way.
    EXPECT_DOUBLE_EQ(c.dokument().symbole[0].drehungGrad, 440);
    EXPECT_DOUBLE_EQ(listenzugriff::finde<CADKoerper>(c.dokument().koerper, k.id)->drehungGrad, 120);
    c.rueckgaengig();
    EXPECT_TRUE(c.dokument() == vorher);

    // The selection is set anew without the line, as the mirror checks look at angles alone.
    c.waehle(std::vector<CADAuswahl>{CADAuswahl::symbol(s.id), CADAuswahl::koerper(k.id)});
    // Set to 30 like the body, so that the different results after mirroring come from the kind of
    // element and not from the start angle.
    aendereDokument(c, [&](CADDocument& d) { d.symbole.bearbeiten(0).drehungGrad = 30; });
    c.spiegleAuswahlMenge({0, 0}, {1, 0}, false);
    // Mirroring across the x axis turns the symbol's 30 into -30, while the body keeps its 30.
    EXPECT_DOUBLE_EQ(c.dokument().symbole[0].drehungGrad, -30);
    EXPECT_DOUBLE_EQ(listenzugriff::finde<CADKoerper>(c.dokument().koerper, k.id)->drehungGrad, 30);
    const int nachSpiegel = c.anzahlUndoSchritte();
    // Two equal points give no mirror line, so the call ends without a step.
    c.spiegleAuswahlMenge({5, 5}, {5, 5}, false);
    EXPECT_EQ(c.anzahlUndoSchritte(), nachSpiegel);

    // Rotated copies: one step restores the document, copies and angles included.
    const auto vorKopie = c.dokument();
    const auto kopien = c.dupliziereAuswahlMenge({0, 0});
    ASSERT_EQ(kopien.size(), 2u);
    // The copies have to go before the next part, which counts the symbols and compares with the
    // state from before copying.
    c.rueckgaengig();
    // The selection was on the copies that the undo removed, so the original is picked again.
    c.waehle(std::vector<CADAuswahl>{CADAuswahl::symbol(s.id)});
    c.dreheAuswahlMenge(20, {0, 0}, true);
    EXPECT_EQ(c.dokument().symbole.size(), 2u);
    // The copy takes the original's -30 plus 20. One undo then removes the copy together with its
    // angle.
    EXPECT_DOUBLE_EQ(c.dokument().symbole[1].drehungGrad, -10);
    c.rueckgaengig();
    EXPECT_TRUE(c.dokument() == vorKopie);
}

TEST(CADMenge, KopierenWaehltNurDieKopien) {
    CADWerkzeugController c;
    const auto a = linieIn(c, {0, 0}, {100, 0});
    const auto b = linieIn(c, {0, 100}, {100, 100});
    const auto s = symbolIn(c, {50, 50});
    // The order b, s, a differs from the order of creation, so the checks below can tell selection
    // order from document order.
    c.waehle(
        std::vector<CADAuswahl>{CADAuswahl::linie(b.id), CADAuswahl::symbol(s.id), CADAuswahl::linie(a.id)});
    const auto kopien = c.dupliziereAuswahlMenge({100, 100});
    ASSERT_EQ(kopien.size(), 3u);
    // The returned list is also the new selection; the originals are no longer in it.
    EXPECT_EQ(c.auswahlMenge(), kopien);
    EXPECT_EQ(kopien[0].art, CADAuswahl::Art::linie);
    EXPECT_EQ(kopien[1].art, CADAuswahl::Art::symbol);
    // Copy 0 belongs to b: (0, 100) + (100, 100) = (100, 200). Copy 2 belongs to a and starts at
    // (100, 100).
    erwartePunkt(linieVon(c, kopien[0].id).start, {100, 200});
    erwartePunkt(linieVon(c, kopien[2].id).start, {100, 100});
    erwartePunkt(linieVon(c, a.id).start, {0, 0});
}

TEST(CADMenge, WandTraegtIhreOeffnungUndReferenzBleibt) {
    CADWerkzeugController c;
    const auto w = wandIn(c, {0, 0}, {4000, 0});
    const auto o = oeffnungIn(c, w, 1000);
    CADMeshReferenz ref(UUID::generate(), "Referenz", "", {}, {}, std::nullopt, std::nullopt, std::nullopt,
                        std::nullopt);
    const auto refId = ref.id;
    aendereDokument(c, [&](CADDocument& d) { listenzugriff::haengeAn(d.meshReferenzen, ref); });
    // The set holds the wall and also its own opening, which could therefore be moved twice: once
    // with the wall and once for itself.
    c.waehle(std::vector<CADAuswahl>{CADAuswahl::wand(w.id), CADAuswahl::oeffnung(o.id),
                                     CADAuswahl::referenz(refId)});
    const int schritte = c.anzahlUndoSchritte();

    // Smart walls are on (unset), but a set never pulls joined walls; the opening moves once.
    c.verschiebeAuswahlMenge({300, 0});
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
    erwartePunkt(c.dokument().wand(w.id)->achseStart, {300, 0});
    // The distance counts from the wall's start, so an opening carried by its wall keeps 1000.
    // Moving it again for its own entry would make it 1300.
    EXPECT_DOUBLE_EQ(c.dokument().oeffnung(o.id)->abstandAufAchse, 1000);
    // The reference can't be moved with the set and drops out of the selection.
    EXPECT_EQ(c.auswahlMenge(),
              (std::vector<CADAuswahl>{CADAuswahl::wand(w.id), CADAuswahl::oeffnung(o.id)}));

    // Copying adds one wall with one opening; the old wall keeps its single opening.
    c.dupliziereAuswahlMenge({0, 1000});
    EXPECT_EQ(c.dokument().waende.size(), 2u);
    EXPECT_EQ(c.dokument().oeffnungen.size(), 2u);
    EXPECT_EQ(c.dokument().oeffnungenDerWand(w.id).size(), 1u);
    // The opening comes along with the wall's copy and gets no entry, so one entry is left.
    EXPECT_EQ(c.auswahlMenge().size(), 1u);
}

// Two walls, a dimension along the first and one from its end to the second's end (both anchored
// to wall ends), and an opening on the first. However the set is ordered, every element takes the
// step once: the dimensions end on their walls and the opening keeps its place along its wall.
TEST(CADMenge, JedesElementEinmalInJederReihenfolge) {
    using T = std::function<CADPoint(const CADPoint&)>;
    // The expected points are worked out here independently of the controller: p is shifted so
    // that z is the origin, turned, and shifted back. k is the cosine and s the sine.
    const auto dreh = [](double grad, CADPoint z) -> T {
        const double r = grad * std::numbers::pi / 180, k = std::cos(r), s = std::sin(r);
        // Captured by value, because the locals are gone when the returned function runs.
        return [=](const CADPoint& p) {
            return CADPoint{z.x + (p.x - z.x) * k - (p.y - z.y) * s, z.y + (p.x - z.x) * s + (p.y - z.y) * k};
        };
    };
    // Across the line through (0, 2000) at 30°.
    const T spiegel = [](const CADPoint& p) {
        const double ux = std::cos(std::numbers::pi / 6), uy = std::sin(std::numbers::pi / 6);
        // t is the distance from (0, 2000) along the line to the foot of the perpendicular. The
        // mirrored point is twice the foot minus p: for (0, 0), t is -1000, the foot about (-866,
        // 1500) and the result about (-1732, 3000).
        const double t = p.x * ux + (p.y - 2000) * uy;
        return CADPoint{2 * t * ux - p.x, 2 * (2000 + t * uy) - p.y};
    };
    // Shared by the plain move and the arrow case: the large arrow step is ten times the default
    // grid of 100, which is 1000 to the right.
    const T schub = [](const CADPoint& p) { return CADPoint{p.x + 1000, p.y}; };
    struct Fall {
        const char* name;
        std::function<void(CADWerkzeugController&)> tue;
        T erwartet;
        // Tells the check to look for new elements instead of changed originals, and to expect
        // twice the number of walls and dimensions.
        bool kopie;
    };
    const std::vector<Fall> faelle{
        {"verschieben",
         [](auto& c) {
             c.verschiebeAuswahlMenge({1000, 0});
         },
         schub, false},
        {"Pfeil", [](auto& c) { c.schiebeAuswahlMengeMitPfeil(CADPfeilRichtung::rechts, true); }, schub,
         false},
        {"drehen",
         [](auto& c) {
             c.dreheAuswahlMenge(90, {1000, 500}, false);
         },
         dreh(90, {1000, 500}), false},
        {"spiegeln",
         [](auto& c) {
             // From (0, 2000) to (√3, 2001) the line rises 1 over √3, which is the 30° used by
             // spiegel.
             c.spiegleAuswahlMenge({0, 2000}, {std::sqrt(3.0), 2001}, false);
         },
         spiegel, false},
        {"duplizieren",
         [](auto& c) {
             c.dupliziereAuswahlMenge({500, 500});
         },
         [](const CADPoint& p) {
             return CADPoint{p.x + 500, p.y + 500};
         },
         true},
        {"drehen Kopie",
         [](auto& c) {
             // A negative angle turns clockwise, and the expected function is built with the same
             // sign.
             c.dreheAuswahlMenge(-30, {0, 0}, true);
         },
         dreh(-30, {0, 0}), true},
        {"spiegeln Kopie",
         [](auto& c) {
             c.spiegleAuswahlMenge({0, 2000}, {std::sqrt(3.0), 2001}, true);
         },
         spiegel, true},
    };
    // In the reversed order the opening and the dimensions come before the walls they hang on. A
    // method relying on walls coming first would fail there.
    for (const bool umgekehrt : {false, true}) {
        for (const auto& f : faelle) {
            SCOPED_TRACE(std::string(f.name) + (umgekehrt ? ", umgekehrt" : ""));
            // A fresh controller per case, so that neither elements nor undo steps carry over.
            CADWerkzeugController c;
            const auto w1 = wandIn(c, {0, 0}, {4000, 0});
            // The second wall starts where the first one ends, so the two are joined and could
            // drag each other if they were moved one at a time.
            const auto w2 = wandIn(c, {4000, 0}, {4000, 3000});
            const auto o = oeffnungIn(c, w1, 1000);
            const auto bemassung = [&](std::vector<CADPoint> p, std::vector<BemassungsAnker> a) {
                const auto b =
                    Bemassung(UUID::generate(), c.aktiveEbene()->id, BemassungsArt::linear, std::move(p), 500,
                              std::move(a), CADVorlagenWerte::Bemassungsstil::modern, std::nullopt,
                              std::nullopt, std::nullopt, std::nullopt);
                aendereDokument(c, [&](CADDocument& d) { d.bemassungen.push_back(b); });
                return b;
            };
            const auto b1 =
                bemassung({{0, 0}, {4000, 0}}, {BemassungsAnker::wandEndpunkt(w1.id, WandAnkerEnde::start),
                                                BemassungsAnker::wandEndpunkt(w1.id, WandAnkerEnde::ende)});
            // This dimension hangs on two walls. It is right just when both have moved once and,
            // for copies, when its two anchors point at the two new walls.
            const auto b2 = bemassung({{4000, 0}, {4000, 3000}},
                                      {BemassungsAnker::wandEndpunkt(w1.id, WandAnkerEnde::ende),
                                       BemassungsAnker::wandEndpunkt(w2.id, WandAnkerEnde::ende)});
            std::vector<CADAuswahl> menge{CADAuswahl::wand(w1.id), CADAuswahl::wand(w2.id),
                                          CADAuswahl::bemassung(b1.id), CADAuswahl::bemassung(b2.id),
                                          CADAuswahl::oeffnung(o.id)};
            if (umgekehrt) std::reverse(menge.begin(), menge.end());
            c.waehle(menge);
            // Taken after the elements are inserted and selected, so the undo at the end has to
            // restore exactly this state.
            const auto vorher = c.dokument();
            const int schritte = c.anzahlUndoSchritte();

            f.tue(c);
            EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
            // The elements to look at: the originals in place, else the copies, selected in set order
            // (the opening is carried by its wall's copy and has no entry).
            std::map<UUID, UUID> ziel{{w1.id, w1.id}, {w2.id, w2.id}, {b1.id, b1.id}, {b2.id, b2.id}};
            if (f.kopie) {
                const auto& neu = c.auswahlMenge();
                // Four and not five: the opening has no entry of its own among the copies.
                ASSERT_EQ(neu.size(), 4u);
                // i runs over the old set and j over the copies. j stays behind once the opening
                // has been skipped, which keeps the pairs together in both orders.
                for (std::size_t i = 0, j = 0; i < menge.size(); ++i) {
                    if (menge[i].art == CADAuswahl::Art::oeffnung) continue;
                    ziel[menge[i].id] = neu[j++].id;
                }
                EXPECT_EQ(c.dokument().waende.size(), 4u);
                EXPECT_EQ(c.dokument().bemassungen.size(), 4u);
                // One opening per wall copy; a copy made for the opening's own entry would bring
                // the number to 3.
                EXPECT_EQ(c.dokument().oeffnungen.size(), 2u);
            }
            const Wand* n1 = c.dokument().wand(ziel[w1.id]);
            const Wand* n2 = c.dokument().wand(ziel[w2.id]);
            ASSERT_TRUE(n1 && n2);
            erwartePunkt(n1->achseStart, f.erwartet(w1.achseStart));
            erwartePunkt(n1->achseEnde, f.erwartet(w1.achseEnde));
            erwartePunkt(n2->achseEnde, f.erwartet(w2.achseEnde));
            // aktuellePunkte resolves the anchors against the document as it is now. An id that
            // isn't found gives an empty list, which the size checks below catch.
            const auto punkte = [&](const UUID& id) {
                for (const auto& b : c.dokument().bemassungen)
                    if (b.id == id) return b.aktuellePunkte(c.dokument());
                return std::vector<CADPoint>{};
            };
            const auto p1 = punkte(ziel[b1.id]), p2 = punkte(ziel[b2.id]);
            ASSERT_EQ(p1.size(), 2u);
            ASSERT_EQ(p2.size(), 2u);
            // The dimension points are compared with the walls found above, so a copied dimension
            // still anchored to an old wall fails here.
            erwartePunkt(p1[0], n1->achseStart);
            erwartePunkt(p1[1], n1->achseEnde);
            erwartePunkt(p2[0], n1->achseEnde);
            erwartePunkt(p2[1], n2->achseEnde);
            const auto oeffnungen = c.dokument().oeffnungenDerWand(n1->id);
            ASSERT_EQ(oeffnungen.size(), 1u);
            // The place along the wall has to stay at 1000 in the mirrored cases too. The small
            // tolerance is for rounding in turns and mirrors.
            EXPECT_NEAR(oeffnungen[0].abstandAufAchse, 1000, 1e-6);

            c.rueckgaengig();
            EXPECT_TRUE(c.dokument() == vorher);
        }
    }
}

TEST(CADMenge, PfeilschubNachRaster) {
    CADWerkzeugController c;
    const auto l = linieIn(c, {0, 0}, {10, 0});
    c.setzeAuswahl(CADAuswahl::linie(l.id));
    // The small step is one grid width, here the default of 100; up means growing y.
    c.schiebeAuswahlMengeMitPfeil(CADPfeilRichtung::oben, false);
    erwartePunkt(linieVon(c, l.id).start, {0, 100});
    aendereDokument(c, [](CADDocument& d) { d.rasterMm = 50.0; });
    // With a document grid of 50 the large step is 10 × 50 = 500, so y goes from 100 to -400.
    c.schiebeAuswahlMengeMitPfeil(CADPfeilRichtung::unten, true);
    erwartePunkt(linieVon(c, l.id).start, {0, -400});
    c.schiebeAuswahlMengeMitPfeil(CADPfeilRichtung::links, false);
    c.schiebeAuswahlMengeMitPfeil(CADPfeilRichtung::rechts, true);
    // One small step left and one large step right make -50 + 500 = 450.
    erwartePunkt(linieVon(c, l.id).start, {450, -400});
    // Direction names are read from text by their exact word; another word gives no value.
    EXPECT_EQ(ausText<CADPfeilRichtung>("oben"), CADPfeilRichtung::oben);
    EXPECT_FALSE(ausText<CADPfeilRichtung>("hoch"));
}

TEST(CADMenge, EineWandAlleinZiehtIhreNachbarnNichtMit) {
    // Smart walls are on (unset): the single move of a wall drags its neighbour, a set move never.
    CADWerkzeugController c;
    const auto a = wandIn(c, {0, 0}, {4000, 0});
    const auto b = wandIn(c, {4000, 0}, {4000, 3000});
    // This shows that the walls really are coupled: b's start follows from (4000, 0) to (4000,
    // 100). Without it the checks below would prove nothing.
    c.verschiebe(CADAuswahl::wand(a.id), {0, 100});
    erwartePunkt(c.dokument().wand(b.id)->achseStart, {4000, 100});

    c.setzeAuswahl(CADAuswahl::wand(a.id));
    const int schritte = c.anzahlUndoSchritte();
    // The set holds a alone, and still b stays behind. The rule depends on the method called and
    // not on how many elements are selected.
    c.schiebeAuswahlMengeMitPfeil(CADPfeilRichtung::oben, false);
    c.verschiebeAuswahlMenge({50, 0});
    // a's end goes from (4000, 100) up by the grid step 100 and right by 50, while b's start
    // remains at (4000, 100).
    erwartePunkt(c.dokument().wand(a.id)->achseEnde, {4050, 200});
    erwartePunkt(c.dokument().wand(b.id)->achseStart, {4000, 100});
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 2);
    EXPECT_EQ(c.auswahlMenge(), std::vector<CADAuswahl>{CADAuswahl::wand(a.id)});
}

TEST(CADMenge, GespiegeltesPolyederBleibtAussenGerichtet) {
    CADWerkzeugController c;
    // ausKoerper returns an optional and is dereferenced straight away, so the test relies on a
    // plain box being convertible.
    CADPolyeder p = *CADPolyederGeometrie::ausKoerper(
        CADKoerper::vorlage(CADKoerper::Art::quader, c.aktivesGeschoss()->id, c.aktiveEbene()->id, "Q", {}));
    aendereDokument(c, [&](CADDocument& d) { listenzugriff::haengeAn(d.polyeder, p); });
    c.waehle(std::vector<CADAuswahl>{CADAuswahl::polyeder(p.id)});
    // The mirror line is the vertical x = 1000, so x becomes 2000 - x. The first corner ends at
    // 2250 and so was at -250.
    c.spiegleAuswahlMenge({1000, 0}, {1000, 1000}, false);
    const auto gespiegelt = listenzugriff::typisiert<CADPolyeder>(c.dokument().polyeder[0]);
    ASSERT_TRUE(gespiegelt);
    EXPECT_NEAR(gespiegelt->vertices[0].x, 2250, 1e-9);
    // A reflection reverses the turning sense of the faces. The volume is expected to be positive
    // at 500 × 500 × 500, so inverted faces that counted as negative would be noticed.
    EXPECT_NEAR(CADPolyederGeometrie::volumen(*gespiegelt), 125'000'000, 1e-3);
}

TEST(CADMenge, KopierteSchnitteNachBuchstabenUndZahl) {
    CADWerkzeugController c;
    aendereDokument(c, [&](CADDocument& d) {
        std::vector<CADSchnitt> alle;
        // The 26 sections use up the single letters A to Z, which leaves none for the copy.
        for (char ch = 'A'; ch <= 'Z'; ++ch) {
            alle.emplace_back(UUID::generate(), c.aktiveEbene()->id, std::string(1, ch), CADPoint{0, 0},
                              CADPoint{1000, 0}, true);
        }
        d.schnitte = CADListe<CADSchnitt>(alle);
    });
    c.waehle(std::vector<CADAuswahl>{CADAuswahl::schnitt(c.dokument().schnitte->front().id)});
    c.dupliziereAuswahlMenge({0, 500});
    // With the letters taken, naming goes on with a letter and a number, so the copy is A1. It is
    // appended at the end of the list.
    EXPECT_EQ(c.dokument().schnitte->back().name, "A1");
}

} // namespace kelvo::cad::test
