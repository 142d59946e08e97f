// The Modify menu's vocabulary and the modify tools run through the controller.
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCAD/tests/controller/ControllerTestHilfen.hpp"
#include "KelvoCAD/tests/operations/OperationenTestHilfen.hpp"

namespace kelvo::cad::test {
namespace {

namespace K = CADAenderKatalog;

// The parameter is passed, nil for the controller's own.
template <typename C>
concept VerformenOhneParameter = requires(C& c) {
    c.verforme(CADVerformenArt::versatz);
};
// Compilation stops here as soon as verforme gets a default for its second argument. Callers must
// therefore write std::nullopt when they want the controller's own values, as the offset test
// below does.
static_assert(!VerformenOhneParameter<CADWerkzeugController>);

// gruppiert turns a list of rows into pairs of a group and its rows. The test indexes those pairs
// by position, so it pins the order of the groups as well as their contents, and the ASSERT on the
// size has to come before the indexing.
TEST(AenderKatalog, GroupsOfTheWholeTableAndOfAFewRows) {
    const auto g = K::gruppiert(CADAenderWerkzeug::tabelle());
    ASSERT_EQ(g.size(), 4u);
    std::vector<std::string> transformieren;
    for (const auto& w : g[0].second)
        transformieren.push_back(w.id);
    // Comparing whole vectors fixes the sequence inside the group too: the same five ids in
    // another order would fail.
    EXPECT_EQ(transformieren,
              (std::vector<std::string>{"verschieben", "drehen", "spiegeln", "skalieren", "strecken"}));
    EXPECT_EQ(g[1].first, CADAenderGruppe::trimmen);
    EXPECT_EQ(g[2].second.size(), 2u);
    EXPECT_EQ(g[3].second.front().id, "versatz");

    // No rows give no groups at all, not four groups with empty lists.
    EXPECT_TRUE(K::gruppiert({}).empty());
    // The corner row is handed in before the transform row, yet the transform group comes out
    // first. The order of groups thus does not follow the input, and the two groups without a row
    // are left out instead of appearing empty.
    const auto zwei =
        K::gruppiert({*CADAenderWerkzeug::mitId("fase"), *CADAenderWerkzeug::mitId("verschieben")});
    ASSERT_EQ(zwei.size(), 2u);
    EXPECT_EQ(zwei[0].first, CADAenderGruppe::transformieren);
    EXPECT_EQ(zwei[1].first, CADAenderGruppe::ecken);
}

TEST(AenderKatalog, RowsWordsAndErrors) {
    const auto fase = CADAenderWerkzeug::mitId("fase");
    // A missing id yields an empty optional, so this has to stop the test before the dereferences
    // that follow.
    ASSERT_TRUE(fase);
    EXPECT_EQ(K::kuerzel(*fase), "i");
    EXPECT_EQ(K::glyph(*fase), "kante");
    EXPECT_EQ(K::art(*fase), CADVerformenArt::fase);
    EXPECT_EQ(K::nameSchluessel(*fase), "cad.werkzeug.fase");
    // Moving is a plain tool with no modify kind, so its row answers with an empty optional where
    // the chamfer row answers with a kind.
    EXPECT_FALSE(K::art(*CADAenderWerkzeug::mitId("verschieben")));
    EXPECT_EQ(*fase, (CADAenderWerkzeug{"fase", ui::KelvoGlyph::kante, CADAenderGruppe::ecken, "i",
                                        CADVerformenArt::fase, std::nullopt}));
    // Rows compare by all six columns.
    auto andere = *fase;
    andere.glyph = ui::KelvoGlyph::equal;
    EXPECT_NE(andere, *fase);
    // Starting again from the original row makes the short key the sole difference. Without the
    // reset the changed glyph would already make the rows unequal and the next check would prove
    // nothing.
    andere = *fase;
    andere.kuerzel = "";
    EXPECT_NE(andere, *fase);
    for (const auto& w : CADAenderWerkzeug::tabelle()) {
        // Two booleans that differ mean exactly one of them is true: a row has either a modify
        // kind or a tool. The chamfer row has the first, the rotate row the second. The next line
        // relies on this when it picks which of the two to turn into text.
        EXPECT_NE(w.art.has_value(), w.werkzeug.has_value()) << w.id;
        // The id has to equal the text form of the kind or tool it stands for, so renaming one
        // side alone breaks the match.
        EXPECT_EQ(w.id, w.art ? text(*w.art) : text(*w.werkzeug)) << w.id;
    }
    EXPECT_EQ(*CADAenderWerkzeug::mitId("drehen"),
              (CADAenderWerkzeug{"drehen", ui::KelvoGlyph::rotateClockwise, CADAenderGruppe::transformieren,
                                 "", std::nullopt, Werkzeug::drehen}));
    // The lookup is case sensitive, and an unknown id gives an empty optional instead of a
    // fallback row.
    EXPECT_FALSE(CADAenderWerkzeug::mitId("Fase"));
    EXPECT_FALSE(CADAenderWerkzeug::mitId("kopieren"));
    EXPECT_EQ(ausText<CADVerformenArt>("verlaengern"), CADVerformenArt::verlaengern);
    // The text form is spelled without umlauts, and the umlaut spelling is not accepted as an
    // alias.
    EXPECT_FALSE(ausText<CADVerformenArt>("verlängern"));
    EXPECT_EQ(K::gruppenSchluessel(CADAenderGruppe::ecken), "cad.aendern.gruppe.ecken");

    using F = CADVerformenFehler;
    EXPECT_EQ(F::typNichtUnterstuetzt("bogen"), F::typNichtUnterstuetzt("bogen"));
    // The element kind takes part in equality, so two refusals of the same case differ when they
    // name different kinds.
    EXPECT_FALSE(F::typNichtUnterstuetzt("bogen") == F::typNichtUnterstuetzt("wand"));
    EXPECT_EQ(F(F::Fall::parallel), F(F::Fall::parallel));
    // The key ends in keinSchnitt although the enumerator is keinSchnittpunkt, so keys cannot be
    // built from the enumerator names.
    EXPECT_EQ(F(F::Fall::keinSchnittpunkt).schluessel(), "cad.verformen.fehler.keinSchnitt");
    const auto text = F::typNichtUnterstuetzt("raum").meldung();
    // The message must contain the kind, and the next check makes sure that the %@ placeholder did
    // not survive beside it.
    EXPECT_NE(text.find("raum"), std::string::npos);
    EXPECT_EQ(text.find("%@"), std::string::npos);
    EXPECT_TRUE(CADAenderParameter{}.links);
}

// GoogleTest builds a new fixture for each test, so the controller starts fresh, while the log is
// shared by the whole process. d() returns a copy, which lets a test keep the earlier document and
// compare it after further changes.
class VerformenImController : public ::testing::Test {
protected:
    // Takes out what earlier tests left in the shared log, so that the exact comparisons below see
    // this test's messages alone.
    void SetUp() override { LogMitschnitt::shared().neueMeldungen(); }
    CADWerkzeugController c;
    CADDocument d() const { return c.dokument(); }
};

TEST_F(VerformenImController, ApplyWithoutModifyToolOrForAPlainToolDoesNothing) {
    // An empty result means that nothing was refused, not that something was changed. That is why
    // the undo count and the last reason are checked as well.
    EXPECT_FALSE(c.wendeAenderungAn());
    c.waehle(*CADAenderWerkzeug::mitId("verschieben"));
    EXPECT_FALSE(c.wendeAenderungAn());
    EXPECT_EQ(c.anzahlUndoSchritte(), 0);
    EXPECT_FALSE(c.aenderLetzterGrund());
}

TEST_F(VerformenImController, RefusalsArePublishedAndLogged) {
    c.waehle(*CADAenderWerkzeug::mitId("skalieren"));
    const auto f = c.wendeAenderungAn();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->fall(), CADVerformenFehler::Fall::nichtsGewaehlt);
    EXPECT_EQ(c.aenderLetzterGrund(), "cad.verformen.fehler.nichtsGewaehlt");
    // The kind belongs to refusals about an unsupported element. With nothing selected there is no
    // element to name, so it stays empty.
    EXPECT_FALSE(c.aenderLetzterTyp());
    EXPECT_EQ(LogMitschnitt::shared().neueMeldungen(),
              (std::vector<std::string>{"action cad_verformen_abgewiesen"}));

    Raum r(UUID::generate(), {}, {}, {}, "Raum", {}, 2500, {}, std::nullopt, std::nullopt, std::nullopt,
           FlaechenErmittlung::licht, {}, {}, {}, 0, std::nullopt, std::nullopt);
    CADLinie l{UUID::generate(), c.aktiveEbene()->id, {0, 0}, {1000, 0}, 0};
    aendereDokument(c, [&](CADDocument& doc) {
        doc.raeume.push_back(r);
        doc.linien.push_back(l);
    });
    // Counted after the elements were put in, so the comparisons below do not depend on whether
    // that insertion took an undo step itself.
    const int schritte = c.anzahlUndoSchritte();
    c.setzeAuswahl(CADAuswahl::raum(r.id));
    // Scaling is still the chosen tool from the start of the test; just the selection has changed,
    // from nothing to a room.
    EXPECT_EQ(c.wendeAenderungAn(), CADVerformenFehler::typNichtUnterstuetzt("raum"));
    EXPECT_EQ(c.aenderLetzterTyp(), "raum");
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);

    c.setzeAuswahl(CADAuswahl::linie(l.id));
    EXPECT_FALSE(c.wendeAenderungAn());
    EXPECT_FALSE(c.aenderLetzterGrund());
    EXPECT_EQ(c.aenderLetzterTyp(), "raum"); // a success leaves the kind alone
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
    LogMitschnitt::shared().neueMeldungen();

    CADAenderParameter p;
    // The window covers 5000 to 6000 on both axes, far from the line drawn between x 0 and 1000.
    // Stretching catches nothing there, which is a refusal and takes no undo step.
    p.fensterA = CADPoint{5000, 5000};
    p.fensterB = CADPoint{6000, 6000};
    EXPECT_TRUE(c.verforme(CADVerformenArt::strecken, p));
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte + 1);
}

TEST_F(VerformenImController, AResultItsKindWouldRefuseIsNoStep) {
    Wand w(UUID::generate(), c.aktivesGeschoss()->id, c.aktiveEbene()->id, CADPoint(), {5000, 0}, 200, 2800,
           WandAusrichtung::mittig, "", "vollwand");
    aendereDokument(c, [&](CADDocument& doc) { doc.waende.push_back(w); });
    const CADDocument vorher = d();
    const int schritte = c.anzahlUndoSchritte();
    c.setzeAuswahl(CADAuswahl::wand(w.id));
    CADAenderParameter p;
    // The axis would shrink from 5000 to 5000 * 1e-7 = 0.0005, which is longer than zero but too
    // short for a wall. The result is therefore judged by the wall's own rules after scaling, and
    // the document, undo count and selection must all stay as they were.
    p.faktor = 1e-7;
    EXPECT_EQ(c.verforme(CADVerformenArt::skalieren, p),
              CADVerformenFehler(CADVerformenFehler::Fall::achseZuKurz));
    EXPECT_EQ(c.aenderLetzterGrund(), "cad.verformen.fehler.achseZuKurz");
    EXPECT_EQ(d(), vorher);
    EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    EXPECT_EQ(c.auswahlMenge(), (std::vector<CADAuswahl>{CADAuswahl::wand(w.id)}));
}

TEST_F(VerformenImController, OffsetIsOneUndoStepAndSelectsTheLastNewLine) {
    CADLinie a{UUID::generate(), c.aktiveEbene()->id, {0, 0}, {1000, 0}, 0};
    CADLinie b{UUID::generate(), c.aktiveEbene()->id, {0, 500}, {1000, 500}, 0};
    aendereDokument(c, [&](CADDocument& doc) {
        doc.linien.push_back(a);
        doc.linien.push_back(b);
    });
    const CADDocument vorher = d();
    c.waehle(std::vector<CADAuswahl>{CADAuswahl::linie(a.id), CADAuswahl::linie(b.id)});
    EXPECT_FALSE(c.verforme(CADVerformenArt::versatz, std::nullopt));
    EXPECT_EQ(LogMitschnitt::shared().neueMeldungen(), (std::vector<std::string>{"action cad_verformen"}));
    // Two sources plus one offset line for each make four. New lines go to the end of the list, so
    // index 3 is the last one made, and the selection holds that line alone.
    ASSERT_EQ(d().linien.size(), 4u);
    EXPECT_EQ(c.auswahlMenge(), (std::vector<CADAuswahl>{CADAuswahl::linie(d().linien[3].id)}));
    EXPECT_FALSE(c.kannWiederholen());
    // A single undo has to bring back the earlier document, which shows that both new lines belong
    // to one step.
    c.rueckgaengig();
    EXPECT_EQ(d(), vorher);

    // Scaling keeps the whole selection.
    c.waehle(std::vector<CADAuswahl>{CADAuswahl::linie(a.id), CADAuswahl::linie(b.id)});
    EXPECT_FALSE(c.verforme(CADVerformenArt::skalieren, std::nullopt));
    EXPECT_EQ(c.auswahlMenge().size(), 2u);
}

TEST_F(VerformenImController, ASuccessThatChangesNothingTakesNoStep) {
    CADLinie l{UUID::generate(), c.aktiveEbene()->id, {0, 0}, {1000, 0}, 0};
    aendereDokument(c, [&](CADDocument& doc) { doc.linien.push_back(l); });
    const CADDocument vorher = d();
    const int schritte = c.anzahlUndoSchritte();
    c.setzeAuswahl(CADAuswahl::linie(l.id));
    CADAenderParameter eins;
    eins.faktor = 1;
    // The window from -10 to 10 catches the line's start at (0, 0), so the stretch has something
    // to work on. No displacement is set, and the default has to leave the point where it is.
    CADAenderParameter nullSchub;
    nullSchub.fensterA = CADPoint{-10, -10};
    nullSchub.fensterB = CADPoint{10, 10};
    for (const auto& [art, p] :
         {std::pair{CADVerformenArt::skalieren, eins}, std::pair{CADVerformenArt::strecken, nullSchub}}) {
        // No refusal comes back, yet the document is equal and the undo count is unchanged. A step
        // that undoes nothing would otherwise end up in the history.
        EXPECT_FALSE(c.verforme(art, p));
        EXPECT_EQ(d(), vorher);
        EXPECT_EQ(c.anzahlUndoSchritte(), schritte);
    }
}

} // namespace
} // namespace kelvo::cad::test
