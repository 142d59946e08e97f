#include "KelvoUI/qt/palettes/KelvoLeistenTeiler.hpp"

#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QPainter>

namespace kelvo::ui {

KelvoLeistenTeiler::KelvoLeistenTeiler(QWidget* parent)
    : QWidget(parent) {
    setFixedSize(1, 14);
}

void KelvoLeistenTeiler::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), qColor(kelvoTheme(this).separator));
}

} // namespace kelvo::ui
