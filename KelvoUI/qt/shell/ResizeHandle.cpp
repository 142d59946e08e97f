/*
 * Turns drags, double-clicks and accessibility actions into column widths. The handle keeps no
 * width itself: it reads the present one through lesen_ and passes each result to schreiben_. A
 * left press stores the pointer position, the first move that is far enough stores the starting
 * width, and later moves are measured against these two until the release clears them.
 */
#include "KelvoUI/qt/shell/ResizeHandle.hpp"

#include <algorithm>
#include <cmath>

#include <QAccessibleActionInterface>
#include <QMouseEvent>
#include <QPainter>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

ResizeHandle::ResizeHandle(std::function<double()> lesen, std::function<void(double)> schreiben,
                           double minWidth, double maxWidth, double defaultWidth, bool isInverted,
                           QWidget* parent)
    : QWidget(parent)
    , lesen_(std::move(lesen))
    , schreiben_(std::move(schreiben))
    , minWidth_(minWidth)
    , maxWidth_(maxWidth)
    , defaultWidth_(defaultWidth)
    , isInverted_(isInverted) {
    einrichten();
    setFixedWidth(breite);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setCursor(Qt::SizeHorCursor);
    setAccessibleName(QString::fromStdString(L10n::resolve("inspector.column.resize")));
}

// With start 240, dx 30 and a range of 200 to 400 this gives 270, or 210 when inverted. std::clamp
// requires minWidth not to exceed maxWidth.
double ResizeHandle::gezogeneBreite(double start, double dx, double minWidth, double maxWidth,
                                    bool isInverted) {
    return std::clamp(start + (isInverted ? -dx : dx), minWidth, maxWidth);
}

// The last step is cut short: at 390 with a maximum of 400 the result is 400, not 410.
void ResizeHandle::erhoehen() {
    schreiben_(std::min(lesen_() + schritt, maxWidth_));
}

void ResizeHandle::verringern() {
    schreiben_(std::max(lesen_() - schritt, minWidth_));
}

void ResizeHandle::zuruecksetzen() {
    schreiben_(defaultWidth_);
}

QString ResizeHandle::zugangsWert() const {
    const double wert = lesen_();
    // A width that is no number has no whole-number form; converting it would be undefined.
    if (!std::isfinite(wert)) return QStringLiteral("0");
    return QString::number(static_cast<long long>(std::trunc(wert)));
}

QStringList ResizeHandle::zugangsAktionen() const {
    return {QAccessibleActionInterface::increaseAction(), QAccessibleActionInterface::decreaseAction()};
}

void ResizeHandle::zugangsAktion(const QString& name) {
    if (name == QAccessibleActionInterface::increaseAction())
        erhoehen();
    else if (name == QAccessibleActionInterface::decreaseAction())
        verringern();
}

void ResizeHandle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // At a width of 8 the line is drawn at x = 4; the rest of the handle only widens the area to
    // grab.
    painter.fillRect(QRect(width() / 2, 0, 1, height()), qColor(kelvoTheme(this).separator));
}

void ResizeHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // Screen coordinates: the handle itself moves while its column grows.
    druck_ = event->globalPosition();
    dragStart_.reset();
}

void ResizeHandle::mouseMoveEvent(QMouseEvent* event) {
    // Empty unless the left button started the press, so moves with another button held alone
    // change nothing.
    if (!druck_) return;
    const QPointF zug = event->globalPosition() - *druck_;
    const double dx = zug.x();
    // The drag begins once the pointer is 1 px away in any direction, also straight up or down.
    if (!dragStart_) {
        if (std::hypot(zug.x(), zug.y()) < 1) return;
        dragStart_ = lesen_();
    }
    // Measured from the frozen start, so overshoot does not add up: from 380 with a maximum of
    // 400, dx 50 gives 400 and going back to dx 10 gives 390. A purely vertical drag has dx 0 and
    // still writes the clamped start.
    schreiben_(gezogeneBreite(*dragStart_, dx, minWidth_, maxWidth_, isInverted_));
}

void ResizeHandle::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    druck_.reset();
    dragStart_.reset();
}

// Qt sends the second press here instead of to mousePressEvent, and the first release has cleared
// druck_, so moving before the second release starts no drag.
void ResizeHandle::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
    zuruecksetzen();
}

} // namespace kelvo::ui
