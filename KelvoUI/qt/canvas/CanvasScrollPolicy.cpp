/*
 * Elements outside the view force scroll bars; otherwise an overhang must exceed 50 on one axis,
 * so 850 against 800 shows none.
 */
#include "KelvoUI/qt/canvas/CanvasScrollPolicy.hpp"

namespace kelvo::ui {

bool CanvasScrollPolicy::zeigtRollbalken(QSizeF inhalt, QSizeF sichtbar, bool elementeAusserhalb) {
    if (elementeAusserhalb) return true;
    return inhalt.width() - sichtbar.width() > toleranz || inhalt.height() - sichtbar.height() > toleranz;
}

} // namespace kelvo::ui
