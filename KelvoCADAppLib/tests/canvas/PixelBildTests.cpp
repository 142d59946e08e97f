#include <gtest/gtest.h>

#include "KelvoCADAppLib/canvas/PixelBild.hpp"

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <cmath>
#include <functional>
#include <vector>

namespace pixel_bild_tests {

using namespace kelvo::app;

// A concave polygon, a thin sliver and a triangle, none with a corner on a pixel's centre.
const std::vector<QPolygonF> formen{
    QPolygonF{{QPointF(3.3, 4.2), QPointF(40.7, 6.1), QPointF(22.2, 18.4), QPointF(38.9, 37.6),
               QPointF(5.1, 33.3)}},
    QPolygonF{{QPointF(2.2, 44.3), QPointF(57.8, 46.1), QPointF(57.8, 47.7), QPointF(2.2, 45.9)}},
    QPolygonF{{QPointF(45.4, 3.1), QPointF(61.3, 30.8), QPointF(44.2, 38.3)}},
};

QImage leer() {
    QImage bild(64, 52, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    return bild;
}

TEST(PixelBildTest, FillsThePixelsQtFillsWithoutAntialiasingAndLaysColourOver) {
    const QColor farbe(20, 120, 200, 160);
    for (const auto& form : formen) {
        QImage qt = leer(), direkt = leer();
        {
            QPainter painter(&qt);
            painter.setPen(Qt::NoPen);
            painter.setBrush(farbe);
            painter.drawPolygon(form, Qt::WindingFill);
        }
        {
            QPainter painter(&direkt);
            auto pixel = PixelBild::fuer(painter);
            ASSERT_TRUE(pixel);
            pixel->fuelle(form.data(), static_cast<int>(form.size()), qPremultiply(farbe.rgba()));
        }
        // Qt rounds the corners to 1/64 of a pixel: a centre closer than that to an edge may go either way.
        int gedeckt = 0, anders = 0;
        for (int y = 0; y < qt.height(); ++y) {
            for (int x = 0; x < qt.width(); ++x) {
                const QRgb a = qt.pixel(x, y), b = direkt.pixel(x, y);
                if ((qAlpha(a) > 0) != (qAlpha(b) > 0)) {
                    ++anders;
                    continue;
                }
                EXPECT_NEAR(qAlpha(a), qAlpha(b), 1);
                EXPECT_NEAR(qBlue(a), qBlue(b), 1);
                gedeckt += qAlpha(b) > 0;
            }
        }
        EXPECT_LE(anders, 2);
        EXPECT_GT(gedeckt, 30);
    }
}

// Polygons of a few corners take a shorter way. Each below, with every corner twice (edges of no length
// cross no row), takes the long one: both lay the same pixels, also where edges cross and wind twice.
TEST(PixelBildTest, FewCornersFillAsMany) {
    std::vector<QPolygonF> wenige = formen;
    QPolygonF stern; // drawn in one stroke: its middle is wound twice
    for (int k = 0; k < 5; ++k) {
        const double w = k * 4 * 3.14159265358979 / 5;
        stern << QPointF(32.3 + 20 * std::sin(w), 26.1 - 20 * std::cos(w));
    }
    wenige.push_back(stern);
    wenige.push_back(
        QPolygonF{{QPointF(5.2, 5.1), QPointF(30.6, 40.3), QPointF(30.6, 5.1), QPointF(5.2, 40.3)}});
    wenige.push_back(
        QPolygonF{{QPointF(4.1, 4.2), QPointF(40.3, 4.2), QPointF(40.3, 12.7), QPointF(14.4, 12.7),
                   QPointF(14.4, 30.2), QPointF(50.9, 30.2), QPointF(50.9, 46.6), QPointF(4.1, 46.6)}});
    // Boxes along the axes, which take a shorter way still: from an upright edge and from a level one,
    // either way round, a sliver, and one reaching past the image.
    wenige.push_back(
        QPolygonF{{QPointF(3.6, 2.2), QPointF(3.6, 20.7), QPointF(41.3, 20.7), QPointF(41.3, 2.2)}});
    wenige.push_back(
        QPolygonF{{QPointF(7.5, 30.5), QPointF(52.5, 30.5), QPointF(52.5, 44.9), QPointF(7.5, 44.9)}});
    wenige.push_back(
        QPolygonF{{QPointF(60.2, 1.4), QPointF(44.9, 1.4), QPointF(44.9, 2.1), QPointF(60.2, 2.1)}});
    wenige.push_back(
        QPolygonF{{QPointF(-5.3, 47.2), QPointF(-5.3, 60.1), QPointF(70.4, 60.1), QPointF(70.4, 47.2)}});
    const QRgb farbe = qPremultiply(qRgba(20, 120, 200, 160));
    for (const auto& form : wenige) {
        ASSERT_LE(form.size(), 8);
        QPolygonF doppelt;
        for (const QPointF& p : form)
            doppelt << p << p;
        const auto gefuellt = [&](const QPolygonF& ecken) {
            QImage bild = leer();
            QPainter painter(&bild);
            auto pixel = PixelBild::fuer(painter);
            EXPECT_TRUE(pixel);
            for (int mal = 0; mal < 2 && pixel; ++mal) // the second over the first
                pixel->fuelle(ecken.data(), static_cast<int>(ecken.size()), farbe);
            painter.end();
            return bild;
        };
        const QImage kurz = gefuellt(form), lang = gefuellt(doppelt);
        EXPECT_EQ(kurz, lang);
        EXPECT_NE(kurz, leer());
    }
}

// Over pixels of every colour, a box on the pixels' edges takes just what Qt's fill of the same pixels
// gives, every channel rounded alike; boxes of every width from one to nine pixels.
TEST(PixelBildTest, ABoxLaysItsColourOverAsQtDoes) {
    QImage grund = leer();
    for (int y = 0; y < grund.height(); ++y) {
        for (int x = 0; x < grund.width(); ++x) {
            const int a = (x * 37 + y * 11) % 256;
            grund.setPixel(x, y, qPremultiply(qRgba((x * 53) % 256, (y * 29) % 256, (x * y) % 256, a)));
        }
    }
    const QColor farbe(200, 90, 30, 170);
    QImage qt = grund, direkt = grund;
    {
        QPainter painter(&qt);
        for (int b = 1; b <= 9; ++b)
            painter.fillRect(QRect(b * 6 - 4, b * 5 - 3, b, 3), farbe);
    }
    {
        QPainter painter(&direkt);
        auto pixel = PixelBild::fuer(painter);
        ASSERT_TRUE(pixel);
        for (int b = 1; b <= 9; ++b) {
            const double x = b * 6 - 4, y = b * 5 - 3;
            const QPointF ecken[4] = {{x, y}, {x + b, y}, {x + b, y + 3}, {x, y + 3}};
            pixel->fuelle(ecken, 4, qPremultiply(farbe.rgba()));
        }
    }
    EXPECT_EQ(direkt, qt);
    EXPECT_NE(direkt, grund);
}

TEST(PixelBildTest, WhatIsDrawnDoesNotDependOnTheClip) {
    // Through a painter moved and scaled, as a strip's is, with the image cut into bands.
    const auto male = [](QImage& bild, const QRect* band) {
        QPainter painter(&bild);
        if (band) painter.setClipRect(*band);
        painter.translate(1.25, -0.5);
        painter.scale(1.5, 1.25);
        auto pixel = PixelBild::fuer(painter);
        ASSERT_TRUE(pixel);
        for (const auto& form : formen)
            pixel->fuelle(form.data(), static_cast<int>(form.size()), qPremultiply(qRgba(0, 0, 255, 128)));
        pixel->linie({1.3, 2.7}, {40.2, 38.9}, qRgba(255, 0, 0, 255));
        pixel->linie({30.6, 1.1}, {28.2, 40.4}, qRgba(0, 200, 0, 200));
        pixel->linie({2.0, 20.3}, {41.0, 20.3}, qRgba(0, 0, 0, 255));
        pixel->linie({10.2, 10.2}, {10.6, 10.4}, qRgba(0, 0, 0, 255)); // shorter than a pixel
        // Upright lines, each shared by two columns that the column bands below set apart.
        pixel->linie({12.3, 3.1}, {12.3, 44.7}, qRgba(90, 0, 0, 230));
        pixel->linie({30.1, 40.2}, {30.1, 2.2}, qRgba(0, 90, 0, 200));
        // Door swings seen from far: arcs of strokes shorter than a pixel, turning through every
        // direction, on and beside the bands' edges.
        for (const QPointF mitte : {QPointF(20.3, 10.9), QPointF(27.7, 12.2), QPointF(34.1, 24.3),
                                    QPointF(8.6, 38.1), QPointF(38.2, 36.4)}) {
            std::vector<QPointF> bogen;
            for (int k = 0; k <= 24; ++k) {
                const double winkel = k * 0.2618;
                bogen.emplace_back(mitte.x() + 2.7 * std::cos(winkel), mitte.y() + 2.7 * std::sin(winkel));
            }
            pixel->zug(bogen.begin(), bogen.end(), true, qRgba(0, 0, 160, 160),
                       [](const QPointF& q) { return q; });
        }
    };
    QImage ganz = leer();
    male(ganz, nullptr);
    QImage streifen = leer();
    const int grenzen[] = {0, 13, 14, 30, 47, 52};
    for (int i = 0; i + 1 < 6; ++i) {
        const QRect band(0, grenzen[i], 64, grenzen[i + 1] - grenzen[i]);
        male(streifen, &band);
    }
    EXPECT_EQ(streifen, ganz);
    QImage spalten = leer();
    const int spaltenGrenzen[] = {0, 20, 47, 64};
    for (int i = 0; i + 1 < 4; ++i) {
        const QRect band(spaltenGrenzen[i], 0, spaltenGrenzen[i + 1] - spaltenGrenzen[i], 52);
        male(spalten, &band);
    }
    EXPECT_EQ(spalten, ganz);
}

// A path's short strokes are worked out two at a time: the pixels are those of its strokes drawn one by
// one, in order. Arcs through every direction, with strokes of a pixel or more among them, an odd and an
// even count, some reaching past a clip, and one stroke of no length.
TEST(PixelBildTest, APathLaysThePixelsOfItsStrokesOneByOne) {
    std::vector<std::vector<QPointF>> zuege;
    for (int n : {24, 25, 9}) {
        for (const QPointF mitte : {QPointF(20.3, 10.9), QPointF(6.1, 3.4), QPointF(33.7, 27.2)}) {
            std::vector<QPointF> zug;
            for (int k = 0; k <= n; ++k) {
                const double winkel = k * 6.2831853 / n, r = k % 7 == 3 ? 6.4 : 2.7;
                zug.emplace_back(mitte.x() + r * std::cos(winkel), mitte.y() + r * std::sin(winkel));
            }
            zug.push_back(zug.back());
            zuege.push_back(zug);
        }
    }
    const QRgb farbe = qPremultiply(qRgba(0, 60, 160, 170));
    const auto male = [&](bool einzeln) {
        QImage bild = leer();
        QPainter painter(&bild);
        painter.setClipRect(QRect(4, 2, 50, 40));
        painter.translate(0.3, 0.15);
        auto pixel = PixelBild::fuer(painter);
        EXPECT_TRUE(pixel);
        for (const auto& zug : zuege) {
            for (int runde = 0; runde < 2 && pixel; ++runde) { // the second over the first
                if (!einzeln) {
                    pixel->zug(zug.begin(), zug.end(), false, farbe, [](const QPointF& q) { return q; });
                    continue;
                }
                for (std::size_t k = 0; k + 1 < zug.size(); ++k)
                    pixel->linie(zug[k], zug[k + 1], farbe);
            }
        }
        painter.end();
        return bild;
    };
    const QImage zusammen = male(false);
    EXPECT_EQ(zusammen, male(true));
    EXPECT_NE(zusammen, leer());
}

TEST(PixelBildTest, OnlyForPaintersWhoseDrawingTheWritesMatch) {
    QImage bild = leer();
    const auto mit = [&](QImage& ziel, const std::function<void(QPainter&)>& stelle) {
        QPainter painter(&ziel);
        stelle(painter);
        return PixelBild::fuer(painter).has_value();
    };
    EXPECT_TRUE(mit(bild, [](QPainter&) {}));
    EXPECT_FALSE(mit(bild, [](QPainter& p) { p.rotate(10); }));
    EXPECT_FALSE(mit(bild, [](QPainter& p) { p.setOpacity(0.5); }));
    EXPECT_FALSE(mit(bild, [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Source); }));
    EXPECT_FALSE(
        mit(bild, [](QPainter& p) { p.setClipRegion(QRegion(0, 0, 10, 10) + QRegion(20, 20, 5, 5)); }));
    QImage rgb(8, 8, QImage::Format_RGB32);
    EXPECT_FALSE(mit(rgb, [](QPainter&) {}));
    QImage hoch = leer();
    hoch.setDevicePixelRatio(2);
    EXPECT_FALSE(mit(hoch, [](QPainter&) {}));
}

TEST(PixelBildTest, AStrokeSharesItsPixelWithTheNeighbourItReachesInto) {
    QImage bild = leer();
    {
        QPainter painter(&bild);
        auto pixel = PixelBild::fuer(painter);
        ASSERT_TRUE(pixel);
        pixel->linie({2, 10.5}, {30, 10.5}, qRgba(0, 0, 0, 255)); // on the pixels' centres: one row
        pixel->linie({2, 20}, {30, 20}, qRgba(0, 0, 0, 255));     // between two rows: half in each
        pixel->linie({40.5, 2}, {40.5, 30}, qRgba(0, 0, 0, 255)); // a column
    }
    EXPECT_EQ(qAlpha(bild.pixel(15, 10)), 255);
    EXPECT_EQ(qAlpha(bild.pixel(15, 9)), 0);
    EXPECT_EQ(qAlpha(bild.pixel(15, 11)), 0);
    EXPECT_NEAR(qAlpha(bild.pixel(15, 19)), 128, 1);
    EXPECT_NEAR(qAlpha(bild.pixel(15, 20)), 128, 1);
    EXPECT_EQ(qAlpha(bild.pixel(40, 15)), 255);
    EXPECT_EQ(qAlpha(bild.pixel(41, 15)), 0);
    // Columns whose centres the segment covers: 2.5 to 29.5.
    EXPECT_EQ(qAlpha(bild.pixel(1, 10)), 0);
    EXPECT_EQ(qAlpha(bild.pixel(2, 10)), 255);
    EXPECT_EQ(qAlpha(bild.pixel(29, 10)), 255);
    EXPECT_EQ(qAlpha(bild.pixel(30, 10)), 0);
}

} // namespace pixel_bild_tests
