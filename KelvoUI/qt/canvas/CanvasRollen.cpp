#include "KelvoUI/qt/canvas/CanvasRollen.hpp"

#include <algorithm>
#include <cmath>

#include <QAbstractScrollArea>
#include <QScrollArea>
#include <QScrollBar>

namespace kelvo::ui {

QPointF kelvoZoomErhaltenderUrsprung(QPointF o, QPointF m, double alt, double neu) {
    if (!(alt > 0)) return o;
    const double r = neu / alt;
    return {(o.x() + m.x()) * r - m.x(), (o.y() + m.y()) * r - m.y()};
}

QAbstractScrollArea* umschliessenderRollbereich(const QWidget& widget) {
    for (QWidget* vorfahr = widget.parentWidget(); vorfahr; vorfahr = vorfahr->parentWidget())
        if (auto* bereich = qobject_cast<QAbstractScrollArea*>(vorfahr)) return bereich;
    return nullptr;
}

QPointF rollUrsprung(const QAbstractScrollArea& bereich) {
    return {double(bereich.horizontalScrollBar()->value()), double(bereich.verticalScrollBar()->value())};
}

void verschiebeAuf(QPointF punkt, QAbstractScrollArea& bereich) {
    const QSizeF sichtbar = bereich.viewport()->size();
    // A plain scroll area knows its document only through its scroll bars' ranges.
    QSizeF dokument(sichtbar.width() + bereich.horizontalScrollBar()->maximum(),
                    sichtbar.height() + bereich.verticalScrollBar()->maximum());
    if (const auto* rollbereich = qobject_cast<const QScrollArea*>(&bereich);
        rollbereich && rollbereich->widget())
        dokument = rollbereich->widget()->size();
    const double x = std::min(std::max(dokument.width() - sichtbar.width(), 0.0), std::max(punkt.x(), 0.0));
    const double y = std::min(std::max(dokument.height() - sichtbar.height(), 0.0), std::max(punkt.y(), 0.0));
    bereich.horizontalScrollBar()->setValue(static_cast<int>(std::lround(x)));
    bereich.verticalScrollBar()->setValue(static_cast<int>(std::lround(y)));
}

} // namespace kelvo::ui
