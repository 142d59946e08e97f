// Edits of the sheet list and sets on the raw entries: untouched entries stay as stored, every mention
// of a deleted sheet leaves every set, and the active choice moves only when its sheet goes.
#include "KelvoCAD/plan/CADPlanBearbeitung.hpp"

#include "KelvoCAD/tests/plan/PlanVorgaben.hpp"

#include <gtest/gtest.h>

namespace kelvo::cad {
namespace {

CADPlan cpbPlan(const std::string& name) {
    return CADPlan(UUID::generate(), name, testhilfen::vorgabeEinstellungen());
}

TEST(CADPlanBearbeitung, DeletingKeepsForeignEntriesAndMovesTheChoiceOnlyForItsOwnSheet) {
    CADDocument d = CADDocument::neu("Haus");
    const auto a = cpbPlan("A"), b = cpbPlan("B");
    CADPlanBearbeitung::anhaengen(d, a);
    CADPlanBearbeitung::anhaengen(d, b);
    // An entry this program does not read, and a set naming b twice next to a missing id.
    CADRohElement fremd;
    fremd.json = json::JSONValue::parse(R"({"id":42,"zukunft":true})");
    d.plaene.push_back(fremd);
    const UUID fehlt = UUID::generate();
    const CADBlattsatz satz(UUID::generate(), "Einreichung", {b.id, fehlt, b.id});
    d.blattsaetze.push_back(CADRohElement{zuJSON(satz)});
    const auto neu = CADPlanBearbeitung::neuerBlattsatz(d);
    EXPECT_EQ(neu.name, "Blattsatz 2");
    EXPECT_EQ(neu.planIds, (std::vector<UUID>{a.id, b.id})) << "the unreadable entry has no id to hold";
    EXPECT_EQ(d.aktiverPlanId, b.id);

    CADPlanBearbeitung::loesche(d, a.id);
    EXPECT_EQ(d.aktiverPlanId, b.id) << "another sheet's deletion keeps the choice";
    CADPlanBearbeitung::loesche(d, b.id);
    ASSERT_EQ(d.plaene.size(), 1u);
    EXPECT_EQ(d.plaene[0], fremd);
    EXPECT_EQ(d.aktiverPlanId, std::nullopt) << "no remaining sheet with an id";
    const auto saetze = CADPlaene::blattsaetze(d);
    ASSERT_EQ(saetze.size(), 2u);
    EXPECT_EQ(saetze[0].planIds, std::vector<UUID>{fehlt});
    EXPECT_TRUE(saetze[1].planIds.empty()) << "an emptied set stays";

    CADPlanBearbeitung::loescheBlattsatz(d, neu.id);
    EXPECT_EQ(CADPlaene::blattsaetze(d).size(), 1u);
    EXPECT_EQ(CADPlanBearbeitung::neuerBlattsatz(d).name, "Blattsatz 2");
}

TEST(CADPlanBearbeitung, TemplateFormatAndIndexOfTheStoredId) {
    CADDocument d = CADDocument::neu("Haus");
    EXPECT_EQ(CADPlanBearbeitung::vorlagenFormat(d), Blattformat::a4);
    d.zeichnungsvorlage = "produktdesign";
    EXPECT_EQ(CADPlanBearbeitung::vorlagenFormat(d), Blattformat::a3);
    d.zeichnungsvorlage = "keineVorlage";
    EXPECT_EQ(CADPlanBearbeitung::vorlagenFormat(d), Blattformat::a4);

    auto a = cpbPlan("A");
    CADPlanBearbeitung::anhaengen(d, cpbPlan("Z"));
    CADPlanBearbeitung::anhaengen(d, a);
    EXPECT_EQ(CADPlanBearbeitung::index(d, a.id), 1u);
    EXPECT_EQ(CADPlanBearbeitung::index(d, UUID::generate()), std::nullopt);
    a.name = "A2";
    CADPlanBearbeitung::ersetze(d, 1, a);
    CADPlanBearbeitung::ersetze(d, 7, a);
    ASSERT_EQ(d.plaene.size(), 2u) << "past the end nothing is appended";
    EXPECT_EQ(CADPlaene::alle(d)[1].name, "A2");
}

} // namespace
} // namespace kelvo::cad
