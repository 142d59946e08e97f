#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <limits>

#include "KelvoUI/qt/tests/EckenMessung.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

using namespace kelvo::ui;

TEST(StetigesRundRechteckTest, CornersLeaveTheEdgeAtAboutOneAndAHalfRadii) {
    // A circular corner of radius 100 leaves the top edge 100 from the corner; a continuous one about
    // 153 from it, reaching the same place on the diagonal.
    const QRectF rechteck(0, 0, 1000, 600);
    const QPainterPath pfad = stetigesRundRechteck(rechteck, 100);
    EXPECT_EQ(pfad.boundingRect(), rechteck);
    double ersteGerade = std::numeric_limits<double>::infinity();
    double diagonale = std::numeric_limits<double>::infinity();
    for (int i = 0; i <= 40000; ++i) {
        const QPointF p = pfad.pointAtPercent(i / 40000.0);
        if (p.x() < 500 && p.y() < 1e-6) ersteGerade = std::min(ersteGerade, p.x());
        if (p.x() < 500 && p.y() < 300 && std::abs(p.x() - p.y()) < 0.5)
            diagonale = std::min(diagonale, p.x());
    }
    EXPECT_NEAR(ersteGerade, 152.9, 1.0);
    EXPECT_NEAR(diagonale, 29.2, 1.0);
}

TEST(StetigesRundRechteckTest, TooLargeZeroAndInvalidRadii) {
    // Too large: the corners of the short sides meet at their middle.
    const QPainterPath gross = stetigesRundRechteck(QRectF(0, 0, 100, 50), 1000);
    EXPECT_EQ(gross.boundingRect(), QRectF(0, 0, 100, 50));
    EXPECT_TRUE(gross.contains(QPointF(50, 25)));
    EXPECT_TRUE(gross.contains(QPointF(50, 1)));
    EXPECT_FALSE(gross.contains(QPointF(1, 1)));
    EXPECT_FALSE(gross.contains(QPointF(99, 49)));
    // The top edge is left half the short side from each corner.
    EXPECT_NEAR(gross.pointAtPercent(0).x(), 25, 1e-9);

    for (const double radius : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN()}) {
        QPainterPath eckig;
        eckig.addRect(QRectF(2, 3, 40, 20));
        EXPECT_EQ(stetigesRundRechteck(QRectF(2, 3, 40, 20), radius), eckig) << radius;
    }
}

TEST(StetigesRundRechteckTest, FilledCornerCutsTheContinuousArea) {
    // The area a filled corner leaves out tells the shapes apart: 0.2146 r² for a circular arc,
    // 0.2253 r² for the continuous corner.
    QImage bild(QSize(240, 240), QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    {
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(stetigesRundRechteck(QRectF(0, 0, 240, 240), 48), Qt::white);
    }
    EXPECT_NEAR(test::eckFehlflaeche(bild, QPoint(0, 0), 48, QColor(Qt::transparent), QColor(Qt::white)),
                0.2253, 0.003);
    EXPECT_TRUE(test::eckeIstStetig(bild, QPoint(239, 239), 48, QColor(Qt::transparent), QColor(Qt::white)));
}
