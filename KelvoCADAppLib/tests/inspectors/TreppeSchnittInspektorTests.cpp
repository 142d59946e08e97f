// The stair and section line inspectors on the offscreen platform, in German: read-outs with a decimal
// comma in every language, the comfort warnings in the model's order, the controller's corrections
// seen through the rows, the storey above, the section's refused lengths, its cut counts and plan.
#include <gtest/gtest.h>

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCADAppLib/inspectors/CommitTextField.hpp"
#include "KelvoCADAppLib/inspectors/InspektorView.hpp"
#include "KelvoCADAppLib/inspectors/MMEingabe.hpp"
#include "KelvoCADAppLib/inspectors/SchnittInspektor.hpp"
#include "KelvoCADAppLib/inspectors/TreppeInspektor.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/qt/controls/KelvoBeschriftung.hpp"
#include "KelvoUI/qt/controls/KelvoNumberField.hpp"
#include "KelvoUI/qt/controls/KelvoSchalter.hpp"
#include "KelvoUI/qt/controls/KelvoToggleRow.hpp"
#include "KelvoUI/qt/controls/KelvoValueRow.hpp"
#include "KelvoUI/qt/panels/InspectorSection.hpp"
#include "KelvoUI/qt/panels/InspectorSectionZustand.hpp"
#include "KelvoUI/qt/panels/SidebarEmptyState.hpp"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace treppe_schnitt_tests {

using namespace kelvo::app;
using namespace kelvo::cad;
using kelvo::UUID;

// Works through the complete InspektorView: a stair or section is put into the document and
// selected, and the selection decides which inspector appears. Input is committed with Return or a
// click, and after weiter the tests compare document, undo count and rows without refreshing
// anything by hand. The base Inspektor changes process-wide section settings and puts them back
// when it ends. Rounding rules that need no widget are checked on the free calculation functions.
void weiter(int runden = 3) {
    for (int i = 0; i < runden; ++i)
        QCoreApplication::processEvents();
}

// The text must not be empty: nothing would be typed, and Return would commit the old text that is
// still selected.
void eintippen(MMEingabe* m, const QString& text) {
    QLineEdit* e = m->feld()->eingabe();
    e->setFocus(Qt::TabFocusReason);
    e->selectAll();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
    weiter();
}

kelvo::platform::UserDefaults& testVorgaben() {
    static kelvo::platform::UserDefaults vorgaben("kelvo-treppe-schnitt-tests-" +
                                                  UUID::generate().uuidString());
    return vorgaben;
}

struct Inspektor {
    CADWerkzeugController controller{CADDocument::neu("Unbenannt")};
    QWidget fenster;
    InspektorView* view;

    Inspektor() {
        kelvo::ui::InspectorSectionZustand::setDefaults(testVorgaben());
        kelvo::ui::InspectorSectionZustand::setSpeichernAktiv(false);
        auto* spalte = new QVBoxLayout(&fenster);
        view = new InspektorView(controller, nullptr, true);
        spalte->addWidget(view);
        fenster.resize(320, 1400);
        // Shown already here because many checks use isVisible, which is true just when every
        // parent is shown as well.
        fenster.show();
        fenster.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&fenster));
        weiter();
    }
    // These settings are static and would otherwise reach tests that run later in the same
    // program.
    ~Inspektor() {
        kelvo::ui::InspectorSectionZustand::setDefaults(kelvo::platform::UserDefaults::standard());
        kelvo::ui::InspectorSectionZustand::setSpeichernAktiv(true);
    }
    // Null when nothing is selected or another inspector is shown. After a delete, this is how to
    // ask, since pointers fetched earlier may dangle.
    template <typename T> T* gezeigt() const {
        return view->auswahlInhalt() ? view->auswahlInhalt()->findChild<T*>() : nullptr;
    }
    // Adds the stair straight to the document, past the controller's corrections, then selects it.
    // Without a tread the step rule supplies one. The result may be null, so callers assert it
    // before use.
    TreppeInspektor* treppe(std::int64_t steigungen, std::optional<double> hoehe,
                            std::optional<double> auftritt = std::nullopt, double laufbreite = 1000) {
        CADTreppe t(UUID::generate(), controller.dokument().geschosse[0].id,
                    controller.dokument().ebenen[0].id, "Treppe 1", {}, 0, laufbreite, steigungen, hoehe,
                    auftritt);
        aendereDokument(controller, [&](CADDocument& d) { listenzugriff::haengeAn(d.treppen, t); });
        controller.waehle(std::optional<CADAuswahl>(CADAuswahl::treppe(t.id)));
        weiter();
        return gezeigt<TreppeInspektor>();
    }
    // Needs a stored stair; once the last one is deleted the list itself is absent.
    const CADTreppe& gespeicherteTreppe() const { return controller.dokument().treppen->front(); }
    int schritte() const { return controller.anzahlUndoSchritte(); }
};

// Copies the texts, so they stay readable even if the labels are replaced by a later edit.
std::vector<QString> texte(const std::vector<QLabel*>& labels) {
    std::vector<QString> t;
    for (QLabel* l : labels)
        t.push_back(l->text());
    return t;
}

// The numbers follow from 2800 / 16 = 175 per riser: the rule gives a tread of 630 − 2 × 175 =
// 280, and 16 risers have 15 treads, so the run is 15 × 280 = 4200.
TEST(TreppeInspektorTest, TheStepRuleStairReadsWithACommaAndNoWarningInEveryLanguage) {
    for (const auto sprache : {kelvo::ui::AppLanguage::de, kelvo::ui::AppLanguage::en}) {
        // Set before the inspector is built, so its texts are created in this language; the
        // override is global and goes back to German after the loop.
        kelvo::ui::L10n::setOverrideLanguage(sprache);
        Inspektor a;
        TreppeInspektor* i = a.treppe(16, 2800);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->steigung()->wert()->text(), "175,00 " + mmSuffix());
        EXPECT_EQ(i->auftritt()->wert(), 280);
        EXPECT_EQ(i->schrittmass()->wert()->text(), "630 " + mmSuffix());
        EXPECT_EQ(i->lauflaenge()->wert()->text(), "4200 " + mmSuffix());
        EXPECT_TRUE(i->warnungen().empty());
        EXPECT_TRUE(i->keinOberesGeschoss()->isVisible());
        EXPECT_FALSE(i->oeffnung()->isVisible());
    }
    kelvo::ui::L10n::setOverrideLanguage(kelvo::ui::AppLanguage::de);
}

TEST(TreppeInspektorTest, RiserCountsAreRoundedAndCorrected) {
    using TreppeInspektorRechnung::steigungenAusEingabe;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(steigungenAusEingabe(15.5), 16);
    // The calculation stops at 0, not at the smallest stair; raising the count to 2 happens later,
    // as typing "1" shows below.
    EXPECT_EQ(steigungenAusEingabe(-15.5), 0);
    // The limit has to apply before the conversion to an integer, since 1e300 fits none. NaN and
    // infinity give no count at all.
    EXPECT_EQ(steigungenAusEingabe(1e300), CADTreppe::maxSteigungen);
    EXPECT_EQ(steigungenAusEingabe(nan), std::nullopt);
    EXPECT_EQ(steigungenAusEingabe(inf), std::nullopt);

    Inspektor a;
    TreppeInspektor* i = a.treppe(16, 2800);
    ASSERT_NE(i, nullptr);
    eintippen(i->steigungen(), "1");
    EXPECT_EQ(a.gespeicherteTreppe().steigungen, 2);
    // The row must show the corrected 2, not the typed 1.
    EXPECT_EQ(i->steigungen()->wert(), 2);
    eintippen(i->steigungen(), "15,5");
    EXPECT_EQ(a.gespeicherteTreppe().steigungen, 16);
    // The same object still stands after two edits; the other stair tests hold their inspector
    // pointer on this assumption.
    EXPECT_EQ(a.gezeigt<TreppeInspektor>(), i) << "refreshed in place";
}

TEST(TreppeInspektorTest, WarningsComeRiserFirstAndZeroRiseOrTreadAreCorrected) {
    Inspektor a;
    TreppeInspektor* i = a.treppe(16, 16 * 210.0);
    ASSERT_NE(i, nullptr);
    // The rule's tread of 630 − 2 × 210 is too short as well.
    ASSERT_EQ(i->warnungen().size(), 2u);
    // A tread of 380 replaces the too short 210 of the rule. There are again two warnings, but the
    // second one now names 380.
    eintippen(i->auftritt(), "380");
    EXPECT_EQ(a.gespeicherteTreppe().auftrittMm, 380);
    const auto w = texte(i->warnungen());
    ASSERT_EQ(w.size(), 2u);
    EXPECT_TRUE(w[0].contains("210")) << w[0].toStdString();
    EXPECT_TRUE(w[0].startsWith(inspektorText("cad.treppe.warn.steigung").left(8)));
    EXPECT_TRUE(w[1].contains("380")) << w[1].toStdString();

    int vorher = a.schritte();
    eintippen(i->hoehe(), "0");
    // A zero height is dropped and the old one kept without an undo step, whereas a zero tread has
    // a meaning: it removes the typed value.
    EXPECT_EQ(a.gespeicherteTreppe().hoeheMm, 16 * 210.0);
    EXPECT_EQ(a.schritte(), vorher);
    eintippen(i->auftritt(), "0");
    EXPECT_FALSE(a.gespeicherteTreppe().auftrittMm) << "back to the step rule";
    vorher = a.schritte();
    eintippen(i->auftritt(), "300");
    i->auftrittNachRegel()->click();
    weiter();
    EXPECT_FALSE(a.gespeicherteTreppe().auftrittMm);
    // One step for the typed 300 and one for the button that returns to the rule.
    EXPECT_EQ(a.schritte(), vorher + 2);

    // A low storey raises the headroom warning with its height; a missing storey raises none.
    aendereDokument(a.controller, [](CADDocument& d) { d.geschosse.bearbeiten(0).geschosshoehe = 1900; });
    weiter();
    ASSERT_FALSE(i->warnungen().empty());
    EXPECT_TRUE(i->warnungen().back()->text().contains("1900"))
        << i->warnungen().back()->text().toStdString();
    // The stair now names a storey that does not exist, so there is no height to compare with and
    // the warning must go.
    a.controller.aktualisiereTreppe(a.gespeicherteTreppe().id,
                                    [](CADTreppe& t) { t.geschossId = UUID::generate(); });
    weiter();
    for (const QString& t : texte(i->warnungen()))
        EXPECT_FALSE(t.contains("1900")) << t.toStdString();
}

TEST(TreppeInspektorTest, TheOpeningFollowsTheStoreyAboveAndDeleteLeavesTheSection) {
    Inspektor a;
    // Two risers leave a single tread, so the opening is 1234 × 1000 mm, which is 1.234 m² and
    // reads as 1,23.
    TreppeInspektor* i = a.treppe(2, 2800, 1234, 1000);
    ASSERT_NE(i, nullptr);
    EXPECT_TRUE(i->keinOberesGeschoss()->isVisible());
    a.controller.geschossAnlegen("OG", 2800.0);
    weiter();
    EXPECT_TRUE(i->oeffnung()->isVisible());
    EXPECT_FALSE(i->keinOberesGeschoss()->isVisible());
    EXPECT_EQ(i->oeffnung()->wert()->text(), QStringLiteral("1,23 m² · OG"));

    i->loeschen()->click();
    weiter();
    // The optional list is gone, not just empty, so later code has to test for it before reading.
    EXPECT_FALSE(a.controller.dokument().treppen);
    EXPECT_EQ(a.gezeigt<TreppeInspektor>(), nullptr);
    EXPECT_NE(a.view->leerHinweis(), nullptr);
}

// Creating the section also selects it, as its inspector appears without a further call. The line
// runs 1000 mm along x from the origin.
struct SchnittAufbau : Inspektor {
    UUID id;
    SchnittInspektor* i = nullptr;
    SchnittAufbau() {
        id = controller.schnittAnlegen({0, 0}, {1000, 0})->id;
        weiter();
        i = gezeigt<SchnittInspektor>();
    }
    // The section must still exist; after a delete there is nothing to dereference.
    const CADSchnitt& gespeichert() const { return *controller.dokument().schnitt(id); }
};

TEST(SchnittInspektorTest, EndPointsCloserThan100MillimetresAreRefused) {
    SchnittAufbau a;
    ASSERT_NE(a.i, nullptr);
    // Start (0, 0), end (1000, 0): X1 at 900 leaves exactly 100 mm, X2 at 999.9 then 99.9 mm.
    eintippen(a.i->x1(), "900");
    EXPECT_EQ(a.gespeichert().start.x, 900);
    EXPECT_EQ(a.i->laenge()->wert()->text(), "100 " + mmSuffix());
    const int vorher = a.schritte();
    eintippen(a.i->x2(), "999,9");
    EXPECT_EQ(a.gespeichert().ende.x, 1000);
    EXPECT_EQ(a.schritte(), vorher);
    // The refused end jumps back to the stored 1000, unlike the body rows, which keep a refused
    // text.
    EXPECT_EQ(a.i->x2()->wert(), 1000);

    // Names: blank refused, trimmed when stored.
    QLineEdit* name = a.i->name()->eingabe();
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, "  ");
    QTest::keyClick(name, Qt::Key_Return);
    weiter();
    // "A" is the name the section got when it was created.
    EXPECT_EQ(a.gespeichert().name, "A");
    name->selectAll();
    QTest::keyClicks(name, " Nord ");
    QTest::keyClick(name, Qt::Key_Return);
    weiter();
    EXPECT_EQ(a.gespeichert().name, "Nord");
}

// 1234.5 gives 1235, where rounding to even would give 1234. Seven and more digits appear without
// grouping or exponent, and a length that is not finite becomes a dash.
TEST(SchnittInspektorTest, LengthsRoundHalfAwayFromZero) {
    using SchnittInspektorRechnung::laengeText;
    const QString mm = " " + mmSuffix();
    EXPECT_EQ(laengeText(1234.5), "1235" + mm);
    EXPECT_EQ(laengeText(1234.4), "1234" + mm);
    EXPECT_EQ(laengeText(100.0), "100" + mm);
    EXPECT_EQ(laengeText(1e7 + 0.5), "10000001" + mm);
    EXPECT_EQ(laengeText(std::numeric_limits<double>::infinity()), "–" + mm);
}

TEST(SchnittInspektorTest, APlanOnlyForASectionThatCutsSomethingAndTheSideIsOneStep) {
    SchnittAufbau a;
    ASSERT_NE(a.i, nullptr);
    EXPECT_EQ(a.i->schneidet()->wert()->text(), QStringLiteral("0 Wände · 0 Öffnungen · 0 Decken"));
    EXPECT_FALSE(a.i->planAnlegen()->isEnabled());
    EXPECT_TRUE(a.i->planGrund()->isVisible());

    // A wall across the line.
    aendereDokument(a.controller, [](CADDocument& d) {
        // Runs along x = 500 from y −2000 to 2000, so it crosses the section line at (500, 0),
        // well inside its length.
        Wand w(UUID::generate(), d.geschosse[0].id, d.ebenen[0].id, {500, -2000}, {500, 2000}, 240, 2500,
               WandAusrichtung::mittig, "", "vollwand");
        d.waende.bearbeiten().push_back(w);
    });
    weiter();
    EXPECT_TRUE(a.i->planAnlegen()->isEnabled());
    EXPECT_FALSE(a.i->planGrund()->isVisible());
    EXPECT_TRUE(a.i->schneidet()->wert()->text().startsWith("1 "));
    // Copied as a number beforehand, so that one click must add exactly one plan.
    const std::size_t plaene = a.controller.dokument().plaene.size();
    a.i->planAnlegen()->click();
    weiter();
    EXPECT_EQ(a.controller.dokument().plaene.size(), plaene + 1);

    const bool vorher = a.gespeichert().blickLinks;
    const int schritte = a.schritte();
    a.i->blickLinks()->schalter()->click();
    weiter();
    EXPECT_EQ(a.gespeichert().blickLinks, !vorher);
    // The switch, the stored side and the undo history have to agree: one click, one flipped
    // value, one step.
    EXPECT_EQ(a.schritte(), schritte + 1);
    EXPECT_EQ(a.i->blickLinks()->isOn(), !vorher);

    a.i->loeschen()->click();
    weiter();
    EXPECT_FALSE(a.controller.dokument().schnitte);
    EXPECT_EQ(a.gezeigt<SchnittInspektor>(), nullptr);
}

} // namespace treppe_schnitt_tests
