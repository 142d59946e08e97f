// Selection handles: resize steps from the frame a drag started with, the anchor's angle, sizes that
// hold at every zoom, and the callbacks a real press, drag and release give.
#include "KelvoUI/qt/canvas/SelectionHandlesOverlay.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QDir>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace selection_handles_tests {

using namespace kelvo::ui;
using H = SelectionHandlesOverlay::Handle;

namespace {

struct Meldung {
    QRectF frame;
    bool ended;
};

} // namespace

TEST(SelectionHandlesTest, ResizeSteps) {
    const QRectF r(10, 20, 200, 100);
    const QSizeF klein(1, 1);
    struct Fall {
        H handle;
        QRectF base;
        QPointF zug;
        QSizeF minimum;
        QRectF erwartet;
    } faelle[] = {
        // Corners keep the proportions, anchored at the opposite corner.
        {H::bottomRight, r, {50, 0}, klein, {10, 20, 250, 125}},
        {H::bottomRight, r, {0, 50}, klein, {10, 20, 300, 150}},
        // Past the opposite corner the frame flips there.
        {H::topLeft, r, {300, 150}, klein, {210, 120, 100, 50}},
        // Edges touch one dimension only; past the other side they flip.
        {H::right, QRectF(0, 0, 100, 40), {-130, 7}, klein, {-30, 0, 30, 40}},
        {H::right, QRectF(0, 0, 100, 40), {-102, 0}, QSizeF(10, 10), {-2, 0, 10, 40}},
        {H::top, r, {5, -10}, klein, {10, 10, 200, 110}},
        {H::bottom, r, {0, -100}, QSizeF(4, 4), {10, 20, 200, 4}},
        // A press without movement: an edge raised to the minimum, a corner of height 0 a square.
        {H::left, QRectF(0, 0, 3, 40), {0, 0}, QSizeF(8, 8), {0, 0, 8, 40}},
        {H::bottomRight, QRectF(5, 5, 60, 0), {0, 0}, klein, {5, 5, 60, 60}},
        {H::topRight, r, {0, 0}, klein, r},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(SelectionHandlesOverlay::resized(f.handle, f.base, f.zug, f.minimum), f.erwartet)
            << static_cast<int>(f.handle) << " by " << f.zug.x() << "," << f.zug.y();
}

TEST(SelectionHandlesTest, AnchorAngleAndZoomIndependentSizes) {
    const QRectF r(0, 0, 100, 100);
    EXPECT_DOUBLE_EQ(SelectionHandlesOverlay::rotationAngle(r, {90, 50}), std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(SelectionHandlesOverlay::rotationAngle(r, {50, 90}), std::numbers::pi);
    EXPECT_DOUBLE_EQ(SelectionHandlesOverlay::rotationAngle(r, SelectionHandlesOverlay::anchorPoint(r, 2)),
                     0);
    EXPECT_DOUBLE_EQ(SelectionHandlesOverlay::rotationAngle(r, {10, 50}), -std::numbers::pi / 2);

    for (double zoom : {0.0, -4.0, std::nan("")})
        EXPECT_DOUBLE_EQ(SelectionHandlesOverlay::handleRect(H::top, r, zoom).width(), 800) << zoom;
    EXPECT_EQ(SelectionHandlesOverlay::handleRect(H::bottomRight, r, 2), QRectF(98, 98, 4, 4));
    EXPECT_EQ(SelectionHandlesOverlay::hitRect(H::bottomRight, r, 2), QRectF(96, 96, 8, 8));
    EXPECT_EQ(SelectionHandlesOverlay::anchorPoint(r, 2), QPointF(50, -9));
}

TEST(SelectionHandlesTest, DragReportsFromTheStartFrameAndEndsOnce) {
    std::vector<Meldung> meldungen;
    std::vector<std::pair<double, bool>> winkel;
    int doppel = 0;
    QWidget eltern;
    eltern.resize(400, 300);
    // Zoom 2: widget pixels are twice the content units.
    auto* overlay = new SelectionHandlesOverlay(
        QRectF(20, 20, 100, 50), 2, true, QSizeF(1, 1),
        [&](const QRectF& f, bool ended) {
            meldungen.push_back({f, ended});
        },
        [&](double a, bool ended) {
            winkel.push_back({a, ended});
        },
        [&] { ++doppel; }, &eltern);
    overlay->resize(400, 300);
    eltern.show();

    // bottomRight sits at content (120, 70), widget (240, 140).
    QTest::mousePress(overlay, Qt::LeftButton, {}, QPoint(240, 140));
    QTest::mouseMove(overlay, QPoint(340, 140));
    // The owner's new frame does not change the running drag's base.
    overlay->setFrame(meldungen.back().frame);
    QTest::mouseMove(overlay, QPoint(340, 140));
    QTest::mouseRelease(overlay, Qt::LeftButton, {}, QPoint(340, 140));
    ASSERT_EQ(meldungen.size(), 4u);
    EXPECT_EQ(meldungen[0].frame, QRectF(20, 20, 100, 50));
    EXPECT_FALSE(meldungen[0].ended);
    EXPECT_EQ(meldungen[1].frame, QRectF(20, 20, 150, 75));
    EXPECT_EQ(meldungen[2].frame, QRectF(20, 20, 150, 75));
    EXPECT_TRUE(meldungen[3].ended);
    EXPECT_FALSE(overlay->dragStartFrame());

    // Anchor: content (70, 20 − 9) → widget (140, 22); right of the centre is π/2.
    overlay->setFrame(QRectF(20, 20, 100, 50));
    QTest::mousePress(overlay, Qt::LeftButton, {}, QPoint(140, 22));
    QTest::mouseRelease(overlay, Qt::LeftButton, {}, QPoint(300, 90));
    ASSERT_EQ(winkel.size(), 2u);
    EXPECT_NEAR(winkel[0].first, 0, 1e-9);
    EXPECT_NEAR(winkel[1].first, std::numbers::pi / 2, 1e-9);
    EXPECT_TRUE(winkel[1].second);

    QTest::mouseDClick(overlay, Qt::LeftButton, {}, QPoint(140, 90));
    EXPECT_EQ(doppel, 1);
}

TEST(SelectionHandlesTest, WithoutCallbacksThereIsNoAnchorAndNoDoubleClick) {
    int meldungen = 0;
    QWidget eltern;
    auto* overlay = new SelectionHandlesOverlay(
        QRectF(20, 40, 100, 50), 1, true, QSizeF(1, 1), [&](const QRectF&, bool) { ++meldungen; }, {}, {},
        &eltern);
    overlay->resize(200, 200);
    eltern.resize(200, 200);
    eltern.show();
    EXPECT_FALSE(overlay->hasRotationAnchor());
    QTest::mousePress(overlay, Qt::LeftButton, {}, QPoint(70, 22));
    QTest::mouseRelease(overlay, Qt::LeftButton, {}, QPoint(70, 22));
    QTest::mouseDClick(overlay, Qt::LeftButton, {}, QPoint(70, 60));
    EXPECT_EQ(meldungen, 0);

    // Painted: no anchor circle above the frame, handles filled with the background.
    QImage bild(200, 200, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    overlay->render(&bild);
    EXPECT_EQ(qAlpha(bild.pixel(70, 22)), 0);
    EXPECT_GT(qAlpha(bild.pixel(120, 40)), 200);
}

TEST(SelectionHandlesTest, PictureInBothThemes) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/canvas"));
    ASSERT_TRUE(QDir().mkpath(ordner.path()));
    for (const auto& [name, theme] :
         {std::pair{"selection-handles-dark.png", DesignTokens::Themes::dark()},
          std::pair{"selection-handles-light.png", DesignTokens::Themes::light()}}) {
        QWidget grund;
        setKelvoTheme(&grund, theme);
        grund.setAutoFillBackground(true);
        grund.resize(240, 180);
        // Zoom 2: the frame (30, 30, 60, 40) covers widget pixels 60…180 × 60…140.
        auto* overlay = new SelectionHandlesOverlay(
            QRectF(30, 30, 60, 40), 2, true, QSizeF(1, 1), [](const QRectF&, bool) {}, [](double, bool) {},
            {}, &grund);
        overlay->resize(240, 180);
        const QImage bild = grund.grab().toImage();
        ASSERT_TRUE(bild.save(ordner.filePath(QString::fromLatin1(name))));
        const QColor akzent = qColor(theme.accent);
        // The outline halfway along the left edge, a handle's fill, the anchor circle above the top.
        const QColor hinten = qColor(theme.backgroundPrimary);
        // Lines 1.5 pixels wide cover their middle pixel to three quarters.
        auto akzentig = [&](int x, int y) {
            const QColor c = bild.pixelColor(x, y);
            auto abstand = [&](const QColor& z) {
                return std::abs(c.red() - z.red()) + std::abs(c.green() - z.green()) +
                       std::abs(c.blue() - z.blue());
            };
            return abstand(akzent) * 2 < abstand(hinten);
        };
        EXPECT_TRUE(akzentig(60, 90)) << name;
        EXPECT_TRUE(akzentig(120, 60 - 18 - 4)) << name;
        EXPECT_FALSE(akzentig(120, 90)) << name;
        EXPECT_EQ(bild.pixelColor(180, 140).rgb(), hinten.rgb()) << name;
    }
}

} // namespace selection_handles_tests
