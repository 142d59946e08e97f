/*
 * Fits a roof plan into the widget and paints it. zeichnung() does the arithmetic without touching
 * widget state: it finds the common box of outline and overhang and maps the points into widget
 * coordinates. setDach() stores a copy and asks for a repaint; paintEvent() works the figure out
 * afresh from the current size, so no scaled points are kept that could go stale after a resize.
 */
#include "KelvoCADAppLib/inspectors/DachDesignerVorschau.hpp"

#include "KelvoCAD/geometry/CADDachGeometrie.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace kelvo::app {

namespace geo = cad::CADDachGeometrie;

std::optional<DachDesignerVorschau::Zeichnung> DachDesignerVorschau::zeichnung(const cad::CADDach& dach,
                                                                               QSizeF leinwand) {
    const auto umriss = geo::grundriss(dach);
    const auto ueberstand = geo::umrissMitUeberstand(dach);
    if (umriss.empty() && ueberstand.empty()) return std::nullopt;
    if (leinwand.width() <= 0 || leinwand.height() <= 0) return std::nullopt;
    // One box covers both outlines, so they share scale and centre and keep their true distance
    // from each other.
    double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (const auto* liste : {&umriss, &ueberstand}) {
        for (const auto& p : *liste) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    // Typed values are shown as typed; a roof without extent (or with a value that is no number) has
    // nothing to draw.
    if (!(maxX - minX > 1) || !(maxY - minY > 1)) return std::nullopt;
    const double w = leinwand.width(), h = leinwand.height();
    // The smaller ratio decides. A box of 11000 × 9000 mm on a 300 × 200 canvas allows about
    // 0.0273 and 0.0222 per mm; 0.9 × 0.0222 gives s = 0.02 and a drawing of 220 × 180.
    const double s = 0.9 * std::min(w / (maxX - minX), h / (maxY - minY));
    // An infinite extent passes the comparison above but makes s zero, and is turned away here.
    if (!std::isfinite(s) || s <= 0) return std::nullopt;
    const double cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
    const auto abbilden = [&](const cad::CADPoint& p) {
        // The y term is subtracted because widget y grows downwards.
        return QPointF(w / 2 + (p.x - cx) * s, h / 2 - (p.y - cy) * s);
    };
    Zeichnung z;
    for (const auto& p : ueberstand)
        z.ueberstand << abbilden(p);
    for (const auto& p : umriss)
        z.umriss << abbilden(p);
    for (const auto& [a, b] : geo::firstUndGrate(dach))
        z.grate.emplace_back(abbilden(a), abbilden(b));
    return z;
}

DachDesignerVorschau::DachDesignerVorschau(QWidget* parent)
    : QWidget(parent) {
    setFixedHeight(200);
}

void DachDesignerVorschau::setDach(const cad::CADDach& dach) {
    dach_ = dach;
    update();
}

void DachDesignerVorschau::paintEvent(QPaintEvent*) {
    const auto theme = ui::kelvoTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath flaeche = ui::stetigesRundRechteck(QRectF(rect()), 6);
    QColor grund = ui::qColor(theme.textSecondary);
    grund.setAlphaF(0.08f);
    painter.fillPath(flaeche, grund);
    painter.setClipPath(flaeche);

    const auto z = zeichnung(dach_, QSizeF(size()));
    // The tinted ground is already painted by now, so a roof that cannot be drawn leaves an empty
    // panel.
    if (!z) return;
    const auto geschlossen = [&](const QPolygonF& punkte, QColor farbe, double breite) {
        if (punkte.isEmpty()) return;
        QPainterPath pfad;
        pfad.addPolygon(punkte);
        pfad.closeSubpath();
        painter.strokePath(pfad, QPen(farbe, breite));
    };
    QColor nebenfarbe = ui::qColor(theme.textSecondary);
    nebenfarbe.setAlphaF(0.6f);
    geschlossen(z->ueberstand, nebenfarbe, 0.5);
    geschlossen(z->umriss, ui::qColor(theme.textPrimary), 1);
    painter.setPen(QPen(ui::qColor(theme.accent), 0.8));
    for (const QLineF& l : z->grate)
        painter.drawLine(l);
}

} // namespace kelvo::app
