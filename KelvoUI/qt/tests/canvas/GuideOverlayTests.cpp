// The guide overlay: margin rectangle, column dividers and guides at page coordinates, nothing clipped
// to the page, and every click passed to the widget beneath.
#include "KelvoUI/qt/canvas/GuideOverlay.hpp"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <type_traits>

namespace guide_overlay_tests {

using namespace kelvo::ui;

namespace {

// The page lies this far inside the picture, so lines off the page show.
constexpr int rand = 20;

Guide guide(GuideOrientation o, double position, const char* farbe, bool sichtbar = true) {
    return Guide{kelvo::UUID::generate(), "", o, position, farbe, GuideLineStyle::solid, sichtbar, false};
}

GuideOverlay::Inhalt a4ZweiSpalten() {
    MarginSettings m = MarginSettings::defaults();
    m.columns = 2;
    return {{guide(GuideOrientation::vertical, 400.5, "#FF0000", false),
             guide(GuideOrientation::horizontal, -10.5, "#00FF00")},
            QSizeF(595, 842),
            m,
            true,
            true,
            {}};
}

QImage male(const GuideOverlay::Inhalt& inhalt, QColor grund = Qt::transparent) {
    GuideOverlay overlay(inhalt);
    overlay.resize(int(inhalt.pageSize.width()) + 2 * rand, int(inhalt.pageSize.height()) + 2 * rand);
    overlay.setSeitenUrsprung(QPointF(rand, rand));
    QImage bild(overlay.size(), QImage::Format_ARGB32_Premultiplied);
    bild.fill(grund);
    overlay.render(&bild, QPoint(), QRegion(), QWidget::DrawChildren);
    return bild;
}

// Whether anything is painted at x on page rows y0 to y0 + 3: one dash period of the margin lines.
bool gemalt(const QImage& bild, int x, int y0) {
    for (int y = y0; y < y0 + 4; ++y)
        if (bild.pixelColor(x + rand, y + rand).alpha() > 0) return true;
    return false;
}

// Pixel of the picture at a page position.
QColor an(const QImage& bild, int x, int y) {
    return bild.pixelColor(x + rand, y + rand);
}

} // namespace

static_assert(!std::is_default_constructible_v<GuideOverlay::Inhalt> &&
              !std::is_aggregate_v<GuideOverlay::Inhalt>);

TEST(GuideOverlayTest, ANewPageSizeResizesTheOverlay) {
    GuideOverlay overlay(a4ZweiSpalten());
    EXPECT_EQ(overlay.size(), QSize(595, 842));
    auto quer = a4ZweiSpalten();
    quer.pageSize = QSizeF(842, 595);
    overlay.setInhalt(quer);
    EXPECT_EQ(overlay.size(), QSize(842, 595));
}

TEST(GuideOverlayTest, DividerAndMarginsOfATwoColumnPage) {
    const auto xs = GuideOverlay::trennerX(QSizeF(595, 842), a4ZweiSpalten().margins.value());
    ASSERT_EQ(xs.size(), 1u);
    EXPECT_DOUBLE_EQ(xs[0], 297.5);
    EXPECT_EQ(GuideOverlay::randRechteck(QSizeF(595, 842), MarginSettings::defaults()),
              QRectF(36, 36, 523, 770));

    // The divider, one point wide around x = 297.5, covers pixel column 297 from y 36 to 806. A
    // rectangle given off the picture keeps the margin lines away from its ends.
    auto randlos = a4ZweiSpalten();
    randlos.marginRects = {QRectF(-100, -100, 1, 1)};
    const QImage trenner = male(randlos);
    const QColor spalte = GuideOverlay::columnColor();
    for (int y : {36, 400, 805}) {
        EXPECT_NEAR(an(trenner, 297, y).alpha(), spalte.alpha(), 2) << y;
        EXPECT_NEAR(an(trenner, 297, y).red(), spalte.red(), 2) << y;
        EXPECT_EQ(an(trenner, 296, y).alpha(), 0) << y;
        EXPECT_EQ(an(trenner, 298, y).alpha(), 0) << y;
    }
    EXPECT_EQ(an(trenner, 297, 35).alpha(), 0);
    EXPECT_EQ(an(trenner, 297, 806).alpha(), 0);

    const QImage bild = male(a4ZweiSpalten());
    // The dashed margin rectangle: the first dash from the top-left corner, a gap after 4 points.
    EXPECT_GT(an(bild, 38, 36).alpha(), 0);
    EXPECT_EQ(an(bild, 41, 36).alpha(), 0);
    EXPECT_GT(an(bild, 559, 400).alpha() + an(bild, 559, 402).alpha() + an(bild, 559, 404).alpha(), 0);
    EXPECT_EQ(an(bild, 300, 300).alpha(), 0);
    // The hidden red guide is absent; the green one lies above the page and spans its width only.
    EXPECT_EQ(an(bild, 400, 300).alpha(), 0);
    EXPECT_EQ(an(bild, 100, -11), QColor(0, 255, 0));
    EXPECT_EQ(an(bild, 594, -11), QColor(0, 255, 0));
    EXPECT_EQ(an(bild, 595, -11).alpha(), 0);

    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/canvas"));
    ASSERT_TRUE(QDir().mkpath(ordner.path()));
    for (auto [name, grund] : {std::pair{"guide-overlay-light.png", QColor(Qt::white)},
                               std::pair{"guide-overlay-dark.png", QColor(0x1E, 0x1E, 0x1E)}})
        ASSERT_TRUE(male(a4ZweiSpalten(), grund).save(ordner.filePath(QString::fromLatin1(name))));
}

TEST(GuideOverlayTest, WhatIsDrawnFollowsTheSwitchesAndTheMargins) {
    const QSizeF seite(200, 100);
    const QRectF eigen(10.5, 10.5, 50, 50);
    struct Fall {
        const char* name;
        std::optional<MarginSettings> margins;
        bool zeigtRaender;
        std::vector<QRectF> rechtecke;
        bool rechteckErwartet; // x 10: the given rectangle's left edge
        bool randErwartet;     // x 20: the computed rectangle's left edge
        bool trennerErwartet;  // x 100: the middle of a two-column page
    } faelle[] = {
        {"off", MarginSettings(20, 20, 20.5, 20.5, 0, 0, 0, 2, 0), false, {eigen}, false, false, false},
        {"given rectangles, no margins", std::nullopt, true, {eigen}, true, false, false},
        {"given rectangles replace the computed one",
         MarginSettings(20, 20, 20.5, 20.5, 0, 0, 0, 2, 0),
         true,
         {eigen},
         true,
         false,
         true},
        {"computed", MarginSettings(20, 20, 20.5, 20.5, 0, 0, 0, 2, 0), true, {}, false, true, true},
        {"no area", MarginSettings(20, 20, 100, 100.5, 0, 0, 0, 2, 0), true, {}, false, false, true},
        {"stored zero columns",
         MarginSettings(20, 20, 20.5, 20.5, 0, 0, 0, 2, 0),
         true,
         {},
         false,
         true,
         false},
    };
    faelle[5].margins->columns = 0;
    for (const auto& f : faelle) {
        const QImage bild = male({{}, seite, f.margins, true, f.zeigtRaender, f.rechtecke});
        EXPECT_EQ(gemalt(bild, 10, 30), f.rechteckErwartet) << f.name;
        EXPECT_EQ(gemalt(bild, 20, 50), f.randErwartet) << f.name;
        EXPECT_EQ(gemalt(bild, 99, 50) || gemalt(bild, 100, 50), f.trennerErwartet) << f.name;
    }
    // Without area the dividers sit at left + g·gap + gap/2 with columns of width 0.
    EXPECT_EQ(GuideOverlay::trennerX(seite, MarginSettings(0, 0, 150, 150, 0, 0, 0, 3, 10)),
              (std::vector<double>{155, 165}));
}

TEST(GuideOverlayTest, ClicksReachTheWidgetBeneath) {
    struct Unten : QWidget {
        int druecke = 0;
        void mousePressEvent(QMouseEvent*) override { ++druecke; }
    };
    QWidget fenster;
    fenster.resize(300, 300);
    auto* unten = new Unten;
    unten->setParent(&fenster);
    unten->setGeometry(0, 0, 300, 300);
    auto* overlay = new GuideOverlay(a4ZweiSpalten(), &fenster);
    overlay->setGeometry(0, 0, 300, 300);
    overlay->raise();
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    QTest::mouseClick(fenster.windowHandle(), Qt::LeftButton, {}, QPoint(297, 100));
    EXPECT_EQ(unten->druecke, 1);
    EXPECT_EQ(fenster.childAt(297, 100), unten);
}

} // namespace guide_overlay_tests
