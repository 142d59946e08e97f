// The 1 × 14 line between a bar's title and its controls, in the theme's separator colour.
#pragma once

#include <QWidget>

namespace kelvo::ui {

class KelvoLeistenTeiler : public QWidget {
public:
    explicit KelvoLeistenTeiler(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kelvo::ui
