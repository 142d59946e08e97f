// Coordinates and lengths beyond the model's limit: every creating and changing step refuses them with
// its hint and leaves the document and the undo stack as they were.
#include "KelvoCAD/basis/CADModellGrenze.hpp"
#include "KelvoCAD/operations/CADControllerTexte.hpp"
#include "KelvoCAD/operations/CADZahlFeld.hpp"
#include "KelvoCAD/tests/controller/ControllerTestHilfen.hpp"

#include <functional>
#include <limits>

namespace kelvo::cad::test {

// Each row runs alone on a fresh controller that holds one 3000 mm wall. The row checks what its
// step returns, if anything; the loop below checks document, undo count and hint for every row
// alike.
TEST(CADModellGrenze, SchritteAusserhalbDesModellsAendernNichts) {
    // Finite on purpose: a check for finite input alone would let it through, yet the span from
    // gross to -gross overflows a double to infinity.
    constexpr double gross = 1e308;
    const double unendlich = std::numeric_limits<double>::infinity();
    struct Fall {
        const char* name;
        std::function<void(CADWerkzeugController&)> schritt;
    };
    // The lambdas capture by reference, which holds because they run only inside this test body,
    // while gross and unendlich are alive.
    const Fall faelle[] = {
        {"Wand",
         [&](CADWerkzeugController& c) {
             c.beginneLinie({gross, 0});
             c.aktualisiereEnde({-gross, 0}, false);
             EXPECT_FALSE(c.beendeWand(200, 2800, std::nullopt).has_value());
         }},
        {"Wanddicke",
         [&](CADWerkzeugController& c) {
             // The axis is an ordinary 1000 mm, so only the thickness can be the reason for the
             // refusal.
             c.beginneLinie({0, 0});
             c.aktualisiereEnde({1000, 0}, false);
             EXPECT_FALSE(c.beendeWand(unendlich, 2800, std::nullopt).has_value());
         }},
        {"Raum",
         [&](CADWerkzeugController& c) {
             EXPECT_FALSE(c.raumEinsetzen({gross, 500}, "R", "1"));
         }},
        {"Oeffnung",
         [&](CADWerkzeugController& c) {
             // The click lies on the middle of the wall, so a host exists. A width of 2e9 would
             // not fit 3000 mm either, hence the hint compared in the loop matters: it must name
             // the model's limit.
             EXPECT_FALSE(c.oeffnungPlatzieren(OeffnungsArt::tuer, {1500, 0}, 2e9, std::nullopt, std::nullopt)
                              .has_value());
         }},
        {"Bogen",
         [&](CADWerkzeugController& c) {
             EXPECT_FALSE(c.bogenAnlegen({0, 0}, gross, 0, std::nullopt).has_value());
         }},
        {"Bemassung",
         [&](CADWerkzeugController& c) {
             EXPECT_FALSE(c.bemassungZeichnen({0, 0}, {gross, 0}).has_value());
         }},
        {"Beschriftung",
         [&](CADWerkzeugController& c) {
             EXPECT_FALSE(c.beschriftungPlatzieren("x", {0, -gross}).has_value());
         }},
        {"Symbol",
         [&](CADWerkzeugController& c) {
             EXPECT_FALSE(c.symbolPlatzieren({gross, 0}, "tisch"));
         }},
        {"Dach",
         [&](CADWerkzeugController& c) {
             EXPECT_FALSE(c.dachAnlegen({0, 0}, {gross, gross}, CADDach::Form::satteldach).has_value());
         }},
        {"DachUmriss",
         [&](CADWerkzeugController& c) {
             // Two of the four corners are inside the model; one corner outside is enough to
             // refuse the whole outline.
             EXPECT_FALSE(c.dachAusUmriss({{0, 0}, {gross, 0}, {gross, 10}, {0, 10}},
                                          CADDach::Form::satteldach, std::nullopt, std::nullopt)
                              .has_value());
         }},
        {"DachNachMass",
         [&](CADWerkzeugController& c) {
             EXPECT_FALSE(
                 c.dachNachMass(CADDach::Form::satteldach, {0, 0}, 8000, 5000, 35, gross, 500, std::nullopt)
                     .has_value());
         }},
        {"Gelaende",
         [&](CADWerkzeugController& c) {
             EXPECT_FALSE(c.gelaendeRechteckAnlegen("G", 0, 0, gross, 1000, {0, 0, 0, 0}).has_value());
         }},
        {"WandVerschieben",
         [&](CADWerkzeugController& c) { c.verschiebeWand(c.dokument().waende[0].id, gross, 0); }},
        {"WandLaenge", [&](CADWerkzeugController& c) { c.setzeWandLaenge(c.dokument().waende[0].id, 2e9); }},
        {"Griff",
         [&](CADWerkzeugController& c) {
             // The grip step takes no id and works on the selection. Selecting happens after the
             // snapshot, so the loop also requires that it changes neither the document nor the
             // undo count.
             c.setzeAuswahl(CADAuswahl::wand(c.dokument().waende[0].id));
             c.griffVerschieben(CADGriffArt::xAchse, gross);
         }},
        {"Geschoss",
         [&](CADWerkzeugController& c) { EXPECT_FALSE(c.geschossAnlegen("X", gross).has_value()); }},
        {"MengeVerschieben",
         [&](CADWerkzeugController& c) {
             // Both the move along y and the copy along x run before the loop compares, so neither
             // may leave a trace.
             c.setzeAuswahl(CADAuswahl::wand(c.dokument().waende[0].id));
             c.verschiebeAuswahlMenge({0, gross});
             EXPECT_TRUE(c.dupliziereAuswahlMenge({gross, 0}).empty());
         }},
    };
    const std::string hinweis = CADControllerTexte::text("cad.hinweis.ausserhalbDesModells");
    for (const auto& f : faelle) {
        CADWerkzeugController c;
        // Several rows read waende[0] without a check, so this wall must exist before the step
        // runs.
        fuegeWaendeHinzu(c, {wandAuf(c, {0, 0}, {3000, 0})});
        // A copy, since it has to keep the old state while the step works on the controller.
        const CADDocument vorher = c.dokument();
        // Counted after the wall went in, so that its own undo step is not taken for one of the
        // tested step.
        const int schritte = c.anzahlUndoSchritte();
        f.schritt(c);
        EXPECT_TRUE(c.dokument() == vorher) << f.name;
        EXPECT_EQ(c.anzahlUndoSchritte(), schritte) << f.name;
        // An empty hint is unequal to the text too, so a silent refusal fails here.
        EXPECT_EQ(c.hinweis(), hinweis) << f.name;
    }
}

// Each step is inside the model, but its result would not be: a wall already moved 6e8 mm up.
TEST(CADModellGrenze, ErgebnisseVonSchrittenBleibenImModell) {
    struct Fall {
        const char* name;
        std::function<void(CADWerkzeugController&)> schritt;
    };
    // The limit is 1e9, so 6e8 is allowed once, but a second shift ends at 6e8 + 6e8 = 1.2e9.
    const CADPoint hoch{0, 6e8};
    const Fall faelle[] = {
        {"Verschieben", [&](CADWerkzeugController& c) { c.verschiebeAuswahlMenge(hoch); }},
        {"Duplizieren",
         [&](CADWerkzeugController& c) { EXPECT_TRUE(c.dupliziereAuswahlMenge(hoch).empty()); }},
        {"Drehen",
         [&](CADWerkzeugController& c) {
             // The pivot is inside the model, but half a turn about it takes y from 6e8 to 2 * 9e8
             // - 6e8 = 1.2e9.
             c.dreheAuswahlMenge(180, {0, 9e8}, false);
         }},
        {"Spiegeln",
         [&](CADWerkzeugController& c) {
             // The mirror axis is the horizontal line y = 9e8, which also sends 6e8 to 1.2e9.
             c.spiegleAuswahlMenge({0, 9e8}, {1, 9e8}, false);
         }},
        {"Vorschau",
         [&](CADWerkzeugController& c) {
             c.beginneVorschau(c.auswahlMenge()[0]);
             c.endeVorschau(true, [&](const CADPoint& p) { return CADPoint{p.x, p.y + hoch.y}; });
         }},
        {"SmartWandZug",
         [&](CADWerkzeugController& c) {
             EXPECT_TRUE(c.smartWandZug(c.dokument().waende[0].id, [&](const CADPoint& p) {
                              return CADPoint{p.x, p.y + hoch.y};
                          }).istLeer());
         }},
    };
    const std::string hinweis = CADControllerTexte::text("cad.hinweis.ausserhalbDesModells");
    for (const auto& f : faelle) {
        for (const bool smart : {true, false}) {
            CADWerkzeugController c;
            // Set before the wall is added, so the set-up and the tested step run in the same
            // mode.
            c.smartWandSetzen(smart);
            fuegeWaendeHinzu(c, {wandAuf(c, {0, 0}, {3000, 0})});
            c.setzeAuswahl(CADAuswahl::wand(c.dokument().waende[0].id));
            c.verschiebeAuswahlMenge(hoch);
            // If the first move had been refused, the rows would start from y = 0 and their
            // results would stay inside the model, so the test stops here.
            ASSERT_EQ(c.dokument().waende[0].achseStart.y, 6e8) << f.name;
            // With no hint left from the set-up, the one found after the step must come from the
            // step.
            ASSERT_FALSE(c.hinweis().has_value()) << f.name;
            const CADDocument vorher = c.dokument();
            const int schritte = c.anzahlUndoSchritte();
            f.schritt(c);
            EXPECT_TRUE(c.dokument() == vorher) << f.name << " smart " << smart;
            EXPECT_EQ(c.anzahlUndoSchritte(), schritte) << f.name << " smart " << smart;
            EXPECT_EQ(c.hinweis(), hinweis) << f.name << " smart " << smart;
        }
    }

    // A storey stacked on one just below the limit would lie beyond it.
    CADWerkzeugController c;
    // The base is given as 999999000, still inside. The next storey gets no height of its own, so
    // the controller derives it from the storeys present.
    ASSERT_TRUE(c.geschossAnlegen("Oben", CADModellGrenze::mm - 1000).has_value());
    const CADDocument vorher = c.dokument();
    const auto oben = c.aktivesGeschossId();
    EXPECT_FALSE(c.geschossAnlegen("Darueber", std::nullopt).has_value());
    EXPECT_TRUE(c.dokument() == vorher);
    // A storey that is created becomes the active one; a refused one must not take over that role.
    EXPECT_EQ(c.aktivesGeschossId(), oben);
    EXPECT_EQ(c.hinweis(), hinweis);
}

// An inspector row takes what the command line takes: a measure inside the model, an angle within its
// bound; the rest changes nothing and makes no step.
TEST(CADModellGrenze, FeldwerteAusserhalbDerGrenzeAendernNichts) {
    CADWerkzeugController c;
    const auto bogen = c.bogenAnlegen({0, 0}, 500, 0, 90);
    const auto symbol = c.symbolPlatzieren({0, 0}, "tisch");
    ASSERT_TRUE(bogen && symbol);
    const auto& radius = *zahlFeld(bogenZahlFelder(), "radius");
    const auto& drehung = *zahlFeld(symbolZahlFelder(), "drehung");
    const int schritte = c.anzahlUndoSchritte();
    const CADDocument vorher = c.dokument();
    // nextafter gives the very next double above the limit, about 1.2e-7 mm more, so even the
    // smallest excess is refused.
    c.setzeZahlFeld(bogen->id, radius, std::nextafter(CADModellGrenze::mm, 2e9));
    c.setzeZahlFeld(symbol->id, drehung, -std::nextafter(winkelGrenzeGrad, 2e15));
    EXPECT_TRUE(c.dokument() == vorher);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    // The same two rows now take exactly the limit, which shows that the refusals above came from
    // the value and not from the field.
    c.setzeZahlFeld(bogen->id, radius, CADModellGrenze::mm);
    c.setzeZahlFeld(symbol->id, drehung, -winkelGrenzeGrad);
    EXPECT_EQ(c.dokument().boegen[0].radius, CADModellGrenze::mm);
    EXPECT_NEAR(c.dokument().symbole[0].drehungGrad, -winkelGrenzeGrad, 1e-6);
}

TEST(CADModellGrenze, DieGrenzeSelbstGehoertZumModell) {
    EXPECT_TRUE(CADModellGrenze::imModell(CADModellGrenze::mm));
    EXPECT_TRUE(CADModellGrenze::imModell(-CADModellGrenze::mm));
    EXPECT_FALSE(CADModellGrenze::imModell(std::nextafter(CADModellGrenze::mm, 2e9)));
    // NaN compares false with everything, so a test written as "greater than the limit" would
    // accept it.
    EXPECT_FALSE(CADModellGrenze::imModell(std::nan("")));

    CADWerkzeugController c;
    // The limit holds for each coordinate, not for the distance between two points: from -1e9 to
    // 1e9 the axis is 2e9 long and still allowed.
    c.beginneLinie({-CADModellGrenze::mm, 0});
    c.aktualisiereEnde({CADModellGrenze::mm, 0}, false);
    const auto w = c.beendeWand(200, 2800, std::nullopt);
    ASSERT_TRUE(w.has_value());
    EXPECT_EQ(w->achsenlaenge(), 2e9);
    EXPECT_FALSE(c.hinweis().has_value());
}

} // namespace kelvo::cad::test
