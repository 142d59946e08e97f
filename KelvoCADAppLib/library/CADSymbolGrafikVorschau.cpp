/*
 * Paints a symbol's plan drawing as lines, arcs and circles scaled to the widget. The drawing is
 * eigene_ when one was given, otherwise it is looked up by symbolId_; setzeSymbolId switches back
 * to the id. paintEvent takes the drawing's size from umschlag, derives one scale for both axes
 * and maps the points with it; without a size nothing is painted.
 */
#include "KelvoCADAppLib/library/CADSymbolGrafikVorschau.hpp"

#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/design/glyphs/GlyphPath.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <numbers>

namespace kelvo::app {

namespace {

constexpr double vorschauRand = 6;
constexpr double vorschauStrich = 1.2;

double imBogenmass(double grad) {
    return grad * std::numbers::pi / 180.0;
}

} // namespace

CADSymbolGrafikVorschau::CADSymbolGrafikVorschau(std::string symbolId, QWidget* parent)
    : QWidget(parent)
    , symbolId_(std::move(symbolId)) {
    // Clicks go through to the widget beneath, so the preview does not block a clickable parent.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("symbolGrafikVorschau"));
}

CADSymbolGrafikVorschau::CADSymbolGrafikVorschau(cad::CADSymbolGrafik::Grafik grafik, QWidget* parent)
    : CADSymbolGrafikVorschau(std::string(), parent) {
    eigene_ = std::move(grafik);
}

void CADSymbolGrafikVorschau::setzeSymbolId(std::string symbolId) {
    // While a given drawing is set, the call must go on even when the ids match, or that drawing
    // would stay.
    if (symbolId == symbolId_ && !eigene_) return;
    symbolId_ = std::move(symbolId);
    eigene_.reset();
    update();
}

std::optional<std::pair<double, double>>
CADSymbolGrafikVorschau::umschlag(const cad::CADSymbolGrafik::Grafik& grafik) {
    bool leer = true;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    const auto nimm = [&](double x, double y) {
        // The first point sets the box, so the origin counts only when the drawing reaches it: x
        // from 100 to 300 gives a width of 200.
        if (leer) {
            minX = maxX = x;
            minY = maxY = y;
            leer = false;
            return;
        }
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    };
    for (const auto& l : grafik.linienzuege)
        for (const auto& p : l.punkte)
            nimm(p.x, p.y);
    for (const auto& b : grafik.boegen) {
        nimm(b.zentrum.x - b.radius, b.zentrum.y - b.radius);
        nimm(b.zentrum.x + b.radius, b.zentrum.y + b.radius);
    }
    for (const auto& k : grafik.kreise) {
        nimm(k.mittelpunkt.x - k.radius, k.mittelpunkt.y - k.radius);
        nimm(k.mittelpunkt.x + k.radius, k.mittelpunkt.y + k.radius);
    }
    if (leer) return std::nullopt;
    return std::pair{std::max(1.0, maxX - minX), std::max(1.0, maxY - minY)};
}

void CADSymbolGrafikVorschau::paintEvent(QPaintEvent*) {
    const auto& grafik = eigene_ ? *eigene_ : cad::CADSymbolGrafik::grafik(symbolId_);
    const auto mass = umschlag(grafik);
    if (!mass) return;
    const double w = width();
    const double h = height();
    // The tighter side decides, so proportions hold. A widget of 112 by 112 and a drawing of 1000
    // by 500 give min(0.1, 0.2) = 0.1; the point (500, 250) then lands at (106, 31), 6 from the
    // right edge.
    const double massstab =
        std::min((w - 2 * vorschauRand) / mass->first, (h - 2 * vorschauRand) / mass->second);
    // Too small a canvas leaves nothing to draw on.
    if (!(massstab > 0)) return;
    // The drawing's y grows upwards, the widget's downwards; the insertion point sits at the centre.
    const auto abbild = [&](const cad::CADPoint& p) {
        return QPointF(p.x * massstab + w / 2, h / 2 - p.y * massstab);
    };

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen stift(ui::qColor(ui::DesignTokens::Color::textSecondary(ui::kelvoTheme(this))), vorschauStrich);
    stift.setCapStyle(Qt::FlatCap);
    stift.setJoinStyle(Qt::MiterJoin);
    painter.setPen(stift);
    painter.setBrush(Qt::NoBrush);

    for (const auto& l : grafik.linienzuege) {
        if (l.punkte.empty()) continue;
        QPainterPath pfad(abbild(l.punkte.front()));
        for (std::size_t i = 1; i < l.punkte.size(); ++i)
            pfad.lineTo(abbild(l.punkte[i]));
        // Closing the path gives the last corner a mitre join; a plain line back to the start
        // would leave two flat ends there.
        if (l.geschlossen) pfad.closeSubpath();
        painter.drawPath(pfad);
    }
    for (const auto& b : grafik.boegen) {
        // Counter-clockwise as seen with y up, which Qt's positive angles are on screen; the sweep
        // follows the glyph arcs' rule (a full turn only for angles 360° or more apart).
        const ui::GlyphPath::Arc bogen{{0, 0}, 1, imBogenmass(b.startGrad), imBogenmass(b.endGrad), false};
        const double sweepGrad = bogen.sweep() * 180.0 / std::numbers::pi;
        const QPointF m = abbild(b.zentrum);
        const double r = b.radius * massstab;
        const QRectF quadrat(m.x() - r, m.y() - r, 2 * r, 2 * r);
        QPainterPath pfad;
        // Without this move, arcTo would first draw a line from the path's start at (0, 0) to the
        // arc.
        pfad.arcMoveTo(quadrat, b.startGrad);
        pfad.arcTo(quadrat, b.startGrad, sweepGrad);
        painter.drawPath(pfad);
    }
    for (const auto& k : grafik.kreise) {
        const QPointF m = abbild(k.mittelpunkt);
        const double r = k.radius * massstab;
        painter.drawEllipse(QRectF(m.x() - r, m.y() - r, 2 * r, 2 * r));
    }
}

} // namespace kelvo::app
