// Named symbols, the palette row and the empty state: what they show, what a click does, what
// accessibility hears.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <vector>

#include "KelvoUI/qt/controls/KelvoLeerzustand.hpp"
#include "KelvoUI/qt/controls/KelvoPaletteRow.hpp"
#include "KelvoUI/qt/controls/KelvoThemaGlyph.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tests/controls/ControlsTestHilfen.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo_palette_row_tests {

using namespace kelvo::ui::controls_test;

using namespace kelvo::ui;

namespace {

// The colour over black at its own opacity.
QColor ueberSchwarz(QColor c) {
    // With black behind, only the colour's own share is left, channel times alpha; the result is
    // opaque because fromRgbF is given no alpha. A channel of 1.0 at alpha 0.12 becomes 0.12,
    // about 31 of 255.
    return QColor::fromRgbF(c.redF() * c.alphaF(), c.greenF() * c.alphaF(), c.blueF() * c.alphaF());
}

// Qt's accessibility cache owns the returned interface, so callers never delete it. The result is
// null for a null widget, and most callers below use it unchecked.
QAccessibleInterface* zugang(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w);
}

} // namespace

TEST(KelvoSymbolTest, GeneralNamesGiveTheSuitesGlyphs) {
    EXPECT_EQ(KelvoSymbol::plus.glyph(), KelvoGlyph::plus);
    EXPECT_EQ(KelvoSymbol::form.glyph(), KelvoGlyph::form);
    // The table holds addresses, so it refers to the static symbols themselves. Two names may
    // share one glyph, as pencil and pencilTip do, so a glyph does not lead back to a single name.
    const std::pair<const KelvoSymbol*, KelvoGlyph> faelle[] = {
        {&KelvoSymbol::pencil, KelvoGlyph::pencilSimple},
        {&KelvoSymbol::pencilTip, KelvoGlyph::pencilSimple},
        {&KelvoSymbol::chevronRight, KelvoGlyph::caretRight},
        {&KelvoSymbol::photo, KelvoGlyph::image},
        {&KelvoSymbol::number, KelvoGlyph::hash},
        {&KelvoSymbol::lineDiagonal, KelvoGlyph::linie},
        {&KelvoSymbol::unlock, KelvoGlyph::lockOpen},
        {&KelvoSymbol::scribble, KelvoGlyph::pencilLine},
    };
    for (const auto& [symbol, glyph] : faelle)
        EXPECT_EQ(symbol->glyph(), glyph) << rawValue(glyph);

    // Any glyph may be wrapped; its picture is the toolbar size without the active fill, in the
    // foreground colour it inherits.
    QWidget eltern;
    // The red goes on the parent before the view exists, so red pixels in the view can only come
    // from the inherited palette.
    QPalette rot = eltern.palette();
    rot.setColor(QPalette::WindowText, Qt::red);
    eltern.setPalette(rot);
    KelvoGlyphView* ansicht = KelvoSymbol{KelvoGlyph::wand}.image(&eltern);
    EXPECT_EQ(ansicht->glyph(), KelvoGlyph::wand);
    EXPECT_FALSE(ansicht->aktiv());
    EXPECT_EQ(ansicht->groesse(), DesignTokens::Layout::GlyphSize::toolbar);
    // The parent has no layout, so the view has to be brought to its hinted size by hand before
    // its picture is taken.
    ansicht->resize(ansicht->sizeHint());
    EXPECT_EQ(ansicht->size(), QSize(16, 16));
    const QImage b = bild(ansicht);
    // Smoothed edges blend red into black, giving darker reds such as (128, 0, 0). Therefore a
    // pixel counts as red when green and blue are both zero, not when it equals pure red.
    int rote = 0;
    int andere = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const QColor c = b.pixelColor(x, y);
            if (c == Qt::black) continue;
            (c.green() == 0 && c.blue() == 0 ? rote : andere)++;
        }
    // Without this lower bound an empty picture would pass too, since it has no pixel of another
    // colour either.
    EXPECT_GT(rote, 10);
    EXPECT_EQ(andere, 0);
}

TEST(KelvoPaletteRowTest, SelectionWinsOverHoverAndTheTitleTakesTheAccent) {
    const auto& theme = DesignTokens::Themes::dark();
    QWidget fenster;
    setKelvoTheme(&fenster, theme);
    auto* zeile = new KelvoPaletteRow(
        KelvoSymbol::eye, QStringLiteral("Erdgeschoss"), std::nullopt, false, [] {}, nullptr, nullptr,
        &fenster);
    zeile->resize(200, 20);
    fenster.show();
    // Ten pixels from the right edge and at half height, well behind the short title, so the pixel
    // read there shows just the row's background.
    const QPoint leer(190, 10);

    EXPECT_EQ(bild(zeile).pixelColor(leer), QColor(Qt::black));
    betrete(zeile);
    ASSERT_TRUE(zeile->isHovering());
    erwarteFarbe(bild(zeile).pixelColor(leer), ueberSchwarz(qColor(theme.surfaceOverlay)));
    // Hover changes the background alone; the title keeps its primary colour until the row is
    // selected.
    EXPECT_EQ(zeile->titel()->farbe(), qColor(theme.textPrimary));

    // The pointer has not left the row, so hover and selection now hold together and the checks
    // below show which of them decides the background.
    zeile->setSelected(true);
    QColor tint = qColor(theme.accent);
    tint.setAlphaF(0.12f);
    // hintergrund() gives the accent still carrying its 0.12 alpha, while the painted pixel on the
    // next line has to be compared with the blended colour.
    EXPECT_EQ(zeile->hintergrund(), tint);
    erwarteFarbe(bild(zeile).pixelColor(leer), ueberSchwarz(tint));
    EXPECT_EQ(zeile->titel()->farbe(), qColor(theme.accent));
    EXPECT_TRUE(zugang(zeile)->state().selected);
    zeile->setSelected(false);
    EXPECT_FALSE(zugang(zeile)->state().selected);
    EXPECT_FALSE(zugang(zeile)->state().selectable); // no trait of its own when not selected
}

// Three rows share a column: one with views at both ends and a callback, one with a symbol, an
// empty subtitle and no callback, one with a title too long for the window. Clicks by mouse and by
// accessibility must reach the same callback.
TEST(KelvoPaletteRowTest, WholeRowIsTheClickTargetAndTextsReachAccessibility) {
    int geklickt = 0;
    QWidget fenster;
    auto* spalte = new QVBoxLayout(&fenster);
    auto* vorn = new QWidget;
    vorn->setFixedSize(10, 10);
    auto* hinten = new QWidget;
    // Taller than the row's 20, so the height check below shows that a trailing view does not
    // stretch the row.
    hinten->setFixedSize(24, 30);
    auto* mit = new KelvoPaletteRow(
        std::nullopt, QStringLiteral("Wand"), QStringLiteral("24 cm"), false, [&] { ++geklickt; }, vorn,
        hinten);
    auto* ohne = new KelvoPaletteRow(KelvoSymbol::tag, QStringLiteral("Decke"), QString(), true, nullptr);
    auto* lang = new KelvoPaletteRow(
        std::nullopt, QStringLiteral("Ein sehr langer Titel, der nie in eine schmale Zeile passt"),
        std::nullopt, false, [] {}, nullptr, new QPushButton(QStringLiteral("…")));
    spalte->addWidget(mit);
    spalte->addWidget(ohne);
    spalte->addWidget(lang);
    fenster.resize(220, 120);
    fenster.show();
    // The layout settles through posted events; the positions read below count on these having
    // been handled.
    QApplication::processEvents();

    // The row stays 20 high whatever its ends; without a symbol the title follows the leading view.
    for (auto* z : {mit, ohne, lang})
        EXPECT_EQ(z->height(), 20);
    EXPECT_EQ(mit->symbolAnsicht(), nullptr);
    // Inset 6, leading view 10, gap 4: the title starts at 20. With a symbol of width 16 in its
    // place it starts at 26.
    EXPECT_EQ(mit->titel()->x(), 6 + 10 + 4);
    ASSERT_NE(ohne->symbolAnsicht(), nullptr);
    EXPECT_EQ(ohne->symbolAnsicht()->width(), 16);
    EXPECT_EQ(ohne->titel()->x(), 6 + 16 + 4);
    EXPECT_LE(lang->titel()->geometry().right(), lang->width()) << "a long title is cut, not the row widened";

    // Between the subtitle and the trailing view is still the row.
    const int luecke = (mit->untertitel()->geometry().right() + hinten->x()) / 2;
    // The click must land on the row itself and not on a child. The halving rounds down: with the
    // subtitle ending at 100 and the view starting at 101 the middle is 100, so there is no gap
    // and the test stops here.
    ASSERT_LT(mit->untertitel()->geometry().right(), luecke);
    QTest::mouseClick(mit, Qt::LeftButton, Qt::NoModifier, QPoint(luecke, 10));
    EXPECT_EQ(geklickt, 1);
    // This row was given a null callback, and the click has to pass without calling it. The count
    // of 2 further down also shows that this click was not added to the other row's.
    QTest::mouseClick(ohne, Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));

    EXPECT_EQ(ohne->untertitel(), nullptr) << "an empty subtitle is not shown";
    EXPECT_EQ(zugang(ohne->titel())->text(QAccessible::Name), QStringLiteral("Decke"));
    // The label is the title's; the row holding it has none of its own.
    EXPECT_EQ(zugang(mit)->text(QAccessible::Name), QString());
    // The icon is decoration; the title is there and carries the row's whole label.
    const auto kinder = [](QWidget* w) {
        // Collects the objects behind the accessible children in their reported order, so one
        // comparison covers number, identity and order.
        std::vector<QObject*> k;
        for (int i = 0; i < zugang(w)->childCount(); ++i)
            k.push_back(zugang(w)->child(i)->object());
        return k;
    };
    EXPECT_EQ(kinder(ohne), std::vector<QObject*>{ohne->titel()});
    EXPECT_EQ(zugang(ohne)->indexOfChild(zugang(ohne->titel())), 0);
    // The icon exists as a widget, as asserted above, yet the row reports no index for it. Both
    // directions, child() and indexOfChild(), have to agree on that.
    EXPECT_EQ(zugang(ohne)->indexOfChild(zugang(ohne->symbolAnsicht())), -1);
    EXPECT_EQ(zugang(mit->titel())->text(QAccessible::Name), QStringLiteral("Wand, 24 cm"));
    auto* aktion = zugang(mit)->actionInterface();
    ASSERT_NE(aktion, nullptr);
    ASSERT_TRUE(aktion->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The press runs the same callback as the mouse, taking the count from 1 to 2.
    aktion->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(geklickt, 2);
    EXPECT_FALSE(
        zugang(ohne)->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Hover still highlights a row without an action.
    betrete(ohne);
    EXPECT_TRUE(ohne->isHovering());
}

TEST(KelvoLeerzustandTest, ButtonOnlyWithTitleAndActionAndTheTextLineOnlyWhenGiven) {
    int gedrueckt = 0;
    // findChild gives null when no such button exists, so the same lookup proves both presence and
    // absence. The tests depend on this object name.
    const auto knopf = [](const KelvoLeerzustand& z) {
        return z.findChild<QPushButton*>(QStringLiteral("leerzustand.aktion"));
    };
    KelvoLeerzustand nurTitel(KelvoGlyph::folder, QStringLiteral("Keine Ebenen"), std::nullopt,
                              QStringLiteral("Ebene anlegen"), false, nullptr);
    EXPECT_EQ(knopf(nurTitel), nullptr);
    // The counterpart to the case above: an action without a label. Neither half alone creates a
    // button.
    KelvoLeerzustand nurAktion(KelvoGlyph::folder, QStringLiteral("Keine Ebenen"), std::nullopt, std::nullopt,
                               false, [&] { ++gedrueckt; });
    EXPECT_EQ(knopf(nurAktion), nullptr);
    EXPECT_EQ(nurAktion.erklaerung(), nullptr);
    // The text here is an empty string and not nullopt. That difference decides whether the line
    // exists, unlike in the palette row, where an empty subtitle is dropped.
    KelvoLeerzustand beides(KelvoGlyph::folder, QStringLiteral("Keine Ebenen"), QString(),
                            QStringLiteral("Ebene anlegen"), true, [&] { ++gedrueckt; });
    EXPECT_EQ(beides.objectName(), QStringLiteral("leerzustand"));
    ASSERT_NE(knopf(beides), nullptr);
    EXPECT_EQ(knopf(beides)->text(), QStringLiteral("Ebene anlegen"));
    EXPECT_EQ(knopf(beides)->focusPolicy(), Qt::StrongFocus);
    knopf(beides)->click();
    EXPECT_EQ(gedrueckt, 1);
    ASSERT_NE(beides.erklaerung(), nullptr) << "an empty text keeps its line";
    EXPECT_EQ(beides.symbol()->size(), QSize(16, 16));
    // One group holding its texts and button, without the icon; the title child names it.
    QAccessibleInterface* gruppe = zugang(&beides);
    EXPECT_EQ(gruppe->role(), QAccessible::Grouping);
    EXPECT_EQ(gruppe->text(QAccessible::Name), QString());
    std::vector<QObject*> kinder;
    for (int i = 0; i < gruppe->childCount(); ++i)
        kinder.push_back(gruppe->child(i)->object());
    // The order is compared as well: title, text, button. The outer parentheses keep the commas
    // inside the braces from splitting the macro's arguments.
    EXPECT_EQ(kinder, (std::vector<QObject*>{beides.titelText(), beides.erklaerung(), knopf(beides)}));
    EXPECT_EQ(nurTitel.symbol()->size(), QSize(32, 32));
}

TEST(KelvoLeerzustandTest, RegularFillsAndCentresCompactTakesItsContentHeightTextWrapsAt320) {
    const QString langerText = QStringLiteral(
        "Legen Sie eine Ebene an, um Wände, Decken und Räume darauf zu zeichnen. Ebenen lassen sich später "
        "umbenennen, sortieren und ausblenden, ohne dass Zeichnungsinhalte verloren gehen.");
    QWidget flaeche;
    auto* spalte = new QVBoxLayout(&flaeche);
    // Without margins the empty state's geometry can be compared directly with the window's 600 by
    // 700.
    spalte->setContentsMargins(0, 0, 0, 0);
    auto* regulaer = new KelvoLeerzustand(KelvoGlyph::folder, QStringLiteral("Keine Ebenen"), langerText,
                                          std::nullopt, false, {});
    spalte->addWidget(regulaer);
    flaeche.resize(600, 700);
    flaeche.show();
    QApplication::processEvents();
    EXPECT_EQ(regulaer->geometry(), QRect(0, 0, 600, 700));
    const QRect text = regulaer->erklaerung()->geometry();
    EXPECT_LE(text.width(), 320);
    EXPECT_GT(text.height(), 2 * regulaer->erklaerung()->fontMetrics().height())
        << "wraps over several lines";
    // 300 is half the window's width; the tolerance of 2 absorbs rounding when the text's width is
    // odd.
    EXPECT_NEAR(text.center().x(), 300, 2);
    // The content sits in the vertical centre.
    const int oben = regulaer->symbol()->y();
    // bottom() is the last row inside the rectangle, so one more is taken off: a text ending at
    // row 499 leaves 200 free rows below it.
    const int unten = 700 - text.bottom() - 1;
    EXPECT_NEAR(oben, unten, 2);

    QWidget flaeche2;
    auto* spalte2 = new QVBoxLayout(&flaeche2);
    spalte2->setContentsMargins(0, 0, 0, 0);
    auto* kompakt = new KelvoLeerzustand(KelvoGlyph::folder, QStringLiteral("Keine Ebenen"), std::nullopt,
                                         std::nullopt, true, {});
    spalte2->addWidget(kompakt);
    // The stretch takes up the spare height, so the compact state is measured at the height it
    // asks for.
    spalte2->addStretch(1);
    flaeche2.resize(300, 700);
    flaeche2.show();
    QApplication::processEvents();
    // Inset 6, icon 16, gap 6, title, inset 6: 34 plus the title's height.
    EXPECT_EQ(kompakt->height(), 6 + 16 + 6 + kompakt->titelText()->height() + 6);
    EXPECT_EQ(kompakt->symbol()->y(), 6);

    // In a narrow column the compact size grows with its wrapped text and still ends below it.
    for (const int breite : {163, 400}) {
        QWidget schmal;
        auto* spalte3 = new QVBoxLayout(&schmal);
        spalte3->setContentsMargins(0, 0, 0, 0);
        auto* eng = new KelvoLeerzustand(KelvoGlyph::folder, QStringLiteral("Keine Ebenen"), langerText,
                                         std::nullopt, true, {});
        spalte3->addWidget(eng);
        spalte3->addStretch(1);
        schmal.resize(breite, 700);
        schmal.show();
        QApplication::processEvents();
        KelvoThemaText* erklaerung = eng->erklaerung();
        // The label must be at least as high as its text needs at the width it really got. At 163
        // the window sets that width; 400 is wider than the 320 at which the text wraps.
        EXPECT_GE(erklaerung->height(), erklaerung->heightForWidth(erklaerung->width())) << breite;
        // bottom() + 1 is the first row under the text, and the inset of 6 follows: a text ending
        // at row 99 makes the whole 106 high.
        EXPECT_EQ(eng->height(), erklaerung->geometry().bottom() + 1 + 6)
            << breite << ": only as tall as it needs";
    }
}

} // namespace kelvo_palette_row_tests
