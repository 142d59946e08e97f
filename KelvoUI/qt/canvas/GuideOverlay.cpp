/*
 * Paints margins, column dividers and guides as thin lines over a page. The host hands in a
 * complete Inhalt, setInhalt swaps it and asks for a repaint, and paintEvent shifts the painter to
 * the page origin before calling zeichne. zeichne is static and works purely from its arguments in
 * page coordinates, so it can draw on other painters too.
 */
#include "KelvoUI/qt/canvas/GuideOverlay.hpp"

#include <algorithm>

#include <QPainter>
#include <QPen>

#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

namespace {

// Qt counts dash lengths in pen widths; the patterns are in points.
QPen stift(const QColor& farbe, double breite, const std::vector<double>& muster) {
    // Flat caps keep each dash at its stated length; square caps would lengthen the dots of the
    // {1, 4} pattern and eat into their gaps.
    QPen pen(farbe, breite, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    if (!muster.empty()) {
        QList<qreal> inBreiten;
        // A {4, 3} pattern stays 4 and 3 at width 1 and would become 2 and 1.5 at width 2. The
        // width must not be zero.
        for (double laenge : muster)
            inBreiten << laenge / breite;
        pen.setDashPattern(inBreiten);
        pen.setDashOffset(0);
    }
    return pen;
}

// Qt's palette has no purple of its own; this is the usual system purple.
QColor lila(double deckkraft) {
    QColor farbe(0xAF, 0x52, 0xDE);
    farbe.setAlphaF(static_cast<float>(deckkraft));
    return farbe;
}

} // namespace

QColor GuideOverlay::marginColor() {
    return lila(0.45);
}

QColor GuideOverlay::columnColor() {
    return lila(0.25);
}

GuideOverlay::GuideOverlay(Inhalt inhalt, QWidget* parent)
    : QWidget(parent)
    , inhalt_(std::move(inhalt)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    setObjectName(QStringLiteral("guideOverlay"));
    resize(inhalt_.pageSize.toSize());
}

void GuideOverlay::setInhalt(Inhalt inhalt) {
    // Compared before the move replaces the old size. Resizing only on a real change preserves a
    // larger widget size the host has chosen to leave room around the page.
    const bool neueSeite = inhalt.pageSize != inhalt_.pageSize;
    inhalt_ = std::move(inhalt);
    if (neueSeite) resize(inhalt_.pageSize.toSize());
    update();
}

void GuideOverlay::setSeitenUrsprung(const QPointF& ursprung) {
    ursprung_ = ursprung;
    update();
}

std::optional<QRectF> GuideOverlay::randRechteck(const QSizeF& pageSize, const MarginSettings& m) {
    const double w = pageSize.width() - m.left - m.right;
    const double h = pageSize.height() - m.top - m.bottom;
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(w > 0 && h > 0)) return std::nullopt;
    return QRectF(m.left, m.top, w, h);
}

std::vector<double> GuideOverlay::trennerX(const QSizeF& pageSize, const MarginSettings& m) {
    const int n = m.columns >= 2 ? m.columns : 1;
    const double inhalt = std::max(pageSize.width() - m.left - m.right, 0.0);
    // Page width 600, side margins 50, three columns and a gutter of 25: the content is 500 wide,
    // each column (500 - 50) / 3 = 150, and the dividers fall mid-gutter at 212.5 and 387.5.
    // Margins wider than the page give columns of width 0, not negative ones.
    const double spalte = std::max((inhalt - (n - 1) * m.columnGutter) / n, 0.0);
    std::vector<double> xs;
    xs.reserve(static_cast<size_t>(n - 1));
    for (int g = 0; g + 1 < n; ++g)
        xs.push_back(m.left + (g + 1) * spalte + g * m.columnGutter + m.columnGutter / 2);
    return xs;
}

void GuideOverlay::zeichne(QPainter& painter, const Inhalt& inhalt) {
    const double W = inhalt.pageSize.width();
    const double H = inhalt.pageSize.height();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    if (inhalt.showsMargins) {
        painter.setPen(stift(marginColor(), 1, {4, 3}));
        // Given rectangles replace only the computed outline; the column dividers below still
        // follow the margins.
        if (!inhalt.marginRects.empty()) {
            for (const auto& r : inhalt.marginRects)
                painter.drawRect(r);
        } else if (inhalt.margins) {
            if (const auto r = randRechteck(inhalt.pageSize, *inhalt.margins)) painter.drawRect(*r);
        }
        if (inhalt.margins) {
            painter.setPen(stift(columnColor(), 1, {}));
            for (double x : trennerX(inhalt.pageSize, *inhalt.margins))
                painter.drawLine(QPointF(x, inhalt.margins->top), QPointF(x, H - inhalt.margins->bottom));
        }
    }
    if (inhalt.showsGuides) {
        for (const auto& g : inhalt.guides) {
            if (!g.isVisible) continue;
            // The pen is set anew for each guide because colour and dash style belong to the
            // single guide. Guides come last and so lie over the margin lines.
            painter.setPen(stift(qColor(g.color()), 1, dashPattern(g.lineStyle)));
            if (g.orientation == GuideOrientation::vertical)
                painter.drawLine(QPointF(g.position, 0), QPointF(g.position, H));
            else
                painter.drawLine(QPointF(0, g.position), QPointF(W, g.position));
        }
    }
    painter.restore();
}

void GuideOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.translate(ursprung_);
    zeichne(painter, inhalt_);
}

} // namespace kelvo::ui
