// Dormer and gable commands: minimum sizes, refusal rules with their log events, the one-gable-per-side
// rule, changes without effect and deleting gables.
#include "KelvoCAD/operations/CADDachAnbau.hpp"
#include "KelvoCAD/operations/CADStandardName.hpp"
#include "KelvoCAD/tests/commands/BauBefehleTestHilfen.hpp"

namespace kelvo::cad {
namespace {

using baubefehltest::LogMitschnitt;

// The controller raises breite, tiefe and hoehe of 100 to the minimum of 300, both when a dormer
// is created and when it is updated. Undo steps are counted after that raising, so a request that
// ends on the stored value costs none.
TEST(CADGaubeBefehle, GaubeMitMindestmassUndLeerenAenderungen) {
    CADWerkzeugController c;
    const auto dach = c.dachAnlegen({0, 0}, {8000, 5000}, CADDach::Form::satteldach);
    // Clears whatever dachAnlegen left selected, so that the emptiness check further down speaks
    // about gaubeAnlegen alone.
    c.setzeAuswahl(std::nullopt);
    const auto g = c.gaubeAnlegen(dach->id, CADGaube::Typ::schleppgaube, 1000, 1200, 100, 100, 100);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->breite, 300);
    EXPECT_EQ(g->tiefe, 300);
    EXPECT_EQ(g->hoehe, 300);
    EXPECT_EQ(g->dachId, dach->id);
    EXPECT_EQ(g->ebeneId, dach->ebeneId);
    EXPECT_EQ(g->name, CADStandardName::text("cad.gaube.standardName", 1));
    EXPECT_EQ(gaube(c.dokument(), g->id), *g);
    EXPECT_TRUE(c.auswahlIstLeer()) << "dormers leave the selection alone";

    // Of the four updates below, two change the stored width, 300 to 1200 and 1200 back to 300,
    // hence schritte + 2.
    const int schritte = c.anzahlUndoSchritte();
    c.aktualisiereGaube(g->id, [](CADGaube& x) { x.breite = 50; });
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte) << "50 is raised to the 300 already stored";
    c.aktualisiereGaube(g->id, [](CADGaube& x) { x.breite = 1200; });
    EXPECT_EQ(gaube(c.dokument(), g->id)->breite, 1200);
    // The same request of 50 as before, but the stored width is now 1200, so raising it to 300 is
    // a real change and takes a step.
    c.aktualisiereGaube(g->id, [](CADGaube& x) { x.breite = 50; });
    EXPECT_EQ(gaube(c.dokument(), g->id)->breite, 300);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 2);
    // An id that no dormer has leaves the document and the undo count as they are.
    c.aktualisiereGaube(UUID::generate(), [](CADGaube& x) { x.breite = 900; });
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 2);
}

// gaubeAnlegen tests the centre of the dormer against the roof and ignores how far its extent
// reaches. Every refusal returns nothing, takes no undo step and logs the same error.
TEST(CADGaubeBefehle, NurDieMitteMussAufDemDachLiegen) {
    auto& log = LogMitschnitt::shared();
    CADWerkzeugController c;
    const auto dach = c.dachAnlegen({0, 0}, {8000, 5000}, CADDach::Form::satteldach);
    const auto poly =
        c.dachAusUmriss({{0, 0}, {8000, 0}, {8000, 4000}, {4000, 4000}, {4000, 8000}, {0, 8000}},
                        CADDach::Form::satteldach, std::nullopt, std::nullopt);
    // The log capture is shared, so the entries from building the two roofs are drained here.
    // Otherwise they would mix with the three refusals compared at the end.
    log.neueEintraege();
    // The centre 2900 mm from the ridge is on the roof (2500 + 500 overhang); the extent is not.
    EXPECT_TRUE(c.gaubeAnlegen(dach->id, CADGaube::Typ::giebelgaube, 0, 2900, 1000, 3000, 1000));
    const int schritte = c.anzahlUndoSchritte();
    // The limit across the ridge is 5000 / 2 + 500 = 3000 mm, so 3100 is refused although 2900 was
    // accepted.
    EXPECT_FALSE(c.gaubeAnlegen(dach->id, CADGaube::Typ::giebelgaube, 0, 3100, 1000, 1000, 1000));
    // A roof drawn from an outline takes no dormer here, even with the centre at 0, 0.
    EXPECT_FALSE(c.gaubeAnlegen(poly->id, CADGaube::Typ::giebelgaube, 0, 0, 1000, 1000, 1000));
    // An unknown roof id is reported with the same message as a centre off the roof, so the log
    // does not tell the two apart.
    EXPECT_FALSE(c.gaubeAnlegen(UUID::generate(), CADGaube::Typ::giebelgaube, 0, 0, 1000, 1000, 1000));
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    EXPECT_EQ(log.neueMeldungen(), std::vector<std::string>(3, "error cad_gaube_ausserhalb"));
}

// The command line's dormers keep their measures; the drawing tools' are raised to the minimum.
TEST(CADGaubeBefehle, AnlegenBegrenztNurAufWunsch) {
    CADWerkzeugController c;
    const auto dach = c.dachAnlegen({0, 0}, {8000, 5000}, CADDach::Form::satteldach);
    ASSERT_TRUE(dach);
    // legeGaubeAn writes into the document it is handed. Working on a copy keeps the controller
    // and its undo history out of this test.
    CADDocument d = c.dokument();
    const CADDachAnbau::CADGaubenAnlage klein{
        .uMitte = 0, .wMitte = 1200, .breite = 100, .tiefe = 100, .hoehe = 100, .name = "Gaube"};
    // The same request goes in twice with different CADGaubenMasse. wieGegeben stores 100 and
    // begrenzen stores 300, and both dormers end up in d under ids of their own.
    const auto wie = CADDachAnbau::legeGaubeAn(d, *dach, klein, CADDachAnbau::CADGaubenMasse::wieGegeben);
    const auto begrenzt = CADDachAnbau::legeGaubeAn(d, *dach, klein, CADDachAnbau::CADGaubenMasse::begrenzen);
    ASSERT_TRUE(wie && begrenzt);
    EXPECT_EQ(wie->breite, 100);
    EXPECT_EQ(begrenzt->breite, 300);
    EXPECT_NE(wie->id, begrenzt->id);
    EXPECT_EQ(gaube(d, wie->id), *wie);

    // Taken after the two successful calls, so the comparison below shows that a refused dormer
    // leaves no trace in the document.
    const CADDocument vorher = d;
    auto daneben = klein;
    daneben.wMitte = 3100; // past the 500 mm overhang
    EXPECT_FALSE(CADDachAnbau::legeGaubeAn(d, *dach, daneben, CADDachAnbau::CADGaubenMasse::begrenzen));
    EXPECT_TRUE(d == vorher);
}

// The side argument counts by its sign: 0 and 5 give side 1, and -3 gives side -1. A roof holds
// one gable per side, and the style plays no part in that rule.
TEST(CADGaubeBefehle, EinGiebelJeSeite) {
    auto& log = LogMitschnitt::shared();
    CADWerkzeugController c;
    const auto dach = c.dachAnlegen({0, 0}, {8000, 5000}, CADDach::Form::satteldach);
    log.neueEintraege();
    const auto plus = c.giebelAnlegen(dach->id, 0, CADGiebel::Stil::putz);
    ASSERT_TRUE(plus);
    EXPECT_EQ(plus->seite, 1);
    EXPECT_TRUE(plus->oeffnungen.empty());
    EXPECT_EQ(plus->ebeneId, dach->ebeneId);
    const int schritte = c.anzahlUndoSchritte();
    // 5 falls on side 1, which plus already occupies, so the call is refused although it asks for
    // another style.
    EXPECT_FALSE(c.giebelAnlegen(dach->id, 5, CADGiebel::Stil::fachwerk));
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    const auto e = log.neueEintraege();
    // A size of one also shows that the successful giebelAnlegen call before it logged nothing.
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].level, "error");
    EXPECT_EQ(e[0].message, "cad_giebel_bereits_vorhanden");
    EXPECT_TRUE(e[0].details.empty());
    const auto minus = c.giebelAnlegen(dach->id, -3, CADGiebel::Stil::schalung);
    ASSERT_TRUE(minus);
    EXPECT_EQ(minus->seite, -1);
    EXPECT_EQ(giebelZuDach(c.dokument(), dach->id).size(), 2u);

    EXPECT_FALSE(c.giebelAnlegen(UUID::generate(), 1, CADGiebel::Stil::putz));
    EXPECT_EQ(log.neueMeldungen(), std::vector<std::string>{"error cad_giebel_ohne_dach"});
}

// Hipped and half-hipped roofs are refused by their form, and a saddle roof is refused once it has
// an outline of its own. The logged form is then still "satteldach", so that detail alone does not
// explain the refusal.
TEST(CADGaubeBefehle, GiebelNurAufSattelUndPultdachOhneUmriss) {
    auto& log = LogMitschnitt::shared();
    CADWerkzeugController c;
    const auto walm = c.dachAnlegen({0, 0}, {8000, 5000}, CADDach::Form::walmdach);
    const auto kruppel = c.dachAnlegen({0, 0}, {8000, 5000}, CADDach::Form::krueppelwalm);
    const auto poly =
        c.dachAusUmriss({{0, 0}, {8000, 0}, {8000, 4000}, {4000, 4000}, {4000, 8000}, {0, 8000}},
                        CADDach::Form::satteldach, std::nullopt, std::nullopt);
    const auto pult = c.dachAnlegen({0, 0}, {8000, 5000}, CADDach::Form::pultdach);
    log.neueEintraege();
    const int schritte = c.anzahlUndoSchritte();
    // The log is drained in every round, so each roof must account for exactly one entry of its
    // own.
    for (const auto& [id, form] : {std::pair{walm->id, "walmdach"}, std::pair{kruppel->id, "krueppelwalm"},
                                   std::pair{poly->id, "satteldach"}}) {
        EXPECT_FALSE(c.giebelAnlegen(id, 1, CADGiebel::Stil::putz));
        const auto e = log.neueEintraege();
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(e[0].message, "cad_giebel_falsche_form");
        EXPECT_EQ(e[0].details, (std::map<std::string, std::string>{{"form", form}}));
    }
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    // Comes after the step count is checked, because this gable succeeds and may change the count.
    EXPECT_TRUE(c.giebelAnlegen(pult->id, 1, CADGiebel::Stil::putz));
}

// The number in a default name counts the gables of the whole document: g3 is the second gable on
// roof b but gets number 3.
TEST(CADGaubeBefehle, GiebelNamenZaehlenAlleDaecherUndLoeschenLeertDieListe) {
    CADWerkzeugController c;
    const auto a = c.dachAnlegen({0, 0}, {8000, 5000}, CADDach::Form::satteldach);
    const auto b = c.dachAnlegen({10000, 0}, {18000, 5000}, CADDach::Form::satteldach);
    const auto g1 = c.giebelAnlegen(a->id, 1, CADGiebel::Stil::putz);
    const auto g2 = c.giebelAnlegen(b->id, 1, CADGiebel::Stil::putz);
    const auto g3 = c.giebelAnlegen(b->id, -1, CADGiebel::Stil::putz);
    EXPECT_EQ(g3->name, CADStandardName::text("cad.giebel.standardName", 3));

    const int schritte = c.anzahlUndoSchritte();
    c.aktualisiereGiebel(g2->id, [](CADGiebel& g) { g.seite = -1; }); // not checked against the rule
    EXPECT_EQ(giebel(c.dokument(), g2->id)->seite, -1);
    c.aktualisiereGiebel(g2->id, [](CADGiebel&) {});
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);

    // The gable list is optional. It stays while one gable is left, and deleting the last one
    // removes the list itself, so code reading it must expect it to be absent.
    c.loescheGiebel(g1->id);
    c.loescheGiebel(g2->id);
    ASSERT_TRUE(c.dokument().giebel);
    EXPECT_EQ(c.dokument().giebel->size(), 1u);
    c.loescheGiebel(g3->id);
    EXPECT_FALSE(c.dokument().giebel);
    // Deleting the same gable again takes no step. One side change and three deletions make up
    // schritte + 4.
    c.loescheGiebel(g3->id);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 4);
}

} // namespace
} // namespace kelvo::cad
