// A one-pixel line across its parent in the theme's separator colour, between the parts of a sheet.
#pragma once

#include <QWidget>

namespace kelvo::ui {

class KelvoTrennlinie : public QWidget {
    Q_OBJECT
public:
    explicit KelvoTrennlinie(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kelvo::ui
