#include "KelvoTrennlinie.hpp"

#include <QPainter>

#include "tokens/KelvoTheme.hpp"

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
