// The search row's rounded background.
#include "KelvoUI/qt/panels/KelvoSuchZeile.hpp"

#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QPainter>
#include <QPainterPath>

namespace kelvo::ui {

void KelvoSuchZeile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath form;
    form.addRoundedRect(QRectF(rect()), 6, 6);
    painter.fillPath(form, qColor(kelvoTheme(this).backgroundTertiary));
}

} // namespace kelvo::ui
