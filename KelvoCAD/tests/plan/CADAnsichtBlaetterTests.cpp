// Section and elevation sheets: settings from the drawing template, the active plan, refusals.
#include "KelvoCAD/plan/CADAnsichtBlaetter.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"

#include <gtest/gtest.h>

namespace kelvo::cad {
namespace {

// The storey is passed in, but the layer is the controller's active one, which must exist because
// it is dereferenced unchecked. The wall is only built here; the caller adds it to the document.
Wand wandVon(const CADWerkzeugController& c, const UUID& geschoss, CADPoint a, CADPoint b) {
    Wand w(UUID::generate(), geschoss, c.aktiveEbene()->id, a, b, 200, 2800, WandAusrichtung::mittig, "",
           "vollwand");
    return w;
}

TEST(CADAnsichtBlaetter, SchnittblattZweimalGibtZweiGleicheBlaetter) {
    // The template decides only the paper size: A4 without one, A3 with "sanierungHausbau". All
    // other settings checked below are the same for both.
    for (const auto& [vorlage, format] : std::vector<std::pair<std::optional<std::string>, Blattformat>>{
             {std::nullopt, Blattformat::a4}, {"sanierungHausbau", Blattformat::a3}}) {
        CADWerkzeugController c;
        aendereDokument(c, [&](CADDocument& d) { d.zeichnungsvorlage = vorlage; });
        const auto schnitt = c.schnittAnlegen({0, 0}, {5000, 0});
        ASSERT_TRUE(schnitt);
        // Taken after the setup, so the counts below measure the sheet calls alone. An unknown
        // section id must return nothing and leave no undo step.
        const int schritte = c.anzahlUndoSchritte();
        EXPECT_FALSE(CADAnsichtBlaetter::schnittPlanAnlegen(c, UUID::generate()));
        EXPECT_EQ(c.anzahlUndoSchritte(), schritte);

        // A second call for the same section does not reuse the first sheet. It adds another with
        // the same name, costs one more undo step and becomes the active plan.
        const auto erstes = CADAnsichtBlaetter::schnittPlanAnlegen(c, schnitt->id);
        const auto zweites = CADAnsichtBlaetter::schnittPlanAnlegen(c, schnitt->id);
        ASSERT_TRUE(erstes && zweites);
        EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 2);
        EXPECT_EQ(erstes->name, zweites->name);
        EXPECT_EQ(erstes->name, erstes->einstellungen.titel);
        EXPECT_NE(erstes->name.find('A'), std::string::npos) << erstes->name;
        EXPECT_EQ(c.dokument().aktiverPlanId, zweites->id);
        EXPECT_EQ(CADPlaene::alle(c.dokument()).size(), 2u);
        const PlanEinstellungen& e = zweites->einstellungen;
        EXPECT_EQ(e.blattformat, format);
        EXPECT_EQ(e.ausrichtung, Ausrichtung::quer);
        EXPECT_EQ(e.massstab, Massstab::m1_50);
        EXPECT_EQ(e.planArt, PlanInhaltArt::schnitt);
        EXPECT_EQ(e.schnittId, schnitt->id);
        // The section id alone selects the content: no storey, no window and no fit to the page,
        // which would compete with the fixed 1:50 scale.
        EXPECT_FALSE(e.einpassen || e.geschossId || e.fenster);
        EXPECT_TRUE(e.nordpfeilAnzeigen);
    }
}

TEST(CADAnsichtBlaetter, AnsichtNurMitWaendenDesAktivenGeschosses) {
    CADWerkzeugController c;
    const UUID eg = c.aktivesGeschoss()->id;
    // Creating the storey also makes it the active one, which the refusal below depends on: the
    // only wall stands on the other storey.
    const Geschoss og = *c.geschossAnlegen("OG", std::nullopt);
    const Wand unten = wandVon(c, eg, {0, 0}, {4000, 0});
    aendereDokument(c, [&](CADDocument& d) { d.waende.push_back(unten); });
    const int schritte = c.anzahlUndoSchritte();
    // The document does have a wall, just not on the active storey, so the call is refused without
    // an undo step.
    EXPECT_FALSE(CADAnsichtBlaetter::ansichtPlanAnlegen(c, Himmelsrichtung::s));
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);

    // Only the active storey changes between the two calls; the same direction now yields a sheet.
    c.geschossWaehlen(eg);
    const auto blatt = CADAnsichtBlaetter::ansichtPlanAnlegen(c, Himmelsrichtung::s);
    ASSERT_TRUE(blatt);
    EXPECT_EQ(blatt->einstellungen.planArt, PlanInhaltArt::ansicht);
    EXPECT_EQ(blatt->einstellungen.ansichtRichtung, Himmelsrichtung::s);
    EXPECT_FALSE(blatt->einstellungen.schnittId);
    EXPECT_EQ(c.dokument().aktiverPlanId, blatt->id);
    (void)og;
}

} // namespace
} // namespace kelvo::cad
