// Scrolling a canvas's enclosing scroll area so that a document point stays in place while the zoom
// changes.
#pragma once

#include <QPointF>

class QAbstractScrollArea;
class QWidget;

namespace kelvo::ui {

// The scroll origin that keeps the document point under the pointer fixed: o is the current origin,
// m the pointer relative to the visible area; (o + m) moves to (o + m) × neu ÷ alt. An old scale that
// is not above 0 leaves the origin as it is.
QPointF kelvoZoomErhaltenderUrsprung(QPointF ursprung, QPointF mausImSichtfeld, double alterMassstab,
                                     double neuerMassstab);

// The nearest scroll area among the widget's ancestors; null when there is none.
QAbstractScrollArea* umschliessenderRollbereich(const QWidget& widget);
// The current scroll origin (the scroll bars' values).
QPointF rollUrsprung(const QAbstractScrollArea& bereich);
// Scrolls to the point, kept between 0 and the last origin that still fills the view.
void verschiebeAuf(QPointF punkt, QAbstractScrollArea& bereich);

} // namespace kelvo::ui
