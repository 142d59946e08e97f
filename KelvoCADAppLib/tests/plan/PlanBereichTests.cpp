// The plan work area: first-sheet state, sheet list and sets, thumbnails, page preview, settings form,
// the page's context target and the work area's pictures in both themes.
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCADAppLib/tests/support/PlanBlattTestHilfen.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADJSON.hpp"
#include "KelvoCAD/plan/CADPlan.hpp"
#include "KelvoCAD/plan/CADPlanBearbeitung.hpp"
#include "KelvoCAD/plan/CADPlanExport.hpp"
#include "KelvoCAD/plan/CADPlanSchritte.hpp"
#include "KelvoCAD/tests/plan/PlanVorgaben.hpp"
#include "KelvoCADAppLib/plan/PlanBereichView.hpp"
#include "KelvoCADAppLib/plan/PlanDruckvorschau.hpp"
#include "KelvoCADAppLib/plan/PlanEinstellungenForm.hpp"
#include "KelvoCADAppLib/plan/PlanLeerzustand.hpp"
#include "KelvoCADAppLib/plan/PlanSeitenleiste.hpp"
#include "KelvoCADAppLib/plan/PlanThumbnailCache.hpp"
#include "KelvoCADAppLib/plan/PlanVorschauBereich.hpp"
#include "KelvoCADAppLib/tests/support/SprachWechsel.hpp"
#include "KelvoCADAppLib/tests/support/WandTestHilfe.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/qt/tests/LabelAnzeige.hpp"
#include "KelvoUI/qt/tests/ThemenBild.hpp"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <type_traits>

namespace plan_bereich_tests {

using namespace kelvo::app;
using namespace kelvo::cad;
using kelvo::UUID;
using kelvo::app::test::planDrehe;
using kelvo::app::test::PlanGefragt;
namespace DT = kelvo::ui::DesignTokens;

// The frame and its cache are made of their controller alone; a test's services and renderer go
// through the list's second constructor and the cache's setter.
static_assert(
    !std::is_constructible_v<PlanBereichView, std::shared_ptr<CADWerkzeugController>, PlanBlattDienste>);
static_assert(!std::is_constructible_v<PlanThumbnailCache, QObject*, PlanThumbnailCache::Renderer>);

// The name goes into the constructor as a copy before it is moved into the title, so both hold the
// same text. Moving it any earlier would leave the sheet without its name.
CADPlan pbPlan(std::string name, Blattformat f = Blattformat::a4, Ausrichtung a = Ausrichtung::quer) {
    CADPlan p(UUID::generate(), name, testhilfen::vorgabeEinstellungen());
    p.einstellungen.titel = std::move(name);
    p.einstellungen.blattformat = f;
    p.einstellungen.ausrichtung = a;
    return p;
}

// A controller with a wall and the given sheets appended (the last one active), no undo steps.
std::shared_ptr<CADWerkzeugController> pbController(const std::vector<CADPlan>& plaene,
                                                    std::optional<std::string> vorlage = std::nullopt) {
    // The wall is drawn on a throwaway controller. Only its document goes on to the one returned,
    // so drawing the wall is not in the returned controller's undo history and tests can count
    // steps from 0.
    CADWerkzeugController bau;
    kelvo::app::test::testWand(bau, {0, 0}, {6000, 0});
    auto d = bau.dokument();
    d.zeichnungsvorlage = std::move(vorlage);
    for (const auto& p : plaene)
        CADPlanBearbeitung::anhaengen(d, p);
    // Clears whatever choice the appending left, so no sheet is stored as active. The views then
    // treat the first sheet as the active one, and a test that needs another has to choose it.
    d.aktiverPlanId.reset();
    return std::make_shared<CADWerkzeugController>(d);
}

std::vector<CADPlan> pbPlaene(const CADWerkzeugController& c) {
    return CADPlaene::alle(c.dokument());
}

std::string pbText(const char* key) {
    return werkzeugText(key).toStdString();
}

// Covers the state shown while the document has no sheet. The choices come from the drawing
// template, the button turns them into one sheet in one undo step, and undoing that step brings
// the state back with the template's choices rather than the user's last ones.
TEST(PlanLeerzustand, StartsFromTheTemplateCreatesOneSheetInOneStepAndUndoBringsItBack) {
    struct Fall {
        std::optional<std::string> vorlage;
        const char* format;
    };
    // No template, an unknown one and "druck3D" all end at A4, so an unknown name is no error.
    // "produktdesign" shows that a known template can raise the format to A3.
    for (const Fall& fall : {Fall{std::nullopt, "A4"}, Fall{"unbekannt", "A4"}, Fall{"druck3D", "A4"},
                             Fall{"produktdesign", "A3"}}) {
        auto c = pbController({}, fall.vorlage);
        PlanLeerzustand leer(*c);
        EXPECT_EQ(leer.blattWahl()->currentText().toStdString(), fall.format) << fall.vorlage.value_or("-");
    }

    auto c = pbController({}, "sanierungHausbau");
    PlanVorschauBereich bereich(*c);
    bereich.resize(700, 700);
    bereich.show();
    ASSERT_TRUE(bereich.zeigtLeerzustand());
    EXPECT_FALSE(bereich.form()->isVisibleTo(&bereich));
    // With no sheet there is nothing to open a menu on, so the result is null and callers have to
    // check for it.
    EXPECT_EQ(bereich.kontextmenue(), nullptr);
    PlanLeerzustand& leer = *bereich.leerzustand();
    EXPECT_EQ(leer.blattWahl()->currentText(), QStringLiteral("A3"));
    EXPECT_EQ(leer.ausrichtung(), Ausrichtung::quer);
    EXPECT_EQ(leer.massstabWahl()->currentText(), QStringLiteral("1:50"));
    // The message in the callout size, 12 pixels.
    bool nachrichtGefunden = false;
    // The label is looked up by its text. Without the flag the loop would pass silently if no
    // label carried the message, and the font size would never be checked.
    for (const QLabel* l : leer.findChildren<QLabel*>())
        if (l->text().toStdString() == pbText("cad.plan.keine")) {
            nachrichtGefunden = true;
            EXPECT_EQ(l->font().pixelSize(), 12);
        }
    EXPECT_TRUE(nachrichtGefunden);
    EXPECT_EQ(leer.anlegen()->text().toStdString(),
              kelvo::ui::L10n::string("cad.plan.neuerPlan", std::string("A3"),
                                      pbText("cad.plan.ausrichtungName.quer")));

    // Choices change the title at once and nothing else.
    leer.blattWahl()->setCurrentIndex(2);
    // In Qt, setCurrentIndex() does not emit activated(), which stands for a choice made by the
    // user. The tests therefore emit it by hand after each index change; otherwise code connected
    // to that signal would not run.
    emit leer.blattWahl()->activated(2);
    leer.ausrichtungWahl()->setCurrentIndex(0);
    emit leer.ausrichtungWahl()->activated(0);
    EXPECT_EQ(leer.anlegen()->text().toStdString(),
              kelvo::ui::L10n::string("cad.plan.neuerPlan", std::string("A2"),
                                      pbText("cad.plan.ausrichtungName.hoch")));
    EXPECT_EQ(c->anzahlUndoSchritte(), 0);
    // Back to index 1 in both boxes, which is A3 and landscape, because the sheet checked after
    // the click is expected to carry exactly these in its format and name.
    leer.blattWahl()->setCurrentIndex(1);
    emit leer.blattWahl()->activated(1);
    leer.ausrichtungWahl()->setCurrentIndex(1);
    emit leer.ausrichtungWahl()->activated(1);

    QTest::mouseClick(leer.anlegen(), Qt::LeftButton);
    // One step covers creating the sheet and making it active, so a single undo is enough to get
    // back to the empty document.
    EXPECT_EQ(c->anzahlUndoSchritte(), 1);
    const auto plaene = pbPlaene(*c);
    ASSERT_EQ(plaene.size(), 1u);
    EXPECT_EQ(c->dokument().aktiverPlanId, plaene[0].id);
    EXPECT_EQ(plaene[0].name, kelvo::ui::L10n::string("cad.plan.neuerPlanName", std::string("A3"),
                                                      pbText("cad.plan.ausrichtungName.quer")));
    EXPECT_EQ(plaene[0].einstellungen.titel, plaene[0].name);
    EXPECT_EQ(plaene[0].einstellungen.blattformat, Blattformat::a3);
    EXPECT_EQ(plaene[0].einstellungen.massstab, Massstab::m1_50);
    planDrehe();
    EXPECT_FALSE(bereich.zeigtLeerzustand());
    EXPECT_EQ(bereich.form()->name()->text().toStdString(), plaene[0].name);

    // The choices made before are gone when the state comes back.
    leer.blattWahl()->setCurrentIndex(3);
    emit leer.blattWahl()->activated(3);
    c->rueckgaengig();
    planDrehe();
    EXPECT_TRUE(bereich.zeigtLeerzustand());
    EXPECT_EQ(leer.blattWahl()->currentText(), QStringLiteral("A3"));
    EXPECT_TRUE(c->dokument().plaene.empty());
}

TEST(PlanDruckvorschau, PageIsFittedCentredWhiteAndRenderedAgainOnlyOnResize) {
    struct Fall {
        Blattformat f;
        Ausrichtung a;
        QSizeF flaeche;
        QSizeF seite;
    };
    // The tighter side decides the scale. A4 portrait (210 x 297 mm) in 400 x 400 is bound by its
    // height: 400 / 297 * 210 = 282.83. A3 landscape (420 x 297) in 800 x 300 gives 300 / 297 *
    // 420 = 424.24. A1 landscape fits its area exactly and stays 841 x 594.
    for (const Fall& fall : {Fall{Blattformat::a4, Ausrichtung::hoch, {400, 400}, {282.83, 400}},
                             Fall{Blattformat::a3, Ausrichtung::quer, {800, 300}, {424.24, 300}},
                             Fall{Blattformat::a1, Ausrichtung::quer, {841, 594}, {841, 594}}}) {
        PlanEinstellungen e = testhilfen::vorgabeEinstellungen();
        e.blattformat = fall.f;
        e.ausrichtung = fall.a;
        const QRectF r = PlanSeitenFlaeche::seitenRahmen(QRectF(QPointF(0, 0), fall.flaeche), e);
        EXPECT_NEAR(r.width(), fall.seite.width(), 0.01);
        EXPECT_NEAR(r.height(), fall.seite.height(), 0.01);
        EXPECT_NEAR(r.center().x(), fall.flaeche.width() / 2, 1e-9);
        EXPECT_NEAR(r.center().y(), fall.flaeche.height() / 2, 1e-9);
    }

    // The page area is the widget less 6 px on every side.
    auto c = pbController({pbPlan("Hoch", Blattformat::a4, Ausrichtung::hoch)});
    PlanSeitenFlaeche flaeche;
    // 412 less 6 on both sides leaves 400 x 400, the area of the first case above. The page is
    // therefore 282.83 wide, which becomes 283 in whole pixels.
    flaeche.setFixedSize(412, 412);
    // The dark theme matters for the checks below: the surroundings must differ from white, or
    // paper and background could not be told apart beside the page.
    kelvo::ui::setKelvoTheme(&flaeche, DT::Themes::dark());
    flaeche.setze(c->dokument(), pbPlaene(*c)[0], c->dokumentRevision());
    flaeche.show();
    planDrehe();
    // In this format every pixel is opaque, so pixel() can be compared directly with qRgb(), whose
    // alpha is 255.
    const QImage bild = flaeche.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // show() and grab() can each paint the widget, yet the page was rendered once. Painting reuses
    // the finished picture.
    ASSERT_EQ(flaeche.renderungen(), 1);
    const auto weiss = [&](int x, int y) { return bild.pixel(x, y) == qRgb(255, 255, 255); };
    const QRect r = flaeche.seitenRahmen().toRect();
    EXPECT_EQ(r.size(), QSize(283, 400));
    EXPECT_EQ(r.top(), 6);
    // The middle of the widget is 412 / 2 = 206. One pixel of tolerance covers the rounding of the
    // fractional page width.
    EXPECT_NEAR(r.center().x(), 206, 1);
    // Paper at its four corners, none just outside its sides; something drawn on it.
    for (const QPoint p : {r.topLeft() + QPoint(1, 1), r.topRight() + QPoint(-1, 1),
                           r.bottomLeft() + QPoint(1, -1), r.bottomRight() + QPoint(-1, -1)})
        EXPECT_TRUE(weiss(p.x(), p.y())) << p.x() << "," << p.y();
    EXPECT_FALSE(weiss(r.left() - 3, r.center().y()));
    EXPECT_FALSE(weiss(r.right() + 3, r.center().y()));
    // Searches from 2 pixels inside the frame, so the edge of the paper is not taken for drawing.
    // The outer loop stops after the first row with a coloured pixel.
    bool gezeichnet = false;
    for (int y = r.top() + 2; y < r.bottom() - 2 && !gezeichnet; ++y)
        for (int x = r.left() + 2; x < r.right() - 2; ++x)
            if (!weiss(x, y)) gezeichnet = true;
    EXPECT_TRUE(gezeichnet);

    // The same sheet of the same revision again: nothing rendered; a new size: rendered once more.
    flaeche.setze(c->dokument(), pbPlaene(*c)[0], c->dokumentRevision());
    flaeche.repaint();
    EXPECT_EQ(flaeche.renderungen(), 1);
    flaeche.setFixedSize(300, 300);
    flaeche.repaint();
    EXPECT_EQ(flaeche.renderungen(), 2);
}

// A picture is reused only while both the document revision and the sheet's own contents are
// unchanged. The test counts renderings, change signals and stored pictures to tell a hit from a
// new rendering.
TEST(PlanThumbnailCache, RendersOncePerRevisionAndSheetAndKeepsOthersWhenOneFails) {
    auto a = pbPlan("A");
    auto b = pbPlan("B", Blattformat::a3, Ausrichtung::hoch);
    auto c = pbController({a, b});
    // Declared before the cache because the renderer holds it by reference. Locals are destroyed
    // in reverse order, so the flag outlives the cache that may still call the renderer.
    bool scheitern = false;
    PlanThumbnailCache cache;
    // Uses the real PNG export but can be told to throw. The cache has to catch the exception and
    // answer with an empty result, as checked further down.
    cache.setzeRenderer([&](const CADDocument& d, const PlanEinstellungen& e, double dpi) {
        if (scheitern) throw std::runtime_error("kaputt");
        return CADPlanExport::png(d, e, dpi);
    });
    int gemeldet = 0;
    QObject::connect(&cache, &PlanThumbnailCache::geaendert, [&] { ++gemeldet; });
    const auto& d = c->dokument();
    const auto rev = c->dokumentRevision();

    const auto bild = cache.bild(a, d, rev);
    ASSERT_TRUE(bild);
    // The size matches 36 dots per inch for A4 landscape: 297 / 25.4 * 36 = 420.9 and 210 / 25.4 *
    // 36 = 297.6, rounded to 421 x 298.
    EXPECT_EQ(bild->size(), QSize(421, 298));
    ASSERT_TRUE(cache.bild(b, d, rev));
    EXPECT_EQ(cache.renderungen(), 2);
    // The signal comes once per rendering. The hit below leaves both counters at 2, so a listener
    // that asks for the picture again does not set off an endless round.
    EXPECT_EQ(gemeldet, 2);
    EXPECT_EQ(cache.bild(a, d, rev)->size(), QSize(421, 298));
    EXPECT_EQ(cache.renderungen(), 2) << "a hit renders nothing";
    EXPECT_EQ(gemeldet, 2);

    // Same revision, renamed sheet: only that one again, the other stays.
    auto umbenannt = a;
    umbenannt.name = "A2";
    ASSERT_TRUE(cache.bild(umbenannt, d, rev));
    EXPECT_EQ(cache.renderungen(), 3);
    EXPECT_EQ(cache.anzahl(), 2u);

    // A failing sheet gives nothing and keeps nothing of itself; the other sheet's picture stays.
    scheitern = true;
    // The same sheet as b with another scale, so b's stored picture no longer fits. The failed
    // rendering also removes that outdated picture, which takes the count from 2 to 1.
    auto b2 = b;
    b2.einstellungen.massstab = Massstab::m1_100;
    EXPECT_FALSE(cache.bild(b2, d, rev));
    EXPECT_EQ(cache.anzahl(), 1u);
    // The renderer would still throw here, so getting a picture proves that it came from the
    // cache.
    EXPECT_TRUE(cache.bild(umbenannt, d, rev));
    scheitern = false;

    // A new revision (a document holding a NaN never equals itself, so no comparison of documents).
    aendereDokument(*c, [](CADDocument& x) { x.titel = "Anders"; });
    EXPECT_NE(c->dokumentRevision(), rev);
    // The document is read from the controller again after the change, together with its new
    // revision. The two must belong together, because the revision is what marks a picture as
    // outdated.
    ASSERT_TRUE(cache.bild(umbenannt, c->dokument(), c->dokumentRevision()));
    EXPECT_EQ(cache.anzahl(), 1u) << "the other sheet's picture was dropped";
    const int vorher = cache.renderungen();
    ASSERT_TRUE(cache.bild(b, c->dokument(), c->dokumentRevision()));
    EXPECT_EQ(cache.renderungen(), vorher + 1);
}

// The empty plan area shows its message, captions, choices and button in the language switched to.
TEST(PlanLeerzustand, TextsFollowALanguageChange) {
    kelvo::app::test::SprachWechsel sprache;
    auto c = pbController({}, "sanierungHausbau");
    PlanLeerzustand leer(*c);
    leer.show();
    const QString knopfDe = leer.anlegen()->text();
    const QString hochDe = leer.ausrichtungWahl()->itemText(0);
    // The label is fetched once and read again after the language change. This relies on the empty
    // state changing its texts in place; if it built new labels, the pointer would dangle.
    const auto* nachricht = leer.findChildren<QLabel*>().front();
    const QString nachrichtDe = nachricht->text();
    sprache.zu(kelvo::ui::AppLanguage::en);
    planDrehe();
    EXPECT_NE(leer.anlegen()->text(), knopfDe);
    EXPECT_EQ(leer.anlegen()->accessibleName(), leer.anlegen()->text());
    EXPECT_NE(leer.ausrichtungWahl()->itemText(0), hochDe);
    EXPECT_NE(nachricht->text(), nachrichtDe);
    // Landscape is still index 1 although the entry's words have changed, so retranslating must
    // not lose the selection or fall back to the first entry.
    EXPECT_EQ(leer.ausrichtungWahl()->currentIndex(), 1) << "the choice stays";
    for (QComboBox* wahl : {leer.blattWahl(), leer.ausrichtungWahl(), leer.massstabWahl()})
        EXPECT_FALSE(wahl->accessibleName().isEmpty());
    // The third label is the caption of the orientation box. The box takes its accessible name
    // from the same words, so both have to change together.
    EXPECT_EQ(leer.findChildren<QLabel*>().at(2)->text(), leer.ausrichtungWahl()->accessibleName());
}

// The list is built once per change of the plans; a language change builds it again in the new words.
TEST(PlanSeitenleiste, TextsFollowALanguageChange) {
    kelvo::app::test::SprachWechsel sprache;
    auto c = pbController({}, "sanierungHausbau");
    PlanThumbnailCache cache;
    PlanSeitenleiste liste(*c, cache, kelvo::app::test::planDienste(std::make_shared<PlanGefragt>()));
    liste.show();
    ASSERT_NE(liste.keinePlaene(), nullptr);
    ASSERT_EQ(liste.keinePlaene()->text(), QStringLiteral("Noch kein Plan. Lege ein erstes Blatt an."));
    sprache.zu(kelvo::ui::AppLanguage::en);
    planDrehe();
    // The note is fetched again rather than kept from before, because the language change builds
    // the list anew and the earlier label may be gone.
    ASSERT_NE(liste.keinePlaene(), nullptr);
    EXPECT_EQ(liste.keinePlaene()->text(), QStringLiteral("No sheet yet. Create a first sheet."));
    ASSERT_NE(liste.keineSaetze(), nullptr);
    EXPECT_EQ(liste.keineSaetze()->text(), QStringLiteral("No sheet set yet."));
}

// Follows the list from empty to three sheets and back to empty. Rows are fetched again through
// zeilen() after each change, since the list is rebuilt and earlier row pointers must not be kept.
TEST(PlanSeitenleiste, EmptyListThenNewSheetsChoiceAndDeletionOneStepEach) {
    auto c = pbController({}, "sanierungHausbau");
    PlanThumbnailCache cache;
    PlanSeitenleiste liste(*c, cache, kelvo::app::test::planDienste(std::make_shared<PlanGefragt>()));
    liste.resize(260, 700);
    liste.show();
    ASSERT_NE(liste.keinePlaene(), nullptr);
    ASSERT_NE(liste.keineSaetze(), nullptr);
    // Both notes in the callout size.
    EXPECT_EQ(liste.keinePlaene()->font().pixelSize(), 12);
    EXPECT_EQ(liste.keineSaetze()->font().pixelSize(), 12);
    // A set is made from the sheets there are, so the button stays disabled while there is none.
    EXPECT_FALSE(liste.neuerSatzKnopf()->isEnabled());

    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(liste.neuerPlanKnopf(), Qt::LeftButton);
        planDrehe();
    }
    EXPECT_EQ(c->anzahlUndoSchritte(), 3);
    auto plaene = pbPlaene(*c);
    ASSERT_EQ(plaene.size(), 3u);
    EXPECT_EQ(plaene[0].einstellungen.blattformat, Blattformat::a3);
    EXPECT_EQ(plaene[0].einstellungen.ausrichtung, Ausrichtung::quer);
    EXPECT_EQ(plaene[0].name, kelvo::ui::L10n::string("cad.plan.neuerPlanName", std::string("A3"),
                                                      pbText("cad.plan.ausrichtungName.quer")));
    // The first sheet's name has no number; the third one's carries a 3, so sheets of the same
    // format and orientation can be told apart.
    EXPECT_EQ(plaene[2].name,
              kelvo::ui::L10n::string("cad.plan.neuerPlanNameNummer", std::int64_t{3}, std::string("A3"),
                                      pbText("cad.plan.ausrichtungName.quer")));
    ASSERT_EQ(liste.zeilen().size(), 3u);
    EXPECT_EQ(liste.keinePlaene(), nullptr);
    EXPECT_TRUE(liste.zeilen()[2].aktiv);
    ASSERT_NE(liste.zeilen()[2].miniatur, nullptr);
    // The thumbnail keeps the proportions of A3 landscape: 84 * 297 / 420 = 59.4, which gives 59
    // pixels of height.
    EXPECT_EQ(liste.zeilen()[2].miniatur->size(), QSize(84, 59));
    {
        // Scrolled to its end, the list ends with the new-set button: nothing is padded below it.
        liste.resize(260, 160);
        planDrehe();
        QScrollBar* leiste = liste.verticalScrollBar();
        ASSERT_GT(leiste->maximum(), 0);
        leiste->setValue(leiste->maximum());
        planDrehe();
        const QWidget* satzKnopf = liste.neuerSatzKnopf();
        // Maps the button's lower edge into the viewport. Equality with the viewport's height
        // means the button touches the bottom, with neither a gap below it nor a part cut off.
        EXPECT_EQ(satzKnopf->mapTo(liste.viewport(), QPoint(0, satzKnopf->height())).y(),
                  liste.viewport()->height());
        liste.resize(260, 700);
        planDrehe();
    }

    // A click on a row chooses its sheet (one step); undo takes the choice back.
    QTest::mouseClick(liste.zeilen()[1].flaeche, Qt::LeftButton, {}, QPoint(150, 5));
    planDrehe();
    EXPECT_EQ(c->dokument().aktiverPlanId, plaene[1].id);
    EXPECT_EQ(c->anzahlUndoSchritte(), 4);
    EXPECT_TRUE(liste.zeilen()[1].aktiv);
    EXPECT_FALSE(liste.zeilen()[2].aktiv);
    // The active row again changes nothing and takes no step.
    QTest::mouseClick(liste.zeilen()[1].flaeche, Qt::LeftButton, {}, QPoint(150, 5));
    planDrehe();
    EXPECT_EQ(c->dokument().aktiverPlanId, plaene[1].id);
    EXPECT_EQ(c->anzahlUndoSchritte(), 4);

    // Deleting the active second of three makes the first active; deleting another keeps the choice.
    liste.zeilen()[1].loeschen->click();
    planDrehe();
    EXPECT_EQ(c->anzahlUndoSchritte(), 5);
    plaene = pbPlaene(*c);
    ASSERT_EQ(plaene.size(), 2u);
    EXPECT_EQ(c->dokument().aktiverPlanId, plaene[0].id);
    // Row 1 is now the former third sheet, which is not active. The ids taken just before stay
    // usable for the comparison because they are copies, not references into the document.
    liste.zeilen()[1].loeschen->click();
    planDrehe();
    EXPECT_EQ(c->dokument().aktiverPlanId, plaene[0].id);
    liste.zeilen()[0].loeschen->click();
    planDrehe();
    // With the last sheet gone the stored choice must be empty too, or it would point to a sheet
    // that no longer exists.
    EXPECT_EQ(c->dokument().aktiverPlanId, std::nullopt);
    EXPECT_NE(liste.keinePlaene(), nullptr);
}

// A sheet's name is shown as typed, also when it looks like markup.
TEST(PlanSeitenleiste, SheetNamesAreShownAsWritten) {
    // The cases are a whole tag pair with a line break, an underlined word and an entity. As rich
    // text the last would read "A & B" instead of "A &amp; B".
    const std::vector<std::string> namen = {"<b>x</b> & <br>y", "<u>EG</u> Grundriss", "A &amp; B"};
    std::vector<CADPlan> plaene;
    for (const auto& n : namen)
        plaene.push_back(pbPlan(n));
    auto c = pbController(plaene);
    PlanThumbnailCache cache;
    PlanSeitenleiste liste(*c, cache, kelvo::app::test::planDienste(std::make_shared<PlanGefragt>()));
    ASSERT_EQ(liste.zeilen().size(), namen.size());
    for (std::size_t i = 0; i < namen.size(); ++i) {
        const QLabel* name = nullptr;
        // QLabel::text() returns the source string even when the label renders it as rich text.
        // Finding the label this way proves nothing about its display, so labelZeigt() is compared
        // separately below.
        for (const QLabel* l : liste.zeilen()[i].flaeche->findChildren<QLabel*>())
            if (l->text().toStdString() == namen[i]) name = l;
        ASSERT_NE(name, nullptr) << namen[i];
        EXPECT_EQ(kelvo::ui::test::labelZeigt(name).toStdString(), namen[i]);
    }
}

TEST(PlanSeitenleiste, SetsHoldEverySheetLoseDeletedOnesAndExportAsOnePdf) {
    kelvo::testwerkzeuge::TempOrdner ordner("kelvo-planbereich");
    auto a = pbPlan("A");
    auto b = pbPlan("B", Blattformat::a3);
    auto c3 = pbPlan("C", Blattformat::a4, Ausrichtung::hoch);
    auto c = pbController({a, b, c3});
    aendereDokument(*c, [&](CADDocument& d) {
        CADPlanBearbeitung::neuerBlattsatz(d);
        CADPlanBearbeitung::neuerBlattsatz(d);
    });
    // The test and the list's services share this object. The target path is set before the export
    // is clicked, and any warnings are read from it afterwards.
    auto gefragt = std::make_shared<PlanGefragt>();
    gefragt->ziel = ordner / "satz.pdf";
    PlanThumbnailCache cache;
    PlanSeitenleiste liste(*c, cache, kelvo::app::test::planDienste(gefragt));
    ASSERT_EQ(liste.satzZeilen().size(), 2u);
    EXPECT_EQ(liste.keineSaetze(), nullptr);
    EXPECT_EQ(liste.satzZeilen()[0].anzahl->text().toStdString(),
              kelvo::ui::L10n::string("cad.plan.blattsatz.alle", std::int64_t{3}));

    // Preparing the two sets may already have taken undo steps, so the test counts from here
    // instead of from 0.
    const int schritte = c->anzahlUndoSchritte();
    QTest::mouseClick(liste.neuerSatzKnopf(), Qt::LeftButton);
    planDrehe();
    EXPECT_EQ(c->anzahlUndoSchritte(), schritte + 1);
    auto saetze = CADPlaene::blattsaetze(c->dokument());
    ASSERT_EQ(saetze.size(), 3u);
    EXPECT_EQ(saetze[2].name, "Blattsatz 3");
    // A new set takes in all sheets, in the order they have in the document.
    EXPECT_EQ(saetze[2].planIds, (std::vector<UUID>{a.id, b.id, c3.id}));

    liste.satzZeilen()[2].exportieren->click();
    ASSERT_TRUE(std::filesystem::exists(*gefragt->ziel));
    EXPECT_TRUE(gefragt->warnungen.empty());
    // The page count needs an external program. Where it is absent the check is left out, except
    // on a CI machine, where that fails the test so the gap cannot go unnoticed.
    if (kelvo::testwerkzeuge::programmVorhanden("pdfinfo")) {
        const auto info = kelvo::testwerkzeuge::befehlsAusgabe("pdfinfo '" + gefragt->ziel->string() + "'");
        // The word boundary after the 3 keeps counts such as 30 from matching.
        EXPECT_TRUE(std::regex_search(info, std::regex(R"(Pages:\s+3\b)"))) << info;
    } else if (kelvo::testwerkzeuge::unterCI()) {
        FAIL() << "pdfinfo is missing";
    }

    // A deleted sheet leaves every set; an emptied set stays; deleting a set keeps the sheets.
    liste.zeilen()[1].loeschen->click();
    planDrehe();
    saetze = CADPlaene::blattsaetze(c->dokument());
    for (const auto& s : saetze)
        EXPECT_EQ(s.planIds, (std::vector<UUID>{a.id, c3.id}));
    liste.satzZeilen()[0].loeschen->click();
    planDrehe();
    EXPECT_EQ(CADPlaene::blattsaetze(c->dokument()).size(), 2u);
    EXPECT_EQ(pbPlaene(*c).size(), 2u);
    QTest::mouseClick(liste.neuerSatzKnopf(), Qt::LeftButton);
    planDrehe();
    // The number is the count of sets plus one: one of three was deleted, two are left, so the new
    // one is again number 3. A set's name therefore cannot serve as its key; the id has to.
    EXPECT_EQ(CADPlaene::blattsaetze(c->dokument()).back().name, "Blattsatz 3");
}

// The same menu entry is triggered with and without a wall in the document. Without one nothing
// would be seen in the elevation, so no sheet may be added; with one the new sheet is also made
// active.
TEST(PlanSeitenleiste, ElevationMenuAddsASheetOnlyWhereAWallIsSeen) {
    for (const bool mitWand : {false, true}) {
        auto c = pbController({});
        if (!mitWand) aendereDokument(*c, [](CADDocument& d) { d.waende.clear(); });
        PlanThumbnailCache cache;
        PlanSeitenleiste liste(*c, cache);
        QMenu* menue = liste.neueAnsichtKnopf()->menu();
        ASSERT_NE(menue, nullptr);
        ASSERT_EQ(menue->actions().size(), 4);
        EXPECT_EQ(menue->actions()[0]->text().toStdString(), pbText("cad.richtung.n"));
        EXPECT_EQ(menue->actions()[3]->text().toStdString(), pbText("cad.richtung.w"));
        // The entries run from north at index 0 to west at index 3. Index 2 is south, as the
        // stored direction confirms below.
        menue->actions()[2]->trigger();
        const auto plaene = pbPlaene(*c);
        ASSERT_EQ(plaene.size(), mitWand ? 1u : 0u);
        if (!mitWand) continue;
        EXPECT_EQ(plaene[0].einstellungen.planArt, PlanInhaltArt::ansicht);
        EXPECT_EQ(plaene[0].einstellungen.ansichtRichtung, Himmelsrichtung::s);
        EXPECT_EQ(c->dokument().aktiverPlanId, plaene[0].id);
    }
}

// Keeps the controller and the preview area together for the form tests. The area works on the
// controller by reference, so the member order matters: the area is declared last and therefore
// destroyed first.
struct FormHalter {
    std::shared_ptr<CADWerkzeugController> c;
    std::unique_ptr<PlanVorschauBereich> bereich;
    PlanEinstellungenForm* form() const { return bereich->form(); }
    // Returns a copy read from the document at each call, so it shows what was written and not
    // what the form displays. It needs an active sheet, because the result of aktiverPlan() is
    // dereferenced unchecked.
    PlanEinstellungen einstellungen() const { return CADPlaene::aktiverPlan(c->dokument())->einstellungen; }
};
// Returning the holder by value is harmless for the area's reference, since controller and area
// both live on the heap and only their pointers move.
FormHalter pbForm(CADPlan plan) {
    FormHalter h;
    h.c = pbController({std::move(plan)});
    h.bereich = std::make_unique<PlanVorschauBereich>(*h.c);
    h.bereich->resize(600, 700);
    h.bereich->show();
    planDrehe();
    return h;
}

TEST(PlanEinstellungenForm, FitHidesTheScaleRowNameWritesOnReturnOnly) {
    auto plan = pbPlan("Erdgeschoss");
    plan.einstellungen.massstab = Massstab::m1_100;
    auto h = pbForm(plan);
    PlanEinstellungenForm& f = *h.form();
    EXPECT_TRUE(f.zeigtZeile(f.massstabWahl()));
    EXPECT_TRUE(f.zeigtZeile(f.inhaltWahl()));
    EXPECT_FALSE(f.zeigtZeile(f.richtungWahl()));
    EXPECT_EQ(f.geschossWahl()->currentText().toStdString(), pbText("cad.plan.form.alleGeschosse"));

    f.einpassen()->click();
    planDrehe();
    EXPECT_TRUE(h.einstellungen().einpassen);
    // Fitting hides the scale but does not overwrite it, so 1:100 is still there when fitting is
    // switched off again.
    EXPECT_EQ(h.einstellungen().massstab, Massstab::m1_100);
    EXPECT_FALSE(f.zeigtZeile(f.massstabWahl()));
    EXPECT_EQ(h.c->anzahlUndoSchritte(), 1);

    // Typing writes nothing; Return writes name and title in one step; Return again adds none.
    f.name()->setFocus();
    // Selecting everything first makes the typed text replace the old name instead of being added
    // to it.
    f.name()->selectAll();
    QTest::keyClicks(f.name(), "Obergeschoss");
    EXPECT_EQ(h.c->anzahlUndoSchritte(), 1);
    QTest::keyClick(f.name(), Qt::Key_Return);
    planDrehe();
    EXPECT_EQ(h.c->anzahlUndoSchritte(), 2);
    const auto p = *CADPlaene::aktiverPlan(h.c->dokument());
    EXPECT_EQ(p.name, "Obergeschoss");
    EXPECT_EQ(p.einstellungen.titel, "Obergeschoss");
    // The text equals the stored name, so there is nothing to write and the count stays at 2.
    QTest::keyClick(f.name(), Qt::Key_Return);
    planDrehe();
    EXPECT_EQ(h.c->anzahlUndoSchritte(), 2);

    // Content: choosing the elevation brings the direction row with the stored direction.
    f.inhaltWahl()->setCurrentIndex(1);
    emit f.inhaltWahl()->activated(1);
    planDrehe();
    EXPECT_EQ(h.einstellungen().planArt, PlanInhaltArt::ansicht);
    EXPECT_TRUE(f.zeigtZeile(f.richtungWahl()));

    // Storey: choosing one and then "all storeys" clears it again.
    f.geschossWahl()->setCurrentIndex(1);
    emit f.geschossWahl()->activated(1);
    planDrehe();
    EXPECT_EQ(h.einstellungen().geschossId, h.c->dokument().geschosse[0].id);
    f.geschossWahl()->setCurrentIndex(0);
    emit f.geschossWahl()->activated(0);
    planDrehe();
    EXPECT_EQ(h.einstellungen().geschossId, std::nullopt);
}

TEST(PlanEinstellungenForm, SliderWritesOncePerDragAndOncePerKeyStep) {
    auto h = pbForm(pbPlan("Nord"));
    PlanEinstellungenForm& f = *h.form();
    // Slider and value label share a container, and it is the container that stands for the row.
    // Asking for the slider itself would not name the row.
    ASSERT_TRUE(f.zeigtZeile(f.winkel()->parentWidget()));
    QSlider& regler = *f.winkel();
    // While the slider is held down its value changes are not written. Releasing it with
    // setSliderDown(false) emits sliderReleased(), and the drag ends up as one undo step.
    regler.setSliderDown(true);
    for (int schritt = 1; schritt <= 3; ++schritt)
        regler.setValue(schritt);
    EXPECT_EQ(h.c->anzahlUndoSchritte(), 0) << "nothing while dragging";
    regler.setSliderDown(false);
    planDrehe();
    EXPECT_EQ(h.c->anzahlUndoSchritte(), 1);
    // One slider position stands for 5 degrees: position 3 is 15 degrees, and three key steps
    // further on it is 30.
    EXPECT_EQ(h.einstellungen().nordpfeilWinkelGrad, 15);
    EXPECT_EQ(f.winkelWert()->text(), QStringLiteral("15°"));

    regler.setFocus();
    // Keys do not hold the slider down, so there is no release to wait for and each key press is
    // its own step: 1 + 3 = 4. Undoing one takes back just 5 degrees.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(&regler, Qt::Key_Right);
        planDrehe();
    }
    EXPECT_EQ(h.c->anzahlUndoSchritte(), 4);
    EXPECT_EQ(h.einstellungen().nordpfeilWinkelGrad, 30);
    h.c->rueckgaengig();
    EXPECT_EQ(h.einstellungen().nordpfeilWinkelGrad, 25);

    // The north arrow off hides the angle row.
    f.nordpfeil()->click();
    planDrehe();
    EXPECT_FALSE(f.zeigtZeile(f.winkel()->parentWidget()));

    struct Fall {
        double grad;
        const char* text;
    };
    // The fraction is cut off towards zero, so 12.5 gives 12 and -7.9 gives -7, and 360 is not
    // wrapped to 0. NaN, infinity and 1e300 get a dash, because converting a value outside the
    // integer's range is undefined in C++.
    for (const Fall& fall : {Fall{12.5, "12°"}, Fall{-7.9, "-7°"}, Fall{360, "360°"},
                             Fall{std::numeric_limits<double>::quiet_NaN(), "—"},
                             Fall{std::numeric_limits<double>::infinity(), "—"}, Fall{1e300, "—"}})
        EXPECT_EQ(PlanEinstellungenForm::winkelText(fall.grad).toStdString(), fall.text) << fall.grad;
}

TEST(PlanEinstellungenForm, SectionSheetHasNoContentRowsAndAGoneSheetWritesNothing) {
    auto plan = pbPlan("Schnitt A");
    // The section id makes this a section sheet. Its content is fixed by the section, so the
    // content and direction rows go, while storey and north arrow can still be chosen.
    plan.einstellungen.schnittId = UUID::generate();
    plan.einstellungen.planArt = PlanInhaltArt::schnitt;
    auto h = pbForm(plan);
    PlanEinstellungenForm& f = *h.form();
    EXPECT_FALSE(f.zeigtZeile(f.inhaltWahl()));
    EXPECT_FALSE(f.zeigtZeile(f.richtungWahl()));
    EXPECT_TRUE(f.zeigtZeile(f.geschossWahl()));
    EXPECT_TRUE(f.zeigtZeile(f.nordpfeil()));

    // The sheet vanishes behind the form's back: a choice writes nothing and takes no step.
    aendereDokument(*h.c, [](CADDocument& d) { d.plaene.clear(); });
    const int schritte = h.c->anzahlUndoSchritte();
    f.blattWahl()->setCurrentIndex(3);
    emit f.blattWahl()->activated(3);
    EXPECT_EQ(h.c->anzahlUndoSchritte(), schritte);
}

TEST(PlanVorschauBereich, ContextTargetOfTheSelection) {
    auto c = pbController({pbPlan("A")});
    PlanVorschauBereich bereich(*c);
    EXPECT_EQ(bereich.kontextZiel(), CADKontextZiel::leereFlaeche({0, 0}));
    const UUID wand = c->dokument().waende[0].id;
    c->setzeAuswahl(CADAuswahl::wand(wand));
    EXPECT_EQ(bereich.kontextZiel(), CADKontextZiel::element(CADKontextZiel::Art::wand, wand));
    // For these two kinds, here with ids that are not in the document, the target falls back to
    // the empty area at the origin instead of naming an element.
    for (const auto art : {CADAuswahl::Art::treppe, CADAuswahl::Art::polyeder}) {
        c->setzeAuswahl(CADAuswahl{art, UUID::generate()});
        EXPECT_EQ(bereich.kontextZiel(), CADKontextZiel::leereFlaeche({0, 0}));
    }
    // The caller owns the menu that kontextmenue() returns, hence the unique_ptr. The current
    // selection has no target of its own, and the menu must still have entries.
    std::unique_ptr<QMenu> menue(bereich.kontextmenue());
    ASSERT_NE(menue, nullptr);
    EXPECT_FALSE(menue->actions().isEmpty());
}

TEST(PlanVorschauBereich, WithoutASheetTheSpaceBelowHasNoMinimumAndTheFormStartsAgainFromTheName) {
    auto c = pbController({pbPlan("Eins")});
    PlanVorschauBereich bereich(*c);
    bereich.resize(600, 800);
    bereich.show();
    planDrehe();
    // The reference stays in use through the empty state and back, so the area has to keep this
    // form and refill it rather than create another.
    PlanEinstellungenForm& form = *bereich.form();
    EXPECT_GE(bereich.widget(1)->minimumSizeHint().height(), 220);
    // Typed without Return, then the only sheet goes and comes back by undo: the form is shown anew.
    form.name()->setText(QStringLiteral("Ungesichert"));
    // Deletes through the document step and not through a button, so the preview area must notice
    // the change from the controller alone.
    ASSERT_TRUE(CADPlanSchritte::loesche(*c, pbPlaene(*c)[0].id));
    planDrehe();
    ASSERT_TRUE(bereich.zeigtLeerzustand());
    // Gives the lower part no height at all. While a sheet is shown its form claims at least 220
    // pixels; the empty space must give way below that.
    bereich.setSizes({800, 0});
    planDrehe();
    EXPECT_LT(bereich.sizes()[1], 220) << "the empty space takes no minimum height";
    c->rueckgaengig();
    planDrehe();
    ASSERT_FALSE(bereich.zeigtLeerzustand());
    EXPECT_EQ(form.name()->text(), QStringLiteral("Eins"));
}

// List, preview and form share one controller, and a change made in one reaches the others through
// the document. The test makes its choices in the list and reads the results from the form and the
// page.
TEST(PlanBereichView, ListPreviewAndFormFollowEachOtherAndTheDividerKeepsItsBounds) {
    auto c =
        pbController({pbPlan("Eins"), pbPlan("Zwei"), pbPlan("Drei", Blattformat::a4, Ausrichtung::hoch)});
    PlanBereichView view(c);
    view.resize(1000, 720);
    view.show();
    planDrehe();
    PlanSeitenleiste& liste = *view.seitenleiste();
    PlanEinstellungenForm& form = *view.vorschauBereich()->form();
    // Without a stored choice the first sheet is the active one in list, preview and form.
    EXPECT_TRUE(liste.zeilen()[0].aktiv);
    EXPECT_EQ(form.name()->text(), QStringLiteral("Eins"));

    // A name typed without Return is dropped when another sheet is chosen.
    form.name()->setText(QStringLiteral("Ungesichert"));
    QTest::mouseClick(liste.zeilen()[2].flaeche, Qt::LeftButton, {}, QPoint(150, 5));
    planDrehe();
    EXPECT_EQ(form.name()->text(), QStringLiteral("Drei"));
    const QRectF seite = view.vorschauBereich()->vorschau()->flaeche()->seitenRahmen();
    EXPECT_LT(seite.width(), seite.height()) << "the portrait sheet is previewed";

    // Deleting the active sheet shows the first remaining one; deleting the last the first-sheet state.
    liste.zeilen()[2].loeschen->click();
    planDrehe();
    EXPECT_EQ(form.name()->text(), QStringLiteral("Eins"));
    // Row 0 is fetched again in each round, because the list is rebuilt after a deletion and the
    // remaining sheet moves up.
    for (int i = 0; i < 2; ++i) {
        liste.zeilen()[0].loeschen->click();
        planDrehe();
    }
    EXPECT_TRUE(view.vorschauBereich()->zeigtLeerzustand());
    EXPECT_EQ(view.vorschauBereich()->kontextmenue(), nullptr);

    // Asks for a list narrower and then wider than allowed. The splitter has to hold it between
    // listeMin and listeMax both times.
    view.setSizes({50, 950});
    planDrehe();
    EXPECT_GE(liste.width(), PlanBereichView::listeMin);
    view.setSizes({700, 300});
    planDrehe();
    EXPECT_LE(liste.width(), PlanBereichView::listeMax);
}

TEST(PlanBereichViewBild, BeideThemen) {
    const QDir bilder(QStringLiteral(KELVO_BINARY_DIR "/pictures/cad-plan"));
    for (const DT::Theme* thema : {&DT::Themes::light(), &DT::Themes::dark()}) {
        // Each theme gets its own controller and view, so the thumbnail count below holds only the
        // pictures of this round.
        auto c = pbController({pbPlan("Erdgeschoss"), pbPlan("Ansicht Süd", Blattformat::a3)});
        aendereDokument(*c, [](CADDocument& d) { CADPlanBearbeitung::neuerBlattsatz(d); });
        PlanBereichView view(c);
        view.resize(1000, 720);
        const QImage bild = kelvo::ui::test::themenBild(view, bilder, QStringLiteral("plan-bereich"), *thema);
        ASSERT_EQ(bild.size(), QSize(1000, 720));
        const int liste = view.seitenleiste()->width();
        EXPECT_GE(liste, PlanBereichView::listeMin);
        EXPECT_LE(liste, PlanBereichView::listeMax);
        // The page in the preview: white paper right of the list.
        const QRect seite = view.vorschauBereich()->vorschau()->flaeche()->seitenRahmen().toRect().translated(
            view.vorschauBereich()->vorschau()->flaeche()->mapTo(&view, QPoint(0, 0)));
        ASSERT_FALSE(seite.isEmpty());
        EXPECT_GT(seite.left(), liste);
        // Three pixels inside the corner is clear of the paper's edge, and the page must be white
        // in the dark theme too.
        EXPECT_EQ(bild.pixel(seite.left() + 3, seite.top() + 3), qRgb(255, 255, 255));
        // Both rows carry a thumbnail; the first one is outlined in the accent.
        ASSERT_EQ(view.seitenleiste()->zeilen().size(), 2u);
        EXPECT_NE(view.seitenleiste()->zeilen()[1].miniatur, nullptr);
        EXPECT_EQ(view.thumbnails().anzahl(), 2u);
    }
    // Empty document: the first-sheet state in the same frame.
    for (const DT::Theme* thema : {&DT::Themes::light(), &DT::Themes::dark()}) {
        auto leer = pbController({});
        PlanBereichView view(leer);
        view.resize(1000, 720);
        kelvo::ui::test::themenBild(view, bilder, QStringLiteral("plan-bereich-leer"), *thema);
        EXPECT_TRUE(view.vorschauBereich()->zeigtLeerzustand());
        // isVisible() is true only if all parents are shown as well, so this also proves that the
        // button can be seen in the full frame.
        EXPECT_TRUE(view.vorschauBereich()->leerzustand()->anlegen()->isVisible());
    }
}

} // namespace plan_bereich_tests
