#include "KelvoUI/qt/palettes/KelvoFloatingBarChrome.hpp"

#include <algorithm>

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

namespace kelvo::ui {

KelvoFloatingBarChrome::KelvoFloatingBarChrome(QWidget* inhalt, int maxWidth, QWidget* parent)
    : QWidget(parent)
    , inhalt_(inhalt)
    , maxWidth_(maxWidth) {
    inhalt_->setParent(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMaximumWidth(std::max(maxWidth_, inhalt_->sizeHint().width()));
    anordnen();
}

int KelvoFloatingBarChrome::breite(int angeboten, int inhaltBreite, int maxWidth) {
    if (angeboten > inhaltBreite) return std::max(inhaltBreite, std::min(angeboten, maxWidth));
    return inhaltBreite;
}

QSize KelvoFloatingBarChrome::sizeHint() const {
    return inhalt_->sizeHint();
}

QSize KelvoFloatingBarChrome::minimumSizeHint() const {
    return {inhalt_->minimumSizeHint().width(), inhalt_->sizeHint().height()};
}

void KelvoFloatingBarChrome::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    anordnen();
}

bool KelvoFloatingBarChrome::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) {
        setMaximumWidth(std::max(maxWidth_, inhalt_->sizeHint().width()));
        updateGeometry();
        anordnen();
    }
    return QWidget::event(event);
}

void KelvoFloatingBarChrome::anordnen() {
    const QSize natur = inhalt_->sizeHint();
    const int w = std::min(width(), natur.width());
    inhalt_->setGeometry((width() - w) / 2, (height() - natur.height()) / 2, w, natur.height());
}

void KelvoFloatingBarChrome::paintEvent(QPaintEvent*) {
    const auto theme = kelvoTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline is centred on the edge; a widget cannot paint outside itself, so the path sits half
    // a pixel inside and the whole line stays visible.
    QPainterPath form = stetigesRundRechteck(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6);
    painter.fillPath(form, qColor(theme.backgroundSecondary));
    QPen stift(qColor(theme.separator), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    stift.setMiterLimit(10);
    painter.strokePath(form, stift);
}

} // namespace kelvo::ui
