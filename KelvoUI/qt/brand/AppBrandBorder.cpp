#include "KelvoUI/qt/brand/AppBrandBorder.hpp"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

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
    connect(inhalt, &QObject::destroyed, this, &QObject::deleteLater);
    folgen();
    show();
}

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
    painter.drawPath(stetigerUmriss(umriss, radius_));
}

QPainterPath AppBrandBorder::stetigerUmriss(const QRectF& rechteck, double radius) {
    // The corner as three cubic pieces in multiples of the radius, measured from the corner along the
    // edge (a) and away from it (b): from the edge at 1.52866 to the diagonal and on to the other edge.
    constexpr double auslauf = 1.52866483;
    QPainterPath pfad;
    const double kurz = std::min(rechteck.width(), rechteck.height());
    double r = std::isfinite(radius) ? std::max(0.0, radius) : 0.0;
    r = std::min(r, kurz / 2 / auslauf);
    if (!(r > 0)) {
        pfad.addRect(rechteck);
        return pfad;
    }
    const double l = rechteck.left(), o = rechteck.top(), re = rechteck.right(), u = rechteck.bottom();
    // One corner at (ex, ey); (ax, ay) points from the corner along the edge arriving at it, (bx, by)
    // along the edge leaving it.
    const auto ecke = [&](double ex, double ey, double ax, double ay, double bx, double by) {
        const auto p = [&](double a, double b) {
            return QPointF(ex + (ax * a + bx * b) * r, ey + (ay * a + by * b) * r);
        };
        pfad.lineTo(p(auslauf, 0));
        pfad.cubicTo(p(1.08849323, 0), p(0.86840689, 0), p(0.63149399, 0.07491100));
        pfad.cubicTo(p(0.37282392, 0.16905899), p(0.16905899, 0.37282392), p(0.07491100, 0.63149399));
        pfad.cubicTo(p(0, 0.86840689), p(0, 1.08849323), p(0, auslauf));
    };
    pfad.moveTo(l + auslauf * r, o);
    ecke(re, o, -1, 0, 0, 1); // top right: arriving from the left, leaving downwards
    ecke(re, u, 0, -1, -1, 0);
    ecke(l, u, 1, 0, 0, -1);
    ecke(l, o, 0, 1, 1, 0);
    pfad.closeSubpath();
    return pfad;
}

AppBrandBorder* appBrandBorder(QWidget* inhalt, const AppIdentity& identity, double width,
                               double cornerRadius) {
    return new AppBrandBorder(inhalt, identity, width, cornerRadius);
}

} // namespace kelvo::ui
