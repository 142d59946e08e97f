// The search row of a panel: a rounded field on the theme's tertiary background, holding the
// search glyph and text field its owner lays into it.
#pragma once

#include <QWidget>

namespace kelvo::ui {

class KelvoSuchZeile : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kelvo::ui
