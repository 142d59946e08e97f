/*
 * Maps a left-button drag from widget to cell coordinates and passes the resulting element, or
 * none, to onZug.
 */
#include "KelvoCADAppLib/materials/ZellenView.hpp"

#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace kelvo::app {

namespace DT = ui::DesignTokens;

ZellenView::ZellenView(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("musterZelle"));
    setCursor(Qt::CrossCursor);
}

cad::CADPoint ZellenView::zelle(const QPointF& p) const {
    // One factor serves both axes. A cell of 110 on a width of 220 gives k = 0.5, so the point
    // (40, 60) becomes (20, 80). The lower bound of 1 avoids a division by zero at width 0.
    const double k = zellenGroesse / std::max(1, width());
    return {p.x() * k, zellenGroesse - p.y() * k};
}

void ZellenView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    zugAnfang_ = zelle(event->position());
}

void ZellenView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !zugAnfang_) return;
    const cad::CADPoint start = *zugAnfang_;
    // Cleared before onZug runs, so the callback sees no drag in progress and a second release
    // without a press is ignored.
    zugAnfang_.reset();
    onZug(logik.element(start, zelle(event->position())));
}

void ZellenView::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    QColor rand = ui::qColor(DT::Color::textSecondary(ui::kelvoTheme(this)));
    rand.setAlphaF(0.4f);
    maler.setPen(QPen(rand, 1));
    maler.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace kelvo::app
