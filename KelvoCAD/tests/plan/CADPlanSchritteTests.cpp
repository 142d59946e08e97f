// The plan workspace's sheet edits as undo steps: each names its step, changes what it says and leaves
// no step when it changes nothing.
#include "KelvoCAD/plan/CADPlanSchritte.hpp"

#include "KelvoCAD/plan/CADPlanBearbeitung.hpp"

#include <gtest/gtest.h>

namespace cad_plan_schritte_tests {

using namespace kelvo;
using namespace kelvo::cad;

// Parses the stored JSON anew on each call, so the result is a snapshot. A sheet read earlier
// keeps its old values after an edit, which is why the checks below call this again instead of
// looking at erster. The index must be below plaene.size().
CADPlan plan(const CADWerkzeugController& c, std::size_t i) {
    return ausJSON<CADPlan>(c.dokument().plaene[i].json);
}

TEST(CADPlanSchritte, JederSchrittTraegtSeinenNamenUndNurEineAenderungZaehlt) {
    CADWerkzeugController c;
    ASSERT_TRUE(CADPlanSchritte::legeVorlagenPlanAn(c, Blattformat::a3, Ausrichtung::hoch, Massstab::m1_100,
                                                    nullptr));
    // Without a format the step takes the one vorlagenFormat gives for the document, checked below
    // against the second sheet.
    ASSERT_TRUE(
        CADPlanSchritte::legeVorlagenPlanAn(c, std::nullopt, Ausrichtung::quer, std::nullopt, nullptr));
    EXPECT_EQ(c.undoName(), "cad.schritt.planAnlegen");
    ASSERT_EQ(c.dokument().plaene.size(), 2u);
    const CADPlan erster = plan(c, 0), zweiter = plan(c, 1);
    EXPECT_EQ(erster.einstellungen.blattformat, Blattformat::a3);
    EXPECT_EQ(zweiter.einstellungen.blattformat, CADPlanBearbeitung::vorlagenFormat(c.dokument()));
    // A new sheet becomes the active one, so activating erster next is a real change and counts as
    // a step.
    EXPECT_EQ(c.dokument().aktiverPlanId, zweiter.id);

    EXPECT_TRUE(CADPlanSchritte::aktiviere(c, erster.id));
    EXPECT_EQ(c.undoName(), "cad.schritt.einstellung");
    EXPECT_EQ(c.dokument().aktiverPlanId, erster.id);

    EXPECT_TRUE(CADPlanSchritte::aendereEinstellungen(
        c, erster.id, [](PlanEinstellungen& e) { e.nordpfeilWinkelGrad = 30; }));
    EXPECT_EQ(c.undoName(), "cad.schritt.eigenschaft");
    EXPECT_EQ(plan(c, 0).einstellungen.nordpfeilWinkelGrad, 30);
    // Naming a sheet writes two places, its own name and the title in its settings.
    EXPECT_TRUE(CADPlanSchritte::benenne(c, erster.id, "Erdgeschoss"));
    EXPECT_EQ(plan(c, 0).name, "Erdgeschoss");
    EXPECT_EQ(plan(c, 0).einstellungen.titel, "Erdgeschoss");

    // Nothing changed, nothing to undo: the active sheet chosen again, an empty name, an unknown sheet.
    const int schritte = c.anzahlUndoSchritte();
    EXPECT_FALSE(CADPlanSchritte::aktiviere(c, erster.id));
    EXPECT_FALSE(CADPlanSchritte::benenne(c, erster.id, ""));
    // A freshly generated id matches no sheet, so the change has nothing to apply to and the call
    // returns false.
    EXPECT_FALSE(CADPlanSchritte::aendereEinstellungen(
        c, UUID::generate(), [](PlanEinstellungen& e) { e.nordpfeilWinkelGrad = 45; }));
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);

    ASSERT_TRUE(CADPlanSchritte::legeBlattsatzAn(c));
    EXPECT_EQ(c.undoName(), "cad.schritt.planAnlegen");
    ASSERT_EQ(c.dokument().blattsaetze.size(), 1u);
    // The sheet set outlives the deletion of a sheet: its entry is still read from blattsaetze[0]
    // below and needs its own delete step.
    EXPECT_TRUE(CADPlanSchritte::loesche(c, zweiter.id));
    EXPECT_EQ(c.undoName(), "cad.schritt.loeschen");
    EXPECT_EQ(c.dokument().plaene.size(), 1u);
    const auto satz = ausJSON<CADBlattsatz>(c.dokument().blattsaetze[0].json);
    EXPECT_TRUE(CADPlanSchritte::loescheBlattsatz(c, satz.id));
    EXPECT_TRUE(c.dokument().blattsaetze.empty());
}

} // namespace cad_plan_schritte_tests
