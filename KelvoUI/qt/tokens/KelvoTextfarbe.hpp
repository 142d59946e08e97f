// Sets a widget's text colour alone (all colour groups), so a theme set higher up still reaches its
// other palette roles.
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace kelvo::ui {

inline void setKelvoTextfarbe(QWidget* widget, const QColor& farbe) {
    QPalette palette = widget->palette();
    for (const auto gruppe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(gruppe, QPalette::WindowText, farbe);
        palette.setColor(gruppe, QPalette::Text, farbe);
    }
    widget->setPalette(palette);
}

} // namespace kelvo::ui
