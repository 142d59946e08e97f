/*
 * Strokes an accent-coloured outline on a mouse-transparent overlay. An event filter on the framed
 * widget calls folgen whenever that widget moves, resizes, shows or hides, and folgen brings
 * geometry, visibility and stacking into line. The overlay is enlarged by rand() on each side and
 * the paint event insets by the same amount, so both must use that one value to keep the line
 * centred on the edge.
 */
#include "KelvoUI/qt/brand/AppBrandBorder.hpp"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

namespace kelvo::ui {

AppBrandBorder::AppBrandBorder(QWidget* inhalt, AppIdentity identity, double width, double cornerRadius)
    : QWidget(inhalt->parentWidget() != nullptr ? inhalt->parentWidget() : inhalt)
    , inhalt_(inhalt)
    , identity_(std::move(identity))
    , breite_(width)
    , radius_(cornerRadius) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    inhalt->installEventFilter(this);
    // As a sibling the overlay would otherwise outlive the widget it frames.
    connect(inhalt, &QObject::destroyed, this, &QObject::deleteLater);
    folgen();
    show();
}

// Half the line width in whole pixels, rounded up: width 3 gives 2. Zero, negative and non-finite
// widths give 0.
int AppBrandBorder::rand() const {
    return std::isfinite(breite_) && breite_ > 0 ? static_cast<int>(std::ceil(breite_ / 2)) : 0;
}

void AppBrandBorder::folgen() {
    if (inhalt_ == nullptr) return;
    const int r = rand();
    const bool ueberSichSelbst = parentWidget() == inhalt_.data();
    const QRect rahmen = ueberSichSelbst ? inhalt_->rect() : inhalt_->geometry();
    setGeometry(rahmen.adjusted(-r, -r, r, r));
    if (!ueberSichSelbst) {
        // Asks relative to the parent, so a parent that is still hidden does not hide the outline
        // for good.
        setVisible(inhalt_->isVisibleTo(parentWidget()));
        raise();
    }
    update();
}

bool AppBrandBorder::eventFilter(QObject* objekt, QEvent* event) {
    if (objekt == inhalt_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            folgen();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(objekt, event);
}

void AppBrandBorder::paintEvent(QPaintEvent*) {
    // Written as a negation so that a NaN width is caught too.
    if (inhalt_ == nullptr || !(breite_ > 0)) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor farbe = qColor(identity_.accentColor);
    farbe.setAlphaF(farbe.alphaF() * 0.5f);
    QPen stift(farbe, breite_, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    stift.setMiterLimit(10);
    painter.setPen(stift);
    painter.setBrush(Qt::NoBrush);
    const int r = rand();
    const QRectF umriss(r, r, width() - 2 * r, height() - 2 * r);
    painter.drawPath(stetigesRundRechteck(umriss, radius_));
}

AppBrandBorder* appBrandBorder(QWidget* inhalt, const AppIdentity& identity, double width,
                               double cornerRadius) {
    return new AppBrandBorder(inhalt, identity, width, cornerRadius);
}

} // namespace kelvo::ui
