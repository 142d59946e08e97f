// The decorative full-bleed background of the suite's branded screens: the theme's primary background
// with one of five patterns on top in an app's accent colour, every opacity scaled by an intensity.
// No state of its own; it redraws when its size, inputs or theme change.
#pragma once

#include <QImage>
#include <QLineF>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>
#include <QWidget>

#include <cstdint>
#include <vector>

#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"

class QPainter;

namespace kelvo::ui {

class AppBrandBackground : public QWidget {
    Q_OBJECT
public:
    enum class Style { waves, blobs, grid, gradient, dots };

    AppBrandBackground(AppIdentity identity, Style style, double intensity, QWidget* parent = nullptr);

    const AppIdentity& identity() const { return identity_; }
    Style style() const { return style_; }
    double intensity() const { return intensity_; }
    void setStyle(Style style);
    void setIntensity(double intensity);

    // Clamped to 0...1; not a number gives 1.
    static double begrenzt(double intensity);

    // The whole background (fill and pattern) into the rectangle (0, 0, size).
    static void zeichne(QPainter& painter, QSizeF size, const DesignTokens::KelvoColor& akzent, Style style,
                        double intensity, const DesignTokens::Theme& theme,
                        Qt::LayoutDirection richtung = Qt::LeftToRight);

    // The pattern geometry, in points of an area of the given size.
    // Five waves, each its start point (the move) followed by the points its lines run to.
    static std::vector<std::vector<QPointF>> wellen(QSizeF size);
    static std::vector<QLineF> gitterlinien(QSizeF size);
    static std::vector<QPointF> punktMitten(QSizeF size);
    // An irregular octagon in the rectangle whose shape only the seed decides.
    static QPainterPath blob(const QRectF& rahmen, std::int64_t seed);

    // A soft Gaussian blur (three box passes) of a premultiplied image with the given standard
    // deviation in pixels; outside the image counts as transparent.
    static QImage weichgezeichnet(const QImage& bild, double radius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppIdentity identity_;
    Style style_;
    double intensity_;
    // The blurred blobs are costly; the last picture is kept while nothing it depends on changes.
    QImage blobBild_;
    QString blobSchluessel_;
};

} // namespace kelvo::ui
