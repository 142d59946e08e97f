// Style tiles and their grid, and the parameter row: layout figures, the two tile actions, the looks
// that depend on state, and how the row's slider, field and keyframe marker follow the value.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <type_traits>

#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoBeschriftung.hpp"
#include "KelvoUI/qt/controls/KelvoParameterRow.hpp"
#include "KelvoUI/qt/controls/KelvoStyleTile.hpp"
#include "KelvoUI/qt/controls/KelvoStyleTileGrid.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/tests/controls/ControlsTestHilfen.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/PlattformAkzent.hpp"

namespace kelvo_style_tile_tests {

using namespace kelvo::ui::controls_test;

// An item takes all five fields from its caller, the active flag included.
static_assert(!std::is_default_constructible_v<kelvo::ui::KelvoStyleTileItem>);
static_assert(!std::is_constructible_v<kelvo::ui::KelvoStyleTileItem, QString, QString>);

using namespace kelvo::ui;

namespace {

QColor pixel(QWidget* wurzel, QWidget* w, QPoint wo) {
    return bild(wurzel).pixelColor(w->mapTo(wurzel, wo));
}

void verlasse(QWidget* w) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

QImage vorschauBild(QColor farbe) {
    QImage b(88, 88, QImage::Format_ARGB32);
    b.fill(farbe);
    b.setDevicePixelRatio(2);
    return b;
}

QString tooltip(QWidget* w) {
    const auto* m = w->findChild<KelvoTooltipModifier*>(QString(), Qt::FindDirectChildrenOnly);
    return m != nullptr ? m->inhalt().text : QStringLiteral("<none>");
}

struct Englisch {
    Englisch()
        : vorher(L10n::overrideLanguage()) {
        L10n::setOverrideLanguage(AppLanguage::en);
    }
    ~Englisch() { L10n::setOverrideLanguage(vorher); }
    AppLanguage vorher;
};

} // namespace

TEST(KelvoStyleTileGridTest, WidthColumnsAndActionsByItemId) {
    EXPECT_EQ(KelvoStyleTileGrid::width(3, 10), 188);
    for (int n : {0, 1, -4})
        EXPECT_EQ(KelvoStyleTileGrid::width(n, 10), 56) << n;

    std::vector<QString> geoeffnet, geschaltet;
    std::vector<KelvoStyleTileItem> items;
    for (const char* id : {"s1", "s2", "s3", "s4"})
        items.push_back(
            {QString::fromLatin1(id), QStringLiteral("Stil ") + id, KelvoSymbol::cube, false, std::nullopt});
    KelvoStyleTileGrid eins(
        items, 0, [&](const QString& id) { geoeffnet.push_back(id); },
        [&](const QString& id) { geschaltet.push_back(id); });
    eins.show();
    QApplication::processEvents();
    EXPECT_EQ(eins.columns(), 1);
    ASSERT_EQ(eins.tiles().size(), 4u);
    for (auto* tile : eins.tiles())
        EXPECT_EQ(tile->x(), 0);
    EXPECT_EQ(eins.tiles()[1]->y(), eins.tiles()[0]->height() + 10);

    KelvoStyleTileGrid drei(
        items, 3, [&](const QString& id) { geoeffnet.push_back(id); },
        [&](const QString& id) { geschaltet.push_back(id); });
    drei.show();
    QApplication::processEvents();
    EXPECT_EQ(drei.width(), 188);
    EXPECT_EQ(drei.tiles()[2]->x(), 132);
    EXPECT_EQ(drei.tiles()[3]->pos(), QPoint(0, drei.tiles()[0]->height() + 10));

    QTest::mouseClick(drei.tiles()[1]->schalter(), Qt::LeftButton);
    QTest::mouseClick(drei.tiles()[0]->vorschau(), Qt::LeftButton);
    EXPECT_EQ(geschaltet, std::vector<QString>{QStringLiteral("s2")});
    EXPECT_EQ(geoeffnet, std::vector<QString>{QStringLiteral("s1")});

    // The owner switches s2 on: the same tile shows it, nothing else is rebuilt.
    auto* s2 = drei.tiles()[1];
    items[1].isActive = true;
    items.erase(items.begin() + 3);
    drei.setItems(items);
    EXPECT_EQ(drei.tiles()[1], s2);
    EXPECT_TRUE(s2->item().isActive);
    EXPECT_EQ(drei.tiles().size(), 3u);
}

TEST(KelvoStyleTileTest, OutlineSwitchAndContentFollowTheItem) {
    const Englisch en;
    const auto& theme = DesignTokens::Themes::light();
    QWidget fenster;
    setKelvoTheme(&fenster, theme);
    KelvoStyleTileItem item{QStringLiteral("schatten"), QStringLiteral("Schlagschatten unter allen Objekten"),
                            KelvoSymbol::cube, false, std::nullopt};
    auto* tile = new KelvoStyleTile(item, {}, {}, &fenster);
    fenster.resize(80, 80);
    fenster.show();
    const QPoint mitteSchalter(6, 6);

    // Inactive: separator at 1; hovered: secondary text at half opacity; active wins over hover.
    EXPECT_EQ(tile->randFarbe(), qColor(theme.separator));
    EXPECT_EQ(tile->randBreite(), 1.0);
    betrete(tile);
    QColor halb = qColor(theme.textSecondary);
    halb.setAlphaF(0.5f);
    EXPECT_EQ(tile->randFarbe(), halb);
    erwarteFarbe(pixel(&fenster, tile->schalter(), mitteSchalter), qColor(theme.backgroundTertiary));
    item.isActive = true;
    tile->setItem(item);
    EXPECT_EQ(tile->randFarbe(), qColor(theme.accent));
    EXPECT_EQ(tile->randBreite(), 1.5);
    verlasse(tile);
    EXPECT_EQ(tile->randFarbe(), qColor(theme.accent));
    // The check mark is white over the accent.
    EXPECT_GT(qGray(pixel(&fenster, tile->schalter(), mitteSchalter).rgb()),
              qGray(qColor(theme.accent).rgb()) + 40);
    EXPECT_EQ(tile->titel()->farbe(), qColor(theme.textPrimary));

    // The switch overhangs the well's top-right corner by 4 and stays inside the tile.
    const QRect well = tile->vorschau()->geometry();
    EXPECT_EQ(well.size(), QSize(44, 44));
    EXPECT_EQ(tile->schalter()->geometry(), QRect(well.right() + 1 + 4 - 12, well.top() - 4, 12, 12));
    EXPECT_TRUE(tile->rect().contains(tile->schalter()->geometry()));

    // A preview wins over the symbol; with neither the well is empty.
    const QPoint mitte(22, 22);
    item.preview = vorschauBild(Qt::red);
    tile->setItem(item);
    erwarteFarbe(pixel(&fenster, tile->vorschau(), mitte), QColor(Qt::red));
    item.preview.reset();
    item.symbol.reset();
    tile->setItem(item);
    erwarteFarbe(pixel(&fenster, tile->vorschau(), mitte), qColor(theme.backgroundTertiary));

    // A long title is cut; the tooltip and accessibility keep it whole.
    EXPECT_EQ(tile->titel()->width(), 56);
    EXPECT_EQ(tooltip(tile->vorschau()), item.title);
    EXPECT_EQ(tile->vorschau()->accessibleName(),
              QStringLiteral("Open settings of “Schlagschatten unter allen Objekten”"));
    auto* zugang = QAccessible::queryAccessibleInterface(tile->vorschau());
    EXPECT_EQ(zugang->text(QAccessible::Value), QStringLiteral("On"));
    EXPECT_EQ(tile->schalter()->accessibleName(),
              QStringLiteral("Turn off “Schlagschatten unter allen Objekten”"));
    item.isActive = false;
    tile->setItem(item);
    EXPECT_EQ(zugang->text(QAccessible::Value), QStringLiteral("Off"));
    EXPECT_EQ(tile->schalter()->accessibleName(),
              QStringLiteral("Turn on “Schlagschatten unter allen Objekten”"));

    // A new interface language reaches the texts of a tile already shown.
    L10n::setOverrideLanguage(AppLanguage::de);
    QEvent wechsel(QEvent::LanguageChange);
    QApplication::sendEvent(&fenster, &wechsel);
    EXPECT_EQ(tile->vorschau()->accessibleName(),
              QStringLiteral("Einstellungen von „Schlagschatten unter allen Objekten“ öffnen"));
    EXPECT_EQ(zugang->text(QAccessible::Value), QString::fromStdString(L10n::resolve("ui.styleTile.off")));
    EXPECT_NE(zugang->text(QAccessible::Value), QStringLiteral("Off"));
    L10n::setOverrideLanguage(AppLanguage::en);

    // Disabled, the whole tile is drawn at 45 %.
    const QColor hell = pixel(&fenster, tile->vorschau(), mitte);
    fenster.setEnabled(false);
    const QColor matt = pixel(&fenster, tile->vorschau(), mitte);
    EXPECT_NEAR(matt.red(), hell.red() * 0.45, 2);
    EXPECT_NEAR(matt.blue(), hell.blue() * 0.45, 2);
}

TEST(KelvoStyleTileTest, ItemsWithEqualPixelsButAnotherImageAreUnequal) {
    const KelvoStyleTileItem a{QStringLiteral("a"), QStringLiteral("A"), KelvoSymbol::plus, true,
                               vorschauBild(Qt::blue)};
    KelvoStyleTileItem kopie = a;
    EXPECT_EQ(kopie, a);
    kopie.preview = vorschauBild(Qt::blue);
    EXPECT_NE(kopie, a);
    KelvoStyleTileItem andererGlyph = a;
    andererGlyph.symbol = KelvoSymbol{KelvoGlyph::minus};
    EXPECT_NE(andererGlyph, a);
    KelvoStyleTileItem ohneSymbol = a;
    ohneSymbol.symbol.reset();
    EXPECT_NE(ohneSymbol, a);
}

TEST(KelvoParameterRowTest, SliderShowsTheClampedValueAndWritesItUnrounded) {
    std::vector<bool> bearbeitung;
    std::vector<double> werte;
    KelvoParameterRow zeile(QStringLiteral("Deckkraft"), 150, {0, 100}, QStringLiteral("%"), 1, std::nullopt,
                            [&](bool an) { bearbeitung.push_back(an); });
    QObject::connect(&zeile, &KelvoParameterRow::wertGeaendert, [&](double w) { werte.push_back(w); });
    zeile.resize(320, 20);
    zeile.show();
    QApplication::processEvents();

    EXPECT_EQ(zeile.schieber()->value(), zeile.schieber()->maximum());
    EXPECT_EQ(zeile.feld()->eingabe()->text(), QStringLiteral("150"));
    EXPECT_EQ(zeile.wert(), 150);
    EXPECT_TRUE(werte.empty()) << "showing the value writes nothing";

    zeile.schieber()->setValue(3741);
    ASSERT_EQ(werte.size(), 1u);
    EXPECT_DOUBLE_EQ(werte[0], 37.41);
    EXPECT_DOUBLE_EQ(zeile.feld()->points(), 37.41);

    // The owner's value below the range: slider at the start, field as it stands.
    zeile.setWert(-20);
    EXPECT_EQ(zeile.schieber()->value(), 0);
    EXPECT_EQ(werte.size(), 1u);

    // A drag tells the owner when it begins and ends.
    const QPoint griff = zeile.schieber()->mapTo(&zeile, QPoint(2, zeile.schieber()->height() / 2));
    QTest::mousePress(zeile.schieber(), Qt::LeftButton, Qt::NoModifier,
                      zeile.schieber()->mapFrom(&zeile, griff));
    QTest::mouseMove(zeile.schieber(), QPoint(zeile.schieber()->width() / 2, zeile.schieber()->height() / 2));
    QTest::mouseRelease(zeile.schieber(), Qt::LeftButton, Qt::NoModifier,
                        QPoint(zeile.schieber()->width() / 2, zeile.schieber()->height() / 2));
    EXPECT_EQ(bearbeitung, (std::vector<bool>{true, false}));
    EXPECT_GT(zeile.wert(), 0);
    EXPECT_LT(zeile.wert(), 100);

    // Typed into the field: the slider follows.
    zeile.feld()->eingabe()->setFocus();
    zeile.feld()->eingabe()->selectAll();
    QTest::keyClicks(zeile.feld()->eingabe(), QStringLiteral("25"));
    QTest::keyClick(zeile.feld()->eingabe(), Qt::Key_Return);
    EXPECT_EQ(zeile.wert(), 25);
    EXPECT_EQ(zeile.schieber()->value(), 2500);

    // Not animatable: no marker, but the same 16 px at the end as a marker would take.
    EXPECT_FALSE(zeile.animierbar());
    EXPECT_EQ(zeile.marker(), nullptr);
    EXPECT_EQ(zeile.feld()->geometry().right() + 1, 320 - 4 - 16);
    EXPECT_EQ(zeile.beschriftung()->width(), 92);
    EXPECT_EQ(zeile.feld()->width(), 72);
}

TEST(KelvoParameterRowTest, DiamondTogglesTheKeyframeAndItsSelectedState) {
    const Englisch en;
    const auto& theme = DesignTokens::Themes::dark();
    QWidget fenster;
    setKelvoTheme(&fenster, theme);
    std::vector<bool> gemeldet;
    auto* zeile = new KelvoParameterRow(QStringLiteral("Ein sehr langer Parametername"), 0.5, {0, 1},
                                        std::nullopt, 0.01, false, nullptr, &fenster);
    QObject::connect(zeile, &KelvoParameterRow::keyframeGeaendert, [&](bool an) { gemeldet.push_back(an); });
    zeile->resize(300, 20);
    fenster.resize(300, 20);
    fenster.show();
    QApplication::processEvents();

    ASSERT_TRUE(zeile->animierbar());
    auto* marker = zeile->marker();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->geometry(), QRect(300 - 16, 0, 16, 20));
    EXPECT_EQ(marker->accessibleName(), QStringLiteral("Keyframe Ein sehr langer Parametername"));
    EXPECT_EQ(tooltip(marker), QStringLiteral("Keyframe"));
    EXPECT_EQ(tooltip(zeile->beschriftung()), QStringLiteral("Ein sehr langer Parametername"));
    auto* zugang = QAccessible::queryAccessibleInterface(marker);
    const QPoint mitte(8, 10);
    EXPECT_EQ(pixel(&fenster, marker, mitte), QColor(Qt::black)) << "hollow";
    EXPECT_FALSE(zugang->state().selected);

    QTest::mouseClick(marker, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_EQ(zeile->keyframe(), std::optional<bool>(true));
    EXPECT_TRUE(zugang->state().selected);
    EXPECT_EQ(pixel(&fenster, marker, mitte), plattformAkzent());
    QTest::mouseClick(marker, Qt::LeftButton, Qt::NoModifier, mitte);
    EXPECT_EQ(zeile->keyframe(), std::optional<bool>(false));
    EXPECT_FALSE(zugang->state().selected);
    EXPECT_EQ(gemeldet, (std::vector<bool>{true, false}));
}

TEST(KelvoParameterRowTest, DiamondRunsThroughTheEdgeMiddles) {
    const QPainterPath raute = KelvoParameterRow::raute(QRectF(0, 0, 10, 20));
    ASSERT_EQ(raute.elementCount(), 5);
    const QPointF erwartet[] = {{5, 0}, {10, 10}, {5, 20}, {0, 10}, {5, 0}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(QPointF(raute.elementAt(i)), erwartet[i]) << i;
}

} // namespace kelvo_style_tile_tests
