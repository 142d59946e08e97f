// The CAD panel assignment and the window's own view mode.
#include "KelvoCADAppLib/state/CADFensterAnsichtsart.hpp"
#include "KelvoCADAppLib/window/CADDock.hpp"
#include "KelvoPlatform/UUID.hpp"
#include "KelvoUI/qt/shell/KelvoArbeitsbereichVorgaben.hpp"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kelvo;

TEST(CADDock, AssignmentGivesThreeGeneralAndTwoTaskPresetsEndingWithTheRightPanels) {
    const auto& b = app::CADDock::belegung();
    EXPECT_EQ(b.alle, app::CADDock::panelIDs());
    // A fatal check, like the one on the two tasks below: with the wrong number of panels the
    // lists that follow would not be worth comparing.
    ASSERT_EQ(b.alle.size(), 9u);
    const std::vector<std::string> rechts{"cad.panel.inspektor", "cad.panel.baustellen",
                                          "cad.panel.gelaende"};
    ASSERT_EQ(b.aufgaben.size(), 2u);
    // The whole list is compared, so the order counts as well: each task starts with its own
    // panels and ends with the three from `rechts`. Pruefen has two of its own and five in all,
    // zeichnen three and six.
    EXPECT_EQ(b.aufgaben.at(ui::KelvoAufgabe::zeichnen),
              (std::vector<std::string>{"cad.panel.geschosse", "cad.panel.ebenen", "cad.panel.bibliothek",
                                        rechts[0], rechts[1], rechts[2]}));
    EXPECT_EQ(b.aufgaben.at(ui::KelvoAufgabe::pruefen),
              (std::vector<std::string>{"cad.panel.raumbuch", "cad.panel.geschosse", rechts[0], rechts[1],
                                        rechts[2]}));
    EXPECT_EQ(b.wesentlich.size(), 7u);
    // Of the seven entries the last three are compared in order; the first four are not fixed
    // here.
    EXPECT_EQ(std::vector<std::string>(b.wesentlich.end() - 3, b.wesentlich.end()), rechts);

    EXPECT_EQ(ui::KelvoArbeitsbereichVorgaben::allgemein("KelvoCAD", b).size(), 3u);
    const auto aufgaben = ui::KelvoArbeitsbereichVorgaben::aufgaben("KelvoCAD", b);
    // Stops the test before the two indexed reads below, which need both entries.
    ASSERT_EQ(aufgaben.size(), 2u);
    EXPECT_EQ(aufgaben[0].id, ui::vorgabeID(ui::KelvoAufgabe::zeichnen));
    EXPECT_EQ(aufgaben[1].id, ui::vorgabeID(ui::KelvoAufgabe::pruefen));
}

TEST(CADFensterAnsichtsart, ThreeStatesAndOnlyRealChangesAnnounced) {
    app::CADFensterAnsichtsart art;
    QSignalSpy spy(&art, &app::CADFensterAnsichtsart::modusGeaendert);
    // Not set and set to none are two different states: the first passes the shared mode through,
    // the second hides it.
    EXPECT_FALSE(art.istGesetzt());
    EXPECT_EQ(art.wirksam(std::string("dreiD-auf")), std::optional<std::string>("dreiD-auf"));

    art.setzeKeinen();
    EXPECT_TRUE(art.istGesetzt());
    // Set to none overrides the shared mode too.
    EXPECT_EQ(art.wirksam(std::string("dreiD-auf")), std::nullopt);
    art.setzeKeinen();
    // The second setzeKeinen changed nothing and so stayed silent.
    EXPECT_EQ(spy.count(), 1);

    art.setzeText("dreiD-zu");
    EXPECT_EQ(art.wirksam(std::nullopt), std::optional<std::string>("dreiD-zu"));
    art.zuruecksetzen();
    EXPECT_FALSE(art.istGesetzt());
    // One signal for none, one for the text and one for the reset make three; the repeated none
    // adds nothing.
    EXPECT_EQ(spy.count(), 3);
}
