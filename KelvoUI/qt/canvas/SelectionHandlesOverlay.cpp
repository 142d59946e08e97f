/*
 * Turns mouse input on a selection frame into proposed frames or angles, and paints the frame with
 * its handles. A press is converted to content units and tested against the handles, then the
 * anchor; a hit fills `zug_`, and `schritt` reports every step to the owner until the release.
 * Painting and hit testing share the same static geometry functions, so what is drawn and what can
 * be grabbed stay together at every zoom.
 */
#include "KelvoUI/qt/canvas/SelectionHandlesOverlay.hpp"

#include <algorithm>
#include <cmath>

#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

SelectionHandlesOverlay::SelectionHandlesOverlay(const QRectF& frame, double zoomScale,
                                                 bool showsRotationAnchor, const QSizeF& minimumSize,
                                                 OnFrameChange onFrameChange,
                                                 OnRotationChange onRotationChange,
                                                 OnDoubleClick onDoubleClick, QWidget* parent)
    : QWidget(parent)
    , frame_(frame)
    , zoomScale_(gueltigerZoom(zoomScale))
    , showsRotationAnchor_(showsRotationAnchor)
    , minimumSize_(minimumSize)
    , onFrameChange_(std::move(onFrameChange))
    , onRotationChange_(std::move(onRotationChange))
    , onDoubleClick_(std::move(onDoubleClick)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(QStringLiteral("selectionHandlesOverlay"));
}

// The drag state is left alone, so an owner may call this from `onFrameChange_` in the middle of a
// drag; the next step is still measured from the frame kept in `dragStartFrame_`.
void SelectionHandlesOverlay::setFrame(const QRectF& frame) {
    frame_ = frame;
    update();
}

void SelectionHandlesOverlay::setZoomScale(double zoomScale) {
    zoomScale_ = gueltigerZoom(zoomScale);
    update();
}

double SelectionHandlesOverlay::gueltigerZoom(double zoomScale) {
    // Comparisons with NaN are false, so NaN takes the minimum branch. The result is above zero,
    // which the divisions by the zoom rely on.
    return zoomScale > minimumZoom ? zoomScale : minimumZoom;
}

QPointF SelectionHandlesOverlay::anteil(Handle handle) {
    switch (handle) {
    case Handle::topLeft:
        return {0, 0};
    case Handle::top:
        return {0.5, 0};
    case Handle::topRight:
        return {1, 0};
    case Handle::left:
        return {0, 0.5};
    case Handle::right:
        return {1, 0.5};
    case Handle::bottomLeft:
        return {0, 1};
    case Handle::bottom:
        return {0.5, 1};
    case Handle::bottomRight:
        return {1, 1};
    }
    return {0, 0};
}

QPointF SelectionHandlesOverlay::gegenAnteil(Handle handle) {
    // Mirrors the handle through the frame's centre: topLeft (0, 0) gives (1, 1), while left (0,
    // 0.5) gives (1, 0.5).
    const QPointF a = anteil(handle);
    const double x = a.x() == 0.5 ? 0.5 : 1 - a.x();
    return {x, 1 - a.y()};
}

QRectF SelectionHandlesOverlay::handleRect(Handle handle, const QRectF& frame, double zoomScale) {
    // Dividing by the zoom cancels the painter's scaling: at zoom 2 the side is 4 content units,
    // at zoom 0.5 it is 16, and both show as 8 pixels.
    const double seite = handleScreenSize / gueltigerZoom(zoomScale);
    const QPointF a = anteil(handle);
    const QPointF mitte(frame.x() + frame.width() * a.x(), frame.y() + frame.height() * a.y());
    return {mitte.x() - seite / 2, mitte.y() - seite / 2, seite, seite};
}

QRectF SelectionHandlesOverlay::hitRect(Handle handle, const QRectF& frame, double zoomScale) {
    const double rand = hitPadding / gueltigerZoom(zoomScale);
    return handleRect(handle, frame, zoomScale).adjusted(-rand, -rand, rand, rand);
}

QPointF SelectionHandlesOverlay::anchorPoint(const QRectF& frame, double zoomScale) {
    return {frame.center().x(), frame.y() - anchorScreenDistance / gueltigerZoom(zoomScale)};
}

// Works from the starting frame and the total translation, never from the previous proposal, so
// steps don't add up rounding errors and dragging back restores the size.
QRectF SelectionHandlesOverlay::resized(Handle handle, const QRectF& base, const QPointF& translation,
                                        const QSizeF& minimumSize) {
    const QPointF a = anteil(handle);
    const QPointF g = gegenAnteil(handle);
    const double anchorX = base.x() + base.width() * g.x();
    const double pointerX = base.x() + base.width() * a.x() + translation.x();
    if (handle == Handle::left || handle == Handle::right) {
        // The absolute distance lets the pointer cross the fixed edge and flip the frame. With x
        // 10 and width 100, moving the right handle by -150 puts the pointer at -40, giving x -40
        // and width 50.
        double breite = std::abs(pointerX - anchorX);
        if (breite <= minimumSize.width()) breite = minimumSize.width();
        return {std::min(pointerX, anchorX), base.y(), breite, base.height()};
    }
    const double anchorY = base.y() + base.height() * g.y();
    const double pointerY = base.y() + base.height() * a.y() + translation.y();
    if (handle == Handle::top || handle == Handle::bottom) {
        double hoehe = std::abs(pointerY - anchorY);
        if (hoehe <= minimumSize.height()) hoehe = minimumSize.height();
        return {base.x(), std::min(pointerY, anchorY), base.width(), hoehe};
    }
    // Corners keep the proportions of the frame the drag started with.
    const double dx = std::abs(pointerX - anchorX);
    const double dy = std::abs(pointerY - anchorY);
    // A frame without height has no usable ratio and counts as square.
    const double aspect = base.height() > 0 ? base.width() / base.height() : 1;
    // The axis with the larger growth relative to the starting size leads. A 200 × 100 frame
    // dragged at bottomRight by (50, 10) has dx 250 and dy 110, so 1.25 beats 1.1 and the result
    // is 250 × 125. The lower bounds on the divisors keep tiny frames from dividing by zero.
    const double rx = dx / std::max(1.0, base.width());
    const double ry = base.height() > 1 ? dy / base.height() : dy;
    double breite;
    double hoehe;
    if (rx >= ry) {
        breite = dx;
        hoehe = dx / std::max(0.0001, aspect);
    } else {
        hoehe = dy;
        breite = aspect * dy;
    }
    if (breite <= minimumSize.width()) breite = minimumSize.width();
    if (hoehe <= minimumSize.height()) hoehe = minimumSize.height();
    // The position comes from the sizes after the minimum is applied, so the corner opposite the
    // handle stays put. With that corner at (200, 100), the pointer at (190, 95) and a 20 × 20
    // minimum, the frame starts at (180, 80).
    const double x = pointerX < anchorX ? anchorX - breite : anchorX;
    const double y = pointerY < anchorY ? anchorY - hoehe : anchorY;
    return {x, y, breite, hoehe};
}

double SelectionHandlesOverlay::rotationAngle(const QRectF& frame, const QPointF& location) {
    const QPointF mitte = frame.center();
    // The arguments are swapped against the usual x-axis angle, and y is negated because it grows
    // downwards: a point straight right of the centre gives π/2, one straight below gives π.
    return std::atan2(location.x() - mitte.x(), -(location.y() - mitte.y()));
}

std::optional<SelectionHandlesOverlay::Handle>
SelectionHandlesOverlay::handleUnter(const QPointF& inhalt) const {
    // The last handle drawn lies on top.
    for (auto it = allHandles.rbegin(); it != allHandles.rend(); ++it)
        if (hitRect(*it, frame_, zoomScale_).contains(inhalt)) return *it;
    return std::nullopt;
}

bool SelectionHandlesOverlay::ankerUnter(const QPointF& inhalt) const {
    if (!hasRotationAnchor()) return false;
    const QPointF p = anchorPoint(frame_, zoomScale_);
    // Half the drawn circle's diameter plus the padding, 8 pixels on screen, so the anchor is as
    // forgiving to grab as a handle.
    const double r = (handleScreenSize / 2 + hitPadding) / zoomScale_;
    return QLineF(p, inhalt).length() <= r;
}

void SelectionHandlesOverlay::schritt(const QPointF& inhalt, bool ended) {
    if (!zug_) return;
    if (zug_->handle) {
        // Kept before the first callback, since the owner may answer with `setFrame` and change
        // `frame_`.
        if (!dragStartFrame_) dragStartFrame_ = frame_;
        const QRectF vorschlag = resized(*zug_->handle, *dragStartFrame_, inhalt - zug_->start, minimumSize_);
        // Cleared before the callback, so `dragStartFrame()` is already empty when the owner
        // receives the final proposal.
        if (ended) dragStartFrame_.reset();
        if (onFrameChange_) onFrameChange_(vorschlag, ended);
    } else if (onRotationChange_) {
        // The angle follows the pointer's absolute position; where the drag started plays no part.
        onRotationChange_(rotationAngle(frame_, inhalt), ended);
    }
}

void SelectionHandlesOverlay::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPointF p = imInhalt(event->position());
    if (const auto h = handleUnter(p)) {
        zug_ = Zug{h, p};
    } else if (ankerUnter(p)) {
        zug_ = Zug{std::nullopt, p};
    } else {
        // Mouse events arrive accepted. Leaving a press in the double-click area that way keeps it
        // from the parent, though no drag starts.
        if (!(hasDoubleClickArea() && frame_.contains(p))) event->ignore();
        return;
    }
    // The press itself counts as a step: a handle reports zero translation, the anchor the angle
    // under the pointer.
    schritt(p, false);
}

void SelectionHandlesOverlay::mouseMoveEvent(QMouseEvent* event) {
    if (!zug_) {
        event->ignore();
        return;
    }
    schritt(imInhalt(event->position()), false);
}

void SelectionHandlesOverlay::mouseReleaseEvent(QMouseEvent* event) {
    if (!zug_ || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    schritt(imInhalt(event->position()), true);
    // Cleared only after the last step, because `schritt` does nothing without `zug_`.
    zug_.reset();
}

void SelectionHandlesOverlay::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPointF p = imInhalt(event->position());
    if (event->button() == Qt::LeftButton && !handleUnter(p) && !ankerUnter(p) && hasDoubleClickArea() &&
        frame_.contains(p)) {
        onDoubleClick_();
        return;
    }
    // A double click on a handle starts a drag like a press.
    if (handleUnter(p) || ankerUnter(p)) {
        // Qt sends a double click in place of the second press, so without this call a quick
        // second grab would not start a drag.
        mousePressEvent(event);
        return;
    }
    event->ignore();
}

void SelectionHandlesOverlay::paintEvent(QPaintEvent*) {
    const auto theme = kelvoTheme(this);
    const QColor akzent = qColor(theme.accent);
    const QColor grund = qColor(theme.backgroundPrimary);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on everything is drawn in content units, the inverse of `imInhalt`; the pen width
    // is divided by the zoom to stay 1.5 pixels.
    painter.scale(zoomScale_, zoomScale_);
    QPen stift(akzent, lineScreenWidth / zoomScale_, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    stift.setMiterLimit(10);
    painter.setPen(stift);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame_);
    if (hasRotationAnchor()) {
        const QPointF p = anchorPoint(frame_, zoomScale_);
        painter.drawLine(QPointF(frame_.center().x(), frame_.y()), p);
        const double r = handleScreenSize / 2 / zoomScale_;
        painter.setBrush(grund);
        // The filled circle covers the end of the line that runs to its centre.
        painter.drawEllipse(p, r, r);
    }
    painter.setBrush(grund);
    // Drawn last, so the top handle covers the start of the anchor line. `handleUnter` searches
    // the same list backwards to match this stacking.
    for (auto h : allHandles)
        painter.drawRect(handleRect(h, frame_, zoomScale_));
}

} // namespace kelvo::ui
