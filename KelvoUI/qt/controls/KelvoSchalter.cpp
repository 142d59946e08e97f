#include "KelvoUI/qt/controls/KelvoSchalter.hpp"

#include <QPainter>
#include <QPainterPath>

#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

KelvoSchalter::KelvoSchalter(QWidget* parent)
    : QAbstractButton(parent) {
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

void KelvoSchalter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto theme = kelvoTheme(this);
    const QRectF spur = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = spur.height() / 2;
    QPainterPath form;
    form.addRoundedRect(spur, radius, radius);
    painter.fillPath(form, qColor(isChecked() ? theme.accent : theme.backgroundTertiary));
    painter.setPen(QPen(qColor(theme.separator), 1));
    painter.drawPath(form);
    const double d = spur.height() - 3;
    const double x = isChecked() ? spur.right() - 1.5 - d : spur.left() + 1.5;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Qt::white));
    painter.drawEllipse(QRectF(x, spur.top() + 1.5, d, d));
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(qColor(theme.accent), 1.5));
        painter.drawRoundedRect(spur, radius, radius);
    }
}

} // namespace kelvo::ui
