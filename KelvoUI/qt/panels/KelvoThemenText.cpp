#include "KelvoUI/qt/panels/KelvoThemenText.hpp"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

KelvoThemenText::KelvoThemenText(const QString& text, KelvoThemenFarbe farbe, QWidget* parent)
    : QWidget(parent)
    , text_(text)
    , farbe_(farbe) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void KelvoThemenText::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    updateGeometry();
    update();
}

void KelvoThemenText::setFarbe(KelvoThemenFarbe farbe) {
    farbe_ = farbe;
    update();
}

QSize KelvoThemenText::sizeHint() const {
    const QFontMetricsF m(font());
    // Rounded up: a width rounded down would cut the last letter.
    const QMargins r = contentsMargins();
    return {static_cast<int>(std::ceil(m.horizontalAdvance(text_))) + r.left() + r.right(),
            static_cast<int>(std::ceil(m.height())) + r.top() + r.bottom()};
}

QSize KelvoThemenText::minimumSizeHint() const {
    return sizeHint();
}

void KelvoThemenText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(qColor(kelvoTheme(this).*farbe_));
    painter.setFont(font());
    painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text_);
}

void KelvoThemenText::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) updateGeometry();
    QWidget::changeEvent(event);
}

} // namespace kelvo::ui
