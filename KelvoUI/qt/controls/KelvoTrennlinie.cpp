/*
 * Fixes the height at one pixel, lets the width expand and fills the whole rectangle, looking the
 * theme up on each paint instead of keeping a copy.
 */
#include "KelvoUI/qt/controls/KelvoTrennlinie.hpp"

#include <QPainter>

#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

KelvoTrennlinie::KelvoTrennlinie(QWidget* parent)
    : QWidget(parent) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void KelvoTrennlinie::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), qColor(kelvoTheme(this).separator));
}

} // namespace kelvo::ui
