// Whether a canvas viewport shows scroll bars: only for elements outside the visible area or an
// overhang of more than the tolerance, so a content slightly larger than its view does not scroll.
#pragma once

#include <QSizeF>

namespace kelvo::ui {

struct CanvasScrollPolicy {
    static constexpr double toleranz = 50;

    static bool zeigtRollbalken(QSizeF inhalt, QSizeF sichtbar, bool elementeAusserhalb);
};

} // namespace kelvo::ui
