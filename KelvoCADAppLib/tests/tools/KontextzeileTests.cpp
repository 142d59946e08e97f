// The context row and the modify fields on the offscreen platform, and the demo tile: state and
// title, wall fields, modify parameters and refusals, body controls, the tile's scale, steps and
// pictures in both themes.
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADKoerper.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCADAppLib/tests/support/CADAppStateTestHilfen.hpp"
#include "KelvoCADAppLib/tests/support/SprachWechsel.hpp"
#include "KelvoCADAppLib/tools/CADAenderFelder.hpp"
#include "KelvoCADAppLib/tools/CADKontextzeile.hpp"
#include "KelvoCADAppLib/tools/DemoKachelGeometrie.hpp"
#include "KelvoCADAppLib/tools/DemoKachelView.hpp"
#include "KelvoCADAppLib/tools/PaletteFeld.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/palettes/KelvoContextBar.hpp"
#include "KelvoUI/qt/tests/ThemenBild.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <vector>

namespace kontextzeile_tests {

using namespace kelvo::app;
using namespace kelvo::cad;
using kelvo::UUID;
namespace DT = kelvo::ui::DesignTokens;
using kelvo::ui::KelvoContextZustand;

// Drives the context row, the modify fields and the demo tile through their real child widgets,
// then reads the result back from the controller or the labels. A change of tool, selection or
// document goes to the controller first; drehe() then runs the queued events so that the widgets
// catch up before they are checked. Typed values go through eingeben(), which ends with Return.
// The demo tile gets its ticks from a Uhr, so its steps advance only when a test says so. Several
// tests compare with German texts and need that language in force.
void drehe() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Types into the field and presses Return.
void eingeben(PaletteFeld* f, const QString& text) {
    // A fatal assertion leaves only this helper. The calling test goes on with the failure
    // recorded.
    ASSERT_NE(f, nullptr);
    // Without the selection the typed digits would be added to the old value instead of replacing
    // it.
    f->eingabe()->selectAll();
    QTest::keyClicks(f->eingabe(), text);
    QTest::keyClick(f->eingabe(), Qt::Key_Return);
}

// The id has to be one that mitId() knows, because its result is dereferenced without a check.
std::shared_ptr<CADWerkzeugController> mitAenderung(const char* id) {
    auto c = std::make_shared<CADWerkzeugController>();
    c->waehle(*CADAenderWerkzeug::mitId(id));
    return c;
}

TEST(CADAenderFelder, FactorFieldStartsAt2AndReadsCommaDecimals) {
    auto c = mitAenderung("skalieren");
    CADAenderFelder felder(c, CADVerformenArt::skalieren);
    ASSERT_EQ(felder.felder().size(), 3u);
    EXPECT_EQ(felder.felder()[0]->eingabe()->text(), QStringLiteral("2.00"));
    EXPECT_EQ(felder.felder()[1]->eingabe()->text(), QStringLiteral("0"));
    eingeben(felder.felder()[0], QStringLiteral("12,5"));
    EXPECT_DOUBLE_EQ(c->aenderParameter().faktor, 12.5);
    // Text that is not a number is dropped, and the controller keeps the last good value, 12.5.
    eingeben(felder.felder()[0], QStringLiteral("abc"));
    EXPECT_DOUBLE_EQ(c->aenderParameter().faktor, 12.5);
    // X alone gives a reference point with y 0; the centre button takes it away again.
    eingeben(felder.felder()[1], QStringLiteral("300"));
    EXPECT_EQ(c->aenderParameter().bezug, (CADPoint{300, 0}));
    // Found by object name: if the button is renamed, findChild() returns null and this line
    // crashes instead of failing.
    felder.findChild<QPushButton*>(QStringLiteral("cad.verformen.bezugMitte"))->click();
    EXPECT_FALSE(c->aenderParameter().bezug);
    // A text that begins with "cad." would be a bare key, meaning that no translation was found.
    EXPECT_FALSE(felder.anwenden()->text().startsWith(QStringLiteral("cad.")));
    // The fields are never shown here, so isVisible() would be false for each child. isVisibleTo()
    // asks whether the line would appear together with its parent.
    EXPECT_FALSE(felder.fehlerZeile()->isVisibleTo(&felder));
}

TEST(CADAenderFelder, AStretchWithOneCornerIsRefusedAndSaysWhy) {
    auto c = mitAenderung("strecken");
    CADAenderFelder felder(c, CADVerformenArt::strecken);
    ASSERT_EQ(felder.felder().size(), 6u);
    eingeben(felder.felder()[0], QStringLiteral("500"));
    // Only the X of the first corner was typed. The missing Y counts as 0, and the second corner
    // stays unset, which is the reason for the refusal below.
    EXPECT_EQ(c->aenderParameter().fensterA, (CADPoint{500, 0}));
    EXPECT_FALSE(c->aenderParameter().fensterB);
    // A line is added and selected so that the refusal comes from the missing corner and not from
    // an empty selection.
    aendereDokument(*c, [](CADDocument& d) {
        CADLinie l(UUID(), d.ebenen[0].id, CADPoint{}, {1000, 0}, 0);
        d.linien = {l};
    });
    c->waehle(CADAuswahl::linie(c->dokument().linien[0].id));
    felder.anwenden()->click();
    // The controller keeps the reason as a text key; the row turns it into a sentence once the
    // events have run.
    EXPECT_EQ(c->aenderLetzterGrund(), "cad.verformen.fehler.fenster");
    drehe();
    EXPECT_TRUE(felder.fehlerZeile()->isVisibleTo(&felder));
    EXPECT_EQ(felder.fehlerZeile()->text(), CADAenderFelder::fehlerText("cad.verformen.fehler.fenster", {}));
    EXPECT_FALSE(felder.fehlerZeile()->text().startsWith(QStringLiteral("cad.")));
    // The unsupported-type text names the element type.
    EXPECT_TRUE(CADAenderFelder::fehlerText("cad.verformen.fehler.typ", std::string("Treppe"))
                    .contains(QStringLiteral("Treppe")));
}

TEST(CADAenderFelder, EachOperationShowsItsOwnControls) {
    const struct {
        CADVerformenArt art;
        std::size_t felder;
        const char* erstes;
    } faelle[] = {
        {CADVerformenArt::versatz, 1, "100"},  {CADVerformenArt::abrunden, 1, "100"},
        {CADVerformenArt::fase, 1, "100"},     {CADVerformenArt::trimmen, 0, ""},
        {CADVerformenArt::verlaengern, 0, ""},
    };
    for (const auto& f : faelle) {
        auto c = std::make_shared<CADWerkzeugController>();
        CADAenderFelder felder(c, f.art);
        ASSERT_EQ(felder.felder().size(), f.felder);
        if (f.felder) {
            EXPECT_EQ(felder.felder()[0]->eingabe()->text(), QString::fromLatin1(f.erstes));
        }
        // Compares presence with the expected kind, so it also fails when the end menu turns up
        // for an operation other than trimming. The next check does the same for the offset's side
        // buttons.
        EXPECT_EQ(felder.ende() != nullptr, f.art == CADVerformenArt::trimmen);
        EXPECT_EQ(felder.seite(true) != nullptr, f.art == CADVerformenArt::versatz);
    }
    // Chamfer and offset share their distance; the side and the end to remove are written at once.
    auto c = std::make_shared<CADWerkzeugController>();
    CADAenderFelder fase(c, CADVerformenArt::fase);
    eingeben(fase.felder()[0], QStringLiteral("40"));
    // Built after the 40 was typed and on the same controller, so it shows that the distance is
    // kept there and not in the fields.
    CADAenderFelder versatz(c, CADVerformenArt::versatz);
    EXPECT_EQ(versatz.felder()[0]->eingabe()->text(), QStringLiteral("40"));
    versatz.seite(false)->click();
    EXPECT_FALSE(c->aenderParameter().links);
    CADAenderFelder trimmen(c, CADVerformenArt::trimmen);
    trimmen.ende()->setCurrentIndex(2);
    // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user, so
    // the signal is sent by hand.
    emit trimmen.ende()->activated(2);
    EXPECT_EQ(c->aenderParameter().entferneEnde, WandAnkerEnde::ende);
}

TEST(CADKontextzeile, TitleAndStateFollowTheToolAndTheSelection) {
    test::Fenster f;
    // The row is built before anything is selected, so the later checks pass only if it follows
    // the controller by itself.
    CADKontextzeile zeile(*f);
    const auto c = f->aktiv()->ablage().controller();
    EXPECT_EQ(CADKontextzeile::zustand(*c), KelvoContextZustand::keineAuswahl);
    EXPECT_EQ(zeile.bar()->titel(),
              QString::fromStdString(kelvo::ui::titel(KelvoContextZustand::keineAuswahl)));
    // The wall is put straight into the document, because drawing it would change the tool whose
    // state is being checked.
    aendereDokument(*c, [](CADDocument& d) {
        Wand w(UUID(), d.geschosse[0].id, d.ebenen[0].id, CADPoint(), {4000, 0}, 200, 2800,
               WandAusrichtung::mittig, "", "vollwand");
        d.waende = {w};
    });
    c->waehle(CADAuswahl::wand(c->dokument().waende[0].id));
    drehe();
    EXPECT_EQ(zeile.bar()->zustand(), KelvoContextZustand::auswahl);
    EXPECT_EQ(zeile.bar()->titel(), QString::fromStdString(kelvo::ui::titel(KelvoContextZustand::auswahl)));
    // A modify tool with an operation: its name and its fields; move: its name, no fields.
    c->waehle(*CADAenderWerkzeug::mitId("trimmen"));
    drehe();
    EXPECT_EQ(zeile.bar()->zustand(), KelvoContextZustand::form);
    EXPECT_EQ(zeile.bar()->titel(), QStringLiteral("Stutzen"));
    ASSERT_NE(zeile.aenderFelder(), nullptr);
    EXPECT_EQ(zeile.aenderFelder()->art(), CADVerformenArt::trimmen);
    c->waehle(*CADAenderWerkzeug::mitId("verschieben"));
    drehe();
    EXPECT_EQ(c->aktivesWerkzeug(), Werkzeug::verschieben);
    EXPECT_EQ(zeile.bar()->titel(), QStringLiteral("Verschieben"));
    // The trim fields were there a moment ago, so this also checks that they are taken away when
    // the tool changes.
    EXPECT_EQ(zeile.aenderFelder(), nullptr);
    EXPECT_EQ(zeile.wandDickeFeld(), nullptr);
    EXPECT_EQ(zeile.koerperMenue(), nullptr);
}

TEST(CADKontextzeile, WallFieldsStoreAtLeastOneMillimetre) {
    test::Fenster f;
    CADKontextzeile zeile(*f);
    const auto c = f->aktiv()->ablage().controller();
    c->aktivesWerkzeug.setze(Werkzeug::wand);
    drehe();
    ASSERT_NE(zeile.wandDickeFeld(), nullptr);
    EXPECT_EQ(zeile.wandDickeFeld()->eingabe()->text(), QStringLiteral("200"));
    EXPECT_EQ(zeile.wandHoeheFeld()->eingabe()->text(), QStringLiteral("2800"));
    // The rows run in order on one field and build on each other: "abc" expects 240 because the
    // row before left it there. "0", "-5" and "0,5" are all raised to 1.
    const struct {
        const char* text;
        double dicke;
    } faelle[] = {{"0", 1}, {"-5", 1}, {"0,5", 1}, {"240", 240}, {"abc", 240}, {"365,5", 365.5}};
    for (const auto& fall : faelle) {
        eingeben(zeile.wandDickeFeld(), QString::fromLatin1(fall.text));
        EXPECT_DOUBLE_EQ(c->wandDicke(), fall.dicke) << fall.text;
    }
    eingeben(zeile.wandHoeheFeld(), QStringLiteral("3000"));
    EXPECT_DOUBLE_EQ(c->wandHoehe(), 3000);
    drehe();
    // The field shows whole millimetres while the controller keeps the fraction: 365.5 is stored
    // and 366 is shown.
    EXPECT_EQ(zeile.wandDickeFeld()->eingabe()->text(), QStringLiteral("366"));
}

TEST(CADKontextzeile, VisualisationDocumentsGetTheBodyMenuAndPushPull) {
    test::Fenster f;
    const auto c = f->aktiv()->ablage().controller();
    c->zweckSetzen(CADZweck::visualisierung);
    CADKontextzeile zeile(*f);
    ASSERT_NE(zeile.koerperMenue(), nullptr);
    ASSERT_NE(zeile.koerperMenue()->menu(), nullptr);
    EXPECT_EQ(zeile.koerperMenue()->menu()->actions().size(), 5);
    // Without bodies push/pull does nothing; with two it takes the first even when the second is selected.
    zeile.pushPullKnopf()->click();
    // The click on an empty document must not leave a selection behind.
    EXPECT_FALSE(c->auswahl());
    // The first two entries each add a body, which gives the two that the next check counts.
    zeile.koerperMenue()->menu()->actions()[0]->trigger();
    zeile.koerperMenue()->menu()->actions()[1]->trigger();
    ASSERT_EQ(c->dokument().koerper.size(), 2u);
    c->waehle(CADAuswahl::koerper(c->dokument().koerper[1].id));
    zeile.pushPullKnopf()->click();
    EXPECT_EQ(c->auswahl(), CADAuswahl::koerper(c->dokument().koerper[0].id));
    EXPECT_EQ(c->inspektorFokus(), CADInspektorFeld::koerperPushPull);
}

TEST(CADKontextzeileBild, BothThemes) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/cad-tools"));
    for (const DT::Theme* thema : {&DT::Themes::light(), &DT::Themes::dark()}) {
        // A new window for each theme, so the second round starts with the wall tool again and not
        // with the scale tool left by the first.
        test::Fenster f;
        const auto c = f->aktiv()->ablage().controller();
        c->aktivesWerkzeug.setze(Werkzeug::wand);
        CADKontextzeile wand(*f);
        wand.resize(640, 30);
        const QImage a =
            kelvo::ui::test::themenBild(wand, ordner, QStringLiteral("context-row-wall"), *thema);
        EXPECT_EQ(a.size(), QSize(640, 30));
        ASSERT_NE(wand.wandDickeFeld(), nullptr);
        EXPECT_TRUE(wand.wandDickeFeld()->isVisible());
        c->waehle(*CADAenderWerkzeug::mitId("skalieren"));
        drehe();
        const QImage b =
            kelvo::ui::test::themenBild(wand, ordner, QStringLiteral("context-row-scale"), *thema);
        ASSERT_NE(wand.aenderFelder(), nullptr);
        EXPECT_TRUE(wand.aenderFelder()->anwenden()->isVisible());
        // Not blank: the title's text colour shows somewhere in the row.
        EXPECT_NE(a, b);
    }
}

// A clock the test ticks itself.
struct Uhr final : DemoKachelTakt {
    // Both pointers lead to variables of the test, which have to be declared before the tile so
    // that they are still there when it is destroyed.
    int* periode;
    std::function<void()>* tick;
    Uhr(int* p, std::function<void()>* t)
        : periode(p)
        , tick(t) {}
    // Nothing is timed here. The callback is only put where the test can call it.
    void starten(int ms, std::function<void()> t) override {
        *periode = ms;
        *tick = std::move(t);
    }
    // An emptied callback is how the tests see that the tile has stopped its clock.
    void anhalten() override { *tick = nullptr; }
};

TEST(DemoKachel, TheSquareFitsTheCanvasWithAnEightPixelMargin) {
    // 108 by 76 less 8 on each side leaves 92 by 60. The smaller side decides: 60 / 100 = 0.6.
    EXPECT_DOUBLE_EQ(DemoKachelGeometrie::massstab(108, 76), 0.6);
    // The square is 60 wide and centred, so x runs from (108 - 60) / 2 = 24 to 84. The y axis is
    // turned over: 0 lands at the bottom, 68, and 100 at the top, 8.
    const CADPoint a = DemoKachelGeometrie::abbilden({0, 0}, 108, 76);
    const CADPoint b = DemoKachelGeometrie::abbilden({100, 100}, 108, 76);
    EXPECT_NEAR(a.x, 24, 1e-9);
    EXPECT_NEAR(a.y, 68, 1e-9);
    EXPECT_NEAR(b.x, 84, 1e-9);
    EXPECT_NEAR(b.y, 8, 1e-9);
}

TEST(DemoKachel, StepsAdvanceOnEveryTickWhileShown) {
    int periode = 0;
    std::function<void()> tick;
    DemoKachelView kachel(Werkzeug::wand, 0, 2.5, std::make_unique<Uhr>(&periode, &tick));
    // Building the tile does not start the clock; showing it does, and hiding it stops it again.
    EXPECT_FALSE(tick);
    kachel.show();
    ASSERT_TRUE(tick);
    // The period is given to the tile in seconds and reaches the clock in milliseconds: 2.5
    // becomes 2500.
    EXPECT_EQ(periode, 2500);
    std::vector<int> folge{kachel.schrittIndex()};
    for (int i = 0; i < 3; ++i) {
        tick();
        folge.push_back(kachel.schrittIndex());
    }
    // The wall has three steps, so the third tick wraps from 2 to 0.
    EXPECT_EQ(folge, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(kachel.titel()->text(), QStringLiteral("Wand"));
    EXPECT_EQ(kachel.schrittText()->text(), QStringLiteral("Startpunkt klicken"));
    kachel.hide();
    EXPECT_FALSE(tick);
    // An index past the last step shows the last step's text until the next tick.
    DemoKachelView zwei(Werkzeug::durchgang, 5, 1.0, std::make_unique<Uhr>(&periode, &tick));
    // The passage has two steps, so index 5 is shown as step 1, the last one. The index itself is
    // not corrected until weiter() takes it to 0.
    EXPECT_EQ(zwei.gezeigterSchritt(), 1);
    EXPECT_EQ(zwei.schrittText()->text(), QStringLiteral("Durchgang in die Wand setzen"));
    zwei.weiter();
    EXPECT_EQ(zwei.schrittIndex(), 0);
}

// What accessibility reads of the tile: one element with its hint as name holding the two texts,
// without the drawing and the step dots.
void sammleObjekte(QAccessibleInterface* zugang, std::vector<QObject*>& alle) {
    for (int i = 0; i < zugang->childCount(); ++i) {
        QAccessibleInterface* kind = zugang->child(i);
        // Goes down depth first and lists the descendants only; the element passed in at the start
        // is not among them.
        alle.push_back(kind->object());
        sammleObjekte(kind, alle);
    }
}

TEST(DemoKachel, OnlyTheTextsReachAccessibility) {
    int periode = 0;
    std::function<void()> tick;
    DemoKachelView kachel(Werkzeug::wand, 1, 2.5, std::make_unique<Uhr>(&periode, &tick));
    kachel.show();
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(&kachel);
    ASSERT_NE(zugang, nullptr);
    EXPECT_EQ(zugang->role(), QAccessible::Grouping);
    EXPECT_EQ(zugang->text(QAccessible::Name), werkzeugText("cad.demo.kachel.hinweis"));
    std::vector<QObject*> alle;
    sammleObjekte(zugang, alle);
    // Only the two texts and the box that holds them: neither the drawing nor the dots.
    for (QObject* o : alle) {
        auto* w = qobject_cast<QWidget*>(o);
        ASSERT_NE(w, nullptr);
        // A widget passes if it is a label or has labels somewhere inside it, which lets the
        // surrounding box through but not the drawing or the dots.
        EXPECT_TRUE(qobject_cast<QLabel*>(w) || !w->findChildren<QLabel*>().isEmpty())
            << o->metaObject()->className();
    }
    // The loop above would also pass on an empty list, so both texts are looked for explicitly.
    for (QObject* text : {static_cast<QObject*>(kachel.titel()), static_cast<QObject*>(kachel.schrittText())})
        EXPECT_NE(std::find(alle.begin(), alle.end(), text), alle.end());
}

// Settings sets the table first, then every window hears of the change.
TEST(CADKontextzeile, RowAndDemoTileFollowALanguageChange) {
    using kelvo::ui::AppLanguage;
    kelvo::app::test::SprachWechsel sprache;
    test::Fenster f;
    CADKontextzeile zeile(*f);
    f->aktiv()->ablage().controller()->aktivesWerkzeug.setze(Werkzeug::wand);
    int periode = 0;
    std::function<void()> tick;
    DemoKachelView kachel(Werkzeug::wand, 1, 2.5, std::make_unique<Uhr>(&periode, &tick));
    drehe();
    const QString deutsch = zeile.bar()->titel();

    // The row and the tile stay the same objects; they have to renew their texts on their own.
    sprache.zu(AppLanguage::en);
    drehe();
    // If both languages used the same word, the comparisons below would prove nothing.
    ASSERT_NE(werkzeugText("cad.werkzeug.wand"), deutsch);
    EXPECT_EQ(zeile.bar()->titel(), werkzeugText("cad.werkzeug.wand"));
    QStringList beschriftungen;
    for (const QLabel* l : zeile.findChildren<QLabel*>())
        beschriftungen << l->text();
    EXPECT_TRUE(beschriftungen.contains(werkzeugText("cad.option.wandDicke")))
        << beschriftungen.join('|').toStdString();
    EXPECT_EQ(kachel.titel()->text(), werkzeugText("cad.werkzeug.wand"));
    // The tile counts its steps from 0 and the text keys from 1, so step 1 reads the key with 2.
    EXPECT_EQ(kachel.schrittText()->text(), werkzeugText("cad.demo.wand.2.titel"));
    EXPECT_EQ(kachel.schrittText()->accessibleName(), werkzeugText("cad.demo.wand.2.titel"));
    EXPECT_EQ(kachel.accessibleName(), werkzeugText("cad.demo.kachel.hinweis"));
}

TEST(DemoKachelBild, BothThemes) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/cad-tools"));
    for (const DT::Theme* thema : {&DT::Themes::light(), &DT::Themes::dark()}) {
        int periode = 0;
        std::function<void()> tick;
        // The selection tool's last step has no points: only earlier steps, in the secondary colour.
        for (const int schritt : {1, 2}) {
            DemoKachelView kachel(Werkzeug::auswahl, schritt, 2.5, std::make_unique<Uhr>(&periode, &tick));
            const QString name = QStringLiteral("demo-tile-step%1").arg(schritt);
            const QImage bild = kelvo::ui::test::themenBild(kachel, ordner, name, *thema, true);
            ASSERT_EQ(kachel.leinwand()->size(), QSize(108, 76));
            // The picture covers the whole tile, so the canvas is mapped into it; accent colour
            // outside the drawing must not be counted.
            const QRect r(kachel.leinwand()->mapTo(&kachel, QPoint(0, 0)), kachel.leinwand()->size());
            const QColor akzent = kelvo::ui::qColor(DT::Color::accent(*thema));
            int akzentPixel = 0;
            // QRect's bottom() and right() are the last pixels inside the rectangle, hence <= in
            // both loops.
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    const QColor p(bild.pixel(x, y));
                    // Smoothed edges never match the accent exactly, so the three channel
                    // differences are added up and must stay below 40: 10 in each channel gives 30
                    // and counts, 15 in each gives 45 and does not.
                    if (std::abs(p.red() - akzent.red()) + std::abs(p.green() - akzent.green()) +
                            std::abs(p.blue() - akzent.blue()) <
                        40)
                        ++akzentPixel;
                }
            if (schritt == 1)
                EXPECT_GT(akzentPixel, 10);
            else
                EXPECT_EQ(akzentPixel, 0);
        }
    }
}

} // namespace kontextzeile_tests
