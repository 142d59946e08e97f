// Measures the shape of a filled corner in a picture: the share of the r × r corner square left out,
// as a multiple of r² (0.2146 for a circular arc, 0.2253 for a continuous corner).
#pragma once

#include <QColor>
#include <QImage>
#include <QLayout>
#include <QPoint>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kelvo::ui::test {

// `ecke` is the corner pixel; the square of 1.6 r pixels towards the picture's middle is measured, each
// pixel as the share of the way from `grund` (left out) to `flaeche` (filled) on its strongest channel.
inline double eckFehlflaeche(const QImage& bild, QPoint ecke, double r, const QColor& grund,
                             const QColor& flaeche) {
    const int sx = ecke.x() < bild.width() / 2 ? 1 : -1;
    const int sy = ecke.y() < bild.height() / 2 ? 1 : -1;
    const int n = static_cast<int>(std::ceil(1.6 * r));
    const double kanal[3] = {flaeche.redF() - grund.redF(), flaeche.greenF() - grund.greenF(),
                             flaeche.blueF() - grund.blueF()};
    int k = 0;
    for (int i = 1; i < 3; ++i)
        if (std::abs(kanal[i]) > std::abs(kanal[k])) k = i;
    const double a = flaeche.alphaF() - grund.alphaF();
    const bool nachAlpha = std::abs(a) >= std::abs(kanal[k]);
    double fehlt = 0;
    for (int dy = 0; dy < n; ++dy)
        for (int dx = 0; dx < n; ++dx) {
            const QColor c = bild.pixelColor(ecke.x() + sx * dx, ecke.y() + sy * dy);
            double anteil;
            if (nachAlpha) {
                anteil = (c.alphaF() - grund.alphaF()) / a;
            } else {
                const double w[3] = {c.redF() - grund.redF(), c.greenF() - grund.greenF(),
                                     c.blueF() - grund.blueF()};
                anteil = w[k] / kanal[k];
            }
            fehlt += 1 - std::clamp(anteil, 0.0, 1.0);
        }
    return fehlt / (r * r);
}

// The widget's own painting (without its children) enlarged `faktor` times onto a plain background, so
// the corners' shapes show in more pixels.
inline QImage vergroessert(QWidget* w, int faktor, const QColor& grund) {
    w->ensurePolished();
    if (w->layout() != nullptr) w->layout()->activate();
    QImage b(w->size() * faktor, QImage::Format_ARGB32);
    b.setDevicePixelRatio(faktor);
    b.fill(grund);
    w->render(&b, QPoint(), QRegion(), QWidget::RenderFlags());
    b.setDevicePixelRatio(1);
    return b;
}

// The left-out area lies within 1.53 r of the corner; the measured square is 1.6 r wide. The antialiased
// edge adds about 0.003 to either shape, so the bounds lie halfway between the two shapes.
inline bool eckeIstStetig(const QImage& bild, QPoint ecke, double r, const QColor& grund,
                          const QColor& flaeche) {
    const double f = eckFehlflaeche(bild, ecke, r, grund, flaeche);
    return f > 0.2230 && f < 0.2340;
}

} // namespace kelvo::ui::test
