#include "KelvoUI/qt/palettes/PropertyBarDivider.hpp"

#include <QPainter>

#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

PropertyBarDivider::PropertyBarDivider(QWidget* parent)
    : QWidget(parent) {
    setFixedSize(1, 16);
}

void PropertyBarDivider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), qColor(kelvoTheme(this).separator));
}

} // namespace kelvo::ui
