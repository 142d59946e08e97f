#include "KelvoUI/qt/palettes/Toolbar.hpp"

#include <QHBoxLayout>
#include <QPainter>

#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

Toolbar::Toolbar(const std::vector<QWidget*>& content, QWidget* parent)
    : QWidget(parent) {
    setFixedHeight(hoehe);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(9, 0, 9, 0);
    zeile->setSpacing(6);
    for (QWidget* w : content)
        zeile->addWidget(w, 0, Qt::AlignVCenter);
    zeile->addStretch(1);
}

void Toolbar::paintEvent(QPaintEvent*) {
    const auto theme = kelvoTheme(this);
    QPainter painter(this);
    painter.fillRect(rect(), qColor(theme.backgroundPrimary));
    painter.fillRect(QRect(0, height() - 1, width(), 1), qColor(theme.separator));
}

} // namespace kelvo::ui
