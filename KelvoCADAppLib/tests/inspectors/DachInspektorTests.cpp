// The roof inspector and its attachments section on the offscreen platform, in German: the form rule,
// the controller's clamps seen through the rows, undo steps, the read-outs with a decimal comma in
// every language, and dormers, gables and roof windows added, edited and refused.
#include <gtest/gtest.h>

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/geometry/CADDachGeometrie.hpp"
#include "KelvoCAD/model/CADGaube.hpp"
#include "KelvoCAD/model/CADGiebel.hpp"
#include "KelvoCADAppLib/inspectors/CommitTextField.hpp"
#include "KelvoCADAppLib/inspectors/DachAnbautenSektion.hpp"
#include "KelvoCADAppLib/inspectors/DachInspektor.hpp"
#include "KelvoCADAppLib/inspectors/FestKommaText.hpp"
#include "KelvoCADAppLib/inspectors/InspektorView.hpp"
#include "KelvoCADAppLib/inspectors/MMEingabe.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/qt/controls/KelvoBeschriftung.hpp"
#include "KelvoUI/qt/controls/KelvoNumberField.hpp"
#include "KelvoUI/qt/controls/KelvoSelectRow.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/controls/KelvoValueRow.hpp"
#include "KelvoUI/qt/panels/InspectorSectionZustand.hpp"
#include "KelvoUI/qt/panels/SidebarEmptyState.hpp"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace dach_inspektor_tests {

using namespace kelvo::app;
using namespace kelvo::cad;
using kelvo::UUID;

// Committing a value changes the document, and the inspector's refresh can post events of its own;
// several rounds let the rows show the stored value before they are read.
void drehen(int runden = 3) {
    for (int i = 0; i < runden; ++i)
        QCoreApplication::processEvents();
}

// Makes a complete entry as a user would: focus, replace the text, type, Return. Here Return just
// commits the row, so the inspector stays and can be read straight afterwards.
void eingeben(MMEingabe* m, const QString& text) {
    QLineEdit* e = m->feld()->eingabe();
    e->setFocus(Qt::TabFocusReason);
    e->selectAll();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
    drehen();
}

// A store with a random name, so neither the user's settings nor those of an earlier run decide
// which sections are open. Being a function static, it is shared by all fixtures and outlives each
// of them.
kelvo::platform::UserDefaults& eigeneVorgaben() {
    static kelvo::platform::UserDefaults vorgaben("kelvo-dach-inspektor-tests-" +
                                                  UUID::generate().uuidString());
    return vorgaben;
}

// A roof selected in the inspector dock of a shown window.
struct DachAufbau {
    // Declared before the window so that it is destroyed after it: the inspector inside the window
    // holds a reference to this controller.
    CADWerkzeugController controller{CADDocument::neu("Unbenannt")};
    QWidget fenster;
    // Owned by the window through its layout; this is just a way to reach it.
    InspektorView* view;
    UUID dachId;

    // Builds a roof of the given form and size around (5000, 4000) with a pitch of 35. The tests
    // count on the defaults 10000 by 8000: a quarter of the width is 2000, for instance.
    explicit DachAufbau(double laenge = 10000, double breite = 8000,
                        CADDach::Form form = CADDach::Form::satteldach) {
        // Set before the view is built, so its sections start from the empty store. Saving is off,
        // so folding a section in a test leaves no trace for the next one.
        kelvo::ui::InspectorSectionZustand::setDefaults(eigeneVorgaben());
        kelvo::ui::InspectorSectionZustand::setSpeichernAktiv(false);
        // No selection call follows, since dachNachMass() leaves the new roof selected. Its result
        // is dereferenced unchecked, which relies on the storey and the layer a new document comes
        // with.
        dachId = controller.dachNachMass(form, {5000, 4000}, laenge, breite, 35, 500, 500, std::nullopt)->id;
        auto* spalte = new QVBoxLayout(&fenster);
        view = new InspektorView(controller, nullptr, true);
        spalte->addWidget(view);
        fenster.resize(320, 1600);
        fenster.show();
        fenster.activateWindow();
        // Typing needs the keyboard focus, which a field gets in an active window. A fatal
        // assertion cannot be used in a constructor, hence EXPECT.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&fenster));
        drehen();
    }
    // Both settings are static and would otherwise reach the tests that run after this one.
    ~DachAufbau() {
        kelvo::ui::InspectorSectionZustand::setDefaults(kelvo::platform::UserDefaults::standard());
        kelvo::ui::InspectorSectionZustand::setSpeichernAktiv(true);
    }
    // Looked up afresh on each call, because the content belongs to the current selection; null
    // when nothing is selected or the selection is not a roof.
    DachInspektor* inspektor() const {
        return view->auswahlInhalt() ? view->auswahlInhalt()->findChild<DachInspektor*>() : nullptr;
    }
    DachAnbautenSektion* anbauten() const { return inspektor() ? inspektor()->anbauten() : nullptr; }
    // Returns a copy, so a value read before an edit can be compared with one read after it. The
    // roof must still exist, so this cannot be called once it is deleted.
    CADDach gespeichert() const { return *dach(controller.dokument(), dachId); }
    int schritte() const { return controller.anzahlUndoSchritte(); }
    // Runs an entry of the attachments menu by its key. A roof must be selected, or anbauten() is
    // null.
    void waehle(const std::string& eintrag) {
        anbauten()->eintrag(eintrag)->trigger();
        drehen();
    }
};

TEST(DachInspektorTest, SwitchingToHalfHipProposesAnInsetThatTheControllerLimits) {
    struct Fall {
        double laenge, breite, einzug;
    };
    // The proposal is 1000 unless the roof is too small for it. For a width of 1200 the limit is
    // 600 × 0.5857864, about 351.47, and the controller stores that in its place.
    for (const Fall f : {Fall{10000, 8000, 1000}, Fall{1500, 1200, 1200 / 2.0 * 0.5857864376269049}}) {
        DachAufbau a(f.laenge, f.breite);
        DachInspektor* i = a.inspektor();
        ASSERT_NE(i, nullptr);
        EXPECT_FALSE(i->einzug()->isVisible());
        i->form()->menue()->setCurrentIndex(3);
        drehen();
        // Fatal, because the next line dereferences the optional.
        ASSERT_TRUE(a.gespeichert().krueppelEinzugMm);
        EXPECT_NEAR(*a.gespeichert().krueppelEinzugMm, f.einzug, 1e-9) << f.laenge;
        // Refreshed in place: the same inspector now shows the inset row.
        EXPECT_EQ(a.inspektor(), i);
        EXPECT_TRUE(i->einzug()->isVisible());
        EXPECT_NEAR(i->einzug()->wert(), f.einzug, 1e-9);
    }
    // The inset belongs to the half-hip form: 700 is stored, the change to index 2 drops it, and
    // the change back starts again at 1000. The designer sheet differs here, as its field keeps
    // the last value typed.
    DachAufbau a;
    a.inspektor()->form()->menue()->setCurrentIndex(3);
    drehen();
    eingeben(a.inspektor()->einzug(), "700");
    EXPECT_EQ(a.gespeichert().krueppelEinzugMm, 700);
    a.inspektor()->form()->menue()->setCurrentIndex(2);
    drehen();
    EXPECT_FALSE(a.gespeichert().krueppelEinzugMm);
    a.inspektor()->form()->menue()->setCurrentIndex(3);
    drehen();
    EXPECT_EQ(a.gespeichert().krueppelEinzugMm, 1000) << "a new proposal, not the old inset";
}

TEST(DachInspektorTest, ClampedValuesAndUnchangedOnesMakeNoExtraUndoStep) {
    DachAufbau a;
    DachInspektor* i = a.inspektor();
    ASSERT_NE(i, nullptr);
    int vorher = a.schritte();
    // 90 is stored as 80 in one step, and the row has to show the stored 80 and not the text that
    // was typed.
    eingeben(i->neigung(), "90");
    EXPECT_EQ(a.gespeichert().neigungGrad, 80);
    EXPECT_EQ(a.schritte(), vorher + 1);
    EXPECT_EQ(i->neigung()->wert(), 80);
    vorher = a.schritte();
    // The comparison with the stored value comes after the limit is applied: 80 is equal as typed
    // and 85 becomes 80, so neither takes an undo step.
    eingeben(i->neigung(), "80");
    eingeben(i->neigung(), "85"); // normalises to the stored 80
    EXPECT_EQ(a.schritte(), vorher);

    // Each row is paired with a pointer to the member it writes, so one loop can type into the row
    // and read the stored value.
    const std::vector<std::pair<MMEingabe*, std::pair<QString, double CADDach::*>>> faelle{
        {i->laenge(), {"200", &CADDach::laenge}},
        {i->ueberstand(), {"-30", &CADDach::ueberstandMm}},
        {i->traufhoehe(), {"3100", &CADDach::traufhoeheMm}},
        {i->winkel(), {"450", &CADDach::richtungGrad}},
    };
    // In the order of the cases above: a length of 200 is raised to 500 and an overhang of −30 to
    // 0. The eaves height is taken as typed, and an angle of 450 is stored as it is, not reduced
    // to 90.
    const std::vector<double> erwartet{500, 0, 3100, 450};
    for (std::size_t k = 0; k < faelle.size(); ++k) {
        eingeben(faelle[k].first, faelle[k].second.first);
        EXPECT_EQ(a.gespeichert().*faelle[k].second.second, erwartet[k]) << k;
    }

    // A blank name keeps the old one; a name is stored trimmed.
    const std::string alt = a.gespeichert().name;
    QLineEdit* name = i->name()->eingabe();
    vorher = a.schritte();
    name->setFocus();
    name->selectAll();
    // Three blanks are trimmed to nothing, which counts as no entry: the old name stays and no
    // step is made.
    QTest::keyClicks(name, "   ");
    QTest::keyClick(name, Qt::Key_Return);
    drehen();
    EXPECT_EQ(a.gespeichert().name, alt);
    EXPECT_EQ(a.schritte(), vorher);
    name->selectAll();
    QTest::keyClicks(name, "  Hauptdach ");
    QTest::keyClick(name, Qt::Key_Return);
    drehen();
    EXPECT_EQ(a.gespeichert().name, "Hauptdach");
}

TEST(DachInspektorTest, ReadOutsUseTwoDecimalsAndACommaAlsoInEnglish) {
    // English would use a decimal point, so a read-out formatted by the current language would
    // fail here.
    kelvo::ui::L10n::setOverrideLanguage(kelvo::ui::AppLanguage::en);
    {
        DachAufbau a;
        DachInspektor* i = a.inspektor();
        ASSERT_NE(i, nullptr);
        // The expected texts come from the same geometry functions the inspector can use, so this
        // test covers formatting and which figure goes into which row, not the geometry itself.
        const CADDach d = a.gespeichert();
        namespace geo = CADDachGeometrie;
        EXPECT_EQ(i->flaeche()->wert()->text(), festKomma(geo::dachflaecheQuadratmeter(d), 2) + " m²");
        EXPECT_EQ(i->volumen()->wert()->text(), festKomma(geo::volumenKubikmeter(d), 2) + " m³");
        EXPECT_EQ(i->woflv()->wert()->text(), festKomma(geo::woflvFlaeche(d, geo::grundriss(d)), 2) + " m²");
        EXPECT_TRUE(i->flaeche()->wert()->text().contains(','));
        EXPECT_TRUE(i->firsthoehe()->wert()->text().endsWith(" " + mmSuffix()));
    }
    kelvo::ui::L10n::setOverrideLanguage(kelvo::ui::AppLanguage::de);
    // Covers rounding (97.456 to 97,46 and 0.005 up to 0,01), large numbers without group
    // separators, and the sign of a negative value.
    const std::vector<std::pair<double, QString>> faelle{
        {97.456, "97,46"}, {0.005, "0,01"}, {1234567.891, "1234567,89"}, {-0.25, "-0,25"}};
    for (const auto& [wert, text] : faelle)
        EXPECT_EQ(festKomma(wert, 2), text) << wert;
    // With no decimals the comma is left out too, and 3301.5 becomes 3302.
    EXPECT_EQ(festKomma(3301.5, 0), "3302");
}

TEST(DachInspektorTest, DeletingTheRoofTakesItsAttachmentsInOneStep) {
    DachAufbau a;
    a.waehle("gaube.schleppgaube");
    a.waehle("giebel.plus");
    ASSERT_EQ(a.anbauten()->gauben().size(), 1u);
    // Counted after both attachments were added, so the single further step covers the roof, the
    // dormer and the gable together.
    const int vorher = a.schritte();
    a.inspektor()->loeschen()->click();
    drehen();
    EXPECT_TRUE(alleDaecher(a.controller.dokument()).empty());
    EXPECT_TRUE(alleGauben(a.controller.dokument()).empty());
    EXPECT_TRUE(alleGiebel(a.controller.dokument()).empty());
    EXPECT_EQ(a.schritte(), vorher + 1);
    // With the roof gone nothing is selected: the roof inspector disappears and the empty hint
    // takes its place.
    EXPECT_EQ(a.inspektor(), nullptr);
    EXPECT_NE(a.view->leerHinweis(), nullptr);
}

TEST(DachAnbautenTest, NewDormerAndRoofWindowSitAQuarterWidthFromTheRidge) {
    DachAufbau a;
    DachAnbautenSektion* s = a.anbauten();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->leer()->isVisible());
    a.waehle("gaube.giebelgaube");
    const auto gauben = alleGauben(a.controller.dokument());
    ASSERT_EQ(gauben.size(), 1u);
    EXPECT_EQ(gauben[0].uMitte, 0);
    // A quarter of the width of 8000 is 2000. Half the width is 4000, so the dormer sits midway
    // between the ridge and the edge of the roof.
    EXPECT_EQ(gauben[0].wMitte, 2000);
    EXPECT_EQ(gauben[0].typ, CADGaube::Typ::giebelgaube);
    EXPECT_EQ((std::array{gauben[0].breite, gauben[0].tiefe, gauben[0].hoehe}),
              (std::array{1500.0, 1500.0, 1200.0}));
    // The section is kept and refilled when an attachment is added, so s stays valid, while its
    // entries are fetched again through gauben().
    EXPECT_EQ(a.anbauten(), s) << "the same section, refreshed";
    ASSERT_EQ(s->gauben().size(), 1u);
    EXPECT_FALSE(s->leer()->isVisible());
    EXPECT_EQ(s->gauben()[0].kopf->text(), QString::fromStdString(gauben[0].name));
    EXPECT_EQ(a.controller.auswahl(), CADAuswahl::dach(a.dachId)) << "a dormer leaves the selection";

    // A dormer's width below 300 is stored as 300.
    s->gauben()[0].kopf->click();
    drehen();
    eingeben(s->gauben()[0].breite, "100");
    EXPECT_EQ(alleGauben(a.controller.dokument())[0].breite, 300);
    EXPECT_EQ(s->gauben()[0].breite->wert(), 300);

    // This moves the selection from the roof to the new window, so the attachments section is not
    // used any more and everything below is read from the document.
    a.waehle("dachfenster");
    const auto fenster = a.controller.dokument().dachOeffnungen(a.dachId);
    ASSERT_EQ(fenster.size(), 1u);
    ASSERT_TRUE(fenster[0].dachOeffnung);
    EXPECT_EQ(fenster[0].dachOeffnung->u, 0);
    EXPECT_EQ(fenster[0].dachOeffnung->w, 2000);
    EXPECT_EQ(fenster[0].breite, 800);
    EXPECT_EQ(a.controller.auswahl(), CADAuswahl::oeffnung(fenster[0].id))
        << "the window becomes the selection";
}

TEST(DachAnbautenTest, GablesOnlyOnGableAndShedRoofsAndOncePerSide) {
    struct Fall {
        CADDach::Form form;
        bool polygon;
        bool erlaubt;
    };
    // Gables are allowed on the gable and shed forms, and not once the roof has an outline of its
    // own, whatever its form.
    const std::vector<Fall> faelle{{CADDach::Form::satteldach, false, true},
                                   {CADDach::Form::pultdach, false, true},
                                   {CADDach::Form::walmdach, false, false},
                                   {CADDach::Form::krueppelwalm, false, false},
                                   {CADDach::Form::satteldach, true, false}};
    for (const Fall& f : faelle) {
        DachAufbau a(10000, 8000, f.form);
        if (f.polygon) {
            a.controller.aktualisiereDach(a.dachId, [](CADDach& d) {
                // This rectangle is exactly the roof's own box, 10000 by 8000 around (5000, 4000).
                // So it is the mere presence of an outline that blocks the gables, not its shape.
                d.polygonUmriss = std::vector<CADPoint>{{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}};
            });
            drehen();
        }
        DachAnbautenSektion* s = a.anbauten();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->eintrag("giebel.plus")->isEnabled(), f.erlaubt);
        EXPECT_EQ(s->eintrag("giebel.minus")->isEnabled(), f.erlaubt);
        if (f.polygon) {
            // The roof surface is not known on a polygon roof: dormers and windows are refused.
            const int vorher = a.schritte();
            a.waehle("gaube.schleppgaube");
            a.waehle("dachfenster");
            EXPECT_EQ(a.schritte(), vorher);
            EXPECT_TRUE(s->leer()->isVisible());
        }
    }

    DachAufbau a;
    a.waehle("giebel.plus");
    const int vorher = a.schritte();
    // The second gable on the same side is refused without an undo step; the other side is still
    // free.
    a.waehle("giebel.plus");
    EXPECT_EQ(alleGiebel(a.controller.dokument()).size(), 1u);
    EXPECT_EQ(a.schritte(), vorher);
    a.waehle("giebel.minus");
    DachAnbautenSektion* s = a.anbauten();
    ASSERT_EQ(s->giebel().size(), 2u);

    // The finish: one step per real change; delete buttons take one attachment each.
    const int schritte = a.schritte();
    // Setting the index from code does not emit activated(), the signal of a choice by the user,
    // so it is sent by hand on the next line.
    s->giebel()[1].stil->setCurrentIndex(2);
    emit s->giebel()[1].stil->activated(2);
    drehen();
    EXPECT_EQ(alleGiebel(a.controller.dokument())[1].stil, CADGiebel::Stil::fachwerk);
    EXPECT_EQ(a.schritte(), schritte + 1);
    // The same finish chosen again: the signal arrives, but the stored value is equal and no step
    // is made.
    emit s->giebel()[1].stil->activated(2);
    drehen();
    EXPECT_EQ(a.schritte(), schritte + 1);
    // Takes the gable added first. The one on side −1 moves up to index 0 and must keep its
    // finish, which shows that the button removes its own gable.
    s->giebel()[0].loeschen->click();
    drehen();
    ASSERT_EQ(alleGiebel(a.controller.dokument()).size(), 1u);
    EXPECT_EQ(alleGiebel(a.controller.dokument())[0].seite, -1);
    ASSERT_EQ(s->giebel().size(), 1u);
    EXPECT_EQ(s->giebel()[0].stil->currentData().toString(), "fachwerk");
}

} // namespace dach_inspektor_tests
