// Qt 6.4 cannot ask the desktop for its accent colour, so the few places that want the system's
// accent rather than the theme's take this fixed system blue.
#pragma once

#include <QColor>

namespace kelvo::ui {

inline QColor plattformAkzent() {
    return QColor(0x00, 0x7A, 0xFF);
}

} // namespace kelvo::ui
